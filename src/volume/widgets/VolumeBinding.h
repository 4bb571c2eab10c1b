// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "volume/Mixer.h"
#include "volume/MixerRequests.h"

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
// children of the parent they are created in. Every mixer request returns at once; the pictures
// and knobs follow the answers as they arrive.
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

    // Command 810: flips the mute switch; the button shows the new state once it is set.
    void toggleMute();

    // The requests the knobs and the mute button send, for a caller that follows their answers.
    MixerRequests &requests() { return *m_requests; }

signals:
    // After every mixer request: whether the sound server answered it.
    void soundServerChanged(bool reachable);

private:
    void connectAnswers();
    void setMutePicture(const QString &name);
    void showMuteState(bool muted);
    void showStartUpVolumes(bool masterKnown, int master, bool waveKnown, int wave, const QString &waveErrorText);
    void applyKnob(const VolumeKnob *knob, int position);
    void reportWaveError(const QString &errorText);

    QPushButton *m_muteButton;
    shell::UserMessages &m_messages;
    MixerRequests *m_requests;
    // Set once a knob was released, so that a late start-up answer does not move it back.
    bool m_masterReleased = false;
    bool m_waveReleased = false;
    VolumeKnob *m_masterKnob = nullptr;
    VolumeKnob *m_waveKnob = nullptr;
    QLabel *m_masterCaption = nullptr;
    QLabel *m_waveCaption = nullptr;
};

} // namespace cardeon::volume
