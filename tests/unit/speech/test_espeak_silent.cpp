// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineEvents.h"

#include "speech/AudioOutput.h"
#include "speech/EspeakEngine.h"

#include <QTemporaryDir>
#include <QTest>

#include <future>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;
using Event = EngineEvents::Event;

namespace {

// The timing checks lean on this length: the pace test expects it to last between 2.5 and 8
// seconds at the default speed, and the resets after 400 ms must land while it is still sounding.
const QString Sentence = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank.");

// The first match in list order wins. Without a match the result is a default-made VoiceInfo,
// whose identifier the callers hand to open() as it is.
VoiceInfo firstVoiceOf(const EspeakEngine &engine, const QString &language, bool male)
{
    for (const VoiceInfo &v : engine.voices()) {
        if (v.language == language && v.male == male)
            return v;
    }
    return {};
}

} // namespace

// The real espeak-ng engine with no sound server reachable: everything still runs, silently, at
// the pace the sound would have had.
class TestEspeakSilent : public QObject
{
    Q_OBJECT
private slots:
    // One engine serves all tests but requestEndings(), which makes its own. If a check here
    // fails, Qt Test runs none of the others, as their timings are meant for the silent path.
    void initTestCase()
    {
        m_engine = std::make_unique<EspeakEngine>();
        QVERIFY(!m_engine->usesSoundServer());
        QVERIFY(!m_engine->voices().isEmpty());
    }

    void init()
    {
        // Opening puts speed and pitch back to their defaults, so the speeds set by
        // speedChangesTheTimeTaken() do not leak into the tests after it.
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        m_engine->reset();
        // Lets the event loop run, so that notices from the reset are dealt with before the test
        // starts collecting its own.
        QTest::qWait(20);
    }

    void sentenceGivesStartMouthStopAtSpeakingPace()
    {
        // The collector has to exist before speak(), or the start notice could be missed.
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(Sentence, false);
        // Zero is what speak() returns when no voice is open.
        QVERIFY(serial > 0);
        QVERIFY(events.waitForStop(serial, 15000));
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(serial));
        const qint64 started = events.first(Kind::Started)->milliseconds;
        const qint64 stopped = events.first(Kind::Stopped)->milliseconds;
        // Some 3 to 5 seconds of speech, paced in real time even without a device.
        QVERIFY2(stopped - started > 2500 && stopped - started < 8000, qPrintable(QString::number(stopped - started)));
        // Mouth notices per second of sound: 120 notices over 4000 ms give 30, above the 25 asked
        // for.
        const double perSecond = double(events.count(Kind::Mouth)) * 1000.0 / double(stopped - started);
        QVERIFY2(perSecond >= 25.0, qPrintable(QString::number(perSecond)));
        // The mouth really moves, and ends closed.
        const auto &all = events.events();
        const auto open = std::count_if(
            all.begin(), all.end(), [](const auto &e) { return e.kind == Kind::Mouth && e.record.jawOpen > 100; });
        QVERIFY(open > 5);
        // The very last event is the stop notice, so the one before it is the final mouth record.
        QCOMPARE(std::prev(all.end(), 2)->record, cardeon::mouth::StartingMouthRecord);
    }

    // What callers see for each way a request can end.
    void requestEndings_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("resetAfter"); // milliseconds after speaking; -1: never
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("longestWait"); // until the first end notice
        QTest::addColumn<bool>("pausedFirst"); // holds the output, so no sound can start before the reset

        // The number after "stop" is the serial of the request; each row runs on a new engine, so
        // they count from 1.
        QTest::newRow("empty text ends without sound") << QStringList { QString() } << -1 << "stop1" << 200 << false;
        QTest::newRow("queued texts play one after the other")
            << QStringList { "one", "two" } << -1 << "start mouth stop1 start mouth stop2" << 5000 << false;
        // The empty text adds no start or mouth of its own, only its stop, which must not overtake
        // the speech before it.
        QTest::newRow("empty text behind speech ends after it")
            << QStringList { "hello", QString() } << -1 << "start mouth stop1 stop2" << 5000 << false;
        // Two requests are dropped but one notice comes, with the higher serial: a stop stands for
        // the requests before it as well.
        QTest::newRow("reset during speech ends everything at once")
            << QStringList { Sentence, Sentence } << 400 << "start mouth stop2" << 150 << false;
        QTest::newRow("reset before any sound ends it too") << QStringList { Sentence } << 0 << "stop1" << 150 << true;
        // Minutes of speech: synthesis takes a while, and must neither delay the sound nor a reset.
        QTest::newRow("reset during a very long text") << QStringList { (Sentence + QLatin1Char(' ')).repeated(140) }
                                                       << 300 << "start mouth stop1" << 150 << false;
    }

    void requestEndings()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, resetAfter);
        QFETCH(QString, expected);
        QFETCH(int, longestWait);
        QFETCH(bool, pausedFirst);
        // The expected outlines name serials 1 and 2, which the shared engine would already have
        // used up.
        EspeakEngine engine;
        QVERIFY(engine.open(defaultFirstVoiceId()));
        EngineEvents events(engine);
        // Pausing has to come before speak(); afterwards, sound might already have started and the
        // outline would no longer be a lone stop.
        if (pausedFirst)
            engine.pause();
        std::uint64_t last = 0;
        for (const QString &text : texts)
            last = engine.speak(text, false);
        // Stays 0 in rows without a reset, so the wait then counts from the zero of the
        // collector's clock.
        qint64 resetAt = 0;
        // Zero still means a reset, straight after speaking; only a negative value leaves it out.
        if (resetAfter >= 0) {
            QTest::qWait(resetAfter);
            // Read before the reset, so that time spent inside reset() itself counts towards the
            // wait.
            resetAt = events.now();
            engine.reset();
        }
        QVERIFY(events.waitForStop(last, 15000));
        // From the reset, or else from speaking, to the first end notice.
        const qint64 waited = events.first(Kind::Stopped)->milliseconds - resetAt;
        QVERIFY2(waited <= longestWait, qPrintable(QString::number(waited)));
        // Gives a surplus notice time to arrive, so that the outline compared next would show it.
        QTest::qWait(50);
        QCOMPARE(events.outline(), expected);
    }

    // A lesson written to a file renders beside whatever plays: a reset of the playback neither
    // drops the render nor keeps its caller waiting, and the render follows the speed asked for.
    void renderOutlivesAResetAndFollowsTheSpeed()
    {
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(Sentence, false);
        // The explicit launch policy matters: a deferred call would not run until get(), after the
        // reset, and the two would never overlap.
        auto rendered = std::async(std::launch::async, [this] {
            return m_engine->render({ Sentence, false, defaultFirstVoiceId(), 120, -1 });
        });
        m_engine->reset();
        const RenderedSpeech slow = rendered.get();
        QVERIFY(events.waitForStop(serial, 5000));
        QVERIFY(slow.rendered);
        QCOMPARE(slow.sampleRate, AudioOutput::SampleRate);
        const RenderedSpeech fast = m_engine->render({ Sentence, false, defaultFirstVoiceId(), 450, -1 });
        QVERIFY(fast.rendered);
        // Length in seconds is samples over rate: 48000 samples at 16000 a second would be 3
        // seconds.
        const double slowSeconds = double(slow.samples.size()) / slow.sampleRate;
        const double fastSeconds = double(fast.samples.size()) / fast.sampleRate;
        // The speeds asked for, 450 and 120, differ by a factor of 3.75; asking for only 2 leaves
        // room for parts that do not scale evenly.
        QVERIFY2(slowSeconds > 2.0 * fastSeconds,
            qPrintable(QStringLiteral("%1 s against %2 s").arg(slowSeconds).arg(fastSeconds)));
        // An empty text renders as no sound at all, and is not a failure.
        const RenderedSpeech empty = m_engine->render({ QString(), false, defaultFirstVoiceId(), -1, -1 });
        QVERIFY(empty.rendered);
        QCOMPARE(empty.samples.size(), std::size_t(0));
    }

    void pauseHoldsUntilResume()
    {
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(QStringLiteral("Hello there, how are you today?"), false);
        // Pausing before the first sound would test something else, so the start is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started) != nullptr, 2000);
        m_engine->pause();
        // Notices already on their way when the pause came may still arrive; the count is taken
        // after them.
        QTest::qWait(50);
        const qsizetype mouths = events.count(Kind::Mouth);
        // Unless the pause holds, mouth records or the stop notice would turn up during this wait.
        QTest::qWait(2500);
        QCOMPARE(events.stoppedThrough(), std::uint64_t(0));
        QCOMPARE(events.count(Kind::Mouth), mouths);
        m_engine->resume();
        QVERIFY(events.waitForStop(serial, 10000));
        // More mouth records than before the pause show that the rest was spoken, not dropped.
        QVERIFY(events.count(Kind::Mouth) > mouths);
    }

    void speedChangesTheTimeTaken()
    {
        QList<qint64> lengths;
        // The fast run comes first, so lengths[0] belongs to 450 and lengths[1] to 120.
        for (int speed : { 450, 120 }) {
            m_engine->setSpeed(speed);
            // A new collector for each speed, as first() would otherwise find the notices of the
            // earlier run.
            EngineEvents events(*m_engine);
            const std::uint64_t serial = m_engine->speak(QStringLiteral("Seven silver swans swam silently."), false);
            QVERIFY(events.waitForStop(serial, 15000));
            // Counted from the start notice, which leaves out the time synthesis needs before any
            // sound. With 900 ms for the fast run, the slow one must take more than 1800.
            lengths << events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
        }
        QVERIFY2(lengths[1] > 2 * lengths[0], qPrintable(QStringLiteral("%1 %2").arg(lengths[0]).arg(lengths[1])));
    }

    void japaneseAndTaggedTextSpeak_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("male");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tagged");
        QTest::newRow("japanese kana") << "ja" << true << QStringLiteral("こんにちは") << false;
        QTest::newRow("japanese female, tagged")
            << "ja" << false << QStringLiteral("<speak>ありがとう</speak>") << true;
        QTest::newRow("english tagged with a break")
            << "en-us" << true << QStringLiteral("<speak>yes <break time=\"300ms\"/> no</speak>") << true;
    }

    void japaneseAndTaggedTextSpeak()
    {
        QFETCH(QString, language);
        QFETCH(bool, male);
        QFETCH(QString, text);
        QFETCH(bool, tagged);
        const VoiceInfo voice = firstVoiceOf(*m_engine, language, male);
        QVERIFY(m_engine->open(voice.id));
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(text, tagged);
        QVERIFY(events.waitForStop(serial, 10000));
        // The break inside the tagged English text must not split it: there is one start and one
        // stop for the whole request.
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(serial));
        QVERIFY(events.count(Kind::Mouth) >= 5);
    }

    // Word notices name the caller's own text, whatever the voice was really given.
    void wordsArriveAsTheyAreHeard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain English") << "en-us" << QStringLiteral("Bring me a warm loaf.") << false
                                       << QStringList { "Bring", "me", "a", "warm", "loaf" };
        QTest::newRow("tagged text counts inside the markup")
            << "en-us" << QStringLiteral("<speak>yes <break time=\"300ms\"/> no</speak>") << true
            << QStringList { "yes", "no" };
        // The voice names the emoji in words of its own; they point at the emoji, not past it.
        QTest::newRow("characters beyond 16 bits counted once")
            << "en-us" << QStringLiteral("\U0001F600 big dog") << false << QStringList { "\U0001F600", "big", "dog" };
        // Japanese has no spaces to split at; the expected pieces keep a particle with the word
        // before it, as in "駅は".
        QTest::newRow("Japanese words as written, not as read")
            << "ja" << QStringLiteral("駅はどこですか") << false << QStringList { "駅は", "どこですか" };
        QTest::newRow("tagged Japanese") << "ja" << QStringLiteral("<speak>東京駅まで</speak>") << true
                                         << QStringList { "東京駅まで" };
    }

    void wordsArriveAsTheyAreHeard()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(bool, tagged);
        QFETCH(QStringList, words);
        QVERIFY(m_engine->open(firstVoiceOf(*m_engine, language, true).id));
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(text, tagged);
        QVERIFY(events.waitForStop(serial, 10000));
        // The notices are turned back into words through the text that was passed to speak(), so a
        // position counted in any other text would give wrong pieces here.
        QCOMPARE(events.words(text), words);
        const qint64 started = events.first(Kind::Started)->milliseconds;
        const qint64 stopped = events.first(Kind::Stopped)->milliseconds;
        // Not null: each row expects at least one word, so the comparison above would already have
        // failed without a word notice.
        const Event *first = events.first(Kind::Word);
        QCOMPARE(first->serial, serial);
        QVERIFY(first->milliseconds >= started);
        // The last word is heard well after the first, as the sound gets there.
        const auto last = std::find_if(
            events.events().rbegin(), events.events().rend(), [](const Event &e) { return e.kind == Kind::Word; });
        QVERIFY(last->milliseconds <= stopped);
        // With a single word, first and last are the same notice and their distance is 0.
        // Otherwise, speech from 100 to 2100 ms needs them more than 500 ms apart, which notices
        // sent all at once would not reach.
        if (words.size() > 1)
            QVERIFY2(last->milliseconds - first->milliseconds > (stopped - started) / 4,
                qPrintable(QStringLiteral("%1 %2 %3").arg(first->milliseconds).arg(last->milliseconds).arg(stopped)));
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
};

// Gives the tests a QCoreApplication, whose event loop the waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestEspeakSilent)
#include "test_espeak_silent.moc"
