// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/EspeakLibrary.h"
#include "speech/JapaneseReader.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using cardeon::speech::EspeakLibrary;
using cardeon::speech::JapaneseReader;

namespace {

// Collects the phoneme names the real engine produces for one utterance.
class PhonemeSink : public EspeakLibrary::Sink
{
public:
    bool samples(const std::int16_t *, std::size_t count) override
    {
        m_samples += count;
        return true;
    }
    bool phoneme(int, QByteArrayView name) override
    {
        m_phonemes.append(QString::fromLatin1(name));
        return true;
    }
    // One blank between names lets a test look for a whole word as a run such as "e k i".
    QString phonemes() const { return m_phonemes.join(QLatin1Char(' ')); }
    std::size_t sampleCount() const { return m_samples; }

private:
    QStringList m_phonemes;
    std::size_t m_samples = 0;
};

// Gives the first voice whose language is exactly "ja", or an empty identifier when there is none,
// which initTestCase() rejects.
QByteArray japaneseVoice()
{
    for (const EspeakLibrary::Voice &v :
        EspeakLibrary::instance().voices(EspeakLibrary::resolveDataFolder(QString()))) {
        if (v.language == u"ja")
            return v.identifier;
    }
    return {};
}

struct Spoken
{
    QString phonemes;
    std::size_t samples = 0;
};

// Speaks one text with the Japanese voice. The two numbers are the same in every call, so two
// results can differ only through their text. A failed synthesis gives a marker in place of the
// phonemes, which no real phoneme list equals.
Spoken speak(const QString &text)
{
    PhonemeSink sink;
    const bool ok = EspeakLibrary::instance().synthesize(
        EspeakLibrary::resolveDataFolder(QString()), japaneseVoice(), 175, 50, text.toUtf8(), false, sink);
    return { ok ? sink.phonemes() : QStringLiteral("<no synthesis>"), sink.sampleCount() };
}

// A language-switch entry such as "(en)": what the voice does for a kanji ("Chinese letter").
bool switchesLanguage(const QString &phonemes) { return phonemes.contains(QLatin1Char('(')); }

} // namespace

class TestJapaneseReaderSpeech : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kanjiAreSpokenAsTheirReadings_data();
    void kanjiAreSpokenAsTheirReadings();
    void mixedPhraseIsSpokenWhole();
    void writtenReadingIsSpokenNotItsBrackets();
    void withoutDictionaryKanaAreStillSpoken();
};

void TestJapaneseReaderSpeech::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, which could not speak anything.
    QVERIFY2(!japaneseVoice().isEmpty(), "espeak-ng has no Japanese voice");
}

void TestJapaneseReaderSpeech::kanjiAreSpokenAsTheirReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    // Written by hand in hiragana, while the reader answers in katakana: the comparison relies on
    // the voice speaking both alike. The particle is spelled わ, as it is said.
    QTest::newRow("station question") << u"駅はどこですか。"_qs << u"えきわ どこですか。"_qs;
    QTest::newRow("studying Japanese") << u"日本語を勉強しています。"_qs << u"にほんごを べんきょーしています。"_qs;
    QTest::newRow("kanji mixed with katakana")
        << u"東京でラーメンを食べた。"_qs << u"トーキョーデ ラーメンヲ タベタ。"_qs;
}

void TestJapaneseReaderSpeech::kanjiAreSpokenAsTheirReadings()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    // As written, the voice skips the kanji (or calls them "Chinese letter"): the words are lost.
    QVERIFY(speak(text).phonemes != speak(reading).phonemes);

    JapaneseReader reader;
    const Spoken converted = speak(reader.toSpoken(text));
    QVERIFY2(!switchesLanguage(converted.phonemes), qPrintable(converted.phonemes));
    QCOMPARE(converted.phonemes, speak(reading).phonemes);
    // Two failed syntheses would carry the same marker and compare equal above; asking for samples
    // rules that out.
    QVERIFY(converted.samples > 0);
}

void TestJapaneseReaderSpeech::mixedPhraseIsSpokenWhole()
{
    JapaneseReader reader;
    const Spoken converted = speak(reader.toSpoken(u"Tokyo駅まで2駅です。"_qs));
    QCOMPARE(converted.phonemes, speak(u"Tokyo えきまで 2 えきです。"_qs).phonemes);
    // Only the Latin word is the voice's own business: after it, no switch of language.
    const qsizetype back = converted.phonemes.lastIndexOf(u"(ja)"_qs);
    // Without a "(ja)" entry the position is -1, and the cut below would start at the wrong place.
    QVERIFY2(back >= 0, qPrintable(converted.phonemes));
    // Skips the 4 characters of "(ja)" itself, whose bracket would otherwise count as a switch in
    // the next check.
    const QString japanese = converted.phonemes.mid(back + 4);
    QVERIFY2(!switchesLanguage(japanese), qPrintable(converted.phonemes));
    // Each Japanese part must be there by its own phonemes, the number 2 as "n i" included, so a
    // dropped word is noticed.
    for (const char *word : { "e k i", "m a d e", "n i", "d e s u" })
        QVERIFY2(japanese.contains(QLatin1String(word)), word);
}

void TestJapaneseReaderSpeech::writtenReadingIsSpokenNotItsBrackets()
{
    JapaneseReader reader;
    // The dictionary reads 日本 にっぽん and 一人 いちにん; the deck's reading and the counter rule win.
    const Spoken converted = speak(reader.toSpoken(u"私は 日本[にほん]へ一人で行く"_qs));
    QCOMPARE(converted.phonemes, speak(u"わたしわ にほんえ ひとりで いく"_qs).phonemes);
    QVERIFY(converted.phonemes != speak(u"わたしわ にっぽんえ いちにんで いく"_qs).phonemes);
    QVERIFY(converted.samples > 0);
}

void TestJapaneseReaderSpeech::withoutDictionaryKanaAreStillSpoken()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // An empty folder holds no dictionary, so toSpoken() hands the kana back as written and both
    // calls of speak() get the same text.
    JapaneseReader reader(empty.path());
    const QString kana = u"えきは どこですか。"_qs;
    const Spoken spoken = speak(reader.toSpoken(kana));
    QCOMPARE(spoken.phonemes, speak(kana).phonemes);
    QVERIFY(!switchesLanguage(spoken.phonemes));
    QVERIFY(spoken.samples > 0);
    // Kanji come out as before, but nothing fails and the sentence is still spoken.
    QVERIFY(speak(reader.toSpoken(u"駅はどこですか。"_qs)).samples > 0);
}

QTEST_APPLESS_MAIN(TestJapaneseReaderSpeech)
#include "test_japanese_reader_speech.moc"
