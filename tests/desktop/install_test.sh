#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks every file that lands there
# with the desktop's own validators; builds the Debian package and checks its
# control data and contents; configures the project inside another one and
# checks that its tests and benchmarks stay out there.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR VERSION SHOWN_VERSION
set -euo pipefail
source=$1 build=$2 version=$3 shown=$4

for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps groff man file; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.orvella.Builder
sizes=(16 22 24 32 48 64 128 256)

# ---- The install tree ----
cmake --install "$build" --prefix "$work/usr" >/dev/null
cd "$work/usr"
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
expected=(bin/orvella bin/orvella-tree "$libdir/orvella/orvella-chart.so" share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg share/man/man1/orvella.1 share/man/man1/orvella-tree.1)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
# The phone page of no list, where the page has its core.
core=$(grep -c '^ORVELLA_CORE_FOUND:INTERNAL=ON$' "$build/CMakeCache.txt" || true)
[ "$core" = 0 ] || expected+=(share/orvella/orvella.html)
diff <(printf '%s\n' "${expected[@]}" | sort) <(find . -type f -printf '%P\n' | sort) ||
  fail "the install tree holds other files than these"

for program in bin/orvella bin/orvella-tree; do [ -x "$program" ] || fail "$program is not executable"; done
[ "$(bin/orvella-tree --version)" = "orvella-tree $shown" ] || fail "installed orvella-tree --version"
[ "$(printf 'CAT\nCOW\nDOG\n' | bin/orvella-tree | head -n1)" = "C" ] || fail "installed orvella-tree builds no tree"
# The chart module is found where it was installed.
printf 'CAT\nCOW\nDOG\n' | bin/orvella-tree --chart "$work/card.svg" && grep -q '>COW</text>' "$work/card.svg" ||
  fail "installed orvella-tree draws no chart"

if [ "$core" != 0 ]; then
  grep -q '"words":0,' share/orvella/orvella.html && grep -q '<title>Orvella Builder</title>' share/orvella/orvella.html &&
    grep -q 'id="core-binary">AGFzbQ' share/orvella/orvella.html || fail "the phone page of no list"
fi

desktop-file-validate share/applications/$id.desktop || fail "desktop-file-validate"
grep -qx 'Exec=orvella %f' share/applications/$id.desktop || fail "Exec opens no file"
grep -qx 'MimeType=text/plain;' share/applications/$id.desktop || fail "MimeType"
grep -qx "Icon=$id" share/applications/$id.desktop || fail "Icon"

appstreamcli validate --no-net share/metainfo/$id.metainfo.xml || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" share/metainfo/$id.metainfo.xml ||
  fail "the metadata does not launch the desktop entry"
grep -q "<release version=\"$version\"" share/metainfo/$id.metainfo.xml || fail "the metadata's release is not $version"

file share/icons/hicolor/scalable/apps/$id.svg | grep -q 'SVG' || fail "the scalable icon is no SVG"
for size in "${sizes[@]}"; do
  file "share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon"
done

for page in orvella orvella-tree; do
  warnings=$(groff -man -ww -z "share/man/man1/$page.1" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $page.1: $warnings"
  text=$(MANWIDTH=80 man -l "share/man/man1/$page.1" 2>&1)
  grep -q "^NAME" <<<"$text" && grep -q "Orvella Builder $shown" <<<"$text" || fail "man -l $page.1: $text"
done

# ---- The Debian package ----
cd "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null || fail "cpack -G DEB"
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
info=$(dpkg-deb -I "${debs[0]}")
echo "$info"
grep -q '^ Package: orvella-builder$' <<<"$info" || fail "package name"
grep -q "^ Version: $version\$" <<<"$info" || fail "package version"
depends=$(grep '^ Depends: ' <<<"$info") || fail "the package has no Depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
done
contents=$(dpkg-deb -c "${debs[0]}" | awk '{print $6}' | grep -v '/$' | sort)
diff <(printf './usr/%s\n' "${expected[@]}" | sort) <(echo "$contents") || fail "the package holds other files"

# ---- Inside another project ----
mkdir "$work/outer"
printf 'cmake_minimum_required(VERSION 3.21)\nproject(Outer LANGUAGES CXX)\nadd_subdirectory(%s orvella)\n' \
  "$source" >"$work/outer/CMakeLists.txt"
cmake -S "$work/outer" -B "$work/outer/build" >/dev/null || fail "configuring inside another project"
grep -q '^ORVELLA_TESTS:BOOL=OFF$' "$work/outer/build/CMakeCache.txt" || fail "tests build inside another project"
grep -q '^ORVELLA_BENCH:BOOL=OFF$' "$work/outer/build/CMakeCache.txt" || fail "benchmarks build inside another project"
echo "install tree, package and subproject as expected"
