#!/usr/bin/env bash
# check_demo_home.sh SOURCE_DIR: the demo's home is made from demo/home byte for byte, kept
# between runs, made again with --fresh, and never made in the user's own ~/.ravo.
set -euo pipefail
src="$1"
user="$(mktemp -d)"
trap 'rm -rf "$user"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
make_home() { HOME="$user" "$src/scripts/make-demo-home.sh" "$@"; }

if make_home "$user/.ravo" 2>/dev/null; then fail "the demo was made in ~/.ravo"; fi
[ ! -e "$user/.ravo" ] || fail "~/.ravo was touched"

make_home "$user/demo"
diff -r "$src/demo/home" "$user/demo" >/dev/null || fail "the demo home differs from demo/home"
cfg="$user/demo/c/ravo/ravo.cfg"
[ "$(grep -c $'\r$' "$cfg")" = 41 ] || fail "ravo.cfg does not hold 41 lines ended by CR LF"

echo "edited" >"$cfg"
make_home "$user/demo"
[ "$(cat "$cfg")" = "edited" ] || fail "a second run replaced the demo's own work"
make_home "$user/demo" --fresh
diff -r "$src/demo/home" "$user/demo" >/dev/null || fail "--fresh did not make the demo again"
echo "demo home checked"
