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

private:
    enum class Phase
    {
        Header,
        Pages,
        Ended,
    };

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
