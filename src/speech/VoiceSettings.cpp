// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/VoiceSettings.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QString>

namespace cardeon::speech {

namespace {

// Holds the voice identifier, speed and pitch of two languages and moves them between memory and
// the settings store. The small helpers here turn a language into its entry in the settings table,
// so names, defaults, reads and writes all use the same definitions. Each value has its own known
// flag, set by the read methods and checked by write, so a value that was not read is not stored.
std::size_t indexOf(Language language) { return language == Language::First ? 0 : 1; }

const shell::SettingDefinition &idSetting(Language language) { return shell::setting::voiceId[indexOf(language)]; }

const shell::SettingDefinition &speedSetting(Language language)
{
    return shell::setting::voiceSpeed[indexOf(language)];
}

const shell::SettingDefinition &pitchSetting(Language language)
{
    return shell::setting::voicePitch[indexOf(language)];
}

VoiceId defaultId(Language language)
{
    return language == Language::First ? defaultFirstVoiceId() : defaultSecondVoiceId();
}

} // namespace

VoiceSettings::VoiceSettings()
{
    for (const Language language : { Language::First, Language::Second }) {
        // Only the values are filled in; the known flags stay false, so a write straight after
        // construction stores nothing.
        of(language).speed = speedSetting(language).dwordDefault;
        of(language).pitch = pitchSetting(language).dwordDefault;
    }
}

QString VoiceSettings::idName(Language language) { return shell::SettingsStore::nameOf(idSetting(language)); }

QString VoiceSettings::speedName(Language language) { return shell::SettingsStore::nameOf(speedSetting(language)); }

QString VoiceSettings::pitchName(Language language) { return shell::SettingsStore::nameOf(pitchSetting(language)); }

LanguageVoice &VoiceSettings::of(Language language) { return language == Language::First ? m_first : m_second; }

const LanguageVoice &VoiceSettings::of(Language language) const
{
    return language == Language::First ? m_first : m_second;
}

void VoiceSettings::readIds(const shell::SettingsStore &store)
{
    for (const Language language : { Language::First, Language::Second }) {
        LanguageVoice &voice = of(language);
        if (!store.readBinary16(idSetting(language), voice.id))
            voice.id = defaultId(language);
        // Set even when the default was taken, so a later write puts that default into the store.
        voice.idKnown = true;
    }
}

void VoiceSettings::readSpeedsAndPitches(const shell::SettingsStore &store)
{
    for (const Language language : { Language::First, Language::Second }) {
        LanguageVoice &voice = of(language);
        // Unlike the identifiers, a speed or pitch that could not be read stays unknown, and write
        // then leaves its stored entry alone.
        voice.speedKnown = store.readDword(speedSetting(language), voice.speed);
        voice.pitchKnown = store.readDword(pitchSetting(language), voice.pitch);
    }
}

void VoiceSettings::write(shell::SettingsStore &store, Language language) const
{
    const LanguageVoice &voice = of(language);
    if (voice.idKnown)
        store.writeBinary16(idSetting(language), voice.id);
    if (voice.speedKnown)
        store.writeDword(speedSetting(language), voice.speed);
    if (voice.pitchKnown)
        store.writeDword(pitchSetting(language), voice.pitch);
}

} // namespace cardeon::speech
