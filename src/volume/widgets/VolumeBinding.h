// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"

#include <QObject>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class UserMessages;
} // namespace cardeon::shell

namespace cardeon::volume {

class VolumeKnob;

// Volume as the main window sees it: the mute button's picture and command 810, the master and
// wave knobs with their captions, and the start-up read that positions them. Owns the mixer and
// the knobs' behaviour; the mute button belongs to the window, the knobs and captions are
// children of the parent they are created in.
class VolumeBinding : public QObject
{
    Q_OBJECT
public:
    VolumeBinding(QPushButton *muteButton, shell::CommandDispatcher &commands, shell::UserMessages &messages,
        std::unique_ptr<Mixer> mixer, QObject *parent = nullptr);
    ~VolumeBinding() override;

    void initMuteButton(); // creation step 4: the mute state decides the picture
    void createKnobs(QWidget *parent); // creation steps 16 to 18: knobs, captions, start-up read
    // The knobs and captions once created, for the window to place: master and wave knob, then
    // their captions.
    std::vector<QWidget *> createdControls() const;

    // Command 810: flips the mute switch and shows the new state on the button.
    void toggleMute();

private:
    void setMutePicture(const QString &name);
    void readStartUpVolumes();
    void applyKnob(const VolumeKnob *knob, int position);
    void reportWaveError(const QString &errorText);

    QPushButton *m_muteButton;
    shell::UserMessages &m_messages;
    std::unique_ptr<Mixer> m_mixer;
    VolumeKnob *m_masterKnob = nullptr;
    VolumeKnob *m_waveKnob = nullptr;
    QLabel *m_masterCaption = nullptr;
    QLabel *m_waveCaption = nullptr;
};

} // namespace cardeon::volume
