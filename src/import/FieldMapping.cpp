// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/FieldMapping.h"

#include <QCryptographicHash>

namespace cardeon::import {

namespace {

// Turns a note type into a choice of source fields for a page, and that choice into settings text
// and back. The values of PageField index `sources`, so their order is also the order of the parts
// in the text. What toText writes, fromText accepts only if it still fits the type it is given.
enum PageField
{
    Title,
    SubTitle,
    FirstLanguage,
    SecondLanguage,
    Memorandum,
};

} // namespace

FieldMapping FieldMapping::defaultFor(const NoteType &type)
{
    FieldMapping mapping;
    const auto count = static_cast<int>(type.fields.size());
    // Columns map one to one: with seven columns the first five fill the page and the last two are
    // left out.
    if (type.deckColumns) {
        for (int field = 0; field < std::min(count, PageFieldCount); ++field)
            mapping.sources[static_cast<std::size_t>(field)] = { field };
        return mapping;
    }
    mapping.sources[Title] = { DeckName };
    if (count > 0)
        mapping.sources[FirstLanguage] = { 0 };
    if (count > 1)
        mapping.sources[SecondLanguage] = { 1 };
    for (int field = 2; field < count; ++field)
        mapping.sources[Memorandum].append(field);
    return mapping;
}

QString FieldMapping::toText() const
{
    QStringList parts;
    for (const QList<int> &fields : sources) {
        QStringList numbers;
        for (const int field : fields)
            numbers.append(QString::number(field));
        parts.append(numbers.join(u','));
    }
    return parts.join(u';');
}

std::optional<FieldMapping> FieldMapping::fromText(const QString &text, const NoteType &type)
{
    // Empty parts are kept by the split, so "-1;;0;1;2,3" gives five parts and the second field
    // stays without a source.
    const QStringList parts = text.split(u';');
    if (parts.size() != PageFieldCount)
        return std::nullopt;
    FieldMapping mapping;
    for (int at = 0; at < PageFieldCount; ++at) {
        if (parts[at].isEmpty())
            continue;
        for (const QString &number : parts[at].split(u',')) {
            bool ok = false;
            const int field = number.toInt(&ok);
            // DeckName is the lowest number allowed; with three fields, -1 to 2 pass and 3 rejects
            // the whole text.
            if (!ok || field < DeckName || field >= type.fields.size())
                return std::nullopt;
            mapping.sources[static_cast<std::size_t>(at)].append(field);
        }
    }
    return mapping;
}

QString FieldMapping::settingsKey(const NoteType &type)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(type.name.toUtf8());
    for (const QString &field : type.fields) {
        // The separator keeps the names "ab", "c" from hashing like "a", "bc".
        hash.addData(QByteArrayView("\x1f"));
        hash.addData(field.toUtf8());
    }
    // Renaming, adding or reordering fields gives another key, so a mapping stored earlier is no
    // longer found.
    return QStringLiteral("ImportMapping/") + QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace cardeon::import
