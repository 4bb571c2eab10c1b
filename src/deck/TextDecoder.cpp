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

bool TextDecoder::isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = static_cast<std::size_t>(bytes.size());
    std::size_t i = 0;
    while (i < n) {
        // Skip ASCII sixteen (or eight) bytes a step, landing on the first byte that is not.
#if defined(__SSE2__)
        if (n - i >= 16) {
            const auto high
                = static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i))));
            if (!high) {
                i += 16;
                continue;
            }
            i += static_cast<std::size_t>(std::countr_zero(high));
        }
#else
        if (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            word &= 0x8080808080808080ull;
            if (!word) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(word) / 8);
        }
#endif
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
            least = 0x10000;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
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
