#!/usr/bin/env bash
# check_package.sh BUILD_DIR: installs the build into a staging root (DESTDIR) and builds the
# Debian package, and checks what both lay down: the two programs (which answer --version, with
# the licence, and link every Qt module they use), the desktop entry (desktop-file-validate), its
# icon, the AppStream metainfo (appstreamcli validate), the analyst's guide as HTML, the man
# pages, the licence and the changelog, the package's dependencies, and that lintian finds
# nothing to say about the package. scripts/install-deps.sh brings the tools.
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/root/usr"

for program in ravo ravo-fluorometer; do
  [ -x "$root/bin/$program" ] || fail "$program is not installed in /usr/bin"
done
version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/ravo" --version)"
[[ "$version" == "ravo "* ]] || fail "the installed ravo --version printed \"$version\""
"$root/bin/ravo-fluorometer" --help | grep -q -- "--device PATH" \
  || fail "the installed ravo-fluorometer --help does not offer --device"
grep -q "^Licence: MIT" <<<"$version" || fail "ravo --version names no MIT licence: $version"
project_version="${version%%$'\n'*}"
project_version="${project_version#ravo }"
simulator="$("$root/bin/ravo-fluorometer" --version)"
[ "${simulator%%$'\n'*}" = "ravo-fluorometer $project_version" ] \
  || fail "the installed ravo-fluorometer --version printed \"$simulator\""

desktop="$root/share/applications/ravo.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
complaints="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate rejects the desktop entry: $complaints"
[ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
grep -qx "Exec=ravo" "$desktop" || fail "the desktop entry does not start ravo"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
svg="$root/share/icons/hicolor/scalable/apps/$icon.svg"
[ -f "$svg" ] || fail "the desktop entry's icon $icon is not installed as $svg"
grep -q "<svg" "$svg" || fail "$svg is not an SVG picture"

for page in ravo ravo-fluorometer; do
  man="$root/share/man/man1/$page.1.gz"
  [ -f "$man" ] || fail "no man page $page(1)"
  text="$(gzip -dc "$man")"
  grep -q "^\.TH ${page^^} 1" <<<"$text" || fail "$page.1 does not start its title"
  ! grep -q "@[A-Z_]*@" <<<"$text" || fail "$page.1 holds an unreplaced @...@"
  if command -v groff >/dev/null; then
    warnings="$(groff -man -Tutf8 -ww -z <<<"$text" 2>&1)"
    [ -z "$warnings" ] || fail "groff warns about $page.1: $warnings"
  fi
done
gzip -dc "$root/share/man/man1/ravo.1.gz" | grep -q "RAVO_HOME" \
  || fail "ravo(1) does not name RAVO_HOME"
# Every option ravo --help lists is in its man page.
man_text="$(gzip -dc "$root/share/man/man1/ravo.1.gz" | sed 's/\\-/-/g')"
for option in $("$root/bin/ravo" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
  grep -q -- "$option" <<<"$man_text" || fail "ravo(1) does not describe $option"
done
doc="$root/share/doc/ravo"
[ -f "$doc/copyright" ] || fail "no copyright file"
grep -q "^License: Expat" "$doc/copyright" && grep -q "Permission is hereby granted" "$doc/copyright" \
  || fail "the copyright file does not hold the MIT (Expat) licence"
gzip -dc "$doc/changelog.gz" >"$stage/changelog"
changelog_version="$(dpkg-parsechangelog -l "$stage/changelog" -S Version)"
[ "$changelog_version" = "$project_version" ] \
  || fail "the changelog's latest entry is $changelog_version, the program $project_version"

# The AppStream metainfo is valid and names the desktop entry it describes.
metainfo="$(ls "$root"/share/metainfo/*.metainfo.xml)"
complaints="$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)" \
  || fail "appstreamcli rejects $(basename "$metainfo"): $complaints"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $(basename "$desktop")"
grep -q "<release version=\"$project_version\"" "$metainfo" \
  || fail "the metainfo has no release $project_version"

# The analyst's guide: its pages, every page and picture they link to.
guide="$doc/guide"
for page in index.html first-station.html cruise-review.html; do
  [ -f "$guide/$page" ] || fail "the guide has no $page"
done
for page in "$guide"/*.html; do
  # Local targets only (no scheme), without their anchors.
  for target in $(grep -o '\(href\|src\)="[^"]*"' "$page" | sed 's/^[a-z]*="//; s/"$//; s/#.*//' |
                  grep -v ':' | grep . | sort -u); do
    [ -f "$guide/$target" ] || fail "$(basename "$page") links to $target, which is not installed"
  done
done

# The Debian package lays down the same files and declares what they need.
(cd "$stage" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$stage/pkg" >/dev/null)
deb="$(ls "$stage"/pkg/ravo_*.deb)"
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) \
     <(cd "$stage/root" && find . -type f | sed 's|^\./||' | sort) \
  || fail "the package and the staged install hold different files"
depends="$(dpkg-deb -f "$deb" Depends)"
# Every Qt module ravo links is among them, found in ravo itself.
for needed in libqt6widgets6 libqt6printsupport6 libqt6charts6 libqt6svg6 libqt6serialport6 \
              libc6 qt6-qpa-plugins; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done

# The program as packaged (stripped) links the Qt modules of every part it shows, needs nothing
# that is not installed, and the package holds no library of its own.
dpkg-deb -x "$deb" "$stage/deb"
ravo="$stage/deb/usr/bin/ravo"
needed="$(readelf -d "$ravo" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
for module in Qt6Widgets Qt6Charts Qt6Svg Qt6PrintSupport Qt6SerialPort; do
  grep -q "$module" <<<"$needed" || fail "ravo does not link $module: $needed"
done
unresolved="$(ldd "$ravo" | grep "not found" || true)"
[ -z "$unresolved" ] || fail "ravo needs what is not installed: $unresolved"
[ ! -e "$stage/deb/usr/lib" ] || fail "the package holds files in /usr/lib: $(find "$stage/deb/usr/lib")"
# Lintian's default profile has nothing to say (its informational tags are not shown).
command -v lintian >/dev/null || fail "lintian is not installed: run scripts/install-deps.sh"
# Its tags come on the standard output; its notes (running as root) on the error output.
tags="$(lintian --tag-display-limit 0 "$deb" 2>"$stage/lintian.err")" \
  || fail "lintian: $tags $(cat "$stage/lintian.err")"
[ -z "$tags" ] || fail "lintian: $tags"
echo "package $(basename "$deb") checked"
