// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/StoredDataFile.h"

#include "deck/FileName.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <cstdint>

namespace cardeon::deck {

namespace {

constexpr std::int32_t CommaSetting = 44;
constexpr std::int32_t TabSetting = 9;

} // namespace

StoredDataFile StoredDataFile::read(const shell::SettingsStore &store)
{
    StoredDataFile stored;
    store.readString(shell::setting::dataFile, stored.path);
    // Undoes FileName::toStored, which DeckBinding::dataFileToStore applies to the path it hands
    // out, so the two conversions must stay a pair.
    stored.path = FileName::fromStored(stored.path);
    std::int32_t delimiter = shell::setting::delimiter.dwordDefault;
    store.readDword(shell::setting::delimiter, delimiter);
    stored.delimiter = delimiter == CommaSetting ? ',' : '\t';
    return stored;
}

void StoredDataFile::writeDelimiter(shell::SettingsStore &store, char delimiter)
{
    // Whatever is not a comma is stored as 9, so only comma and tab survive a round trip; a
    // semicolon would read back as a tab.
    store.writeDword(shell::setting::delimiter, delimiter == ',' ? CommaSetting : TabSetting);
}

} // namespace cardeon::deck
