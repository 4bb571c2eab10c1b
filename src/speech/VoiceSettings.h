// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/Language.h"
#include "speech/VoiceId.h"

#include <cstdint>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::speech {

// One language's voice setting with its known flags. A speed or pitch of -1 leaves the engine's
// own value; an unknown value is neither applied to a voice nor written back.
struct LanguageVoice
{
    VoiceId id {};
    bool idKnown = false;
    std::int32_t speed = -1; // the settings table's default
    bool speedKnown = false;
    std::int32_t pitch = -1; // the settings table's default
    bool pitchKnown = false;

    bool hasSpeed() const { return speedKnown && speed != -1; }
    bool hasPitch() const { return pitchKnown && pitch != -1; }
};

// The voice, speed and pitch of both languages and their stored form ("VoiceID1", "VoiceSpeed1",
// "VoicePitch1" and the same ending in 2), with the settings table's defaults.
class VoiceSettings
{
public:
    VoiceSettings();

    static QString idName(Language language);
    static QString speedName(Language language);
    static QString pitchName(Language language);

    LanguageVoice &of(Language language);
    const LanguageVoice &of(Language language) const;

    // The identifiers fall back to their built-in defaults, which count as known.
    void readIds(const shell::SettingsStore &store);
    void readSpeedsAndPitches(const shell::SettingsStore &store);
    // Writes the language's identifier, speed and pitch, each only when it is known.
    void write(shell::SettingsStore &store, Language language) const;

private:
    LanguageVoice m_first;
    LanguageVoice m_second;
};

} // namespace cardeon::speech
