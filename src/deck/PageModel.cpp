// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PageModel.h"

#include <algorithm>
#include <utility>

namespace cardeon::deck {

// Keeps the current page and turns each operation into the list of screen changes it needs,
// without touching a screen. Operations that change page go through moveTo() and display(), which
// apply the display settings afresh and forget any reveal; jumpToTitle() only moves the position,
// so show() has to follow it. replaceDeck() rebuilds the Title runs that the Title list and
// currentTitleEntry() rely on.
PageModel::PageModel()
    : m_random(std::random_device {}())
{
}

PageUpdate PageModel::replaceDeck(PageTable pages, TextDecoder decoder, PageTable *previous)
{
    // The old table must be moved out before the next line overwrites it.
    if (previous)
        *previous = std::move(m_pages);
    m_pages = std::move(pages);
    m_decoder = std::move(decoder);
    m_titleRuns.clear();
    // One entry for each run of equal consecutive Titles, compared byte for byte; page 0 always
    // gives the first, even in an empty deck.
    m_titleRuns.push_back(0);
    QByteArrayView previousTitle;
    m_pages.forEachField(0, [&](int page, QByteArrayView title) {
        if (page > 0 && title != previousTitle)
            m_titleRuns.push_back(page);
        previousTitle = title;
    });
    m_titleRuns.shrink_to_fit();
    m_currentPage = 0;
    PageUpdate update = display();
    update.writeCounter = false;
    return update;
}

PageUpdate PageModel::display()
{
    PageUpdate update;
    for (int field = 0; field < 4; ++field)
        update.fields[static_cast<std::size_t>(field)]
            = m_settings.fieldShown(field) ? FieldChange::Show : FieldChange::Clear;
    update.selectTitle = true;
    update.writeCounter = true;
    m_hiddenShown = false;
    return update;
}

PageUpdate PageModel::moveTo(int page)
{
    m_currentPage = page;
    return display();
}

std::optional<PageUpdate> PageModel::show()
{
    if (m_currentPage < 0)
        return std::nullopt;
    return display();
}

std::optional<PageUpdate> PageModel::next()
{
    if (m_currentPage + 1 >= pageCount())
        return std::nullopt;
    return moveTo(m_currentPage + 1);
}

std::optional<PageUpdate> PageModel::previous()
{
    if (m_currentPage < 1)
        return std::nullopt;
    return moveTo(m_currentPage - 1);
}

// Not refused for an empty deck, unlike last(): page 0 is current there anyway and its fields read
// as empty.
std::optional<PageUpdate> PageModel::first() { return moveTo(0); }

std::optional<PageUpdate> PageModel::last()
{
    if (pageCount() < 1)
        return std::nullopt;
    return moveTo(pageCount() - 1);
}

std::optional<PageUpdate> PageModel::goTo(int page)
{
    if (page < 0 || page >= pageCount())
        return std::nullopt;
    return moveTo(page);
}

std::optional<PageUpdate> PageModel::random()
{
    if (pageCount() < 1)
        return std::nullopt;
    // Both bounds are included, hence the minus one; the current page can be drawn again.
    std::uniform_int_distribution<int> pick(0, pageCount() - 1);
    return moveTo(pick(m_random));
}

std::optional<PageUpdate> PageModel::toggleHidden()
{
    if (m_currentPage < 0)
        return std::nullopt;
    PageUpdate update;
    for (int field = 0; field < 4; ++field) {
        FieldChange &change = update.fields[static_cast<std::size_t>(field)];
        // Revealing shows all four fields, so typed text is replaced even in those already
        // visible. Hiding clears only the fields the settings hide; the rest stay at Keep and hold
        // what was typed.
        if (!m_hiddenShown)
            change = FieldChange::Show;
        else if (!m_settings.fieldShown(field))
            change = FieldChange::Clear;
    }
    m_hiddenShown = !m_hiddenShown;
    return update;
}

bool PageModel::jumpToTitle(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_titleRuns.size()))
        return false;
    m_currentPage = m_titleRuns[static_cast<std::size_t>(entry)];
    return true;
}

std::optional<PageUpdate> PageModel::swapLanguages()
{
    if (pageCount() <= 0)
        return std::nullopt;
    m_pages.swapLanguages();
    PageUpdate update;
    // Update slots start at SubTitle, so 1 and 2 are the two languages, fields 2 and 3 of the page
    // table. Both are shown even where the settings hide them.
    update.fields[1] = FieldChange::Show;
    update.fields[2] = FieldChange::Show;
    return update;
}

int PageModel::currentTitleEntry() const
{
    if (m_titleRuns.empty())
        return -1;
    // The entry is the one before the first run that starts after the current page. With runs
    // starting at 0, 3 and 7 and page 5 current, the search stops at index 2 and the answer is 1.
    const auto after = std::upper_bound(m_titleRuns.begin(), m_titleRuns.end(), m_currentPage);
    return static_cast<int>(after - m_titleRuns.begin()) - 1;
}

QString PageModel::counterText() const { return QStringLiteral("%1/%2").arg(m_currentPage + 1).arg(pageCount()); }

QString PageModel::text(int page, int field) const { return m_decoder.decode(m_pages.field(page, field)); }

} // namespace cardeon::deck
