// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StudyBinding.h"

#include "deck/widgets/DeckBinding.h"
#include "lesson/widgets/LessonBinding.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/UserMessages.h"
#include "study/StudyExport.h"
#include "study/StudyService.h"
#include "study/widgets/StatisticsDialog.h"
#include "study/widgets/StudySettingsDialog.h"
#include "study/widgets/StudyStatusText.h"
#include "study/widgets/StudyThread.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>

#include <tuple>
#include <utility>

namespace cardeon::study {

namespace {

// The deck's page fields a page's study identity and title come from.
constexpr int TitleField = 0;
constexpr int FirstField = 2;
constexpr int SecondField = 3;

QString suggestedExportPath()
{
    // The documents folder can be unknown or not exist yet, so the home folder stands in for it.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("cardeon-study.csv"));
}

} // namespace

StudyBinding::StudyBinding(deck::DeckBinding &deck, lesson::LessonBinding &lesson, StudyThread &study,
    const Services &services, QLabel *status, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_deck(deck)
    , m_lesson(lesson)
    , m_study(study)
    , m_services(services)
    , m_status(status)
    , m_dialogOwner(dialogOwner)
    , m_runDialog([](QDialog &dialog) { dialog.exec(); })
    , m_chooseFile([](QWidget *owner, const QString &suggested) {
        // The dialog returns an empty path when cancelled, which exportStudy() relies on.
        return QFileDialog::getSaveFileName(
            owner, StudyBinding::tr("学習の記録の書き出し"), suggested, StudyBinding::tr("CSV ファイル (*.csv)"));
    })
{
    registerCommands();
    connect(&m_deck, &deck::DeckBinding::deckReplaced, this, [this] {
        // Dropped at once, so that a command arriving before the queued call below doesn't work on
        // the old deck's pages.
        m_studyDeck.reset();
        // The deck of the start waits for the window to be on screen; a later one shows its
        // figures once the load has finished (a saved deck may still swap its languages).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Dropped again, because a command in between may have built it from fields that
                // were swapped afterwards.
                m_studyDeck.reset();
                if (m_figuresShown)
                    refreshStatus();
            },
            Qt::QueuedConnection);
    });
    connect(&m_deck, &deck::DeckBinding::pageShown, this, [this] { m_pageShown.start(); });
    if (m_status)
        m_status->installEventFilter(this);
    // Started here too, so that elapsed() is valid for a grade given before any pageShown signal
    // arrives.
    m_pageShown.start();
}

StudyBinding::~StudyBinding() = default;

void StudyBinding::registerCommands()
{
    namespace id = shell::CommandId;
    // The actions hold a bare pointer to this binding, so none may run once it is destroyed.
    shell::CommandDispatcher &commands = m_services.commands;
    commands.setAction(id::GradeAgain, [this] { grade(Grade::Again); });
    commands.setAction(id::GradeHard, [this] { grade(Grade::Hard); });
    commands.setAction(id::GradeGood, [this] { grade(Grade::Good); });
    commands.setAction(id::GradeEasy, [this] { grade(Grade::Easy); });
    commands.setAction(id::NextDuePage, [this] { showNextDuePage(); });
    commands.setAction(id::ReviewLesson, [this] { startReviewLesson(); });
    commands.setAction(id::StudyStatistics, [this] { openStatistics(); });
    commands.setAction(id::StudyExport, [this] { exportStudy(); });
    commands.setAction(id::StudySettings, [this] { openSettings(); });
}

void StudyBinding::readSettings()
{
    m_preferences.read(m_services.settings);
    const double retention = m_preferences.desiredRetention();
    // The service keeps its own copy of the wanted retention, so it has to be told here and again
    // whenever openSettings() changes it.
    m_study.run([retention](StudyService &service) { service.setDesiredRetention(retention); });
}

void StudyBinding::refreshOnceShown(QWidget *window)
{
    if (window)
        window->installEventFilter(this);
}

// Watches two kinds of object: the status label for a change of language, and the window for its
// first paint. It only looks on; each event is passed to the base class.
bool StudyBinding::eventFilter(QObject *watched, QEvent *event)
{
    // The figures in the interface's new language.
    if (watched == m_status && event->type() == QEvent::LanguageChange) {
        writeStatus();
        return QObject::eventFilter(watched, event);
    }
    // The label's own paint events must not count as the window's first paint.
    if (watched == m_status)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Paint) {
        // One paint is enough, so the filter goes at once; m_figuresAsked keeps a second watched
        // window from asking again.
        watched->removeEventFilter(this);
        if (m_figuresAsked)
            return QObject::eventFilter(watched, event);
        m_figuresAsked = true;
        // The deck's identities are taken here; the database opens and answers on its thread.
        const StudyDeck deck = studyDeck();
        // Copied, like the deck, because the work runs later on the study thread, when the members
        // here may have changed.
        const int newPerDay = m_preferences.newPerDay;
        m_study.runLater(
            [deck, newPerDay](StudyService &service) {
                // Messages are taken after the summary, so that they include what its work
                // reported.
                const StudySummary summary = service.summary(deck, newPerDay);
                return std::make_pair(summary, service.takeMessages());
            },
            this,
            [this](const std::pair<StudySummary, QStringList> &answer) {
                // A grade given meanwhile has shown newer figures.
                if (!m_figuresShown)
                    showStatus([summary = answer.first] { return StudyStatusText::summary(summary); });
                showMessages(answer.second);
            });
    }
    return QObject::eventFilter(watched, event);
}

// Builds the deck's identities on first use and keeps them until the deck is replaced. The
// reference is valid only until then, so callers use it at once and don't store it.
const StudyDeck &StudyBinding::studyDeck()
{
    if (!m_studyDeck) {
        const deck::PageModel &model = m_deck.model();
        QList<StudyPage> pages;
        pages.reserve(model.pageCount());
        // Pages are added in deck order without gaps, so a position in the list is the deck's page
        // number, which goToPage() and startReview() are later given.
        for (int page = 0; page < model.pageCount(); ++page)
            pages.append({ model.text(page, TitleField), model.text(page, FirstField), model.text(page, SecondField) });
        m_studyDeck.emplace(pages);
    }
    return *m_studyDeck;
}

void StudyBinding::refreshStatus()
{
    const StudyDeck &deck = studyDeck();
    const int newPerDay = m_preferences.newPerDay;
    // run() hands back the answer before it returns, so capturing locals by reference is fine
    // here, unlike with runLater().
    const auto answer = m_study.run([&](StudyService &service) {
        return std::make_pair(service.summary(deck, newPerDay), service.takeMessages());
    });
    // The lambda owns a copy of the summary, so a change of language can make the text again
    // without asking the database.
    showStatus([summary = answer.first] { return StudyStatusText::summary(summary); });
    showMessages(answer.second);
}

void StudyBinding::grade(Grade grade)
{
    const int page = m_deck.currentPage();
    // An empty deck or no current page leaves nothing to grade.
    if (m_deck.pageCount() <= 0 || page < 0)
        return;
    const StudyPage studied { m_deck.currentField(TitleField), m_deck.currentField(FirstField),
        m_deck.currentField(SecondField) };
    // Read before the call to the study thread, so that waiting for the database doesn't count as
    // thinking time.
    const auto taken = std::chrono::milliseconds(m_pageShown.elapsed());
    const StudyDeck &deck = studyDeck();
    const int newPerDay = m_preferences.newPerDay;
    struct Answer
    {
        GradeResult result;
        StudySummary summary;
        Instant now;
        QStringList messages;
    };
    // Written before the window goes on.
    const Answer answer = m_study.run([&](StudyService &service) {
        const GradeResult result = service.grade(studied, grade, taken);
        // Braces evaluate their values from left to right: the summary already counts the new
        // grade, and the messages come last, with those of both steps.
        return Answer { result, service.summary(deck, newPerDay), service.clock().now(), service.takeMessages() };
    });
    // The label gets the short text, and the tip and screen reader the full one. Both keep the
    // moment of the grade, so writing them again later still measures the due time from then.
    showStatus([summary = answer.summary, due = answer.result.after.due,
                   now = answer.now] { return StudyStatusText::afterGrade(summary, due, now); },
        [summary = answer.summary, due = answer.result.after.due, now = answer.now] {
            return StudyStatusText::afterGradeInFull(summary, due, now);
        });
    showMessages(answer.messages);
    // Comes last, since the lesson may move on from here, when the grade is already stored and its
    // figures are shown.
    m_lesson.pageGraded();
}

// Used by both the next due page and the review lesson, so the two agree on what is due. The
// service's messages are shown even when the queue is empty.
std::vector<int> StudyBinding::reviewPages()
{
    const StudyDeck &deck = studyDeck();
    const int newPerDay = m_preferences.newPerDay;
    const auto [queue, messages] = m_study.run([&](StudyService &service) {
        return std::make_pair(service.reviewQueue(deck, newPerDay), service.takeMessages());
    });
    showMessages(messages);
    return { queue.begin(), queue.end() };
}

void StudyBinding::showNextDuePage()
{
    const std::vector<int> pages = reviewPages();
    // front() needs at least one page, so an empty queue ends here with a status text.
    if (pages.empty()) {
        showStatus([] { return StudyStatusText::nothingDue(); });
        return;
    }
    m_deck.goToPage(pages.front());
}

void StudyBinding::startReviewLesson()
{
    std::vector<int> pages = reviewPages();
    if (pages.empty()) {
        m_services.messages.inform(tr("今日復習するページはありません。"));
        return;
    }
    m_lesson.startReview(std::move(pages), m_preferences.gradeWait());
}

void StudyBinding::openStatistics()
{
    const StudyDeck &deck = studyDeck();
    const auto [statistics, now, messages] = m_study.run([&](StudyService &service) {
        // The moment comes from the service's own clock, in the same call as the figures, so the
        // dialog's dates fit what was counted.
        return std::make_tuple(service.statistics(deck), service.clock().now(), service.takeMessages());
    });
    showMessages(messages);
    // A study day begins at 4 a.m., as the statistics count them.
    const QDate today = toDateTime(now).toLocalTime().addSecs(-4LL * 3600).date();
    // Before 4 a.m. this is still the day before: at 02:30 on 10 May the dialog gets 9 May, and
    // from 04:00 on it gets 10 May.
    StatisticsDialog dialog(statistics, today, m_dialogOwner);
    m_runDialog(dialog);
}

void StudyBinding::exportStudy()
{
    // An empty chooser gives an empty path and so acts like a cancelled dialog.
    const QString path = m_chooseFile ? m_chooseFile(m_dialogOwner, suggestedExportPath()) : QString();
    if (path.isEmpty())
        return; // cancelled: nothing written
    // The rows are read only once a path is chosen, so cancelling leaves the database alone.
    const auto [rows, messages] = m_study.run(
        [](StudyService &service) { return std::make_pair(service.exportRows(), service.takeMessages()); });
    showMessages(messages);
    // An empty string means the file was written; otherwise it is the text for the learner.
    const QString error = StudyExport::writeFile(rows, path);
    if (!error.isEmpty())
        m_services.messages.inform(error);
}

void StudyBinding::openSettings()
{
    StudySettingsDialog dialog(m_preferences, m_dialogOwner);
    m_runDialog(dialog);
    // The runner returns nothing, so the outcome is read from the dialog itself. Accepting without
    // a change writes nothing and asks for no new figures.
    if (dialog.result() != QDialog::Accepted || dialog.preferences() == m_preferences)
        return;
    // Refreshing comes last because the figures use the new daily number from m_preferences and
    // should follow the retention just given to the service.
    m_preferences = dialog.preferences();
    m_preferences.write(m_services.settings);
    const double retention = m_preferences.desiredRetention();
    m_study.run([retention](StudyService &service) { service.setDesiredRetention(retention); });
    refreshStatus();
}

void StudyBinding::showMessages(const QStringList &messages)
{
    for (const QString &message : messages)
        m_services.messages.inform(message);
}

void StudyBinding::showStatus(StatusText text, StatusText inFull)
{
    // From now on a late answer to the first paint no longer replaces this text, and a newly
    // loaded deck refreshes its figures by itself.
    m_figuresShown = true;
    m_statusText = std::move(text);
    // Replaced even when empty, so that the full text of an earlier grade doesn't stay behind in
    // the tip.
    m_statusInFull = std::move(inFull);
    writeStatus();
}

void StudyBinding::writeStatus()
{
    // The label may already be gone, or no figures may have come yet; calling an empty
    // std::function would throw.
    if (!m_status || !m_statusText)
        return;
    const QString text = m_statusText();
    const QString full = m_statusInFull ? m_statusInFull() : text;
    m_status->setText(text);
    m_status->setToolTip(full);
    m_status->setAccessibleDescription(full);
}

} // namespace cardeon::study
