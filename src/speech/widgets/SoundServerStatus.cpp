// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/SoundServerStatus.h"

#include "speech/EspeakEngine.h"

#include <QCoreApplication>
#include <QLabel>

namespace cardeon::speech {

// Shows in a label that the sound server cannot be reached, and clears the label when it can.
QString noSoundServerText()
{
    return QCoreApplication::translate("SoundServerStatus", "サウンドサーバーに接続できません");
}

void showSoundServerState(EspeakEngine &engine, QLabel &label)
{
    // The label changes only on a report; connecting sets no text by itself.
    QObject::connect(&engine, &EspeakEngine::soundServerChanged, &label,
        [&label](bool reachable) { label.setText(reachable ? QString() : noSoundServerText()); });
}

} // namespace cardeon::speech
