// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckReader.h"

#include "deck/ScanBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace cardeon::deck {

using namespace scan;

namespace {

constexpr std::array<char, 3> ByteOrderMark { '\xEF', '\xBB', '\xBF' };
// More than the index of the most pages a deck can have.
constexpr std::size_t IndexReserveLimit = 2 * DeckReader::MaxPageCapacity * PageTable::IndexRecordBytes;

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

} // namespace

DeckReader::DeckReader(const Options &options, std::size_t expectedBytes)
    : m_options(options)
    , m_phase(options.headerRow ? Phase::Header : Phase::Pages)
    , m_capacity(std::max(options.pageCapacity, 1))
{
    for (unsigned char stop :
        { Quote, CarriageReturn, EndOfFileMark, LineFeed, static_cast<unsigned char>(options.delimiter) })
        m_stopsPlain[stop] = true;
    // Reserved room costs resident memory only once written; a refusal just means growing later.
    // The index gets room for pages of forty bytes or more, so it seldom moves while it grows.
    if (expectedBytes > 0) {
        m_bytes.reserve(std::min(expectedBytes, MaxTextBytes));
        m_index.reserve(std::min(expectedBytes / 4, IndexReserveLimit));
    }
}

DeckReader::DeckReader(const Options &options, std::size_t expectedBytes, Continuation)
    : DeckReader(Options { options.delimiter, false, options.pageCapacity }, expectedBytes)
{
    m_bomDecided = true;
    m_utf8 = Utf8Check(Utf8Check::Start::MidText);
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
    if (!m_byteOrderMark)
        m_utf8.advance(m_bytes.data(), m_bytes.size());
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
    if (m_quoted)
        return findQuotedStop(p, end);
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8(static_cast<char>(Quote));
    const __m128i carriageReturn = _mm_set1_epi8(static_cast<char>(CarriageReturn));
    const __m128i endOfFile = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    const __m128i lineFeed = _mm_set1_epi8(static_cast<char>(LineFeed));
    const __m128i delimiter = _mm_set1_epi8(m_options.delimiter);
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, carriageReturn)),
                _mm_cmpeq_epi8(block, endOfFile)),
            _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, delimiter)));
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
            const std::uint64_t hits = bytesEqual(word, everyByte(Quote)) | bytesEqual(word, everyByte(CarriageReturn))
                | bytesEqual(word, everyByte(EndOfFileMark)) | bytesEqual(word, everyByte(LineFeed))
                | bytesEqual(word, delimiter);
            if (hits)
                return p + std::countr_zero(hits) / 8;
            p += 8;
        }
    }
#endif
    while (p < end && !m_stopsPlain[static_cast<unsigned char>(*p)])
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

// The page lines' common case in loops that keep their state in locals: runs of text, and the
// delimiters and line feeds outside quotes. It stops at end, at any other byte the rules must see,
// at a sixth field and at the page limit, leaving those to the byte-by-byte rules.
const char *DeckReader::scanPages(const char *p, const char *end)
{
    const auto delimiter = static_cast<unsigned char>(m_options.delimiter);
    LineState line { m_fieldLength, m_field, m_lineHasBytes, m_rowStart, m_rowEnds, m_pageRows, Status::Loaded };
    const bool stepsPossible = !m_quoted && delimiter != Quote && delimiter != CarriageReturn
        && delimiter != EndOfFileMark && delimiter != LineFeed;
    while (p < end) {
        if (stepsPossible) {
            p = scanSteps(line, p, end);
            if (line.status != Status::Loaded || line.field >= MaxFieldsPerLine || line.rows >= m_capacity)
                break;
        }
        const char *stop = findStopByte(p, end);
        const auto run = static_cast<std::size_t>(stop - p);
        if (run > 0) {
            if (line.fieldLength + run > MaxFieldBytes) {
                line.status = Status::FieldTooLong;
                break;
            }
            if (m_bytes.size() + run > MaxTextBytes) {
                line.status = Status::OutOfMemory;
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
                line.status = Status::OutOfMemory;
                break;
            }
#else
            if (!m_bytes.append(p, run)) {
                line.status = Status::OutOfMemory;
                break;
            }
#endif
            line.fieldLength += run;
            line.lineHasBytes = true;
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
            if (line.fieldLength + quotedRun > MaxFieldBytes || m_bytes.size() + quotedRun > MaxTextBytes
                || !m_bytes.append(p + 1, quotedRun))
                break;
            line.fieldLength += quotedRun;
            line.lineHasBytes = true;
            p = close + 1;
            continue;
        }
        if (m_quoted || (byte != delimiter && byte != LineFeed))
            break;
        ++p;
        const auto size = static_cast<std::uint16_t>(m_bytes.size() - line.rowStart);
        if (byte == delimiter) {
            if (line.field < MaxFieldsPerLine - 1)
                line.rowEnds[static_cast<std::size_t>(line.field)] = size;
            line.fieldLength = 0;
            line.lineHasBytes = true;
            if (++line.field >= MaxFieldsPerLine)
                break;
            continue;
        }
        for (int rest = line.field; rest < MaxFieldsPerLine - 1; ++rest)
            line.rowEnds[static_cast<std::size_t>(rest)] = size;
        const PageTable::IndexRecord record = PageTable::indexRecord(line.rowStart, line.rowEnds);
        if (!m_index.append(record.data(), record.size())) {
            line.status = Status::OutOfMemory;
            break;
        }
        line.rowStart = static_cast<std::uint32_t>(m_bytes.size());
        line.field = 0;
        line.fieldLength = 0;
        line.lineHasBytes = false;
        if (++line.rows >= m_capacity)
            break;
    }
    m_fieldLength = line.fieldLength;
    m_field = line.field;
    m_lineHasBytes = line.lineHasBytes;
    m_rowStart = line.rowStart;
    m_rowEnds = line.rowEnds;
    m_pageRows = line.rows;
    if (line.status != Status::Loaded)
        fail(line.status);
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

void DeckReader::endInput()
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
}

bool DeckReader::atLineStart() const
{
    return m_phase == Phase::Pages && m_status == Status::Loaded && m_bomDecided && !m_endOfFile && !m_pagesLeftOut
        && !m_quoted && !m_afterQuote && !m_pendingCr && !m_lineHasBytes && m_field == 0 && m_fieldLength == 0;
}

bool DeckReader::joinLaterPart(DeckReader &later)
{
    if (!atLineStart() || later.m_status != Status::Loaded || later.m_pagesLeftOut)
        return false;
    // The page room doubles as it would have while reading the later lines here.
    const long long rows = m_pageRows + later.m_pageRows;
    long long capacity = m_capacity;
    while (capacity < rows)
        capacity *= 2;
    if (capacity > MaxPageCapacity)
        return false;
    m_capacity = capacity;
    m_pageRows = rows;
    m_endOfFile = later.m_endOfFile;
    later.m_bytes.trim();
    later.m_index.trim();
    m_utf8.finishJoined(m_bytes.data(), m_bytes.size(), later.m_utf8, later.m_bytes.data());
    m_laterPages.emplace(std::move(later.m_bytes), std::move(later.m_index));
    return true;
}

DeckReader::Result DeckReader::finish()
{
    endInput();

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
    // After a join the check has already covered both parts.
    const bool utf8 = m_utf8.finish(m_bytes.data(), m_bytes.size());
    result.encoding = m_byteOrderMark || utf8 ? TextDecoder::Encoding::Utf8 : TextDecoder::Encoding::ShiftJis;
    result.pages = PageTable(std::move(m_bytes), std::move(m_index));
    if (m_laterPages)
        result.pages.append(std::move(*m_laterPages));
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

} // namespace cardeon::deck
