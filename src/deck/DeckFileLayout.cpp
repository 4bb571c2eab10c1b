// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckFileLayout.h"

#include <array>

namespace cardeon::deck {

namespace {

// Finds where each page lies in a deck file by walking its bytes once, tracking whether the walk
// is inside quotes, and records a span at each line end outside them. The same quote rules serve
// to tell how a single line's fields were written. The walk must agree with the reader on what a
// page is, so a differing page count discards the whole layout.
constexpr char Quote = '"';
constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfFileMark = '\x1A';

// The first byte from `at` that the walk must look at, or `size`: most bytes are text.
std::size_t nextSpecial(const char *data, std::size_t at, std::size_t size)
{
    static constexpr auto special = [] {
        std::array<bool, 256> table {};
        for (const char byte : { Quote, LineFeed, CarriageReturn, EndOfFileMark })
            table[static_cast<unsigned char>(byte)] = true;
        return table;
    }();
    // Returns int so that the eight tests below combine with a bitwise or, without a branch for
    // each byte.
    const auto isSpecial
        = [data](std::size_t index) -> int { return special[static_cast<unsigned char>(data[index])]; };
    // Skips eight bytes at a time while none is special; the loop after it finds the exact byte or
    // finishes the last few.
    while (size - at >= 8
        && !(isSpecial(at) | isSpecial(at + 1) | isSpecial(at + 2) | isSpecial(at + 3) | isSpecial(at + 4)
            | isSpecial(at + 5) | isSpecial(at + 6) | isSpecial(at + 7)))
        at += 8;
    while (at < size && !special[static_cast<unsigned char>(data[at])])
        ++at;
    return at;
}

} // namespace

std::optional<DeckFileLayout> DeckFileLayout::scan(
    QByteArrayView bytes, const DeckReader::Options &options, int pageCount)
{
    DeckFileLayout layout;
    const auto size = static_cast<std::size_t>(bytes.size());
    const char *data = bytes.data();
    std::size_t at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    layout.m_prefixEnd = at;
    layout.m_spans.reserve(static_cast<std::size_t>(pageCount));
    bool inHeader = options.headerRow;
    bool quoted = false;
    bool lineEndSeen = false;
    bool lineFeedSeen = false;
    // As the reader does: the first CR alone outside quotes tells whether the file's lines end
    // with a CR alone (no line feed came before it); then every CR alone is a line break.
    bool lineEndsKnown = false;
    bool carriageReturnLines = false;
    std::size_t lineStart = at;
    // Closes the line that began at lineStart. For "a,b" followed by CR LF at offset 0, contentEnd
    // is 3 and end is 5, and the first such line also sets the file's line end. A header line
    // moves the prefix end instead of becoming a page.
    const auto endLine = [&](std::size_t contentEnd, std::size_t end) {
        if (!lineEndSeen) {
            layout.m_lineEnd = QByteArray(data + contentEnd, static_cast<qsizetype>(end - contentEnd));
            lineEndSeen = true;
        }
        if (inHeader) {
            inHeader = false;
            layout.m_prefixEnd = end;
        } else {
            layout.m_spans.push_back(Span { lineStart, contentEnd, end });
        }
        lineStart = end;
    };
    // A quote flips the quoting unless a second one follows it, which makes the pair one literal
    // quote; CR LF is one line end; a lone CR is text.
    while (at < size && layout.pageCount() < pageCount) {
        const char byte = data[at];
        // Ends the walk even inside quotes; the mark and what follows it fall into the suffix.
        if (byte == EndOfFileMark)
            break;
        if (byte == Quote) {
            if (at + 1 < size && data[at + 1] == Quote) {
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
        } else if (byte == CarriageReturn && at + 1 < size && data[at + 1] == LineFeed) {
            if (!quoted)
                endLine(at, at + 2);
            lineFeedSeen = true;
            at += 2;
        } else if (byte == LineFeed) {
            if (!quoted)
                endLine(at, at + 1);
            lineFeedSeen = true;
            ++at;
        } else if (byte == CarriageReturn) {
            // Decided once: in "a CR b LF" the CR comes first and ends a line, in "a LF b CR" a
            // line feed came before it and the CR is text.
            if (!lineEndsKnown && !quoted) {
                lineEndsKnown = true;
                carriageReturnLines = !lineFeedSeen;
            }
            if (carriageReturnLines && !quoted)
                endLine(at, at + 1);
            lineFeedSeen = lineFeedSeen || carriageReturnLines;
            ++at;
        } else {
            at = nextSpecial(data, at, size);
        }
    }
    // The header had no line end, so everything walked belongs to the prefix and no page is left.
    if (inHeader) {
        layout.m_prefixEnd = at;
        lineStart = at;
    }
    // The last line may lack a line end: "a LF b" gives the spans 0,1,2 and 2,3,3. When the file
    // does end with a line end, lineStart equals at and no empty page is added.
    if (layout.pageCount() < pageCount && lineStart < at) {
        layout.m_spans.push_back(Span { lineStart, at, at });
        layout.m_finalLineEnd = false;
    }
    if (layout.pageCount() != pageCount)
        return std::nullopt;
    layout.m_suffixStart = layout.m_spans.empty() ? layout.m_prefixEnd : layout.m_spans.back().end;
    return layout;
}

// An empty line has 0 fields. For "a,b",c with the quotes as shown, the first comma is inside
// quotes and the second starts field 2, so the result is 2 fields with only the first marked as
// quoted.
DeckFileLayout::LineShape DeckFileLayout::shapeOf(QByteArrayView line, char delimiter)
{
    LineShape shape;
    if (line.isEmpty())
        return shape;
    bool quoted = false;
    bool fieldStart = true;
    shape.fields = 1;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char byte = line[at];
        // Fields past the array's size are still counted, but their quoting is not recorded.
        if (fieldStart && byte == Quote && shape.fields <= DeckReader::MaxFieldsPerLine)
            shape.quoted[static_cast<std::size_t>(shape.fields - 1)] = true;
        fieldStart = false;
        if (byte == Quote) {
            if (at + 1 < line.size() && line[at + 1] == Quote)
                ++at;
            else
                quoted = !quoted;
        } else if (byte == delimiter && !quoted) {
            ++shape.fields;
            fieldStart = true;
        }
    }
    return shape;
}

} // namespace cardeon::deck
