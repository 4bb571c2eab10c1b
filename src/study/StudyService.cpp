// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyService.h"

#include "study/StudyDay.h"
#include "study/StudyStore.h"

#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <future>
#include <utility>

namespace cardeon::study {

// The database opened and its cards read on a worker thread by a store of that thread; the GUI
// thread's store then opens the file again (quickly: nothing is left to do to it) and takes the
// cards.
struct StudyService::Opening
{
    struct Result
    {
        StudyOpenOutcome outcome = StudyOpenOutcome::Ready;
        QString message;
        CardCache cards;
    };
    std::promise<Result> resultPromise;
    std::future<Result> result;
    std::promise<void> taken; // the GUI thread's store is connected
    std::future<void> done;

    // Call it once per opening. The worker sits in taken.wait() until the promise is set, so
    // waiting for done first would never end, and a second set_value() would throw.
    void finish()
    {
        taken.set_value();
        done.wait();
    }
};

StudyService::StudyService(
    QString databasePath, const StudyClock &clock, const SchedulerSettings &settings, QString deviceId)
    : m_path(std::move(databasePath))
    , m_clock(clock)
    , m_scheduler(settings)
    , m_deviceId(deviceId.isEmpty() ? defaultDeviceId() : std::move(deviceId))
{
}

StudyService::~StudyService()
{
    if (!m_unwritten.isEmpty())
        flush();
    // Still set only when startOpening() ran and nothing used the store afterwards. Without
    // finish(), destroying the future from std::async would block on a worker that is itself still
    // waiting for taken.
    if (m_opening)
        m_opening->finish();
}

void StudyService::startOpening()
{
    if (m_storeOpened || m_opening)
        return;
    m_opening = std::make_unique<Opening>();
    m_opening->result = m_opening->resultPromise.get_future();
    // The worker gets copies of the path and the scheduler, so setDesiredRetention() can replace
    // m_scheduler meanwhile. The promise is passed by pointer, which holds because Opening lives
    // on the heap and is freed only after finish() has waited for the worker.
    m_opening->done = std::async(std::launch::async,
        [path = m_path, scheduler = m_scheduler, result = &m_opening->resultPromise,
            taken = m_opening->taken.get_future()] {
            Opening::Result opened;
            StudyStore store(path);
            opened.outcome = store.open(scheduler, opened.message);
            opened.cards = store.takeCards();
            result->set_value(std::move(opened));
            // Closed once the GUI thread's store has its own connection: the last connection's
            // close folds the write-ahead log into the file, and an open just after that waits.
            taken.wait();
        });
}

QString StudyService::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/cardeon/study.sqlite3");
}

QString StudyService::defaultDeviceId()
{
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    // The id is derived from this fixed namespace and the machine's bytes, so each start gives the
    // same one. Another namespace would make the machine appear as a new device in the log.
    static const QUuid space(QStringLiteral("{6c1d1f63-5d0e-4f0e-9a57-3b7d0c2f8e41}"));
    return QUuid::createUuidV5(space, machine).toString(QUuid::WithoutBraces);
}

// Replaces the whole scheduler with one built from the changed settings. No card is touched here:
// a due date already stored stays until a later grade or replay computes a new one.
void StudyService::setDesiredRetention(double retention)
{
    SchedulerSettings settings = m_scheduler.settings();
    settings.desiredRetention = retention;
    m_scheduler = FsrsScheduler(settings);
}

// Opens on the first call, then hands out the same object. m_storeOpened is set before the
// attempt, so a failed open is not repeated here on each call; flush() retries it through
// reopenIfClosed().
StudyStore &StudyService::store()
{
    if (!m_storeOpened) {
        m_storeOpened = true;
        if (!m_store)
            m_store = std::make_unique<StudyStore>(m_path);
        QString message;
        bool taken = false;
        if (m_opening) {
            // Only a file the worker left ready is taken over; every other case opens again
            // here, where its messages and recovery belong.
            Opening::Result opened = m_opening->result.get();
            if (opened.outcome == StudyOpenOutcome::Ready || opened.outcome == StudyOpenOutcome::DamagedSetAside) {
                QString ignored;
                taken = m_store->openWithCards(std::move(opened.cards), ignored) == StudyOpenOutcome::Ready;
                // The worker's outcome is kept rather than the takeover's. After a damaged file
                // was set aside, the second open finds the new file and answers Ready, which would
                // hide from open()'s caller what happened.
                m_outcome = opened.outcome;
                message = opened.message;
            }
            // finish() returns once the worker's store is closed, so an open() below does not meet
            // its connection, and the promises the worker used can then be freed.
            m_opening->finish();
            m_opening.reset();
        }
        if (!taken)
            m_outcome = m_store->open(m_scheduler, message);
        if (!message.isEmpty())
            m_messages.append(message);
        // An Unwritable open has brought its own message, so flush() must start out as already
        // refusing or the learner would be told twice.
        m_refusing = m_outcome == StudyOpenOutcome::Unwritable;
    }
    return *m_store;
}

StudyOpenOutcome StudyService::open()
{
    store();
    return m_outcome;
}

// Needs m_store, so store() must have been called before. A newer schema is not tried again, since
// opening the same file once more would not change it.
void StudyService::reopenIfClosed()
{
    if (m_store->isOpen() || m_outcome == StudyOpenOutcome::NewerSchemaReadOnly)
        return;
    QString message;
    const StudyOpenOutcome outcome = m_store->open(m_scheduler, message);
    if (outcome == StudyOpenOutcome::Unwritable) {
        // The unwritten grades are applied again after a failed open as well as a successful one,
        // because state() and the queues read the cards and must go on counting those grades.
        m_store->keep(m_unwritten);
        return;
    }
    m_outcome = outcome;
    if (outcome != StudyOpenOutcome::Ready)
        m_messages.append(message);
    m_store->keep(m_unwritten);
}

GradeResult StudyService::grade(const StudyPage &page, Grade grade, std::chrono::milliseconds timeTaken)
{
    StudyStore &studyStore = store();
    ReviewRecord record;
    record.reviewId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    record.key = PageKey::of(page.first, page.second);
    record.title = page.title;
    record.time = m_clock.now();
    record.grade = grade;
    record.timeTakenMs = std::max<qint64>(0, timeTaken.count());
    // Has to be read before keep() below puts the new state into the cards; otherwise before and
    // after would be the same state.
    record.before = state(record.key);
    record.after = m_scheduler.next(record.before, grade, record.time);
    record.deviceId = m_deviceId;
    // Queued and put into the cards before the write is tried, so a refused grade still counts for
    // state() and the queues. The id made above stays with the record through later attempts.
    m_unwritten.append(record);
    studyStore.keep({ record });
    GradeResult result;
    result.before = record.before;
    result.after = record.after;
    // Writes the whole backlog, not just this grade, so true means that earlier refused grades are
    // in the file too.
    result.written = flush();
    return result;
}

bool StudyService::flush()
{
    if (m_unwritten.isEmpty())
        return true;
    StudyStore &studyStore = store();
    reopenIfClosed();
    if (!studyStore.isOpen() || studyStore.isReadOnly()) {
        // Told once per run of refusals. A newer schema was already reported when the file was
        // opened.
        if (!m_refusing && m_outcome != StudyOpenOutcome::NewerSchemaReadOnly)
            m_messages.append(
                tr("学習の記録に書き込めません。採点はメモリーに保ち、書き込めるようになったら書き込みます。"));
        m_refusing = true;
        return false;
    }
    QString error;
    StudyStore::WriteResult result = studyStore.write(m_unwritten, error);
    // Damage is repaired and the write tried once more, with the same list. If recovery leaves no
    // open file, that counts as a refusal and the grades stay in memory.
    if (result == StudyStore::WriteResult::Damaged) {
        const QString copy = studyStore.recoverFromDamage(m_scheduler);
        m_messages.append(
            tr("学習の記録が壊れていたため %1 に写し、新しく始めました。読み取れた採点は引き継ぎました。").arg(copy));
        result = studyStore.isOpen() ? studyStore.write(m_unwritten, error) : StudyStore::WriteResult::Refused;
    }
    if (result != StudyStore::WriteResult::Written) {
        if (!m_refusing)
            m_messages.append(
                tr("学習の記録に書き込めません（%1）。採点はメモリーに保ち、書き込めるようになったら書き込みます。")
                    .arg(error));
        m_refusing = true;
        // The list is not cleared on this path, and the cards, which recovery may have replaced,
        // must show its grades again.
        studyStore.keep(m_unwritten);
        return false;
    }
    // A single grade that gets through after a refused open had no backlog worth a message. With
    // two grades waiting and one just given, the message counts 3.
    if (m_refusing && m_unwritten.size() > 1)
        m_messages.append(
            tr("メモリーに保っていた %n 件の採点を学習の記録に書き込みました。", "", int(m_unwritten.size())));
    m_refusing = false;
    m_unwritten.clear();
    return true;
}

int StudyService::unwrittenGrades() const { return static_cast<int>(m_unwritten.size()); }

bool StudyService::writable()
{
    const StudyStore &studyStore = store();
    return studyStore.isOpen() && !studyStore.isReadOnly();
}

CardState StudyService::state(const PageKey &key)
{
    const StoredCard *card = store().cards().find(key);
    return card ? card->state : CardState {};
}

// The slots run parallel to distinctPages(), so one n reads both, while visit gets the deck's page
// index. With identities A, B, A and a card for B alone, it is called with (0, null) and (1, B's
// card).
template <typename Visit> void StudyService::forEachPage(const StudyDeck &deck, Visit visit)
{
    const CardCache &cards = store().cards();
    const std::vector<int> &pageSlots = deck.cardSlots(cards);
    const QList<qsizetype> &pages = deck.distinctPages();
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const int slot = pageSlots[static_cast<size_t>(n)];
        visit(pages[n], slot < 0 ? nullptr : &cards.card(slot));
    }
}

QList<qsizetype> StudyService::duePages(const StudyDeck &deck)
{
    const Instant now = m_clock.now();
    std::vector<std::pair<Instant, qsizetype>> due;
    forEachPage(deck, [&](qsizetype index, const StoredCard *card) {
        if (card && card->state.phase != CardPhase::New && card->state.due <= now)
            due.emplace_back(card->state.due, index);
    });
    // Pairs compare by due time first and page index second, so pages due at the same instant keep
    // their deck order.
    std::sort(due.begin(), due.end());
    QList<qsizetype> pages;
    pages.reserve(static_cast<qsizetype>(due.size()));
    for (const auto &entry : due)
        pages.append(entry.second);
    return pages;
}

QList<qsizetype> StudyService::newPages(const StudyDeck &deck, int dailyLimit)
{
    const Instant dayStart = StudyDay::start(m_clock.now());
    const CardCache &cards = store().cards();
    qsizetype introduced = 0;
    // Runs over the whole cache rather than the deck, because the daily limit is shared by all
    // decks.
    for (int slot = 0; slot < cards.size(); ++slot)
        introduced += cards.card(slot).firstReview >= dayStart ? 1 : 0;
    // With a limit of 20 and 7 pages introduced today, 13 are left; with 25 introduced, the
    // difference of -5 becomes 0.
    qsizetype room = std::max<qsizetype>(0, dailyLimit - introduced);
    QList<qsizetype> pages;
    forEachPage(deck, [&](qsizetype index, const StoredCard *card) {
        if (!card && pages.size() < room)
            pages.append(index);
    });
    return pages;
}

QList<qsizetype> StudyService::reviewQueue(const StudyDeck &deck, int dailyLimit)
{
    // The two lists cannot overlap: a due page needs a card and a new page must have none.
    return duePages(deck) + newPages(deck, dailyLimit);
}

StudySummary StudyService::summary(const StudyDeck &deck, int dailyLimit)
{
    StudySummary summary;
    summary.dueNow = static_cast<int>(duePages(deck).size());
    summary.newToday = static_cast<int>(newPages(deck, dailyLimit).size());
    // Counts each page that has a card, whether due or not, so learned includes the pages of
    // dueNow. Repeated identities count once in all three figures.
    forEachPage(deck, [&](qsizetype, const StoredCard *card) { summary.learned += card ? 1 : 0; });
    return summary;
}

StudyStatistics StudyService::statistics(const StudyDeck &deck)
{
    const Instant now = m_clock.now();
    StudyStatistics statistics;
    statistics.desiredRetention = m_scheduler.settings().desiredRetention;
    statistics.reviewsPerDay.fill(0, StudyStatistics::days);
    statistics.duePerDay.fill(0, StudyStatistics::days);
    // Day starts from 29 days ago to 30 days ahead, found once (days are not all 24 hours long).
    std::vector<Instant> starts;
    // Gives 60 starts, with index 0 for 29 days ago, 29 for today and 59 for 30 days ahead. That
    // last one keeps later dues out of the final day of the chart.
    for (int day = -(StudyStatistics::days - 1); day <= StudyStatistics::days; ++day)
        starts.push_back(StudyDay::start(now, day));
    // The last start not after the given time: -1 before the first start, 59 from the last one on.
    const auto dayIndex = [&](Instant at) {
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
    };
    constexpr int today = StudyStatistics::days - 1;

    forEachPage(deck, [&](qsizetype, const StoredCard *card) {
        const CardPhase phase = card ? card->state.phase : CardPhase::New;
        ++statistics.pagesByPhase[static_cast<size_t>(phase)];
        if (!card || phase == CardPhase::New)
            return;
        // Overdue pages are lifted to today: an index of 12 becomes 29 and so day 0. A due
        // tomorrow has index 30 and gives day 1; index 59 gives 30, which the check below drops.
        const int day = std::max(dayIndex(card->state.due), today) - today;
        if (day < StudyStatistics::days)
            ++statistics.duePerDay[day];
    });

    QString error;
    int passed = 0;
    for (const StudyStore::LoggedReview &review : store().reviewsSince(starts.front(), error)) {
        if (!deck.contains(review.key))
            continue;
        const int day = dayIndex(review.time);
        if (day >= 0 && day <= today)
            ++statistics.reviewsPerDay[day];
        // Retention is measured on pages that were in the Review phase before the grade, so grades
        // given while learning do not affect it.
        if (review.phaseBefore == CardPhase::Review) {
            ++statistics.retentionReviews;
            passed += review.grade != Grade::Again ? 1 : 0;
        }
    }
    // Grades still in memory are missing from the log query above. flush() empties the list once
    // they are written, so none is counted twice.
    for (const ReviewRecord &record : std::as_const(m_unwritten)) {
        if (!deck.contains(record.key) || record.time < starts.front())
            continue;
        // The check above rules out a negative index. A time after today, possible when the clock
        // was set back, counts for today.
        ++statistics.reviewsPerDay[std::min(dayIndex(record.time), today)];
        if (record.before.phase == CardPhase::Review) {
            ++statistics.retentionReviews;
            passed += record.grade != Grade::Again ? 1 : 0;
        }
    }
    // Stays 0 without reviews, which avoids dividing by zero. 18 passed of 20 give 0.9; the cast
    // to double prevents integer division.
    if (statistics.retentionReviews > 0)
        statistics.measuredRetention = double(passed) / statistics.retentionReviews;
    return statistics;
}

QList<StudyExportRow> StudyService::exportRows()
{
    const CardCache &cards = store().cards();
    std::vector<int> order(static_cast<size_t>(cards.size()));
    for (int slot = 0; slot < cards.size(); ++slot)
        order[static_cast<size_t>(slot)] = slot;
    // Sorts slot numbers so that the cards stay where they are. The two texts break ties between
    // pages first reviewed at the same instant, which makes the order repeatable.
    std::sort(order.begin(), order.end(), [&cards](int a, int b) {
        const auto rank = [&cards](int slot) {
            return std::tie(cards.card(slot).firstReview, cards.key(slot).first(), cards.key(slot).second());
        };
        return rank(a) < rank(b);
    });
    QList<StudyExportRow> rows;
    rows.reserve(cards.size());
    for (const int slot : order) {
        const StoredCard &card = cards.card(slot);
        rows.append({ card.title, cards.key(slot).first(), cards.key(slot).second(), card.state });
    }
    return rows;
}

QList<PastReview> StudyService::history(const PageKey &key)
{
    QString error;
    QList<PastReview> reviews;
    for (const ReviewRecord &record : store().reviewsOf(key, error))
        reviews.append({ record.time, record.grade });
    // The log does not hold these grades yet, so they follow it in the order they were given.
    for (const ReviewRecord &record : std::as_const(m_unwritten))
        if (record.key == key)
            reviews.append({ record.time, record.grade });
    return reviews;
}

bool StudyService::rebuildFromLog()
{
    QString error;
    // The states are computed from the log alone, so grades still in memory must reach it first or
    // the rebuilt cards would lack them.
    if (!flush())
        return false;
    return store().rebuildCards(m_scheduler, error);
}

// Computes the page's state anew from an empty card by replaying the logged and the given reviews
// together. The given ones are not compared with the log, so the caller must leave out those it
// has imported before.
CardState StudyService::importReviews(const StudyPage &page, const std::vector<PastReview> &reviews)
{
    StudyStore &studyStore = store();
    // The replay reads the log, so a grade still in memory would be missing from the new state;
    // the import is given up instead.
    if (!flush()) {
        m_messages.append(tr("学習の記録に書き込めないため、採点の履歴を取り込めませんでした。"));
        return state(PageKey::of(page.first, page.second));
    }
    const PageKey key = PageKey::of(page.first, page.second);
    QString error;
    struct Entry
    {
        PastReview review;
        bool imported;
    };
    std::vector<Entry> merged;
    for (const ReviewRecord &record : studyStore.reviewsOf(key, error))
        merged.push_back({ { record.time, record.grade }, false });
    for (const PastReview &review : reviews)
        merged.push_back({ review, true });
    // Each grade builds on the state before it, so the replay must run in time order. At equal
    // times logged reviews stay ahead of imported ones, since they were added first.
    std::stable_sort(
        merged.begin(), merged.end(), [](const Entry &a, const Entry &b) { return a.review.time < b.review.time; });
    QList<ReviewRecord> records;
    StoredCard card;
    card.title = page.title;
    for (const Entry &entry : merged) {
        if (card.state.reps == 0)
            card.firstReview = entry.review.time;
        const CardState before = card.state;
        card.state = m_scheduler.next(card.state, entry.review.grade, entry.review.time);
        // Logged reviews only move the state on; writing them again would double them in the log.
        if (entry.imported)
            records.append({ QUuid::createUuid().toString(QUuid::WithoutBraces), key, page.title, entry.review.time,
                entry.review.grade, 0, before, card.state, m_deviceId });
    }
    if (records.isEmpty())
        return card.state;
    // The card goes along with the records so that the page's stored state comes from the full
    // replay.
    if (studyStore.write(records, error, &card) != StudyStore::WriteResult::Written)
        m_messages.append(tr("採点の履歴を取り込めませんでした（%1）。").arg(error));
    return state(key);
}

// Works in two passes: the first gathers logged and new reviews per identity, the second replays
// each page that gained any. Everything then goes to the store in a single write.
ImportedHistories StudyService::importHistories(const std::vector<PageHistory> &histories)
{
    ImportedHistories outcome;
    StudyStore &studyStore = store();
    if (!flush()) {
        m_messages.append(tr("学習の記録に書き込めないため、採点の履歴を取り込めませんでした。"));
        return outcome;
    }
    // Pages of the same identity share one history, whichever note they came from.
    struct Merged
    {
        QString title;
        std::vector<ImportedReview> reviews;
        QSet<QString> known; // ids of the reviews the log holds already
        // Reviews from here on are imported, those before it come from the log. It is set after
        // the log is read and before the first import is added.
        qsizetype firstImported = 0;
    };
    QHash<PageKey, Merged> pages;
    QList<PageKey> order;
    QString error;
    for (const PageHistory &history : histories) {
        if (history.reviews.empty())
            continue;
        const PageKey key = PageKey::of(history.page.first, history.page.second);
        auto merged = pages.find(key);
        if (merged == pages.end()) {
            // The title of the first history with this identity is used for the card and for all
            // its new records.
            merged = pages.insert(key, Merged { history.page.title, {}, {}, 0 });
            order.append(key);
            // A page without a card is taken to have no logged reviews, which saves a query for
            // each new page of a large import.
            if (studyStore.cards().find(key) != nullptr) {
                for (const ReviewRecord &record : studyStore.reviewsOf(key, error)) {
                    merged->reviews.push_back({ { record.time, record.grade }, record.reviewId, record.timeTakenMs });
                    merged->known.insert(record.reviewId);
                }
            }
            merged->firstImported = static_cast<qsizetype>(merged->reviews.size());
        }
        for (const ImportedReview &review : history.reviews) {
            // An id is remembered once taken, so repeats within the same import are caught too:
            // with a in the log, importing a, b, b adds one review and counts two as already
            // there. A review without an id cannot be recognised and is added.
            if (!review.reviewId.isEmpty() && merged->known.contains(review.reviewId)) {
                ++outcome.alreadyThere;
                continue;
            }
            merged->reviews.push_back(review);
            if (!review.reviewId.isEmpty())
                merged->known.insert(review.reviewId);
        }
    }
    QList<ReviewRecord> records;
    QHash<PageKey, StoredCard> cards;
    // Goes by order because a QHash has no defined iteration order; pages are handled as they
    // first appeared.
    for (const PageKey &key : std::as_const(order)) {
        Merged &merged = pages[key];
        const auto oldCount = merged.firstImported;
        if (static_cast<qsizetype>(merged.reviews.size()) == oldCount)
            continue;
        std::vector<std::pair<ImportedReview, bool>> all;
        all.reserve(merged.reviews.size());
        // The origin is fixed before sorting, which loses the positions. With 2 logged and 3
        // imported reviews, positions 2 to 4 are marked as imported.
        for (qsizetype at = 0; at < static_cast<qsizetype>(merged.reviews.size()); ++at)
            all.emplace_back(merged.reviews[static_cast<std::size_t>(at)], at >= oldCount);
        std::stable_sort(all.begin(), all.end(),
            [](const auto &a, const auto &b) { return a.first.review.time < b.first.review.time; });
        StoredCard card;
        card.title = merged.title;
        for (const auto &[entry, imported] : all) {
            const PastReview &review = entry.review;
            if (card.state.reps == 0)
                card.firstReview = review.time;
            // An imported review may be older than the logged ones, so the state is replayed from
            // the start rather than continued from the stored card.
            const CardState before = card.state;
            card.state = m_scheduler.next(card.state, review.grade, review.time);
            if (!imported)
                continue;
            records.append(
                { entry.reviewId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : entry.reviewId, key,
                    merged.title, review.time, review.grade, entry.timeTakenMs, before, card.state, m_deviceId });
            ++outcome.reviews;
        }
        cards.insert(key, card);
        ++outcome.pages;
    }
    if (records.isEmpty()) {
        // Nothing new to add counts as success, so importing the same log again does not look like
        // a failure.
        outcome.written = true;
        return outcome;
    }
    if (studyStore.write(records, cards, error) != StudyStore::WriteResult::Written) {
        m_messages.append(tr("採点の履歴を取り込めませんでした（%1）。").arg(error));
        // None of the counted pages and reviews got in, so those figures go back to 0; the reviews
        // found in the log are still there.
        return ImportedHistories { 0, 0, outcome.alreadyThere, false };
    }
    outcome.written = true;
    return outcome;
}

QString StudyService::pageNote(const PageKey &key, const QString &name) { return store().note(key, name); }

void StudyService::setPageNote(const PageKey &key, const QString &name, const QString &value)
{
    QString error;
    // Unlike a grade, a refused note is not queued here for a later try; the learner just gets the
    // message.
    if (store().setNote(key, name, value, error) != StudyStore::WriteResult::Written)
        m_messages.append(tr("学習の記録に書き込めません（%1）。").arg(error));
}

QList<ReadingCorrection> StudyService::readingCorrections(const PageKey &key)
{
    return store().readingCorrections(key);
}

void StudyService::setReadingCorrection(const PageKey &key, const ReadingCorrection &correction)
{
    QString error;
    if (store().setReadingCorrection(key, correction, error) != StudyStore::WriteResult::Written)
        m_messages.append(tr("学習の記録に書き込めません（%1）。").arg(error));
}

void StudyService::clearReadingCorrections()
{
    QString error;
    if (store().clearReadingCorrections(error) != StudyStore::WriteResult::Written)
        m_messages.append(tr("学習の記録に書き込めません（%1）。").arg(error));
}

// The exchange leaves the list empty, so each message is handed out once.
QStringList StudyService::takeMessages() { return std::exchange(m_messages, {}); }

} // namespace cardeon::study
