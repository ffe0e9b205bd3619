#!/usr/bin/env bash
# Kills the program with SIGKILL at random moments of a station run, of its save and of the
# settings editor's Update, and at each of its fsync calls in turn (strace fault injection), then
# checks what is on disk: the settings file parses, a file stands under the station's name (or the
# save's whole new file beside it, which the next open takes in), and every reading the program
# accepted before the kill is in the reading log or a station file.
#   scripts/crash-safety.sh [RUNS] [JOBS]     (default 100 random kills, 4 at a time)
# Needs build/bin/ravo-station-driver (scripts/build.sh) and strace. Exit status 1 when anything
# was lost.
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
jobs=${2:-4}
driver=$PWD/build/bin/ravo-station-driver
[ -x "$driver" ] || { echo "missing $driver: run scripts/build.sh" >&2; exit 2; }
work=$(mktemp -d /tmp/ravo-crash.XXXXXX)
# However the script ends, every driver still running is ended with its session (the simulated
# fluorometer ends with its driver).
cleanup() {
  local f
  for f in "$work"/*.pid; do [ -e "$f" ] && kill -KILL -- "-$(cat "$f")" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
export QT_QPA_PLATFORM=offscreen

# One run in its own home: $1 its name, then how it ends: "none", "after <seconds>",
# "in <phase> <µs>" or "fsync <n>". Leaves $work/<name>.result.
one_run() {
  local name=$1 how=$2 home=$work/$1
  mkdir -p "$home"
  RAVO_HOME=$home "$driver" --prepare
  case $how in
    none) RAVO_HOME=$home setsid "$driver" >"$home.out" 2>&1 & ;;
    after*) RAVO_HOME=$home setsid "$driver" >"$home.out" 2>&1 & ;;
    in*) RAVO_HOME=$home RAVO_KILL_IN="$(echo "$how" | awk '{print $2 ":" $3}')" \
           setsid "$driver" >"$home.out" 2>&1 & ;;
    # Not -f: the program's files are written on its main thread, and a traced simulator would
    # outlive the killed program.
    fsync*) RAVO_HOME=$home setsid strace -o /dev/null -e trace=fsync \
              -e inject=fsync:signal=KILL:when="${how#fsync }" "$driver" >"$home.out" 2>&1 & ;;
  esac
  local pid=$!
  echo "$pid" >"$home.pid"
  if [[ $how == after* ]]; then
    sleep "${how#after }"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  # The simulated fluorometer was the driver's child, in the session setsid made for it.
  kill -TERM -- "-$pid" 2>/dev/null
  rm -f "$home.pid"
  RAVO_HOME=$home "$driver" --check >"$home.result" 2>&1
  echo "$how" >>"$home.result"
  grep -h '^phase\|^done' "$home.out" >>"$home.result"
}

# A run without a kill: how long a run and its phases take, how many fsync calls it makes.
one_run reference none
grep -q '^done' "$work/reference.result" || { cat "$work/reference.out" >&2; exit 2; }
start=$(date +%s%N); one_run timing none; total=$(awk -v ns=$(($(date +%s%N) - start)) 'BEGIN {printf "%.2f", ns / 1e9}')
update_us=$(awk '/^phase update/ {print $3}' "$work/reference.result")
save_us=$(awk '/^phase save/ {print $3}' "$work/reference.result")
mkdir -p "$work/count"
RAVO_HOME=$work/count "$driver" --prepare
RAVO_HOME=$work/count strace -o "$work/fsyncs" -e trace=fsync "$driver" >/dev/null 2>&1
fsyncs=$(grep -c 'fsync(' "$work/fsyncs")
echo "reference run: ${total}s, Update ${update_us} µs, save ${save_us} µs, ${fsyncs} fsync calls"

plan=()
for ((i = 0; i < runs; i++)); do
  case $((i % 5)) in
    0|1|2) plan+=("random$i|after $(awk -v t="$total" -v r=$RANDOM 'BEGIN {printf "%.3f", t * r / 32768}')") ;;
    3) plan+=("save$i|in save $((RANDOM * 32768 % (save_us * 12 / 10 + 1) + RANDOM % 1000))") ;;
    4) plan+=("update$i|in update $((RANDOM * 32768 % (update_us * 12 / 10 + 1) + RANDOM % 1000))") ;;
  esac
done
for ((n = 1; n <= fsyncs; n++)); do plan+=("fsync$n|fsync $n"); done

running=0
for entry in "${plan[@]}"; do
  one_run "${entry%%|*}" "${entry#*|}" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

summary() {  # $1: a glob of run names
  awk -v label="$2" '
    /^accepted/ {n++; acc += $2; found += $4; miss += $6; if ($8 != "ok") bad++; if ($10 == "MISSING") gone++; if ($10 == "new") fresh++}
    /^missing:/ {lost[$2 " " $3]++}
    END {printf "%-22s runs %4d  readings accepted %5d  found %5d  missing %3d  settings unreadable %d  station file missing %d (only chl001.new, taken in at the next open: %d)\n",
                label, n, acc, found, miss, bad + 0, gone + 0, fresh + 0
         for (l in lost) printf "    missing %s (%d runs)\n", l, lost[l]}' $1
}
echo "kills at random moments of the whole run, the save and the Update; kills at each fsync:"
summary "$work/random*.result" "random moments"
summary "$work/save*.result" "inside the save"
summary "$work/update*.result" "inside the Update"
summary "$work/fsync*.result" "at each fsync"
summary "$work/[rsuf][a-z]*[0-9].result" "all"
! grep -q '^missing\|BAD\|MISSING' "$work"/[rsuf][a-z]*[0-9].result
