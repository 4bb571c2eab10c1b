// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/TitleListModel.h"

#include "deck/PageModel.h"

namespace cardeon::deck {

// Serves the Title runs straight from the page model without a copy, so that model must outlive
// this one, and its runs should change only inside resetWith.
TitleListModel::TitleListModel(const PageModel &pages, QObject *parent)
    : QAbstractListModel(parent)
    , m_pages(pages)
{
}

int TitleListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is an entry, which has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_pages.titleRuns().size());
}

QVariant TitleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_pages.text(m_pages.titleRuns()[static_cast<std::size_t>(index.row())], 0);
}

void TitleListModel::resetWith(const std::function<void()> &change)
{
    beginResetModel();
    change();
    endResetModel();
}

} // namespace cardeon::deck
