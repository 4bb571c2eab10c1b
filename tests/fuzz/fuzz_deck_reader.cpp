// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the deck reader with both delimiters, with and without the header
// row, whole, in uneven pieces and in two parts on two threads; the ways must agree, and every
// field must lie inside the limits the reader promises. The UTF-8 check is held against Qt's decoder.
#include "deck/DeckReader.h"
#include "deck/TextDecoder.h"

#include <QString>
#include <QStringDecoder>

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
        || a.pages.pageCount() != b.pages.pageCount() || a.labels.has_value() != b.labels.has_value())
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

void checkLimits(const DeckReader::Result &result)
{
    check(result.pages.pageCount() <= 51200);
    for (int page = 0; page < result.pages.pageCount(); ++page) {
        for (int field = 0; field < PageTable::FieldCount; ++field)
            check(static_cast<std::size_t>(result.pages.field(page, field).size()) <= DeckReader::MaxFieldBytes);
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
    // The UTF-8 check agrees with Qt's own decoder: valid exactly when decoding loses nothing.
    const QByteArray raw(bytes, static_cast<qsizetype>(size));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    check(TextDecoder::isValidUtf8(raw) == (QString(utf8.decode(raw)).toUtf8() == raw));
    for (int variant = 0; variant < 4; ++variant) {
        DeckReader::Options options;
        options.delimiter = (variant & 1) ? '\t' : ',';
        options.headerRow = (variant & 2) != 0;
        const DeckReader::Result whole
            = DeckReader::readBytes(QByteArrayView(bytes, static_cast<qsizetype>(size)), options);
        checkLimits(whole);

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

        // Read as a large file is, in two parts on two threads, split after the first line feed
        // past the middle or right in the middle. A thread costs more than the rest of a run, so
        // one input in four takes one of the four variants this way.
        if (variant == static_cast<int>(size % 16)) {
            std::size_t split = size / 2;
            if ((size / 16) % 2 == 0) {
                while (split < size && bytes[split] != '\n')
                    ++split;
                ++split;
            }
            const DeckReader::Result parts
                = DeckReader::readBytesInTwoParts(QByteArrayView(bytes, static_cast<qsizetype>(size)), split, options);
            check(sameResult(whole, parts) && parts.pageCapacity == whole.pageCapacity
                && parts.byteOrderMark == whole.byteOrderMark);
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
