#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the main window (600 x 580, 520 x 520, 800 x 700) and of the About box, at normal
# and at 200 % scaling: scripts/screenshots.sh [FOLDER]   (default build/screenshots)
# With --appstream, the two pictures of the AppStream file are written again into
# resources/screenshots from the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
appstream=
if [ "${1:-}" = --appstream ]; then
  appstream=1
  shift
fi
folder=${1:-build/screenshots}
scripts/build.sh debug cardeon_screenshots
tool=build/tests/gui/shell/cardeon_screenshots
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" "$tool" "$folder"
XDG_CONFIG_HOME="$config" QT_SCALE_FACTOR=2 "$tool" "$folder" -200
if [ -n "$appstream" ]; then
  cp "$folder/main-800x700.png" resources/screenshots/main-window.png
  cp "$folder/about.png" resources/screenshots/about-box.png
  echo "AppStream pictures in resources/screenshots"
fi
