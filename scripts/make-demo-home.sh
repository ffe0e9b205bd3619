#!/usr/bin/env bash
# make-demo-home.sh DIR [--fresh]: makes DIR a Ravo home holding the demo cruise (demo/home),
# when it holds none yet or --fresh is given. Refuses the user's own Ravo home.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:?usage: make-demo-home.sh DIR [--fresh]}"

if [ "$(realpath -m "$dir")" = "$(realpath -m "$HOME/.ravo")" ]; then
  echo "make-demo-home.sh: $dir is your own Ravo home; the demo uses a folder of its own" >&2
  exit 2
fi
if [ "${2:-}" = "--fresh" ]; then rm -rf "$dir"; fi
if [ ! -e "$dir/c/ravo/ravo.cfg" ]; then
  mkdir -p "$dir"
  cp -R "$root/demo/home/." "$dir/"
fi
