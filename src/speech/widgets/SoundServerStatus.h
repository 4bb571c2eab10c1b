// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QLabel;

namespace cardeon::speech {

class EspeakEngine;

// What the status bar says while speech has no sound server to go to.
QString noSoundServerText();
// Keeps the label saying so whenever the engine has no sound server, and empty otherwise.
void showSoundServerState(EspeakEngine &engine, QLabel &label);

} // namespace cardeon::speech
