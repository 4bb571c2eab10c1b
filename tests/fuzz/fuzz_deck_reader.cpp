// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the deck reader with both delimiters, with and without the header
// row, whole, in uneven pieces and in two pieces split anywhere; the ways must agree, every field
// must lie inside the limits the reader promises and read alike by lookup and by walk, and a
// refusal must name a line of the input.
#include "deck/DeckReader.h"
#include "deck/TextDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using cardeon::deck::DeckReader;
using cardeon::deck::PageTable;
using cardeon::deck::TextDecoder;

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameResult(const DeckReader::Result &a, const DeckReader::Result &b)
{
    if (a.status != b.status || a.pagesLeftOut != b.pagesLeftOut || a.encoding != b.encoding
        || a.pageCapacity != b.pageCapacity || a.byteOrderMark != b.byteOrderMark
        || a.pages.pageCount() != b.pages.pageCount() || a.labels.has_value() != b.labels.has_value()
        || a.refusal.line != b.refusal.line || a.refusal.field != b.refusal.field
        || a.refusal.openQuoteLine != b.refusal.openQuoteLine)
        return false;
    if (a.labels && *a.labels != *b.labels)
        return false;
    for (int page = 0; page < a.pages.pageCount(); ++page) {
        for (int field = 0; field < PageTable::FieldCount; ++field) {
            if (a.pages.field(page, field) != b.pages.field(page, field))
                return false;
        }
    }
    return true;
}

void checkLimits(const DeckReader::Result &result, int lines)
{
    if (result.status == DeckReader::Status::TooManyFields || result.status == DeckReader::Status::FieldTooLong) {
        check(result.refusal.line >= 1 && result.refusal.line <= lines);
        check(result.refusal.field >= 0 && result.refusal.field <= DeckReader::MaxFieldsPerLine);
        check(result.refusal.openQuoteLine >= 0 && result.refusal.openQuoteLine <= result.refusal.line);
    }
    check(result.pages.pageCount() <= 51200);
    for (int page = 0; page < result.pages.pageCount(); ++page) {
        for (int field = 0; field < PageTable::FieldCount; ++field)
            check(static_cast<std::size_t>(result.pages.field(page, field).size()) <= DeckReader::MaxFieldBytes);
    }
    // The walk over one field of all pages meets the same texts as the lookup of each.
    for (int field = 0; field < PageTable::FieldCount; ++field) {
        int next = 0;
        result.pages.forEachField(field,
            [&](int page, QByteArrayView text) { check(page == next++ && text == result.pages.field(page, field)); });
        check(next == result.pages.pageCount());
    }
    if (result.labels) {
        for (const QByteArray &label : *result.labels)
            check(label.size() <= DeckReader::MaxLabelBytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    // A line ends at a line feed, and in a file whose lines end so, at a CR alone.
    const int lines
        = static_cast<int>(std::count(bytes, bytes + size, '\n') + std::count(bytes, bytes + size, '\r')) + 1;
    for (int variant = 0; variant < 4; ++variant) {
        DeckReader::Options options;
        options.delimiter = (variant & 1) ? '\t' : ',';
        options.headerRow = (variant & 2) != 0;
        const DeckReader::Result whole
            = DeckReader::readBytes(QByteArrayView(bytes, static_cast<qsizetype>(size)), options);
        checkLimits(whole, lines);

        DeckReader pieces(options);
        std::size_t at = 0;
        std::size_t piece = 1;
        while (at < size) {
            const std::size_t length = piece < size - at ? piece : size - at;
            if (!pieces.feed(bytes + at, length))
                break;
            at += length;
            piece = piece % 13 + 1;
        }
        check(sameResult(whole, pieces.finish()));

        // Two pieces, split where the input's first and last bytes say, so the fuzzer reaches
        // every offset.
        if (size > 1) {
            const std::size_t split = 1 + (data[0] * 257u + data[size - 1]) % (size - 1);
            DeckReader parts(options);
            if (parts.feed(bytes, split))
                parts.feed(bytes + split, size - split);
            check(sameResult(whole, parts.finish()));
        }

        if (whole.status == DeckReader::Status::Loaded && whole.pages.pageCount() > 0) {
            const TextDecoder decoder(whole.encoding);
            const int last = whole.pages.pageCount() - 1;
            for (int field = 0; field < PageTable::FieldCount; ++field)
                (void)decoder.decode(whole.pages.field(last, field));
        }
    }
    return 0;
}
