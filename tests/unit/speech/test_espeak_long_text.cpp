// SPDX-License-Identifier: GPL-3.0-or-later

#include "EngineEvents.h"
#include "SoundMeasures.h"

#include "speech/EspeakEngine.h"
#include "speech/FliteLibrary.h"
#include "speech/TextPieces.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;

namespace {

// Ten thousand words: sentences, or one sentence without a mark from start to end (the longest
// a voice could be asked to phrase at once).
QString longText(bool punctuated)
{
    // The list holds ten words, so in punctuated text the point always lands on "again" (i % 10 ==
    // 9) and each sentence is one pass of the list. Changing the number of words would shift the
    // points to other words.
    const QStringList words = QStringLiteral("the quick brown fox jumps over the lazy dog again").split(u' ');
    QString text;
    for (int i = 0; i < 10000; ++i) {
        text += words.at(i % words.size());
        text += punctuated && i % 10 == 9 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return text;
}

// Twenty-three characters repeated 2000 times: 46,000 characters with neither a blank nor a mark,
// so a cut can't rely on finding either.
QString longJapaneseText()
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("駅はどこですか東京から大阪まで新幹線で行きます");
    return text;
}

// Reads the process's resident memory from Linux's /proc; -1 means that the file could not be
// opened or had no such line.
std::int64_t residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line looks like "VmRSS:    51234 kB". Dropping the six characters of the label and
        // trimming leaves "51234 kB", and the part before the blank is the number.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// QTest keeps column values as QVariant, so VoiceId has to be a known metatype before the voice
// column can be added or fetched.
Q_DECLARE_METATYPE(VoiceId)

// A long text (a whole clipboard) is spoken in bounded pieces: a stop ends it at once, a close
// does not wait for the rest to be prepared, and only a few seconds of its sound are kept.
class TestEspeakLongText : public QObject
{
    Q_OBJECT
private slots:
    // The expected pieces assume the bound of 14 used in the test below. Joined together, the
    // pieces of each row give the whole text again, blanks included.
    void piecesAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("within the bound: one piece") << u"One. Two."_qs << QStringList { u"One. Two."_qs };
        QTest::newRow("empty text: one empty piece") << QString() << QStringList { QString() };
        QTest::newRow("after the last sentence that fits")
            << u"Aa bb. Cc dd. Ee ff."_qs << QStringList { u"Aa bb. Cc dd."_qs, u" Ee ff."_qs };
        // The only point is the one in 3.14, so the cut falls back to the last blank that fits:
        // "It is 3.14 or " is exactly 14 long.
        QTest::newRow("a point inside a number is no sentence end")
            << u"It is 3.14 or so"_qs << QStringList { u"It is 3.14 or "_qs, u"so"_qs };
        // The blank after "dd" would also fit and make a longer piece, but the comma is preferred
        // although it leaves only six characters.
        QTest::newRow("after a clause mark rather than a blank")
            << u"Aa bb, cc dd ee"_qs << QStringList { u"Aa bb,"_qs, u" cc dd ee"_qs };
        QTest::newRow("Japanese sentences") << u"駅はどこですか。東京です。大阪です。"_qs
                                            << QStringList { u"駅はどこですか。東京です。"_qs, u"大阪です。"_qs };
        QTest::newRow("at a blank") << u"aaaa bbbb cccc dddd"_qs << QStringList { u"aaaa bbbb "_qs, u"cccc dddd"_qs };
        QTest::newRow("no blank: where the bound falls")
            << u"abcdefghijklmnopqrstu"_qs << QStringList { u"abcdefghijklmn"_qs, u"opqrstu"_qs };
        // Each of these kanji takes two UTF-16 units. A cut at 14 would split the first one's
        // surrogate pair, so the piece ends at 13.
        QTest::newRow("never inside a character")
            << u"1234567890123𠀋𠀋"_qs << QStringList { u"1234567890123"_qs, u"𠀋𠀋"_qs };
    }

    void piecesAreBounded()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QStringList found;
        for (const TextSpan &span : boundedPieces(text, 14))
            found.append(text.mid(span.start, span.length));
        QCOMPARE(found, pieces);
    }

    void stopEndsALongText_data() { voices(); }

    void stopEndsALongText()
    {
        QFETCH(QString, text);
        QFETCH(VoiceId, voice);
        EspeakEngine engine(EspeakEngine::WithFlite);
        QVERIFY(engine.open(voice));
        EngineEvents events(engine);
        const std::uint64_t serial = engine.speak(text, false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 5000);
        // Lets the stop arrive in the middle of speech, with most of the text still unspoken.
        QTest::qWait(1000);
        const std::int64_t before = residentKilobytes();
        // Taken before the reset, so the latency includes the time spent in the call itself.
        const qint64 stoppedAt = events.now();
        engine.reset();
        // The wait is longer than the second allowed below, so a slow stop is reported with its
        // measured time and not merely as a timeout.
        QVERIFY(events.waitForStop(serial, 5000));
        const qint64 latency = events.first(Kind::Stopped)->milliseconds - stoppedAt;
        qInfo("speech ended %lld ms after the stop; %lld kB resident", static_cast<long long>(latency),
            static_cast<long long>(before));
        QVERIFY2(latency < 1000, qPrintable(QString::number(latency)));

        // The next request is heard at once, not after the rest of the long one.
        events.clear();
        const std::uint64_t next = engine.speak(QStringLiteral("Next."), false);
        // The events were cleared above, so this notice can only come from after the stop.
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 2000);
        QVERIFY(events.waitForStop(next, 5000));
    }

    void closeWhileSpeakingALongText_data() { voices(); }

    void closeWhileSpeakingALongText()
    {
        QFETCH(QString, text);
        QFETCH(VoiceId, voice);
        auto engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        QVERIFY(engine->open(voice));
        EngineEvents events(*engine);
        engine->speak(text, false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 5000);
        QTest::qWait(500);
        QElapsedTimer clock;
        clock.start();
        // This resets the pointer, not the engine's speech: the destructor runs here, between the
        // clock's start and its reading.
        engine.reset();
        qInfo("closed in %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // Speaking for a while keeps only a few seconds of sound: resident memory hardly grows.
    void longTextKeepsLittleSound()
    {
        EspeakEngine engine(EspeakEngine::WithFlite);
        QVERIFY(engine.open(EspeakEngine::voiceIdFor("gmw/en-US")));
        EngineEvents events(engine);
        engine.speak(longText(true), false);
        QTRY_VERIFY_WITH_TIMEOUT(events.first(Kind::Started), 5000);
        // The first reading waits until speech is under way, so that opening the voice and the
        // first preparation are not counted as growth.
        QTest::qWait(500);
        const std::int64_t start = residentKilobytes();
        QTest::qWait(3000);
        const std::int64_t grown = residentKilobytes() - start;
        qInfo("resident memory grew by %lld kB in 3 s of speech", static_cast<long long>(grown));
        QVERIFY2(grown < 20000, qPrintable(QString::number(grown)));
    }

    // Where a long text is cut into pieces, at a sentence end, the voice still pauses as it does
    // between the sentences of one piece.
    void sentencePausesKeptWhereTheTextIsCut()
    {
        EspeakEngine engine(EspeakEngine::WithFlite);
        const QString sentence
            = QStringLiteral("The train to the airport leaves from the second platform every morning. ");
        RenderRequest request;
        request.voice = EspeakEngine::fliteVoiceIdFor("rms");
        request.text = sentence.repeated(4);
        // Without a cut all three pauses would lie inside one piece and the test would prove
        // nothing.
        QVERIFY(boundedPieces(request.text, FliteLibrary::pieceCharacters(DefaultSpeed)).size() > 1);
        const RenderedSpeech speech = engine.render(request);
        // A 200th of the sample rate is 5 ms of sound, which is the step the loop below adds for
        // each quiet window.
        const std::vector<bool> loud
            = SoundMeasures::loudWindows(speech.samples, std::size_t(speech.sampleRate) / 200, 60);
        QList<int> pauses; // quiet runs of 5 ms windows between loud ones, in milliseconds
        // -1 means nothing loud has been heard yet, so the silence before the first word is not
        // counted. Silence after the last word is left out too, since a run is stored only when a
        // loud window ends it.
        int run = -1;
        for (const bool isLoud : loud) {
            // Gaps under 150 ms are taken as belonging within a sentence. Forty quiet windows make
            // a run of 200, which is stored; twenty make 100, which is dropped.
            if (isLoud && run >= 150)
                pauses.append(run);
            run = isLoud ? 0 : (run < 0 ? -1 : run + 5);
        }
        qInfo() << "pauses between sentences (ms):" << pauses;
        // Four sentences have three gaps between them. This also ends the test before an empty
        // list could reach the minimum and maximum below.
        QCOMPARE(pauses.size(), 3);
        // The shortest pause must be more than half the longest: 300 and 500 ms pass (600 > 500),
        // 200 and 450 ms do not (400 < 450).
        QVERIFY2(*std::min_element(pauses.begin(), pauses.end()) * 2 > *std::max_element(pauses.begin(), pauses.end()),
            "the pause at the cut is like the others");
    }

private:
    // Rows shared by the stop and close tests. It is not a slot, so QTest does not run it as a
    // test of its own.
    static void voices()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<VoiceId>("voice");
        const VoiceId flite = EspeakEngine::fliteVoiceIdFor("rms");
        const VoiceId espeak = EspeakEngine::voiceIdFor("gmw/en-US");
        QTest::newRow("Flite, sentences") << longText(true) << flite;
        QTest::newRow("Flite, no mark at all") << longText(false) << flite;
        QTest::newRow("espeak-ng, sentences") << longText(true) << espeak;
        QTest::newRow("espeak-ng, no mark at all") << longText(false) << espeak;
        QTest::newRow("espeak-ng Japanese, no mark at all") << longJapaneseText() << EspeakEngine::voiceIdFor("jpx/ja");
    }
};

QTEST_GUILESS_MAIN(TestEspeakLongText)
#include "test_espeak_long_text.moc"
