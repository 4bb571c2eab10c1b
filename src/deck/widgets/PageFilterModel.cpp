// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PageFilterModel.h"

#include "deck/PageTableModel.h"

namespace cardeon::deck {

// Narrows a page table to the rows that hold a filter text. setText stores the text and reruns the
// filter, which puts source rows to filterAcceptsRow. A refusal is marked by source row in
// m_refused and answers later calls for that row until the marks are cleared.
PageFilterModel::PageFilterModel(PageTableModel &pages, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_pages(pages)
{
    setSourceModel(&pages);
    setSortRole(Qt::EditRole);
    connect(&pages, &QAbstractItemModel::rowsInserted, this, &PageFilterModel::forgetRefused);
    connect(&pages, &QAbstractItemModel::rowsRemoved, this, &PageFilterModel::forgetRefused);
    connect(&pages, &QAbstractItemModel::modelReset, this, &PageFilterModel::forgetRefused);
    connect(&pages, &QAbstractItemModel::dataChanged, this, &PageFilterModel::forgetRefused);
}

void PageFilterModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Going from "ca" to "cat" keeps the marks; going from "cat" to "ca" or "car" drops them, as a
    // refused page may now match.
    if (!text.contains(m_text, Qt::CaseInsensitive))
        forgetRefused();
    m_text = text;
    invalidateFilter();
}

// One look at the page's texts rather than one a column, as the base class would.
bool PageFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty() || sourceParent.isValid())
        return true;
    const auto row = static_cast<std::size_t>(sourceRow);
    // Cleared marks are an empty vector, so the first row asked about sets up one mark per page
    // before row is used as an index.
    if (m_refused.size() != static_cast<std::size_t>(m_pages.rowCount()))
        m_refused.assign(static_cast<std::size_t>(m_pages.rowCount()), false);
    if (m_refused[row])
        return false;
    const bool holds = m_pages.pageHolds(sourceRow, m_text);
    m_refused[row] = !holds;
    return holds;
}

} // namespace cardeon::deck
