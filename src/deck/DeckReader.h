// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/PageTable.h"
#include "deck/TextDecoder.h"
#include "deck/Utf8Check.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace cardeon::deck {

class ByteSource;

// Turns the bytes of a data file into a page table. One line is one page of up to five fields,
// split by the delimiter (comma or tab); a double quote toggles quoting, two in a row stand for
// one literal quote; inside quotes the delimiter and line feeds are field text. CR LF reads as LF,
// a Ctrl+Z byte ends the file, a UTF-8 byte-order mark at the start is skipped. The bytes are fed
// in pieces of any size, so a file is read in blocks and never held twice in memory. The reader
// never decodes the texts.
class DeckReader
{
public:
    static constexpr int InitialPageCapacity = 100;
    static constexpr int MaxPageCapacity = 100000;
    static constexpr std::size_t MaxFieldBytes = 1000;
    static constexpr int MaxFieldsPerLine = 5;
    static constexpr qsizetype MaxLabelBytes = 255;
    // A file of at least this size is read as two halves on two threads when the processor has
    // the cores; the halves meet at a line start, and a quote open there means one thread after all.
    static constexpr std::size_t SplitReadMinBytes = std::size_t { 1 } << 20;

    enum class Status
    {
        Loaded,
        CannotOpen,
        TooManyFields,
        FieldTooLong,
        OutOfMemory,
    };

    struct Options
    {
        char delimiter = ',';
        // The first line names the five fields and is not a page.
        bool headerRow = false;
        // The page room the last successful load ended with; it only ever doubles.
        int pageCapacity = InitialPageCapacity;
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
        // UTF-8 when the file had a byte-order mark or all its text is valid UTF-8, else Shift-JIS.
        TextDecoder::Encoding encoding = TextDecoder::Encoding::Utf8;
    };

    explicit DeckReader(const Options &options, std::size_t expectedBytes = 0);

    // The next bytes of the file. Answers false once reading has ended (a Ctrl+Z byte, an error
    // or the page limit); later bytes are ignored.
    bool feed(const char *data, std::size_t length);
    // The end of the file.
    Result finish();

    static Result readBytes(QByteArrayView bytes, const Options &options);
    static Result readFile(const QString &path, const Options &options);
    // The bytes read the way a large file is: the part from `splitAt` on, which should follow a
    // line feed, on a thread of its own. Gives what readBytes() gives, for any split.
    static Result readBytesInTwoParts(QByteArrayView bytes, std::size_t splitAt, const Options &options);

private:
    enum class Phase
    {
        Header,
        Pages,
        Ended,
    };

    // A reader for the part of a file that starts after a line feed in its middle: no byte-order
    // mark, no header row, and its text may begin inside a character of the text before it.
    struct Continuation
    {
    };
    DeckReader(const Options &options, std::size_t expectedBytes, Continuation);

    // Feeds the bytes of `source` from `from` up to `to` or its end; false on a read error.
    bool readRange(const ByteSource &source, std::size_t from, std::size_t to);
    static Result readInTwoParts(
        const ByteSource &source, std::size_t size, std::size_t splitAt, const Options &options);
    // The end of the input: a CR waiting for its line feed, the last line without one.
    void endInput();
    // Nothing of a line is pending and the reading goes on: where a later part may join.
    bool atLineStart() const;
    // Takes the pages of a later part read on its own when this part ended where it began;
    // false, and nothing changed, when the two do not fit together.
    bool joinLaterPart(DeckReader &later);

    // A page line in progress, as the fast loops keep it in locals.
    struct LineState
    {
        std::size_t fieldLength = 0;
        int field = 0;
        bool lineHasBytes = false;
        std::uint32_t rowStart = 0;
        std::array<std::uint16_t, MaxFieldsPerLine - 1> rowEnds {};
        long long rows = 0;
        Status status = Status::Loaded;
    };

    void process(const char *p, const char *end);
    const char *scanPages(const char *p, const char *end);
    const char *scanSteps(LineState &line, const char *p, const char *end);
    const char *findStopByte(const char *p, const char *end) const;
    bool plainRunPossible() const;
    void takeFolded(unsigned char byte);
    void takeByte(unsigned char byte);
    bool roomForRow();
    void appendData(const char *data, std::size_t length);
    void endField();
    void endLine();
    void fail(Status status);

    Options m_options;
    Phase m_phase = Phase::Pages;
    Status m_status = Status::Loaded;
    ByteStore m_bytes;
    ByteStore m_index;
    // Each block's new text is checked while the cache still holds it.
    Utf8Check m_utf8;
    // The pages of a later part of the file, read on another thread.
    std::optional<PageTable> m_laterPages;
    long long m_pageRows = 0;
    std::uint32_t m_rowStart = 0;
    std::array<std::uint16_t, MaxFieldsPerLine - 1> m_rowEnds {};
    std::array<QByteArray, MaxFieldsPerLine> m_labels;
    long long m_capacity = InitialPageCapacity;
    int m_field = 0;
    std::size_t m_fieldLength = 0;
    std::array<bool, 256> m_stopsPlain {};
    int m_bomMatched = 0;
    bool m_bomDecided = false;
    bool m_byteOrderMark = false;
    bool m_quoted = false;
    bool m_afterQuote = false;
    bool m_pendingCr = false;
    bool m_lineHasBytes = false;
    bool m_endOfFile = false;
    bool m_pagesLeftOut = false;
};

} // namespace cardeon::deck
