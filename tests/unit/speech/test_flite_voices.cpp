// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineEvents.h"
#include "SoundMeasures.h"

#include "speech/BestVoiceMatch.h"
#include "speech/EspeakEngine.h"

#include <QTest>

#include <thread>

using namespace cardeon::speech;
using Kind = EngineEvents::Kind;
using Event = EngineEvents::Event;

namespace {

std::optional<VoiceInfo> voiceNamed(const SpeechEngine &engine, const QString &name)
{
    for (const VoiceInfo &v : engine.voices()) {
        if (v.name == name)
            return v;
    }
    return std::nullopt;
}

std::optional<VoiceInfo> fliteVoice(const SpeechEngine &engine, const QString &fliteName)
{
    const VoiceId id = EspeakEngine::fliteVoiceIdFor(fliteName.toLatin1());
    for (const VoiceInfo &v : engine.voices()) {
        if (v.id == id)
            return v;
    }
    return std::nullopt;
}

VoiceInfo firstJapanese(const SpeechEngine &engine) { return *engine.bestMatch(defaultSecondVoiceId()); }

// From the first sound to the end notice of one request.
qint64 speakingMilliseconds(SpeechEngine &engine, const QString &text, bool tagged = false)
{
    EngineEvents events(engine);
    const std::uint64_t serial = engine.speak(text, tagged);
    if (!events.waitForStop(serial, 30000) || !events.first(Kind::Started))
        return -1;
    return events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
}

} // namespace

// The engine with Flite's voices beside espeak-ng's, with no sound server: everything is paced
// in real time, silently.
class TestFliteVoices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        QVERIFY(!m_engine->usesSoundServer());
    }

    // Stored identifiers must open the same voice on every run and every machine: written down
    // here from one run, a change would lose every stored choice of a Flite voice.
    void voicesAreListedWithFixedIdentifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("male");
        QTest::newRow("slt") << "English (US) slt, female"
                             << "{3E69FF37-00B6-5BB3-9000-08B1BAE27EE9}" << false;
        QTest::newRow("rms") << "English (US) rms, male"
                             << "{8AFDE0AF-73F2-5389-8315-FEF27E5A1F76}" << true;
        QTest::newRow("awb") << "English (US) awb, male"
                             << "{7B0243BB-BE5F-5071-9BF4-83F4551DB240}" << true;
        QTest::newRow("kal16") << "English (US) kal16, male"
                               << "{0F4E422A-9960-5070-9D02-90225D9A1361}" << true;
    }

    void voicesAreListedWithFixedIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(bool, male);
        const auto voice = voiceNamed(*m_engine, name);
        QVERIFY(voice);
        QCOMPARE(voiceIdToText(voice->id), id);
        QCOMPARE(voice->male, male);
        QCOMPARE(voice->language, QStringLiteral("en-us"));
        // The same in a second engine (and so in a second run).
        EspeakEngine again(EspeakEngine::WithFlite);
        QCOMPARE(voiceNamed(again, name)->id, voice->id);
    }

    void builtInDefaultOpensTheMostIntelligibleVoice()
    {
        // Of every voice listed, the one with the lowest measured word error rate.
        std::optional<double> lowest;
        for (const VoiceInfo &v : m_engine->voices()) {
            if (const auto rate = measuredWordErrorRate(v.id); rate && (!lowest || *rate < *lowest))
                lowest = rate;
        }
        QVERIFY(lowest);
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        QCOMPARE(measuredWordErrorRate(m_engine->openVoice()->id), lowest);
        // A stored espeak-ng voice still opens that voice.
        const VoiceId espeak = EspeakEngine::voiceIdFor("gmw/en-US");
        QVERIFY(m_engine->open(espeak));
        QCOMPARE(m_engine->openVoice()->id, espeak);
    }

    void wordsOfAFliteVoiceNameTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "Bring me a warm loaf, please." << false
                               << QStringList { "Bring", "me", "a", "warm", "loaf", "please" };
        QTest::newRow("accented letters")
            << "A café with crème." << false << QStringList { "A", "café", "with", "crème" };
        QTest::newRow("a number said in two words is one place")
            << "Take 25 steps." << false << QStringList { "Take", "25", "steps" };
        QTest::newRow("tagged text with a break and a reference")
            << "<speak>Yes <break time=\"400ms\"/> salt &amp; pepper</speak>" << true
            << QStringList { "Yes", "salt", "&amp;", "pepper" };
    }

    void wordsOfAFliteVoiceNameTheText()
    {
        QFETCH(QString, text);
        QFETCH(bool, tagged);
        QFETCH(QStringList, words);
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(text, tagged);
        QVERIFY(events.waitForStop(serial, 15000));
        QCOMPARE(events.words(text), words);
        QCOMPARE(events.outline(), QStringLiteral("start mouth stop%1").arg(serial));
        const qint64 length = events.first(Kind::Stopped)->milliseconds - events.first(Kind::Started)->milliseconds;
        // The mouth follows the sound at least 25 times a second.
        QVERIFY2(events.count(Kind::Mouth) * 1000 >= 25 * length, qPrintable(QString::number(length)));
    }

    // A <break> is silence of its own length between the words around it, whatever the voice:
    // neither the voice's own pause after a phrase nor its lead before one adds to it.
    void breakIsSilenceOfItsLength_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("a short break, rms") << "rms" << 300;
        QTest::newRow("a second, rms") << "rms" << 1000;
        QTest::newRow("a second, slt") << "slt" << 1000;
        QTest::newRow("a long break, kal16") << "kal16" << 2500;
    }

    void breakIsSilenceOfItsLength()
    {
        QFETCH(QString, voice);
        QFETCH(int, milliseconds);
        const auto found = fliteVoice(*m_engine, voice);
        QVERIFY(found);
        const QString text = QStringLiteral("<speak>Yes. <break time=\"%1ms\"/> No.</speak>").arg(milliseconds);
        const RenderedSpeech speech = m_engine->render({ text, true, found->id, DefaultSpeed, DefaultPitch });
        QVERIFY(speech.rendered);
        const int silence = SoundMeasures::longestInnerSilenceMilliseconds(speech.samples, speech.sampleRate, 60);
        // Around it: the last word's fading end (30 ms kept) and the next word's lead (10 ms), plus
        // the quiet edges of their sounds.
        QVERIFY2(silence >= milliseconds && silence <= milliseconds + 80, qPrintable(QString::number(silence)));
    }

    // Every voice follows the pitch: a step of 50 halves or doubles the voice's own, so 30 steps
    // either way move it by a factor of about 1.5 (2 to the power 0.6). Some voices take their
    // pitch from an accent model of their own rather than from a target mean.
    void pitchMovesEveryVoice_data()
    {
        QTest::addColumn<QString>("voice");
        for (const char *name : { "slt", "rms", "awb", "kal16" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void pitchMovesEveryVoice()
    {
        QFETCH(QString, voice);
        const auto found = fliteVoice(*m_engine, voice);
        QVERIFY(found);
        const auto pitchAt = [&](int pitch) {
            const RenderedSpeech speech = m_engine->render(
                { QStringLiteral("Bring me a warm loaf of bread, please."), false, found->id, DefaultSpeed, pitch });
            return SoundMeasures::medianPitchHz(speech.samples, speech.sampleRate, 900);
        };
        const double low = pitchAt(20);
        const double own = pitchAt(50);
        const double high = pitchAt(80);
        const QByteArray figures = QStringLiteral("%1 %2 %3 Hz").arg(low).arg(own).arg(high).toLatin1();
        QVERIFY2(own / low > 1.3 && own / low < 1.8, figures.constData());
        QVERIFY2(high / own > 1.3 && high / own < 1.8, figures.constData());
    }

    // Latin-script words in a Japanese voice's text are said as words, not spelled: such a text
    // takes about as long as the same with the word in kana, far less than its letters spelled.
    void latinWordsInJapaneseAreSaidAsWords_data()
    {
        QTest::addColumn<QString>("mixed");
        QTest::addColumn<QString>("kana");
        QTest::addColumn<int>("longest");
        QTest::newRow("place name in a sentence")
            << u"Tokyo駅まで2駅です。"_qs << u"とうきょうえきまで2えきです。"_qs << 0;
        QTest::newRow("the voice dialog's announcement") << u"Setting of Second Language"_qs << QString() << 2000;
        QTest::newRow("an English text after Swap") << u"Where is the station?"_qs << QString() << 2000;
    }

    void latinWordsInJapaneseAreSaidAsWords()
    {
        QFETCH(QString, mixed);
        QFETCH(QString, kana);
        QFETCH(int, longest);
        QVERIFY(m_engine->open(firstJapanese(*m_engine).id));
        EngineEvents events(*m_engine);
        const qint64 mixedLength = speakingMilliseconds(*m_engine, mixed);
        QVERIFY(mixedLength > 0);
        if (longest > 0)
            QVERIFY2(mixedLength <= longest, qPrintable(QString::number(mixedLength)));
        if (!kana.isEmpty()) {
            const qint64 kanaLength = speakingMilliseconds(*m_engine, kana);
            QVERIFY2(mixedLength * 10 < kanaLength * 14,
                qPrintable(QStringLiteral("%1 %2").arg(mixedLength).arg(kanaLength)));
        }
    }

    // The other way round: Japanese inside an English voice's text is said by the Japanese
    // voice, with readings, and its words name the written kanji.
    void japaneseInEnglishIsSaidByTheJapaneseVoice()
    {
        QVERIFY(m_engine->open(defaultFirstVoiceId()));
        const QString text = u"I would like some 寿司 please."_qs;
        EngineEvents events(*m_engine);
        const std::uint64_t serial = m_engine->speak(text, false);
        QVERIFY(events.waitForStop(serial, 15000));
        QVERIFY2(events.words(text).contains(u"寿司"_qs), qPrintable(events.words(text).join(u'|')));
        QCOMPARE(events.words(text).constFirst(), QStringLiteral("I"));
        QCOMPARE(events.words(text).constLast(), QStringLiteral("please"));
    }

    // Flite keeps one copy of each voice, with its settings, in the process: two engines speaking
    // with it at once each keep their own speed, and one engine going away leaves the other's
    // voice whole.
    void twoEnginesSpeakWithTheSameVoice()
    {
        auto other = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite);
        const VoiceId rms = EspeakEngine::fliteVoiceIdFor("rms");
        const QString text = QStringLiteral("Bring me a warm loaf of bread, please.");
        const RenderRequest fast { text, false, rms, 400, DefaultPitch };
        const RenderRequest slow { text, false, rms, 120, DefaultPitch };
        const std::size_t fastAlone = other->render(fast).samples.size();
        const std::size_t slowAlone = m_engine->render(slow).samples.size();
        QVERIFY(slowAlone > 2 * fastAlone);
        for (int round = 0; round < 3; ++round) {
            RenderedSpeech fastTogether;
            std::thread beside([&] { fastTogether = other->render(fast); });
            const RenderedSpeech slowTogether = m_engine->render(slow);
            beside.join();
            QCOMPARE(fastTogether.samples.size(), fastAlone);
            QCOMPARE(slowTogether.samples.size(), slowAlone);
        }
        other.reset();
        QCOMPARE(m_engine->render(slow).samples.size(), slowAlone);
    }

    void cleanupTestCase() { m_engine.reset(); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
};

QTEST_GUILESS_MAIN(TestFliteVoices)
#include "test_flite_voices.moc"
