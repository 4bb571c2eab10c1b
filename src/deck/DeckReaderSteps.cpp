// SPDX-License-Identifier: GPL-3.0-or-later

// The reader's fast path over page lines: sixty-four bytes a step while no quote, lone CR or
// Ctrl+Z is in sight, with SSE2 everywhere and AVX2 where the processor has it.
#include "deck/DeckReader.h"

#include "deck/ScanBytes.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace cardeon::deck {

#if defined(__SSE2__)

using namespace scan;

namespace {

constexpr int MaxFields = DeckReader::MaxFieldsPerLine;
constexpr std::ptrdiff_t StepBytes = 64;
// A step reads at most 64 bytes past its own end and writes at most 128 text bytes and 64 index
// records, each record as one 4-byte and one 8-byte store.
constexpr std::size_t StepTextRoom = 128;
constexpr std::size_t StepIndexRoom = 64 * PageTable::IndexRecordBytes + 8;
static_assert(std::endian::native == std::endian::little && PageTable::IndexRecordBytes == 10);

// What the steps write into, and the deck's limits.
struct StepContext
{
    ByteStore &bytes;
    ByteStore &index;
    long long capacity;
    unsigned char delimiter;
};

// One bit a byte of a step.
struct StepMasks
{
    // Line feeds and delimiters.
    std::uint64_t separators = 0;
    std::uint64_t lineFeeds = 0;
    // Quotes, Ctrl+Z, and CRs not followed by a line feed: the bytes the steps cannot take.
    std::uint64_t rareStops = 0;
    // CRs followed by a line feed, which the line feed drops.
    std::uint64_t carriageReturnsBeforeLineFeed = 0;
};

// The masks of the CRs that a line feed follows (the byte after the step included) and of the
// rare stops without them.
void settleCarriageReturns(StepMasks &masks, std::uint64_t carriageReturns, const char *base)
{
    const std::uint64_t lineFeedNext = (masks.lineFeeds >> 1)
        | (static_cast<std::uint64_t>(static_cast<unsigned char>(base[StepBytes]) == LineFeed) << 63);
    masks.carriageReturnsBeforeLineFeed = carriageReturns & lineFeedNext;
    masks.rareStops &= ~masks.carriageReturnsBeforeLineFeed;
}

// The end bits a line feed gives the fields from `field` on: one copy of the line's size for each
// field it leaves empty.
constexpr std::array<std::uint64_t, MaxFields + 1> FillEnds { 0x001001001001ull, 0x001001001000ull, 0x001001000000ull,
    0x001000000000ull, 0, 0 };

// Where a step writes: the text block and the index with room for one more step each, after
// counting what the steps before wrote up to `out` and `index`. No text pointer when there is no
// room. A store grows only when it cannot take one step, so a text block reserved at the file's
// size is never moved.
struct StepRoom
{
    char *text = nullptr;
    char *out = nullptr;
    char *index = nullptr;
    const char *outLimit = nullptr;
    const char *indexLimit = nullptr;
    bool outOfMemory = false;
};

StepRoom stepRoom(ByteStore &bytes, ByteStore &indexStore, const char *out, const char *index)
{
    bytes.commit(static_cast<std::size_t>(out - (bytes.data() + bytes.size())));
    indexStore.commit(static_cast<std::size_t>(index - (indexStore.data() + indexStore.size())));
    StepRoom room;
    // Without text room the run loop goes on, and reports a text block that cannot grow.
    if (bytes.size() + StepTextRoom > MaxTextBytes
        || (!bytes.tail(StepTextRoom) && !bytes.reserve(2 * bytes.capacity() + StepTextRoom)))
        return room;
    if (!indexStore.tail(StepIndexRoom) && !indexStore.reserve(2 * indexStore.capacity() + StepIndexRoom)) {
        room.outOfMemory = true;
        return room;
    }
    room.text = bytes.data();
    room.out = room.text + bytes.size();
    room.index = indexStore.data() + indexStore.size();
    room.outLimit = room.text + std::min(bytes.capacity(), MaxTextBytes) - StepTextRoom;
    room.indexLimit = indexStore.data() + indexStore.capacity() - StepIndexRoom;
    return room;
}

} // namespace

namespace sse2 {
namespace {

using Vector = __m128i;
constexpr std::size_t VectorBytes = 16;

Vector load(const char *from) { return _mm_loadu_si128(reinterpret_cast<const Vector *>(from)); }
void store(char *to, Vector bytes) { _mm_storeu_si128(reinterpret_cast<Vector *>(to), bytes); }
Vector splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
Vector equal(Vector bytes, Vector other) { return _mm_cmpeq_epi8(bytes, other); }
Vector either(Vector first, Vector second) { return _mm_or_si128(first, second); }
std::uint64_t bitsOf(Vector matches) { return static_cast<std::uint32_t>(_mm_movemask_epi8(matches)); }

#include "deck/PageStepLoop.inl"

} // namespace
} // namespace sse2

// Everything from here to the matching pop is compiled for AVX2 and BMI, and runs only where the
// processor has them.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif

namespace avx2 {
namespace {

using Vector = __m256i;
constexpr std::size_t VectorBytes = 32;

Vector load(const char *from) { return _mm256_loadu_si256(reinterpret_cast<const Vector *>(from)); }
void store(char *to, Vector bytes) { _mm256_storeu_si256(reinterpret_cast<Vector *>(to), bytes); }
Vector splat(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
Vector equal(Vector bytes, Vector other) { return _mm256_cmpeq_epi8(bytes, other); }
Vector either(Vector first, Vector second) { return _mm256_or_si256(first, second); }
std::uint64_t bitsOf(Vector matches) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(matches)); }

#include "deck/PageStepLoop.inl"

} // namespace
} // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

const char *DeckReader::scanSteps(LineState &line, const char *p, const char *end)
{
    // CARDEON_NO_AVX2=1 in the environment runs the SSE2 steps on any processor, for the tests.
    static const bool wide = [] {
        const char *narrow = std::getenv("CARDEON_NO_AVX2");
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")
            && !(narrow && *narrow);
    }();
    StepContext context { m_bytes, m_index, m_capacity, static_cast<unsigned char>(m_options.delimiter) };
    return wide ? avx2::stepLoop(context, line, p, end) : sse2::stepLoop(context, line, p, end);
}

#else

// Without sixteen-byte registers the run loop takes everything.
const char *DeckReader::scanSteps(LineState &, const char *p, const char *) { return p; }

#endif

} // namespace cardeon::deck
