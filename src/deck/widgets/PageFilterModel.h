// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

namespace cardeon::deck {

class PageTableModel;

// The page editor's view of the pages: those that hold the filter text in any field, in the
// deck's order or sorted by a column. A page that lacked the text lacks any longer text that
// holds it, so while a filter is typed only the pages still shown are looked at again.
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
    void forgetRefused() { m_refused.clear(); }

    PageTableModel &m_pages;
    QString m_text;
    // The pages the filter refused, while no page has been added, deleted or changed since.
    mutable std::vector<bool> m_refused;
};

} // namespace cardeon::deck
