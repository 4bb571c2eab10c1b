#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that a translation catalogue is complete, with the linguist tools' own reports:
# lupdate over the sources finds no text the catalogue lacks and none it keeps for nothing, and
# lrelease reports every text finished.
#
#   check-catalogues.sh LUPDATE LRELEASE CATALOGUE INCLUDE_DIR SOURCE_DIR
set -eu
lupdate=$1 lrelease=$2 catalogue=$3 include=$4 sources=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$catalogue")"
cp "$catalogue" "$copy"

"$lupdate" -locations none -no-obsolete -source-language ja -target-language en -I "$include" "$sources" \
    -ts "$copy" >"$work/lupdate.txt" 2>&1
cat "$work/lupdate.txt"
if ! grep -Eq 'Found [0-9]+ source text\(s\) \(0 new and [0-9]+ already existing\)' "$work/lupdate.txt"; then
    echo "FAIL: the sources hold texts that $(basename "$catalogue") lacks; run the update_translations target"
    exit 1
fi
if grep -Eq 'Removed [0-9]+ obsolete' "$work/lupdate.txt"; then
    echo "FAIL: $(basename "$catalogue") keeps texts the sources no longer use; run the update_translations target"
    exit 1
fi

"$lrelease" "$copy" -qm "$work/out.qm" >"$work/lrelease.txt" 2>&1
cat "$work/lrelease.txt"
if ! grep -Eq 'Generated [1-9][0-9]* translation\(s\) \([0-9]+ finished and 0 unfinished\)' "$work/lrelease.txt" \
    || grep -q 'Ignored' "$work/lrelease.txt"; then
    echo "FAIL: $(basename "$catalogue") has unfinished or untranslated texts"
    exit 1
fi
echo "PASS: $(basename "$catalogue")"
