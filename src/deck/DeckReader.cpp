// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace cardeon::deck {

namespace {

// The bytes the data file grammar looks at, besides the delimiter.
constexpr unsigned char Quote = 0x22;
constexpr unsigned char LineFeed = 0x0A;
constexpr unsigned char CarriageReturn = 0x0D;
constexpr unsigned char EndOfFileMark = 0x1A;

// Text is checked for UTF-8 in pieces of at least this size while the cache still holds it.
constexpr std::size_t MinCheckBytes = std::size_t { 16 } * 1024;

constexpr std::array<char, 3> ByteOrderMark { '\xEF', '\xBB', '\xBF' };
// A page's text, its field ends included, fits the index's length of a page.
static_assert(DeckReader::MaxFieldsPerLine * (DeckReader::MaxFieldBytes + 1) <= PageIndex::MaxPageBytes);

using StopTable = std::array<bool, 256>;

// The first byte from `p` that `stops` names, or `end`.
const char *findStop(const char *p, const char *end, const StopTable &stops)
{
    auto isStop = [&stops](const char *at) -> int { return stops[static_cast<unsigned char>(*at)]; };
    // Eight bytes a turn with one branch: fields are long runs between few stops.
    while (end - p >= 8
        && !(isStop(p) | isStop(p + 1) | isStop(p + 2) | isStop(p + 3) | isStop(p + 4) | isStop(p + 5) | isStop(p + 6)
            | isStop(p + 7)))
        p += 8;
    while (p < end && !isStop(p))
        ++p;
    return p;
}

// Where the fields of a line end, for a line that keeps the limits and holds no quote, CR or
// Ctrl+Z, so that its delimiters alone split it; the count of fields, or 0 for any other line.
// memchr passes over a line cost less than a look at each of its bytes.
int plainLineFields(const char *p, const char *lineEnd, char delimiter,
    std::array<const char *, DeckReader::MaxFieldsPerLine> &fieldEnds)
{
    const auto length = static_cast<std::size_t>(lineEnd - p);
    for (const unsigned char special : { Quote, CarriageReturn, EndOfFileMark }) {
        if (std::memchr(p, special, length))
            return 0;
    }
    int count = 0;
    for (const char *start = p;;) {
        const auto *stop = static_cast<const char *>(
            std::memchr(start, static_cast<unsigned char>(delimiter), static_cast<std::size_t>(lineEnd - start)));
        if (!stop)
            stop = lineEnd;
        if (count == DeckReader::MaxFieldsPerLine || static_cast<std::size_t>(stop - start) > DeckReader::MaxFieldBytes)
            return 0;
        fieldEnds[static_cast<std::size_t>(count++)] = stop;
        if (stop == lineEnd)
            return count;
        start = stop + 1;
    }
}

} // namespace

DeckReader::DeckReader(const Options &options, std::size_t expectedBytes)
    : m_options(options)
    , m_phase(options.headerRow ? Phase::Header : Phase::Pages)
    , m_capacity(std::max(options.pageCapacity, 1))
{
    // A line feed ends a run inside quotes too, so that every line is counted in one place.
    for (unsigned char stop : { Quote, CarriageReturn, EndOfFileMark, LineFeed }) {
        m_stopsPlain[stop] = true;
        m_stopsQuoted[stop] = true;
    }
    m_stopsPlain[static_cast<unsigned char>(options.delimiter)] = true;
    // Reserved room costs resident memory only once written; a refusal just means growing later.
    // The index's room above the text is for a page in every byte of the file, so that it never
    // moves; it comes right after the last byte the file's text can reach, so the two share pages.
    if (expectedBytes > 0)
        m_bytes.reserve(
            std::min(expectedBytes, MaxTextBytes), PageIndex::bytesFor(std::min(expectedBytes + 1, mostPages())));
}

// Reading stops before the page room doubles past the limit.
std::size_t DeckReader::mostPages() const
{
    return static_cast<std::size_t>(std::max<long long>(m_capacity, MaxPageCapacity));
}

// Index room for every page the next `length` bytes of the file can end, one a byte, and the last
// line's; reading never moves the block, which may hold those bytes.
bool DeckReader::roomForIndex(std::size_t length)
{
    const std::size_t pages = std::min(static_cast<std::size_t>(m_pageRows) + length + 1, mostPages());
    const std::size_t bytes = PageIndex::bytesFor(pages);
    return bytes <= m_bytes.tailSize() || m_bytes.reserveTail(bytes - m_bytes.tailSize());
}

bool DeckReader::feed(const char *data, std::size_t length)
{
    if (m_endOfFile) {
        noteBytesAfterEndMark(data, data + length);
        return m_phase != Phase::Ended && !m_bytesAfterEndMark;
    }
    if (m_phase != Phase::Ended && !roomForIndex(length)) {
        fail(Status::OutOfMemory);
        return false;
    }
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
    if (m_bytes.size() - m_checkedBytes >= MinCheckBytes)
        checkText(false);
    return m_phase != Phase::Ended && !(m_endOfFile && m_bytesAfterEndMark);
}

// Text ends at a Ctrl+Z, then nothing more but padding and line ends; other bytes after it, in
// whatever piece they come, are a sign of a file that is no text.
void DeckReader::noteBytesAfterEndMark(const char *p, const char *end)
{
    m_bytesAfterEndMark = m_bytesAfterEndMark || std::any_of(p, end, [](char after) {
        const auto value = static_cast<unsigned char>(after);
        return value != EndOfFileMark && value != LineFeed && value != CarriageReturn;
    });
}

// Checks the text written since the last check. Before the end it stops before the last
// character, which more bytes may yet complete; each piece then starts at a character, and valid
// pieces make a valid whole.
void DeckReader::checkText(bool atEnd)
{
    if (!m_validUtf8 || m_byteOrderMark)
        return;
    const auto *text = reinterpret_cast<const unsigned char *>(m_bytes.data());
    std::size_t cut = m_bytes.size();
    // A character has at most three continuation bytes (10xxxxxx) after its lead byte.
    for (std::size_t back = 1; !atEnd && back <= 4 && back <= cut - m_checkedBytes; ++back) {
        const unsigned char byte = text[cut - back];
        if ((byte & 0xC0) != 0x80) {
            cut -= byte < 0x80 ? back - 1 : back;
            break;
        }
    }
    m_validUtf8
        = QByteArrayView(m_bytes.data() + m_checkedBytes, static_cast<qsizetype>(cut - m_checkedBytes)).isValidUtf8();
    m_checkedBytes = cut;
}

// A run of data bytes can be taken whole when no quote waits for its next byte, no CR for its line
// feed, the line has room for its field and the page for its row.
bool DeckReader::runPossible() const
{
    return !m_afterQuote && !m_pendingCr && m_field < MaxFieldsPerLine
        && (m_phase == Phase::Header || m_pageRows < m_capacity);
}

void DeckReader::process(const char *p, const char *end)
{
    while (p < end && m_phase != Phase::Ended && !m_endOfFile) {
        if (m_pendingCr) {
            m_pendingCr = false;
            if (static_cast<unsigned char>(*p) == LineFeed) {
                ++p;
                takeFolded(LineFeed);
            } else {
                takeLoneCarriageReturn();
            }
            continue;
        }
        if (runPossible()) {
            const char *taken = m_phase == Phase::Pages ? takeRuns(p, end) : p;
            if (taken != p) {
                p = taken;
                continue;
            }
            const char *stop = findStop(p, end, m_quoted ? m_stopsQuoted : m_stopsPlain);
            if (stop != p) {
                appendData(p, static_cast<std::size_t>(stop - p));
                p = stop;
                continue;
            }
        }
        unsigned char byte = static_cast<unsigned char>(*p++);
        if (byte == EndOfFileMark) {
            m_endOfFile = true;
            noteBytesAfterEndMark(p, end);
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
            } else {
                takeLoneCarriageReturn();
                continue;
            }
        }
        takeFolded(byte);
    }
}

// The bytes of a page line that need no look at their neighbours: runs of text, delimiters and
// line feeds, with the state kept in locals. Stops before a quote, a CR or a Ctrl+Z, and before
// any byte that breaks a limit or needs more page room, which the byte-by-byte rules then take.
const char *DeckReader::takeRuns(const char *p, const char *end)
{
    const auto length = static_cast<std::size_t>(end - p);
    // The text never grows by more than its input, so the room is made once for the piece.
    if (m_bytes.size() + length > MaxTextBytes || !m_bytes.makeRoom(length))
        return p;
    const StopTable &stops = m_quoted ? m_stopsQuoted : m_stopsPlain;
    const auto delimiter = static_cast<unsigned char>(m_options.delimiter);
    char *const text = m_bytes.data();
    std::size_t size = m_bytes.size();
    std::size_t fieldLength = m_fieldLength;
    std::uint32_t rowStart = m_rowStart;
    int field = m_field;
    int line = m_line;
    bool lineHasBytes = m_lineHasBytes;
    while (p < end) {
        if (field == 0 && !lineHasBytes && !m_quoted) {
            if (const char *next = takePlainLine(p, end, rowStart, size)) {
                p = next;
                rowStart = static_cast<std::uint32_t>(size);
                ++line;
                if (m_pageRows >= m_capacity)
                    break;
                continue;
            }
        }
        const char *stop = findStop(p, end, stops);
        const auto run = static_cast<std::size_t>(stop - p);
        if (fieldLength + run > MaxFieldBytes)
            break;
        if (run > 0) {
            std::memmove(text + size, p, run);
            size += run;
            fieldLength += run;
            lineHasBytes = true;
            p = stop;
            if (p == end)
                break;
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == LineFeed && m_quoted) {
            if (fieldLength + 1 > MaxFieldBytes)
                break;
            text[size++] = static_cast<char>(byte);
            ++fieldLength;
            lineHasBytes = true;
        } else if (byte == LineFeed) {
            if (!appendRow(rowStart, size + 1 - rowStart))
                break;
            text[size++] = PageTable::FieldEnd;
            rowStart = static_cast<std::uint32_t>(size);
            field = 0;
            fieldLength = 0;
            lineHasBytes = false;
        } else if (byte == delimiter && !m_quoted) {
            text[size++] = PageTable::FieldEnd;
            ++field;
            fieldLength = 0;
            lineHasBytes = true;
        } else {
            break;
        }
        ++p;
        if (byte == LineFeed)
            ++line;
        if (field >= MaxFieldsPerLine || m_pageRows >= m_capacity)
            break;
    }
    m_bytes.setSize(size);
    m_fieldLength = fieldLength;
    m_rowStart = rowStart;
    m_field = field;
    m_line = line;
    m_lineHasBytes = lineHasBytes;
    return p;
}

// A whole line from its start at `p`, when it is plain and its line feed is in this piece: its
// row goes to the index, then the line to the text at `size`, which grows by it, with its
// delimiters and line feed made field ends. Answers where the next line starts, or nullptr,
// having changed nothing, for any other line.
const char *DeckReader::takePlainLine(const char *p, const char *end, std::uint32_t rowStart, std::size_t &size)
{
    const auto *lineEnd = static_cast<const char *>(std::memchr(p, LineFeed, static_cast<std::size_t>(end - p)));
    std::array<const char *, MaxFieldsPerLine> fieldEnds {};
    const int fields = lineEnd ? plainLineFields(p, lineEnd, m_options.delimiter, fieldEnds) : 0;
    if (fields == 0)
        return nullptr;
    const auto length = static_cast<std::size_t>(lineEnd + 1 - p);
    // The row first: the text is written over the line it is read from.
    if (!appendRow(rowStart, size + length - rowStart))
        return nullptr;
    std::array<std::size_t, MaxFieldsPerLine> endOffsets {};
    for (std::size_t index = 0; index < static_cast<std::size_t>(fields); ++index)
        endOffsets[index] = static_cast<std::size_t>(fieldEnds[index] - p);
    char *const row = m_bytes.data() + size;
    std::memmove(row, p, length);
    for (const std::size_t offset : std::span(endOffsets.data(), static_cast<std::size_t>(fields)))
        row[offset] = PageTable::FieldEnd;
    size += length;
    return lineEnd + 1;
}

// Records a page row that starts at `rowStart` in the text, `rowBytes` long, its field ends
// included. The index's room was made before the piece was taken, so the block does not move.
bool DeckReader::appendRow(std::uint32_t rowStart, std::size_t rowBytes)
{
    const auto slot = static_cast<int>(m_pageRows % PageIndex::GroupPages);
    if (slot == 0) {
        const PageIndex::GroupRecord record = PageIndex::groupRecord(rowStart);
        if (!m_bytes.appendTail(record.data(), record.size()))
            return false;
    }
    PageIndex::setLength(m_bytes.tail() + m_bytes.tailSize() - PageIndex::GroupBytes, slot, rowBytes);
    ++m_pageRows;
    return true;
}

// A CR without a line feed after it ends the line in a file whose lines end so (the first such
// CR outside quotes, with no line feed before it, tells), and is field text in any other.
void DeckReader::takeLoneCarriageReturn()
{
    // Quotes flip at the byte after a quote, so a CR there is outside quotes when they were open.
    const bool outsideQuotes = m_afterQuote ? m_quoted : !m_quoted;
    if (!m_lineEndsKnown && outsideQuotes) {
        m_lineEndsKnown = true;
        m_carriageReturnLineEnds = m_line == 1;
    }
    takeFolded(m_carriageReturnLineEnds ? LineFeed : CarriageReturn);
}

// A quote is dropped; the byte after it flips the quote state unless it is a quote itself, and
// then goes on as an ordinary byte. So "" is one literal quote, inside quotes or out.
void DeckReader::takeFolded(unsigned char byte)
{
    if (m_afterQuote) {
        m_afterQuote = false;
        if (byte != Quote) {
            m_quoted = !m_quoted;
            m_quoteLine = m_quoted ? m_line : 0;
        }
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
    if (byte == LineFeed) {
        if (m_quoted) {
            const char data = static_cast<char>(byte);
            appendData(&data, 1);
        } else {
            endLine();
        }
        if (m_phase != Phase::Ended)
            ++m_line;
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

void DeckReader::appendData(const char *data, std::size_t length)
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

// A field of a page ends with a FieldEnd byte; the text past a fifth field never becomes a page.
bool DeckReader::appendFieldEnd()
{
    if (m_field >= MaxFieldsPerLine)
        return true;
    if (m_bytes.size() + 1 > MaxTextBytes || !m_bytes.append(&PageTable::FieldEnd, 1)) {
        fail(Status::OutOfMemory);
        return false;
    }
    return true;
}

void DeckReader::endField()
{
    if (m_phase == Phase::Pages && !appendFieldEnd())
        return;
    ++m_field;
    m_fieldLength = 0;
}

void DeckReader::endLine()
{
    if (m_phase == Phase::Header) {
        m_phase = Phase::Pages;
    } else {
        if (!appendFieldEnd())
            return;
        if (!appendRow(m_rowStart, m_bytes.size() - m_rowStart)) {
            fail(Status::OutOfMemory);
            return;
        }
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
    m_refusal = Refusal { m_line, m_field, m_quoted ? m_quoteLine : 0 };
}

void DeckReader::endInput()
{
    if (!m_bomDecided) {
        m_bomDecided = true;
        process(ByteOrderMark.data(), ByteOrderMark.data() + m_bomMatched);
    }
    if (m_pendingCr && m_phase != Phase::Ended) {
        m_pendingCr = false;
        takeLoneCarriageReturn();
    }
    // A quote just before the end is dropped; a last line without a line feed is still a page.
    if (m_phase == Phase::Pages && m_lineHasBytes)
        endLine();
}

TextDecoder::Encoding DeckReader::encodingOfText(const std::array<QByteArray, MaxFieldsPerLine> *labels)
{
    if (m_byteOrderMark)
        return TextDecoder::Encoding::Utf8;
    checkText(true);
    if (!m_validUtf8)
        return TextDecoder::Encoding::ShiftJis;
    if (labels) {
        for (const QByteArray &label : *labels) {
            // A label cut at its byte limit may end inside a character; that alone is no sign.
            QByteArrayView text(label);
            while (label.size() == MaxLabelBytes && !text.isEmpty() && (static_cast<unsigned char>(text.back()) & 0x80))
                text.chop(1);
            if (!text.isValidUtf8())
                return TextDecoder::Encoding::ShiftJis;
        }
    }
    return TextDecoder::Encoding::Utf8;
}

// Whether text that is not UTF-8 can be Shift-JIS as a person wrote it: a character cut by a
// field's end or an odd control byte passes, a file of other bytes does not. Bytes that no
// Shift-JIS text holds are counted: ones that are no character (a lone trail byte, a lead byte
// without its trail) and control bytes other than tab, line feed and CR.
bool DeckReader::plausibleText() const
{
    if (m_bytesAfterEndMark)
        return false;
    return plausibleShiftJis() || nearlyUtf8();
}

// UTF-8 with a stray byte or two (a file cut in the middle of a character), which is read as
// Shift-JIS like any text that is not UTF-8.
bool DeckReader::nearlyUtf8() const
{
    const QByteArrayView text(m_bytes.data(), static_cast<qsizetype>(m_bytes.size()));
    const qsizetype replaced
        = QString::fromUtf8(text).count(QChar::ReplacementCharacter) - text.count(QByteArrayView("\xEF\xBF\xBD"));
    return replaced < 3 || static_cast<std::size_t>(replaced) * 100 < m_bytes.size();
}

bool DeckReader::plausibleShiftJis() const
{
    const auto *text = reinterpret_cast<const unsigned char *>(m_bytes.data());
    const std::size_t size = m_bytes.size();
    const auto isLead
        = [](unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); };
    const auto isTrail = [](unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; };
    std::size_t strange = 0;
    for (std::size_t at = 0; at < size; ++at) {
        const unsigned char byte = text[at];
        if (isLead(byte)) {
            if (at + 1 < size && isTrail(text[at + 1]))
                ++at;
            else
                ++strange;
        } else if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD || byte == 0x7F
            || (byte < 0x20 && byte != '\t' && byte != LineFeed && byte != CarriageReturn
                && byte != static_cast<unsigned char>(PageTable::FieldEnd))) {
            ++strange;
        }
    }
    // One in a hundred, and never for a stray byte or two.
    return strange < 3 || strange * 100 < size;
}

DeckReader::Result DeckReader::finish()
{
    endInput();

    Result result;
    result.status = m_status;
    result.byteOrderMark = m_byteOrderMark;
    if (m_status != Status::Loaded) {
        result.refusal = m_refusal;
        return result;
    }
    result.pagesLeftOut = m_pagesLeftOut;
    result.pageCapacity = static_cast<int>(m_capacity);
    if (m_options.headerRow)
        result.labels = m_labels;
    result.encoding = encodingOfText(result.labels ? &*result.labels : nullptr);
    if (result.encoding == TextDecoder::Encoding::ShiftJis && !plausibleText()) {
        result.status = Status::NotText;
        result.labels.reset();
        return result;
    }
    result.carriageReturnLineEnds = m_carriageReturnLineEnds;
    const std::size_t textBytes = m_bytes.size();
    m_bytes.joinTail();
    result.pages = PageTable(std::move(m_bytes), textBytes, static_cast<int>(m_pageRows));
    return result;
}

char *DeckReader::readRoom(std::size_t length)
{
    if (!m_bytes.makeRoom(ReadRoomGap + length) || !roomForIndex(length))
        return nullptr;
    return m_bytes.data() + m_bytes.size() + ReadRoomGap;
}

bool DeckReader::feedRead(std::size_t length) { return feed(m_bytes.data() + m_bytes.size() + ReadRoomGap, length); }

DeckReader::Result DeckReader::readBytes(QByteArrayView bytes, const Options &options)
{
    const auto length = static_cast<std::size_t>(bytes.size());
    DeckReader reader(options, ReadRoomGap + length);
    char *room = reader.readRoom(length);
    if (!room) {
        reader.fail(Status::OutOfMemory);
        return reader.finish();
    }
    if (length > 0)
        std::memcpy(room, bytes.data(), length);
    reader.feedRead(length);
    return reader.finish();
}

} // namespace cardeon::deck
