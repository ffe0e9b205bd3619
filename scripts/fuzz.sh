#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60) on a copy of its seed corpus in fuzz/corpus, and
# prints per target the inputs run, the crashes found and how often each distinct fault was hit.
# A crashing input is kept as fuzz/findings/<target>/crash-<sha1>; the fuzzer goes on after it.
# Exit status 1 when a seed crashes or an input the fuzzer kept fails again when run alone (a
# timeout or out-of-memory of a loaded machine that passes alone is printed, not failed).
#   scripts/fuzz.sh 300            # five minutes each
#   scripts/fuzz.sh 3 --quick      # CI: a few seconds each, nothing kept beyond the run
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
quick=${2:-}
bin=${RAVO_FUZZ_BIN:-build-san/bin}
targets=(text serial settings station ctd history review)
work=$(mktemp -d /tmp/ravo-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
findings=fuzz/findings
[ -n "$quick" ] && findings=$work/findings

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
total_crashes=0
printf '%-9s %12s %8s %s\n' target inputs crashes "first line of each crash"
for t in "${targets[@]}"; do
  exe=$bin/fuzz_$t
  [ -x "$exe" ] || { echo "missing $exe: run scripts/build-sanitized.sh" >&2; exit 2; }
  corpus=$work/corpus-$t
  mkdir -p "$corpus" "$findings/$t"
  cp fuzz/corpus/$t/* "$corpus"/
  log=$work/$t.log
  : >"$log"
  # Every seed first, one by one: fork mode below passes over a seed that crashes without a word.
  seed_crashes=0
  for seed in fuzz/corpus/$t/*; do
    if ! "$exe" -runs=1 "$seed" >>"$log" 2>&1; then
      seed_crashes=$((seed_crashes + 1))
      cp "$seed" "$findings/$t/seed-$(basename "$seed")"
    fi
  done
  seeds=$(ls fuzz/corpus/$t | wc -l)
  # Fork mode goes on after a crash, so one fault does not hide the others for the rest of the time.
  "$exe" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -seed=${RAVO_FUZZ_SEED:-0} -artifact_prefix="$findings/$t/" "$corpus" >>"$log" 2>&1
  last=$(grep -E '^#[0-9]+: ' "$log" | tail -1)
  runs=$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')
  crashes=$(echo "$last" | sed -E 's#.*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+).*#\1 \2 \3#' | awk '{print $1+$2+$3}')
  [ -n "$runs" ] || { echo "fuzz_$t did not run:" >&2; tail -20 "$log" >&2; exit 2; }
  runs=$((runs + seeds))
  crashes=$((crashes + seed_crashes))
  # Each distinct fault once, with how often it was hit (the numbers in a message vary).
  mapfile -t reasons < <(grep -hE 'runtime error|FUZZ ASSERTION|ERROR: AddressSanitizer|what\(\)|ERROR: libFuzzer: (timeout|out-of-memory)' "$log" \
                         | sed -E -e 's/0x[0-9a-f]+/0x…/g' -e 's/[-0-9.e+]+ is outside/… is outside/' \
                                  -e 's/"[^"]*"/"…"/g' -e 's/(line:|row|column|setting) [^;]*/\1 …/g' \
                         | cut -c1-150 | sort | uniq -c | sort -rn | head -8)
  # Each input kept by the fork run, run again alone for its message (a child's output is not in
  # the log); a small one is also printed in base64, so a CI log alone reproduces it.
  reproduced=0
  for artifact in "$findings/$t"/crash-* "$findings/$t"/timeout-* "$findings/$t"/oom-*; do
    [ -f "$artifact" ] || continue
    alone=$(timeout 60 "$exe" -runs=1 -timeout=30 "$artifact" 2>&1) && why="" ||
      { reproduced=$((reproduced + 1)); why=$(grep -aE -m1 'runtime error|FUZZ ASSERTION|ERROR: AddressSanitizer|what\(\)|ERROR: libFuzzer' <<<"$alone" | cut -c1-150); why=${why:-fails when run alone}; }
    reasons+=("$(basename "$artifact"): ${why:-passes when run alone}")
    [ "$(stat -c %s "$artifact")" -le 2048 ] && reasons+=("  base64: $(base64 -w0 "$artifact")")
  done
  total_crashes=$((total_crashes + seed_crashes + reproduced))
  printf '%-9s %12d %8d\n' "$t" "$runs" "$crashes"
  for r in "${reasons[@]}"; do [ -n "$r" ] && printf '    %s\n' "$r"; done
done
[ $total_crashes -eq 0 ]
