#pragma once

#include "shell/MainWindowContext.h"

#include <QObject>
#include <QString>

namespace cardeon::deck {

// The deck as the main window sees it: loads the data file at start-up, shows pages in the
// window's fields, and registers the page and data-file commands.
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

private:
    shell::MainWindowContext &m_context;
};

} // namespace cardeon::deck
