// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/CounterReading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace cardeon::speech {

namespace {

// What a number ends with as it is said: the piece whose sound the counter after it changes.
enum class Tail
{
    // Zero to Nine stay in digit order, because sayBelowTenThousand adds the units digit to Zero
    // to get the tail.
    Zero,
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Ten,
    Hundred,
    Thousand,
    Large, // 万, 億, 兆
    What, // 何
};

struct SaidNumber
{
    QString reading;
    Tail tail = Tail::Zero;
    // Also 0 for 何, so a test on the value alone cannot tell it from zero; the tail can.
    std::uint64_t value = 0;
};

constexpr std::array<const char16_t *, 10> DigitReadings { u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン", u"ゴ", u"ロク",
    u"ナナ", u"ハチ", u"キュウ" };

int kanjiDigit(QChar c)
{
    // A character's position in this string is its digit value, so the order matters.
    static constexpr std::u16string_view Digits = u"〇一二三四五六七八九";
    const auto at = Digits.find(c.unicode());
    return at == std::u16string_view::npos ? -1 : int(at);
}

std::uint64_t kanjiUnit(QChar c)
{
    switch (c.unicode()) {
    case u'十':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    case u'万':
        return 10'000;
    case u'億':
        return 100'000'000;
    case u'兆':
        return 1'000'000'000'000;
    default:
        // 0 marks a character that is no unit, which lets valueOf reject it.
        return 0;
    }
}

// Below this limit the count of 兆 is at most 9999, the largest number sayBelowTenThousand takes.
constexpr std::uint64_t Limit = 10'000'000'000'000'000; // 一京: no reading beyond

std::optional<std::uint64_t> valueOf(QStringView text)
{
    // Sixteen plain digits give at most 9,999,999,999,999,999, which is why the digit-by-digit
    // branch can return without comparing against Limit.
    if (text.isEmpty() || text.size() > 16)
        return std::nullopt;
    // Both flags describe the whole text. A mixture such as 2万 clears both and is then rejected
    // below, since the place-value loop knows no ASCII digits.
    bool ascii = true;
    bool kanjiDigitsOnly = true;
    for (QChar c : text) {
        ascii = ascii && c >= u'0' && c <= u'9';
        kanjiDigitsOnly = kanjiDigitsOnly && kanjiDigit(c) >= 0;
    }
    if (ascii || kanjiDigitsOnly) {
        // Written digit by digit (2026, 二〇二六): a number read by its places.
        std::uint64_t value = 0;
        for (QChar c : text)
            value = value * 10 + std::uint64_t(ascii ? c.unicode() - u'0' : kanjiDigit(c));
        return value;
    }
    // total holds the groups closed by 万, 億 or 兆, section the part under ten thousand being built,
    // digits the figure still waiting for its unit. 二千三百万五 goes 2, 2000, 2300, then 万 moves
    // 23,000,000 into total, and the last 5 makes 23,000,005.
    std::uint64_t total = 0;
    std::uint64_t section = 0;
    std::uint64_t digits = 0;
    bool hasDigits = false;
    for (QChar c : text) {
        if (const int d = kanjiDigit(c); d >= 0) {
            digits = digits * 10 + std::uint64_t(d);
            hasDigits = true;
        } else if (const std::uint64_t unit = kanjiUnit(c); unit >= 10'000) {
            const std::uint64_t group = section + digits;
            // A large unit with nothing before it counts once, so 万 alone is 10,000.
            total += (group == 0 ? 1 : group) * unit;
            section = 0;
            digits = 0;
            hasDigits = false;
        } else if (unit > 0) {
            // A small unit without a figure counts once: 十 is 10 and 百二十 is 120. The flag is
            // needed because digits is 0 both when no figure came and when 〇 did.
            section += (hasDigits ? digits : 1) * unit;
            digits = 0;
            hasDigits = false;
        } else {
            return std::nullopt;
        }
    }
    const std::uint64_t value = total + section + digits;
    return value < Limit ? std::optional(value) : std::nullopt;
}

// 1 to 9999.
SaidNumber sayBelowTenThousand(std::uint64_t n)
{
    // The places are spoken from high to low and each one spoken overwrites the tail, so the last
    // non-zero place decides it: 320 becomes サンビャクニジュウ with the tail Ten.
    SaidNumber out;
    out.value = n;
    const auto digit = [](std::uint64_t d) { return QString::fromUtf16(DigitReadings[std::size_t(d)]); };
    const std::uint64_t thousands = n / 1000;
    const std::uint64_t hundreds = n / 100 % 10;
    const std::uint64_t tens = n / 10 % 10;
    const std::uint64_t units = n % 10;
    if (thousands > 0) {
        // One thousand is said without its figure, and 3 and 8 change the sound where figure and
        // unit meet; the hundreds below work alike, with 6 as a further exception.
        out.reading += thousands == 1 ? u"セン"_qs
            : thousands == 3          ? u"サンゼン"_qs
            : thousands == 8          ? u"ハッセン"_qs
                                      : digit(thousands) + u"セン"_qs;
        out.tail = Tail::Thousand;
    }
    if (hundreds > 0) {
        out.reading += hundreds == 1 ? u"ヒャク"_qs
            : hundreds == 3          ? u"サンビャク"_qs
            : hundreds == 6          ? u"ロッピャク"_qs
            : hundreds == 8          ? u"ハッピャク"_qs
                                     : digit(hundreds) + u"ヒャク"_qs;
        out.tail = Tail::Hundred;
    }
    if (tens > 0) {
        out.reading += tens == 1 ? u"ジュウ"_qs : digit(tens) + u"ジュウ"_qs;
        out.tail = Tail::Ten;
    }
    if (units > 0) {
        out.reading += digit(units);
        out.tail = Tail(int(Tail::Zero) + int(units));
    }
    return out;
}

SaidNumber say(std::uint64_t value)
{
    // Zero is answered here because every later step skips empty places and would leave the
    // reading empty.
    if (value == 0)
        return { u"ゼロ"_qs, Tail::Zero, 0 };
    SaidNumber out;
    out.value = value;
    constexpr std::array<std::pair<std::uint64_t, const char16_t *>, 3> Large { {
        { 1'000'000'000'000, u"チョウ" },
        { 100'000'000, u"オク" },
        { 10'000, u"マン" },
    } };
    std::uint64_t rest = value;
    // The units must run from large to small, as each pass leaves only the remainder for the next.
    // 120,003 gives 12 for 万, read ジュウニマン, and the remaining 3 adds サン.
    for (const auto &[unit, name] : Large) {
        const std::uint64_t group = rest / unit;
        rest %= unit;
        if (group == 0)
            continue;
        // A group is read like any number under ten thousand; only its reading is used, since the
        // unit's name follows it.
        SaidNumber part = sayBelowTenThousand(group);
        // 一兆 イッチョウ, 八兆 ハッチョウ, 十兆 ジュッチョウ
        if (unit == 1'000'000'000'000 && part.reading.endsWith(u"チ"))
            part.reading.back() = u'ッ';
        else if (unit == 1'000'000'000'000 && part.reading.endsWith(u"ジュウ"))
            part.reading.replace(part.reading.size() - 1, 1, u"ッ"_qs);
        out.reading += part.reading + QString::fromUtf16(name);
        out.tail = Tail::Large;
    }
    // With no remainder the tail stays Large, as for 20,000; otherwise the lower part is heard
    // last and its tail replaces it.
    if (rest > 0) {
        const SaidNumber part = sayBelowTenThousand(rest);
        out.reading += part.reading;
        out.tail = part.tail;
    }
    return out;
}

std::optional<SaidNumber> sayNumber(QStringView text)
{
    // 何 must be caught before valueOf, which knows it neither as a digit nor as a unit.
    if (text == u"何")
        return SaidNumber { u"ナン"_qs, Tail::What, 0 };
    const std::optional<std::uint64_t> value = valueOf(text);
    if (!value)
        return std::nullopt;
    return say(*value);
}

// The number with its last sound cut short before a counter (イチ イッ, ジュウ ジュッ), if it has one.
std::optional<QString> geminated(const SaidNumber &n)
{
    static constexpr std::array<std::pair<Tail, std::pair<const char16_t *, const char16_t *>>, 5> Forms { {
        { Tail::One, { u"イチ", u"イッ" } },
        { Tail::Six, { u"ロク", u"ロッ" } },
        { Tail::Eight, { u"ハチ", u"ハッ" } },
        { Tail::Ten, { u"ジュウ", u"ジュッ" } },
        { Tail::Hundred, { u"ヒャク", u"ヒャッ" } },
    } };
    // The tail and the end of the reading must both match, and only that end is exchanged: 16
    // turns from ジュウロク into ジュウロッ, 80 from ハチジュウ into ハチジュッ. An empty result tells ofRule that the
    // number keeps its full form.
    for (const auto &[tail, forms] : Forms) {
        const QString from = QString::fromUtf16(forms.first);
        if (n.tail == tail && n.reading.endsWith(from))
            return n.reading.left(n.reading.size() - from.size()) + QString::fromUtf16(forms.second);
    }
    return std::nullopt;
}

// The number whose last sound becomes `to` before this counter (四 ヨン to ヨ in 四時).
QString withLastSound(const SaidNumber &n, Tail tail, QStringView from, QStringView to)
{
    // A number with another tail comes back unchanged, so callers can apply this without testing
    // first.
    if (n.tail == tail && n.reading.endsWith(from))
        return n.reading.left(n.reading.size() - from.size()) + to.toString();
    return n.reading;
}

// Four is left out although ヨン ends in ン: 四本 stays ヨンホン, and the counters that do change after it
// are marked by fourCuts.
bool endsInN(Tail tail)
{
    return tail == Tail::Three || tail == Tail::Thousand || tail == Tail::Large || tail == Tail::What;
}

// How a counter's first sound changes after a number.
enum class Kind
{
    H, // は-row: ポン after a cut-short number, ボン or ポン after ン
    K, // か-row: the number is cut short after 1, 6, 8, 10, 100
    S, // さ- and た-rows: cut short after 1, 8, 10
    Plain, // no change
};

// ofRule reads cutForm and afterN of an H counter without testing them, so an H row must fill
// both. For K and S an empty afterN means the plain reading is kept, and cutForm is not used.
struct CounterRule
{
    // Compared with the whole counter, so 分 does not catch 分間 and the order of the rows is free.
    std::u16string_view surface;
    std::u16string_view reading;
    Kind kind;
    std::u16string_view cutForm {}; // after a cut-short number (H: the ぱ-row form)
    std::u16string_view afterN {}; // after 三, 何, 千, 万 when it differs
    bool fourCuts = false; // H counters said ぷん after 四 (四分 ヨンプン)
};

// The size must equal the number of rows. A larger one would add rows with an empty surface, which
// match an empty counter.
constexpr std::array<CounterRule, 37> Rules { {
    { u"本", u"ホン", Kind::H, u"ポン", u"ボン" },
    { u"杯", u"ハイ", Kind::H, u"パイ", u"バイ" },
    { u"匹", u"ヒキ", Kind::H, u"ピキ", u"ビキ" },
    { u"分", u"フン", Kind::H, u"プン", u"プン", true },
    { u"分間", u"フンカン", Kind::H, u"プンカン", u"プンカン", true },
    { u"泊", u"ハク", Kind::H, u"パク", u"パク", true },
    { u"発", u"ハツ", Kind::H, u"パツ", u"パツ", true },
    { u"票", u"ヒョウ", Kind::H, u"ピョウ", u"ビョウ" },
    { u"歩", u"ホ", Kind::H, u"ポ", u"ポ" },
    { u"遍", u"ヘン", Kind::H, u"ペン", u"ベン" },
    { u"個", u"コ", Kind::K },
    { u"回", u"カイ", Kind::K },
    { u"階", u"カイ", Kind::K, {}, u"ガイ" },
    { u"軒", u"ケン", Kind::K, {}, u"ゲン" },
    { u"ヶ月", u"カゲツ", Kind::K },
    { u"か月", u"カゲツ", Kind::K },
    { u"カ月", u"カゲツ", Kind::K },
    { u"ヵ月", u"カゲツ", Kind::K },
    { u"ケ月", u"カゲツ", Kind::K },
    { u"箇月", u"カゲツ", Kind::K },
    { u"課", u"カ", Kind::K },
    { u"件", u"ケン", Kind::K },
    { u"曲", u"キョク", Kind::K },
    { u"缶", u"カン", Kind::K },
    { u"冊", u"サツ", Kind::S },
    { u"足", u"ソク", Kind::S, {}, u"ゾク" },
    { u"週間", u"シュウカン", Kind::S },
    { u"週", u"シュウ", Kind::S },
    { u"着", u"チャク", Kind::S },
    { u"頭", u"トウ", Kind::S },
    { u"通", u"ツウ", Kind::S },
    { u"点", u"テン", Kind::S },
    { u"枚", u"マイ", Kind::Plain },
    { u"台", u"ダイ", Kind::Plain },
    { u"番", u"バン", Kind::Plain },
    { u"度", u"ド", Kind::Plain },
    { u"秒", u"ビョウ", Kind::Plain },
} };

std::optional<CounterReading::Counted> ofRule(const SaidNumber &n, const CounterRule &rule)
{
    const QString reading = QString::fromUtf16(rule.reading.data(), qsizetype(rule.reading.size()));
    const auto form = [](std::u16string_view v) { return QString::fromUtf16(v.data(), qsizetype(v.size())); };
    const std::optional<QString> cut = geminated(n);
    // Cases that change the sound return at once; whatever breaks out of the switch gets both
    // plain readings. For 本, 六本 is ロッ and ポン, 三本 is サン and ボン, while 二本 falls through to ニ and ホン.
    switch (rule.kind) {
    case Kind::H:
        if (cut)
            return CounterReading::Counted { *cut, form(rule.cutForm) };
        if (endsInN(n.tail))
            return CounterReading::Counted { n.reading, form(rule.afterN) };
        if (n.tail == Tail::Four && rule.fourCuts)
            return CounterReading::Counted { n.reading, form(rule.cutForm) };
        break;
    case Kind::K:
        if (cut)
            return CounterReading::Counted { *cut, reading };
        // This separates 階 from 回: 三階 takes ガイ from afterN, 三回 has none and keeps カイ.
        if (endsInN(n.tail) && !rule.afterN.empty())
            return CounterReading::Counted { n.reading, form(rule.afterN) };
        break;
    case Kind::S:
        // geminated also shortens 6 and 100, which these counters do not follow: 六冊 stays ロクサツ and
        // 百冊 ヒャクサツ, but 八冊 is ハッサツ.
        if (cut && n.tail != Tail::Six && n.tail != Tail::Hundred)
            return CounterReading::Counted { *cut, reading };
        if (endsInN(n.tail) && !rule.afterN.empty())
            return CounterReading::Counted { n.reading, form(rule.afterN) };
        break;
    case Kind::Plain:
        break;
    }
    return CounterReading::Counted { n.reading, reading };
}

// The days of the month and counted days with names of their own.
std::optional<QString> dayName(std::uint64_t value)
{
    // Only whole values are listed. 1 is absent, so 一日 is read イチニチ, and numbers such as 14 are
    // completed by the caller.
    static constexpr std::array<std::pair<std::uint64_t, const char16_t *>, 10> Days { {
        { 2, u"フツカ" },
        { 3, u"ミッカ" },
        { 4, u"ヨッカ" },
        { 5, u"イツカ" },
        { 6, u"ムイカ" },
        { 7, u"ナノカ" },
        { 8, u"ヨウカ" },
        { 9, u"ココノカ" },
        { 10, u"トオカ" },
        { 20, u"ハツカ" },
    } };
    for (const auto &[day, name] : Days) {
        if (day == value)
            return QString::fromUtf16(name);
    }
    return std::nullopt;
}

// Counters whose readings depend on the number in ways the rule table cannot express. An empty
// result means the counter is not one of these, whatever the number, and hasRule relies on that.
// Where number and counter merge into one word, the second part is left empty.
std::optional<CounterReading::Counted> ofWordCounter(const SaidNumber &n, QStringView counter)
{
    using Counted = CounterReading::Counted;
    if (counter == u"人") {
        // The value is compared, not the tail, so 十一人 remains ジュウイチニン.
        if (n.tail != Tail::What && n.value == 1)
            return Counted { u"ヒトリ"_qs, {} };
        if (n.tail != Tail::What && n.value == 2)
            return Counted { u"フタリ"_qs, {} };
        return Counted { withLastSound(n, Tail::Four, u"ヨン", u"ヨ"), u"ニン"_qs };
    }
    if (counter == u"日") {
        // Must precede the lookup by value, as 何 carries no real number.
        if (n.tail == Tail::What)
            return Counted { n.reading, u"ニチ"_qs };
        if (const std::optional<QString> name = dayName(n.value))
            return Counted { *name, {} };
        // 4 itself has already been found by dayName; this serves larger numbers, such as 14, read
        // ジュウヨッカ.
        if (n.tail == Tail::Four)
            return Counted { withLastSound(n, Tail::Four, u"ヨン", u"ヨッカ"), {} };
        return Counted { n.reading, u"ニチ"_qs };
    }
    if (counter == u"時" || counter == u"時間" || counter == u"月") {
        // The three replacements may be chained because a number has one tail and so at most one
        // applies. 四月 becomes シガツ, 十四時 ジュウヨジ and 九時 クジ. The tail is passed on unchanged each time,
        // with the reading obtained so far.
        QString number = withLastSound(n, Tail::Four, u"ヨン", counter == u"月" ? u"シ" : u"ヨ");
        number = withLastSound(SaidNumber { number, n.tail, n.value }, Tail::Seven, u"ナナ", u"シチ");
        number = withLastSound(SaidNumber { number, n.tail, n.value }, Tail::Nine, u"キュウ", u"ク");
        return Counted { number, counter == u"月" ? u"ガツ"_qs : counter == u"時" ? u"ジ"_qs : u"ジカン"_qs };
    }
    if (counter == u"年" || counter == u"円")
        return Counted { withLastSound(n, Tail::Four, u"ヨン", u"ヨ"), counter == u"年" ? u"ネン"_qs : u"エン"_qs };
    if (counter == u"歳" || counter == u"才") {
        if (n.tail != Tail::What && n.value == 20)
            return Counted { u"ハタチ"_qs, {} };
        // ofRule does not look at the surface, so this one rule serves 才 as well; 八歳 gives ハッ and
        // サイ.
        return ofRule(n, CounterRule { u"歳", u"サイ", Kind::S });
    }
    return std::nullopt;
}

} // namespace

bool CounterReading::isNumber(QStringView text) { return sayNumber(text).has_value(); }

bool CounterReading::hasRule(QStringView counter)
{
    // Any number would do for this probe, since ofWordCounter decides by the counter alone whether
    // it answers.
    if (ofWordCounter(SaidNumber { u"イチ"_qs, Tail::One, 1 }, counter))
        return true;
    return std::any_of(Rules.begin(), Rules.end(), [&](const CounterRule &rule) {
        return rule.surface == std::u16string_view(counter.utf16(), std::size_t(counter.size()));
    });
}

QString CounterReading::ofNumber(QStringView number)
{
    const std::optional<SaidNumber> n = sayNumber(number);
    // A null string stands for text that is not a number, 何 being accepted as one.
    return n ? n->reading : QString();
}

std::optional<CounterReading::Counted> CounterReading::ofCounted(
    QStringView number, QStringView counter, QStringView counterReading)
{
    const std::optional<SaidNumber> n = sayNumber(number);
    if (!n)
        return std::nullopt;
    // Word counters are tried before the table, and the first answer ends the search.
    if (std::optional<Counted> word = ofWordCounter(*n, counter))
        return word;
    for (const CounterRule &rule : Rules) {
        if (rule.surface == std::u16string_view(counter.utf16(), std::size_t(counter.size())))
            return ofRule(*n, rule);
    }
    // The caller's own reading is used only for a counter unknown to both, and then neither part
    // changes its sound.
    return Counted { n->reading, counterReading.toString() };
}

} // namespace cardeon::speech
