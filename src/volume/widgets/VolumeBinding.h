// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/MainWindowContext.h"
#include "volume/Mixer.h"

#include <QObject>

#include <memory>

namespace cardeon::volume {

class VolumeKnob;

// Volume as the main window sees it: the mute button's picture and command 810, the master and
// wave knobs with their captions, and the start-up read that positions them. Owns the mixer;
// the knobs and captions are children of the window's central widget.
class VolumeBinding : public QObject
{
    Q_OBJECT
public:
    explicit VolumeBinding(shell::MainWindowContext &context, QObject *parent = nullptr);
    // With a mixer of the caller's choosing (another sound server, for instance).
    VolumeBinding(shell::MainWindowContext &context, std::unique_ptr<Mixer> mixer, QObject *parent = nullptr);
    ~VolumeBinding() override;

    void initMuteButton(); // creation step 4: the mute state decides the picture
    void createKnobs(); // creation steps 16 to 18: knobs, captions, start-up read

    // Command 810: flips the mute switch and shows the new state on the button.
    void toggleMute();

private:
    void setMutePicture(const QString &name);
    void readStartUpVolumes();
    void applyKnob(const VolumeKnob *knob, int position);
    void reportWaveError(const QString &errorText);

    shell::MainWindowContext &m_context;
    std::unique_ptr<Mixer> m_mixer;
    VolumeKnob *m_masterKnob = nullptr;
    VolumeKnob *m_waveKnob = nullptr;
};

} // namespace cardeon::volume
