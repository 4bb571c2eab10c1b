#include "deck/DeckReader.h"

#include <QFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace cardeon::deck {

namespace {

constexpr unsigned char Quote = 0x22;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char EndOfFileMark = 0x1A;
constexpr std::array<char, 3> ByteOrderMark { '\xEF', '\xBB', '\xBF' };
constexpr std::size_t ReadBlockBytes = 64 * 1024;
constexpr std::size_t MinReadBlockBytes = 4 * 1024;
// More than the index of the most pages a deck can have.
constexpr std::size_t IndexReserveLimit = 2 * DeckReader::MaxPageCapacity * PageTable::IndexRecordBytes;
// Row starts are 32-bit offsets into the text block.
constexpr std::size_t MaxTextBytes = std::numeric_limits<std::uint32_t>::max();

#if !defined(__SSE2__)
constexpr std::uint64_t everyByte(unsigned char value) { return 0x0101010101010101ull * value; }

// High bit set in each byte of `word` equal to the byte of `pattern`; the lowest set bit marks
// the first such byte exactly (carries only run towards higher bytes).
constexpr std::uint64_t bytesEqual(std::uint64_t word, std::uint64_t pattern)
{
    const std::uint64_t diff = word ^ pattern;
    return (diff - everyByte(1)) & ~diff & everyByte(0x80);
}
#endif

// The first quote, CR or Ctrl+Z from p on, or end: inside quotes, the only bytes that end a run.
const char *findQuotedStop(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8(static_cast<char>(Quote));
    const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
    const __m128i endOfFile = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, carriageReturn)),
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
// no quote, CR or Ctrl+Z, is not empty, and the byte after its closing quote is in the buffer and
// is no quote, CR or Ctrl+Z either. The opening quote makes the first byte quoted, the closing
// one leaves the byte after it unquoted, so the bytes between are the field's data and reading
// goes on unquoted after the closing quote. Anything else gives nullptr.
const char *plainQuotedRunEnd(const char *quote, const char *end)
{
    const char *close = findQuotedStop(quote + 1, end);
    if (close == quote + 1 || end - close < 2 || static_cast<unsigned char>(*close) != Quote)
        return nullptr;
    const auto next = static_cast<unsigned char>(close[1]);
    if (next == Quote || next == CarriageReturn || next == EndOfFileMark)
        return nullptr;
    return close;
}

} // namespace

DeckReader::DeckReader(const Options &options, std::size_t expectedBytes)
    : m_options(options)
    , m_phase(options.headerRow ? Phase::Header : Phase::Pages)
    , m_capacity(std::max(options.pageCapacity, 1))
{
    for (unsigned char stop : { Quote, CarriageReturn, EndOfFileMark }) {
        m_stopsPlain[stop] = true;
        m_stopsQuoted[stop] = true;
    }
    m_stopsPlain[LineFeed] = true;
    m_stopsPlain[static_cast<unsigned char>(options.delimiter)] = true;
    // Reserved room costs resident memory only once written; a refusal just means growing later.
    // The index gets room for pages of forty bytes or more, so it seldom moves while it grows.
    if (expectedBytes > 0) {
        m_bytes.reserve(std::min(expectedBytes, MaxTextBytes));
        m_index.reserve(std::min(expectedBytes / 4, IndexReserveLimit));
    }
}

bool DeckReader::feed(const char *data, std::size_t length)
{
    const char *p = data;
    const char *end = data + length;
    while (!m_bomDecided && p < end) {
        if (*p == ByteOrderMark[static_cast<std::size_t>(m_bomMatched)]) {
            ++p;
            if (++m_bomMatched == 3) {
                m_bomDecided = true;
                m_byteOrderMark = true;
            }
        } else {
            m_bomDecided = true;
            process(ByteOrderMark.data(), ByteOrderMark.data() + m_bomMatched);
        }
    }
    if (m_bomDecided)
        process(p, end);
    return m_phase != Phase::Ended && !m_endOfFile;
}

inline bool DeckReader::plainRunPossible() const
{
    return !m_afterQuote && !m_pendingCr && m_field < MaxFieldsPerLine
        && (m_phase == Phase::Header || m_pageRows < m_capacity);
}

// The first byte from p on that the grammar must look at: a quote, CR, Ctrl+Z and, outside
// quotes, the delimiter and the line feed. Sixteen bytes a step where the processor allows.
inline const char *DeckReader::findStopByte(const char *p, const char *end) const
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8(static_cast<char>(Quote));
    const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
    const __m128i endOfFile = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    const __m128i lineFeed = _mm_set1_epi8(static_cast<char>(LineFeed));
    const __m128i delimiter = _mm_set1_epi8(m_options.delimiter);
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, carriageReturn)),
            _mm_cmpeq_epi8(block, endOfFile));
        if (!m_quoted)
            hits = _mm_or_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, delimiter)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask)
            return p + std::countr_zero(mask);
        p += 16;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t delimiter = everyByte(static_cast<unsigned char>(m_options.delimiter));
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            std::uint64_t hits = bytesEqual(word, everyByte(Quote)) | bytesEqual(word, everyByte(CarriageReturn))
                | bytesEqual(word, everyByte(EndOfFileMark));
            if (!m_quoted)
                hits |= bytesEqual(word, everyByte(LineFeed)) | bytesEqual(word, delimiter);
            if (hits)
                return p + std::countr_zero(hits) / 8;
            p += 8;
        }
    }
#endif
    const std::array<bool, 256> &stops = m_quoted ? m_stopsQuoted : m_stopsPlain;
    while (p < end && !stops[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

void DeckReader::process(const char *p, const char *end)
{
    const auto delimiter = static_cast<unsigned char>(m_options.delimiter);
    while (p < end && m_phase != Phase::Ended && !m_endOfFile) {
        if (m_pendingCr) {
            m_pendingCr = false;
            if (static_cast<unsigned char>(*p) == LineFeed) {
                ++p;
                takeFolded(LineFeed);
            } else {
                takeFolded(CarriageReturn);
            }
            continue;
        }
        if (m_phase == Phase::Pages && plainRunPossible()) {
            p = scanPages(p, end);
            if (p == end || m_phase == Phase::Ended)
                continue;
        } else if (plainRunPossible()) {
            const char *stop = findStopByte(p, end);
            if (stop != p) {
                appendData(p, static_cast<std::size_t>(stop - p));
                p = stop;
                if (p == end || m_phase == Phase::Ended)
                    continue;
            }
            // The common ends of a field and a line, with every check of the grammar already met.
            const auto byte = static_cast<unsigned char>(*p);
            if (!m_quoted && (byte == delimiter || byte == LineFeed)) {
                ++p;
                m_lineHasBytes = true;
                if (byte == LineFeed)
                    endLine();
                else
                    endField();
                continue;
            }
        }
        unsigned char byte = static_cast<unsigned char>(*p++);
        if (byte == EndOfFileMark) {
            m_endOfFile = true;
            break;
        }
        if (byte == CarriageReturn) {
            if (p == end) {
                m_pendingCr = true;
                break;
            }
            if (static_cast<unsigned char>(*p) == LineFeed) {
                ++p;
                byte = LineFeed;
            }
        }
        takeFolded(byte);
    }
}

// The page lines' common case in one loop that keeps its state in locals: runs of text, and the
// delimiters and line feeds outside quotes. It stops at end, at any other byte the rules must see, at a sixth
// field and at the page limit, leaving those to the byte-by-byte rules.
const char *DeckReader::scanPages(const char *p, const char *end)
{
    const auto delimiter = static_cast<unsigned char>(m_options.delimiter);
    std::size_t fieldLength = m_fieldLength;
    int field = m_field;
    bool lineHasBytes = m_lineHasBytes;
    std::uint32_t rowStart = m_rowStart;
    std::array<std::uint16_t, MaxFieldsPerLine - 1> rowEnds = m_rowEnds;
    long long rows = m_pageRows;
    Status status = Status::Loaded;
#if defined(__SSE2__)
    // Sixty-four bytes a step while no quote, CR or Ctrl+Z is in sight: a mask of the delimiters
    // and line feeds, walked bit by bit, with each run between them stored as two sixteen-byte
    // blocks, or four when longer (the bytes past the run are overwritten later). Whatever it
    // cannot take, the run loop below takes.
    const bool chunksPossible = !m_quoted && delimiter != Quote && delimiter != CarriageReturn
        && delimiter != EndOfFileMark;
    const __m128i quoteBytes = _mm_set1_epi8(static_cast<char>(Quote));
    const __m128i carriageReturnBytes = _mm_set1_epi8(static_cast<char>(CarriageReturn));
    const __m128i endOfFileBytes = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    const __m128i lineFeedBytes = _mm_set1_epi8(static_cast<char>(LineFeed));
    const __m128i delimiterBytes = _mm_set1_epi8(static_cast<char>(delimiter));
    auto blockMasks = [&](const char *at, int part, std::uint64_t &separators, std::uint64_t &rareStops) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * part));
        const auto separatorBits = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(block, lineFeedBytes), _mm_cmpeq_epi8(block, delimiterBytes))));
        const auto rareBits = static_cast<std::uint32_t>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quoteBytes), _mm_cmpeq_epi8(block, carriageReturnBytes)),
                _mm_cmpeq_epi8(block, endOfFileBytes))));
        separators |= static_cast<std::uint64_t>(separatorBits) << (16 * part);
        rareStops |= static_cast<std::uint64_t>(rareBits) << (16 * part);
    };
    // A whole step reads at most 64 bytes past its own end and writes at most 128 text bytes and
    // 64 index records, each record as one 4-byte and one 8-byte store.
    constexpr std::ptrdiff_t ChunkBytes = 64;
    constexpr std::size_t ChunkRoom = 128;
    constexpr std::size_t IndexRoom = 64 * PageTable::IndexRecordBytes + 8;
    static_assert(std::endian::native == std::endian::little && PageTable::IndexRecordBytes == 10);
    // The end bits a line feed gives the fields from `field` on: one copy of the line's size for
    // each field it leaves empty.
    constexpr std::array<std::uint64_t, MaxFieldsPerLine + 1> fillEnds { 0x001001001001ull, 0x001001001000ull,
        0x001001000000ull, 0x001000000000ull, 0, 0 };
#endif
    while (p < end) {
#if defined(__SSE2__)
        if (chunksPossible && end - p >= 2 * ChunkBytes) {
            // The step's output goes straight into the text block and the index; their sizes are
            // counted when the steps end, and the room is checked once a step.
            char *text = m_bytes.data();
            char *out = text + m_bytes.size();
            char *index = m_index.data() + m_index.size();
            const char *outLimit = nullptr;
            const char *indexLimit = nullptr;
            auto commit = [&] {
                m_bytes.commit(static_cast<std::size_t>(out - (m_bytes.data() + m_bytes.size())));
                m_index.commit(static_cast<std::size_t>(index - (m_index.data() + m_index.size())));
            };
            auto makeRoom = [&] {
                commit();
                const bool bytesRoom = (m_bytes.size() + ChunkRoom <= MaxTextBytes) && m_bytes.tail(ChunkRoom);
                if (!bytesRoom)
                    return false;
                if (!m_index.tail(IndexRoom) && !m_index.reserve(2 * m_index.capacity() + IndexRoom)) {
                    status = Status::OutOfMemory;
                    return false;
                }
                text = m_bytes.data();
                out = text + m_bytes.size();
                index = m_index.data() + m_index.size();
                outLimit = m_bytes.data() + std::min(m_bytes.capacity(), MaxTextBytes) - ChunkRoom;
                indexLimit = m_index.data() + m_index.capacity() - IndexRoom;
                return true;
            };
            auto storeRun = [&](const char *from, std::size_t run) {
                if (run <= 64) {
                    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
                    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), first);
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 16), second);
                    if (run > 32) {
                        const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 32));
                        const __m128i fourth = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 48));
                        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 32), third);
                        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 48), fourth);
                    }
                } else {
                    std::memcpy(out, from, run);
                }
                out += run;
            };
            const long long capacity = m_capacity;
            std::uint64_t endBits = 0;
            for (int done = 0; done < std::min(field, MaxFieldsPerLine - 1); ++done)
                endBits |= static_cast<std::uint64_t>(rowEnds[static_cast<std::size_t>(done)] & 0xFFFu) << (12 * done);
            bool leave = !makeRoom();
            while (!leave && end - p >= 2 * ChunkBytes) {
                if ((out > outLimit || index > indexLimit) && !makeRoom())
                    break;
                std::uint64_t separators = 0;
                std::uint64_t rareStops = 0;
                blockMasks(p, 0, separators, rareStops);
                blockMasks(p, 1, separators, rareStops);
                blockMasks(p, 2, separators, rareStops);
                blockMasks(p, 3, separators, rareStops);
                const char *const base = p;
                // Only the separators before the first quote, CR or Ctrl+Z count.
                if (rareStops)
                    separators &= (rareStops & (~rareStops + 1)) - 1;
                while (separators) {
                    const char *stop = base + std::countr_zero(separators);
                    separators &= separators - 1;
                    const auto run = static_cast<std::size_t>(stop - p);
                    if (fieldLength + run > MaxFieldBytes) {
                        status = Status::FieldTooLong;
                        leave = true;
                        break;
                    }
                    storeRun(p, run);
                    p = stop + 1;
                    const auto textSize = static_cast<std::size_t>(out - text);
                    const auto size = static_cast<std::uint64_t>(textSize - rowStart);
                    fieldLength = 0;
                    if (static_cast<unsigned char>(*stop) == delimiter) {
                        if (field < MaxFieldsPerLine - 1)
                            endBits |= size << (12 * field);
                        lineHasBytes = true;
                        if (++field >= MaxFieldsPerLine) {
                            leave = true;
                            break;
                        }
                        continue;
                    }
                    const std::uint64_t bits = endBits | size * fillEnds[static_cast<std::size_t>(field)];
                    std::memcpy(index, &rowStart, 4);
                    std::memcpy(index + 4, &bits, 8);
                    index += PageTable::IndexRecordBytes;
                    rowStart = static_cast<std::uint32_t>(textSize);
                    endBits = 0;
                    field = 0;
                    lineHasBytes = false;
                    if (++rows >= capacity) {
                        leave = true;
                        break;
                    }
                }
                if (!leave && rareStops) {
                    // A plain quoted run is taken whole and the next step starts after it; any
                    // other quote, CR or Ctrl+Z ends the steps.
                    leave = true;
                    const char *quote = base + std::countr_zero(rareStops);
                    const char *close
                        = static_cast<unsigned char>(*quote) == Quote ? plainQuotedRunEnd(quote, end) : nullptr;
                    if (close) {
                        const auto before = static_cast<std::size_t>(quote - p);
                        const auto quotedRun = static_cast<std::size_t>(close - quote - 1);
                        const char *textEnd = m_bytes.data() + std::min(m_bytes.capacity(), MaxTextBytes);
                        if (fieldLength + before + quotedRun <= MaxFieldBytes
                            && before + quotedRun + ChunkRoom <= static_cast<std::size_t>(textEnd - out)) {
                            storeRun(p, before);
                            std::memcpy(out, quote + 1, quotedRun);
                            out += quotedRun;
                            fieldLength += before + quotedRun;
                            lineHasBytes = true;
                            p = close + 1;
                            leave = false;
                        }
                    }
                } else if (!leave) {
                    // The rest of the step is the start of a field that goes on in the next step.
                    const auto run = static_cast<std::size_t>(base + ChunkBytes - p);
                    if (fieldLength + run > MaxFieldBytes) {
                        status = Status::FieldTooLong;
                        leave = true;
                    } else {
                        storeRun(p, run);
                        fieldLength += run;
                        lineHasBytes = lineHasBytes || run > 0;
                        p = base + ChunkBytes;
                    }
                }
            }
            commit();
            for (int done = 0; done < std::min(field, MaxFieldsPerLine - 1); ++done)
                rowEnds[static_cast<std::size_t>(done)] = static_cast<std::uint16_t>((endBits >> (12 * done)) & 0xFFFu);
        }
        if (status != Status::Loaded || field >= MaxFieldsPerLine || rows >= m_capacity)
            break;
#endif
        const char *stop = findStopByte(p, end);
        const auto run = static_cast<std::size_t>(stop - p);
        if (run > 0) {
            if (fieldLength + run > MaxFieldBytes) {
                status = Status::FieldTooLong;
                break;
            }
            if (m_bytes.size() + run > MaxTextBytes) {
                status = Status::OutOfMemory;
                break;
            }
#if defined(__SSE2__)
            // A short run goes over as one sixteen-byte block; the bytes past it are overwritten later.
            char *tail = run <= 16 && end - p >= 16 ? m_bytes.tail(16) : nullptr;
            if (tail) {
                _mm_storeu_si128(
                    reinterpret_cast<__m128i *>(tail), _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
                m_bytes.commit(run);
            } else if (!m_bytes.append(p, run)) {
                status = Status::OutOfMemory;
                break;
            }
#else
            if (!m_bytes.append(p, run)) {
                status = Status::OutOfMemory;
                break;
            }
#endif
            fieldLength += run;
            lineHasBytes = true;
            p = stop;
            if (p == end)
                break;
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (!m_quoted && byte == Quote && delimiter != Quote) {
            // A plain quoted run is taken whole; any other quote goes to the byte-by-byte rules.
            const char *close = plainQuotedRunEnd(p, end);
            if (close == nullptr)
                break;
            const auto quotedRun = static_cast<std::size_t>(close - p - 1);
            if (fieldLength + quotedRun > MaxFieldBytes || m_bytes.size() + quotedRun > MaxTextBytes
                || !m_bytes.append(p + 1, quotedRun))
                break;
            fieldLength += quotedRun;
            lineHasBytes = true;
            p = close + 1;
            continue;
        }
        if (m_quoted || (byte != delimiter && byte != LineFeed))
            break;
        ++p;
        const auto size = static_cast<std::uint16_t>(m_bytes.size() - rowStart);
        if (byte == delimiter) {
            if (field < MaxFieldsPerLine - 1)
                rowEnds[static_cast<std::size_t>(field)] = size;
            fieldLength = 0;
            lineHasBytes = true;
            if (++field >= MaxFieldsPerLine)
                break;
            continue;
        }
        for (int rest = field; rest < MaxFieldsPerLine - 1; ++rest)
            rowEnds[static_cast<std::size_t>(rest)] = size;
        const PageTable::IndexRecord record = PageTable::indexRecord(rowStart, rowEnds);
        if (!m_index.append(record.data(), record.size())) {
            status = Status::OutOfMemory;
            break;
        }
        rowStart = static_cast<std::uint32_t>(m_bytes.size());
        field = 0;
        fieldLength = 0;
        lineHasBytes = false;
        if (++rows >= m_capacity)
            break;
    }
    m_fieldLength = fieldLength;
    m_field = field;
    m_lineHasBytes = lineHasBytes;
    m_rowStart = rowStart;
    m_rowEnds = rowEnds;
    m_pageRows = rows;
    if (status != Status::Loaded)
        fail(status);
    return p;
}

// A quote is dropped; the byte after it flips the quote state unless it is a quote itself, and
// then goes on as an ordinary byte. So "" is one literal quote, inside quotes or out.
void DeckReader::takeFolded(unsigned char byte)
{
    if (m_afterQuote) {
        m_afterQuote = false;
        if (byte != Quote)
            m_quoted = !m_quoted;
        takeByte(byte);
        return;
    }
    if (byte == Quote) {
        m_afterQuote = true;
        return;
    }
    takeByte(byte);
}

void DeckReader::takeByte(unsigned char byte)
{
    if (m_phase == Phase::Pages && !roomForRow())
        return;
    if (m_field >= MaxFieldsPerLine) {
        fail(Status::TooManyFields);
        return;
    }
    m_lineHasBytes = true;
    if (!m_quoted && byte == LineFeed) {
        endLine();
    } else if (!m_quoted && byte == static_cast<unsigned char>(m_options.delimiter)) {
        endField();
    } else {
        const char data = static_cast<char>(byte);
        appendData(&data, 1);
    }
}

// The page room doubles when a line starts beyond it; a doubling past the limit ends the reading
// with the pages read so far, and the room keeps the doubled value.
bool DeckReader::roomForRow()
{
    if (m_pageRows < m_capacity)
        return true;
    m_capacity = std::min<long long>(m_capacity * 2, std::numeric_limits<int>::max());
    if (m_capacity <= MaxPageCapacity)
        return true;
    m_pagesLeftOut = true;
    m_phase = Phase::Ended;
    return false;
}

inline void DeckReader::appendData(const char *data, std::size_t length)
{
    m_lineHasBytes = true;
    if (m_phase == Phase::Header) {
        QByteArray &label = m_labels[static_cast<std::size_t>(m_field)];
        const qsizetype room = MaxLabelBytes - label.size();
        if (room > 0)
            label.append(data, std::min(room, static_cast<qsizetype>(length)));
        return;
    }
    if (m_fieldLength + length > MaxFieldBytes) {
        fail(Status::FieldTooLong);
        return;
    }
    if (m_bytes.size() + length > MaxTextBytes || !m_bytes.append(data, length)) {
        fail(Status::OutOfMemory);
        return;
    }
    m_fieldLength += length;
}

inline void DeckReader::endField()
{
    if (m_phase == Phase::Pages && m_field < MaxFieldsPerLine - 1)
        m_rowEnds[static_cast<std::size_t>(m_field)] = static_cast<std::uint16_t>(m_bytes.size() - m_rowStart);
    ++m_field;
    m_fieldLength = 0;
}

void DeckReader::endLine()
{
    if (m_phase == Phase::Header) {
        m_phase = Phase::Pages;
    } else {
        const auto end = static_cast<std::uint16_t>(m_bytes.size() - m_rowStart);
        for (int field = m_field; field < MaxFieldsPerLine - 1; ++field)
            m_rowEnds[static_cast<std::size_t>(field)] = end;
        const PageTable::IndexRecord record = PageTable::indexRecord(m_rowStart, m_rowEnds);
        if (!m_index.append(record.data(), record.size())) {
            fail(Status::OutOfMemory);
            return;
        }
        ++m_pageRows;
        m_rowStart = static_cast<std::uint32_t>(m_bytes.size());
    }
    m_field = 0;
    m_fieldLength = 0;
    m_lineHasBytes = false;
}

void DeckReader::fail(Status status)
{
    m_status = status;
    m_phase = Phase::Ended;
}

DeckReader::Result DeckReader::finish()
{
    if (!m_bomDecided) {
        m_bomDecided = true;
        process(ByteOrderMark.data(), ByteOrderMark.data() + m_bomMatched);
    }
    if (m_pendingCr && m_phase != Phase::Ended) {
        m_pendingCr = false;
        takeFolded(CarriageReturn);
    }
    // A quote just before the end is dropped; a last line without a line feed is still a page.
    if (m_phase == Phase::Pages && m_lineHasBytes)
        endLine();

    Result result;
    result.status = m_status;
    result.byteOrderMark = m_byteOrderMark;
    if (m_status != Status::Loaded)
        return result;
    result.pagesLeftOut = m_pagesLeftOut;
    result.pageCapacity = static_cast<int>(m_capacity);
    if (m_options.headerRow)
        result.labels = m_labels;
    m_bytes.trim();
    m_index.trim();
    result.pages = PageTable(std::move(m_bytes), std::move(m_index));
    result.encoding = TextDecoder::detect(result.pages, m_byteOrderMark);
    if (result.labels && result.encoding == TextDecoder::Encoding::Utf8) {
        for (const QByteArray &label : *result.labels) {
            // A label cut at its byte limit may end inside a character; that alone is no sign.
            QByteArrayView text(label);
            while (label.size() == MaxLabelBytes && !text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0x80))
                text.chop(1);
            if (!TextDecoder::isValidUtf8(text) && !m_byteOrderMark)
                result.encoding = TextDecoder::Encoding::ShiftJis;
        }
    }
    return result;
}

DeckReader::Result DeckReader::readBytes(QByteArrayView bytes, const Options &options)
{
    DeckReader reader(options, static_cast<std::size_t>(bytes.size()));
    reader.feed(bytes.data(), static_cast<std::size_t>(bytes.size()));
    return reader.finish();
}

DeckReader::Result DeckReader::readFile(const QString &path, const Options &options)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Result result;
        result.status = Status::CannotOpen;
        return result;
    }
    const qint64 size = file.size();
    DeckReader reader(options, size > 0 ? static_cast<std::size_t>(size) : 0);
    // A small file is read in small blocks, so the block stays a small part of the deck's memory.
    const std::size_t blockBytes = size > 0
        ? std::clamp(static_cast<std::size_t>(size) / 64, MinReadBlockBytes, ReadBlockBytes)
        : ReadBlockBytes;
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    for (;;) {
        const qint64 got = file.read(block.get(), static_cast<qint64>(blockBytes));
        if (got < 0) {
            Result result;
            result.status = Status::CannotOpen;
            return result;
        }
        if (got == 0 || !reader.feed(block.get(), static_cast<std::size_t>(got)))
            break;
    }
    return reader.finish();
}

} // namespace cardeon::deck
