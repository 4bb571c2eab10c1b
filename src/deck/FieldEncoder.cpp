// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/FieldEncoder.h"

#include <QStringEncoder>

#include <array>
#include <utility>

namespace cardeon::deck {

namespace {

// Unicode's character and the one code page 932 holds for it.
constexpr std::array<std::pair<char16_t, char16_t>, 7> ShiftJisSpellings { {
    { u'\u301C', u'\uFF5E' }, // wave dash
    { u'\u2016', u'\u2225' }, // double vertical line
    { u'\u2212', u'\uFF0D' }, // minus sign
    { u'\u00A2', u'\uFFE0' }, // cent sign
    { u'\u00A3', u'\uFFE1' }, // pound sign
    { u'\u00AC', u'\uFFE2' }, // not sign
    { u'\u2014', u'\u2015' }, // em dash
} };

// Works on single UTF-16 units, so the length stays the same and surrogate halves pass through. No
// replacement is itself a key of the table, so a character changes at most once: U+301C becomes
// U+FF5E and stays so.
QString shiftJisSpelling(QStringView text)
{
    QString spelled = text.toString();
    for (QChar &character : spelled) {
        for (const auto &[unicode, codePage] : ShiftJisSpellings) {
            if (character.unicode() == unicode)
                character = QChar(codePage);
        }
    }
    return spelled;
}

// The length of the character at `at`: two for a surrogate pair.
qsizetype characterLength(QStringView text, qsizetype at)
{
    // The bound is checked before the next unit is read; a surrogate without its partner counts as
    // one.
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

FieldEncoder::FieldEncoder(TextDecoder::Encoding encoding)
    : m_encoding(encoding)
{
    // For UTF-8 the pointer stays null, and the other methods test that pointer, not m_encoding,
    // to tell the two encodings apart.
    if (encoding == TextDecoder::Encoding::ShiftJis)
        m_shiftJis = std::make_unique<QStringEncoder>("windows-31j", QStringEncoder::Flag::Stateless);
}

// Defaulted here, where QStringEncoder is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
FieldEncoder::~FieldEncoder() = default;
// The source loses its converter and would then encode as UTF-8, so a moved-from Shift-JIS encoder
// must not be used again.
FieldEncoder::FieldEncoder(FieldEncoder &&) noexcept = default;
FieldEncoder &FieldEncoder::operator=(FieldEncoder &&) noexcept = default;

std::optional<QByteArray> FieldEncoder::encode(QStringView text) const
{
    if (!m_shiftJis)
        return text.toUtf8();
    if (text.isEmpty())
        return QByteArray();
    // One converter for every field: opening one costs more than encoding a field.
    m_shiftJis->resetState();
    // The converter works lazily: storing the result as a QByteArray runs it, so the error check
    // has to come after this line.
    QByteArray bytes = m_shiftJis->encode(shiftJisSpelling(text));
    // An invalid converter, as when Qt has none of that name, refuses every text that is not
    // empty.
    if (m_shiftJis->hasError() || !m_shiftJis->isValid())
        return std::nullopt;
    return bytes;
}

QString FieldEncoder::firstUnwritable(QStringView text) const
{
    if (!m_shiftJis)
        return {};
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = characterLength(text, at);
        if (!encode(text.mid(at, length)))
            return text.mid(at, length).toString();
        at += length;
    }
    return {};
}

qsizetype FieldEncoder::byteCount(QStringView text) const
{
    if (!m_shiftJis)
        return text.toUtf8().size();
    if (const std::optional<QByteArray> bytes = encode(text))
        return bytes->size();
    // One unwritable character fails the whole text, so it is counted again character by
    // character: "aあ😀" gives 1 + 2 + 2 = 5.
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = characterLength(text, at);
        const std::optional<QByteArray> bytes = encode(text.mid(at, length));
        count += bytes ? bytes->size() : 2;
        at += length;
    }
    return count;
}

// Sizes are added up character by character until the next would pass the limit. With Shift-JIS
// and a limit of 4, "aあい" reaches 1 + 2 = 3, the next two bytes would make 5, and "aあ" is
// returned.
QString FieldEncoder::cutToBytes(const QString &text, qsizetype bytes) const
{
    if (byteCount(text) <= bytes)
        return text;
    qsizetype used = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype length = characterLength(text, at);
        const qsizetype size = byteCount(QStringView(text).mid(at, length));
        if (used + size > bytes)
            break;
        used += size;
        at += length;
    }
    return text.left(at);
}

} // namespace cardeon::deck
