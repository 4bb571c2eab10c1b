// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DisplaySettings.h"
#include "deck/PageTable.h"
#include "deck/TextDecoder.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace cardeon::deck {

// What one of the four page fields (SubTitle, 1st Language, 2nd Language, Memorandum) does after
// a page operation: keep what it holds (typed text included), show the page's text, or empty.
enum class FieldChange
{
    Keep,
    Show,
    Clear,
};

// The changes an operation asks of the screen.
struct PageUpdate
{
    std::array<FieldChange, 4> fields { FieldChange::Keep, FieldChange::Keep, FieldChange::Keep, FieldChange::Keep };
    // Select the Title entry of the current page's run.
    bool selectTitle = false;
    // Write the counter "current/count".
    bool writeCounter = false;
};

// The deck on screen without the screen: the page table, the current page, whether the hidden
// fields are revealed, the runs of equal Titles that make the Title list, and the display
// settings each display applies. Operations answer the screen changes they need, or nothing when
// refused. Owned by the deck binding; GUI thread.
class PageModel
{
public:
    PageModel();

    // A freshly loaded deck: page 0 becomes current, the Title runs are rebuilt. The deck it
    // replaces goes to `previous` when given, so the caller decides when its memory goes back.
    PageUpdate replaceDeck(PageTable pages, TextDecoder decoder, PageTable *previous = nullptr);

    std::optional<PageUpdate> show();
    std::optional<PageUpdate> next();
    std::optional<PageUpdate> previous();
    std::optional<PageUpdate> first();
    std::optional<PageUpdate> last();
    // A page drawn uniformly from all pages; refused with no pages.
    std::optional<PageUpdate> random();
    std::optional<PageUpdate> toggleHidden();
    // Shows the given page; refused when the deck has no such page.
    std::optional<PageUpdate> goTo(int page);
    // Makes the first page of a Title entry current; the display follows separately.
    bool jumpToTitle(int entry);
    // Exchanges the 1st and 2nd Language texts of every page; refused with no pages.
    std::optional<PageUpdate> swapLanguages();

    void seedRandom(std::uint32_t seed) { m_random.seed(seed); }

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pages.pageCount(); }
    bool hiddenShown() const { return m_hiddenShown; }
    // The Title entry whose run holds the current page.
    int currentTitleEntry() const;
    const std::vector<std::int32_t> &titleRuns() const { return m_titleRuns; }
    QString counterText() const;

    QString text(int page, int field) const;
    QString currentText(int field) const { return text(m_currentPage, field); }
    const PageTable &pages() const { return m_pages; }
    const TextDecoder &decoder() const { return m_decoder; }

    DisplaySettings &settings() { return m_settings; }
    const DisplaySettings &settings() const { return m_settings; }

private:
    PageUpdate display();
    PageUpdate moveTo(int page);

    PageTable m_pages;
    TextDecoder m_decoder;
    DisplaySettings m_settings;
    std::vector<std::int32_t> m_titleRuns;
    std::mt19937 m_random;
    int m_currentPage = 0;
    bool m_hiddenShown = false;
};

} // namespace cardeon::deck
