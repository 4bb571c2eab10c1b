// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"
#include "deck/DeckFileStore.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenuBar;
class QLineEdit;
class QPushButton;
class QTableView;
class QUndoStack;

namespace cardeon::shell {
class UserMessages;
}

namespace cardeon::deck {

class DataFileDesktop;
class PageFilterModel;
class PageTableModel;

// The page editor: the deck's pages as a table to edit in place, sort and filter, with pages
// added after the current one, deleted and moved, every change an undo step, a preview of the
// selected page that speaks its language texts, and saving that writes the file the way it was
// read. Owns the deck being edited; the deck binding owns the editor. GUI thread.
class PageEditor : public QDialog
{
    Q_OBJECT
public:
    struct Services
    {
        shell::UserMessages &messages;
        DataFileDesktop &desktop;
        // Speaks a text with the voice of a field (2: 1st Language, 3: 2nd Language) as set.
        std::function<void(int field, const QString &text)> speak;
    };

    // A deck read from `path` as `seen`, or with an empty path a new deck; `currentPage` is selected.
    PageEditor(DeckDocument document, const QString &path, std::optional<DeckFileStore::Seen> seen, int currentPage,
        const Services &services, QWidget *parent = nullptr);
    ~PageEditor() override;

    // Writes the deck; false when it was not written (refused, cancelled or failed, after saying so).
    bool save();
    // Another deck, new and empty, after asking whether to drop unsaved changes.
    bool startNewDeck();

    // The page operations of the buttons and menus, on the page that is current in the table.
    void addPage();
    void deleteSelectedPages();
    void moveCurrentPage(int by);
    // Sets a field of a page (numbered in the deck's order) as typing in its cell would.
    void setField(int page, int field, const QString &text);
    void setFilterText(const QString &text);
    void speakField(int field);

    // The page, in the deck's order, whose cell is current; -1 when none is.
    int currentPage() const;
    void selectPage(int page);
    bool modified() const;
    // Closes the editor, after asking whether to drop unsaved changes.
    void reject() override;
    QString path() const { return m_path; }

    PageTableModel &pages() { return *m_pages; }
    PageFilterModel &filter() { return *m_filter; }
    QUndoStack &undoStack() { return *m_undo; }
    QTableView *table() const { return m_table; }

signals:
    // The deck was written to `path`; `bytes` are the file's bytes now, in `delimiter`.
    void saved(const QString &path, const QByteArray &bytes, char delimiter);

private:
    QMenuBar *buildMenus();
    QWidget *buildPreview();
    QWidget *buildButtons();
    void showPreview();
    void showPageCount();
    void showTitle();
    bool mayDropChanges();
    void push(const QString &text, int at, std::vector<DocumentPage> before, std::vector<DocumentPage> after);
    std::optional<DeckFormat> formatToWrite(QByteArray &bytes);
    bool choosePath(DeckFormat &format);
    bool mayOverwrite();
    void commitCell(const QModelIndex &index, const QString &text);

    Services m_services;
    QString m_path;
    std::optional<DeckFileStore::Seen> m_seen;
    std::unique_ptr<PageTableModel> m_pages;
    PageFilterModel *m_filter = nullptr;
    QUndoStack *m_undo = nullptr;
    QTableView *m_table = nullptr;
    QLineEdit *m_filterEdit = nullptr;
    QLabel *m_pageCount = nullptr;
    std::vector<QLabel *> m_previewFields;
};

} // namespace cardeon::deck
