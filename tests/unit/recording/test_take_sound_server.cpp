// SPDX-License-Identifier: GPL-3.0-or-later

#include "LearnerSource.h"
#include "TakeSpeech.h"
#include "recording/PhraseRecognizer.h"
#include "recording/PhraseWords.h"
#include "recording/TakeSoundServer.h"
#include "recording/TakeStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::recording;
using cardeon::speech::EspeakEngine;

namespace {

// Samples in one millisecond: a time multiplied by this gives samples, and samples divided by it
// give whole milliseconds.
constexpr int Milliseconds = TakeSampleRate / 1000;

TakeSamples quiet(int milliseconds) { return TakeSamples(std::size_t(milliseconds * Milliseconds), 0); }

// The first argument is a copy that is appended to, so the caller's samples stay as they were.
TakeSamples joined(TakeSamples a, const TakeSamples &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Takes recorded from the real test sound server, the learner being the program's own voice
// played into a virtual source.
class TestTakeSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        m_recognizer = PhraseRecognizer::create();
        QVERIFY(m_recognizer);
    }
    void cleanupTestCase() { m_recognizer.reset(); }

    // Recorded, ended at 0.8 s of quiet after the speech, trimmed, checked, kept, played back.
    void takeRecordedCheckedKeptAndPlayed_data()
    {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("missed");
        QTest::newRow("all said") << QStringLiteral("Please close the window before you leave.") << QStringList {};
        QTest::newRow("a word cut out") << QStringLiteral("Please close the before you leave.")
                                        << QStringList { "window" };
    }
    void takeRecordedCheckedKeptAndPlayed()
    {
        QFETCH(QString, said);
        QFETCH(QStringList, missed);
        const QString phrase = QStringLiteral("Please close the window before you leave.");
        // Made before the server connects, so its monitor is already the default source when the
        // take starts without naming one. Declared first, it is also destroyed after the server.
        LearnerSource learner;
        QVERIFY(learner.ready());
        auto server = TakeSoundServer::connect();
        QVERIFY(server);
        QSignalSpy opened(server.get(), &TakeSoundServer::takeOpened);
        QSignalSpy ended(server.get(), &TakeSoundServer::takeEnded);
        QVERIFY(server->startTake(std::chrono::seconds(10)));
        // The voice is played only once the take is open; started sooner, its beginning could go
        // unrecorded.
        QVERIFY(opened.wait(3000));
        QVERIFY(server->recording());
        const TakeSamples speech = renderedTake(*m_engine, said, EspeakEngine::fliteVoiceIdFor("slt"));
        const int speechMilliseconds = int(speech.size()) / Milliseconds;
        // The 4 s of quiet after the speech outlast the 0.8 s that end a take, so the end does not
        // depend on the file running out.
        QVERIFY(learner.say(joined(joined(quiet(500), speech), quiet(4000))));
        QVERIFY(ended.wait(10000));
        QVERIFY(!server->recording());
        const auto take = ended.first().first().value<TakeResult>();
        QCOMPARE(take.failure, TakeFailure::None);
        QVERIFY(take.heardSpeech);
        // Ended at the quiet after the speech, well before the time allowed and the file's end.
        const int recorded = int(take.samples.size()) / Milliseconds;
        const int afterSpeech = recorded - int(take.speechEndFrame / Milliseconds);
        // 100 ms beyond the 800 are allowed for. A take that ran on to the end of the file would
        // show about 4000.
        QVERIFY2(afterSpeech >= 800 && afterSpeech <= 900, qPrintable(QString::number(afterSpeech)));
        const TakeSamples kept = take.kept();
        const int keptMilliseconds = int(kept.size()) / Milliseconds;
        // Trimming need not cut exactly where the rendered speech begins and ends, so the two
        // lengths only have to agree within 400 ms.
        QVERIFY2(std::abs(keptMilliseconds - speechMilliseconds) < 400,
            qPrintable(QStringLiteral("%1 against %2").arg(keptMilliseconds).arg(speechMilliseconds)));

        // The words come from the whole phrase, not from what was said, so that a word cut out of
        // the speech can show up as missed.
        const QStringList words = PhraseWords::spellings(PhraseWords::of(phrase));
        const PhraseHearing hearing = m_recognizer->hear(words, kept);
        QStringList found;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (hearing.words[i] == PhraseHearing::Word::Missed)
                found << words[i];
        }
        QCOMPARE(found, missed);

        QTemporaryDir data;
        TakeStore store(data.path(), 5);
        const QString deck = data.filePath(QStringLiteral("deck.csv"));
        // save() answers with a text, and an empty one is taken as success. The load below is
        // given the same deck and the same two texts.
        QCOMPARE(store.save(deck, phrase, QStringLiteral("出る前に窓を閉めてください。"), kept), QString());
        const auto loaded = store.load(deck, phrase, QStringLiteral("出る前に窓を閉めてください。"));
        QVERIFY(loaded);
        // Only the length is compared, within 50 ms, so the samples themselves may differ. The
        // casts matter: unsigned sizes would wrap around if the loaded take were the shorter.
        QVERIFY(std::abs(int(loaded->size()) - int(kept.size())) < 50 * Milliseconds);

        QSignalSpy played(server.get(), &TakeSoundServer::playEnded);
        QVERIFY(server->play(*loaded));
        QVERIFY(played.wait(keptMilliseconds + 3000));
    }

    void takeThatCannotGoOn_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("vanishes");
        QTest::addColumn<TakeFailure>("failure");
        QTest::newRow("no such source") << QByteArray("cardeon_no_such_source") << false << TakeFailure::NoSource;
        // The empty name leaves the take on the default source, which is the learner's monitor.
        QTest::newRow("the source vanishes mid-take") << QByteArray() << true << TakeFailure::SourceLost;
    }
    void takeThatCannotGoOn()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, vanishes);
        QFETCH(TakeFailure, failure);
        LearnerSource learner;
        QVERIFY(learner.ready());
        auto server = TakeSoundServer::connect();
        QVERIFY(server);
        QSignalSpy ended(server.get(), &TakeSoundServer::takeEnded);
        // Starting succeeds even for a source that does not exist; the failure arrives later, with
        // takeEnded.
        QVERIFY(server->startTake(std::chrono::seconds(10), source));
        if (vanishes) {
            QSignalSpy opened(server.get(), &TakeSoundServer::takeOpened);
            QVERIFY(opened.wait(3000));
            QVERIFY(learner.say(renderedTake(*m_engine, QStringLiteral("One two three four five six seven eight."),
                EspeakEngine::fliteVoiceIdFor("slt"))));
            QTest::qWait(700);
            learner.remove();
        }
        // Far shorter than the 10 s allowed, so the take has to end by its failure and not by
        // running out of time.
        QVERIFY(ended.wait(3000));
        const auto take = ended.first().first().value<TakeResult>();
        QCOMPARE(take.failure, failure);
        QVERIFY(!server->recording());
        // The next take starts as usual.
        if (vanishes) {
            // remove() took the first virtual source away, so another is loaded under the same
            // name and made the default.
            LearnerSource again;
            QSignalSpy opened(server.get(), &TakeSoundServer::takeOpened);
            // Nothing is said in this take: it ends when its 300 ms are up, which must not count
            // as a failure.
            QVERIFY(server->startTake(std::chrono::milliseconds(300)));
            QVERIFY(opened.wait(3000));
            QVERIFY(ended.wait(3000));
            // The spy still holds the signal of the take that failed, so the new result is the
            // last one, not the first.
            QCOMPARE(ended.last().first().value<TakeResult>().failure, TakeFailure::None);
        }
    }

private:
    std::unique_ptr<EspeakEngine> m_engine;
    std::unique_ptr<PhraseRecognizer> m_recognizer;
};

QTEST_GUILESS_MAIN(TestTakeSoundServer)
#include "test_take_sound_server.moc"
