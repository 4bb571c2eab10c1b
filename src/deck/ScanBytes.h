// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>

namespace cardeon::deck::scan {

// The bytes the data file grammar looks at, besides the delimiter.
inline constexpr unsigned char Quote = 0x22;
inline constexpr unsigned char LineFeed = 0x0A;
inline constexpr unsigned char CarriageReturn = 0x0D;
inline constexpr unsigned char EndOfFileMark = 0x1A;

// Row starts are 32-bit offsets into the text block.
inline constexpr std::size_t MaxTextBytes = std::numeric_limits<std::uint32_t>::max();

// The first quote, CR or Ctrl+Z from p on, or end: inside quotes, the only bytes that end a run.
inline const char *findQuotedStop(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8(static_cast<char>(Quote));
    const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
    const __m128i endOfFile = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, carriageReturn)),
                _mm_cmpeq_epi8(block, endOfFile))));
        if (mask)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (p < end) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == Quote || byte == CarriageReturn || byte == EndOfFileMark)
            return p;
        ++p;
    }
    return p;
}

// The closing quote of a quoted run that opens at `quote`, when the run is plain text: it holds
// no quote, CR or Ctrl+Z, is not empty, and the bytes after its closing quote are in the buffer
// and are no quote or Ctrl+Z, nor a CR unless a line feed follows it. The opening quote makes the
// first byte quoted, the closing one leaves the byte after it unquoted (CR LF reads as that line
// feed), so the bytes between are the field's data and reading goes on unquoted after the
// closing quote. Anything else gives nullptr.
inline const char *plainQuotedRunEnd(const char *quote, const char *end)
{
    const char *close = findQuotedStop(quote + 1, end);
    if (close == quote + 1 || end - close < 2 || static_cast<unsigned char>(*close) != Quote)
        return nullptr;
    const auto next = static_cast<unsigned char>(close[1]);
    if (next == Quote || next == EndOfFileMark)
        return nullptr;
    if (next == CarriageReturn && (end - close < 3 || static_cast<unsigned char>(close[2]) != LineFeed))
        return nullptr;
    return close;
}

} // namespace cardeon::deck::scan
