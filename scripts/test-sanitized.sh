#!/usr/bin/env bash
# The clang tree: builds everything under AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the whole test suite there, then each fuzz target for a few seconds on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build-sanitized.sh
export QT_QPA_PLATFORM=offscreen
# Any finding ends the test that made it, with a stack.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-san --output-on-failure --parallel "$(nproc)" --timeout 300
scripts/fuzz.sh "${RAVO_FUZZ_SECONDS:-3}" --quick
