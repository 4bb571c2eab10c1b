// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/widgets/VolumeBinding.h"

#include "Art.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/UserMessages.h"
#include "shell/widgets/ControlNaming.h"
#include "volume/VolumeConversion.h"
#include "volume/widgets/VolumeKnob.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace cardeon::volume {

namespace {

// Ties the mute button and two volume knobs to an asynchronous mixer. User actions and the
// start-up reads go out as requests through m_requests, and the answers come back as signals that
// connectAnswers routes to the button's picture, the knobs or an error message. createKnobs must
// run before start-up volumes can arrive, since their handler uses both knobs unchecked. The two
// released flags settle the race between a slow start-up answer and a user who has already moved a
// knob.
QLabel *makeCaption(QWidget *parent, const QString &name, const QString &picture, const QString &text)
{
    auto *caption = new QLabel(parent);
    caption->setObjectName(name);
    shell::ControlNaming::nameControl(caption);
    caption->setAccessibleDescription(text);
    caption->setPixmap(art::pixmap(picture));
    caption->resize(art::sizeOf(picture));
    caption->show();
    return caption;
}

VolumeKnob *makeKnob(QWidget *parent, const QString &name)
{
    auto *knob = new VolumeKnob(parent);
    knob->setObjectName(name);
    shell::ControlNaming::nameControl(knob);
    knob->show();
    return knob;
}

} // namespace

VolumeBinding::VolumeBinding(QPushButton *muteButton, shell::CommandDispatcher &commands, shell::UserMessages &messages,
    std::unique_ptr<Mixer> mixer, QObject *parent)
    : QObject(parent)
    , m_muteButton(muteButton)
    , m_messages(messages)
    , m_requests(new MixerRequests(std::move(mixer), this))
{
    // Connected before the first request can be sent, so no answer goes unheard. The requests
    // object is a child of this one and is deleted with it.
    connectAnswers();
    commands.setAction(shell::CommandId::ToggleMute, [this] { toggleMute(); });
}

VolumeBinding::~VolumeBinding() = default;

void VolumeBinding::connectAnswers()
{
    // An unreadable mute state clears the picture rather than showing a guess.
    connect(m_requests, &MixerRequests::muteRead, this, [this](bool known, bool muted) {
        if (known)
            showMuteState(muted);
        else
            setMutePicture(QString());
    });
    // After a failed toggle the old picture stays, as the switch is taken not to have moved.
    connect(m_requests, &MixerRequests::muteToggled, this, [this](bool ok, bool muted) {
        if (ok)
            showMuteState(muted);
    });
    connect(m_requests, &MixerRequests::volumesRead, this, &VolumeBinding::showStartUpVolumes);
    connect(m_requests, &MixerRequests::waveVolumeSet, this, [this](int, bool ok, const QString &errorText) {
        if (!ok)
            reportWaveError(errorText);
    });
    connect(m_requests, &MixerRequests::soundServerAnswered, this, &VolumeBinding::soundServerChanged);
}

void VolumeBinding::initMuteButton()
{
    // The picture is set when the mute state has been read.
    m_requests->readMute();
}

void VolumeBinding::toggleMute() { m_requests->toggleMute(); }

void VolumeBinding::showMuteState(bool muted)
{
    setMutePicture(muted ? QStringLiteral("muteoff") : QStringLiteral("muteon"));
}

void VolumeBinding::setMutePicture(const QString &name)
{
    if (!m_muteButton)
        return;
    m_muteButton->setIcon(name.isEmpty() ? QIcon() : QIcon(art::pixmap(name)));
    // The size comes from one picture whichever is shown, so the icon area stays the same when the
    // state flips or the icon is empty.
    m_muteButton->setIconSize(art::sizeOf(QStringLiteral("muteon")));
}

void VolumeBinding::createKnobs(QWidget *parent)
{
    // The master knob doubles as the mark that all four controls exist, so a second call creates
    // nothing and sends no second read.
    if (m_masterKnob || !parent)
        return;
    m_masterKnob = makeKnob(parent, QStringLiteral("MasterTrackbar"));
    m_waveKnob = makeKnob(parent, QStringLiteral("WaveTrackbar"));
    m_masterCaption
        = makeCaption(parent, QStringLiteral("MasterCaption"), QStringLiteral("MASTER"), QStringLiteral("master"));
    m_waveCaption = makeCaption(parent, QStringLiteral("WaveCaption"), QStringLiteral("WAVE"), QStringLiteral("wave"));
    for (VolumeKnob *knob : { m_masterKnob, m_waveKnob }) {
        connect(knob, &VolumeKnob::released, this, [this, knob](int position) { applyKnob(knob, position); });
    }
    // Sent last, because the answer moves the knobs created above.
    m_requests->readVolumes();
}

std::vector<QWidget *> VolumeBinding::createdControls() const
{
    if (!m_masterKnob)
        return {};
    return { m_masterKnob, m_waveKnob, m_masterCaption, m_waveCaption };
}

void VolumeBinding::showStartUpVolumes(
    bool masterKnown, int master, bool waveKnown, int wave, const QString &waveErrorText)
{
    // Without the master volume the knobs keep showing the top, the wave knob included.
    if (!masterKnown)
        return;
    // Reached only when the master volume is known; otherwise a wave error at start-up goes
    // unreported too.
    if (!waveKnown)
        reportWaveError(waveErrorText);
    // setValue does not emit released, so showing the volume here never writes it back to the
    // mixer.
    if (!m_masterReleased)
        m_masterKnob->setValue(knobPositionForPercent(master));
    // An unknown wave volume counts as 0 percent, which puts the thumb at position 100, the
    // bottom.
    if (!m_waveReleased)
        m_waveKnob->setValue(knobPositionForPercent(waveKnown ? wave : 0));
}

void VolumeBinding::applyKnob(const VolumeKnob *knob, int position)
{
    // Positions run against percent: a release at 30 asks for 70 percent.
    const int percent = percentForKnobPosition(position);
    if (knob == m_masterKnob) {
        // Marked for this knob alone, so the start-up answer can still place the other one.
        m_masterReleased = true;
        m_requests->setMasterVolume(percent);
    } else {
        m_waveReleased = true;
        m_requests->setWaveVolume(percent);
    }
}

void VolumeBinding::reportWaveError(const QString &errorText)
{
    // An empty caption leaves the message box's title to the system.
    if (!errorText.isEmpty())
        m_messages.inform(errorText, QString());
}

} // namespace cardeon::volume
