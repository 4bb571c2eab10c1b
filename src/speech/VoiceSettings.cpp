// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/VoiceSettings.h"

#include "shell/SettingsStore.h"

#include <QString>

namespace cardeon::speech {

namespace {

QString suffix(Language language) { return language == Language::First ? QStringLiteral("1") : QStringLiteral("2"); }

VoiceId defaultId(Language language)
{
    return language == Language::First ? defaultFirstVoiceId() : defaultSecondVoiceId();
}

} // namespace

QString VoiceSettings::idName(Language language) { return QStringLiteral("VoiceID") + suffix(language); }

QString VoiceSettings::speedName(Language language) { return QStringLiteral("VoiceSpeed") + suffix(language); }

QString VoiceSettings::pitchName(Language language) { return QStringLiteral("VoicePitch") + suffix(language); }

LanguageVoice &VoiceSettings::of(Language language) { return language == Language::First ? m_first : m_second; }

const LanguageVoice &VoiceSettings::of(Language language) const
{
    return language == Language::First ? m_first : m_second;
}

void VoiceSettings::readIds(const shell::SettingsStore &store)
{
    for (const Language language : { Language::First, Language::Second }) {
        LanguageVoice &voice = of(language);
        if (!store.readBinary16(idName(language), voice.id))
            voice.id = defaultId(language);
        voice.idKnown = true;
    }
}

void VoiceSettings::readSpeedsAndPitches(const shell::SettingsStore &store)
{
    for (const Language language : { Language::First, Language::Second }) {
        LanguageVoice &voice = of(language);
        voice.speedKnown = store.readDword(speedName(language), voice.speed);
        voice.pitchKnown = store.readDword(pitchName(language), voice.pitch);
    }
}

void VoiceSettings::write(shell::SettingsStore &store, Language language) const
{
    const LanguageVoice &voice = of(language);
    if (voice.idKnown)
        store.writeBinary16(idName(language), voice.id);
    if (voice.speedKnown)
        store.writeDword(speedName(language), voice.speed);
    if (voice.pitchKnown)
        store.writeDword(pitchName(language), voice.pitch);
}

} // namespace cardeon::speech
