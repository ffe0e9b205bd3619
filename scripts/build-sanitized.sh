#!/usr/bin/env bash
# Configures and builds the clang tree build-san/: every library, the tests and the program under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the libFuzzer targets of fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 and line tables only: a shorter build than -O2 -g, and every report still names file:line.
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DRAVO_BUILD_FUZZ=ON -DRAVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-san --parallel "${RAVO_JOBS:-$(nproc)}"
