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
    , m_mixer(std::move(mixer))
{
    commands.setAction(shell::CommandId::ToggleMute, [this] { toggleMute(); });
}

VolumeBinding::~VolumeBinding() = default;

void VolumeBinding::initMuteButton()
{
    std::uint32_t muted = 0;
    if (m_mixer->getMute(muted))
        setMutePicture(muted != 0 ? QStringLiteral("muteoff") : QStringLiteral("muteon"));
    else
        setMutePicture(QString());
}

void VolumeBinding::toggleMute()
{
    bool wasMuted = false;
    if (m_mixer->toggleMute(wasMuted))
        setMutePicture(wasMuted ? QStringLiteral("muteon") : QStringLiteral("muteoff"));
}

void VolumeBinding::setMutePicture(const QString &name)
{
    if (!m_muteButton)
        return;
    m_muteButton->setIcon(name.isEmpty() ? QIcon() : QIcon(art::pixmap(name)));
    m_muteButton->setIconSize(art::sizeOf(QStringLiteral("muteon")));
}

void VolumeBinding::createKnobs(QWidget *parent)
{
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
    readStartUpVolumes();
}

std::vector<QWidget *> VolumeBinding::createdControls() const
{
    if (!m_masterKnob)
        return {};
    return { m_masterKnob, m_waveKnob, m_masterCaption, m_waveCaption };
}

void VolumeBinding::readStartUpVolumes()
{
    // Without the master volume the knobs keep showing the top, the wave knob included.
    int master = 0;
    if (!m_mixer->getMasterVolume(master))
        return;
    int wave = 0;
    QString errorText;
    if (!m_mixer->getWaveVolume(wave, errorText)) {
        wave = 0;
        reportWaveError(errorText);
    }
    m_masterKnob->setValue(knobPositionForPercent(master));
    m_waveKnob->setValue(knobPositionForPercent(wave));
}

void VolumeBinding::applyKnob(const VolumeKnob *knob, int position)
{
    const int percent = percentForKnobPosition(position);
    if (knob == m_masterKnob) {
        m_mixer->setMasterVolume(percent);
        return;
    }
    QString errorText;
    if (!m_mixer->setWaveVolume(percent, errorText))
        reportWaveError(errorText);
}

void VolumeBinding::reportWaveError(const QString &errorText)
{
    // An empty caption leaves the message box's title to the system.
    if (!errorText.isEmpty())
        m_messages.inform(errorText, QString());
}

} // namespace cardeon::volume
