// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FakeLessonClock.h"
#include "lesson/LessonHost.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace cardeon::test {

// A deck and a speech controller in miniature for the lesson runner. Logs every call with the
// clock's time in milliseconds: "Y"/"E" lesson under way/ended, "V" second voice, "S" stop speech,
// "A<page>"/"B<page>" speak 1st/2nd Language, "N<page>" next page ("n" when refused),
// "Z<page>" random page, "T" toggle of the hidden fields, "M" message box.
class ScriptedLessonHost : public lesson::LessonHost
{
public:
    // How a speak request ends.
    enum class Speech
    {
        Later, // after speechMs, with the end notice
        InsideCommand, // before the speak command returns, with the end notice
        BeforeWait, // before the speak command returns, without a notice
        GetterOnly, // after speechMs, but only the accounting shows it
        NoRequest, // no voice open: the command makes no request
        Never,
    };

    explicit ScriptedLessonHost(FakeLessonClock &clock)
        : m_clock(clock)
    {
    }

    const lesson::LessonSettings &settings() const override { return lessonSettings; }

    void speak(lesson::PageLanguage language) override
    {
        const char call = language == lesson::PageLanguage::First ? 'A' : 'B';
        if (onSpeechCall)
            onSpeechCall(call);
        log(QStringLiteral("%1%2").arg(call).arg(page));
        startSpeech();
    }
    void useSecondVoice() override
    {
        if (onSpeechCall)
            onSpeechCall('V');
        log(QStringLiteral("V"));
    }
    void stopSpeech() override
    {
        if (onSpeechCall)
            onSpeechCall('S');
        log(QStringLiteral("S"));
        finishThrough(m_serial, true);
    }
    std::uint64_t lastSpeakRequest() const override { return m_last; }
    std::uint64_t completedThrough() const override { return m_completed; }

    int currentPage() const override { return page; }
    int pageCount() const override { return pages; }
    bool hiddenShown() const override { return hidden; }
    void nextPage() override
    {
        if (page + 1 >= pages) {
            log(QStringLiteral("n"));
            return;
        }
        ++page;
        hidden = false;
        log(QStringLiteral("N%1").arg(page));
        if (onPage)
            onPage();
    }
    void goToPage(int target) override
    {
        if (target < 0 || target >= pages) {
            log(QStringLiteral("g"));
            return;
        }
        page = target;
        hidden = false;
        log(QStringLiteral("G%1").arg(page));
        if (onPage)
            onPage();
    }
    void randomPage() override
    {
        page = randomPages.isEmpty() ? 0 : randomPages.at(m_randomIndex++ % randomPages.size());
        hidden = false;
        log(QStringLiteral("Z%1").arg(page));
        if (onPage)
            onPage();
    }
    void toggleHiddenFields() override
    {
        hidden = !hidden;
        log(QStringLiteral("T"));
    }
    void setUnderWay(bool underWay) override { log(underWay ? "Y" : "E"); }
    void inform(const QString &text) override
    {
        messages.append(text);
        log(QStringLiteral("M"));
        if (onInform)
            onInform();
    }

    // The log without times, and without the lamp's yellow, the voice switch and the speech stops.
    QString trace() const
    {
        QStringList kept;
        for (const QString &entry : entries) {
            const QString token = entry.section(' ', 1);
            if (token != "Y" && token != "V" && token != "S")
                kept.append(token);
        }
        return kept.join(' ');
    }
    // Time of the first entry with this token, -1 when none.
    qint64 timeOf(const QString &token) const
    {
        for (const QString &entry : entries) {
            if (entry.section(' ', 1) == token)
                return entry.section(' ', 0, 0).toLongLong();
        }
        return -1;
    }
    void log(const QString &token) { entries.append(QStringLiteral("%1 %2").arg(m_clock.nowMs()).arg(token)); }

    lesson::LessonSettings lessonSettings;
    int pages = 3;
    int page = 0;
    bool hidden = false;
    QList<int> randomPages { 2, 0, 1 };
    Speech speech = Speech::Later;
    FakeLessonClock::Time speechTime = std::chrono::seconds(1);
    std::function<void(std::uint64_t)> speechEnded; // the runner's end-of-speech notice
    // Called first in each speech call: 'A'/'B' speak 1st/2nd Language, 'V' second voice, 'S' stop.
    std::function<void(char)> onSpeechCall;
    std::function<void()> onInform;
    std::function<void()> onPage;
    QStringList entries;
    QStringList messages;

private:
    void startSpeech()
    {
        if (speech == Speech::NoRequest) {
            m_last = 0;
            return;
        }
        const std::uint64_t serial = ++m_serial;
        m_last = serial;
        switch (speech) {
        case Speech::Later:
        case Speech::GetterOnly: {
            const bool notify = speech == Speech::Later;
            m_clock.callAt(m_clock.now() + speechTime, [this, serial, notify] { finishThrough(serial, notify); });
            break;
        }
        case Speech::InsideCommand:
        case Speech::BeforeWait:
            finishThrough(serial, speech == Speech::InsideCommand);
            break;
        case Speech::NoRequest:
        case Speech::Never:
            break;
        }
    }
    void finishThrough(std::uint64_t serial, bool notify)
    {
        if (serial <= m_completed)
            return;
        m_completed = serial;
        if (notify && speechEnded)
            speechEnded(serial);
    }

    FakeLessonClock &m_clock;
    std::uint64_t m_serial = 0;
    std::uint64_t m_last = 0;
    std::uint64_t m_completed = 0;
    int m_randomIndex = 0;
};

} // namespace cardeon::test
