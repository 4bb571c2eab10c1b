#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what cardeon needs to build, run and test on Debian 12, and nothing that is already
# there. Works as root and, through sudo, as an ordinary user.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6-dev qt6-qpa-plugins libgl-dev
  # speech, sound, Japanese readings
  libespeak-ng-dev espeak-ng espeak-ng-data libpulse-dev pulseaudio pulseaudio-utils
  # lessons written to sound files: the formats, and the resampling Opus needs
  libsndfile1-dev libsamplerate0-dev
  libmecab-dev mecab mecab-ipadic-utf8
  # Japanese-capable fonts for the window's texts
  fonts-ipafont-gothic fonts-noto-cjk
  # Japanese texts of Qt's own dialogs (file dialog, message box buttons)
  qt6-translations-l10n
  # tests: a display server, screenshots, sound measurement, desktop file checks
  xvfb xauth x11-utils sox desktop-file-utils appstream python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
