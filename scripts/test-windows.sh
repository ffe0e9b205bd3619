#!/usr/bin/env bash
# Cross-builds the core, the command-line program and the core tests for Windows with MinGW-w64
# (cmake/mingw-w64.cmake) into build-windows/, and runs the tests under Wine: every test program
# but those of POSIX parts, and a read of the simulated fluorometer through COM1, which Wine maps
# (HKLM\Software\Wine\Ports) to the simulator's pseudo-terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DRAVO_BUILD_UI=OFF -DRAVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-windows --parallel "$(nproc)"

# The simulated fluorometer and the program to compare with are the native build's
# (scripts/build.sh).
if [ ! -x build/bin/ravo-fluorometer ] || [ ! -x build/bin/ravo ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build --parallel "$(nproc)" --target ravo-fluorometer ravo
fi

# One Wine prefix for the run, made once: its first start is the slow one.
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wineprefix}"
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1

sim_home=$(mktemp -d)
cruise_home=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$sim_home" "$cruise_home"
}
trap cleanup EXIT
build/bin/ravo-fluorometer --home "$sim_home" --port 1 --rate 5 --quiet &
sim_pid=$!
for _ in $(seq 50); do [ -L "$sim_home/com1" ] && break; sleep 0.1; done
pty=$(readlink "$sim_home/com1")
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$pty" /f >/dev/null
# Wine maps its COM ports when it starts: the next start takes the new one.
wineserver -k 2>/dev/null || true

RAVO_COM1_FLUOROMETER=1 ctest --test-dir build-windows --output-on-failure \
  --parallel "$(nproc)" --timeout 600
grep -h "COM1 read:" build-windows/Testing/Temporary/LastTest.log

# The command-line program on the demo cruise: the same CSV file as the Linux program writes.
cp -r demo/home/. "$cruise_home/"
(cd "$cruise_home" && RAVO_HOME="$cruise_home" "$OLDPWD/build/bin/ravo" --export-csv linux.csv &&
 RAVO_HOME="Z:${cruise_home//\//\\}" wine "$OLDPWD/build-windows/bin/ravo.exe" \
   --export-csv windows.csv &&
 cmp linux.csv windows.csv && echo "ravo.exe --export-csv writes what the Linux program writes")
