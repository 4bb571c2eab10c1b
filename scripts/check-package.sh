#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built Release folder and checks it as a distribution would:
#   scripts/check-package.sh BUILD_FOLDER
# its file list and control fields, lintian (fails on errors, shows the rest), the desktop entry
# and the AppStream file, one version everywhere, and the program unpacked from the package
# starting offscreen on the sample deck it finds in the package's data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:?usage: check-package.sh BUILD_FOLDER}")
id=io.github.cardeon.cardeon

fail() { echo "package check: $*" >&2; exit 1; }

cmake --build "$build" --target cardeon >/dev/null
rm -f "$build"/cardeon_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$build"/cardeon_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single cardeon_*.deb"
deb=${debs[0]}
echo "package: $deb ($(stat -c %s "$deb") bytes)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Files (folders left out), with their modes.
expected="-rwxr-xr-x ./usr/bin/cardeon
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/cardeon/data.csv
-rw-r--r-- ./usr/share/cardeon/how.html
-rw-r--r-- ./usr/share/cardeon/how_en.html
-rw-r--r-- ./usr/share/cardeon/index.html
-rw-r--r-- ./usr/share/doc/cardeon/changelog.gz
-rw-r--r-- ./usr/share/doc/cardeon/copyright
-rw-r--r-- ./usr/share/doc/cardeon/history.txt
-rw-r--r-- ./usr/share/doc/cardeon/readme.txt
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- ./usr/share/man/man1/cardeon.1.gz
-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $6 }' | sort)
if [ "$actual" != "$(sort <<<"$expected")" ]; then
  diff <(sort <<<"$expected") <(echo "$actual") >&2 || true
  fail "the package's files differ from the expected list (< expected, > packaged)"
fi
dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qv '^root/root$' && fail "a file not owned by root/root"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in espeak-ng-data mecab-ipadic-utf8 libespeak-ng1 libqt6widgets6 libpulse0 libmecab2; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
version=$(dpkg-deb -f "$deb" Version)
# The notices name every library and data package the program depends on, beyond the C and C++
# runtime.
notices=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/cardeon/copyright)
for package in $(tr ',' '\n' <<<"$depends" | awk '{ print $1 }'); do
  case $package in libc6 | libgcc-s1 | libstdc++6) continue;; esac
  grep -Fq "$package" <<<"$notices" || fail "the notices (resources/copyright) do not name $package"
done
# Every dependency is one this machine has (the build and the tests use them all).
apt-get install --simulate --no-install-recommends -q "$deb" >"$build/apt-simulate.log" 2>&1 \
  || { tail -n 20 "$build/apt-simulate.log" >&2; fail "apt-get cannot install the package's dependencies"; }

echo "lintian:"
lintian_log="$scratch/lintian.txt"
status=0
lintian --display-info --pedantic --fail-on error "$deb" >"$lintian_log" 2>&1 || status=$?
grep -E '^[EWIPX]: ' "$lintian_log" | sed 's/^/  /' || echo "  (no tags)"
[ "$status" -eq 0 ] || fail "lintian reports errors"

unpacked="$scratch/root"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net --no-color "$unpacked/usr/share/metainfo/$id.metainfo.xml" >"$scratch/as.txt" 2>&1 \
  || { cat "$scratch/as.txt" >&2; fail "the AppStream file does not validate"; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$unpacked/usr/share/metainfo/$id.metainfo.xml" \
  || fail "the AppStream file does not launch $id.desktop"
grep -q "^Icon=$id$" "$unpacked/usr/share/applications/$id.desktop" || fail "the desktop entry does not name the icon $id"

# One version everywhere: the package, the program, its newest release, the changelogs.
program="$unpacked/usr/bin/cardeon"
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "cardeon --version failed"
[ "$shown" = "cardeon $version" ] || fail "cardeon --version says '$shown', the package is $version"
newest=$(grep -o '<release version="[^"]*"' "$unpacked/usr/share/metainfo/$id.metainfo.xml" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the AppStream file's newest release is $newest, the package is $version"
zcat "$unpacked/usr/share/doc/cardeon/changelog.gz" | head -n 1 | grep -q "^cardeon ($version) " \
  || fail "changelog.gz does not begin with $version"
grep -q "^$version " "$unpacked/usr/share/doc/cardeon/history.txt" || fail "history.txt does not list $version"

# The unpacked program starts offscreen, with no settings and no sound server, on the sample deck
# of the package's own data folder.
config="$scratch/config"
report=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" \
  PULSE_SERVER=unix:/nonexistent/cardeon-no-server timeout 60 "$program" --self-test 2>"$scratch/start.txt") \
  || { cat "$scratch/start.txt" >&2; fail "the unpacked program did not start"; }
first_title=$(head -n 1 "$unpacked/usr/share/cardeon/data.csv" | cut -d, -f1)
grep -Eq "^page: 1/[1-9][0-9]*$" <<<"$report" || fail "no page counter of a loaded deck: $report"
grep -Fxq "title: $first_title" <<<"$report" || fail "not the sample deck's first page: $report"
# The deck the run stored at its close, in whatever file the settings store keeps.
stored=$(grep -rh '^DataFile=' "$config" || true)
[ "$stored" = "DataFile=$unpacked/usr/share/cardeon/data.csv" ] || fail "the deck shown is not the package's: $stored"
echo "unpacked program: $(tr '\n' ' ' <<<"$report")"
echo "package check passed: cardeon $version"
