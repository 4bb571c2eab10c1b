// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"
#include "deck/FieldEncoder.h"

#include <QAbstractTableModel>

#include <vector>

namespace cardeon::deck {

// The pages of a deck being edited as a table of five columns (Title, SubTitle, 1st Language,
// 2nd Language, Memorandum), one row a page in the deck's order. Changes come as replacements of
// runs of pages, so each one can be undone by the replacement the other way. Owns the document;
// GUI thread.
class PageTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PageTableModel(DeckDocument document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Replaces `count` pages from `at` with `pages`, telling the views.
    void replace(int at, int count, const std::vector<DocumentPage> &pages);
    // Takes another deck, telling the views.
    void reset(DeckDocument document);

    const DeckDocument &document() const { return m_document; }
    DeckDocument &document() { return m_document; }
    // Whether any field of the page holds the text, letters compared without regard to case.
    bool pageHolds(int page, const QString &text) const;
    // The text as a field can take it: line breaks as line feeds, no Ctrl+Z, at most the bytes a
    // field may hold in the deck's encoding, cut between characters.
    QString fieldText(const QString &typed) const;
    const FieldEncoder &encoder() const { return m_encoder; }

private:
    DeckDocument m_document;
    FieldEncoder m_encoder;
};

} // namespace cardeon::deck
