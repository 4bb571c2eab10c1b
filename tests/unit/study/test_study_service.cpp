// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyFolders.h"
#include "study/StudyDay.h"
#include "study/StudyExport.h"
#include "study/StudyService.h"
#include "study/StudyStore.h"

#include "speech/JapaneseReader.h"
#include "speech/WrittenReading.h"
#include "support/TestSettings.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace cardeon::study;
using namespace std::chrono_literals;

// The test data tables carry these two enumerations as columns, so Qt's meta-type system has to
// know them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StudyOpenOutcome)
Q_DECLARE_METATYPE(CardPhase)

namespace {

// 2026-03-02 10:00 UTC.
const Instant start { std::chrono::milliseconds(1772445600000) };

// The same number gives the same texts each time, so a test can grade page(7) and later build its
// key from a fresh page(7). Titles change every ten pages: page(13) is "phrase 13" in "Unit 1".
StudyPage page(int n)
{
    return { QStringLiteral("Unit %1").arg(n / 10), QStringLiteral("phrase %1").arg(n),
        QStringLiteral("言葉 %1").arg(n) };
}

// Reads one number from the study file with plain SQL, beside the service.
qint64 scalar(const QString &path, const QString &sql)
{
    // Stays -1 when the file does not open, the statement fails or there is no row, so a failure
    // cannot pass for a count of 0.
    qint64 value = -1;
    {
        // The inner block destroys the query and the connection handle before removeDatabase(),
        // which warns of a connection still in use otherwise. The read-only option keeps a peek
        // from creating a missing file.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(sql) && query.next())
                value = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return value;
}

// Changes the file behind the service's back, to set up states the service would not write itself.
// It returns void because QVERIFY leaves the function with a plain return. Callers let their
// service go first, so that the next one opens the changed file.
void execute(const QString &path, const QString &sql)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("change"));
}

} // namespace

// The study database through the service the window uses: a real SQLite file in a temporary
// folder and a fixed clock.
using cardeon::speech::JapaneseReader;

// Tests mostly work in two steps: one service writes and is destroyed, then a second one on the
// same path shows what the file kept. Plain SQL beside the service confirms what is stored.
class TestStudyService : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    // The folders data/cardeon do not exist yet after init(), so the service has to create them
    // unless a test does it first.
    QString m_path;

    // Each call stands for a new run of the program on the same file. The service follows the
    // caller's clock when a test moves it, so the clock must outlive the service; the tests
    // declare it first. Used as a temporary, as in service(clock)->grade(...), the service is gone
    // at the end of the statement.
    std::unique_ptr<StudyService> service(const FixedStudyClock &clock)
    {
        return std::make_unique<StudyService>(m_path, clock, SchedulerSettings {}, QStringLiteral("test-device"));
    }

private slots:
    // Qt Test calls this before every test function and every data row, so each starts without a
    // study file. Replacing the old QTemporaryDir deletes the folder of the row before.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_path = m_folder->filePath(QStringLiteral("data/cardeon/study.sqlite3"));
    }

    void buildingTheServiceTouchesNoFile()
    {
        FixedStudyClock clock(start);
        const auto study = service(clock);
        // Checked before anything is asked of the service: the constructor alone must leave the
        // disk as it was, and open() creates the file.
        QVERIFY(!QFileInfo::exists(m_path));
        QCOMPARE(study->open(), StudyOpenOutcome::Ready);
        QVERIFY(QFileInfo::exists(m_path));
        QCOMPARE(scalar(m_path, QStringLiteral("PRAGMA user_version")), StudyStore::schemaVersion);
        QCOMPARE(study->takeMessages(), QStringList());
    }

    // Opened on a thread of its own, the database gives what it gives when opened on first use.
    void opensOnAThreadAsOnFirstUse_data()
    {
        // The word in "file" picks the preparation in the test body, and "studiedPage" is the
        // phase page(1) must then show. A newer schema can still be read, so the page stays in
        // Learning; a damaged file is replaced by an empty one, so it is New again.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<StudyOpenOutcome>("outcome");
        QTest::addColumn<int>("messages");
        QTest::addColumn<CardPhase>("studiedPage");
        QTest::newRow("no file yet") << QByteArray("none") << StudyOpenOutcome::Ready << 0 << CardPhase::New;
        QTest::newRow("a file with grades")
            << QByteArray("graded") << StudyOpenOutcome::Ready << 0 << CardPhase::Learning;
        QTest::newRow("a newer schema") << QByteArray("newer") << StudyOpenOutcome::NewerSchemaReadOnly << 1
                                        << CardPhase::Learning;
        QTest::newRow("a damaged file") << QByteArray("damaged") << StudyOpenOutcome::DamagedSetAside << 1
                                        << CardPhase::New;
    }

    void opensOnAThreadAsOnFirstUse()
    {
        QFETCH(QByteArray, file);
        QFETCH(StudyOpenOutcome, outcome);
        QFETCH(int, messages);
        QFETCH(CardPhase, studiedPage);
        FixedStudyClock clock(start);
        // The temporary service is destroyed at the end of this statement, so the changes below
        // are made with no service on the file.
        if (file != "none")
            service(clock)->grade(page(1), Grade::Good);
        // Any version above StudyStore::schemaVersion would do; 9 stands for a file written by a
        // later program.
        if (file == "newer")
            execute(m_path, QStringLiteral("PRAGMA user_version = 9"));
        if (file == "damaged") {
            QFile damaged(m_path);
            // ReadWrite opens without truncating, so just the first 100 bytes change. They are
            // SQLite's file header, without which the file is no database.
            QVERIFY(damaged.open(QIODevice::ReadWrite));
            damaged.write(QByteArray(100, 'x'));
        }
        const auto study = service(clock);
        // The state is asked for straight after the start, with no wait in between, so the answer
        // must already take the finished opening into account. The later open() has to report that
        // same opening, and its message must not come twice.
        study->startOpening();
        QCOMPARE(study->state(PageKey::of(page(1).first, page(1).second)).phase, studiedPage);
        QCOMPARE(study->open(), outcome);
        QCOMPARE(study->takeMessages().size(), messages);
        // Of the four files, the one with the newer schema is the one that takes no grade; the
        // file that replaces a damaged one is writable at once.
        QCOMPARE(study->grade(page(2), Grade::Good).written, outcome != StudyOpenOutcome::NewerSchemaReadOnly);
    }

    // A grade is in the file when grade() returns, and a new service on the file sees it.
    void gradesAreKeptAcrossRuns()
    {
        FixedStudyClock clock(start);
        // Carried out of the block below, whose end destroys the first service, so the comparison
        // is with what the second one reads from the file.
        CardState afterGood;
        {
            const auto study = service(clock);
            const GradeResult result = study->grade(page(1), Grade::Good, 2500ms);
            QVERIFY(result.written);
            QCOMPARE(result.before.phase, CardPhase::New);
            QCOMPARE(result.after.phase, CardPhase::Learning);
            QCOMPARE(result.after.due, start + 10min);
            // Counted over a second connection while the service is still alive, which shows that
            // the grade was committed and not left for the destructor to write.
            QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews WHERE time_taken_ms = 2500")), 1);
            afterGood = result.after;
        }
        const auto study = service(clock);
        QCOMPARE(study->state(PageKey::of(page(1).first, page(1).second)), afterGood);
        // A page without reviews has the default state, not an error.
        QCOMPARE(study->state(PageKey::of(page(2).first, page(2).second)), CardState {});
    }

    // The same phrase typed with spaces around it or in another Unicode form is the same page.
    void identityIsTheNormalisedTexts_data()
    {
        // Each row is another spelling of the page graded in the test. The second one writes é as
        // a plain e followed by the combining accent U+0301.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("spaces around") << QStringLiteral("  café \t") << QStringLiteral(" 喫茶店 ");
        QTest::newRow("decomposed accent") << QStringLiteral("cafe\u0301") << QStringLiteral("喫茶店");
        QTest::newRow("decomposed kana") << QStringLiteral("café") << QStringLiteral("喫茶店");
    }

    void identityIsTheNormalisedTexts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        FixedStudyClock clock(start);
        const auto study = service(clock);
        study->grade({ QStringLiteral("t"), QStringLiteral("café"), QStringLiteral("喫茶店") }, Grade::Good);
        QCOMPARE(study->state(PageKey::of(first, second)).phase, CardPhase::Learning);
        // The counterpart: one more character makes another page, so the match above does not come
        // from treating all texts alike.
        QCOMPARE(study->state(PageKey::of(first, second + u'!')).phase, CardPhase::New);
    }

    // Due pages come most overdue first; pages not yet due and pages never studied are left out.
    void duePagesComeMostOverdueFirst()
    {
        // The lists hold indexes into the deck, not pages. Page 3 falls due at minute 1; pages 4
        // and 1, graded at minute 1, fall due at minutes 7 and 11.
        FixedStudyClock clock(start);
        const auto study = service(clock);
        QList<StudyPage> pages;
        for (int n = 0; n < 6; ++n)
            pages.append(page(n));
        const StudyDeck deck(pages);
        study->grade(pages[3], Grade::Again); // due in 1 minute
        clock.advance(1min);
        study->grade(pages[1], Grade::Good); // due in 10 minutes
        study->grade(pages[4], Grade::Hard); // due in 6 minutes
        study->grade(pages[5], Grade::Easy); // due in days
        // The clock stands exactly at page 3's due time, and that already counts as due.
        QCOMPARE(study->duePages(deck), QList<qsizetype>({ 3 }));
        clock.advance(20min);
        // At minute 21 page 3 is 20 minutes late, page 4 is 14 and page 1 is 10, which gives the
        // order.
        QCOMPARE(study->duePages(deck), QList<qsizetype>({ 3, 4, 1 }));
        // The queue puts the due pages first and the new ones after them in deck order. Four pages
        // were introduced today, so the limit of 20 leaves room for both 0 and 2.
        QCOMPARE(study->reviewQueue(deck, 20), QList<qsizetype>({ 3, 4, 1, 0, 2 }));
        // A page studied for the first time after the deck found its cards joins them.
        study->grade(pages[2], Grade::Again);
        // Page 2 was graded Again at minute 21 and is due at minute 22. At minute 23 it is the
        // least overdue, so it comes last.
        clock.advance(2min);
        QCOMPARE(study->duePages(deck), QList<qsizetype>({ 3, 4, 1, 2 }));
        study->grade(pages[2], Grade::Good);
        const StudySummary summary = study->summary(deck, 20);
        // Grading page 2 Good moves its due time ahead, which leaves 3, 4 and 1. Five pages have
        // been studied, and page 0 is the one new page left for today.
        QCOMPARE(summary.dueNow, 3);
        QCOMPARE(summary.learned, 5);
        QCOMPARE(summary.newToday, 1);
    }

    // New pages come in deck order, as many as the daily limit leaves; the next study day (from
    // 4 a.m.) starts the count again.
    void newPagesKeepTheDailyLimit_data()
    {
        // The expected lists are deck indexes. With a limit of 3 and two pages introduced, one
        // place is left and goes to page 2, the first unstudied one. A limit of 0 gives no new
        // page. With 20 and four introduced, 16 places are left but just pages 4 and 5 remain.
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("gradedToday");
        QTest::addColumn<QList<qsizetype>>("expected");
        QTest::newRow("nothing studied") << 3 << 0 << QList<qsizetype>({ 0, 1, 2 });
        QTest::newRow("two introduced") << 3 << 2 << QList<qsizetype>({ 2 });
        QTest::newRow("limit reached") << 2 << 2 << QList<qsizetype>();
        QTest::newRow("no limit") << 0 << 0 << QList<qsizetype>();
        QTest::newRow("fewer pages than the limit") << 20 << 4 << QList<qsizetype>({ 4, 5 });
    }

    void newPagesKeepTheDailyLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, gradedToday);
        QFETCH(QList<qsizetype>, expected);
        FixedStudyClock clock(start);
        const auto study = service(clock);
        QList<StudyPage> pages;
        for (int n = 0; n < 6; ++n)
            pages.append(page(n));
        const StudyDeck deck(pages);
        for (int n = 0; n < gradedToday; ++n)
            study->grade(pages[n], Grade::Good);
        QCOMPARE(study->newPages(deck, limit), expected);
        // One minute into the next study day the pages introduced yesterday no longer count
        // against the limit, though they stay studied. With limit 3 and two graded, four pages are
        // unstudied and three are offered.
        clock.set(StudyDay::start(start, 1) + 1min);
        QCOMPARE(study->newPages(deck, limit).size(), std::min<qsizetype>(limit, 6 - gradedToday));
    }

    // Many pages graded over two months in a random way: each page's state is the replay of its
    // log, after a new service reads the file, and a rebuild from the log changes nothing.
    void theLogReplaysToTheStoredState()
    {
        FixedStudyClock clock(start);
        QList<StudyPage> pages;
        for (int n = 0; n < 40; ++n)
            pages.append(page(n));
        // The fixed seed repeats the same grades, pages and gaps in every run, so a failure can be
        // reproduced.
        QRandomGenerator random(7);
        {
            const auto study = service(clock);
            for (int step = 0; step < 600; ++step) {
                // The upper bound is excluded: gaps run from 1 to 299 minutes, about 150 on
                // average, so 600 steps cover some 62 days. In the same way the grade below runs
                // from 1 to 4.
                clock.advance(std::chrono::minutes(random.bounded(1, 60 * 5)));
                const auto grade = static_cast<Grade>(random.bounded(1, 5));
                QVERIFY(study->grade(pages[random.bounded(int(pages.size()))], grade).written);
            }
        }
        // The first service is gone by now, so these states come from the file and not from its
        // memory.
        const auto study = service(clock);
        QList<CardState> stored;
        for (const StudyPage &p : std::as_const(pages)) {
            const PageKey key = PageKey::of(p.first, p.second);
            const QList<PastReview> history = study->history(key);
            // The state is kept beside the log, not worked out from it at each call, so the two
            // could drift apart. The scheduler's replay() is the independent check.
            QCOMPARE(
                study->scheduler().replay(std::vector<PastReview>(history.begin(), history.end())), study->state(key));
            stored.append(study->state(key));
        }
        // The states were collected before this call, in page order, so stored[n] belongs to
        // pages[n] in the loop below.
        QVERIFY(study->rebuildFromLog());
        for (qsizetype n = 0; n < pages.size(); ++n)
            QCOMPARE(study->state(PageKey::of(pages[n].first, pages[n].second)), stored[n]);
        // One row for each grade: rebuilding reads the log and must not add to it.
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews")), 600);
    }

    // The log is append-only, also for a program that writes to the file by itself.
    void theLogRefusesChanges()
    {
        FixedStudyClock clock(start);
        service(clock)->grade(page(1), Grade::Good);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
        database.setDatabaseName(m_path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        // This connection knows nothing of the service, so the refusal has to come from the
        // database file itself.
        QVERIFY(!query.exec(QStringLiteral("UPDATE reviews SET grade = 4")));
        QVERIFY(!query.exec(QStringLiteral("DELETE FROM reviews")));
        // There is no inner block here, so both handles are emptied by hand before the connection
        // is removed.
        query = QSqlQuery();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
        // The grade is still 3, the stored value of Good; a deleted row would give -1.
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT grade FROM reviews")), 3);
    }

    // Easy takes pages 0 and 1 straight to Review, so their second grades count towards retention,
    // while the first ones, given to new pages, do not. Page 2 stays unstudied.
    void statisticsCountDaysAndRetention()
    {
        FixedStudyClock clock(start);
        const auto study = service(clock);
        const QList<StudyPage> pages { page(0), page(1), page(2) };
        const StudyDeck deck(pages);
        study->grade(pages[0], Grade::Easy); // to Review, due in days
        study->grade(pages[1], Grade::Easy);
        const CardState due = study->state(PageKey::of(pages[0].first, pages[0].second));
        clock.set(due.due + 1h);
        study->grade(pages[0], Grade::Good); // a review passed
        study->grade(pages[1], Grade::Again); // a review failed: relearning
        const StudyStatistics statistics = study->statistics(deck);
        QCOMPARE(statistics.reviewsPerDay.size(), StudyStatistics::days);
        QCOMPARE(statistics.duePerDay.size(), StudyStatistics::days);
        // The Easy interval is whole days, so an hour past the due time rounds down to exactly
        // that number of days.
        const int daysBetween = int(std::chrono::floor<std::chrono::days>(clock.now() - start).count());
        QCOMPARE(statistics.reviewsPerDay.last(), 2);
        // The list ends with today, so a day n days ago is n places before the last. With 8 days
        // between, the first two grades stand 8 places before the end.
        QCOMPARE(statistics.reviewsPerDay[StudyStatistics::days - 1 - daysBetween], 2);
        QCOMPARE(statistics.retentionReviews, 2);
        // Good passed and Again failed, so one of two reviews was remembered.
        QCOMPARE(statistics.measuredRetention, 0.5);
        QCOMPARE(statistics.desiredRetention, 0.9);
        // One count for each phase: page 2 is new, none is learning, page 0 is in review and page
        // 1 is relearning.
        QCOMPARE(statistics.pagesByPhase, (std::array<int, 4> { 1, 0, 1, 1 }));
        QCOMPARE(statistics.duePerDay[0], 1); // the relearning page, due in 10 minutes
    }

    // The export has a header and one row a studied page, with the last title seen with it.
    void exportWritesOneRowAStudiedPage()
    {
        FixedStudyClock clock(start);
        const auto study = service(clock);
        study->grade(
            { QStringLiteral("Old title"), QStringLiteral("a, \"quoted\""), QStringLiteral("あ") }, Grade::Good);
        clock.advance(1min);
        // The texts are the same as before and just the title differs, so this is a second review
        // of the same page and not a second page.
        study->grade(
            { QStringLiteral("New title"), QStringLiteral("a, \"quoted\""), QStringLiteral("あ") }, Grade::Good);
        study->grade(page(2), Grade::Easy);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QCOMPARE(StudyExport::write(study->exportRows(), buffer), QString());
        // Lines end in CR LF. The last line has its ending too, which would leave an empty piece
        // after it; SkipEmptyParts drops that.
        const QStringList lines = QString::fromUtf8(buffer.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0],
            QStringLiteral(
                "Title,1st Language,2nd Language,State,Due,Stability,Difficulty,Reviews,Lapses,Last review"));
        // A field with a comma or a quote is put in quotes and its own quotes are doubled. The
        // second Good, at 10:01, moves the page from Learning to Review, due two days later at the
        // same time of day.
        QCOMPARE(lines[1],
            QStringLiteral("New title,\"a, \"\"quoted\"\"\",あ,Review,2026-03-04T10:01:00Z,2.3065,2.11121424,2,0,"
                           "2026-03-02T10:01:00Z"));
        // Checked as far as the month, which leaves the exact day of the Easy interval open. The
        // title is "Unit 0" because 2 / 10 is 0 in whole numbers.
        QVERIFY(lines[2].startsWith(QStringLiteral("Unit 0,phrase 2,言葉 2,Review,2026-03-")));
    }

    void pageNotesAreKept()
    {
        FixedStudyClock clock(start);
        const PageKey key = PageKey::of(QStringLiteral("Tokyo"), QStringLiteral("東京"));
        // Written by a service that ends with the statement, so the note read below has to come
        // from the file.
        service(clock)->setPageNote(key, QStringLiteral("reading"), QStringLiteral("とうきょう"));
        const auto study = service(clock);
        QCOMPARE(study->pageNote(key, QStringLiteral("reading")), QStringLiteral("とうきょう"));
        QCOMPARE(study->pageNote(key, QStringLiteral("other")), QString());
    }

    // A corrected reading outlives the program and the settings reset, and the voice says it.
    void readingCorrectionsAreKeptAndSpoken()
    {
        FixedStudyClock clock(start);
        const PageKey key = PageKey::of(QStringLiteral("I like Japan."), QStringLiteral("私は日本が好きです。"));
        // The 2 is where 日本 begins in the sentence: 私 is at index 0 and は at 1. The surface text
        // goes along with the position into withGivenReadings() below.
        const ReadingCorrection nihon { 3, 2, QStringLiteral("日本"), QStringLiteral("にほん") };
        service(clock)->setReadingCorrection(key, nihon);
        cardeon::test::TestSettings settings;
        // Clears the whole settings store, so a correction kept there would be lost; it has to
        // live in the study file.
        settings.store().removeAll(); // the settings reset
        const auto study = service(clock);
        QCOMPARE(study->readingCorrections(key), QList<ReadingCorrection> { nihon });
        QCOMPARE(study->readingCorrections(PageKey::of(QStringLiteral("x"), QStringLiteral("y"))),
            QList<ReadingCorrection>());
        // The position counts in the key's text, so the spoken sentence is built from that same
        // text.
        const QString text = key.second();
        const QString spoken = JapaneseReader().toSpoken(
            cardeon::speech::withGivenReadings(text, { { nihon.start, nihon.surface, nihon.reading } }));
        QCOMPARE(spoken, QStringLiteral("ワタシワ ニホンガ スキデス。"));
        // Without the correction the reader says ニッポン, so the ニホン above comes from the correction
        // and not from the reader's own choice.
        QCOMPARE(JapaneseReader().toSpoken(text), QStringLiteral("ワタシワ ニッポンガ スキデス。"));
        // Taken back one by one, or all at once by the learner's own choice.
        study->setReadingCorrection(key, { 3, 2, QStringLiteral("日本"), QString() });
        QCOMPARE(study->readingCorrections(key), QList<ReadingCorrection>());
        study->setReadingCorrection(key, nihon);
        study->clearReadingCorrections();
        // A second service reads the file while the first is still open, so the clearing must have
        // been written at once.
        QCOMPARE(service(clock)->readingCorrections(key), QList<ReadingCorrection>());
        QCOMPARE(study->takeMessages(), QStringList());
    }

    // A file of the first schema is brought up to date and keeps what it holds.
    void anOlderSchemaIsMigrated()
    {
        FixedStudyClock clock(start);
        // Creates a file of the current schema with one grade in it. Dropping the table and
        // setting the version back then turns it into an older file.
        service(clock)->grade(page(1), Grade::Good);
        execute(m_path, QStringLiteral("DROP TABLE reading_corrections"));
        execute(m_path, QStringLiteral("PRAGMA user_version = 1"));
        const auto study = service(clock);
        QCOMPARE(study->open(), StudyOpenOutcome::Ready);
        QCOMPARE(scalar(m_path, QStringLiteral("PRAGMA user_version")), StudyStore::schemaVersion);
        QCOMPARE(study->state(PageKey::of(page(1).first, page(1).second)).phase, CardPhase::Learning);
        const PageKey key = PageKey::of(page(1).first, page(1).second);
        // The dropped table is needed for this, so a kept correction shows that the migration
        // created it again and did not just raise the version number.
        study->setReadingCorrection(key, { 3, 0, QStringLiteral("言葉"), QStringLiteral("ことば") });
        QCOMPARE(study->readingCorrections(key).size(), 1);
    }

    // Reviews from elsewhere go into the page's history in time order, between its own.
    void importedReviewsReplayWithTheOwnOnes()
    {
        // The clock starts ten days late, so the page's own review is newer than the imported ones
        // although it is written to the log first.
        FixedStudyClock clock(start + std::chrono::days(10));
        const auto study = service(clock);
        study->grade(page(1), Grade::Good);
        const std::vector<PastReview> imported { { start, Grade::Good }, { start + 10min, Grade::Good } };
        const CardState state = study->importReviews(page(1), imported);
        const std::vector<PastReview> all { imported[0], imported[1], { clock.now(), Grade::Good } };
        // The expected state comes from all three reviews by time. Replaying them in the order
        // they were written would put the page's own review first and give another result.
        QCOMPARE(state, study->scheduler().replay(all));
        QCOMPARE(study->history(PageKey::of(page(1).first, page(1).second)).size(), 3);
        // The rebuild has to sort by time as well, since the rows lie in the log in another order.
        QVERIFY(study->rebuildFromLog());
        QCOMPARE(study->state(PageKey::of(page(1).first, page(1).second)), state);
    }

    // A damaged file is copied aside, a new one started, the learner told; what of the log can
    // still be read comes along.
    void aDamagedFileIsSetAside_data()
    {
        // "reviewsKept" tells whether the log survives the damage. Losing the header or two thirds
        // of the file loses the reviews, while damage to the card table leaves the log readable,
        // and the states can be worked out from it again.
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<bool>("reviewsKept");
        QTest::newRow("not a database") << QByteArray("header") << false;
        QTest::newRow("cut short") << QByteArray("truncate") << false;
        QTest::newRow("card pages overwritten") << QByteArray("cards") << true;
    }

    void aDamagedFileIsSetAside()
    {
        QFETCH(QByteArray, damage);
        QFETCH(bool, reviewsKept);
        FixedStudyClock clock(start);
        {
            const auto study = service(clock);
            // Three hundred pages make the file large enough that cutting it to a third really
            // takes data away.
            for (int n = 0; n < 300; ++n)
                study->grade(page(n), Grade::Good);
        }
        // Moves what is still in the write-ahead log into the main file and empties the log.
        // Otherwise intact copies of pages there could hide the damage done below.
        execute(m_path, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == "header") {
            file.write(QByteArray(100, 'x'));
        } else if (damage == "truncate") {
            file.resize(file.size() / 3);
        } else {
            // Every page of the card table's tree, found by its root page, written over.
            file.close();
            // The card table's place differs from file to file, so its root page is looked up
            // while the file is still intact. The QFile is closed during the two queries.
            const qint64 root
                = scalar(m_path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'cards'"));
            const qint64 pageSize = scalar(m_path, QStringLiteral("PRAGMA page_size"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite numbers its pages from 1, so page 5 of a file with 4096-byte pages starts at
            // byte 16384. Writing over the root is enough to make the rows below it unreachable.
            file.seek((root - 1) * pageSize);
            file.write(QByteArray(int(pageSize), '\xff'));
        }
        // Closing writes out what QFile still buffers, so the service meets the damage in full.
        file.close();

        const auto study = service(clock);
        QCOMPARE(study->open(), StudyOpenOutcome::DamagedSetAside);
        const QStringList messages = study->takeMessages();
        QCOMPARE(messages.size(), 1);
        QStringList copies = QDir(QFileInfo(m_path).absolutePath())
                                 .entryList({ QStringLiteral("study.sqlite3.damaged-*") }, QDir::Files);
        // The database's companion files may be set aside under the same name. They belong to the
        // one copy and must not be counted as further ones.
        copies.removeIf([](const QString &name) {
            return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"));
        });
        QCOMPARE(copies.size(), 1);
        // The learner has to be able to find the old file, so the message must name the copy.
        QVERIFY(messages.first().contains(copies.first()));
        // Page 7 is one of the 300 graded. It is in Learning again when its state could be rebuilt
        // from the log, and New when the file started empty.
        QCOMPARE(study->state(PageKey::of(page(7).first, page(7).second)).phase,
            reviewsKept ? CardPhase::Learning : CardPhase::New);
        QVERIFY(study->grade(page(1000), Grade::Good).written);
        // The 300 rescued reviews and the one just given, or that one alone.
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews")), reviewsKept ? 301 : 1);
    }

    // A file of a newer schema is read, never written: grades are kept in memory.
    void aNewerSchemaIsOnlyRead()
    {
        FixedStudyClock clock(start);
        service(clock)->grade(page(1), Grade::Good);
        execute(m_path, QStringLiteral("PRAGMA user_version = 9"));
        const auto study = service(clock);
        QCOMPARE(study->open(), StudyOpenOutcome::NewerSchemaReadOnly);
        QCOMPARE(study->takeMessages().size(), 1);
        QCOMPARE(study->state(PageKey::of(page(1).first, page(1).second)).phase, CardPhase::Learning);
        const GradeResult result = study->grade(page(2), Grade::Good);
        QVERIFY(!result.written);
        // The grade is not in the file, yet the service must answer with its result for the rest
        // of the run.
        QCOMPARE(study->state(PageKey::of(page(2).first, page(2).second)), result.after);
        QCOMPARE(study->unwrittenGrades(), 1);
        // Still the one review from before, and below still version 9: opening must neither write
        // grades nor set the version back.
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews")), 1);
        QCOMPARE(scalar(m_path, QStringLiteral("PRAGMA user_version")), 9);
    }

    // A data folder that refuses writes: grades are kept in memory and written once it takes them.
    void aReadOnlyFolderKeepsGradesInMemory()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        // The folder has to exist before it is made read-only. The service created below has not
        // touched the disk yet, so its open() is the first to meet the refusal.
        QVERIFY(QDir().mkpath(folder));
        FixedStudyClock clock(start);
        const auto study = service(clock);
        cardeon::test::ReadOnlyFolder readOnly(folder);
        QCOMPARE(study->open(), StudyOpenOutcome::Unwritable);
        QCOMPARE(study->takeMessages().size(), 1);
        QVERIFY(!study->grade(page(1), Grade::Good).written);
        clock.advance(1min);
        QVERIFY(!study->grade(page(2), Grade::Again).written);
        QCOMPARE(study->takeMessages(), QStringList()); // told once
        QCOMPARE(study->unwrittenGrades(), 2);
        clock.advance(1min);
        // The due list must include grades held in memory. Page 2, graded Again at minute 1, is
        // due now at minute 2, while page 1 waits until minute 10. The result is 1 because page(2)
        // is second in this deck.
        QCOMPARE(study->duePages(StudyDeck({ page(1), page(2) })), QList<qsizetype>({ 1 }));
        readOnly.release();
        clock.advance(1min);
        // The next grade is what triggers another attempt: the two kept grades go to the file
        // along with this one, which makes three rows.
        QVERIFY(study->grade(page(3), Grade::Good).written);
        QCOMPARE(study->unwrittenGrades(), 0);
        QCOMPARE(study->takeMessages().size(), 1); // the kept grades were written
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews")), 3);
        QCOMPARE(study->state(PageKey::of(page(2).first, page(2).second)).phase, CardPhase::Learning);
    }

    // A full disk: the grade is kept in memory and written on the next grade once there is room.
    void aFullDiskKeepsGradesInMemory()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        // A file system of its own limits the space for the study folder alone, so the test does
        // not fill the real disk. Where mounting is not allowed the test is skipped, not failed.
        cardeon::test::SmallDisk disk(folder, "256k");
        if (!disk.mounted())
            QSKIP("a small file system needs the right to mount");
        FixedStudyClock clock(start);
        const auto study = service(clock);
        // Opened while there is still room, so the tables exist and the failures below come from
        // writing grades.
        QCOMPARE(study->open(), StudyOpenOutcome::Ready);
        QFile filler(folder + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // flush() is part of the condition because write() can succeed into QFile's buffer when
        // the disk is already full.
        while (filler.write(block) == block.size() && filler.flush()) { }
        int kept = 0;
        // Some grades may still fit into space the database already holds, so the test counts
        // those refused instead of expecting all 50.
        for (int n = 0; n < 50; ++n)
            kept += study->grade(page(n), Grade::Good).written ? 0 : 1;
        QVERIFY(kept > 0);
        QCOMPARE(study->unwrittenGrades(), kept);
        QVERIFY(!study->takeMessages().isEmpty());
        filler.close(); // its last write fails: the disk is full
        QVERIFY(QFile::remove(filler.fileName()));
        // With the filler gone there is room again, and this grade takes the kept ones with it.
        QVERIFY(study->grade(page(50), Grade::Good).written);
        QCOMPARE(study->unwrittenGrades(), 0);
        // All 50 from the loop and the last one, however many of them had to wait: none lost and
        // none written twice.
        QCOMPARE(scalar(m_path, QStringLiteral("SELECT count(*) FROM reviews")), 51);
    }
};

// No window is opened by these tests, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestStudyService)
#include "test_study_service.moc"
