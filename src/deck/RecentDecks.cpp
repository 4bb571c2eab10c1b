// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/RecentDecks.h"

#include "deck/FileName.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>

namespace cardeon::deck {

namespace {

// Keeps the list of opened decks in memory, newest first, and copies it to and from a fixed set of
// numbered settings slots. read() builds the list from the usable slots and write() fills all
// slots from it. add(), remove() and setPage() change only the memory, so the caller has to store
// the result with write() or writePage(). Entries are found by path through indexOf(), which is
// how a path stays in the list only once.
constexpr std::int32_t CommaSetting = 44;
constexpr std::int32_t TabSetting = 9;

namespace setting = shell::setting;

std::size_t slotOf(int index) { return static_cast<std::size_t>(index); }

} // namespace

void RecentDecks::read(const shell::SettingsStore &settings)
{
    m_entries.clear();
    for (int slot = 0; slot < Capacity; ++slot) {
        RecentDeck entry;
        // The settings table's defaults stand unless readDword() puts a stored value over them.
        std::int32_t delimiter = setting::recentDelimiter.at(slotOf(slot)).dwordDefault;
        std::int32_t page = setting::recentPage.at(slotOf(slot)).dwordDefault;
        if (!settings.readString(setting::recentFile.at(slotOf(slot)), entry.path) || entry.path.isEmpty())
            continue;
        entry.path = FileName::fromStored(entry.path);
        // Compared after decoding, because the list holds decoded paths. Of two equal paths the
        // lower slot, the newer one, wins.
        if (indexOf(entry.path) >= 0)
            continue;
        settings.readDword(setting::recentDelimiter.at(slotOf(slot)), delimiter);
        settings.readDword(setting::recentPage.at(slotOf(slot)), page);
        // Any stored value other than the comma's counts as the tab.
        entry.delimiter = delimiter == CommaSetting ? ',' : '\t';
        // Only negative pages are corrected here; the deck's page count is not known, so the page
        // may lie past its end.
        entry.page = std::max(page, 0);
        m_entries.push_back(entry);
    }
}

void RecentDecks::write(shell::SettingsStore &settings) const
{
    for (int slot = 0; slot < Capacity; ++slot) {
        const bool used = slot < static_cast<int>(m_entries.size());
        // An unused slot gets an empty path, which read() skips, so a removed deck does not come
        // back from an old slot.
        const RecentDeck entry = used ? m_entries[static_cast<std::size_t>(slot)] : RecentDeck {};
        settings.writeString(setting::recentFile.at(slotOf(slot)), FileName::toStored(entry.path));
        settings.writeDword(
            setting::recentDelimiter.at(slotOf(slot)), entry.delimiter == ',' ? CommaSetting : TabSetting);
        settings.writeDword(setting::recentPage.at(slotOf(slot)), entry.page);
    }
}

void RecentDecks::writePage(shell::SettingsStore &settings, int index) const
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    // The list index serves as the slot number, so the stored slots must already be in list order,
    // as write() leaves them. After add() or remove() has shifted entries, write() is needed
    // first.
    settings.writeDword(setting::recentPage.at(slotOf(index)), m_entries[static_cast<std::size_t>(index)].page);
}

void RecentDecks::add(const QString &path, char delimiter)
{
    RecentDeck entry { path, delimiter, 0 };
    // The old entry is taken out before the new one goes in front, so its page survives and the
    // list does not grow. A ninth deck makes nine entries for a moment, and the resize drops the
    // last, the oldest.
    if (const int index = indexOf(path); index >= 0) {
        entry.page = m_entries[static_cast<std::size_t>(index)].page;
        m_entries.erase(m_entries.begin() + index);
    }
    m_entries.insert(m_entries.begin(), entry);
    if (m_entries.size() > static_cast<std::size_t>(Capacity))
        m_entries.resize(Capacity);
}

void RecentDecks::remove(const QString &path)
{
    if (const int index = indexOf(path); index >= 0)
        m_entries.erase(m_entries.begin() + index);
}

int RecentDecks::indexOf(const QString &path) const
{
    const auto found
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const RecentDeck &entry) { return entry.path == path; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

bool RecentDecks::setPage(const QString &path, int page)
{
    const int index = indexOf(path);
    // An unchanged page also gives false, so a caller can save only when there is something new to
    // store.
    if (index < 0 || m_entries[static_cast<std::size_t>(index)].page == page)
        return false;
    m_entries[static_cast<std::size_t>(index)].page = page;
    return true;
}

std::optional<int> RecentDecks::pageOf(const QString &path) const
{
    const int index = indexOf(path);
    if (index < 0)
        return std::nullopt;
    return m_entries[static_cast<std::size_t>(index)].page;
}

} // namespace cardeon::deck
