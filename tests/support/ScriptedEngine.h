// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpeechEngine.h"

#include <QList>
#include <QTimer>

#include <deque>

namespace cardeon::test {

// A speech engine for tests of order and timing only: a scripted voice list, every call counted,
// and for each request, after configurable delays, audioStarted, a few mouth records and
// audioStopped(serial). It behaves like the real engines where callers can tell: requests queue,
// an empty text ends in audioStopped without sound, pause holds everything until resume, reset
// drops the queue and reports audioStopped through the last serial, speed and pitch clamp.
class ScriptedEngine : public speech::SpeechEngine
{
    Q_OBJECT
public:
    struct SpokenText
    {
        QString text;
        bool tagged = false;
        speech::VoiceId voice {};
        std::uint64_t serial = 0;
    };

    // English (male, female) and Japanese (male, female), in that order.
    static QList<speech::VoiceInfo> standardVoices();
    // A voice with an identifier made from the tag, for scripted lists.
    static speech::VoiceInfo makeVoice(std::uint8_t tag, const QString &name, const QString &language, bool male);

    explicit ScriptedEngine(QList<speech::VoiceInfo> voices = standardVoices(), QObject *parent = nullptr);

    // Timing of each request: the wait until its sound starts (counted from the moment the
    // request's turn comes), how long its sound plays, and how many mouth records it sends,
    // evenly spread, the last one closing the mouth as the sound ends.
    void setStartDelay(int milliseconds) { m_startDelay = milliseconds; }
    void setPlayDuration(int milliseconds) { m_playDuration = milliseconds; }
    void setMouthRecordCount(int count) { m_mouthCount = count; }
    // Makes open() fail (no voice open afterwards) until switched back.
    void setOpenFails(bool fails) { m_openFails = fails; }

    int openCount() const { return m_openCount; }
    int closeCount() const { return m_closeCount; }
    int pauseCount() const { return m_pauseCount; }
    int resumeCount() const { return m_resumeCount; }
    int resetCount() const { return m_resetCount; }
    bool isPaused() const { return m_paused; }
    // Requests not yet ended by audioStopped.
    bool isBusy() const { return m_completed < m_lastSerial; }
    const QList<SpokenText> &spoken() const { return m_spoken; }
    QList<QString> spokenTexts() const;
    QList<speech::VoiceId> openedVoices() const { return m_openedVoices; }

    QList<speech::VoiceInfo> voices() const override { return m_voices; }
    std::optional<speech::VoiceInfo> bestMatch(const speech::VoiceId &wanted) const override;
    bool open(const speech::VoiceId &id) override;
    void close() override;
    bool isOpen() const override { return m_open.has_value(); }
    std::optional<speech::VoiceInfo> openVoice() const override { return m_open; }
    std::uint64_t speak(const QString &text, bool tagged) override;
    void pause() override;
    void resume() override;
    void reset() override;
    int speed() const override { return m_speed; }
    void setSpeed(int wordsPerMinute) override;
    int pitch() const override { return m_pitch; }
    void setPitch(int pitch) override;

private:
    enum class StepKind
    {
        Start,
        Mouth,
        Stop
    };
    struct Step
    {
        StepKind kind = StepKind::Stop;
        int delay = 0;
        std::uint64_t serial = 0;
        mouth::MouthRecord record {};
        bool runsWhilePaused = false;
    };

    void appendRequest(std::uint64_t serial, bool silent);
    void scheduleNext();
    void runStep();
    void dropQueue();

    QList<speech::VoiceInfo> m_voices;
    std::optional<speech::VoiceInfo> m_open;
    QList<SpokenText> m_spoken;
    QList<speech::VoiceId> m_openedVoices;
    std::deque<Step> m_steps;
    QTimer m_timer;
    int m_startDelay = 5;
    int m_playDuration = 40;
    int m_mouthCount = 4;
    bool m_openFails = false;
    bool m_paused = false;
    int m_openCount = 0;
    int m_closeCount = 0;
    int m_pauseCount = 0;
    int m_resumeCount = 0;
    int m_resetCount = 0;
    int m_speed = speech::DefaultSpeed;
    int m_pitch = speech::DefaultPitch;
    std::uint64_t m_lastSerial = 0;
    std::uint64_t m_completed = 0;
};

} // namespace cardeon::test
