// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckReader.h"
#include "deck/PageModel.h"
#include "deck/RecentDecks.h"
#include "deck/TitleListModel.h"
#include "shell/widgets/PageControls.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
class UserMessages;
} // namespace cardeon::shell

namespace cardeon::deck {

class DataFileDesktop;
class PageEditor;
class PhraseZoom;

// The deck as the main window sees it: loads the data file at start-up, shows pages in the
// window's fields, the Title combo and the page counter, and registers the page and data-file
// commands. Owns the page model, the Title list and the desktop of the data-file commands; GUI
// thread.
class DeckBinding : public QObject
{
    Q_OBJECT
public:
    // The controls the deck fills.
    using Controls = shell::PageControls;

    // dialogOwner is the window the file and settings dialogs belong to.
    DeckBinding(const Controls &controls, shell::SettingsStore &settings, shell::CommandDispatcher &commands,
        shell::UserMessages &messages, std::unique_ptr<DataFileDesktop> desktop, QWidget *dialogOwner,
        QObject *parent = nullptr);
    ~DeckBinding() override;

    // Creation steps of the main window: display settings, the data file, the Title combo, the
    // page counter, the random seed.
    void startUp();

    // The current page's stored text of a field (0 Title .. 4 Memorandum), decoded.
    QString currentField(int index) const;
    int currentPage() const;
    int pageCount() const;
    // The deck on screen.
    QString dataFilePath() const;
    // The deck to open at the next start: the one on screen, or a stored one that did not load at
    // this start and has not been replaced by another since.
    QString dataFileToStore() const;

    // Page operations the lesson drives directly; 0 done, -1 refused.
    int showCurrentPage();
    int nextPage();
    int randomPage();
    // Shows the given page (0-based); refused when the deck has no such page.
    int goToPage(int page);
    int toggleHiddenFields();
    bool hiddenShown() const;

    int previousPage();
    int firstPage();
    int lastPage();
    // The Title combo's selection: the first page of the entry's run becomes current and is
    // shown once control is back in the event loop, so the window never waits for it.
    int jumpToTitle(int entry);

    // The data-file commands; 0 done, -1 refused or failed (after its message).
    int openDataFile();
    int newDataFile();
    int editDataFile();
    int swapLanguages();
    void showDisplaySettings();
    // Opens the page editor on the deck's file as it is on the disk now, or on a new deck when
    // there is no file; 0 when it is open.
    int editPages();
    PageEditor *pageEditor() const;
    // How the page editor's preview speaks a text with the voice of a field (2 or 3) as set.
    void setPreviewSpeaker(std::function<void(int field, const QString &text)> speak) { m_speak = std::move(speak); }
    // A deck the page editor wrote: shown at once, on the page that was on screen.
    void takeSavedDeck(const QString &path, const QByteArray &bytes, char delimiter);

    // Opens a deck file as Open does, after its dialog: on failure "Can't read data" and nothing
    // changes; on success the delimiter is stored and the deck becomes the newest recent deck.
    int openDeck(const QString &path, char delimiter);
    // Opens the recent deck at `index` (newest 0) with its remembered delimiter; a deck that no
    // longer loads says so and leaves the list.
    int openRecentDeck(int index);
    const RecentDecks &recentDecks() const { return m_recent; }
    PhraseZoom *zoom() const { return m_zoom.get(); }

    // Loads a file with the given delimiter and shows the page it was left on, if it still has
    // it; on failure nothing changes. Shows only the reader's own messages.
    bool loadDataFile(const QString &path, char delimiter);
    // The second half of a load: a deck read from `path` replaces the current one and its first
    // page is shown, or after a failed read its message is shown and nothing changes.
    bool takeDeck(DeckReader::Result result, const QString &path, char delimiter);

    // Where start-up looks when no data file is stored: the sample deck data.csv, beside the
    // program or in its shared data folder (shell/DataFolders.h).
    void setDefaultDataFilePath(const QString &path) { m_defaultDataFile = path; }
    char delimiter() const { return m_delimiter; }
    const PageModel &model() const { return m_model; }
    PageModel &model() { return m_model; }
    TitleListModel &titleList() { return m_titles; }

signals:
    // A page was shown: another page, or the same one of a new deck.
    void pageShown(int page);
    // A new deck replaced the one on screen, or its pages' texts changed.
    void deckReplaced();

private:
    void registerCommands();
    void watchDrops();
    void prepareTitleCombo();
    void apply(const PageUpdate &update);
    int applyIfDone(const std::optional<PageUpdate> &update);
    void applyLabels(const std::array<QByteArray, 5> &labels);
    void writeCounter(const QString &text);
    void inform(const QString &text);
    void rememberDeck(char delimiter);
    void storeDelimiter(char delimiter);
    void rememberPage();
    void showRecentDecks();
    QString openDialogFolder() const;
    bool refusalShown(const DeckReader::Result &result, const QString &path, char delimiter);
    bool editorOpen();

    Controls m_controls;
    shell::SettingsStore &m_settings;
    shell::CommandDispatcher &m_commands;
    shell::UserMessages &m_messages;
    QWidget *m_dialogOwner;
    PageModel m_model;
    TitleListModel m_titles;
    std::unique_ptr<DataFileDesktop> m_desktop;
    RecentDecks m_recent;
    std::unique_ptr<PhraseZoom> m_zoom;
    QPointer<PageEditor> m_editor;
    std::function<void(int, const QString &)> m_speak;
    QString m_dataFilePath;
    QString m_keptDataFile;
    QString m_defaultDataFile;
    // Why the last load found no file to read (missing, no permission), for the command's message.
    QString m_unreadReason;
    int m_pageCapacity;
    char m_delimiter = ',';
    bool m_comboPrepared = false;
};

} // namespace cardeon::deck
