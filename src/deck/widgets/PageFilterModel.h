// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace cardeon::deck {

class PageTableModel;

// The page editor's view of the pages: those that hold the filter text in any field, in the
// deck's order or sorted by a column.
class PageFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PageFilterModel(PageTableModel &pages, QObject *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    PageTableModel &m_pages;
    QString m_text;
};

} // namespace cardeon::deck
