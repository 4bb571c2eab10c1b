// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/ByteStore.h"
#include "deck/PageIndex.h"
#include "deck/PageTable.h"
#include "deck/TextDecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace cardeon::deck {

// Turns the bytes of a data file into a page table. One line is one page of up to five fields,
// split by the delimiter (comma or tab); a double quote toggles quoting, two in a row stand for
// one literal quote; inside quotes the delimiter and line feeds are field text. CR LF reads as LF,
// a Ctrl+Z byte ends the file, a UTF-8 byte-order mark at the start is skipped. The bytes are fed
// in pieces of any size, so a file is read in blocks and never held twice in memory. The reader
// never decodes the texts; it only tells which encoding they are in.
class DeckReader
{
public:
    static constexpr int InitialPageCapacity = 100;
    static constexpr int MaxPageCapacity = 100000;
    static constexpr std::size_t MaxFieldBytes = 1000;
    static constexpr int MaxFieldsPerLine = 5;
    static constexpr qsizetype MaxLabelBytes = 255;
    // Page starts are 32-bit offsets into the text block.
    static constexpr std::size_t MaxTextBytes = std::numeric_limits<std::uint32_t>::max();

    enum class Status
    {
        Loaded,
        CannotOpen,
        // A folder, a named pipe, a device or a socket: only regular files are decks.
        NotRegularFile,
        TooManyFields,
        FieldTooLong,
        OutOfMemory,
        // Neither UTF-8 nor text that Shift-JIS can be: a picture, an archive, a program.
        NotText,
        // The file kept changing while it was read (an editor saving it), so no whole deck was seen.
        ChangedWhileRead,
    };

    // What a path names when it is not a regular file.
    enum class FileKind
    {
        Regular,
        Folder,
        Pipe,
        Device,
        Other,
    };

    struct Options
    {
        char delimiter = ',';
        // The first line names the five fields and is not a page.
        bool headerRow = false;
        // The page room the last successful load ended with; it only ever doubles.
        int pageCapacity = InitialPageCapacity;
    };

    // Where a file broke a limit, so the learner can find the place in an editor.
    struct Refusal
    {
        // The file's line, from 1, that holds the byte past the limit; a line feed inside quotes
        // starts a new line here as it does in an editor.
        int line = 0;
        // The field, from 0, that the byte belongs to: 5 for a sixth field.
        int field = 0;
        // The line where a quote opened that is still open there, else 0: a forgotten closing
        // quote is the usual cause of a field that grows too long.
        int openQuoteLine = 0;
    };

    struct Result
    {
        Status status = Status::Loaded;
        PageTable pages;
        // The header row's fields, each cut to MaxLabelBytes; set when the option is on.
        std::optional<std::array<QByteArray, MaxFieldsPerLine>> labels;
        // Reading stopped at the page limit; the lines after it were left out.
        bool pagesLeftOut = false;
        int pageCapacity = InitialPageCapacity;
        bool byteOrderMark = false;
        // UTF-8 when the file had a byte-order mark or all its bytes, each field alone, are valid UTF-8,
        // else Shift-JIS.
        TextDecoder::Encoding encoding = TextDecoder::Encoding::Utf8;
        // Set for TooManyFields and FieldTooLong.
        Refusal refusal;
        // Set for NotRegularFile.
        FileKind fileKind = FileKind::Regular;
        // The system's error number, set for CannotOpen when there was one.
        int systemError = 0;
        // The lines end with a CR alone, as old Mac programs write them.
        bool carriageReturnLineEnds = false;
    };

    // Called after each block read from a file, with the bytes read so far; a test changes the
    // file there.
    using BlockHook = std::function<void(std::size_t bytesRead)>;

    explicit DeckReader(const Options &options, std::size_t expectedBytes = 0);

    // The next bytes of the file. Answers false once reading has ended (an error, the page limit,
    // or a Ctrl+Z byte followed by more than padding and line ends); later bytes are ignored.
    bool feed(const char *data, std::size_t length);
    // The end of the file.
    Result finish();

    // Room for the next `length` bytes of the file, read straight into the text block so that no
    // block of the file is held beside it; feedRead(count) then takes the first `count` of them.
    // nullptr when the memory is not there.
    char *readRoom(std::size_t length);
    bool feedRead(std::size_t length);

    static Result readBytes(QByteArrayView bytes, const Options &options);
    // Reads a regular file; any other kind is refused without reading from it, so a named pipe
    // with no writer never holds the caller. A file that changed while it was read is read
    // again, so the deck is always the whole of one version of it.
    static Result readFile(const QString &path, const Options &options, const BlockHook &afterBlock = {});

private:
    // The text taken from bytes read into the block is written over them, never ahead of the
    // next byte to read: each byte of text, field ends included, takes at least one byte of input,
    // except the parts of a byte-order mark or a CR that a piece edge held back, which this gap
    // covers, and the end of a last line without a line feed.
    static constexpr std::size_t ReadRoomGap = 3;

    enum class Phase
    {
        Header,
        Pages,
        Ended,
    };

    void process(const char *p, const char *end);
    bool runPossible() const;
    const char *takeRuns(const char *p, const char *end);
    const char *takePlainLine(const char *p, const char *end, std::uint32_t rowStart, std::size_t &size);
    std::size_t mostPages() const;
    bool roomForIndex(std::size_t length);
    bool appendRow(std::uint32_t rowStart, std::size_t rowBytes);
    void takeFolded(unsigned char byte);
    void takeByte(unsigned char byte);
    bool roomForRow();
    void appendData(const char *data, std::size_t length);
    bool appendFieldEnd();
    void endField();
    void endLine();
    void fail(Status status);
    void endInput();
    void checkText(bool atEnd);
    TextDecoder::Encoding encodingOfText(const std::array<QByteArray, MaxFieldsPerLine> *labels);
    bool plausibleText() const;
    bool plausibleShiftJis() const;
    bool nearlyUtf8() const;
    void noteBytesAfterEndMark(const char *p, const char *end);
    void takeLoneCarriageReturn();
    static Result readFileOnce(const QString &path, const Options &options, const BlockHook &afterBlock, bool &changed);

    Options m_options;
    Phase m_phase = Phase::Pages;
    Status m_status = Status::Loaded;
    ByteStore m_bytes;
    std::array<QByteArray, MaxFieldsPerLine> m_labels;
    // The bytes that end a run of plain text, outside quotes and inside them.
    std::array<bool, 256> m_stopsPlain {};
    std::array<bool, 256> m_stopsQuoted {};
    long long m_pageRows = 0;
    long long m_capacity = InitialPageCapacity;
    std::uint32_t m_rowStart = 0;
    int m_field = 0;
    std::size_t m_fieldLength = 0;
    int m_line = 1;
    int m_quoteLine = 0;
    Refusal m_refusal;
    // The text up to here is valid UTF-8 as far as it has been checked.
    std::size_t m_checkedBytes = 0;
    bool m_validUtf8 = true;
    int m_bomMatched = 0;
    bool m_bomDecided = false;
    bool m_byteOrderMark = false;
    bool m_quoted = false;
    bool m_afterQuote = false;
    bool m_pendingCr = false;
    // Decided at the first CR not followed by a line feed: when no line feed came before it, the
    // file's lines end with a CR alone.
    bool m_lineEndsKnown = false;
    bool m_carriageReturnLineEnds = false;
    bool m_lineHasBytes = false;
    bool m_endOfFile = false;
    bool m_bytesAfterEndMark = false;
    bool m_pagesLeftOut = false;
};

} // namespace cardeon::deck
