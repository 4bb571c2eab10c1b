// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/EspeakEngine.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon::speech;

// The voice list espeak-ng gives, its identifiers, the best match and the limits of speed and
// pitch.
class TestEspeakVoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_engine = std::make_unique<EspeakEngine>(); }

    // The list comes in pairs: a male voice for a language at each even index and its female
    // variant right behind it. Code that finds the variant by adding 1 to an index depends on this
    // order.
    void everyLanguageAlsoFemale()
    {
        const QList<VoiceInfo> voices = m_engine->voices();
        // espeak-ng 1.51 ships well over a hundred languages; all of them are offered.
        QVERIFY2(voices.size() >= 200, qPrintable(QString::number(voices.size())));
        // An even count also keeps at(i + 1) within the list in the loop below.
        QCOMPARE(voices.size() % 2, 0);
        QSet<QString> languages;
        for (qsizetype i = 0; i < voices.size(); i += 2) {
            const VoiceInfo &language = voices.at(i);
            const VoiceInfo &female = voices.at(i + 1);
            QVERIFY2(language.male, qPrintable(language.name));
            QVERIFY(!female.male);
            QCOMPARE(female.language, language.language);
            QCOMPARE(female.name, language.name + QStringLiteral(" (female)"));
            languages.insert(language.language);
        }
        QVERIFY(languages.contains(QStringLiteral("en-us")));
        QVERIFY(languages.contains(QStringLiteral("ja")));
    }

    void identifiersAreStableAndDistinct()
    {
        const EspeakEngine second;
        // Equal sizes are checked first because the loop uses one index for both lists.
        QCOMPARE(second.voices().size(), m_engine->voices().size());
        QSet<QString> seen;
        for (qsizetype i = 0; i < second.voices().size(); ++i) {
            const VoiceId id = m_engine->voices().at(i).id;
            QCOMPARE(second.voices().at(i).id, id);
            // Two voices sharing an identifier would collapse into one entry, leaving the set
            // smaller than the list at the end.
            seen.insert(voiceIdToText(id));
            // A name-based (version 5) identifier; in memory order the version is byte 7's high half.
            QCOMPARE(id[7] >> 4, 5);
        }
        QCOMPARE(seen.size(), m_engine->voices().size());
        // The same on every machine: derived from the engine's and the voice's names only.
        QCOMPARE(EspeakEngine::voiceIdFor("gmw/en-US"), EspeakEngine::voiceIdFor("gmw/en-US"));
        // The variant suffix has to enter the identifier, or the two voices of a pair could not be
        // told apart.
        QVERIFY(EspeakEngine::voiceIdFor("gmw/en-US") != EspeakEngine::voiceIdFor("gmw/en-US+f3"));
    }

    void bestMatch_data()
    {
        QTest::addColumn<int>("wanted"); // 1: 1st-language default, 2: 2nd-language default, 0: unknown
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("male");
        QTest::newRow("1st-language default is American English") << 1 << "en-us" << true;
        QTest::newRow("2nd-language default is Japanese") << 2 << "ja" << true;
        // Reads the list from the shared engine, which works because Qt Test runs initTestCase()
        // before it asks for any rows.
        QTest::newRow("unknown identifier is the first voice") << 0 << m_engine->voices().first().language << true;
    }

    void bestMatch()
    {
        QFETCH(int, wanted);
        QFETCH(QString, language);
        QFETCH(bool, male);
        // For 0 the identifier is well formed but fixed in the text, standing for one that is not
        // in the list.
        const VoiceId id = wanted == 1 ? defaultFirstVoiceId()
            : wanted == 2              ? defaultSecondVoiceId()
                                       : voiceIdFromText(QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}"));
        const auto found = m_engine->bestMatch(id);
        QVERIFY(found);
        QCOMPARE(found->language, language);
        QCOMPARE(found->male, male);
        QVERIFY(m_engine->open(id));
        // open() must settle on the same voice as bestMatch(), and openVoice() then reports that
        // voice's identifier, not the one asked for.
        QCOMPARE(m_engine->openVoice()->id, found->id);
    }

    // The same number goes to both setters, and each limits it to its own range: speed to 80 up to
    // 450, pitch to 0 up to 100.
    void speedAndPitchClamp_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("pitch");
        QTest::newRow("probe with zero learns the minimum") << 0 << 80 << 0;
        // The shift gives 0x7fffffff, the largest int; all 32 bits set would not fit and would
        // come out as -1, the next row.
        QTest::newRow("probe with all bits learns the maximum") << int(0xffffffffU >> 1) << 450 << 100;
        QTest::newRow("negative") << -1 << 80 << 0;
        QTest::newRow("in range for both") << 95 << 95 << 95;
        // 200 lies within the speed range and is kept, while the pitch is cut to 100.
        QTest::newRow("speed in range, pitch above") << 200 << 200 << 100;
    }

    void speedAndPitchClamp()
    {
        QFETCH(int, asked);
        // A voice must be open first, since setSpeed() changes nothing without one.
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        m_engine->setSpeed(asked);
        m_engine->setPitch(asked);
        // QTEST compares with the column of that name in the current row, so no QFETCH is needed
        // for it.
        QTEST(m_engine->speed(), "speed");
        QTEST(m_engine->pitch(), "pitch");
    }

    void openedVoiceStartsAtDefaults()
    {
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        // Values set on the first voice; if open() carried them over, 300 and 10 would show up
        // below.
        m_engine->setSpeed(300);
        m_engine->setPitch(10);
        QVERIFY(m_engine->open(defaultSecondVoiceId()));
        QCOMPARE(m_engine->speed(), DefaultSpeed);
        QCOMPARE(m_engine->pitch(), DefaultPitch);
    }

    void noVoiceOpenIgnoresEverything()
    {
        // The shared engine stays closed after this test, so a test that speaks or sets values has
        // to open a voice itself.
        m_engine->close();
        QVERIFY(!m_engine->isOpen());
        // No request is made, and 0 takes the place of a serial.
        QCOMPARE(m_engine->speak(QStringLiteral("hello"), false), std::uint64_t(0));
        const int speed = m_engine->speed();
        // Asks for a value other than the current one, so that an ignored call can be told from
        // one that took effect.
        m_engine->setSpeed(speed + 50);
        QCOMPARE(m_engine->speed(), speed);
    }

    void emptyDataFolderHasNoVoices()
    {
        QTemporaryDir empty;
        EspeakEngine engine(empty.path());
        QVERIFY(engine.voices().isEmpty());
        QVERIFY(!engine.bestMatch(defaultFirstVoiceId()));
        // With no voices there is nothing to fall back to, so even a default identifier fails to
        // open.
        QVERIFY(!engine.open(defaultFirstVoiceId()));
        QCOMPARE(engine.speak(QStringLiteral("hello"), false), std::uint64_t(0));
        // The real data is still there for the next engine.
        const EspeakEngine after;
        // The shared engine took its list before the empty folder was used, which makes it the
        // measure for the new one.
        QCOMPARE(after.voices().size(), m_engine->voices().size());
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
};

QTEST_GUILESS_MAIN(TestEspeakVoices)
#include "test_espeak_voices.moc"
