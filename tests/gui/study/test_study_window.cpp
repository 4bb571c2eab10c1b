// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/MainWindowFixture.h"
#include "language/InterfaceTranslators.h"
#include "lesson/widgets/LessonBinding.h"
#include "shell/CommandId.h"
#include "study/StudyClock.h"
#include "study/StudyExport.h"
#include "study/StudyService.h"
#include "study/widgets/StudyBinding.h"
#include "study/widgets/StudyThread.h"
#include "unit/lesson/FakeLessonClock.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace cardeon;
using namespace std::chrono_literals;

namespace {

const QByteArray threePages = "Greetings,s,good morning,おはよう,m\n"
                              "Greetings,s,good night,おやすみ,m\n"
                              "Food,s,water,みず,m\n";

// Noon on a Monday: every grade of a test is given at a time the test sets.
const study::Instant monday = study::toInstant(QDateTime(QDate(2027, 1, 4), QTime(12, 0), Qt::UTC));

// The program's window over a deck of three pages, its study on a clock that stands still.
struct StudyWindow
{
    explicit StudyWindow(std::unique_ptr<lesson::LessonClock> lessonClock = nullptr)
    {
        const QString deck = folder.filePath(QStringLiteral("deck.csv"));
        QFile file(deck);
        if (file.open(QIODevice::WriteOnly))
            file.write(threePages);
        file.close();
        f.settings.store().writeString(QStringLiteral("DataFile"), deck);
        f.services.studyClock = &clock;
        f.services.lessonClock = std::move(lessonClock);
    }
    bool start()
    {
        if (!f.start())
            return false;
        // The figures come once the window has been painted.
        return QTest::qWaitFor([this] { return !status()->text().isEmpty(); });
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(f.window->windowHandle(), Qt::Key(key), modifiers);
    }
    void grade(int digit) { key(Qt::Key_0 + digit, Qt::AltModifier); }
    QLabel *status() const { return f.control<QLabel>("StatusPart2"); }
    QString counter() const { return f.control<QLabel>("PageCounter")->text(); }
    study::CardState state(int page) const
    {
        const QStringList first { "good morning", "good night", "water" };
        const QStringList second { "おはよう", "おやすみ", "みず" };
        const study::PageKey key = study::PageKey::of(first.at(page), second.at(page));
        return f.parts->study().run([&](study::StudyService &service) { return service.state(key); });
    }
    std::vector<int> duePages() const { return f.parts->studyBinding().reviewPages(); }

    QTemporaryDir folder;
    study::FixedStudyClock clock { monday };
    test::MainWindowFixture f;
};

} // namespace

// Study through the program's window: the grade keys, the status bar's figures, the next due
// page and the review lesson, against the real study database in a temporary folder.
class TestStudyWindow : public QObject
{
    Q_OBJECT
private slots:
    void gradesThroughTheKeys_data();
    void gradesThroughTheKeys();
    void nextDuePageGoesToTheMostOverdue();
    void reviewLessonLeavesUngradedPagesDue();
    void studyExportFromTheMenu();
    void settingsDialogChangesTheDay();
    void statusFollowsTheLanguage();
};

void TestStudyWindow::gradesThroughTheKeys_data()
{
    QTest::addColumn<bool>("typing"); // the keys come while the learner types in the 1st Language field

    QTest::newRow("on the window") << false;
    QTest::newRow("while typing in a field") << true;
}

// Again on the first page and Good on the second: each page's next due follows its grade, and
// the status bar says when the page comes back and what the deck has due.
void TestStudyWindow::gradesThroughTheKeys()
{
    QFETCH(bool, typing);
    StudyWindow w;
    QVERIFY(w.start());
    QCOMPARE(w.status()->text(), QStringLiteral("復習 0・新規 3・習得 0"));
    auto *field = w.f.control<QPlainTextEdit>("FirstEdit");
    if (typing) {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }

    w.grade(1); // Again
    QCOMPARE(w.state(0).phase, study::CardPhase::Learning);
    QCOMPARE(w.state(0).due, monday + 1min);
    QCOMPARE(w.status()->text(), QStringLiteral("次回 12:01・復習 0・新規 2"));

    w.key(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(w.counter(), QStringLiteral("2/3"));
    w.clock.advance(30s);
    w.grade(3); // Good
    QCOMPARE(w.state(1).phase, study::CardPhase::Learning);
    QCOMPARE(w.state(1).due, monday + 30s + 10min);
    QCOMPARE(w.state(0).due, monday + 1min);
    QCOMPARE(w.status()->text(), QStringLiteral("次回 12:10・復習 0・新規 1"));
    QCOMPARE(w.status()->toolTip(), QStringLiteral("次回 12:10・復習 0・新規 1・習得 2"));
    QCOMPARE(w.state(2).reps, 0);
    if (typing)
        QCOMPARE(field->toPlainText(), QStringLiteral("good night"));
    // Speech that shares the status bar's part leaves the figures there.
    w.key(Qt::Key_Up, Qt::ShiftModifier);
    QTest::qWait(1500);
    QCOMPARE(w.status()->text(), QStringLiteral("次回 12:10・復習 0・新規 1"));
    QVERIFY(w.f.messages.texts.isEmpty());
}

// With both pages due, the next due page is the one that has waited longest; once no page is due
// and no new page is left for today, the status bar says the review is done.
void TestStudyWindow::nextDuePageGoesToTheMostOverdue()
{
    StudyWindow w;
    w.f.settings.store().writeDword(QStringLiteral("StudyNewPerDay"), 2);
    QVERIFY(w.start());
    w.key(Qt::Key_Up, Qt::ControlModifier);
    w.grade(1); // the second page, due at 12:01
    w.key(Qt::Key_Down, Qt::ControlModifier);
    w.clock.advance(30s);
    w.grade(1); // the first page, due at 12:01:30
    w.key(Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(w.counter(), QStringLiteral("3/3"));

    w.clock.advance(5min);
    w.key(Qt::Key_F9);
    QCOMPARE(w.counter(), QStringLiteral("2/3"));
    QCOMPARE(w.duePages(), (std::vector<int> { 1, 0 }));
    w.grade(4); // Easy: days away
    w.key(Qt::Key_F9);
    QCOMPARE(w.counter(), QStringLiteral("1/3"));
    w.grade(4);
    QVERIFY(w.state(0).due > monday + 24h);
    // Two new pages a day, both introduced: nothing more today.
    w.key(Qt::Key_F9);
    QCOMPARE(w.counter(), QStringLiteral("1/3"));
    QCOMPARE(w.status()->text(), QStringLiteral("今日の復習は終わりました"));
}

// The review lesson on the lesson's test clock: it goes to the due pages in their order; the page
// graded in it leaves the due list, the page left without a grade stays due and nothing is logged
// for it.
void TestStudyWindow::reviewLessonLeavesUngradedPagesDue()
{
    auto lessonClock = std::make_unique<test::FakeLessonClock>();
    test::FakeLessonClock &time = *lessonClock;
    StudyWindow w(std::move(lessonClock));
    w.f.settings.store().writeDword(QStringLiteral("StudyNewPerDay"), 0);
    QVERIFY(w.start());
    w.key(Qt::Key_Up, Qt::ControlModifier);
    w.grade(1);
    w.key(Qt::Key_Down, Qt::ControlModifier);
    w.clock.advance(30s);
    w.grade(1);
    w.clock.advance(5min);
    QCOMPARE(w.duePages(), (std::vector<int> { 1, 0 }));
    lesson::LessonBinding &lessonBinding = w.f.parts->lessonBinding();

    w.key(Qt::Key_F8);
    QVERIFY(lessonBinding.reviewing());
    // The lesson's time moves a tenth of a second at each turn of the event loop.
    const auto runUntil = [&](const std::function<bool()> &done) {
        return QTest::qWaitFor(
            [&] {
                time.advanceBy(100ms);
                return done();
            },
            60000);
    };
    QVERIFY(runUntil([&] { return w.counter() == QStringLiteral("2/3"); }));
    w.grade(3); // Good, while the page is spoken
    QVERIFY(runUntil([&] { return w.counter() == QStringLiteral("1/3"); }));
    const qint64 secondPageShown = time.nowMs();
    QVERIFY(runUntil([&] { return !lessonBinding.reviewing(); }));
    // The page without a grade had its whole wait for one.
    QVERIFY(time.nowMs() - secondPageShown >= 5000);

    QCOMPARE(w.state(1).reps, 2);
    QVERIFY(w.state(1).due > w.clock.now());
    QCOMPARE(w.state(0).reps, 1);
    QCOMPARE(w.duePages(), std::vector<int> { 0 });
    QVERIFY(w.f.messages.texts.isEmpty());
}

// The menu's study export asks where to write and writes what the command line's export writes;
// a cancelled save dialog writes nothing.
void TestStudyWindow::studyExportFromTheMenu()
{
    StudyWindow w;
    QVERIFY(w.start());
    w.grade(3);
    w.key(Qt::Key_Up, Qt::ControlModifier);
    w.grade(1);
    QString answer;
    QString suggested;
    w.f.parts->studyBinding().setFileChooser([&](QWidget *, const QString &offered) {
        suggested = offered;
        return answer;
    });
    w.f.window->commands().send(shell::CommandId::StudyExport);
    QVERIFY(suggested.endsWith(QStringLiteral("cardeon-study.csv")));
    QVERIFY(QDir(w.folder.path()).entryList({ QStringLiteral("*.csv") }).contains(QStringLiteral("deck.csv")));
    QCOMPARE(QDir(w.folder.path()).entryList({ QStringLiteral("*.csv") }).size(), 1);

    answer = w.folder.filePath(QStringLiteral("study.csv"));
    w.f.window->commands().send(shell::CommandId::StudyExport);
    const QString expected = w.folder.filePath(QStringLiteral("expected.csv"));
    const auto rows = w.f.parts->study().run([](study::StudyService &service) { return service.exportRows(); });
    QCOMPARE(rows.size(), 2);
    QCOMPARE(study::StudyExport::writeFile(rows, expected), QString());
    QFile written(answer);
    QFile wanted(expected);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(wanted.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), wanted.readAll());
    QVERIFY(w.f.messages.texts.isEmpty());
}

// The study settings: a new daily limit shows at once in the figures and is stored; a cancelled
// dialog changes nothing.
void TestStudyWindow::settingsDialogChangesTheDay()
{
    StudyWindow w;
    QVERIFY(w.start());
    bool accept = false;
    w.f.parts->studyBinding().setDialogRunner([&](QDialog &dialog) {
        dialog.findChild<QSpinBox *>(QStringLiteral("NewPerDaySpin"))->setValue(1);
        dialog.findChild<QSpinBox *>(QStringLiteral("RetentionSpin"))->setValue(99); // above the range
        dialog.findChild<QSpinBox *>(QStringLiteral("GradeWaitSpin"))->setValue(8);
        dialog.done(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    w.f.window->commands().send(shell::CommandId::StudySettings);
    QCOMPARE(w.status()->text(), QStringLiteral("復習 0・新規 3・習得 0"));
    std::int32_t stored = -1;
    QVERIFY(!w.f.settings.store().readDword(QStringLiteral("StudyNewPerDay"), stored));

    accept = true;
    w.f.window->commands().send(shell::CommandId::StudySettings);
    QCOMPARE(w.status()->text(), QStringLiteral("復習 0・新規 1・習得 0"));
    const study::StudyPreferences &chosen = w.f.parts->studyBinding().preferences();
    QCOMPARE(chosen.newPerDay, 1);
    QCOMPARE(chosen.retentionPercent, 97);
    QCOMPARE(chosen.gradeWaitSeconds, 8);
    QVERIFY(w.f.settings.store().readDword(QStringLiteral("StudyNewPerDay"), stored));
    QCOMPARE(stored, 1);
}

// The status bar's figures change language with the interface, the tip's longer text too.
void TestStudyWindow::statusFollowsTheLanguage()
{
    language::InterfaceTranslators translators(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    StudyWindow w;
    QVERIFY(w.start());
    w.grade(1);
    QVERIFY(translators.use(language::InterfaceLanguage::English));
    QTRY_COMPARE(w.status()->text(), QStringLiteral("Next 12:01 · Due 0 · New 2"));
    QCOMPARE(w.status()->toolTip(), QStringLiteral("Next 12:01 · Due 0 · New 2 · Learned 1"));
    QVERIFY(translators.use(language::InterfaceLanguage::Japanese));
    QTRY_COMPARE(w.status()->text(), QStringLiteral("次回 12:01・復習 0・新規 2"));
}

QTEST_MAIN(TestStudyWindow)
#include "test_study_window.moc"
