#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what cardeon needs to build, run and test on Debian 12, and nothing that is already
# there. Works as root and, through sudo, as an ordinary user.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config ccache clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev
  # translations of the interface
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  # speech, sound, sound files, Japanese readings
  libespeak-ng-dev espeak-ng espeak-ng-data flite1-dev libpulse-dev pulseaudio pulseaudio-utils
  libmecab-dev mecab mecab-ipadic-utf8
  # tests: other MeCab dictionaries made the system's default (naist-jdic shares ipadic's layout,
  # JUMAN has one of its own), which must leave the readings as they are
  mecab-naist-jdic mecab-jumandic-utf8
  # lessons written to sound files: the formats
  libsndfile1-dev
  # the resampler that brings Flite's 16 kHz to the program's sound stream, and speech to the
  # rate an Ogg Opus lesson is written at
  libsoxr-dev
  # the study database: Qt SQL's SQLite driver, and the sqlite3 shell to look into the file
  libqt6sql6-sqlite sqlite3
  # importing other study programs' packages: zip, zstd, their SQLite collections
  libzip-dev libzstd-dev zstd libsqlite3-dev
  # Japanese-capable fonts for the window's texts
  fonts-ipafont-gothic fonts-noto-cjk
  # Japanese texts of Qt's own dialogs (file dialog, message box buttons)
  qt6-translations-l10n
  # tests: a display server, screenshots, sound measurement, speech recognition of what was
  # heard, accessibility, a session bus beside the test sound server, desktop file checks
  xvfb xauth x11-utils imagemagick sox pocketsphinx pocketsphinx-en-us python3 python3-pyatspi
  at-spi2-core dbus-x11 desktop-file-utils appstream
  # the intelligibility benchmark's recognizer, linked in
  libpocketsphinx-dev libsphinxbase-dev
  # static checks and the package
  clang-format clang-tidy dpkg-dev file lintian
)

# One query for the whole list; a name dpkg does not know at all counts as missing.
missing=()
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | \
  awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)
for p in "${packages[@]}"; do
  if ! grep -qxF "$p" <<<"$installed"; then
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
