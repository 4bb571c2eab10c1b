// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SpeechController.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "speech/SpeechText.h"

#include <QCollator>

#include <algorithm>
#include <limits>
#include <utility>

namespace cardeon::speech {

// Connects the signals but opens no voice here; setUpVoices does that. The engine's mouth signal
// is passed straight on.
SpeechController::SpeechController(
    SpeechEngine &engine, shell::SettingsStore &settings, SpeechHost host, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_settings(settings)
    , m_host(std::move(host))
{
    connect(&m_engine, &SpeechEngine::audioStarted, this, &SpeechController::onAudioStarted);
    connect(&m_engine, &SpeechEngine::audioStopped, this, &SpeechController::onAudioStopped);
    connect(&m_engine, &SpeechEngine::mouthChanged, this, &SpeechController::mouthChanged);
}

SpeechController::~SpeechController() = default;

// False means the engine lists no voices, and then the settings stay unread. True doesn't promise
// an open voice, since openVoice can fail quietly. Speed and pitch come after the opening because
// applySpeedAndPitch does nothing while the engine is closed.
bool SpeechController::setUpVoices(bool taggedText)
{
    m_voiceTable = m_engine.voices();
    if (m_voiceTable.isEmpty())
        return false;
    m_taggedText = taggedText;
    m_voiceSettings.readIds(m_settings);
    openVoice(m_voiceSettings.of(Language::First).id);
    m_voiceSettings.readSpeedsAndPitches(m_settings);
    applySpeedAndPitch(Language::First);
    m_firstVoiceLoaded = true;
    return true;
}

// A pause is lifted first, or the new text would be held back with the old. The request number is
// 0 when no voice is open.
void SpeechController::speak(Language language)
{
    clearPaused();
    switchTo(language);
    m_lastSpeakRequest = speakText(textToSpeak(language));
}

void SpeechController::useSecondVoice()
{
    clearPaused();
    switchTo(Language::Second);
}

// The flag is set even with no voice open; clearPaused or resumeAudio takes it back.
void SpeechController::pauseAudio()
{
    if (m_engine.isOpen())
        m_engine.pause();
    m_speechPaused = true;
}

void SpeechController::resumeAudio()
{
    if (m_engine.isOpen())
        m_engine.resume();
    m_speechPaused = false;
}

void SpeechController::stopAudio()
{
    // Cut before clearPaused resumes the engine, so that held speech does not sound again for a
    // moment.
    if (m_engine.isOpen())
        m_engine.reset();
    clearPaused();
}

// True only when the text was longer than the limit and so was read in part. Both failures are
// spoken and return false, as does a text read whole.
bool SpeechController::readAloud(const ClipboardContent &clipboard)
{
    if (!clipboard.opened) {
        speakText(QStringLiteral("Can't open the clipboard."));
        return false;
    }
    if (!clipboard.text || clipboard.text->isEmpty()) {
        speakText(QStringLiteral("You must copy something to the clipboard."));
        return false;
    }
    speakText(cutToCharacters(*clipboard.text, MaxClipboardCharacters));
    return clipboard.text->size() > MaxClipboardCharacters;
}

// The old voice is closed before the search, so no match or a failed opening leaves the engine
// closed, and the look signal is not sent. Without a match m_currentVoiceId keeps the wanted id.
void SpeechController::openVoice(const VoiceId &wanted)
{
    m_currentVoiceId = wanted;
    if (m_host.setBusy)
        m_host.setBusy(true);
    closeVoice();
    if (const std::optional<VoiceInfo> found = m_engine.bestMatch(wanted)) {
        // The finder's answer is what is open (or was tried), also when opening it fails.
        m_currentVoiceId = found->id;
        if (m_engine.open(found->id)) {
            m_voiceIsMale = found->male;
            emit voiceLookChanged(m_voiceIsMale);
        }
    }
    if (m_host.setBusy)
        m_host.setBusy(false);
}

void SpeechController::closeVoice()
{
    if (m_engine.isOpen())
        m_engine.close();
}

void SpeechController::switchTo(Language language)
{
    const bool wantFirst = language == Language::First;
    // Speaking twice in one language thus doesn't reopen its voice. The flag tells which language
    // was last switched to, not whether its voice opened.
    if (m_firstVoiceLoaded == wantFirst)
        return;
    const LanguageVoice &voice = m_voiceSettings.of(language);
    // A language without a known id keeps the voice already open and changes only speed and pitch.
    if (voice.idKnown)
        openVoice(voice.id);
    applySpeedAndPitch(language);
    m_firstVoiceLoaded = wantFirst;
}

std::uint64_t SpeechController::speakText(const QString &text) { return speakWith(text, m_taggedText); }

void SpeechController::resetForClose()
{
    if (m_engine.isOpen())
        m_engine.reset();
}

// Asks the engine itself, because m_currentVoiceId also holds ids that failed to open.
VoiceId SpeechController::openVoiceId() const
{
    if (!m_engine.isOpen())
        return {};
    const std::optional<VoiceInfo> open = m_engine.openVoice();
    return open ? open->id : VoiceId {};
}

void SpeechController::writeExitMode() { m_settings.writeBinary16(shell::setting::openVoiceMode, openVoiceId()); }

VoiceDialogStart SpeechController::beginVoiceDialog(Language language, const QLocale &order)
{
    m_voiceDialogClosed = false;
    switchTo(language);
    VoiceDialogStart start;
    m_voiceTable = m_engine.voices();
    // The engine lists its voices by language code, which reads as no order at all by name.
    QCollator collator(order);
    // Digits compare as numbers, so "Voice 2" comes before "Voice 10".
    collator.setNumericMode(true);
    // The member table itself is sorted, not just the dialog's copy, because chooseVoice looks up
    // the dialog's index in it. Voices of equal name keep the engine's order.
    std::stable_sort(m_voiceTable.begin(), m_voiceTable.end(),
        [&collator](const VoiceInfo &a, const VoiceInfo &b) { return collator.compare(a.name, b.name) < 0; });
    start.voices = m_voiceTable;
    const auto open = std::find_if(start.voices.cbegin(), start.voices.cend(),
        [this](const VoiceInfo &voice) { return voice.id == m_currentVoiceId; });
    if (open != start.voices.cend())
        start.selected = static_cast<int>(open - start.voices.cbegin());
    start.probe = probeVoiceRanges(language);
    if (m_engine.isOpen())
        m_engine.reset();
    announce(language == Language::First ? QStringLiteral("Setting of First Language")
                                         : QStringLiteral("Setting of Second Language"));
    return start;
}

// Needs an open voice; otherwise the probe comes back without its probed mark. If an engine's
// lowest pitch were 50, setting 0 would read back as 50, the minimum. The value read at the start
// is put back after both extremes.
VoiceProbe SpeechController::probeVoiceRanges(Language language)
{
    VoiceProbe probe;
    if (!m_engine.isOpen())
        return probe;
    // The engine clamps what it is given, so setting the extremes and reading back gives the range.
    probe.pitch = m_engine.pitch();
    m_engine.setPitch(0);
    probe.pitchRange.minimum = m_engine.pitch();
    m_engine.setPitch(0xFFFF);
    probe.pitchRange.maximum = m_engine.pitch();
    m_engine.setPitch(probe.pitch);

    probe.speed = m_engine.speed();
    m_engine.setSpeed(0);
    probe.speedRange.minimum = m_engine.speed();
    m_engine.setSpeed(std::numeric_limits<int>::max());
    probe.speedRange.maximum = m_engine.speed();
    m_engine.setSpeed(probe.speed);
    probe.probed = true;

    // The engine's present values become the language's own, known from now on even if the
    // settings held none.
    LanguageVoice &voice = m_voiceSettings.of(language);
    voice.speed = probe.speed;
    voice.speedKnown = true;
    voice.pitch = probe.pitch;
    voice.pitchKnown = true;
    return probe;
}

// The value is kept even with no voice open. The reset cuts off the previous greeting, so quick
// changes don't queue one "Hello" after another.
void SpeechController::applySpeed(Language language, int value)
{
    LanguageVoice &voice = m_voiceSettings.of(language);
    voice.speed = value;
    voice.speedKnown = true;
    if (m_engine.isOpen()) {
        m_engine.setSpeed(value);
        m_engine.reset();
    }
    announce(QStringLiteral("Hello"));
}

void SpeechController::applyPitch(Language language, int value)
{
    LanguageVoice &voice = m_voiceSettings.of(language);
    voice.pitch = value;
    voice.pitchKnown = true;
    if (m_engine.isOpen()) {
        m_engine.setPitch(value);
        m_engine.reset();
    }
    announce(QStringLiteral("Hello"));
}

// The index counts in the table as beginVoiceDialog sorted it, and the language must be the one
// switched to there, as m_firstVoiceLoaded is not updated. The probe replaces the language's
// earlier speed and pitch with those the engine has after opening. An index out of range changes
// nothing but still greets.
VoiceProbe SpeechController::chooseVoice(Language language, int index)
{
    VoiceProbe probe;
    if (index >= 0 && index < m_voiceTable.size()) {
        LanguageVoice &voice = m_voiceSettings.of(language);
        voice.id = m_voiceTable.at(index).id;
        voice.idKnown = true;
        openVoice(voice.id);
        probe = probeVoiceRanges(language);
    }
    // Not cut off first: the greeting follows whatever still plays.
    announce(QStringLiteral("Hello"));
    return probe;
}

// The tagged choice holds for this text alone; m_taggedText changes only in endVoiceDialog.
std::uint64_t SpeechController::speakTest(Language language, const QString &text, bool tagged)
{
    applySpeedAndPitch(language);
    return speakWith(cutToUtf8Bytes(text), tagged);
}

void SpeechController::endVoiceDialog(Language language, bool tagged)
{
    m_voiceSettings.write(m_settings, language);
    m_taggedText = tagged;
    if (m_engine.isOpen())
        m_engine.reset();
    announce(QStringLiteral("Close"));
    m_voiceDialogClosed = true;
}

void SpeechController::onAudioStarted()
{
    setAudioPlaying(true);
    m_speechIdle = false;
}

void SpeechController::onAudioStopped(std::uint64_t completedThrough)
{
    // With 5 issued, a stop at 4 leaves the state as playing, and a stop at 5 makes it idle. The
    // maximum keeps a late, lower number from moving the mark back.
    m_completedThrough = std::max(m_completedThrough, completedThrough);
    // Audio has stopped only when nothing handed to the engine is still queued behind it.
    if (m_completedThrough >= m_lastIssued) {
        setAudioPlaying(false);
        m_speechIdle = true;
    }
    emit speechEnded(m_completedThrough);
}

void SpeechController::setAudioPlaying(bool playing)
{
    m_audioPlaying = playing;
    emit audioPlayingChanged(playing);
}

void SpeechController::clearPaused()
{
    // The engine and the flag stay in step: after a stop or a new text nothing is held back.
    if (m_speechPaused && m_engine.isOpen())
        m_engine.resume();
    m_speechPaused = false;
}

void SpeechController::applySpeedAndPitch(Language language)
{
    if (!m_engine.isOpen())
        return;
    const LanguageVoice &voice = m_voiceSettings.of(language);
    if (voice.hasSpeed())
        m_engine.setSpeed(voice.speed);
    if (voice.hasPitch())
        m_engine.setPitch(voice.pitch);
}

// All speech here passes through this method, announcements included, so m_lastIssued covers
// everything onAudioStopped must wait for. The 0 for a closed engine leaves it untouched.
std::uint64_t SpeechController::speakWith(const QString &text, bool tagged)
{
    if (!m_engine.isOpen())
        return 0;
    const std::uint64_t serial = m_engine.speak(text, tagged);
    m_lastIssued = std::max(m_lastIssued, serial);
    return serial;
}

void SpeechController::announce(const QString &text) { speakText(text); }

// The edit text wins; the page field is asked only when that is empty. Either host function may be
// unset, and with neither the result is empty.
QString SpeechController::textToSpeak(Language language) const
{
    QString text = m_host.editText ? cutToUtf8Bytes(m_host.editText(language)) : QString();
    if (text.isEmpty() && m_host.pageField)
        text = cutToUtf8Bytes(m_host.pageField(language));
    return text;
}

} // namespace cardeon::speech
