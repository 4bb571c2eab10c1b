#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a PNG strip of the talking mouth for one sentence spoken by the real engine:
#   scripts/mouth-strip.sh OUT.png "Sentence to speak" [--voice ja] [--female] [--step 60]
#   scripts/mouth-strip.sh OUT.png --records FILE      (records from a file, 8 numbers a line)
# BUILD_DIR picks the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target mouth_strip >/dev/null
out=$1; shift
args=()
text=()
while [ $# -gt 0 ]; do
  case "$1" in
    --voice|--step|--records) args+=("$1" "$2"); shift 2 ;;
    --female) args+=("$1"); shift ;;
    *) text+=("$1"); shift ;;
  esac
done
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/mouth/mouth_strip" "${args[@]}" -- "$out" "${text[@]}"
