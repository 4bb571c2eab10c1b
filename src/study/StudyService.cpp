// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyService.h"

#include "study/StudyStore.h"

#include <QStandardPaths>

#include <utility>

namespace cardeon::study {

StudyService::StudyService(QString databasePath, const StudyClock &clock, const SchedulerSettings &settings, QString deviceId)
    : m_path(std::move(databasePath))
    , m_clock(clock)
    , m_scheduler(settings)
    , m_deviceId(deviceId.isEmpty() ? defaultDeviceId() : std::move(deviceId))
{
}

StudyService::~StudyService() = default;

QString StudyService::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/cardeon/study.sqlite3");
}

QString StudyService::defaultDeviceId() { return {}; }

void StudyService::setDesiredRetention(double retention)
{
    SchedulerSettings settings = m_scheduler.settings();
    settings.desiredRetention = retention;
    m_scheduler = FsrsScheduler(settings);
}

StudyOpenOutcome StudyService::open()
{
    store();
    return m_outcome;
}

QList<qsizetype> StudyService::reviewQueue(const StudyDeck &deck, int dailyLimit)
{
    return duePages(deck) + newPages(deck, dailyLimit);
}

GradeResult StudyService::grade(const StudyPage &page, Grade grade, std::chrono::milliseconds timeTaken)
{
    (void)timeTaken;
    GradeResult result;
    result.before = state(PageKey::of(page.first, page.second));
    result.after = m_scheduler.next(result.before, grade, m_clock.now());
    return result;
}

CardState StudyService::state(const PageKey &key)
{
    (void)key;
    return {};
}

QList<qsizetype> StudyService::duePages(const StudyDeck &deck)
{
    (void)deck;
    return {};
}

QList<qsizetype> StudyService::newPages(const StudyDeck &deck, int dailyLimit)
{
    QList<qsizetype> pages;
    for (qsizetype i = 0; i < deck.size() && i < dailyLimit; ++i)
        pages.append(i);
    return pages;
}

StudySummary StudyService::summary(const StudyDeck &deck, int dailyLimit)
{
    (void)deck;
    (void)dailyLimit;
    return {};
}

StudyStatistics StudyService::statistics(const StudyDeck &deck)
{
    (void)deck;
    StudyStatistics statistics;
    statistics.reviewsPerDay.fill(0, StudyStatistics::days);
    statistics.duePerDay.fill(0, StudyStatistics::days);
    statistics.desiredRetention = m_scheduler.settings().desiredRetention;
    return statistics;
}

QList<StudyExportRow> StudyService::exportRows() { return {}; }

CardState StudyService::importReviews(const StudyPage &page, const std::vector<PastReview> &reviews)
{
    (void)page;
    return m_scheduler.replay(reviews);
}

QString StudyService::pageNote(const PageKey &key, const QString &name)
{
    (void)key;
    (void)name;
    return {};
}

void StudyService::setPageNote(const PageKey &key, const QString &name, const QString &value)
{
    (void)key;
    (void)name;
    (void)value;
}

bool StudyService::flush() { return true; }

int StudyService::unwrittenGrades() const { return 0; }

bool StudyService::writable() { return true; }

QStringList StudyService::takeMessages() { return std::exchange(m_messages, {}); }

StudyStore &StudyService::store()
{
    if (!m_store)
        m_store = std::make_unique<StudyStore>();
    return *m_store;
}

} // namespace cardeon::study
