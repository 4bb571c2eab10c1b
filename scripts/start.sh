#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds cardeon and starts it on its sample deck.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh debug cardeon uninstall
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  cat >&2 <<'TXT'
cardeon needs a display and none was found (neither DISPLAY nor WAYLAND_DISPLAY is set).
Run it on a desktop session, or under a virtual display:
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/start.sh
TXT
  exit 1
fi
exec build/bin/cardeon "$@"
