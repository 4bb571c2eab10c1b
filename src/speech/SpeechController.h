// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"
#include "speech/Language.h"
#include "speech/SpeechEngine.h"
#include "speech/VoiceId.h"
#include "speech/VoiceSettings.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::speech {

// What reading the clipboard found: whether it could be read at all, and its text if it has one.
struct ClipboardContent
{
    bool opened = true;
    std::optional<QString> text;
};

// The open voice's speed and pitch ranges and current values, as learnt by probing the engine.
struct VoiceProbe
{
    bool probed = false; // false: no voice was open, nothing was learnt
    ValueRange speedRange;
    ValueRange pitchRange;
    int speed = 0;
    int pitch = 0;
};

// What a voice dialog shows when it opens: every installed voice and the one that is open.
struct VoiceDialogStart
{
    QList<VoiceInfo> voices;
    int selected = -1; // -1: the open voice is not in the list
    VoiceProbe probe;
};

// What the controller needs from the window around it. Every hook may be left empty.
struct SpeechHost
{
    std::function<QString(Language)> editText; // the text in the language's edit field
    std::function<QString(Language)> pageField; // the current page's stored field of the language
    std::function<void(bool)> setBusy; // the wait cursor around opening a voice
};

// Speaks the page's texts with one voice a language, only one voice open at a time: speaking
// the other language closes the open voice and opens the other. Pauses, resumes and stops
// output, reads the clipboard aloud, keeps the voice settings, and turns the engine's notices
// into the idle flag, whether audio plays and the request accounting that the lesson waits on. Also the
// logic of the two voice dialogs. Does not own the engine or the settings store; GUI thread only.
class SpeechController : public QObject
{
    Q_OBJECT
public:
    SpeechController(SpeechEngine &engine, shell::SettingsStore &settings, SpeechHost host, QObject *parent = nullptr);
    ~SpeechController() override;

    // Start-up: lists the voices, opens the 1st-language voice and gives it its speed and pitch.
    // False, with nothing else done, when no voice is installed.
    bool setUpVoices(bool taggedText);

    // The commands.
    void speak(Language language); // speak the edit field's text, else the page's field
    void useSecondVoice();
    void pauseAudio();
    void resumeAudio();
    void stopAudio();
    // Reads the clipboard's text, at most MaxClipboardCharacters of it: true when it was longer
    // and only its start is read.
    bool readAloud(const ClipboardContent &clipboard);

    void openVoice(const VoiceId &wanted);
    void closeVoice();
    void switchTo(Language language);
    // Hands the text to the open voice, tagged when the tagged-text flag is set. Returns the
    // request's serial, 0 when no voice is open.
    std::uint64_t speakText(const QString &text);
    // The audio reset of the window's close.
    void resetForClose();
    // The open voice's identifier, all zero when none is open; it is written as "Mode" at exit.
    VoiceId openVoiceId() const;
    void writeExitMode();

    // The voice dialogs. begin clears the dialog-closed flag, makes the language's voice the open
    // one, lists the voices, probes and announces the dialog; end stores the settings.
    // The voices are listed by the name shown, in the order of the given locale's alphabet.
    VoiceDialogStart beginVoiceDialog(Language language, const QLocale &order = QLocale());
    VoiceProbe probeVoiceRanges(Language language);
    void applySpeed(Language language, int value);
    void applyPitch(Language language, int value);
    // The index is one of the list begin gave; another index only says "Hello".
    VoiceProbe chooseVoice(Language language, int index);
    // Returns the request's serial, 0 when no voice is open.
    std::uint64_t speakTest(Language language, const QString &text, bool tagged);
    void endVoiceDialog(Language language, bool tagged);

    bool speechIdle() const { return m_speechIdle; }
    bool speechPaused() const { return m_speechPaused; }
    bool firstVoiceLoaded() const { return m_firstVoiceLoaded; }
    bool taggedText() const { return m_taggedText; }
    bool voiceIsMale() const { return m_voiceIsMale; }
    bool voiceDialogClosed() const { return m_voiceDialogClosed; }
    VoiceId currentVoiceId() const { return m_currentVoiceId; }
    const VoiceSettings &voiceSettings() const { return m_voiceSettings; }
    bool audioPlaying() const { return m_audioPlaying; }

    // The serial of the request the latest speak(language) made, 0 when it made none; and the
    // serial through which every request has ended.
    std::uint64_t lastSpeakRequest() const { return m_lastSpeakRequest; }
    std::uint64_t completedThrough() const { return m_completedThrough; }

signals:
    // At the engine's start report (true) and at its stop report once nothing handed to it is
    // still queued (false).
    void audioPlayingChanged(bool playing);
    void mouthChanged(cardeon::mouth::MouthRecord record);
    void voiceLookChanged(bool male);
    void speechEnded(std::uint64_t completedThrough);

private:
    void onAudioStarted();
    void onAudioStopped(std::uint64_t completedThrough);
    void setAudioPlaying(bool playing);
    void clearPaused();
    void applySpeedAndPitch(Language language);
    std::uint64_t speakWith(const QString &text, bool tagged);
    void announce(const QString &text);
    QString textToSpeak(Language language) const;

    SpeechEngine &m_engine;
    shell::SettingsStore &m_settings;
    SpeechHost m_host;
    VoiceSettings m_voiceSettings;
    QList<VoiceInfo> m_voiceTable;
    VoiceId m_currentVoiceId {};
    bool m_firstVoiceLoaded = true;
    bool m_speechIdle = true;
    bool m_speechPaused = false;
    bool m_taggedText = false;
    bool m_voiceIsMale = false;
    bool m_voiceDialogClosed = true;
    bool m_audioPlaying = false;
    std::uint64_t m_lastSpeakRequest = 0;
    std::uint64_t m_lastIssued = 0;
    std::uint64_t m_completedThrough = 0;
};

} // namespace cardeon::speech
