// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::deck {

// One deck the learner opened: its full path, the delimiter it was read with and the page last
// shown of it.
struct RecentDeck
{
    QString path;
    char delimiter = ',';
    int page = 0;

    bool operator==(const RecentDeck &) const = default;
};

// The decks opened last, newest first, at most eight, each with its delimiter and its page. Kept
// in the settings store as numbered values ("RecentFile1", "RecentKugiri1", "RecentPage1", ...);
// the settings reset clears them with the rest. Paths are compared as given: callers pass
// absolute, clean paths. GUI thread.
class RecentDecks
{
public:
    static constexpr int Capacity = 8;

    // Replaces the list with the stored one; unusable slots (empty, repeated) are skipped.
    void read(const shell::SettingsStore &settings);
    // Stores the whole list; slots past its end are emptied.
    void write(shell::SettingsStore &settings) const;
    // Stores only the page of the entry at `index`.
    void writePage(shell::SettingsStore &settings, int index) const;

    // The deck becomes the newest entry with the delimiter it was read with; a deck already in
    // the list keeps its page. The oldest entry gives way when the list is full.
    void add(const QString &path, char delimiter);
    void remove(const QString &path);
    // The index of the deck's entry, or -1.
    int indexOf(const QString &path) const;
    // Records the page shown of a listed deck; false when it is not listed or the page is
    // already recorded.
    bool setPage(const QString &path, int page);
    // The page last shown of the deck, when it is listed.
    std::optional<int> pageOf(const QString &path) const;

    const std::vector<RecentDeck> &entries() const { return m_entries; }

private:
    std::vector<RecentDeck> m_entries;
};

} // namespace cardeon::deck
