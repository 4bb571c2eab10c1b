// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/TextFileReader.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace cardeon::import {

namespace {

// Turns the bytes of a text file into notes of one note type. decode makes text of them,
// readHeader collects the # lines at the top in a Header, and readRecord cuts the rest into
// records, with the position `at` carried from one call to the next. A record that is not blank
// becomes a note. The widest note decides how many fields the type has, so the type is completed
// and added last, and a file without notes adds none.
struct Header
{
    QChar separator;
    bool separatorGiven = false;
    bool html = false;
    QString columns;
    int deckColumn = -1; // from 0
    // -1 stands for no such column, and no column index equals it.
    int tagsColumn = -1;
    // Set by a # line with a colon even if its key is unknown. read treats a file without such a
    // line as a deck of the program's own columns.
    bool any = false;
};

// UTF-8 is tried first because text in another encoding seldom passes as valid UTF-8, whereas
// Shift-JIS can accept UTF-8 bytes as wrong characters. The result is nothing when neither fits or
// Qt offers no Shift-JIS converter.
std::optional<QString> decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder shiftJis("Shift_JIS", QStringDecoder::Flag::Stateless);
    if (!shiftJis.isValid())
        return std::nullopt;
    text = shiftJis(bytes);
    if (shiftJis.hasError())
        return std::nullopt;
    return text;
}

QChar separatorNamed(const QString &value)
{
    static const std::pair<const char *, char16_t> names[] = {
        { "comma", u',' },
        { "semicolon", u';' },
        { "tab", u'\t' },
        { "space", u' ' },
        { "pipe", u'|' },
        { "colon", u':' },
    };
    for (const auto &[name, character] : names) {
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QChar(character);
    }
    // A single character stands for itself; other unknown names fall back to the comma.
    return value.size() == 1 ? value[0] : QChar(u',');
}

// Reads the header lines at `at`, which moves past them.
Header readHeader(const QString &text, qsizetype &at)
{
    Header header;
    while (at < text.size() && text[at] == u'#') {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(at + 1, end - at - 1).trimmed();
        // Ends up one past the text when the last line has no line break, which the `at <
        // text.size()` tests allow for.
        at = end + 1;
        const qsizetype colon = line.indexOf(u':');
        // A # line without a colon is passed over and leaves `any` as it is.
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1);
        header.any = true;
        if (key == QLatin1String("separator")) {
            header.separator = separatorNamed(value.trimmed().isEmpty() ? value : value.trimmed());
            header.separatorGiven = true;
        } else if (key == QLatin1String("html")) {
            header.html = value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (key == QLatin1String("columns")) {
            header.columns = value;
        } else if (key == QLatin1String("deck column")) {
            // The file counts from 1: "3" becomes 2. Text that is no number makes toInt give 0 and
            // so ends as -1, no column.
            header.deckColumn = value.trimmed().toInt() - 1;
        } else if (key == QLatin1String("tags column")) {
            header.tagsColumn = value.trimmed().toInt() - 1;
        }
    }
    return header;
}

// One record from `at` (which moves past it): fields split by the separator, quotes honoured.
QStringList readRecord(const QString &text, qsizetype &at, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    // A quote opens a quoted field only while this is false. In 5"x7 the quote comes after the 5
    // and stays an ordinary character.
    bool fieldStarted = false;
    while (at < text.size()) {
        const QChar c = text[at++];
        if (quoted) {
            if (c == u'"') {
                if (at < text.size() && text[at] == u'"') {
                    // A doubled quote is one quote of text: "a ""b"", c" is read as the single
                    // field a "b", c.
                    field += u'"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                // Separators and line breaks inside quotes land here too, so one record may span
                // several lines.
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            fields.append(std::exchange(field, {}));
            fieldStarted = false;
        } else if (c == u'\n') {
            break;
        } else if (c == u'\r' && at < text.size() && text[at] == u'\n') {
            // Drops the first half of a CR LF line break; a CR elsewhere outside quotes is kept as
            // text.
            continue;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // No separator follows the last field, so it is added here. An empty line therefore gives one
    // empty field, not an empty list.
    fields.append(field);
    return fields;
}

} // namespace

ImportError TextFileReader::read(QByteArrayView bytes, const QString &fileName, Collection &collection)
{
    const std::optional<QString> decoded = decode(bytes);
    // A null character decodes without error but marks the content as something other than text.
    if (!decoded || decoded->contains(QChar(0)))
        return ImportError::NotText;
    const QString &text = *decoded;
    qsizetype at = 0;
    Header header = readHeader(text, at);
    // Also reached when there are header lines but none names a separator; the line examined is
    // the first one after them.
    if (!header.separatorGiven) {
        const qsizetype lineEnd = text.indexOf(u'\n', at);
        header.separator = text.mid(at, lineEnd < 0 ? -1 : lineEnd - at).contains(u'\t') ? QChar(u'\t') : QChar(u',');
    }
    NoteType type;
    type.id = 1;
    type.name = QFileInfo(fileName).completeBaseName();
    type.html = header.html;
    type.deckColumns = !header.any;
    QStringList names;
    if (!header.columns.isEmpty()) {
        qsizetype columnsAt = 0;
        names = readRecord(header.columns, columnsAt, header.separator);
    }
    const QString deckName = type.name;
    int widest = 0;
    while (at < text.size()) {
        QStringList record = readRecord(text, at, header.separator);
        // Skips blank lines. A line of separators alone has several fields and still becomes a
        // note.
        if (record.size() == 1 && record.constFirst().trimmed().isEmpty())
            continue;
        Note note;
        note.typeId = type.id;
        // value() gives an empty deck name when the record is too short to reach the deck column.
        note.deck = header.deckColumn >= 0 ? record.value(header.deckColumn) : deckName;
        for (int column = 0; column < record.size(); ++column) {
            if (column != header.deckColumn && column != header.tagsColumn)
                note.fields.append(record[column]);
        }
        widest = std::max(widest, static_cast<int>(note.fields.size()));
        collection.notes.push_back(std::move(note));
    }
    if (collection.notes.empty())
        return ImportError::Empty;
    // `column` counts the file's columns and `field` the note's. With deckColumn 1 and two fields,
    // columns 0 and 2 are named, so without a columns line the names are "1" and "3".
    for (int column = 0, field = 0; field < widest; ++column) {
        if (column == header.deckColumn || column == header.tagsColumn)
            continue;
        const QString name = names.value(column).trimmed();
        type.fields.append(name.isEmpty() ? QString::number(column + 1) : name);
        ++field;
    }
    collection.types.append(type);
    return ImportError::None;
}

} // namespace cardeon::import
