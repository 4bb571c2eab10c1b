// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/DeckBinding.h"

#include "deck/DeckDocument.h"
#include "deck/DeckFileStore.h"
#include "deck/DeckReader.h"
#include "deck/DeckRefusalText.h"
#include "deck/FileName.h"
#include "deck/StoredDataFile.h"
#include "deck/widgets/DataFileDesktop.h"
#include "deck/widgets/DeckDropTarget.h"
#include "deck/widgets/DisplaySettingsDialog.h"
#include "deck/widgets/PageEditor.h"
#include "deck/widgets/PhraseZoom.h"
#include "deck/widgets/RecentDecksMenu.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/DataFolders.h"
#include "shell/SettingsStore.h"
#include "shell/UnopenedAddress.h"
#include "shell/UserMessages.h"
#include "shell/widgets/ControlNaming.h"
#include "shell/widgets/DropDownListStyle.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace cardeon::deck {

// Only wires things up; no deck is loaded until startUp. m_titles keeps a reference to m_model, so
// m_model has to stay declared before it in the class.
DeckBinding::DeckBinding(const Controls &controls, shell::SettingsStore &settings, shell::CommandDispatcher &commands,
    shell::UserMessages &messages, std::unique_ptr<DataFileDesktop> desktop, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_settings(settings)
    , m_commands(commands)
    , m_messages(messages)
    , m_dialogOwner(dialogOwner)
    , m_titles(m_model)
    , m_desktop(std::move(desktop))
    , m_defaultDataFile(shell::DataFolders::find(
          QStringLiteral("data.csv"), shell::DataFolders::data(shell::DataFolders::programFolder())))
    , m_pageCapacity(DeckReader::InitialPageCapacity)
{
    const Controls &c = m_controls;
    m_zoom = std::make_unique<PhraseZoom>(
        std::vector<QPlainTextEdit *> { c.subTitleEdit, c.firstEdit, c.secondEdit, c.memoEdit }, &m_settings);
    watchDrops();
    registerCommands();
}

// The deck opens once the drop has finished, so its messages never hold up the program it came
// from.
void DeckBinding::watchDrops()
{
    // Without a window nothing can receive a drop, so none is watched; the binding works the same
    // otherwise.
    if (!m_dialogOwner)
        return;
    // Used twice: the drop target gets it for the drop itself, and the queued call asks again,
    // because a command allowed at the drop may be refused by the time the event loop runs the
    // call.
    const auto allowed = [this] { return m_commands.allows(shell::CommandId::OpenDataFile); };
    auto *target = new DeckDropTarget(
        allowed,
        [this, allowed](const QString &path, char delimiter) {
            // The path and delimiter are captured by value because the handler has returned when
            // this runs. With this as the context object, Qt drops the call if the binding is
            // destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this, allowed, path, delimiter] {
                    if (allowed())
                        openDeck(path, delimiter);
                },
                Qt::QueuedConnection);
        },
        this);
    target->watch(m_dialogOwner);
    const Controls &c = m_controls;
    for (QPlainTextEdit *field : { c.subTitleEdit, c.firstEdit, c.secondEdit, c.memoEdit }) {
        // A QPlainTextEdit is a scroll area, and Qt delivers drag and drop events to its viewport,
        // so watching the edit itself would miss them.
        if (field)
            target->watch(field->viewport());
    }
}

// Members are destroyed only after this body, so the editor goes while they still exist. m_editor
// is a QPointer: once a closed editor has deleted itself it is null, and the delete does nothing.
DeckBinding::~DeckBinding()
{
    // The editor uses the messages and the desktop this binding holds.
    delete m_editor;
}

// The actions hold a bare this and are not withdrawn in the destructor, so the dispatcher must not
// run them after the binding is gone. The 0 or -1 that most of the operations return is dropped
// here; messages to the user come from the operations themselves.
void DeckBinding::registerCommands()
{
    shell::CommandDispatcher *commands = &m_commands;
    namespace id = shell::CommandId;
    commands->setAction(id::NextPage, [this] { nextPage(); });
    commands->setAction(id::PreviousPage, [this] { previousPage(); });
    commands->setAction(id::RandomPage, [this] { randomPage(); });
    commands->setAction(id::ToggleHidden, [this] { toggleHiddenFields(); });
    commands->setAction(id::FirstPage, [this] { firstPage(); });
    commands->setAction(id::LastPage, [this] { lastPage(); });
    commands->setAction(id::OpenDataFile, [this] { openDataFile(); });
    commands->setAction(id::DisplaySettings, [this] { showDisplaySettings(); });
    commands->setAction(id::EditDataFile, [this] { editDataFile(); });
    commands->setAction(id::NewDataFile, [this] { newDataFile(); });
    commands->setAction(id::SwapLanguages, [this] { swapLanguages(); });
    commands->setAction(id::EditPages, [this] { editPages(); });
    commands->setAction(id::LargerText, [this] { m_zoom->larger(); });
    commands->setAction(id::SmallerText, [this] { m_zoom->smaller(); });
    commands->setAction(id::NormalText, [this] { m_zoom->normal(); });
    // The recent-deck commands must have consecutive ids, RecentDecks::Capacity of them from
    // OpenRecentDeck1 on: index 3 registers OpenRecentDeck1 + 3. All are registered however short
    // the list is, so openRecentDeck checks the index.
    for (int index = 0; index < RecentDecks::Capacity; ++index) {
        commands->setAction(
            static_cast<std::uint16_t>(id::OpenRecentDeck1 + index), [this, index] { openRecentDeck(index); });
    }
}

// A default combo measures every entry to size itself and its list; with tens of thousands of
// Titles that takes a second. The list reads its entries from the model and sizes them alike.
void DeckBinding::prepareTitleCombo()
{
    QComboBox *combo = m_controls.titleCombo;
    // The flag keeps a second call from connecting the signal again, which would run jumpToTitle
    // twice for one choice.
    if (!combo || m_comboPrepared)
        return;
    m_comboPrepared = true;
    shell::DropDownListStyle::applyTo(combo);
    auto *view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setModel(&m_titles);
    // Qt emits activated only when the user picks an entry, not for setCurrentIndex, so apply can
    // select a Title without setting off another jump.
    connect(combo, &QComboBox::activated, this, &DeckBinding::jumpToTitle);
}

// The order matters: loadDataFile needs headerRow from the display settings, and rememberDeck
// needs the recent list to find the page the deck was left on. The combo gets its model before the
// load, so the load's model reset reaches it.
void DeckBinding::startUp()
{
    m_model.settings().read(m_settings);
    m_recent.read(m_settings);
    m_zoom->readSetting();
    m_model.seedRandom(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    prepareTitleCombo();

    const StoredDataFile stored = StoredDataFile::read(m_settings);
    if (stored.path.isEmpty()) {
        loadDataFile(m_defaultDataFile, ',');
    } else if (!loadDataFile(stored.path, stored.delimiter)) {
        // A stored file that does not load today (an unplugged drive) stays the one to try next
        // time, while the sample is shown, until the user opens another deck.
        if (!loadDataFile(m_defaultDataFile, stored.delimiter))
            m_dataFilePath = stored.path;
        // Set after the sample has loaded, because takeDeck clears it on every successful load.
        // From here on dataFileToStore gives this path instead of the sample's.
        m_keptDataFile = stored.path;
    }
    // Written directly because apply touches the counter only for updates that ask for it, and
    // when neither file loaded no update was applied at all.
    writeCounter(m_model.counterText());
    showRecentDecks();
}

bool DeckBinding::loadDataFile(const QString &path, char delimiter)
{
    DeckReader::Options options;
    options.delimiter = delimiter;
    options.headerRow = m_model.settings().headerRow != 0;
    options.pageCapacity = m_pageCapacity;
    // Cleared before each read, so that openDeck never shows the reason of an earlier failure.
    m_unreadReason.clear();
    if (!takeDeck(DeckReader::readFile(path, options), path, delimiter))
        return false;
    // Reached only after a successful load, so a file that was refused never enters the recent
    // list.
    rememberDeck(delimiter);
    return true;
}

// The loaded deck becomes the newest recent deck and shows the page it was left on, if it still
// has that page (a deck that became shorter starts again at the first).
void DeckBinding::rememberDeck(char delimiter)
{
    m_recent.add(m_dataFilePath, delimiter);
    // A deck left on page 12 that now has 5 pages refuses goTo(12); the first page from takeDeck
    // stays on screen and the else branch resets the remembered page to 0. Page 0 also takes that
    // branch, since it needs no second drawing.
    const std::optional<PageUpdate> left = m_model.goTo(m_recent.pageOf(m_dataFilePath).value_or(0));
    if (left && m_model.currentPage() > 0)
        apply(*left);
    else
        m_recent.setPage(m_dataFilePath, 0);
    m_recent.write(m_settings);
    showRecentDecks();
}

void DeckBinding::rememberPage()
{
    // Runs whenever an applied update writes the counter, so it stores just this entry's page, and
    // only if setPage reports true, where rememberDeck writes the whole list.
    if (m_recent.setPage(m_dataFilePath, m_model.currentPage()))
        m_recent.writePage(m_settings, m_recent.indexOf(m_dataFilePath));
}

void DeckBinding::showRecentDecks() { RecentDecksMenu::show(m_dialogOwner, m_recent); }

// The reader's refusal of a deck, said; false for a deck that was read.
bool DeckBinding::refusalShown(const DeckReader::Result &result, const QString &path, char delimiter)
{
    // Refusals take two routes: most are shown here at once, while the last two cases only leave a
    // reason in m_unreadReason. A status outside the cases falls through to the final return and
    // counts as refused, so no caller goes on with a deck that was not read.
    switch (result.status) {
    case DeckReader::Status::Loaded:
        return false;
    case DeckReader::Status::TooManyFields:
        inform(
            tr("column numbers are over max") + QLatin1Char('\n') + DeckRefusalText::detail(result, delimiter, path));
        return true;
    case DeckReader::Status::FieldTooLong:
        inform(tr("charactor numbers are over max") + QLatin1Char('\n')
            + DeckRefusalText::detail(result, delimiter, path));
        return true;
    case DeckReader::Status::NotRegularFile:
    case DeckReader::Status::NotText:
    case DeckReader::Status::ChangedWhileRead:
        inform(DeckRefusalText::detail(result, delimiter, path));
        return true;
    case DeckReader::Status::CannotOpen:
    case DeckReader::Status::OutOfMemory:
        // Said by the command that opened it; the start-up stays silent.
        m_unreadReason = DeckRefusalText::detail(result, delimiter, path);
        return true;
    }
    return true;
}

bool DeckBinding::takeDeck(DeckReader::Result result, const QString &path, char delimiter)
{
    // Nothing has been changed before this point, which is what lets a failed load leave the
    // current deck, its path and its delimiter as they were.
    if (refusalShown(result, path, delimiter))
        return false;

    // Carried into the options of the next load, so the capacity one read ended with is where the
    // next begins.
    m_pageCapacity = result.pageCapacity;
    // Kept absolute because takeSavedDeck compares it with another absolute path to tell whether
    // the same deck was saved, and the recent list is looked up by it.
    m_dataFilePath = QFileInfo(path).absoluteFilePath();
    m_keptDataFile.clear();
    m_delimiter = delimiter;
    const TextDecoder decoder(result.encoding);
    PageUpdate update;
    auto previous = std::make_shared<PageTable>();
    // The Title list reads straight from the page model, so the deck may change only between the
    // list's reset notices. The update is carried out of the lambda and applied later, since the
    // reset would undo a Title selected during it.
    m_titles.resetWith([&] { update = m_model.replaceDeck(std::move(result.pages), decoder, previous.get()); });
    // A deck that brings no labels leaves the buttons with the names they already have.
    if (result.labels)
        applyLabels(*result.labels);
    // Sent before apply, so that listeners know the deck is a new one before a pageShown for it
    // arrives.
    emit deckReplaced();
    apply(update);
    // Giving back a large deck's memory takes a while; the new page is on screen first.
    QMetaObject::invokeMethod(
        this, [previous] { previous->clear(); }, Qt::QueuedConnection);
    // A deck cut at the limit still counts as loaded: the function returns true, and pageCount is
    // by now the number of pages kept.
    if (result.pagesLeftOut) {
        inform(tr("ページ数が上限を超えたため、最初の%1ページだけを読み込みました。"
                  "残りのページは読み込んでいません。")
                   .arg(m_model.pageCount()));
    }
    return true;
}

void DeckBinding::applyLabels(const std::array<QByteArray, 5> &labels)
{
    const Controls &c = m_controls;
    // The order is that of the deck's fields, 0 Title to 4 Memorandum, because labels is indexed
    // by the same number.
    const std::array<QPushButton *, 5> buttons { c.titleLabel, c.subTitleLabel, c.firstLabel, c.secondLabel,
        c.memoLabel };
    for (std::size_t field = 0; field < buttons.size(); ++field) {
        if (!buttons[field])
            continue;
        // The labels show pictures; the names are their window texts and what screen readers say.
        const QString text = m_model.decoder().decode(labels[field]);
        buttons[field]->setWindowTitle(text);
        shell::ControlNaming::setFieldLabel(buttons[field], text);
    }
}

// Brings the window in line with the model after an operation, touching only what the update
// names. Callers change the model first, as the texts, the Title entry and the page number are all
// read from it here.
void DeckBinding::apply(const PageUpdate &update)
{
    const Controls &c = m_controls;
    const std::array<QPlainTextEdit *, 4> edits { c.subTitleEdit, c.firstEdit, c.secondEdit, c.memoEdit };
    for (std::size_t field = 0; field < edits.size(); ++field) {
        QPlainTextEdit *edit = edits[field];
        if (!edit)
            continue;
        switch (update.fields[field]) {
        case FieldChange::Keep:
            break;
        case FieldChange::Show:
            // The Title has its combo instead of an edit, so the four edits stand for deck fields
            // 1 to 4: firstEdit, at index 1, shows currentText(2).
            edit->setPlainText(m_model.currentText(static_cast<int>(field) + 1));
            break;
        case FieldChange::Clear:
            edit->clear();
            break;
        }
    }
    if (update.selectTitle && c.titleCombo)
        c.titleCombo->setCurrentIndex(m_model.currentTitleEntry());
    // The counter flag also decides whether the page is remembered and announced, so an update
    // without it changes fields but sends no pageShown.
    if (update.writeCounter) {
        writeCounter(m_model.counterText());
        rememberPage();
        emit pageShown(m_model.currentPage());
    }
}

// An empty update is the model's refusal; it becomes -1 and the window is left untouched.
int DeckBinding::applyIfDone(const std::optional<PageUpdate> &update)
{
    if (!update)
        return -1;
    apply(*update);
    return 0;
}

void DeckBinding::writeCounter(const QString &text)
{
    if (m_controls.pageCounter)
        m_controls.pageCounter->setText(text);
}

void DeckBinding::inform(const QString &text) { m_messages.inform(text); }

QString DeckBinding::currentField(int index) const { return m_model.currentText(index); }

int DeckBinding::currentPage() const { return m_model.currentPage(); }

int DeckBinding::pageCount() const { return m_model.pageCount(); }

QString DeckBinding::dataFilePath() const { return m_dataFilePath; }

QString DeckBinding::dataFileToStore() const
{
    // The kept path wins while it is set; the first deck loaded after start-up clears it in
    // takeDeck, and the deck on screen is stored again.
    return FileName::toStored(m_keptDataFile.isEmpty() ? m_dataFilePath : m_keptDataFile);
}

// The model decides which page becomes current and what has to be redrawn; the operations from
// here to toggleHiddenFields only pass that on to the window.
int DeckBinding::showCurrentPage() { return applyIfDone(m_model.show()); }

int DeckBinding::nextPage() { return applyIfDone(m_model.next()); }

int DeckBinding::previousPage() { return applyIfDone(m_model.previous()); }

int DeckBinding::firstPage() { return applyIfDone(m_model.first()); }

int DeckBinding::lastPage() { return applyIfDone(m_model.last()); }

int DeckBinding::randomPage() { return applyIfDone(m_model.random()); }

int DeckBinding::goToPage(int page) { return applyIfDone(m_model.goTo(page)); }

int DeckBinding::toggleHiddenFields() { return applyIfDone(m_model.toggleHidden()); }

bool DeckBinding::hiddenShown() const { return m_model.hiddenShown(); }

int DeckBinding::jumpToTitle(int entry)
{
    if (!m_model.jumpToTitle(entry))
        return -1;
    // The model is already on the new page; only the drawing waits. The queued call shows
    // whichever page is current when it runs, so after two quick jumps both calls draw the second
    // one's page.
    QMetaObject::invokeMethod(
        this, [this] { showCurrentPage(); }, Qt::QueuedConnection);
    // Takes the keyboard focus away from the combo, where the arrow keys would go on changing the
    // Title.
    if (m_controls.titleLabel)
        m_controls.titleLabel->setFocus();
    return 0;
}

// The current deck's folder, else the home folder.
QString DeckBinding::openDialogFolder() const
{
    const QFileInfo current(m_dataFilePath);
    // The folder is tested as well as the path, because the current path can name a place that is
    // gone, such as an unplugged drive.
    if (!m_dataFilePath.isEmpty() && current.dir().exists())
        return current.absolutePath();
    return QDir::homePath();
}

// While the page editor is open, the deck on screen is the one it saves into.
bool DeckBinding::editorOpen()
{
    // The editor deletes itself on closing, which turns the QPointer null, so this needs no flag
    // of its own. Callers stop when it returns true, and the user sees the editor come forward.
    if (!m_editor)
        return false;
    m_editor->raise();
    m_editor->activateWindow();
    return true;
}

int DeckBinding::openDataFile()
{
    // Asked before the dialog so that nobody chooses a file in vain; openDeck asks again because a
    // dropped file gets there without this function.
    if (editorOpen())
        return -1;
    const std::optional<DataFileDesktop::OpenChoice> choice
        = m_desktop->chooseFileToOpen(m_dialogOwner, openDialogFolder());
    if (!choice)
        return -1;
    return openDeck(choice->path, choice->commaFilter ? ',' : '\t');
}

int DeckBinding::openDeck(const QString &path, char delimiter)
{
    if (editorOpen())
        return -1;
    if (!loadDataFile(path, delimiter)) {
        // A reason is present only when the file could not be opened or memory ran out. For the
        // other refusals the reader's details have already been shown, and just the plain line
        // follows.
        inform(m_unreadReason.isEmpty() ? tr("Can't read data")
                                        : tr("Can't read data") + QLatin1Char('\n') + m_unreadReason);
        return -1;
    }
    storeDelimiter(delimiter);
    return 0;
}

// The delimiter belongs to the file now current; a failed load keeps the old pair.
void DeckBinding::storeDelimiter(char delimiter)
{
    StoredDataFile::writeDelimiter(m_settings, delimiter);
    writeCounter(m_model.counterText());
}

int DeckBinding::openRecentDeck(int index)
{
    if (index < 0 || index >= static_cast<int>(m_recent.entries().size()) || editorOpen())
        return -1;
    // A copy, not a reference: a successful load changes the list through rememberDeck before
    // entry.delimiter is used, and a failed one removes the entry.
    const RecentDeck entry = m_recent.entries()[static_cast<std::size_t>(index)];
    if (loadDataFile(entry.path, entry.delimiter)) {
        storeDelimiter(entry.delimiter);
        return 0;
    }
    inform(tr("「%1」を読み込めなかったため、最近使ったファイルの一覧から外しました。")
               .arg(QDir::toNativeSeparators(entry.path)));
    m_recent.remove(entry.path);
    m_recent.write(m_settings);
    showRecentDecks();
    return -1;
}

int DeckBinding::newDataFile()
{
    const std::optional<QString> path = m_desktop->chooseNewFile(m_dialogOwner);
    if (!path || path->isEmpty())
        return -1;
    const QFileInfo info(*path);
    // exists follows links and is false for one whose target is missing; the isSymLink test
    // catches that case, so a dangling link also counts as a name in use.
    if (info.exists() || info.isSymLink()) {
        inform(tr("ファイルが存在します。\n別の名前で保存してください。"));
        return -1;
    }
    // Created only if nothing is there, so an existing file is never emptied.
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        inform(tr("ファイルを作成できませんでした。"));
        return -1;
    }
    // Closed before the editor is started, so that this program no longer holds the file open when
    // another one wants to write to it.
    file.close();
    // A missing editor is no failure here, as the file has been created: the user gets its address
    // and the result is 0. In editDataFile, where opening is the whole task, it is -1.
    if (!m_desktop->openInEditor(info.absoluteFilePath()))
        m_messages.showAddress(tr("新しいデータファイルを作りましたが、開くプログラムが見つかりませんでした。\n"
                                  "テキストエディターなどで次のファイルを開いてください。"),
            QDir::toNativeSeparators(info.absoluteFilePath()));
    return 0;
}

int DeckBinding::editDataFile()
{
    if (m_dataFilePath.isEmpty())
        return -1;
    if (!m_desktop->openInEditor(m_dataFilePath)) {
        m_messages.showAddress(shell::UnopenedAddress::message(QUrl::fromLocalFile(m_dataFilePath)),
            QDir::toNativeSeparators(QFileInfo(m_dataFilePath).absoluteFilePath()));
        return -1;
    }
    return 0;
}

int DeckBinding::swapLanguages()
{
    const std::optional<PageUpdate> update = m_model.swapLanguages();
    if (!update) {
        inform(tr("入れ替えるテキストがありません。"));
        return -1;
    }
    // The same order as in takeDeck: listeners learn that the texts changed before the page is
    // shown again.
    emit deckReplaced();
    apply(*update);
    return 0;
}

void DeckBinding::showDisplaySettings()
{
    DisplaySettingsDialog dialog(m_model.settings(), &m_settings, m_dialogOwner);
    dialog.exec();
}

PageEditor *DeckBinding::pageEditor() const { return m_editor.data(); }

int DeckBinding::editPages()
{
    // An editor that is already open counts as success, unlike in openDataFile and openDeck, which
    // have to refuse.
    if (editorOpen())
        return 0;
    DeckReader::Options options;
    options.delimiter = m_delimiter;
    options.headerRow = m_model.settings().headerRow != 0;
    std::optional<DeckDocument> document;
    std::optional<DeckFileStore::Seen> seen;
    if (!m_dataFilePath.isEmpty()) {
        seen = DeckFileStore::read(m_dataFilePath);
        if (!seen) {
            inform(tr("「%1」を読み込めませんでした。").arg(QDir::toNativeSeparators(m_dataFilePath)));
            return -1;
        }
        OpenedDeck opened = DeckDocument::open(seen->bytes, options);
        // This test must come first: opened.document is dereferenced only for a deck that was
        // read.
        if (refusalShown(opened.read, m_dataFilePath, m_delimiter))
            return -1;
        // A deck can be read and still have no layout to save by, so it is turned away before the
        // user has typed changes that could not be written.
        if (!opened.document->layout()) {
            inform(tr("このファイルのページの区切りをたどれないため、ページの編集では保存できません。"));
            return -1;
        }
        document = std::move(opened.document);
    } else {
        // With no current file the editor starts on an empty document, an empty path and no seen
        // contents.
        document.emplace();
    }
    m_editor = new PageEditor(std::move(*document), m_dataFilePath, std::move(seen), m_model.currentPage(),
        PageEditor::Services { m_messages, *m_desktop, m_speak }, m_dialogOwner);
    // editorOpen relies on this: without it a closed editor would live on, and every later open
    // would be refused.
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setWindowModality(Qt::WindowModal);
    connect(m_editor, &PageEditor::saved, this, &DeckBinding::takeSavedDeck);
    m_editor->show();
    return 0;
}

void DeckBinding::takeSavedDeck(const QString &path, const QByteArray &bytes, char delimiter)
{
    // The pages must not change under a lesson.
    if (!m_commands.allows(shell::CommandId::OpenDataFile))
        m_commands.send(shell::CommandId::Stop);
    // The path, page and swap state are noted now because takeDeck overwrites them all.
    const bool sameDeck = QFileInfo(path).absoluteFilePath() == m_dataFilePath;
    const int page = m_model.currentPage();
    const bool swapped = m_model.pages().languagesSwapped();
    DeckReader::Options options;
    options.delimiter = delimiter;
    options.headerRow = m_model.settings().headerRow != 0;
    options.pageCapacity = m_pageCapacity;
    if (!takeDeck(DeckReader::readBytes(bytes, options), path, delimiter))
        return;
    // A deck saved under another path is treated like one just opened: it enters the recent list
    // and its delimiter is stored. Saving the same deck only restores the view below.
    if (!sameDeck) {
        rememberDeck(delimiter);
        storeDelimiter(delimiter);
        return;
    }
    // The pages just read replace the swapped ones, so the swap is made again before the page is
    // drawn. Its own update can be dropped, since a page is applied right after.
    if (swapped)
        m_model.swapLanguages();
    // Saving may have removed pages: someone on page 9, counted from 0, of a deck that now has 6
    // pages lands on min(9, 5) = 5, the last one.
    const std::optional<PageUpdate> update = m_model.goTo(std::min(page, m_model.pageCount() - 1));
    apply(update ? *update : *m_model.show());
    writeCounter(m_model.counterText());
}

} // namespace cardeon::deck
