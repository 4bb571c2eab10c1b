// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/MappingMemory.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QHash>

namespace cardeon::import {

namespace {

// Keeps chosen mappings in one settings string, one line per note type: a key from
// FieldMapping::settingsKey, an equals sign and the mapping as text. Recalling splits the string
// and takes the line that starts with the type's key. Remembering drops the type's old line, puts
// the new one first and cuts lines from the end until the UTF-8 form fits. mappingsFor goes
// through recall and falls back to the default.
QStringList storedLines(const shell::SettingsStore &store)
{
    QString text;
    store.readString(shell::setting::importMappings, text);
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

std::optional<FieldMapping> MappingMemory::recall(const shell::SettingsStore &store, const NoteType &type)
{
    // With the equals sign in the prefix, a key that is merely the beginning of a longer key does
    // not match that key's line.
    const QString key = FieldMapping::settingsKey(type) + u'=';
    for (const QString &line : storedLines(store)) {
        if (line.startsWith(key))
            return FieldMapping::fromText(line.mid(key.size()), type);
    }
    return std::nullopt;
}

void MappingMemory::remember(shell::SettingsStore &store, const NoteType &type, const FieldMapping &mapping)
{
    const QString key = FieldMapping::settingsKey(type) + u'=';
    QStringList lines = storedLines(store);
    // Without this the type's older line would stay behind the new one and take up room in the
    // setting.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(key); }),
        lines.end());
    lines.prepend(key + mapping.toText());
    // The oldest go first when the setting is full.
    while (!lines.isEmpty() && lines.join(u'\n').toUtf8().size() > shell::setting::importMappings.size)
        lines.removeLast();
    store.writeString(shell::setting::importMappings, lines.join(u'\n'));
}

QHash<qint64, FieldMapping> MappingMemory::mappingsFor(const shell::SettingsStore &store, const Collection &collection)
{
    QHash<qint64, FieldMapping> mappings;
    for (const NoteType &type : collection.types)
        mappings.insert(type.id, recall(store, type).value_or(FieldMapping::defaultFor(type)));
    return mappings;
}

} // namespace cardeon::import
