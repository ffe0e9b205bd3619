#!/usr/bin/env bash
# Installs what building and testing Ravo needs on Debian 12, with sudo when not root, and makes
# the locales the tests also run in (scripts/test-locales.sh). The build renders the guide with
# python3-markdown; the package test validates with appstreamcli and lintian.
set -euo pipefail
packages=(cmake ninja-build g++ ccache pkg-config
          qt6-base-dev qt6-serialport-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          poppler-utils fonts-dejavu-core fonts-liberation
          dpkg-dev desktop-file-utils file
          clang libclang-rt-14-dev strace locales
          python3-markdown appstream lintian)
# --windows: what the Windows cross build and its run under Wine need (scripts/test-windows.sh).
if [ "${1:-}" = "--windows" ]; then
  packages=(cmake ninja-build ccache g++-mingw-w64-x86-64-posix wine64 wine libgtest-dev)
fi
test_locales=(de_DE tr_TR)
[ "${1:-}" != "--windows" ] || test_locales=()  # the Windows tests name Windows' own locales
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
for l in ${test_locales[@]+"${test_locales[@]}"}; do
  locale -a | grep -qx "$l.utf8" || $sudo localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
