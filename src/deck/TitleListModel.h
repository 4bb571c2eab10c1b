// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>

#include <functional>

namespace cardeon::deck {

class PageModel;

// The Title combo's entries, one per run of equal Titles, read from the page model when a view
// asks for them, so filling the list costs nothing however long the deck. Owned by the deck
// binding, next to the page model it reads.
class TitleListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TitleListModel(const PageModel &pages, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Runs a change of the deck between the model's reset notices.
    void resetWith(const std::function<void()> &change);

private:
    const PageModel &m_pages;
};

} // namespace cardeon::deck
