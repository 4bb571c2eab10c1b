// SPDX-License-Identifier: GPL-3.0-or-later

#include "TakeSpeech.h"
#include "recording/PhraseRecognizer.h"
#include "recording/PhraseWords.h"

#include <QTest>

using namespace cardeon::recording;
using cardeon::speech::EspeakEngine;

// The recognizer listening for a phrase, on takes the program's own US English voice says.
class TestPhraseRecognizer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The slt voice that says the takes is a Flite voice, so the engine is made with those.
        m_engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        m_recognizer = PhraseRecognizer::create();
        // A failure here makes Qt Test skip the test functions, which use the recognizer without
        // checking it again.
        QVERIFY(m_recognizer);
    }
    void cleanupTestCase() { m_recognizer.reset(); }

    void missedWords_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("missed");
        QTest::newRow("all said") << QStringLiteral("Please close the window before you leave.")
                                  << QStringLiteral("Please close the window before you leave.") << QStringList {};
        QTest::newRow("a word left out") << QStringLiteral("Please close the window before you leave.")
                                         << QStringLiteral("Please close the before you leave.")
                                         << QStringList { "window" };
        QTest::newRow("the last words left out")
            << QStringLiteral("I would like a cup of coffee with milk.")
            << QStringLiteral("I would like a cup of coffee.") << QStringList { "with", "milk" };
        // An empty text stands for a silent take: each word of the phrase has to come back missed,
        // in lower case and without the full stop.
        QTest::newRow("nothing said") << QStringLiteral("See you tomorrow.") << QString()
                                      << QStringList { "see", "you", "tomorrow" };
    }
    void missedWords()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, said);
        QFETCH(QStringList, missed);
        // TakeSampleRate zero samples are one second of silence, so the empty row does not go
        // through the engine.
        TakeSamples take = said.isEmpty() ? TakeSamples(TakeSampleRate, 0) : renderedTake(*m_engine, said, slt());
        const QStringList words = PhraseWords::spellings(PhraseWords::of(phrase));
        const PhraseHearing hearing = m_recognizer->hear(words, take);
        QVERIFY(hearing.ran);
        QStringList found;
        // hearing.words runs parallel to words, so one index serves both: in the row without
        // "window", index 3 is Missed and words[3] is listed.
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (hearing.words[i] == PhraseHearing::Word::Missed)
                found << words[i];
        }
        QCOMPARE(found, missed);
        // The heard words' times lie inside the take, in order, also after earlier takes.
        int last = -1000;
        for (const HeardWord &w : hearing.heard) {
            // Compared with the end of the word before, so two words may touch but not overlap.
            QVERIFY(w.startMilliseconds >= last);
            QVERIFY2(w.endMilliseconds > w.startMilliseconds, qPrintable(w.spelling));
            // One recognizer hears all the rows, so times that ran on from an earlier take would
            // pass this limit, which is 1000 ms for the silent row.
            QVERIFY(w.endMilliseconds <= int(take.size() * 1000 / TakeSampleRate));
            last = w.endMilliseconds;
        }
    }

    void unknownWordsAreNotChecked()
    {
        // "qzxv" is in the list but not in the sound. It must come back Unchecked rather than
        // Missed, and so stay out of missedCount().
        const QStringList words { "meet", "me", "at", "qzxv", "tonight" };
        const PhraseHearing hearing
            = m_recognizer->hear(words, renderedTake(*m_engine, QStringLiteral("Meet me at tonight."), slt()));
        QCOMPARE(hearing.words[3], PhraseHearing::Word::Unchecked);
        QCOMPARE(hearing.missedCount(), 0);
    }

private:
    static cardeon::speech::VoiceId slt() { return EspeakEngine::fliteVoiceIdFor("slt"); }

    std::unique_ptr<EspeakEngine> m_engine;
    std::unique_ptr<PhraseRecognizer> m_recognizer;
};

QTEST_GUILESS_MAIN(TestPhraseRecognizer)
#include "test_phrase_recognizer.moc"
