#!/usr/bin/env bash
# The CPU share of the acquisition window while a reading runs on a silent serial line, and of
# the program itself idling at start-up: each runs offscreen for 10 s on a fresh Ravo home whose
# com1 is a pseudo-terminal nobody writes to; utime + stime from /proc/<pid>/stat before and after.
# Usage: bench/idle_cpu.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds=10
home="$(mktemp -d)"
trap 'kill ${pty_pid:-} ${app_pid:-} 2>/dev/null || true; rm -rf "$home"' EXIT
export RAVO_HOME="$home" QT_QPA_PLATFORM=offscreen

# A silent pseudo-terminal: its far end stays open and never writes.
python3 -c '
import os, pty, sys, time
master, slave = pty.openpty()
os.symlink(os.ttyname(slave), os.path.join(sys.argv[1], "com1"))
os.close(slave)
while True: time.sleep(3600)
' "$home" &
pty_pid=$!
for _ in $(seq 50); do [ -e "$home/com1" ] && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # name, program
  "$2" >/dev/null 2>&1 &
  app_pid=$!
  sleep 2  # start-up is not idling
  local before after hz
  before=$(ticks "$app_pid")
  sleep "$seconds"
  after=$(ticks "$app_pid")
  hz=$(getconf CLK_TCK)
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
  awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" -v n="$1" \
    'BEGIN { printf "%-44s %6.2f %% of one core (%d ticks in %d s)\n", n, 100 * (a - b) / hz / s, a - b, s }'
}

measure "reading running, silent line (idle_window)" "$build/bin/idle_window"
measure "program at start-up, line not open (ravo)" "$build/bin/ravo"
