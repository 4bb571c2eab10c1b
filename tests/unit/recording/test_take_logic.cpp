// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/PhraseWords.h"
#include "recording/TakeEndDetector.h"
#include "recording/TakeMeasures.h"
#include "recording/WordAlignment.h"

#include <QTest>

#include <cmath>

using namespace cardeon::recording;

namespace {

// A take drawn as text, one character for each 20 ms step: '.' quiet (a faint hiss), 'o' speech,
// 'O' speech at full scale, '-' speech too quiet to use.
TakeSamples takeOf(const QString &steps)
{
    TakeSamples samples;
    // Runs on from step to step, so the tone changes only its level at a step's edge and does not
    // jump in phase.
    int phase = 0;
    for (const QChar step : steps) {
        double amplitude = 20;
        if (step == QLatin1Char('o'))
            amplitude = 6000;
        else if (step == QLatin1Char('O'))
            amplitude = 40000;
        else if (step == QLatin1Char('-'))
            amplitude = 150;
        for (int i = 0; i < LevelStepFrames; ++i, ++phase) {
            const double value = amplitude * std::sin(phase * 2 * M_PI * 220 / TakeSampleRate);
            // 'O' asks for 40000, more than 16 bits hold: the clamp flattens its peaks at 32767,
            // which is what makes the take clipped, and keeps the cast in range.
            samples.push_back(std::int16_t(std::clamp(value, -32767.0, 32767.0)));
        }
    }
    return samples;
}

// Runs a drawn take through a detector in one piece and gathers its answers in a TakeResult, the
// input TakeMeasures needs. Fields not set here keep their defaults.
TakeResult detected(const TakeSamples &samples, int longestSteps)
{
    TakeEndDetector detector(std::int64_t(longestSteps) * LevelStepFrames);
    detector.feed(samples.data(), samples.size());
    TakeResult take;
    // The take is cut at the frames the detector has seen, so samples drawn after its end are not
    // measured.
    take.samples.assign(samples.begin(), samples.begin() + std::ptrdiff_t(detector.framesSeen()));
    take.heardSpeech = detector.heardSpeech();
    take.speechStartFrame = detector.speechStartFrame();
    take.speechEndFrame = detector.speechEndFrame();
    take.keepFromFrame = detector.keepFromFrame();
    take.keepToFrame = detector.keepToFrame();
    return take;
}

} // namespace

// Checks where a take ends, what is measured from it, how a text splits into words and how heard
// words line up with expected ones. Drawn takes and fixed strings are the input, so neither a
// voice nor a sound server is needed.
class TestTakeLogic : public QObject
{
    Q_OBJECT

private slots:
    // 40 quiet steps are 0.8 s: the take ends on the 40th quiet step after speech.
    void takeEndsAfterSilence_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("longestSteps");
        QTest::addColumn<int>("endStep"); // steps seen when the take ended; -1: not ended
        QTest::addColumn<int>("speechFrom");
        QTest::addColumn<int>("speechTo");
        const QString quiet40 = QString(40, QLatin1Char('.'));
        // 10 quiet, 10 speech and 40 quiet steps make 60; the speech drawn after them must not be
        // taken in.
        QTest::newRow("speech then 0.8 s quiet ends it")
            << QStringLiteral("..........oooooooooo") + quiet40 + QStringLiteral("oooo") << 500 << 60 << 10 << 20;
        // The 30 quiet steps are 0.6 s, short of the 0.8 s needed, so speech runs from step 5 to 5
        // + 5 + 30 + 5 = 45 and the take ends at 85.
        QTest::newRow("a pause inside the phrase does not end it")
            << QStringLiteral(".....ooooo") + QString(30, QLatin1Char('.')) + QStringLiteral("ooooo") + quiet40 << 500
            << 85 << 5 << 45;
        QTest::newRow("quiet before any speech never ends it")
            << QString(100, QLatin1Char('.')) << 500 << -1 << -1 << -1;
        // The limit of 50 steps falls inside the speech, whose end is then the end of the take.
        QTest::newRow("the time allowed ends it")
            << QStringLiteral(".....") + QString(100, QLatin1Char('o')) << 50 << 50 << 5 << 50;
        QTest::newRow("speech from the first moment counts")
            << QStringLiteral("oooooooooo") + quiet40 << 500 << 50 << 0 << 10;
        // The 60 quiet steps after the murmur do not end the take either, since no speech came
        // before them.
        QTest::newRow("a faint murmur is not speech")
            << QString(20, QLatin1Char('.')) + QString(20, QLatin1Char('-')) + QString(60, QLatin1Char('.')) << 500
            << -1 << -1 << -1;
    }
    void takeEndsAfterSilence()
    {
        QFETCH(QString, steps);
        QFETCH(int, longestSteps);
        QFETCH(int, endStep);
        QFETCH(int, speechFrom);
        QFETCH(int, speechTo);
        const TakeSamples samples = takeOf(steps);
        TakeEndDetector detector(std::int64_t(longestSteps) * LevelStepFrames);
        // In uneven pieces, as a stream delivers them.
        std::size_t at = 0;
        // The pieces run 37, 260, 821 and so on, out of line with the steps. The + 1 keeps a piece
        // from being empty, which would stall the loop, and at moves on by the old size before the
        // next is worked out.
        for (std::size_t piece = 37; at < samples.size() && !detector.ended();
             at += piece, piece = piece * 7 % 1000 + 1)
            detector.feed(samples.data() + at, std::min(piece, samples.size() - at));
        QCOMPARE(detector.ended() ? int(detector.framesSeen() / LevelStepFrames) : -1, endStep);
        QCOMPARE(detector.heardSpeech() ? int(detector.speechStartFrame() / LevelStepFrames) : -1, speechFrom);
        QCOMPARE(detector.heardSpeech() ? int(detector.speechEndFrame() / LevelStepFrames) : -1, speechTo);
        if (detector.heardSpeech()) {
            // Kept: the speech and at most 0.1 s of quiet each side.
            QVERIFY(detector.keepFromFrame() <= detector.speechStartFrame());
            // A tenth of the sample rate is 0.1 s in frames, or five steps.
            QVERIFY(detector.speechStartFrame() - detector.keepFromFrame() <= TakeSampleRate / 10);
            QVERIFY(detector.keepToFrame() >= detector.speechEndFrame());
            QVERIFY(detector.keepToFrame() - detector.speechEndFrame() <= TakeSampleRate / 10);
        }
    }

    void measures_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("modelSpeechMilliseconds");
        QTest::addColumn<int>("onset");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("loudness");
        const QString quiet40 = QString(40, QLatin1Char('.'));
        // The onset is 10 steps of 20 ms, 200 ms. The 50 speech steps last 1000 ms, and the
        // model's 1000 ms divided by that gives 1.0.
        QTest::newRow("on time, as fast as the model") << QStringLiteral("..........") + QString(50, QLatin1Char('o'))
                + quiet40 << 1000 << 200 << 1.0 << int(TakeMeasures::Loudness::Good);
        QTest::newRow("late and half as fast")
            << QString(50, QLatin1Char('.')) + QString(100, QLatin1Char('o')) + quiet40 << 1000 << 1000 << 0.5
            << int(TakeMeasures::Loudness::Good);
        QTest::newRow("clipped") << QStringLiteral(".....") + QString(50, QLatin1Char('O')) + quiet40 << 500 << 100
                                 << 0.5 << int(TakeMeasures::Loudness::Clipped);
        // Without speech there is no length to compare with the model's, and onset and rate are
        // both expected to be 0.
        QTest::newRow("nothing said is too quiet")
            << QString(60, QLatin1Char('.')) << 1000 << 0 << 0.0 << int(TakeMeasures::Loudness::TooQuiet);
    }
    void measures()
    {
        QFETCH(QString, steps);
        QFETCH(int, modelSpeechMilliseconds);
        QFETCH(int, onset);
        QFETCH(double, rate);
        QFETCH(int, loudness);
        const TakeMeasures m = TakeMeasures::of(detected(takeOf(steps), 500), 10, modelSpeechMilliseconds);
        QCOMPARE(m.onsetMilliseconds, onset);
        // Rounded to hundredths, because QCOMPARE allows doubles almost no difference and the
        // measured rate need not come out even.
        QCOMPARE(std::round(m.rateAgainstModel * 100) / 100, rate);
        QCOMPARE(int(m.loudness), loudness);
    }

    void quietSpeechIsTooQuiet()
    {
        // Speech the detector hears, at about -40 dBFS.
        TakeSamples samples = takeOf(QString(10, QLatin1Char('.')) + QString(50, QLatin1Char('o')));
        // 6000 / 20 leaves an amplitude of 300, twice that of the '-' murmur, which does not count
        // as speech.
        for (std::int16_t &s : samples)
            s = std::int16_t(s / 20);
        const TakeMeasures m = TakeMeasures::of(detected(samples, 500), 10, 1000);
        // A take without speech is TooQuiet as well, so this makes sure the verdict below is about
        // speech that was heard.
        QVERIFY(m.heardSpeech);
        QCOMPARE(int(m.loudness), int(TakeMeasures::Loudness::TooQuiet));
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("spellings");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<int>("units");
        // Starts count characters of the text as written. Units are not words: the four words here
        // make five units, as many as their syllables.
        QTest::newRow("plain") << QStringLiteral("Where is the station?")
                               << QStringList { "where", "is", "the", "station" } << QList<int> { 0, 6, 9, 13 } << 5;
        QTest::newRow("curly apostrophe and quotes")
            << QStringLiteral("\u201CI\u2019m late,\u201D she said.") << QStringList { "i'm", "late", "she", "said" }
            << QList<int> { 1, 5, 12, 16 } << 4;
        QTest::newRow("Japanese counts characters")
            << QStringLiteral("駅はどこですか。") << QStringList { "駅はどこですか" } << QList<int> { 0 } << 7;
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, spellings);
        QFETCH(QList<int>, starts);
        QFETCH(int, units);
        const QList<PhraseWord> words = PhraseWords::of(text);
        QCOMPARE(PhraseWords::spellings(words), spellings);
        QList<int> found;
        for (const PhraseWord &w : words) {
            found << w.start;
            QCOMPARE(text.mid(w.start, w.length).toLower().replace(QChar(0x2019), QLatin1Char('\'')), w.spelling);
        }
        QCOMPARE(found, starts);
        QCOMPARE(PhraseWords::spokenUnits(text), units);
    }

    void alignment_data()
    {
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("heard");
        // One entry for each expected word: its index in heard, or -1 when it has no match.
        QTest::addColumn<QList<int>>("matched");
        const QStringList phrase { "the", "cat", "sat", "on", "the", "mat" };
        QTest::newRow("all heard") << phrase << phrase << QList<int> { 0, 1, 2, 3, 4, 5 };
        QTest::newRow("one left out") << phrase << QStringList { "the", "cat", "on", "the", "mat" }
                                      << QList<int> { 0, 1, -1, 2, 3, 4 };
        // The single "the" heard goes to the first of the two in the phrase, and the second gets
        // -1.
        QTest::newRow("a repeated word is not counted twice")
            << phrase << QStringList { "the", "mat" } << QList<int> { 0, -1, -1, -1, -1, 1 };
        // Matches keep their order. Giving up "sat" keeps five words; matching it to heard word 0
        // would lose the first "the" and "cat" and keep four.
        QTest::newRow("a word out of place")
            << phrase << QStringList { "sat", "the", "cat", "on", "the", "mat" } << QList<int> { 1, 2, -1, 3, 4, 5 };
        QTest::newRow("nothing heard") << phrase << QStringList {} << QList<int> { -1, -1, -1, -1, -1, -1 };
    }
    void alignment()
    {
        QFETCH(QStringList, expected);
        QFETCH(QStringList, heard);
        QFETCH(QList<int>, matched);
        QCOMPARE(WordAlignment::match(expected, heard), matched);
    }
};

QTEST_GUILESS_MAIN(TestTakeLogic)
#include "test_take_logic.moc"
