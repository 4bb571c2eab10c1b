// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace cardeon::deck {

// Where each page of a data file lies among the file's bytes, so that a deck saved again keeps
// the bytes of every page it did not change: the lines' own quoting, line ends and spacing. Found
// by walking the bytes with the reader's grammar; the bytes before the first page (a byte-order
// mark, a header line) and after the last (a Ctrl+Z and what follows it, lines past the page
// limit) are kept as they are.
class DeckFileLayout
{
public:
    struct Span
    {
        // The page's text runs from start to contentEnd; its line end, if any, from there to end.
        std::size_t start = 0;
        std::size_t contentEnd = 0;
        std::size_t end = 0;
    };

    // What a page's line looked like: which of its fields were in quotes, and how many fields
    // it had.
    struct LineShape
    {
        std::array<bool, DeckReader::MaxFieldsPerLine> quoted {};
        int fields = 0;
    };

    // The layout of `bytes` as the reader read them into `pageCount` pages; nothing when the walk
    // does not find as many pages as the reader did.
    static std::optional<DeckFileLayout> scan(QByteArrayView bytes, const DeckReader::Options &options, int pageCount);

    std::size_t prefixEnd() const { return m_prefixEnd; }
    std::size_t suffixStart() const { return m_suffixStart; }
    const Span &span(int page) const { return m_spans[static_cast<std::size_t>(page)]; }
    int pageCount() const { return static_cast<int>(m_spans.size()); }
    // The line end of the file's first line, a line feed when it has none.
    const QByteArray &lineEnd() const { return m_lineEnd; }
    // Whether the last page ended with a line end (true for a file with no pages).
    bool finalLineEnd() const { return m_finalLineEnd; }

    static LineShape shapeOf(QByteArrayView line, char delimiter);

private:
    std::vector<Span> m_spans;
    std::size_t m_prefixEnd = 0;
    std::size_t m_suffixStart = 0;
    QByteArray m_lineEnd = QByteArrayLiteral("\n");
    bool m_finalLineEnd = true;
};

} // namespace cardeon::deck
