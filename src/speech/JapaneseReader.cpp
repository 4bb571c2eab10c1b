// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/JapaneseReader.h"
#include "speech/CounterReading.h"
#include "speech/MarkupTag.h"
#include "speech/WrittenReading.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#ifdef CARDEON_HAVE_MECAB
#include <mecab.h>
#endif

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace cardeon::speech {

namespace {

bool isKana(char32_t c) { return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FF && c != 0x30FB); }

bool isKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x2FFFF) || c == 0x3005 || c == 0x3006 || c == 0x3007;
}

bool isHalfWidthKana(char32_t c) { return c >= 0xFF66 && c <= 0xFF9D; }

bool hasJapaneseLetters(QStringView text)
{
    for (QChar ch : text) {
        const char32_t c = ch.unicode();
        // A high surrogate of planes 2 and 3 starts a rare kanji.
        if (isKana(c) || isKanji(c) || isHalfWidthKana(c) || (c >= 0xD840 && c <= 0xD8BF))
            return true;
    }
    return false;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Full-width digits and Latin letters become ASCII, so the voice reads them as numbers and words
// (it says nothing for "１２"); half-width katakana become full-width; the ideographic space a
// space. A full-width point or comma between digits becomes ASCII too ("３．５" is 3.5). Other
// characters, full-width punctuation included, stay: the voice reads those as pauses.
// Each unit of the result records the span of the text it comes from.
QString normalizeWidths(const QString &text, std::vector<TextSpan> &origin)
{
    QString out;
    out.reserve(text.size());
    origin.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const qsizetype before = out.size();
        qsizetype end = i + 1;
        if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) {
            out.append(QChar(static_cast<char16_t>(c - 0xFEE0)));
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            while (end < text.size() && text.at(end).unicode() >= 0xFF61 && text.at(end).unicode() <= 0xFF9F)
                ++end;
            out.append(text.mid(i, end - i).normalized(QString::NormalizationForm_KC));
        } else if (c == 0x3000) {
            out.append(QLatin1Char(' '));
        } else {
            out.append(QChar(c));
        }
        origin.insert(origin.end(), std::size_t(out.size() - before), TextSpan { int(i), int(end - i) });
        i = end - 1;
    }
    for (qsizetype i = 1; i + 1 < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if ((c == 0xFF0E || c == 0xFF0C) && isDigit(out.at(i - 1)) && isDigit(out.at(i + 1)))
            out[i] = QChar(c == 0xFF0E ? u'.' : u',');
    }
    return out;
}

enum class TokenKind
{
    Japanese,
    Other, // Latin letters, digits: left to the voice
    Symbol,
};

// A stretch of a word and its reading, for the furigana over it.
struct ReadPiece
{
    int start = 0;
    int length = 0;
    QString reading;
};

struct Token
{
    QString spoken;
    QString surface;
    QString reading; // in katakana, as written (トウキョウ, not トーキョー)
    std::vector<ReadPiece> pieces; // when the word was put together from several
    QString leadingSpace; // the blanks the text had before the token
    int start = 0; // where the token's written form starts, after the blanks
    int length = 0;
    TokenKind kind = TokenKind::Other;
    QString partOfSpeech;
    QString subclass;
};

// Kana that cannot begin a word: said alone, the voice calls them "Japanese letter".
bool isTrailingKana(QChar c) { return QStringView(u"ーァィゥェォャュョッヮヵヶぁぃぅぇぉゃゅょっゎ").contains(c); }

// Whether a Japanese word is said together with the word before it, as one phrase: particles,
// auxiliaries, suffixes, dependent words, the verb of a verbal noun ("勉強" + "し"), anything after
// a prefix, and a word that starts with a long-vowel mark or a small kana.
bool joinsPrevious(const Token &token, const Token &previous)
{
    if (!token.spoken.isEmpty() && isTrailingKana(token.spoken.front()))
        return true;
    if (token.partOfSpeech == u"助詞" || token.partOfSpeech == u"助動詞")
        return true;
    if (token.subclass == u"接尾" || token.subclass == u"非自立")
        return true;
    if (previous.partOfSpeech == u"接頭詞")
        return true;
    return token.partOfSpeech == u"動詞" && previous.subclass == u"サ変接続";
}

// The written span behind a stretch of the width-normalized text.
TextSpan writtenOf(const std::vector<TextSpan> &origin, int start, int length)
{
    if (origin.empty())
        return { start, length };
    const auto at = [&](int i) { return origin[std::size_t(std::clamp(i, 0, int(origin.size()) - 1))]; };
    if (length <= 0)
        return { at(start).start, 0 };
    const TextSpan first = at(start);
    const TextSpan last = at(start + length - 1);
    return { first.start, last.start + last.length - first.start };
}

QString katakanaOf(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(static_cast<char16_t>(c.unicode() + 0x60));
    }
    return out;
}

// A word whose reading the deck writes: the kanji and the brackets after them say the reading.
Token writtenToken(const QString &text, const WrittenReading &r)
{
    Token t;
    t.start = r.start;
    t.length = r.markupEnd - r.start;
    t.kind = TokenKind::Japanese;
    t.partOfSpeech = u"名詞"_qs;
    t.surface = text.mid(r.start, r.length);
    t.reading = katakanaOf(r.reading);
    t.spoken = t.reading;
    t.pieces.push_back({ r.start, r.length, t.reading });
    return t;
}

SpokenText join(const QList<Token> &tokens, const std::vector<TextSpan> &origin)
{
    SpokenText out;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens[i];
        const int blanks = int(t.leadingSpace.size());
        for (int b = 0; b < blanks; ++b)
            out.append(QStringView(t.leadingSpace).mid(b, 1), writtenOf(origin, t.start - blanks + b, 1));
        const TextSpan written = writtenOf(origin, t.start, t.length);
        if (i > 0 && t.leadingSpace.isEmpty()) {
            const Token &p = tokens[i - 1];
            // A space between kana and Latin letters keeps the voice from spelling the kana out
            // letter by letter; a space between phrases gives each its own accent.
            const bool kindsDiffer = t.kind != p.kind && t.kind != TokenKind::Symbol && p.kind != TokenKind::Symbol;
            const bool newPhrase
                = t.kind == TokenKind::Japanese && p.kind == TokenKind::Japanese && !joinsPrevious(t, p);
            if (kindsDiffer || newPhrase)
                out.append(u" ", { written.start, 0 });
        }
        out.append(t.spoken, written);
    }
    return out;
}

} // namespace

#ifdef CARDEON_HAVE_MECAB

namespace {

bool isLatinOrDigit(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

QString toKatakana(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(static_cast<char16_t>(c.unicode() + 0x60));
    }
    return out;
}

// Symbols the voice would call by an English name ("Japanese letter"): said as a short break.
QString spokenSymbol(const QString &surface)
{
    QString out = surface;
    out.replace(QChar(0x30FB), QLatin1Char(' ')); // ・
    return out;
}

} // namespace

// The fields of a dictionary entry that matter here (part of speech, its subclass, reading,
// pronunciation), cut out of the comma-separated feature text without splitting all of it.
struct Features
{
    static constexpr int Count = 9;
    std::array<std::string_view, Count> fields {};

    static Features parse(const char *feature)
    {
        Features f;
        const std::string_view all = feature ? std::string_view(feature) : std::string_view();
        std::size_t start = 0;
        for (int i = 0; i < Count && start <= all.size(); ++i) {
            const std::size_t comma = all.find(',', start);
            const std::size_t end = comma == std::string_view::npos ? all.size() : comma;
            f.fields[static_cast<std::size_t>(i)] = all.substr(start, end - start);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        return f;
    }

    QString field(int index) const
    {
        const std::string_view v = fields[static_cast<std::size_t>(index)];
        return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    }
};

struct JapaneseReader::Impl
{
    struct MecabDeleter
    {
        void operator()(mecab_t *m) const { mecab_destroy(m); }
    };

    using Tagger = std::unique_ptr<mecab_t, MecabDeleter>;

    QStringList folders;
    JapaneseReader::SystemDictionary systemDictionary = JapaneseReader::SystemDictionary::Refused;
    bool tried = false;
    Tagger mecab;

    static Tagger open(const QList<QByteArray> &options)
    {
        QList<QByteArray> args { QByteArrayLiteral("cardeon") };
        args += options;
        std::array<char *, 8> argv {};
        for (qsizetype i = 0; i < args.size() && i < qsizetype(argv.size()); ++i)
            argv[static_cast<std::size_t>(i)] = args[i].data();
        return Tagger(mecab_new(static_cast<int>(args.size()), argv.data()));
    }

    // Why this dictionary cannot give the readings, empty when it can. Only a UTF-8 dictionary
    // reads our text (an EUC-JP one answers with garbage), and only ipadic's layout of an entry
    // (naist-jdic shares it) has the reading and the pronunciation where they are looked for:
    // UniDic and JUMAN put other fields there and would give wrong readings, not none.
    static QString refusalOf(mecab_t *m)
    {
        const mecab_dictionary_info_t *info = mecab_dictionary_info(m);
        const QByteArray charset = info && info->charset ? QByteArray(info->charset).toLower() : QByteArray();
        if (charset != "utf-8" && charset != "utf8")
            return QStringLiteral("its text encoding is %1, not UTF-8").arg(QString::fromLatin1(charset));
        const QByteArray probe = QStringLiteral("駅は").toUtf8();
        QList<Features> entries;
        for (const mecab_node_t *node = mecab_sparse_tonode2(m, probe.constData(), std::size_t(probe.size())); node;
             node = node->next) {
            if (node->stat != MECAB_BOS_NODE && node->stat != MECAB_EOS_NODE)
                entries.append(Features::parse(node->feature));
        }
        const bool ipadicLayout = entries.size() == 2 && entries[0].field(0) == u"名詞"
            && entries[0].field(1) == u"一般" && entries[0].field(7) == u"エキ" && entries[0].field(8) == u"エキ"
            && entries[1].field(0) == u"助詞" && entries[1].field(8) == u"ワ";
        if (!ipadicLayout)
            return QStringLiteral("its entries are not laid out as ipadic's (a UniDic or JUMAN dictionary?)");
        return {};
    }

    static Tagger usable(Tagger m, const QString &name)
    {
        if (!m)
            return m;
        if (const QString refusal = refusalOf(m.get()); !refusal.isEmpty()) {
            const mecab_dictionary_info_t *info = mecab_dictionary_info(m.get());
            const QString file = info && info->filename ? QFile::decodeName(info->filename) : name;
            qWarning("Japanese readings: MeCab's dictionary %s is not used: %s", qUtf8Printable(file),
                qUtf8Printable(refusal));
            m.reset();
        }
        return m;
    }

    // The dictionary loads on first use, on the thread that converts, never at start-up.
    mecab_t *tagger()
    {
        if (tried)
            return mecab.get();
        tried = true;
        // A folder of our own choice needs no system configuration file.
        for (const QString &folder : folders) {
            if (!mecab && QFileInfo(QDir(folder).filePath(QStringLiteral("sys.dic"))).isFile())
                mecab = usable(open({ "-r", "/dev/null", "-d", QFile::encodeName(folder) }), folder);
        }
        if (!mecab && systemDictionary == JapaneseReader::SystemDictionary::AsFallback)
            mecab = usable(open({}), QStringLiteral("(the system's default)"));
        return mecab.get();
    }

    // After a number the dictionary reads some counters as words of their own (月 as ツキ).
    static QString counterReading(const QString &surface)
    {
        static constexpr std::array<std::pair<char16_t, const char16_t *>, 11> Counters { {
            { u'月', u"ガツ" },
            { u'時', u"ジ" },
            { u'分', u"フン" },
            { u'秒', u"ビョー" },
            { u'歳', u"サイ" },
            { u'才', u"サイ" },
            { u'円', u"エン" },
            { u'回', u"カイ" },
            { u'個', u"コ" },
            { u'度', u"ド" },
            { u'号', u"ゴー" },
        } };
        if (surface.size() != 1)
            return {};
        for (const auto &[kanji, reading] : Counters) {
            if (surface.front() == QChar(kanji))
                return QString::fromUtf16(reading);
        }
        return {};
    }

    QList<Token> tokens(const QString &text, int offset = 0)
    {
        QList<Token> out;
        if (text.isEmpty())
            return out;
        const QByteArray utf8 = text.toUtf8();
        const mecab_node_t *node = mecab_sparse_tonode2(tagger(), utf8.constData(), static_cast<size_t>(utf8.size()));
        const char *cursor = utf8.constData();
        const char *end = utf8.constData() + utf8.size();
        int position = offset; // in UTF-16 units of the text

        for (; node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
                continue;
            if (node->surface < cursor || node->surface + node->length > end)
                continue;
            Token t;
            t.leadingSpace = QString::fromUtf8(cursor, node->surface - cursor);
            const QString surface = QString::fromUtf8(node->surface, node->length);
            cursor = node->surface + node->length;
            t.start = position + int(t.leadingSpace.size());
            t.length = int(surface.size());
            position = t.start + t.length;
            const Features features = Features::parse(node->feature);
            t.partOfSpeech = features.field(0);
            t.subclass = features.field(1);
            t.surface = surface;
            t.reading = writtenReading(surface, features);
            if (t.partOfSpeech == u"記号" && !hasJapaneseLetters(surface)) {
                t.kind = TokenKind::Symbol;
                t.spoken = spokenSymbol(surface);
            } else if (hasJapaneseLetters(surface)) {
                t.kind = TokenKind::Japanese;
                const bool afterNumber
                    = !out.isEmpty() && out.back().kind == TokenKind::Other && isDigit(out.back().spoken.back());
                const QString counter = afterNumber ? counterReading(surface) : QString();
                t.spoken = counter.isEmpty() ? pronunciation(surface, features) : counter;
            } else {
                bool latin = false;
                for (QChar c : surface)
                    latin = latin || isLatinOrDigit(c);
                t.kind = latin ? TokenKind::Other : TokenKind::Symbol;
                t.spoken = latin ? surface : spokenSymbol(surface);
            }
            out.append(t);
        }
        if (cursor < end) {
            Token rest;
            rest.leadingSpace = QString::fromUtf8(cursor, end - cursor);
            rest.start = position + int(rest.leadingSpace.size());
            rest.kind = TokenKind::Symbol;
            out.append(rest);
        }
        readNumbers(out);
        return out;
    }

    static bool isNumeral(const Token &t)
    {
        return t.partOfSpeech == u"名詞" && t.subclass == u"数" && CounterReading::isNumber(t.surface);
    }

    static bool isAsciiNumber(const QString &surface) { return !surface.isEmpty() && isDigit(surface.front()); }

    // A number and the counter after it are read together, with the sound changes the dictionary
    // misses when it reads them piece by piece (三百 サンビャク, 一本 イッポン, 一人 ヒトリ).
    static void readNumbers(QList<Token> &tokens)
    {
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            if (!isNumeral(tokens[i]))
                continue;
            qsizetype j = i + 1;
            QString number = tokens[i].surface;
            while (j < tokens.size() && tokens[j].leadingSpace.isEmpty() && isNumeral(tokens[j])
                && isAsciiNumber(tokens[j].surface) == isAsciiNumber(number)) {
                number += tokens[j].surface;
                ++j;
            }
            const bool ascii = isAsciiNumber(number);
            const auto isPoint = [&](qsizetype k) {
                return k >= 0 && k < tokens.size() && (tokens[k].surface == u"." || tokens[k].surface == u",");
            };
            // 3.5 and 10,000 are the voice's to read.
            if (ascii && (isPoint(i - 1) || isPoint(j))) {
                i = j - 1;
                continue;
            }
            const bool counted = j < tokens.size() && tokens[j].leadingSpace.isEmpty()
                && tokens[j].kind == TokenKind::Japanese
                && ((tokens[j].subclass == u"接尾" && !ascii) || CounterReading::hasRule(tokens[j].surface));
            if (!counted && ascii) {
                i = j - 1;
                continue;
            }
            Token merged;
            merged.leadingSpace = tokens[i].leadingSpace;
            merged.start = tokens[i].start;
            merged.kind = TokenKind::Japanese;
            merged.partOfSpeech = u"名詞"_qs;
            merged.subclass = u"数"_qs;
            const int numberLength = tokens[j - 1].start + tokens[j - 1].length - merged.start;
            if (counted) {
                const Token &counter = tokens[j];
                const QString counterSays = counterReading(counter.surface);
                const std::optional<CounterReading::Counted> said = CounterReading::ofCounted(
                    number, counter.surface, counterSays.isEmpty() ? counter.reading : counterSays);
                if (!said) {
                    i = j - 1;
                    continue;
                }
                merged.length = counter.start + counter.length - merged.start;
                merged.surface = number + counter.surface;
                merged.reading = said->number + said->counter;
                if (said->counter.isEmpty()) {
                    merged.pieces.push_back({ merged.start, merged.length, said->number });
                } else {
                    merged.pieces.push_back({ merged.start, numberLength, said->number });
                    merged.pieces.push_back({ counter.start, counter.length, said->counter });
                }
                ++j;
            } else {
                merged.length = numberLength;
                merged.surface = number;
                merged.reading = CounterReading::ofNumber(number);
            }
            merged.spoken = merged.reading;
            tokens.erase(tokens.begin() + i, tokens.begin() + j);
            tokens.insert(i, merged);
        }
    }

    // The word's reading as it is written, for the furigana; its own kana when it has none.
    static QString writtenReading(const QString &surface, const Features &features)
    {
        QString value = features.field(7);
        if (!value.isEmpty() && value != u"*" && hasJapaneseLetters(value))
            return value;
        return toKatakana(surface);
    }

    // The text's words, a reading the deck writes in brackets standing for the kanji before it.
    QList<Token> read(const QString &text)
    {
        QList<Token> out;
        int at = 0;
        for (const WrittenReading &r : writtenReadings(text)) {
            out += tokens(text.mid(at, r.start - at), at);
            out.append(writtenToken(text, r));
            at = r.markupEnd;
        }
        out += tokens(text.mid(at), at);
        return out;
    }

    // The word as it is said (ワ for the particle は), else as it is read, else its own kana.
    static QString pronunciation(const QString &surface, const Features &features)
    {
        for (int index : { 8, 7 }) {
            QString value = features.field(index);
            if (!value.isEmpty() && value != u"*" && hasJapaneseLetters(value))
                return value;
        }
        return toKatakana(surface);
    }
};

#else

struct JapaneseReader::Impl
{
    QStringList folders;
    JapaneseReader::SystemDictionary systemDictionary = JapaneseReader::SystemDictionary::Refused;
    void *tagger() { return nullptr; }
    QList<Token> read(const QString &text)
    {
        QList<Token> out;
        for (const WrittenReading &r : writtenReadings(text))
            out.append(writtenToken(text, r));
        return out;
    }
};

#endif

QStringList JapaneseReader::ownDictionaryFolders()
{
    return { QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"), QStringLiteral("/usr/share/mecab/dic/ipadic-utf8"),
        QStringLiteral("/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8"),
        QStringLiteral("/usr/local/lib/mecab/dic/ipadic-utf8") };
}

JapaneseReader::JapaneseReader()
    : JapaneseReader(ownDictionaryFolders(), SystemDictionary::AsFallback)
{
}

JapaneseReader::JapaneseReader(const QString &dictionaryDir)
    : JapaneseReader(QStringList { dictionaryDir }, SystemDictionary::Refused)
{
}

JapaneseReader::JapaneseReader(const QStringList &folders, SystemDictionary systemDictionary)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->folders = folders;
    m_impl->systemDictionary = systemDictionary;
}

JapaneseReader::~JapaneseReader() = default;

bool JapaneseReader::available() const { return m_impl->tagger() != nullptr; }

QString JapaneseReader::toSpoken(const QString &text) const { return toSpokenMapped(text).text(); }

QString JapaneseReader::toSpokenSsml(const QString &ssml) const { return toSpokenSsmlMapped(ssml).text(); }

SpokenText JapaneseReader::toSpokenMapped(const QString &text, int offset) const
{
    if (!hasJapaneseLetters(text) || !available())
        return SpokenText::same(text, offset);
    std::vector<TextSpan> origin;
    const QString normalized = normalizeWidths(text, origin);
    for (TextSpan &span : origin)
        span.start += offset;
    return join(m_impl->read(normalized), origin);
}

std::vector<Furigana> JapaneseReader::furigana(const QString &text) const
{
    std::vector<Furigana> out;
    if (!hasJapaneseLetters(text))
        return out;
    std::vector<TextSpan> origin;
    const QString normalized = normalizeWidths(text, origin);
    for (const Token &t : m_impl->read(normalized)) {
        if (t.kind != TokenKind::Japanese)
            continue;
        const std::vector<ReadPiece> whole { { t.start, t.length, t.reading } };
        for (const ReadPiece &piece : t.pieces.empty() ? whole : t.pieces) {
            for (Furigana f :
                furiganaOf(QStringView(normalized).mid(piece.start, piece.length), piece.reading, piece.start)) {
                const TextSpan written = writtenOf(origin, f.start, f.length);
                f.start = written.start;
                f.length = written.length;
                out.push_back(std::move(f));
            }
        }
    }
    return out;
}

SpokenText JapaneseReader::toSpokenSsmlMapped(const QString &ssml) const
{
    if (!hasJapaneseLetters(ssml) || !available())
        return SpokenText::same(ssml);
    // Markup (tags, comments, processing instructions, CDATA) and character references pass
    // untouched; only the text between them is converted.
    SpokenText out;
    qsizetype i = 0;
    const qsizetype n = ssml.size();
    const auto copyUntil = [&](qsizetype from, const QString &terminator) {
        const qsizetype found = ssml.indexOf(terminator, from);
        const qsizetype stop = found < 0 ? n : found + terminator.size();
        out.append(SpokenText::same(ssml.mid(i, stop - i), int(i)));
        i = stop;
    };
    while (i < n) {
        const QStringView rest = QStringView(ssml).mid(i);
        if (rest.startsWith(u"<!--")) {
            copyUntil(i, QStringLiteral("-->"));
        } else if (rest.startsWith(u"<![CDATA[")) {
            copyUntil(i, QStringLiteral("]]>"));
        } else if (rest.startsWith(u'<')) {
            const qsizetype stop = markupTagEnd(ssml, i);
            out.append(SpokenText::same(ssml.mid(i, stop - i), int(i)));
            i = stop;
        } else if (rest.startsWith(u'&')) {
            const qsizetype semicolon = ssml.indexOf(u';', i);
            const qsizetype stop = semicolon < 0 || semicolon - i > 12 ? i + 1 : semicolon + 1;
            out.append(SpokenText::same(ssml.mid(i, stop - i), int(i)));
            i = stop;
        } else {
            qsizetype j = i;
            while (j < n && ssml.at(j) != u'<' && ssml.at(j) != u'&')
                ++j;
            out.append(toSpokenMapped(ssml.mid(i, j - i), int(i)));
            i = j;
        }
    }
    return out;
}

} // namespace cardeon::speech
