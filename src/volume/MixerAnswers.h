// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

namespace cardeon::volume {

// The answers to mixer requests, declared once for the worker that gives them on its own thread
// and for the GUI side that hands them on to the thread it lives on.
class MixerAnswers : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void muteRead(bool known, bool muted);
    // masterKnown false: nothing was read. waveKnown false: only the master volume was read, and
    // waveErrorText holds the sound system's text if it reported one.
    void volumesRead(bool masterKnown, int masterPercent, bool waveKnown, int wavePercent, QString waveErrorText);
    void masterVolumeSet(int percent, bool ok);
    void waveVolumeSet(int percent, bool ok, QString errorText);
    // muted: the state the switch was given.
    void muteToggled(bool ok, bool muted);
    // After every request: whether the sound server answered it.
    void soundServerAnswered(bool answered);
};

} // namespace cardeon::volume
