// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/FieldEditDelegate.h"

#include "deck/widgets/FieldEdit.h"

#include <QFontMetrics>

#include <utility>

namespace cardeon::deck {

namespace {

// A cell's editor is a few lines high, so a field with line breaks can be seen whole.
constexpr int EditorLines = 4;

} // namespace

// Both callables are kept as long as the delegate lives: `fit` goes to each editor it creates,
// `commit` gets the text when an editor is done.
FieldEditDelegate::FieldEditDelegate(Fit fit, Commit commit, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_fit(std::move(fit))
    , m_commit(std::move(commit))
{
}

QWidget *FieldEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new FieldEdit(m_fit, parent);
    // The view takes the text on commitData, through setModelData, and lets the editor go on
    // closeEditor, so the commit has to come first. The const_cast is needed because createEditor
    // is const and these signals are not.
    connect(editor, &FieldEdit::finished, this, [this, editor] {
        auto *self = const_cast<FieldEditDelegate *>(this);
        emit self->commitData(editor);
        emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
    });
    return editor;
}

void FieldEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = qobject_cast<FieldEdit *>(editor);
    // The view may load the editor again while it is open; a document marked as modified is left
    // as it is.
    if (!field || field->document()->isModified())
        return;
    field->setPlainText(index.data(Qt::EditRole).toString());
    field->selectAll();
}

void FieldEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (auto *field = qobject_cast<FieldEdit *>(editor); field && m_commit)
        m_commit(index, field->toPlainText());
}

void FieldEditDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QRect rect = option.rect;
    const int lines = QFontMetrics(editor->font()).lineSpacing() * EditorLines;
    // With a line spacing of 17 a row 25 high gets an editor 68 high; a taller row keeps its own
    // height.
    rect.setHeight(std::max(rect.height(), lines));
    editor->setGeometry(rect);
}

} // namespace cardeon::deck
