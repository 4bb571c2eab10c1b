// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace cardeon::deck {

// Edits the page editor's cells in a FieldEdit and hands the finished text on, rather than
// writing it into the model, so that every change becomes an undo step.
class FieldEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Fit = std::function<QString(const QString &)>;
    using Commit = std::function<void(const QModelIndex &, const QString &)>;

    FieldEditDelegate(Fit fit, Commit commit, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(
        QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Fit m_fit;
    Commit m_commit;
};

} // namespace cardeon::deck
