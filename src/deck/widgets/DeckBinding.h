// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckReader.h"
#include "deck/PageModel.h"
#include "deck/TitleListModel.h"
#include "shell/MainWindowContext.h"

#include <QObject>
#include <QString>

#include <memory>

namespace cardeon::deck {

class DataFileDesktop;

// The deck as the main window sees it: loads the data file at start-up, shows pages in the
// window's fields, the Title combo and the page counter, and registers the page and data-file
// commands. Owns the page model and the Title list; GUI thread.
class DeckBinding : public QObject
{
    Q_OBJECT
public:
    explicit DeckBinding(shell::MainWindowContext &context, QObject *parent = nullptr);
    ~DeckBinding() override;

    // Creation steps of the main window: display settings, the data file, the Title combo, the
    // page counter, the random seed.
    void startUp();

    // The current page's stored text of a field (0 Title .. 4 Memorandum), decoded.
    QString currentField(int index) const;
    int currentPage() const;
    int pageCount() const;
    QString dataFilePath() const;

    // Page operations the lesson drives directly; 0 done, -1 refused.
    int showCurrentPage();
    int nextPage();
    int randomPage();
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

    // Loads a file with the given delimiter; on failure nothing changes. Shows only the reader's
    // own messages.
    bool loadDataFile(const QString &path, char delimiter);
    // The second half of a load: a deck read from `path` replaces the current one and its first
    // page is shown, or after a failed read its message is shown and nothing changes.
    bool takeDeck(DeckReader::Result result, const QString &path, char delimiter);

    // Where start-up looks when no data file is stored: data.csv beside the program.
    void setDefaultDataFilePath(const QString &path) { m_defaultDataFile = path; }
    void setDesktop(std::unique_ptr<DataFileDesktop> desktop);
    char delimiter() const { return m_delimiter; }
    const PageModel &model() const { return m_model; }
    PageModel &model() { return m_model; }
    TitleListModel &titleList() { return m_titles; }

private:
    void registerCommands();
    void prepareTitleCombo();
    void apply(const PageUpdate &update);
    int applyIfDone(const std::optional<PageUpdate> &update);
    void applyLabels(const std::array<QByteArray, 5> &labels);
    void writeCounter(const QString &text);
    void inform(const QString &text);

    shell::MainWindowContext &m_context;
    PageModel m_model;
    TitleListModel m_titles;
    std::unique_ptr<DataFileDesktop> m_desktop;
    QString m_dataFilePath;
    QString m_defaultDataFile;
    int m_pageCapacity;
    char m_delimiter = ',';
    bool m_comboPrepared = false;
};

} // namespace cardeon::deck
