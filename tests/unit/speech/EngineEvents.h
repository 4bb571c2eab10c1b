// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpeechEngine.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTest>

// Records what an engine reports, with the time since the recorder was made, so a test can check
// order, counts and timing.
class EngineEvents : public QObject
{
public:
    enum class Kind
    {
        Started,
        Mouth,
        Stopped,
        Attributes,
        Word
    };
    // The handlers fill this by position, so the order of the fields matters. Kind and time have
    // no default and must be given.
    struct Event
    {
        Kind kind;
        qint64 milliseconds;
        std::uint64_t serial = 0;
        cardeon::mouth::MouthRecord record {};
        int wordStart = 0;
        int wordLength = 0;
    };

    // The clock starts before the connections, so each handler finds it running. Passing this as
    // context ends the connections with the recorder, which may therefore go before the engine.
    // Notices sent before its construction are not recorded.
    explicit EngineEvents(cardeon::speech::SpeechEngine &engine)
    {
        m_clock.start();
        using E = cardeon::speech::SpeechEngine;
        connect(&engine, &E::audioStarted, this, [this] { add({ Kind::Started, m_clock.elapsed() }); });
        connect(&engine, &E::audioStopped, this, [this](std::uint64_t n) {
            add({ Kind::Stopped, m_clock.elapsed(), n });
        });
        connect(&engine, &E::mouthChanged, this, [this](cardeon::mouth::MouthRecord r) {
            // The 0 only fills the serial's place to reach the record; mouth events carry no
            // serial.
            add({ Kind::Mouth, m_clock.elapsed(), 0, r });
        });
        connect(&engine, &E::attributesChanged, this, [this] { add({ Kind::Attributes, m_clock.elapsed() }); });
        connect(&engine, &E::wordHeard, this, [this](std::uint64_t n, int start, int length) {
            add({ Kind::Word, m_clock.elapsed(), n, {}, start, length });
        });
    }

    const QList<Event> &events() const { return m_events; }
    // Runs on the same clock as the events, so a test can subtract one from the other.
    qint64 now() const { return m_clock.elapsed(); }
    // The clock keeps running, but stoppedThrough() falls back to 0 until the next stop arrives.
    void clear() { m_events.clear(); }

    // True once audioStopped(serial or later) has come, waiting at most the timeout.
    bool waitForStop(std::uint64_t serial, int timeoutMilliseconds)
    {
        QElapsedTimer waited;
        waited.start();
        // qWait() runs the event loop, so queued notices are delivered meanwhile; a plain sleep
        // would hold them back. A stop already recorded returns without waiting.
        while (stoppedThrough() < serial && waited.elapsed() < timeoutMilliseconds)
            QTest::qWait(5);
        // Looks again instead of trusting the timer, since the stop may have come during the last
        // wait.
        return stoppedThrough() >= serial;
    }

    // Takes the highest serial, not the latest: after stops 3 and 5 it gives 5, and a wait for 4
    // succeeds. With no stop it is 0, so waiting for serial 0 succeeds at once.
    std::uint64_t stoppedThrough() const
    {
        std::uint64_t through = 0;
        for (const Event &e : m_events) {
            if (e.kind == Kind::Stopped)
                through = std::max(through, e.serial);
        }
        return through;
    }

    qsizetype count(Kind kind) const
    {
        return std::count_if(m_events.begin(), m_events.end(), [kind](const Event &e) { return e.kind == kind; });
    }

    // The pointer leads into the list, so a later event or clear() can leave it dangling. Use it
    // before events are processed again.
    const Event *first(Kind kind) const
    {
        for (const Event &e : m_events) {
            if (e.kind == kind)
                return &e;
        }
        return nullptr;
    }

    // The words heard, as the pieces of the spoken text they name.
    QStringList words(const QString &text) const
    {
        // The text must be the one that was spoken, because the events hold only positions and
        // lengths.
        QStringList out;
        for (const Event &e : m_events) {
            if (e.kind == Kind::Word)
                out << text.mid(e.wordStart, e.wordLength);
        }
        return out;
    }

    // The kinds in order, each run of mouth records shown once: "start mouth stop".
    QString outline() const
    {
        QStringList parts;
        for (const Event &e : m_events) {
            QString word;
            switch (e.kind) {
            case Kind::Started:
                word = QStringLiteral("start");
                break;
            case Kind::Mouth:
                word = QStringLiteral("mouth");
                break;
            case Kind::Stopped:
                word = QStringLiteral("stop%1").arg(e.serial);
                break;
            case Kind::Attributes:
            case Kind::Word:
                // Goes on with the next event of the loop, so a word between two mouth records
                // does not split their run.
                continue;
            }
            // Only mouth records are merged. Two starts in a row both appear, so a doubled notice
            // shows up in the outline.
            if (parts.isEmpty() || parts.last() != word || word != QLatin1String("mouth"))
                parts << word;
        }
        return parts.join(QLatin1Char(' '));
    }

private:
    void add(const Event &e) { m_events.append(e); }

    QElapsedTimer m_clock;
    QList<Event> m_events;
};
