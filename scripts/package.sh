#!/usr/bin/env bash
# Builds Ravo's Debian package from the source tree in one command: installs what the build needs,
# builds without the tests into build-release/ and writes build-release/ravo_VERSION_ARCH.deb.
# RAVO_MAINTAINER="Name <address>" names who answers for the package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
maintainer=()
[ -z "${RAVO_MAINTAINER:-}" ] || maintainer=(-DRAVO_MAINTAINER="$RAVO_MAINTAINER")
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DRAVO_BUILD_TESTS=OFF -DRAVO_BUILD_BENCH=OFF "${maintainer[@]}" >/dev/null
cmake --build build-release --parallel "$(nproc)"
(cd build-release && cpack -G DEB >/dev/null)
echo "built $(ls build-release/ravo_*.deb)"
echo "install it with: sudo apt install ./$(ls build-release/ravo_*.deb)"
