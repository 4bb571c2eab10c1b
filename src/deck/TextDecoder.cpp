// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/TextDecoder.h"

#include "deck/Utf8Bytes.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <array>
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

namespace {

using utf8::isContinuation;

// One sequence that starts with a byte of 0x80 or more: its length, or 0 when it is not valid
// UTF-8 (a stray continuation, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t sequenceLength(const unsigned char *s, std::size_t available)
{
    const unsigned char lead = s[0];
    if (lead >= 0xC2 && lead <= 0xDF)
        return available >= 2 && isContinuation(s[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (available < 3 || !isContinuation(s[1]) || !isContinuation(s[2]))
            return 0;
        if ((lead == 0xE0 && s[1] < 0xA0) || (lead == 0xED && s[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (available < 4 || !isContinuation(s[1]) || !isContinuation(s[2]) || !isContinuation(s[3]))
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
    result.checked = utf8::unfinishedCharacterStart(s, i);
    return result;
}

// The same check thirty-two bytes a step on processors that have AVX2, by table look-up: each
// byte's top half, and the top and bottom halves of the byte before it, each look up a set of
// error kinds that pair could be; a pair is wrong when all three agree on one. Whether a byte
// must be a continuation because of a lead two or three places back is checked on its own.
#define CARDEON_AVX2 __attribute__((target("avx2")))

namespace lookup {
constexpr unsigned char TooShort = 1 << 0; // a lead byte not followed by a continuation
constexpr unsigned char TooLong = 1 << 1; // a continuation after an ASCII byte
constexpr unsigned char Overlong3 = 1 << 2; // E0 followed by 80-9F
constexpr unsigned char TooLarge = 1 << 3; // F4 followed by 90-BF, F5 to FF followed by 90-BF
constexpr unsigned char Surrogate = 1 << 4; // ED followed by A0-BF
constexpr unsigned char Overlong2 = 1 << 5; // C0 or C1 followed by a continuation
constexpr unsigned char TooLarge1000 = 1 << 6; // F5 to FF followed by 80-8F
constexpr unsigned char Overlong4 = 1 << 6; // F0 followed by 80-8F
constexpr unsigned char TwoContinuations = 1 << 7; // a continuation after a continuation
constexpr unsigned char Carry = TooShort | TooLong | TwoContinuations;
} // namespace lookup

template <int count> CARDEON_AVX2 __m256i later32(__m256i current, __m256i previous)
{
    return _mm256_alignr_epi8(current, _mm256_permute2x128_si256(previous, current, 0x21), 16 - count);
}

CARDEON_AVX2 __m256i table32(const std::array<unsigned char, 16> &table)
{
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(table.data())));
}

CARDEON_AVX2 __m256i topHalves(__m256i bytes)
{
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

CARDEON_AVX2 BlockValidation validateBlocks32(const unsigned char *s, std::size_t n)
{
    using namespace lookup;
    constexpr std::array<unsigned char, 16> firstHigh { TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,
        TooLong, TwoContinuations, TwoContinuations, TwoContinuations, TwoContinuations, TooShort | Overlong2, TooShort,
        TooShort | Overlong3 | Surrogate, TooShort | TooLarge | TooLarge1000 | Overlong4 };
    constexpr unsigned char Large = Carry | TooLarge | TooLarge1000;
    constexpr std::array<unsigned char, 16> firstLow { Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2,
        Carry, Carry, Carry | TooLarge, Large, Large, Large, Large, Large, Large, Large, Large, Large | Surrogate,
        Large, Large };
    constexpr unsigned char Continuation = TooLong | Overlong2 | TwoContinuations;
    constexpr std::array<unsigned char, 16> secondHigh { TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
        TooShort, TooShort, Continuation | Overlong3 | TooLarge1000 | Overlong4, Continuation | Overlong3 | TooLarge,
        Continuation | Surrogate | TooLarge, Continuation | Surrogate | TooLarge, TooShort, TooShort, TooShort,
        TooShort };
    const __m256i firstHighTable = table32(firstHigh);
    const __m256i firstLowTable = table32(firstLow);
    const __m256i secondHighTable = table32(secondHigh);
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    // A lead byte among the last three that asks for more bytes than the block has left.
    const __m256i unfinishedAbove
        = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
            -1, -1, -1, -1, -1, -1, static_cast<char>(0xEF), static_cast<char>(0xDF), static_cast<char>(0xBF));
    __m256i previous = _mm256_setzero_si256();
    __m256i unfinished = _mm256_setzero_si256();
    __m256i errors = _mm256_setzero_si256();
    BlockValidation result;
    std::size_t i = 0;
    auto check = [&](__m256i bytes) CARDEON_AVX2 {
        const __m256i first = later32<1>(bytes, previous);
        const __m256i kinds
            = _mm256_and_si256(_mm256_and_si256(_mm256_shuffle_epi8(firstHighTable, topHalves(first)),
                                   _mm256_shuffle_epi8(firstLowTable, _mm256_and_si256(first, lowHalf))),
                _mm256_shuffle_epi8(secondHighTable, topHalves(bytes)));
        const __m256i third = _mm256_subs_epu8(later32<2>(bytes, previous), _mm256_set1_epi8(0x60));
        const __m256i fourth = _mm256_subs_epu8(later32<3>(bytes, previous), _mm256_set1_epi8(0x70));
        const __m256i mustContinue
            = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
        errors = _mm256_or_si256(errors, _mm256_xor_si256(mustContinue, kinds));
        unfinished = _mm256_subs_epu8(bytes, unfinishedAbove);
        previous = bytes;
    };
    // Sixty-four bytes a step: text that mixes scripts seldom has a whole step of ASCII, so the
    // skip below is rarely guessed wrong.
    for (; n - i >= 64; i += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i + 32));
        if (!_mm256_movemask_epi8(_mm256_or_si256(low, high))) {
            errors = _mm256_or_si256(errors, unfinished);
            unfinished = _mm256_setzero_si256();
            previous = high;
            continue;
        }
        check(low);
        check(high);
    }
    for (; n - i >= 32; i += 32)
        check(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(s + i)));
    if (!_mm256_testz_si256(errors, errors)) {
        result.valid = false;
        return result;
    }
    result.checked = utf8::unfinishedCharacterStart(s, i);
    return result;
}
#endif

} // namespace

bool TextDecoder::isValidUtf8(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto n = static_cast<std::size_t>(bytes.size());
#if defined(__SSE2__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const BlockValidation blocks = avx2 ? validateBlocks32(s, n) : validateBlocks(s, n);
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
