#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ravo on the demo cruise with the simulated
# fluorometer sending on serial port 1.
#
#   scripts/demo.sh          the demo home build/demo-home, made from demo/home the first time
#   scripts/demo.sh --fresh  the demo cruise as it was shipped (the demo home made again)
#
# The demo home is its own Ravo home: RAVO_DEMO_HOME names another folder for it. The demo never
# reads or writes the user's own Ravo home (~/.ravo or $RAVO_HOME).
#
# The fluorometer takes its keys from this terminal while Ravo runs: 0 empty, b blank, l / h the
# low and high copros, s / S the low and high solid standards, 1-9 a sample of that strength,
# a acidify, o offscale, ? the keys again. Closing Ravo stops the fluorometer.
set -euo pipefail
cd "$(dirname "$0")/.."
fresh=0
for arg in "$@"; do
  case "$arg" in
    --fresh) fresh=1 ;;
    *) echo "usage: scripts/demo.sh [--fresh]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
scripts/build.sh
home="${RAVO_DEMO_HOME:-$PWD/build/demo-home}"
scripts/make-demo-home.sh "$home" $([ "$fresh" -eq 1 ] && echo --fresh)
export RAVO_HOME="$home"

# The fluorometer reads its keys from this terminal when there is one; Ravo gets none of them.
if [ -t 0 ]; then
  build/bin/ravo-fluorometer --home "$RAVO_HOME" --port 1 <&0 &
else
  build/bin/ravo-fluorometer --home "$RAVO_HOME" --port 1 --quiet &
fi
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -L "$RAVO_HOME/com1" ] && break; sleep 0.1; done
build/bin/ravo </dev/null
