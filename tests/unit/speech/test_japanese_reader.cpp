// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/JapaneseReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using cardeon::speech::JapaneseReader;
using cardeon::speech::SpokenText;

class TestJapaneseReader : public QObject
{
    Q_OBJECT
private slots:
    void dictionaryIsThere();
    void readings_data();
    void readings();
    void taggedText_data();
    void taggedText();
    void readingsPointBackAtTheWrittenText_data();
    void readingsPointBackAtTheWrittenText();
    void withoutDictionaryTextPassesThrough_data();
    void withoutDictionaryTextPassesThrough();
    void readingsStayWhateverTheSystemDictionary_data();
    void readingsStayWhateverTheSystemDictionary();
    void systemDictionaryOnlyOfAKnownLayout_data();
    void systemDictionaryOnlyOfAKnownLayout();
};

namespace {

// MeCab's configuration for the rest of a test: a file naming its default dictionary.
class SystemDictionary
{
public:
    explicit SystemDictionary(const QString &folder)
    {
        QFile rc(m_dir.filePath(u"mecabrc"_qs));
        if (rc.open(QIODevice::WriteOnly))
            rc.write("dicdir = " + QFile::encodeName(folder) + "\n");
        m_saved = qgetenv("MECABRC");
        qputenv("MECABRC", QFile::encodeName(rc.fileName()));
    }
    ~SystemDictionary() { qputenv("MECABRC", m_saved); }
    SystemDictionary(const SystemDictionary &) = delete;
    SystemDictionary &operator=(const SystemDictionary &) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

const QString NaistJdic = u"/var/lib/mecab/dic/naist-jdic"_qs; // ipadic's layout, other readings
const QString Juman = u"/var/lib/mecab/dic/juman-utf8"_qs; // a layout of its own
const QString Missing = u"/nonexistent/dic"_qs;

bool installedUnlessMissing(const QString &folder)
{
    return folder == Missing || QFileInfo::exists(folder + u"/sys.dic"_qs);
}

} // namespace

void TestJapaneseReader::dictionaryIsThere()
{
    // The build machine has MeCab and its UTF-8 dictionary; without them every test below would
    // only see text passed through.
    JapaneseReader reader;
    QVERIFY(reader.available());
}

void TestJapaneseReader::readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("particle は said wa") << u"駅はどこですか。"_qs << u"エキワ ドコデスカ。"_qs;
    QTest::newRow("particle を said o, long vowel kept")
        << u"日本語を勉強しています。"_qs << u"ニホンゴヲ ベンキョーシテイマス。"_qs;
    QTest::newRow("particle へ said e") << u"学校へ行きます。"_qs << u"ガッコーエ イキマス。"_qs;
    QTest::newRow("greeting ends in wa") << u"こんにちは"_qs << u"コンニチワ"_qs;
    QTest::newRow("small kana and double consonants") << u"ちょっと待って"_qs << u"チョット マッテ"_qs;
    QTest::newRow("long vowels of a place name") << u"東京"_qs << u"トーキョー"_qs;
    QTest::newRow("long-vowel mark never starts a word") << u"きゃりーぱみゅぱみゅ"_qs << u"キャリー パミュパミュ"_qs;
    QTest::newRow("Latin and digit runs left to the voice, set apart")
        << u"Tokyo駅まで2駅です。"_qs << u"Tokyo エキマデ 2 エキデス。"_qs;
    QTest::newRow("full-width digits become a number") << u"２０２６年"_qs << u"2026 ネン"_qs;
    QTest::newRow("full-width decimal point between digits") << u"３．５メートル"_qs << u"3.5 メートル"_qs;
    QTest::newRow("month counter after a number") << u"１２月２５日"_qs << u"12 ガツ 25 ニチ"_qs;
    QTest::newRow("full-width Latin letters") << u"ＡＢＣ社"_qs << u"ABC シャ"_qs;
    QTest::newRow("half-width katakana") << u"ｶﾀｶﾅ"_qs << u"カタカナ"_qs;
    QTest::newRow("punctuation kept as pauses") << u"はい、いいえ！本当？"_qs << u"ハイ、イーエ！ホントー？"_qs;
    QTest::newRow("middle dot becomes a break") << u"東京・大阪"_qs << u"トーキョー オーサカ"_qs;
    QTest::newRow("spaces of the text kept") << u"  駅  です"_qs << u"  エキ  デス"_qs;
    QTest::newRow("text without Japanese untouched") << u"Hello, world. 3/4 & 50%"_qs << u"Hello, world. 3/4 & 50%"_qs;
    QTest::newRow("empty text") << QString() << QString();
}

void TestJapaneseReader::readings()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    JapaneseReader reader;
    QCOMPARE(reader.toSpoken(text), spoken);
}

void TestJapaneseReader::taggedText_data()
{
    QTest::addColumn<QString>("ssml");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("text around an empty tag") << u"<speak>駅は<break time=\"500ms\"/>どこ</speak>"_qs
                                              << u"<speak>エキワ<break time=\"500ms\"/>ドコ</speak>"_qs;
    QTest::newRow("attribute values untouched, also with kanji and '>'")
        << u"<speak><mark name='駅>は'/>駅</speak>"_qs << u"<speak><mark name='駅>は'/>エキ</speak>"_qs;
    QTest::newRow("character references kept")
        << u"<speak>&lt;駅&gt; &amp; 東京</speak>"_qs << u"<speak>&lt;エキ&gt; &amp; トーキョー</speak>"_qs;
    QTest::newRow("comments and CDATA kept")
        << u"<speak><!-- 駅 -->駅<![CDATA[東京]]></speak>"_qs << u"<speak><!-- 駅 -->エキ<![CDATA[東京]]></speak>"_qs;
    QTest::newRow("prosody content converted") << u"<speak><prosody rate=\"slow\">日本語</prosody>です</speak>"_qs
                                               << u"<speak><prosody rate=\"slow\">ニホンゴ</prosody>デス</speak>"_qs;
    QTest::newRow("unclosed tag kept as it is") << u"駅<speak"_qs << u"エキ<speak"_qs;
}

void TestJapaneseReader::taggedText()
{
    QFETCH(QString, ssml);
    QFETCH(QString, spoken);
    JapaneseReader reader;
    QCOMPARE(reader.toSpokenSsml(ssml), spoken);
}

// Each row: a stretch of the reading and the written text it must name.
void TestJapaneseReader::readingsPointBackAtTheWrittenText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<QString>("spokenPart");
    QTest::addColumn<QString>("writtenPart");

    QTest::newRow("kanji word and particle") << u"駅はどこですか。"_qs << false << u"エキワ"_qs << u"駅は"_qs;
    QTest::newRow("word after a Latin one") << u"Tokyo駅まで2駅です。"_qs << false << u"エキマデ"_qs << u"駅まで"_qs;
    QTest::newRow("Latin word itself") << u"Tokyo駅まで2駅です。"_qs << false << u"Tokyo"_qs << u"Tokyo"_qs;
    QTest::newRow("full-width digits") << u"２０２６年"_qs << false << u"2026"_qs << u"２０２６"_qs;
    QTest::newRow("half-width katakana") << u"ｶﾀｶﾅです"_qs << false << u"カタカナ"_qs << u"ｶﾀｶﾅ"_qs;
    QTest::newRow("blanks of the text") << u"  駅  です"_qs << false << u"  エキ"_qs << u"  駅"_qs;
    QTest::newRow("text inside markup") << u"<speak><break time=\"1s\"/>東京</speak>"_qs << true << u"トーキョー"_qs
                                        << u"東京"_qs;
    QTest::newRow("markup itself") << u"<speak>東京</speak>"_qs << true << u"<speak>"_qs << u"<speak>"_qs;
}

void TestJapaneseReader::readingsPointBackAtTheWrittenText()
{
    QFETCH(QString, text);
    QFETCH(bool, tagged);
    QFETCH(QString, spokenPart);
    QFETCH(QString, writtenPart);
    JapaneseReader reader;
    const SpokenText spoken = tagged ? reader.toSpokenSsmlMapped(text) : reader.toSpokenMapped(text);
    const qsizetype at = spoken.text().indexOf(spokenPart);
    QVERIFY2(at >= 0, qPrintable(spoken.text()));
    const auto written = spoken.writtenSpan(int(at), int(spokenPart.size()));
    QVERIFY(written);
    QCOMPARE(text.mid(written->start, written->length), writtenPart);
}

void TestJapaneseReader::withoutDictionaryTextPassesThrough_data()
{
    QTest::addColumn<QString>("folder"); // relative to an empty temporary folder
    QTest::newRow("empty folder") << QString();
    QTest::newRow("folder that does not exist") << u"missing"_qs;
    QTest::newRow("name with spaces and a leading dash") << u"-d no such dic"_qs;
}

void TestJapaneseReader::withoutDictionaryTextPassesThrough()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    JapaneseReader reader(folder.isEmpty() ? dir.path() : dir.filePath(folder));
    QVERIFY(!reader.available());
    for (const QString &text : { u"駅はどこですか。"_qs, u"えきはどこですか。"_qs, u"Tokyo"_qs }) {
        QCOMPARE(reader.toSpoken(text), text);
        QCOMPARE(reader.toSpokenSsml(u"<speak>"_qs + text + u"</speak>"_qs), u"<speak>"_qs + text + u"</speak>"_qs);
    }
}

// Another dictionary made the system's default (Debian's naist-jdic packages do so) leaves the
// readings as they are: cardeon reads with its own.
void TestJapaneseReader::readingsStayWhateverTheSystemDictionary_data()
{
    QTest::addColumn<QString>("systemDefault");
    QTest::newRow("naist-jdic, which reads 12月 as one word") << NaistJdic;
    QTest::newRow("JUMAN, laid out otherwise") << Juman;
    QTest::newRow("a folder without a dictionary") << Missing;
}

void TestJapaneseReader::readingsStayWhateverTheSystemDictionary()
{
    QFETCH(QString, systemDefault);
    QVERIFY2(installedUnlessMissing(systemDefault), "scripts/install-deps.sh installs it");
    const SystemDictionary system(systemDefault);
    JapaneseReader reader;
    QVERIFY(reader.available());
    QCOMPARE(reader.toSpoken(u"１２月２５日"_qs), u"12 ガツ 25 ニチ"_qs);
    QCOMPARE(reader.toSpoken(u"駅はどこですか。"_qs), u"エキワ ドコデスカ。"_qs);
    QCOMPARE(reader.toSpoken(u"東京・大阪"_qs), u"トーキョー オーサカ"_qs);
}

// Without cardeon's own dictionary the system's default serves, but only one whose entries carry
// the reading and pronunciation where ipadic's do; another is refused with a logged reason.
void TestJapaneseReader::systemDictionaryOnlyOfAKnownLayout_data()
{
    QTest::addColumn<QString>("systemDefault");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("naist-jdic: ipadic's layout, used") << NaistJdic << true << u"エキワ トーキョー"_qs;
    QTest::newRow("JUMAN: refused") << Juman << false << u"駅は東京"_qs;
    QTest::newRow("no dictionary there") << Missing << false << u"駅は東京"_qs;
}

void TestJapaneseReader::systemDictionaryOnlyOfAKnownLayout()
{
    QFETCH(QString, systemDefault);
    QFETCH(bool, used);
    QFETCH(QString, spoken);
    QVERIFY2(installedUnlessMissing(systemDefault), "scripts/install-deps.sh installs it");
    const SystemDictionary system(systemDefault);
    QTemporaryDir none;
    JapaneseReader reader({ none.filePath(u"ipadic-utf8"_qs) }, JapaneseReader::SystemDictionary::AsFallback);
    if (systemDefault == Juman)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"juman-utf8.*not used: .*not laid out as ipadic"_qs));
    QCOMPARE(reader.available(), used);
    QCOMPARE(reader.toSpoken(u"駅は東京"_qs), spoken);
}

QTEST_APPLESS_MAIN(TestJapaneseReader)
#include "test_japanese_reader.moc"
