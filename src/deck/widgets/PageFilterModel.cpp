// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PageFilterModel.h"

#include "deck/PageTableModel.h"

namespace cardeon::deck {

PageFilterModel::PageFilterModel(PageTableModel &pages, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_pages(pages)
{
    setSourceModel(&pages);
    setSortRole(Qt::EditRole);
}

void PageFilterModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    invalidateFilter();
}

// One look at the page's texts rather than one a column, as the base class would.
bool PageFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.isEmpty() || sourceParent.isValid())
        return true;
    return m_pages.pageHolds(sourceRow, m_text);
}

} // namespace cardeon::deck
