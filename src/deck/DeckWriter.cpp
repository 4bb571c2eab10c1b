// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DeckWriter.h"

#include "deck/FieldEncoder.h"

#include <QStringDecoder>

namespace cardeon::deck {

namespace {

constexpr char Quote = '"';

// Writes the pages one after another into `out`, refusing at the first field it cannot write.
class PageWriter
{
public:
    PageWriter(const DeckDocument &document, const DeckFormat &format, DeckWriter::Result &out)
        : m_document(document)
        , m_format(format)
        , m_encoder(format.encoding)
        , m_out(out)
        , m_transcode(document.fromFile() && format.encoding != document.format().encoding)
    {
    }

    // The file's bytes from `from` to `to`, in the written encoding. Runs of the file that follow
    // one another are copied in one piece.
    void copy(std::size_t from, std::size_t to)
    {
        if (!m_transcode) {
            if (from != m_copyTo)
                flush();
            if (m_copyFrom == m_copyTo)
                m_copyFrom = from;
            m_copyTo = to;
            return;
        }
        const QByteArrayView bytes(m_document.bytes().constData() + from, static_cast<qsizetype>(to - from));
        const QString text = m_document.decoder().decode(bytes);
        if (const std::optional<QByteArray> encoded = m_encoder.encode(text)) {
            append(*encoded);
        } else {
            refuse(DeckWriter::Status::Unwritable, -1, -1);
            m_out.character = m_encoder.firstUnwritable(text);
        }
    }

    void writePage(int page, bool last)
    {
        const DocumentPage &entry = m_document.page(page);
        const std::optional<DeckFileLayout> &layout = m_document.layout();
        const DeckFileLayout::Span *span = layout && entry.original >= 0 ? &layout->span(entry.original) : nullptr;
        if (span && (entry.unchanged() || sameAsRead(page, entry))) {
            copy(span->start, span->contentEnd);
            if (m_out.status != DeckWriter::Status::Written)
                m_out.page = page;
        } else if (!writeFields(page, entry, span, !last || m_format.finalLineEnd)) {
            return;
        }
        if (!last || m_format.finalLineEnd) {
            if (span && span->end > span->contentEnd)
                copy(span->contentEnd, span->end);
            else
                append(m_format.lineEnd);
        }
    }

    // Ends the run of the file's bytes being gathered.
    void flush()
    {
        if (m_copyTo > m_copyFrom)
            m_out.bytes.append(
                m_document.bytes().constData() + m_copyFrom, static_cast<qsizetype>(m_copyTo - m_copyFrom));
        m_copyFrom = m_copyTo = 0;
    }

private:
    void append(QByteArrayView bytes)
    {
        flush();
        m_out.bytes += bytes;
    }

    // A page whose texts were changed and changed back is written as it was.
    bool sameAsRead(int page, const DocumentPage &entry) const
    {
        for (int field = 0; field < PageTable::FieldCount; ++field) {
            if (m_document.text(page, field)
                != m_document.decoder().decode(m_document.originalField(entry.original, field)))
                return false;
        }
        return true;
    }

    // The field's bytes as the reader will hold them; a field as read keeps its own bytes.
    std::optional<QByteArray> fieldBytes(int page, const DocumentPage &entry, int field)
    {
        const QString text = m_document.text(page, field);
        if (entry.original >= 0 && !m_transcode) {
            const QByteArrayView read = m_document.originalField(entry.original, field);
            if (m_document.decoder().decode(read) == text)
                return read.toByteArray();
        }
        QString plain = text;
        // The reader folds CR LF into a line feed, and no field can hold a Ctrl+Z.
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain.remove(QChar(PageTable::FieldEnd));
        std::optional<QByteArray> bytes = m_encoder.encode(plain);
        if (!bytes) {
            refuse(DeckWriter::Status::Unwritable, page, field);
            m_out.character = m_encoder.firstUnwritable(plain);
        } else if (static_cast<std::size_t>(bytes->size()) > DeckReader::MaxFieldBytes) {
            refuse(DeckWriter::Status::FieldTooLong, page, field);
            return std::nullopt;
        }
        return bytes;
    }

    bool writeFields(int page, const DocumentPage &entry, const DeckFileLayout::Span *span, bool lineEndFollows)
    {
        DeckFileLayout::LineShape shape;
        if (span) {
            shape = DeckFileLayout::shapeOf(QByteArrayView(m_document.bytes().constData() + span->start,
                                                static_cast<qsizetype>(span->contentEnd - span->start)),
                m_document.format().delimiter);
        } else {
            shape.fields = PageTable::FieldCount;
        }
        std::array<QByteArray, PageTable::FieldCount> fields;
        int count = std::min(shape.fields, PageTable::FieldCount);
        bool empty = true;
        for (int field = 0; field < PageTable::FieldCount; ++field) {
            std::optional<QByteArray> bytes = fieldBytes(page, entry, field);
            if (!bytes)
                return false;
            fields[static_cast<std::size_t>(field)] = std::move(*bytes);
            if (!fields[static_cast<std::size_t>(field)].isEmpty()) {
                count = std::max(count, field + 1);
                empty = false;
            }
        }
        // A line with no bytes at all is no page when no line end follows it.
        if (empty && !lineEndFollows)
            count = PageTable::FieldCount;
        for (int field = 0; field < count; ++field) {
            if (field > 0)
                append(QByteArrayView(&m_format.delimiter, 1));
            writeField(fields[static_cast<std::size_t>(field)], shape.quoted[static_cast<std::size_t>(field)]);
        }
        return true;
    }

    // Quotes around a field that holds the delimiter, a quote or a line break, or that had them;
    // never around an empty field, which two quotes alone would turn into one quote.
    void writeField(const QByteArray &bytes, bool hadQuotes)
    {
        const bool needsQuotes = bytes.contains(m_format.delimiter) || bytes.contains(Quote) || bytes.contains('\n')
            || bytes.contains('\r');
        flush();
        if (bytes.isEmpty() || (!needsQuotes && !hadQuotes)) {
            m_out.bytes += bytes;
            return;
        }
        m_out.bytes += Quote;
        for (const char byte : bytes) {
            if (byte == Quote)
                m_out.bytes += Quote;
            if (byte == '\n')
                m_out.bytes += m_format.lineEnd;
            else
                m_out.bytes += byte;
        }
        m_out.bytes += Quote;
    }

    void refuse(DeckWriter::Status status, int page, int field)
    {
        m_out.status = status;
        m_out.page = page;
        m_out.field = field;
    }

    const DeckDocument &m_document;
    const DeckFormat &m_format;
    FieldEncoder m_encoder;
    DeckWriter::Result &m_out;
    bool m_transcode;
    // The run of the file's bytes gathered for one copy.
    std::size_t m_copyFrom = 0;
    std::size_t m_copyTo = 0;
};

} // namespace

DeckWriter::Result DeckWriter::write(const DeckDocument &document, const DeckFormat &format)
{
    Result result;
    PageWriter writer(document, format, result);
    const std::optional<DeckFileLayout> &layout = document.layout();
    const bool hadMark = document.fromFile() && document.format().byteOrderMark;
    if (format.byteOrderMark && !hadMark)
        result.bytes += QByteArrayView("\xEF\xBB\xBF");
    result.bytes.reserve(document.bytes().size() + document.bytes().size() / 8 + 64);
    if (layout)
        writer.copy(hadMark && !format.byteOrderMark ? 3 : 0, layout->prefixEnd());
    for (int page = 0; page < document.pageCount() && result.status == Status::Written; ++page)
        writer.writePage(page, page + 1 == document.pageCount());
    if (layout && result.status == Status::Written)
        writer.copy(layout->suffixStart(), static_cast<std::size_t>(document.bytes().size()));
    writer.flush();
    if (result.status != Status::Written)
        result.bytes.clear();
    return result;
}

DeckWriter::Result DeckWriter::writeNew(std::span<const PageTexts> pages)
{
    DeckDocument document;
    std::vector<DocumentPage> entries;
    entries.reserve(pages.size());
    for (const PageTexts &texts : pages)
        entries.push_back(DeckDocument::newPage(texts));
    document.replace(0, 0, entries);
    return write(document);
}

} // namespace cardeon::deck
