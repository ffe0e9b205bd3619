#!/usr/bin/env bash
# Runs the built test suite (build/, as scripts/test.sh leaves it) once more in each locale that
# writes numbers with a decimal comma or folds letter case its own way, set for every category as
# Qt sets the environment's: German, and Turkish with its dotless "i". scripts/install-deps.sh
# makes both locales.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
for locale in de_DE.UTF-8 tr_TR.UTF-8; do
  echo "== the tests in $locale"
  LC_ALL=$locale ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
done
