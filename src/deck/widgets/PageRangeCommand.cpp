// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PageRangeCommand.h"

#include "deck/PageTableModel.h"

#include <utility>

namespace cardeon::deck {

// Holds both versions of a run of pages and swaps them through the model's replace, so the two may
// differ in length or one be empty.
PageRangeCommand::PageRangeCommand(const QString &text, PageTableModel &model, int at, std::vector<DocumentPage> before,
    std::vector<DocumentPage> after)
    : QUndoCommand(text)
    , m_model(model)
    , m_at(at)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void PageRangeCommand::undo() { m_model.replace(m_at, static_cast<int>(m_after.size()), m_before); }

// QUndoStack::push calls this at once, so the model must still hold the old pages when the command
// is pushed.
void PageRangeCommand::redo() { m_model.replace(m_at, static_cast<int>(m_before.size()), m_after); }

} // namespace cardeon::deck
