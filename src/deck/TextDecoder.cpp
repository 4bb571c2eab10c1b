#include "deck/TextDecoder.h"

#include "deck/PageTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstdint>
#include <cstring>

namespace cardeon::deck {

TextDecoder::TextDecoder(Encoding encoding)
    : m_encoding(encoding)
{
    if (encoding == Encoding::ShiftJis)
        m_shiftJis = std::make_shared<QStringDecoder>("windows-31j", QStringDecoder::Flag::Stateless);
}

TextDecoder::Encoding TextDecoder::detect(const PageTable &pages, bool byteOrderMark)
{
    if (byteOrderMark)
        return Encoding::Utf8;
    const ByteStore &bytes = pages.bytes();
    return isValidUtf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))) ? Encoding::Utf8
                                                                                           : Encoding::ShiftJis;
}

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One sequence that starts with a byte of 0x80 or more: its length, or 0 when it is not valid
// UTF-8 (a stray continuation, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t sequenceLength(const unsigned char *s, std::size_t available)
{
    const unsigned char lead = s[0];
    if (lead >= 0xC2 && lead <= 0xDF)
        return available >= 2 && continuation(s[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (available < 3 || !continuation(s[1]) || !continuation(s[2]))
            return 0;
        if ((lead == 0xE0 && s[1] < 0xA0) || (lead == 0xED && s[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (available < 4 || !continuation(s[1]) || !continuation(s[2]) || !continuation(s[3]))
            return 0;
        if ((lead == 0xF0 && s[1] < 0x90) || (lead == 0xF4 && s[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

bool TextDecoder::isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = static_cast<std::size_t>(bytes.size());
    std::size_t i = 0;
    while (i < n) {
        // ASCII sixteen (or eight) bytes a step.
#if defined(__SSE2__)
        while (n - i >= 16) {
            const auto high
                = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i))));
            if (high) {
                i += static_cast<std::size_t>(std::countr_zero(high));
                break;
            }
            i += 16;
        }
#else
        while (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
#endif
        // Then byte by byte through the run of characters that are not ASCII.
        while (i < n) {
            if (s[i] < 0x80) {
                ++i;
                if (i < n && s[i] < 0x80)
                    break;
                continue;
            }
            const std::size_t length = sequenceLength(s + i, n - i);
            if (length == 0)
                return false;
            i += length;
        }
    }
    return true;
}

QString TextDecoder::decode(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return {};
    if (m_encoding == Encoding::Utf8 || !m_shiftJis || !m_shiftJis->isValid())
        return QString::fromUtf8(bytes);
    return m_shiftJis->decode(bytes);
}

} // namespace cardeon::deck
