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

bool scalarValid(const unsigned char *s, std::size_t n)
{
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

#if defined(__SSE2__)
// Sixteen bytes a step, with no branch on the text: every byte that some lead byte before it
// (here or in the previous block) asks for must be a continuation byte and every other byte must
// not; C0, C1 and F5 to FF never occur; the byte after E0, ED, F0 and F4 keeps its narrower range
// (no overlong forms, no surrogates, nothing past U+10FFFF). Answers how many bytes it checked:
// whole blocks, minus a sequence the last block leaves unfinished, which the caller checks on.
struct BlockValidation
{
    std::size_t checked = 0;
    bool valid = true;
};

__m128i atLeast(__m128i bytes, unsigned char floor)
{
    return _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(floor))), bytes);
}

__m128i equal(__m128i bytes, unsigned char value)
{
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)));
}

// The bytes moved `count` places later, the gap filled from the end of the previous block.
template <int count> __m128i later(__m128i current, __m128i previous)
{
    return _mm_or_si128(_mm_slli_si128(current, count), _mm_srli_si128(previous, 16 - count));
}

BlockValidation validateBlocks(const unsigned char *s, std::size_t n)
{
    BlockValidation result;
    __m128i previous = _mm_setzero_si128();
    __m128i previousLead2 = _mm_setzero_si128();
    __m128i previousLead3 = _mm_setzero_si128();
    __m128i previousLead4 = _mm_setzero_si128();
    __m128i errors = _mm_setzero_si128();
    std::size_t i = 0;
    for (; n - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        if (!_mm_movemask_epi8(bytes) && !_mm_movemask_epi8(_mm_or_si128(previousLead2, previousLead3))
            && !_mm_movemask_epi8(previousLead4)) {
            previous = bytes;
            previousLead2 = previousLead3 = previousLead4 = _mm_setzero_si128();
            continue;
        }
        const __m128i lead2 = atLeast(bytes, 0xC0);
        const __m128i lead3 = atLeast(bytes, 0xE0);
        const __m128i lead4 = atLeast(bytes, 0xF0);
        const __m128i high = atLeast(bytes, 0x80);
        const __m128i continuations = _mm_andnot_si128(lead2, high);
        const __m128i wanted
            = _mm_or_si128(_mm_or_si128(later<1>(lead2, previousLead2), later<2>(lead3, previousLead3)),
                later<3>(lead4, previousLead4));
        const __m128i before = later<1>(bytes, previous);
        const __m128i narrow = _mm_or_si128(_mm_or_si128(_mm_andnot_si128(atLeast(bytes, 0xA0), equal(before, 0xE0)),
                                                _mm_and_si128(atLeast(bytes, 0xA0), equal(before, 0xED))),
            _mm_or_si128(_mm_andnot_si128(atLeast(bytes, 0x90), equal(before, 0xF0)),
                _mm_and_si128(atLeast(bytes, 0x90), equal(before, 0xF4))));
        const __m128i never = _mm_or_si128(_mm_andnot_si128(atLeast(bytes, 0xC2), lead2), atLeast(bytes, 0xF5));
        errors = _mm_or_si128(errors, _mm_or_si128(_mm_xor_si128(wanted, continuations), _mm_or_si128(narrow, never)));
        if (_mm_movemask_epi8(errors)) {
            result.valid = false;
            return result;
        }
        previous = bytes;
        previousLead2 = lead2;
        previousLead3 = lead3;
        previousLead4 = lead4;
    }
    // A lead byte among the last three may need bytes beyond the blocks: check on from it.
    std::size_t restart = i;
    for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
        const unsigned char lead = s[i - back];
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > back) {
            restart = i - back;
            break;
        }
    }
    result.checked = restart;
    return result;
}
#endif

} // namespace

bool TextDecoder::isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto n = static_cast<std::size_t>(bytes.size());
#if defined(__SSE2__)
    const BlockValidation blocks = validateBlocks(s, n);
    return blocks.valid && scalarValid(s + blocks.checked, n - blocks.checked);
#else
    return scalarValid(s, n);
#endif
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
