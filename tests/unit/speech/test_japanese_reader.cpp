// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/JapaneseReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using cardeon::speech::JapaneseReader;
using cardeon::speech::SpokenText;

// Checks how Japanese text is turned into kana for a voice, into furigana over its kanji, and back
// into positions of the written text, with and without a MeCab dictionary. Rows filled in by a
// _data function reach the test of the same name through QFETCH, and each run builds its own
// JapaneseReader, so no reader is shared between rows. The strings expected of the default reader
// rest on the dictionary that dictionaryIsThere() asks for. The last two tests change the process
// environment through SystemDictionary, which has to be in place before the reader is used.
class TestJapaneseReader : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs private slots in the order of declaration, so a missing dictionary is reported
    // here before the tests that depend on it. A slot ending in _data is not run as a test but
    // feeds the slot named without the suffix.
    void dictionaryIsThere();
    void readings_data();
    void readings();
    void numbersAndCounters_data();
    void numbersAndCounters();
    void writtenReadingsAreSpoken_data();
    void writtenReadingsAreSpoken();
    void furiganaOverKanjiOnly_data();
    void furiganaOverKanjiOnly();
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
    // Writes the file into its own temporary folder and points MECABRC at it. The variable belongs
    // to the whole process, so objects of this class may only be nested, never overlap in another
    // order, or the wrong value is put back.
    explicit SystemDictionary(const QString &folder)
    {
        // Being local, the file is flushed and closed when the constructor ends, so its line is on
        // disk before the test goes on.
        QFile rc(m_dir.filePath(u"mecabrc"_qs));
        if (rc.open(QIODevice::WriteOnly))
            rc.write("dicdir = " + QFile::encodeName(folder) + "\n");
        // Has to come before qputenv, which overwrites the value.
        m_saved = qgetenv("MECABRC");
        qputenv("MECABRC", QFile::encodeName(rc.fileName()));
    }
    // The body runs before the members are destroyed, so the variable stops naming the file before
    // m_dir deletes it.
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

// Tells a dictionary that is not installed from one that is absent on purpose. Without this check
// a row for an uninstalled dictionary would quietly test the same thing as the Missing row. MeCab
// keeps a compiled dictionary in sys.dic, so an empty folder does not count as installed.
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
    // Column names and types must match the QFETCH lines of the test, which looks them up by name
    // at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("particle は said wa") << u"駅はどこですか。"_qs << u"エキワ ドコデスカ。"_qs;
    QTest::newRow("particle を said o, long vowel kept")
        << u"日本語を勉強しています。"_qs << u"ニホンゴヲ ベンキョーシテイマス。"_qs;
    QTest::newRow("particle へ said e") << u"学校へ行きます。"_qs << u"ガッコーエ イキマス。"_qs;
    QTest::newRow("greeting ends in wa") << u"こんにちは"_qs << u"コンニチワ"_qs;
    QTest::newRow("small kana and double consonants") << u"ちょっと待って"_qs << u"チョット マッテ"_qs;
    QTest::newRow("long vowels of a place name") << u"東京"_qs << u"トーキョー"_qs;
    // A break put before the mark would leave a word beginning with ー, so the break falls after
    // it: キャリー, then パミュパミュ.
    QTest::newRow("long-vowel mark never starts a word") << u"きゃりーぱみゅぱみゅ"_qs << u"キャリー パミュパミュ"_qs;
    QTest::newRow("Latin and digit runs left to the voice, set apart")
        << u"Tokyo駅まで2駅です。"_qs << u"Tokyo エキマデ 2 エキデス。"_qs;
    // Full-width digits are read out as a number together with the counter, 2026 as ニセン, ニジュウ, ロク
    // and then ネン, whereas the ASCII 2 in the row above stays a digit. Numbers keep the written ウ
    // of ジュウ, while dictionary words such as トーキョー get the long-vowel mark.
    QTest::newRow("full-width digits become a number") << u"２０２６年"_qs << u"ニセンニジュウロクネン"_qs;
    // With a decimal point between them the digits are not read out: they only become ASCII, and a
    // space sets them apart from the word.
    QTest::newRow("full-width decimal point between digits") << u"３．５メートル"_qs << u"3.5 メートル"_qs;
    QTest::newRow("month counter after a number") << u"１２月２５日"_qs << u"ジュウニガツ ニジュウゴニチ"_qs;
    QTest::newRow("full-width Latin letters") << u"ＡＢＣ社"_qs << u"ABC シャ"_qs;
    QTest::newRow("half-width katakana") << u"ｶﾀｶﾅ"_qs << u"カタカナ"_qs;
    QTest::newRow("punctuation kept as pauses") << u"はい、いいえ！本当？"_qs << u"ハイ、イーエ！ホントー？"_qs;
    QTest::newRow("middle dot becomes a break") << u"東京・大阪"_qs << u"トーキョー オーサカ"_qs;
    // Breaks are added between phrases, but blanks already there are neither merged nor trimmed:
    // two in front and two in the middle come back as two and two.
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

void TestJapaneseReader::numbersAndCounters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    // Grouped by counter, because the sound change depends on both the number and the counter: 一本
    // is いっぽん, 三本 さんぼん, yet 四本 よんほん. Some words are irregular as a whole, such as 二十歳 はたち. The
    // last three rows start with ASCII digits and take the other branch of the test.
    const std::initializer_list<std::pair<const char16_t *, const char16_t *>> cases {
        { u"一人", u"ひとり" },
        { u"二人", u"ふたり" },
        { u"三人", u"さんにん" },
        { u"四人", u"よにん" },
        { u"十四人", u"じゅうよにん" },
        { u"何人", u"なんにん" },
        { u"三百", u"さんびゃく" },
        { u"六百", u"ろっぴゃく" },
        { u"八百", u"はっぴゃく" },
        { u"三千", u"さんぜん" },
        { u"八千", u"はっせん" },
        { u"二千二十六", u"にせんにじゅうろく" },
        { u"一万", u"いちまん" },
        { u"三百円", u"さんびゃくえん" },
        { u"四円", u"よえん" },
        { u"一階", u"いっかい" },
        { u"三階", u"さんがい" },
        { u"六階", u"ろっかい" },
        { u"何階", u"なんがい" },
        { u"一ヶ月", u"いっかげつ" },
        { u"三ヶ月", u"さんかげつ" },
        { u"六か月", u"ろっかげつ" },
        { u"十ヶ月", u"じゅっかげつ" },
        { u"一本", u"いっぽん" },
        { u"二本", u"にほん" },
        { u"三本", u"さんぼん" },
        { u"四本", u"よんほん" },
        { u"六本", u"ろっぽん" },
        { u"八本", u"はっぽん" },
        { u"十本", u"じゅっぽん" },
        { u"百本", u"ひゃっぽん" },
        { u"千本", u"せんぼん" },
        { u"何本", u"なんぼん" },
        { u"一杯", u"いっぱい" },
        { u"三杯", u"さんばい" },
        { u"一匹", u"いっぴき" },
        { u"三匹", u"さんびき" },
        { u"六匹", u"ろっぴき" },
        { u"一分", u"いっぷん" },
        { u"三分", u"さんぷん" },
        { u"四分", u"よんぷん" },
        { u"五分", u"ごふん" },
        { u"十分間", u"じゅっぷんかん" },
        { u"三十分", u"さんじゅっぷん" },
        { u"四時間", u"よじかん" },
        { u"一個", u"いっこ" },
        { u"六個", u"ろっこ" },
        { u"一回", u"いっかい" },
        { u"百回", u"ひゃっかい" },
        { u"三軒", u"さんげん" },
        { u"一冊", u"いっさつ" },
        { u"六冊", u"ろくさつ" },
        { u"八冊", u"はっさつ" },
        { u"三足", u"さんぞく" },
        { u"一歳", u"いっさい" },
        { u"二十歳", u"はたち" },
        { u"一週間", u"いっしゅうかん" },
        { u"二日", u"ふつか" },
        { u"三日", u"みっか" },
        { u"八日", u"ようか" },
        { u"十日", u"とおか" },
        { u"十四日", u"じゅうよっか" },
        { u"二十日", u"はつか" },
        { u"十一日", u"じゅういちにち" },
        { u"四時", u"よじ" },
        { u"七時", u"しちじ" },
        { u"九時", u"くじ" },
        { u"十時", u"じゅうじ" },
        { u"一頭", u"いっとう" },
        { u"3本", u"さんぼん" },
        { u"1ヶ月", u"いっかげつ" },
        { u"12月", u"じゅうにがつ" },
    };
    for (const auto &[text, reading] : cases) {
        const QString t = QString::fromUtf16(text);
        QTest::newRow(qPrintable(t)) << t << QString::fromUtf16(reading);
    }
}

// The kana of the furigana, the digits as written: what a learner reads, sound changes and all.
void TestJapaneseReader::numbersAndCounters()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    JapaneseReader reader;
    // The text as a learner reads it: each kanji run in its furigana, the kana as written.
    QString shown = text;
    const std::vector<cardeon::speech::Furigana> runs = reader.furigana(text);
    // Goes from the last run to the first because a replacement changes the length of the text. In
    // 三百円, putting さんびゃく over 三百 first would move 円 from position 2 to 5, and its own start would
    // then be wrong. This relies on the runs being in text order.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        shown.replace(run->start, run->length, run->reading);
    // What follows the leading digits: 3本 is shown as 3ぼん, which leaves ぼん, the end of さんぼん.
    const QString afterDigits = shown.mid(shown.indexOf(QRegularExpression(u"\\D"_qs)));
    // Kanji numerals are not digits to QChar, so 三本 is compared whole. For 3本 only the ending can
    // be compared, and afterDigits must differ from shown to prove that the digits are still
    // there. This branch does not call toHiragana, so 1ヶ月 passes only if the ヶ is covered by a run
    // too.
    if (text.front().isDigit()) // digits carry no furigana
        QVERIFY2(reading.endsWith(afterDigits) && afterDigits != shown, qPrintable(shown));
    else
        QCOMPARE(cardeon::speech::toHiragana(shown), reading);
    // The voice hears the same reading.
    QCOMPARE(cardeon::speech::toHiragana(reader.toSpoken(text)), reading);
}

void TestJapaneseReader::writtenReadingsAreSpoken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("reading after a space replaces the dictionary's")
        << u"私は 日本[にっぽん]が好きです"_qs << u"ワタシワ ニッポンガ スキデス"_qs;
    QTest::newRow("reading at the line start") << u"明日[あした]行きます"_qs << u"アシタ イキマス"_qs;
    // The reading is spoken as written, トウキョウ, not with the long-vowel mark the dictionary gives
    // in トーキョー.
    QTest::newRow("katakana reading") << u"東京[トウキョウ]"_qs << u"トウキョウ"_qs;
    // A reading in brackets needs kana inside and kanji in front. Here the inside is kanji, so the
    // brackets stay and 円 is read like other text; in the next row the word in front is kana.
    QTest::newRow("brackets without kana are text") << u"値段[円]"_qs << u"ネダン[エン]"_qs;
    QTest::newRow("brackets after kana are text") << u"ねこ[いぬ]"_qs << u"ネコ[イヌ]"_qs;
    QTest::newRow("without brackets as before") << u"日本が好き"_qs << u"ニッポンガ スキ"_qs;
}

void TestJapaneseReader::writtenReadingsAreSpoken()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    JapaneseReader reader;
    QCOMPARE(reader.toSpoken(text), spoken);
}

void TestJapaneseReader::furiganaOverKanjiOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("runs"); // each as "kanji:reading", space-separated
    QTest::newRow("okurigana carry none") << u"食べる"_qs << u"食:た"_qs;
    // One word gives two runs: り and い are taken out of とりあつかい, leaving と for 取 and あつか for 扱.
    QTest::newRow("kana between kanji carry none") << u"取り扱い"_qs << u"取:と 扱:あつか"_qs;
    QTest::newRow("a sentence") << u"私は駅に行きます"_qs << u"私:わたし 駅:えき 行:い"_qs;
    QTest::newRow("katakana, Latin and digits carry none") << u"ABCの2つのテスト"_qs << QString();
    // Furigana follow the spelling, とうきょう, where the voice is given the pronunciation トーキョー.
    QTest::newRow("long vowels as written") << u"東京へ"_qs << u"東京:とうきょう"_qs;
    QTest::newRow("written reading shown, brackets not read")
        << u"私は 日本[にほん]へ"_qs << u"私:わたし 日本:にほん"_qs;
    // ｶﾞ takes two characters in the text but is one kana, so 代 starts at 3. A start counted in
    // full-width kana would be 2 and would pick out ｽ.
    QTest::newRow("half-width kana before kanji") << u"ｶﾞｽ代"_qs << u"代:だい"_qs;
    QTest::newRow("iteration mark belongs to the kanji") << u"時々"_qs << u"時々:ときどき"_qs;
    // The counter keeps a run of its own, and the changed sound びゃく stays with the number.
    QTest::newRow("counter") << u"三百円です"_qs << u"三百:さんびゃく 円:えん"_qs;
}

void TestJapaneseReader::furiganaOverKanjiOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, runs);
    JapaneseReader reader;
    QStringList found;
    // The kanji are cut from the written text by the run's own start and length, so a wrong
    // position shows up as a wrong character and not only a wrong reading.
    for (const cardeon::speech::Furigana &f : reader.furigana(text))
        found << text.mid(f.start, f.length) + u':' + f.reading;
    QCOMPARE(found.join(u' '), runs);
}

void TestJapaneseReader::taggedText_data()
{
    QTest::addColumn<QString>("ssml");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("text around an empty tag") << u"<speak>駅は<break time=\"500ms\"/>どこ</speak>"_qs
                                              << u"<speak>エキワ<break time=\"500ms\"/>ドコ</speak>"_qs;
    // A tag does not end at a '>' inside quotes. Stopping at the first one would take the rest of
    // the attribute for text and convert its は.
    QTest::newRow("attribute values untouched, also with kanji and '>'")
        << u"<speak><mark name='駅>は'/>駅</speak>"_qs << u"<speak><mark name='駅>は'/>エキ</speak>"_qs;
    QTest::newRow("character references kept")
        << u"<speak>&lt;駅&gt; &amp; 東京</speak>"_qs << u"<speak>&lt;エキ&gt; &amp; トーキョー</speak>"_qs;
    // CDATA is character data in XML, yet it is copied unread like a comment, so the 東京 in it
    // stays kanji.
    QTest::newRow("comments and CDATA kept")
        << u"<speak><!-- 駅 -->駅<![CDATA[東京]]></speak>"_qs << u"<speak><!-- 駅 -->エキ<![CDATA[東京]]></speak>"_qs;
    QTest::newRow("prosody content converted") << u"<speak><prosody rate=\"slow\">日本語</prosody>です</speak>"_qs
                                               << u"<speak><prosody rate=\"slow\">ニホンゴ</prosody>デス</speak>"_qs;
    // Without a closing '>' everything from the '<' to the end is copied, while the text before it
    // is still converted.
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
    // The spaces the reader adds around the word belong to no written text, and the span must not
    // reach into its neighbours Tokyo and 2.
    QTest::newRow("word after a Latin one") << u"Tokyo駅まで2駅です。"_qs << false << u"エキマデ"_qs << u"駅まで"_qs;
    QTest::newRow("Latin word itself") << u"Tokyo駅まで2駅です。"_qs << false << u"Tokyo"_qs << u"Tokyo"_qs;
    // Eleven kana lead back to five characters, so the span cannot come from counting characters
    // one for one.
    QTest::newRow("full-width digits and their counter")
        << u"２０２６年"_qs << false << u"ニセンニジュウロクネン"_qs << u"２０２６年"_qs;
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
    // Takes the first match, so a row needs a stretch whose first occurrence is the one meant: エキ
    // alone would be ambiguous in a sentence with エキマデ and エキデス.
    const qsizetype at = spoken.text().indexOf(spokenPart);
    QVERIFY2(at >= 0, qPrintable(spoken.text()));
    const auto written = spoken.writtenSpan(int(at), int(spokenPart.size()));
    // Must precede the uses of written below: QVERIFY leaves the function on failure, so an empty
    // result is not dereferenced.
    QVERIFY(written);
    QCOMPARE(text.mid(written->start, written->length), writtenPart);
}

void TestJapaneseReader::withoutDictionaryTextPassesThrough_data()
{
    QTest::addColumn<QString>("folder"); // relative to an empty temporary folder
    QTest::newRow("empty folder") << QString();
    QTest::newRow("folder that does not exist") << u"missing"_qs;
    // Put unquoted into a string of options, this name would fall apart into -d and three further
    // words.
    QTest::newRow("name with spaces and a leading dash") << u"-d no such dic"_qs;
}

void TestJapaneseReader::withoutDictionaryTextPassesThrough()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A reader given only a folder must not turn to the system's dictionary, so available() is
    // false even on a machine that has one.
    JapaneseReader reader(folder.isEmpty() ? dir.path() : dir.filePath(folder));
    QVERIFY(!reader.available());
    // Without a dictionary nothing is converted at all: hiragana stay hiragana, the particle は is
    // not changed to wa and no breaks are added.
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
    // Declared before the reader, so the variable is set when the reader is built and is restored
    // only after the reader is gone.
    const SystemDictionary system(systemDefault);
    JapaneseReader reader;
    QVERIFY(reader.available());
    // Told apart from a dictionary that has 12月 as a single word by the number being read out with
    // its counter.
    QCOMPARE(reader.toSpoken(u"１２月２５日"_qs), u"ジュウニガツ ニジュウゴニチ"_qs);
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
    // The folder named here does not exist inside the empty temporary one, which leaves only the
    // fallback. JapaneseReader::SystemDictionary is the reader's own option, not the helper class
    // above.
    JapaneseReader reader({ none.filePath(u"ipadic-utf8"_qs) }, JapaneseReader::SystemDictionary::AsFallback);
    // ignoreMessage also fails the test if the message never comes, so this checks the reason for
    // the refusal. It has to be registered before the warning is logged, which means the
    // dictionary must not be tried until available() is called; if the constructor came to do so,
    // this would have to move above it.
    if (systemDefault == Juman)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"juman-utf8.*not used: .*not laid out as ipadic"_qs));
    QCOMPARE(reader.available(), used);
    QCOMPARE(reader.toSpoken(u"駅は東京"_qs), spoken);
}

// Runs without an application object, so the reader has to work without one. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestJapaneseReader)
#include "test_japanese_reader.moc"
