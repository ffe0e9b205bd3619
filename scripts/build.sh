#!/usr/bin/env bash
# Configures and builds Ravo into build/ (executables in build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
# RAVO_BUILD_TYPE=Release leaves out the debug information (CI builds a fifth faster without it).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${RAVO_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build --parallel "$(nproc)"
