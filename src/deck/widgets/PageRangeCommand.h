// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"

#include <QUndoCommand>

#include <vector>

namespace cardeon::deck {

class PageTableModel;

// One edit of the page editor as an undo step: the pages from `at` that it replaces and the pages
// it puts there. A changed field, an added, deleted or moved page are all such replacements.
class PageRangeCommand : public QUndoCommand
{
public:
    PageRangeCommand(const QString &text, PageTableModel &model, int at, std::vector<DocumentPage> before,
        std::vector<DocumentPage> after);

    void undo() override;
    void redo() override;

private:
    PageTableModel &m_model;
    int m_at;
    std::vector<DocumentPage> m_before;
    std::vector<DocumentPage> m_after;
};

} // namespace cardeon::deck
