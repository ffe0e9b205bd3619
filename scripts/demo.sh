#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ravo on a ready demo home with the simulated
# fluorometer sending on serial port 1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export RAVO_HOME="${RAVO_HOME:-$PWD/build/demo-home}"
mkdir -p "$RAVO_HOME"
build/bin/ravo-fluorometer --home "$RAVO_HOME" --port 1 --quiet &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$RAVO_HOME/com1" ] && break; sleep 0.1; done
build/bin/ravo
