#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (once) and builds one preset: build.sh PRESET [ninja targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1; shift
dir=build
case "$preset" in debug) dir=build ;; *) dir=build-$preset ;; esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake --preset "$preset" >/dev/null
fi
jobs=$(nproc)
cmake --build "$dir" --parallel "$jobs" -- "$@"
