// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/PageEditor.h"

#include "deck/DeckWriter.h"
#include "deck/PageTableModel.h"
#include "deck/widgets/DataFileDesktop.h"
#include "deck/widgets/FieldEditDelegate.h"
#include "deck/widgets/PageFilterModel.h"
#include "deck/widgets/PageRangeCommand.h"
#include "shell/UserMessages.h"
#include "shell/widgets/DialogFont.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace cardeon::deck {

namespace {

// Edits a deck in memory as a table and writes it to its file. Edits from cells, buttons and menus
// end in push(), which puts a change of a range of pages on the undo stack; the stack's signals
// then refresh preview, count and title. Page numbers follow the deck's order in m_pages, while
// the table shows m_filter, so indexes are mapped wherever the two meet. Saving turns the document
// into bytes, asks before overwriting a file changed elsewhere, writes, and marks the undo stack
// clean. Undo steps refer to the pages, so the stack is cleared before the document is replaced.
constexpr int FirstLanguage = 2;
constexpr int SecondLanguage = 3;

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the filter
    // field would then press one of them.
    made->setAutoDefault(false);
    return made;
}

QAction *action(const QString &text, const char *name, const QKeySequence &keys, QWidget *owner)
{
    auto *made = new QAction(text, owner);
    made->setObjectName(QString::fromLatin1(name));
    made->setShortcut(keys);
    // Adding the action to the owner as well as to a menu keeps its shortcut working while the
    // menu is closed.
    owner->addAction(made);
    return made;
}

} // namespace

// The order of construction matters: the filter needs the pages, the table needs the filter, and
// the menus need both the undo stack and the table. The preview takes its field names from the
// pages. Title, count and selection are set last, when every widget they touch exists.
PageEditor::PageEditor(DeckDocument document, const QString &path, std::optional<DeckFileStore::Seen> seen,
    int currentPage, const Services &services, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_path(path)
    , m_seen(std::move(seen))
    , m_pages(std::make_unique<PageTableModel>(std::move(document)))
{
    setObjectName(QStringLiteral("PageEditor"));
    setFont(shell::dialogFont());
    setSizeGripEnabled(true);
    m_undo = new QUndoStack(this);
    m_filter = new PageFilterModel(*m_pages, this);
    // Rows stay where they are while they are edited; a new filter or sort places them again.
    m_filter->setDynamicSortFilter(false);

    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setObjectName(QStringLiteral("PageFilter"));
    m_filterEdit->setAccessibleName(tr("絞り込み"));
    m_filterEdit->setPlaceholderText(tr("ページを絞り込む文字"));
    m_filterEdit->setClearButtonEnabled(true);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &PageEditor::setFilterText);
    auto *filterLabel = new QLabel(tr("絞り込み(&F):"), this);
    filterLabel->setBuddy(m_filterEdit);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("PageTable"));
    m_table->setAccessibleName(tr("ページの一覧"));
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->setWordWrap(false);
    // The delegate cuts text with the model's own limit and hands it to commitCell. The captured
    // model pointer stays good when another deck is loaded, because the model object is kept and
    // only its document is replaced.
    m_table->setItemDelegate(
        new FieldEditDelegate([model = m_pages.get()](const QString &text) { return model->fieldText(text); },
            [this](const QModelIndex &index, const QString &text) { commitCell(index, text); }, m_table));
    QHeaderView *columns = m_table->horizontalHeader();
    columns->setSortIndicatorClearable(true);
    // Turning sorting on sorts at once by the column of the indicator, so it is set to -1 first
    // and the table starts in the deck's order. A clearable indicator lets the user get back to
    // that order, the only one in which pages can be moved.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setStretchLastSection(true);
    m_table->setSortingEnabled(true);
    // Rows of one height are laid out without measuring each page.
    QHeaderView *rows = m_table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 8);
    const std::array<int, PageTable::FieldCount> widths { 14, 12, 24, 24, 16 };
    for (int column = 0; column < PageTable::FieldCount; ++column)
        m_table->setColumnWidth(column, fontMetrics().averageCharWidth() * widths[static_cast<std::size_t>(column)]);
    // Setting a model gives the table a new selection model, so this connection has to come after
    // setModel.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &PageEditor::showPreview);
    // The index changes on a push, an undo and a redo alike, so the methods that change pages need
    // not refresh the preview or the count themselves.
    connect(m_undo, &QUndoStack::indexChanged, this, [this] {
        showPreview();
        showPageCount();
    });
    connect(m_undo, &QUndoStack::cleanChanged, this, &PageEditor::showTitle);

    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("PageEditorCount"));

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filterEdit, 1);
    filterRow->addWidget(m_pageCount);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(buildMenus());
    layout->addLayout(filterRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(buildPreview());
    layout->addWidget(buildButtons());

    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 36);
    showTitle();
    showPageCount();
    // With 5 pages a currentPage of 9 selects page 4. In an empty deck the inner max keeps the
    // upper bound at 0, as clamp needs a range that is not reversed, and selectPage then ignores
    // page 0.
    selectPage(std::clamp(currentPage, 0, std::max(m_pages->rowCount() - 1, 0)));
    // In an empty deck no current cell is set and no signal comes, so the preview is blanked and
    // its speak buttons disabled here.
    showPreview();
}

PageEditor::~PageEditor()
{
    // The undo steps refer to the pages: they go first.
    m_undo->clear();
}

QMenuBar *PageEditor::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PageEditorMenu"));
    QMenu *file = bar->addMenu(tr("ファイル(&F)"));
    QAction *newDeck = action(tr("新しいデッキ(&N)"), "NewDeckAction", {}, this);
    connect(newDeck, &QAction::triggered, this, &PageEditor::startNewDeck);
    file->addAction(newDeck);
    QAction *saveAction = action(tr("保存(&S)"), "SaveAction", QKeySequence::Save, this);
    connect(saveAction, &QAction::triggered, this, &PageEditor::save);
    file->addAction(saveAction);
    file->addSeparator();
    QAction *closeAction = action(tr("閉じる(&C)"), "CloseAction", {}, this);
    connect(closeAction, &QAction::triggered, this, &PageEditor::reject);
    file->addAction(closeAction);

    QMenu *edit = bar->addMenu(tr("編集(&E)"));
    QAction *undo = m_undo->createUndoAction(this, tr("元に戻す(&U)"));
    undo->setObjectName(QStringLiteral("UndoAction"));
    undo->setShortcut(QKeySequence::Undo);
    addAction(undo);
    QAction *redo = m_undo->createRedoAction(this, tr("やり直し(&R)"));
    redo->setObjectName(QStringLiteral("RedoAction"));
    redo->setShortcuts({ QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) });
    addAction(redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction *add = action(tr("ページを追加(&A)"), "AddPageAction", QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(add, &QAction::triggered, this, &PageEditor::addPage);
    QAction *remove = action(tr("ページを削除(&D)"), "DeletePageAction", QKeySequence::Delete, this);
    // Delete removes pages only while the table itself has the focus; in the filter field or an
    // open cell editor the key still deletes text. For this the action must also belong to the
    // table, as a widget shortcut looks at the widget that holds it.
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(remove);
    connect(remove, &QAction::triggered, this, &PageEditor::deleteSelectedPages);
    QAction *up = action(tr("上へ移動(&P)"), "MoveUpAction", QKeySequence(Qt::ALT | Qt::Key_Up), this);
    connect(up, &QAction::triggered, this, [this] { moveCurrentPage(-1); });
    QAction *down = action(tr("下へ移動(&W)"), "MoveDownAction", QKeySequence(Qt::ALT | Qt::Key_Down), this);
    connect(down, &QAction::triggered, this, [this] { moveCurrentPage(1); });
    for (QAction *item : { add, remove, up, down })
        edit->addAction(item);
    return bar;
}

// Builds one label per field and appends them to m_previewFields in field order, which showPreview
// relies on when it uses the field number as index.
QWidget *PageEditor::buildPreview()
{
    auto *group = new QGroupBox(tr("選んだページ"), this);
    group->setObjectName(QStringLiteral("PagePreview"));
    auto *form = new QFormLayout(group);
    const std::array<const char *, PageTable::FieldCount> names { "PreviewTitle", "PreviewSubTitle", "PreviewFirst",
        "PreviewSecond", "PreviewMemo" };
    for (int field = 0; field < PageTable::FieldCount; ++field) {
        auto *text = new QLabel(group);
        text->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(field)]));
        text->setWordWrap(true);
        // Text from the deck is shown as written, even when it looks like markup.
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The label's width hint is ignored, so a long text wraps instead of widening the dialog.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        const QString name = m_pages->headerData(field, Qt::Horizontal).toString();
        text->setAccessibleName(name);
        // Only the two language fields get a button to speak them. showPreview finds these buttons
        // by their object names, so the names must match there.
        if (field == FirstLanguage || field == SecondLanguage) {
            auto *row = new QHBoxLayout;
            QPushButton *speak = field == FirstLanguage ? button(tr("読み上げ"), "SpeakFirstPreview", group)
                                                        : button(tr("読み上げ"), "SpeakSecondPreview", group);
            speak->setAccessibleName(tr("%1を読み上げる").arg(name));
            connect(speak, &QPushButton::clicked, this, [this, field] { speakField(field); });
            row->addWidget(text, 1);
            row->addWidget(speak);
            form->addRow(name + QLatin1Char(':'), row);
        } else {
            form->addRow(name + QLatin1Char(':'), text);
        }
        m_previewFields.push_back(text);
    }
    return group;
}

QWidget *PageEditor::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *add = button(tr("ページを追加"), "AddPageButton", row);
    connect(add, &QPushButton::clicked, this, &PageEditor::addPage);
    QPushButton *remove = button(tr("削除"), "DeletePageButton", row);
    connect(remove, &QPushButton::clicked, this, &PageEditor::deleteSelectedPages);
    QPushButton *up = button(tr("上へ"), "MoveUpButton", row);
    connect(up, &QPushButton::clicked, this, [this] { moveCurrentPage(-1); });
    QPushButton *down = button(tr("下へ"), "MoveDownButton", row);
    connect(down, &QPushButton::clicked, this, [this] { moveCurrentPage(1); });
    QPushButton *saveButton = button(tr("保存"), "SaveButton", row);
    connect(saveButton, &QPushButton::clicked, this, &PageEditor::save);
    QPushButton *closeButton = button(tr("閉じる"), "CloseButton", row);
    connect(closeButton, &QPushButton::clicked, this, &PageEditor::reject);
    for (QPushButton *item : { add, remove, up, down })
        layout->addWidget(item);
    layout->addStretch(1);
    layout->addWidget(saveButton);
    layout->addWidget(closeButton);
    return row;
}

// Runs on each change of the clean state, and must be called by hand where the path changes, since
// that sends no signal.
void PageEditor::showTitle()
{
    const QString name = m_path.isEmpty() ? tr("新しいデッキ") : QFileInfo(m_path).fileName();
    // Both values go into one arg call, so a file name that itself contains "%2" is not filled in
    // a second time.
    setWindowTitle(tr("ページの編集 - %1%2").arg(name, modified() ? QStringLiteral(" *") : QString()));
}

void PageEditor::showPageCount()
{
    const int all = m_pages->rowCount();
    const int shown = m_filter->rowCount();
    // tr fills in %n and arg then fills in %1: 3 of 10 pages shown gives "3 / 10 ページ".
    m_pageCount->setText(shown == all ? tr("%n ページ", "", all) : tr("%1 / %n ページ", "", all).arg(shown));
}

void PageEditor::showPreview()
{
    const int page = currentPage();
    for (int field = 0; field < PageTable::FieldCount; ++field) {
        m_previewFields[static_cast<std::size_t>(field)]->setText(
            page < 0 ? QString() : m_pages->document().text(page, field));
    }
    for (const char *name : { "SpeakFirstPreview", "SpeakSecondPreview" }) {
        if (auto *speak = findChild<QPushButton *>(QString::fromLatin1(name)))
            speak->setEnabled(page >= 0);
    }
}

// The table's current index belongs to the filter, so its row is mapped back to the page's number
// in the deck.
int PageEditor::currentPage() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_filter->mapToSource(current).row() : -1;
}

// Does nothing for a number outside the deck or a page the filter hides, so callers may pass -1 or
// a page that is perhaps no longer shown.
void PageEditor::selectPage(int page)
{
    if (page < 0 || page >= m_pages->rowCount())
        return;
    // The current column is kept; without a current cell it is -1, which becomes 0.
    const int column = std::max(m_table->currentIndex().column(), 0);
    const QModelIndex index = m_filter->mapFromSource(m_pages->index(page, column));
    if (!index.isValid())
        return;
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

// Follows the undo stack's clean mark, so undoing back to the saved state counts as unmodified
// again.
bool PageEditor::modified() const { return !m_undo->isClean(); }

// Replaces the pages `before`, starting at `at`, with `after`: an empty `before` inserts, an empty
// `after` deletes, and two pages on each side swap. The stack carries out a command as it is
// pushed, so callers can select the changed page right away.
void PageEditor::push(const QString &text, int at, std::vector<DocumentPage> before, std::vector<DocumentPage> after)
{
    m_undo->push(new PageRangeCommand(text, *m_pages, at, std::move(before), std::move(after)));
}

void PageEditor::commitCell(const QModelIndex &index, const QString &text)
{
    const QModelIndex source = m_filter->mapToSource(index);
    if (source.isValid())
        setField(source.row(), source.column(), text);
}

void PageEditor::setField(int page, int field, const QString &text)
{
    if (page < 0 || page >= m_pages->rowCount() || field < 0 || field >= PageTable::FieldCount)
        return;
    const QString fitted = m_pages->fieldText(text);
    const DeckDocument &document = m_pages->document();
    // Comparing the text after it is cut means that leaving a cell unchanged, or adding only what
    // is over the limit, makes no undo step and does not mark the deck as modified.
    if (fitted == document.text(page, field))
        return;
    push(tr("%1の変更").arg(m_pages->headerData(field, Qt::Horizontal).toString()), page, { document.page(page) },
        { document.withText(page, field, fitted) });
}

void PageEditor::setFilterText(const QString &text)
{
    // Changing the field's text sends textChanged, which calls this method again; there the texts
    // are equal, so it goes no deeper.
    if (m_filterEdit->text() != text)
        m_filterEdit->setText(text);
    // The page is noted by its number in the deck before rows come and go, and selected again
    // afterwards if the new filter still shows it.
    const int page = currentPage();
    m_filter->setText(text);
    selectPage(page);
    showPageCount();
}

void PageEditor::addPage()
{
    // A new page is empty, so it would not pass a filter: the filter goes.
    const int current = currentPage();
    setFilterText(QString());
    // With page 1 current the new page becomes page 2; with no current page it goes to the end.
    const int at = current < 0 ? m_pages->rowCount() : current + 1;
    push(tr("ページの追加"), at, {}, { DeckDocument::newPage() });
    selectPage(at);
    // selectPage keeps the current column, so the first column is made current here for typing to
    // start there.
    const QModelIndex index = m_filter->mapFromSource(m_pages->index(at, 0));
    m_table->setCurrentIndex(index);
    m_table->edit(index);
}

void PageEditor::deleteSelectedPages()
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.push_back(m_filter->mapToSource(index).row());
    // A cell can be current without any row being selected; its page is then the one to delete.
    if (rows.empty() && currentPage() >= 0)
        rows.push_back(currentPage());
    if (rows.empty())
        return;
    // The selection has no fixed order, and a sorted table differs from the deck's order; finding
    // runs needs ascending numbers.
    std::sort(rows.begin(), rows.end());
    const int first = rows.front();
    const DeckDocument &document = m_pages->document();
    // The macro joins all runs into one undo step. It is opened only once there is something to
    // delete, so no empty step is left behind.
    m_undo->beginMacro(tr("%n ページの削除", "", static_cast<int>(rows.size())));
    // Runs of neighbouring pages, from the last, so the earlier ones keep their numbers.
    for (auto end = rows.end(); end != rows.begin();) {
        // For pages 1, 2 and 5 the first round finds 5 alone, as 2 is not 4, and removes it; the
        // next goes back from 2 to 1 and removes both at 1.
        auto start = end - 1;
        while (start != rows.begin() && *(start - 1) == *start - 1)
            --start;
        std::vector<DocumentPage> before;
        for (auto row = start; row != end; ++row)
            before.push_back(document.page(*row));
        push(tr("ページの削除"), *start, std::move(before), {});
        end = start;
    }
    m_undo->endMacro();
    // Selects the page that moved up into the first gap, or the last page if the end was deleted.
    // An emptied deck gives -1, which selectPage ignores.
    selectPage(std::min(first, m_pages->rowCount() - 1));
}

void PageEditor::moveCurrentPage(int by)
{
    const int page = currentPage();
    const int target = page + by;
    // Moving follows the deck's order, which a sorted table does not show.
    if (page < 0 || (by != 1 && by != -1) || target < 0 || target >= m_pages->rowCount() || m_filter->sortColumn() >= 0)
        return;
    // A move swaps two neighbours, which is why `by` can only be 1 or -1. Moving page 3 up gives
    // target 2 and swaps pages 2 and 3 at 2; moving it down swaps 3 and 4 at 3.
    const int at = std::min(page, target);
    const DeckDocument &document = m_pages->document();
    push(tr("ページの移動"), at, { document.page(at), document.page(at + 1) },
        { document.page(at + 1), document.page(at) });
    selectPage(target);
}

void PageEditor::speakField(int field)
{
    const int page = currentPage();
    if (page >= 0 && m_services.speak)
        m_services.speak(field, m_pages->document().text(page, field));
}

// True at once when nothing is unsaved; the question is asked only for a modified deck.
bool PageEditor::mayDropChanges()
{
    return !modified() || m_services.messages.confirm(tr("保存していない変更があります。変更を捨てますか？"));
}

// Esc and the window's close box come through here too, so each of these ways out asks about
// unsaved changes.
void PageEditor::reject()
{
    if (mayDropChanges())
        QDialog::reject();
}

bool PageEditor::startNewDeck()
{
    if (!mayDropChanges())
        return false;
    setFilterText(QString());
    // Cleared before the pages it refers to are replaced; this also makes the stack clean, so the
    // new deck starts out unmodified.
    m_undo->clear();
    m_pages->reset(DeckDocument());
    // Without a path the next save asks for a file, and without m_seen it does not compare that
    // file with the one edited before.
    m_path.clear();
    m_seen.reset();
    showTitle();
    showPageCount();
    showPreview();
    return true;
}

// Sets m_path before anything is written; save() puts the earlier path back if the deck is not
// written after all.
bool PageEditor::choosePath(DeckFormat &format)
{
    const std::optional<DataFileDesktop::OpenChoice> choice = m_services.desktop.chooseSaveFile(this);
    if (!choice || choice->path.isEmpty())
        return false;
    format.delimiter = choice->commaFilter ? ',' : '\t';
    m_path = QFileInfo(choice->path).absoluteFilePath();
    return true;
}

// Gives the format the deck was written in and fills `bytes` only on success. The format starts as
// the document's own; a newly chosen file may change the delimiter, and a character that does not
// fit may change the encoding.
std::optional<DeckFormat> PageEditor::formatToWrite(QByteArray &bytes)
{
    const DeckDocument &document = m_pages->document();
    DeckFormat format = document.format();
    if (m_path.isEmpty() && !choosePath(format))
        return std::nullopt;
    DeckWriter::Result written = DeckWriter::write(document, format);
    if (written.status == DeckWriter::Status::Unwritable && format.encoding == TextDecoder::Encoding::ShiftJis) {
        // A negative page means the character has no place in a page to name, so the shorter
        // question is asked. Pages count from 0 here and from 1 in the message.
        const QString question = written.page < 0
            ? tr("「%1」はShift-JISでは保存できません。\nこのファイルをUTF-8で保存しますか？").arg(written.character)
            : tr("%1ページ目の%2にある「%3」はShift-JISでは保存できません。\nこのファイルをUTF-8で保存しますか？")
                  .arg(written.page + 1)
                  .arg(m_pages->headerData(written.field, Qt::Horizontal).toString(), written.character);
        if (!m_services.messages.confirm(question))
            return std::nullopt;
        // Programs that write Shift-JIS files tell UTF-8 by its mark.
        format.encoding = TextDecoder::Encoding::Utf8;
        format.byteOrderMark = true;
        // The second attempt can fail as well, so its status goes through the same checks below as
        // the first one's.
        written = DeckWriter::write(document, format);
    }
    if (written.status == DeckWriter::Status::FieldTooLong) {
        m_services.messages.inform(tr("%1ページ目の%2が長すぎるため保存できません。")
                                       .arg(written.page + 1)
                                       .arg(m_pages->headerData(written.field, Qt::Horizontal).toString()));
        return std::nullopt;
    }
    if (written.status != DeckWriter::Status::Written)
        return std::nullopt;
    bytes = std::move(written.bytes);
    return format;
}

bool PageEditor::mayOverwrite()
{
    // A new deck has no m_seen and so nothing to compare; otherwise the user is asked only if the
    // file has changed since it was read or last saved here.
    if (!m_seen || !DeckFileStore::changedSince(m_path, *m_seen))
        return true;
    return m_services.messages.confirm(
        tr("「%1」は読み込んだ後にほかのプログラムで変更されています。\n上書きしますか？")
            .arg(QDir::toNativeSeparators(m_path)));
}

bool PageEditor::save()
{
    // formatToWrite may put a newly chosen path into m_path, so each failure below restores this
    // one and the editor stays with the file it had.
    const QString earlierPath = m_path;
    QByteArray bytes;
    const std::optional<DeckFormat> format = formatToWrite(bytes);
    if (!format || !mayOverwrite()) {
        m_path = earlierPath;
        return false;
    }
    const DeckFileStore::Written written = DeckFileStore::write(m_path, bytes);
    if (!written.ok) {
        m_services.messages.inform(tr("「%1」に保存できませんでした。ファイルは元のままです。\n%2")
                                       .arg(QDir::toNativeSeparators(m_path), written.error));
        m_path = earlierPath;
        return false;
    }
    // Records the file as this save left it; otherwise the next save would take our own write for
    // a change by another program.
    m_seen = DeckFileStore::seenAfterWrite(m_path, bytes);
    const DeckDocument &document = m_pages->document();
    // After a Shift-JIS deck is saved as UTF-8, the document still says Shift-JIS and the next
    // save would ask again. Opening the bytes just written gives a document that matches the file,
    // at the cost of the undo history.
    if (!document.fromFile() || format->encoding != document.format().encoding) {
        // The file is new or in another encoding now: later saves start from it.
        DeckReader::Options options = document.readOptions();
        options.delimiter = format->delimiter;
        OpenedDeck reopened = DeckDocument::open(bytes, options);
        if (reopened.document) {
            // The current page is noted before the reset and selected again after it.
            const int page = currentPage();
            m_undo->clear();
            m_pages->reset(std::move(*reopened.document));
            selectPage(page);
        }
    }
    m_undo->setClean();
    // The clean state may not have changed, as with a new deck saved without edits, so the title
    // is refreshed here to show the new file name.
    showTitle();
    // Sent last, when path, document and clean mark already agree with the file.
    emit saved(m_path, bytes, format->delimiter);
    return true;
}

} // namespace cardeon::deck
