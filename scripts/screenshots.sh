#!/usr/bin/env bash
# Takes the user guide's pictures (docs/guide/img) from a real run of the demo cruise: the real
# windows on the offscreen platform (or under Xvfb with --xvfb), the simulated fluorometer on a
# pseudo-terminal, a fresh demo home in a temporary folder. Takes about six minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
out="$PWD/docs/guide/img"
# A home folder of its own, so that the pictures show the Ravo home as ~/.ravo without the
# user's own ~/.ravo being touched.
user="$(mktemp -d /tmp/ravo-guide-XXXXXX)"
trap 'rm -rf "$user"' EXIT
home="$user/.ravo"
scripts/make-demo-home.sh "$home"
# The offscreen platform's screen is as large as the Xvfb one (its own default is 800x800, where
# the windows would open narrowed to fit it).
screen="$user/screen.json"
printf '{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000, %s } ] }\n' \
  '"logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1' >"$screen"
run=(env HOME="$user" QT_QPA_PLATFORM="offscreen:configfile=$screen")
if [ "${1:-}" = "--xvfb" ]; then run=(env HOME="$user" xvfb-run -a -s "-screen 0 1600x1000x24"); fi
# The offscreen platform's notes on what it cannot do (raise a window, grab the keyboard) are
# left out.
quiet() { grep -v -e "^This plugin does not support" -e "XDG_RUNTIME_DIR" >&2 || true; }
"${run[@]}" build/bin/ravo-screenshots --home "$home" --out "$out" --phase 1 2> >(quiet)
"${run[@]}" build/bin/ravo-screenshots --home "$home" --out "$out" --phase 2 2> >(quiet)
# The Cruise Review's views, from its widget test on a copy of the demo cruise.
"${run[@]}" env RAVO_SCREENSHOT_DIR="$out" build/bin/ravo_ui_tests --gtest_filter='ReviewWindow.*' \
  >/dev/null 2> >(quiet)
# Every file of the demo home after the run, for the guide's list of files.
(cd "$home" && find c -type f | sort) >"$out/files-left.txt"
# The creation form, and the review on a 1920x1080 screen at twice the scale (a HiDPI laptop).
"${run[@]}" env RAVO_SCREENSHOT_DIR="$out" build/bin/ravo_ui_tests --gtest_filter='ScreenFit.*' \
  >/dev/null 2> >(quiet)
hidpi=(env HOME="$user" QT_QPA_PLATFORM="offscreen:configfile=$PWD/build/tests/screens/1920x1080.json"
       QT_SCALE_FACTOR=2)
"${hidpi[@]}" env RAVO_SCREENSHOT_DIR="$out" build/bin/ravo_ui_tests --gtest_filter='ScreenFit.*' \
  >/dev/null 2> >(quiet)
# The acquisition form mid-run at twice the scale: both phases again on a fresh demo home.
scaled="$user/scaled"
mkdir -p "$scaled"
rm -rf "$home"
scripts/make-demo-home.sh "$home"
"${hidpi[@]}" build/bin/ravo-screenshots --home "$home" --out "$scaled" --phase 1 2> >(quiet)
"${hidpi[@]}" build/bin/ravo-screenshots --home "$home" --out "$scaled" --phase 2 2> >(quiet)
cp "$scaled/acquire-window-midrun.png" "$out/acquire-scale2.png"
