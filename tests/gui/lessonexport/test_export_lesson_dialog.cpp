// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/widgets/ExportLessonDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace cardeon::lessonexport;
using cardeon::lesson::LessonOrder;

// Fills the export dialog through its named controls and reads the result back from choices(),
// without running it modally. The tests follow how the controls act on each other: the format sets
// the ending of the target, a chosen file name sets the format, and the page range decides whether
// page count and order can be edited. The metatype declaration lets SoundFormat be a column type
// in the data rows.
Q_DECLARE_METATYPE(cardeon::lessonexport::SoundFormat)

// The dialog of a lesson written to a file, filled as a learner fills it, never shown modally.
class TestExportLessonDialog : public QObject
{
    Q_OBJECT
private slots:
    // Checks the opening state first, then clicks through the controls as a user would, and
    // compares the fields of choices() at the end.
    void showsTheStartAndGivesWhatWasChosen()
    {
        ExportChoices start;
        start.target = QStringLiteral("/music/deck");
        ExportLessonDialog dialog(start, 7);
        // The start target has no ending; the dialog adds the one of the starting format as it
        // opens.
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->text(), QStringLiteral("/music/deck.opus"));
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("PageOrderRadio"))->isChecked());
        QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("WholeDeckRadio"))->isChecked());
        auto *pages = dialog.findChild<QSpinBox *>(QStringLiteral("PageCountSpin"));
        // The page count can be edited only once the range that uses it is picked. Its upper limit
        // is the 7 passed to the constructor.
        QVERIFY(!pages->isEnabled());
        QCOMPARE(pages->maximum(), 7);

        dialog.findChild<QRadioButton *>(QStringLiteral("RandomOrderRadio"))->click();
        dialog.findChild<QRadioButton *>(QStringLiteral("PagesFromCurrentRadio"))->click();
        QVERIFY(pages->isEnabled());
        pages->setValue(5);
        dialog.findChild<QSpinBox *>(QStringLiteral("RepeatSpin"))->setValue(3);
        // Picks by position: index 2 has to be FLAC for the checks below, so a format inserted
        // before it breaks this test.
        dialog.findChild<QComboBox *>(QStringLiteral("FormatCombo"))->setCurrentIndex(2);

        const ExportChoices chosen = dialog.choices();
        QCOMPARE(chosen.order, LessonOrder::Random);
        QCOMPARE(chosen.range, PageRangeKind::PagesFromCurrent);
        QCOMPARE(chosen.pages, 5);
        QCOMPARE(chosen.repeats, 3);
        QCOMPARE(chosen.format, SoundFormat::Flac);
        QCOMPARE(chosen.target, QStringLiteral("/music/deck.flac")); // the ending follows the format
    }

    void chosenFileBringsItsFormat_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<SoundFormat>("format");
        QTest::newRow("an MP3 name") << "/tmp/walk.mp3"
                                     << "/tmp/walk.mp3" << SoundFormat::Mp3;
        // Without an ending there is nothing to take a format from, so the starting Opus stays and
        // its ending is added.
        QTest::newRow("a name without ending keeps the format") << "/tmp/walk"
                                                                << "/tmp/walk.opus" << SoundFormat::Opus;
        // An empty name stands for a cancelled file choice.
        QTest::newRow("cancelled: nothing changes") << QString() << "/music/deck.opus" << SoundFormat::Opus;
    }

    void chosenFileBringsItsFormat()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QFETCH(SoundFormat, format);
        ExportChoices start;
        start.target = QStringLiteral("/music/deck");
        ExportLessonDialog dialog(start, 3);
        // Has to be set before the click. The replacement returns the row's name at once, so
        // Browse finishes without a file dialog waiting for input.
        dialog.setFileChooser([chosen](QWidget *, const QString &) { return chosen; });
        dialog.findChild<QPushButton *>(QStringLiteral("BrowseButton"))->click();
        QCOMPARE(dialog.choices().target, target);
        QCOMPARE(dialog.choices().format, format);
    }

    // Today's review is offered when the window studies, and only with pages due; it goes in the
    // order the pages are due, so the order is not asked. A stored choice of it falls back to the
    // whole deck on a day without review.
    void todaysReview_data()
    {
        QTest::addColumn<int>("duePages"); // -1: no study to ask
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("choosable");
        QTest::addColumn<QString>("text");
        QTest::newRow("pages due") << 4 << true << true << "今日の復習（4 ページ）(&D)";
        QTest::newRow("nothing due") << 0 << true << false << "今日の復習（0 ページ）(&D)";
        QTest::newRow("no study") << -1 << false << false << QString();
    }

    // The start asks for due pages in random order, two wishes that do not go together, so each
    // row shows which of them gives way.
    void todaysReview()
    {
        QFETCH(int, duePages);
        QFETCH(bool, offered);
        QFETCH(bool, choosable);
        QFETCH(QString, text);
        ExportChoices start;
        start.range = PageRangeKind::DuePages;
        start.order = LessonOrder::Random;
        start.target = QStringLiteral("/music/review");
        ExportLessonDialog dialog(start, 3, duePages);
        auto *due = dialog.findChild<QRadioButton *>(QStringLiteral("DuePagesRadio"));
        QCOMPARE(due != nullptr, offered);
        // Without a study the button does not exist at all, so the checks below would go through a
        // null pointer.
        if (!offered) {
            QCOMPARE(dialog.choices().range, PageRangeKind::WholeDeck);
            return;
        }
        QCOMPARE(due->text(), text);
        QCOMPARE(due->isEnabled(), choosable);
        QCOMPARE(due->isChecked(), choosable);
        QCOMPARE(dialog.choices().range, choosable ? PageRangeKind::DuePages : PageRangeKind::WholeDeck);
        // With 4 pages due, the review wins and Random becomes PageOrder. With 0 due, the range
        // falls back to the whole deck and Random is kept.
        QCOMPARE(dialog.choices().order, choosable ? LessonOrder::PageOrder : LessonOrder::Random);
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("RandomOrderRadio"))->isEnabled(), !choosable);
    }

    // Default choices have no target, so export starts disabled. Entering a name is enough to
    // enable it, with no other control touched.
    void noFileNoExport()
    {
        ExportLessonDialog dialog({}, 3);
        auto *exportButton = dialog.findChild<QPushButton *>(QStringLiteral("ExportButton"));
        QVERIFY(!exportButton->isEnabled());
        dialog.findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(QStringLiteral("walk.wav"));
        QVERIFY(exportButton->isEnabled());
    }
};

QTEST_MAIN(TestExportLessonDialog)
#include "test_export_lesson_dialog.moc"
