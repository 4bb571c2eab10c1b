// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScriptedEngine.h"

#include "speech/BestVoiceMatch.h"

namespace cardeon::test {

// Plays each spoken text back as a queue of timed steps driven by one single-shot timer, so
// callers get the engine's signals from the event loop with no real sound. speak() appends the
// steps of a request, scheduleNext() arms the timer for the front step, and runStep() emits its
// signal and arms the next. Pausing and resetting work by changing that same queue. While no voice
// is open, speak() returns 0 and the pause, reset, speed and pitch calls change nothing, so open()
// has to succeed first.
QList<speech::VoiceInfo> ScriptedEngine::standardVoices()
{
    return {
        makeVoice(1, QStringLiteral("English (America)"), QStringLiteral("en-us"), true),
        makeVoice(2, QStringLiteral("English (America), female"), QStringLiteral("en-us"), false),
        makeVoice(3, QStringLiteral("Japanese"), QStringLiteral("ja"), true),
        makeVoice(4, QStringLiteral("Japanese, female"), QStringLiteral("ja"), false),
    };
}

speech::VoiceInfo ScriptedEngine::makeVoice(std::uint8_t tag, const QString &name, const QString &language, bool male)
{
    speech::VoiceInfo voice;
    // Identifiers differ in their first byte alone, so two voices made with the same tag would
    // have equal identifiers.
    voice.id.fill(0x5c);
    voice.id[0] = tag;
    voice.name = name;
    voice.language = language;
    voice.male = male;
    return voice;
}

ScriptedEngine::ScriptedEngine(QList<speech::VoiceInfo> voices, QObject *parent)
    : SpeechEngine(parent)
    , m_voices(std::move(voices))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScriptedEngine::runStep);
}

QList<QString> ScriptedEngine::spokenTexts() const
{
    QList<QString> texts;
    for (const SpokenText &s : m_spoken)
        texts.append(s.text);
    return texts;
}

std::optional<speech::VoiceInfo> ScriptedEngine::bestMatch(const speech::VoiceId &wanted) const
{
    return speech::bestVoiceMatch(m_voices, wanted);
}

bool ScriptedEngine::open(const speech::VoiceId &id)
{
    // Closing first drops the old voice's requests, and their stop notice may arrive after the new
    // voice is open. A failed open therefore leaves no voice open at all.
    close();
    ++m_openCount;
    m_openedVoices.append(id);
    if (m_openFails)
        return false;
    m_open = bestMatch(id);
    // Like the real engine, a newly opened voice starts at the engine's own speed and pitch.
    m_speed = speech::DefaultSpeed;
    m_pitch = speech::DefaultPitch;
    return m_open.has_value();
}

void ScriptedEngine::close()
{
    if (!m_open)
        return;
    ++m_closeCount;
    dropQueue();
    m_open.reset();
}

std::uint64_t ScriptedEngine::speak(const QString &text, bool tagged)
{
    if (!m_open)
        return 0;
    const std::uint64_t serial = ++m_lastSerial;
    m_spoken.append({ text, tagged, m_open->id, serial });
    appendRequest(serial, text.isEmpty());
    return serial;
}

void ScriptedEngine::appendRequest(std::uint64_t serial, bool silent)
{
    if (silent) {
        m_steps.push_back({ StepKind::Stop, m_startDelay, serial, {}, false });
    } else {
        m_steps.push_back({ StepKind::Start, m_startDelay, serial, {}, false });
        const int count = std::max(m_mouthCount, 0);
        for (int i = 0; i < count; ++i) {
            mouth::MouthRecord record {};
            // The heights cycle through 60, 100, 140 and 180 and the jaw through 50 to 140, so
            // both fit a byte. The last record stays zeroed.
            if (i + 1 < count) {
                record.mouthHeight = static_cast<std::uint8_t>(60 + 40 * (i % 4));
                record.jawOpen = static_cast<std::uint8_t>(50 + 30 * (i % 4));
            }
            // Subtracting running totals keeps the rounding from adding up: 50 ms over 4 records
            // gives 12, 13, 12 and 13, exactly 50 together.
            const int delay = m_playDuration * (i + 1) / count - m_playDuration * i / count;
            m_steps.push_back({ StepKind::Mouth, delay, serial, record, false });
        }
        // Mouth steps have already used up the play time; without any, the stop has to wait for
        // it.
        m_steps.push_back({ StepKind::Stop, count == 0 ? m_playDuration : 0, serial, {}, false });
    }
    if (!m_timer.isActive())
        scheduleNext();
}

void ScriptedEngine::scheduleNext()
{
    if (m_steps.empty() || m_timer.isActive())
        return;
    if (m_paused && !m_steps.front().runsWhilePaused)
        return;
    m_timer.start(m_steps.front().delay);
}

void ScriptedEngine::runStep()
{
    if (m_steps.empty())
        return;
    // Copied and removed before the signal goes out, because a directly connected slot may call
    // speak() or reset() and change the queue.
    const Step step = m_steps.front();
    m_steps.pop_front();
    switch (step.kind) {
    case StepKind::Start:
        emit audioStarted();
        break;
    case StepKind::Mouth:
        emit mouthChanged(step.record);
        break;
    case StepKind::Stop:
        // Updated before the signal, so a slot that asks isBusy() sees this request as ended.
        m_completed = std::max(m_completed, step.serial);
        emit audioStopped(step.serial);
        break;
    }
    scheduleNext();
}

void ScriptedEngine::pause()
{
    if (!m_open)
        return;
    ++m_pauseCount;
    if (m_paused)
        return;
    m_paused = true;
    if (m_timer.isActive() && !m_steps.empty() && !m_steps.front().runsWhilePaused) {
        // Keeps the rest of the wait for resume(): a 40 ms step paused after 15 ms has 25 ms left.
        m_steps.front().delay = std::max(m_timer.remainingTime(), 0);
        m_timer.stop();
    }
}

void ScriptedEngine::resume()
{
    if (!m_open)
        return;
    ++m_resumeCount;
    if (!m_paused)
        return;
    m_paused = false;
    scheduleNext();
}

void ScriptedEngine::reset()
{
    if (!m_open)
        return;
    ++m_resetCount;
    dropQueue();
}

void ScriptedEngine::dropQueue()
{
    m_paused = false;
    m_timer.stop();
    m_steps.clear();
    // One notice covers all that was dropped: with serials 3, 4 and 5 unfinished, only
    // audioStopped(5) follows.
    if (m_completed < m_lastSerial) {
        // The notice still comes from the event loop, never from inside this call.
        m_steps.push_back({ StepKind::Stop, 0, m_lastSerial, {}, true });
    }
    scheduleNext();
}

void ScriptedEngine::setSpeed(int wordsPerMinute)
{
    if (!m_open)
        return;
    m_speed = speech::SpeedRange.clamp(wordsPerMinute);
}

void ScriptedEngine::setPitch(int pitch)
{
    if (!m_open)
        return;
    m_pitch = speech::PitchRange.clamp(pitch);
}

} // namespace cardeon::test
