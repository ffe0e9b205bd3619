#!/usr/bin/env bash
# Cross-builds the core, the command-line program and the core tests for Windows with MinGW-w64
# (the windows-cross preset, cmake/mingw-w64.cmake) into build-windows/, and runs the tests under
# Wine: every test program but those of POSIX parts, a read of the simulated fluorometer through
# COM1, which Wine maps (HKLM\Software\Wine\Ports) to the simulator's pseudo-terminal, a line
# on COM2 that falls silent without failing, the command-line modes on the demo cruise against
# the Linux program's output, and, where this user may mount, appends on a really full disk.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --windows
cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross --parallel "$(nproc)"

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
full_disk=$(mktemp -d)
cal_linux=$(mktemp -d)
cal_windows=$(mktemp -d)
sim_pid=""
silent_pid=""
cleanup() {
  [ -z "$sim_pid" ] || kill "$sim_pid" 2>/dev/null || true
  [ -z "$silent_pid" ] || kill "$silent_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  umount "$full_disk" 2>/dev/null || true
  rm -rf "$sim_home" "$cruise_home" "$full_disk" "$cal_linux" "$cal_windows"
}
trap cleanup EXIT
# Wine sees the Linux root as drive Z.
windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$full_disk" 2>/dev/null; then
  export RAVO_FULL_DISK; RAVO_FULL_DISK=$(windows_path "$full_disk")
fi

ctest --preset windows-cross --parallel "$(nproc)" --timeout 600

# COM1 mapped to the simulator's pseudo-terminal; the simulator quits after 12 s, which the test
# must see as a lost line.
echo "0 sample 1.0" > "$sim_home/steps.txt"
echo "12 quit" >> "$sim_home/steps.txt"
build/bin/ravo-fluorometer --home "$sim_home" --port 1 --rate 5 --quiet \
  --script "$sim_home/steps.txt" &
sim_pid=$!
for _ in $(seq 50); do [ -L "$sim_home/com1" ] && break; sleep 0.1; done
wine reg add 'HKLM\Software\Wine\Ports' /v COM1 /t REG_SZ /d "$(readlink "$sim_home/com1")" \
  /f >/dev/null
# Wine maps its COM ports when it starts: the next start takes the new one.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
serial_log=build-windows/Testing/com1.log
if ! RAVO_COM1_FLUOROMETER=1 wine build-windows/bin/ravo_platform_tests.exe \
     --gtest_filter='WinSerialLine.*' >"$serial_log" 2>/dev/null; then
  cat "$serial_log"
  exit 1
fi
grep -E "COM1 read|PASSED" "$serial_log"

# COM2: a pseudo-terminal that sends a reading five times a second for 8 s and then nothing while
# it stays open, as a USB adapter pulled under a driver that fails no call: the line is told lost
# from the silence.
python3 - "$sim_home/com2" <<'PY' &
import os, pty, sys, time, tty
master, slave = pty.openpty()
tty.setraw(slave)
os.symlink(os.ttyname(slave), sys.argv[1])
for _ in range(40):
    os.write(master, b"F=  1.2500 (RAW)\r\n")
    time.sleep(0.2)
time.sleep(120)
PY
silent_pid=$!
for _ in $(seq 50); do [ -L "$sim_home/com2" ] && break; sleep 0.1; done
wine reg add 'HKLM\Software\Wine\Ports' /v COM2 /t REG_SZ /d "$(readlink "$sim_home/com2")" \
  /f >/dev/null
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
if ! RAVO_COM2_SILENT=1 wine build-windows/bin/ravo_platform_tests.exe \
     --gtest_filter='WinSerialLine.TellsALineLost*' >"$serial_log" 2>/dev/null; then
  cat "$serial_log"
  exit 1
fi
grep -E "COM2 lost|PASSED" "$serial_log"
kill "$silent_pid" 2>/dev/null || true

# The command-line program on the demo cruise: the same CSV file as the Linux program writes.
cp -r demo/home/. "$cruise_home/"
(cd "$cruise_home" && RAVO_HOME="$cruise_home" "$OLDPWD/build/bin/ravo" --export-csv linux.csv &&
 RAVO_HOME=$(windows_path "$cruise_home") wine "$OLDPWD/build-windows/bin/ravo.exe" \
   --export-csv windows.csv &&
 cmp linux.csv windows.csv && echo "ravo.exe --export-csv writes what the Linux program writes")

# The calibration's modes on the demo cruise, each system in a home of its own (both save to the
# history): what they print and write is what the Linux program prints and writes, but for the
# home's path, the separator and the minute a calibration was saved.
calibrate_both() {
  local mode=$1; shift
  (cd "$cal_linux" && RAVO_HOME="$cal_linux" "$OLDPWD/build/bin/ravo" "$@" >"linux-$mode.txt")
  (cd "$cal_windows" && RAVO_HOME=$(windows_path "$cal_windows") \
     wine "$OLDPWD/build-windows/bin/ravo.exe" "$@" >"windows-$mode.txt")
}
normalized() {  # FILE HOME
  sed -e 's/\r$//' -e 's|\\|/|g' -e "s|$(windows_path "$2" | sed 's|\\|/|g')|HOME|g" \
      -e "s|$2|HOME|g" -e 's/^Saved: .*/Saved: -/' -e 's/^\([0-9]*\),[0-9: -]*,/\1,-,/' "$1"
}
cp -r demo/home/. "$cal_linux/"
cp -r demo/home/. "$cal_windows/"
calibrate_both pre --calibrate 010 --absorbance 0.3562,0.0025,1 \
  --dilutions 0.05/100,0.1/100,0.25/100,0.5/100,1/100
calibrate_both post --calibrate 015 --conc 1.897,3.795,9.487,18.975,37.949 --leave-out 2
calibrate_both final --final 1 2 --interpolate --export-csv final.csv
for printed in linux-pre.txt linux-post.txt linux-final.txt c/ravo/calibrations/cal001.txt \
               c/ravo/calibrations/cal002.txt c/ravo/calibrations/index.csv; do
  test -s "$cal_linux/$printed"
  test -s "$cal_windows/${printed/linux-/windows-}"
  diff <(normalized "$cal_linux/$printed" "$cal_linux") \
       <(normalized "$cal_windows/${printed/linux-/windows-}" "$cal_windows")
done
cmp "$cal_linux/final.csv" "$cal_windows/final.csv"
diff -r "$cal_linux/c/demo/chl/final-2007-07-22" "$cal_windows/c/demo/chl/final-2007-07-22"
echo "ravo.exe --calibrate and --final print and write what the Linux program does"
