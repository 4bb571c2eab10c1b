// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "Art.h"
#include "deck/DeckDocument.h"
#include "deck/DisplaySettings.h"
#include "deck/PageTableModel.h"
#include "deck/widgets/DisplaySettingsDialog.h"
#include "language/InterfaceTranslators.h"
#include "lesson/LessonSettings.h"
#include "lesson/widgets/LessonSettingsDialog.h"
#include "lessonexport/widgets/ExportLessonDialog.h"
#include "study/widgets/StudySettingsDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace cardeon;
using language::InterfaceLanguage;

// Shows windows and dialogs in Japanese and in English and compares the words, pictures and number
// units on them with expected ones. Each test first switches the language through a single
// InterfaceTranslators object held by the class, and only then builds its widgets, so they are
// created in that language. The helpers reduce a control to its words, or a picture to a
// comparable image. Because the translators outlive a test, the language is set back to Japanese
// after every run. The metatype declaration lets a language travel through a data column.
Q_DECLARE_METATYPE(cardeon::language::InterfaceLanguage)

namespace {

// What a control says: a label's or button's text, else its spoken name.
QString wordsOf(const QWidget *control)
{
    // A label that shows a picture has no text, so it falls through to the spoken name at the end.
    if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->text().isEmpty())
        return label->text();
    // A button with only an icon has empty text and falls through in the same way.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control); button && !button->text().isEmpty())
        return button->text();
    // Text fields end here as well, since they are neither labels nor buttons.
    return control->accessibleName();
}

// The picture a button shows, in one pixel format for comparing.
QImage imageOf(const QPushButton *button)
{
    // QImage compares size and format along with the pixels, so both pictures must go through the
    // same conversion before they can be equal.
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The ratio has to be that of the button under test, or the two images could differ in pixel size
// although they show the same drawing.
QImage pictureOf(const char *name, qreal ratio)
{
    return art::pixmap(QString::fromLatin1(name), ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The words of the interface in both languages: each field has one name on every screen, a
// number takes the form that goes with it, and every choice has words beside it.
class TestInterfaceWords : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the tests and cleanup after each run of a test, once
    // per data row. A slot ending in _data fills the rows for the slot it is named after.
    void initTestCase();
    void cleanup();
    void fieldNames_data();
    void fieldNames();
    void memorandumPictureFollowsTheLanguage();
    void everyRevealPointHasARowLabel_data();
    void everyRevealPointHasARowLabel();
    void unitsAgreeWithTheirNumbers_data();
    void unitsAgreeWithTheirNumbers();

private:
    // Kept out of the slots, since Qt Test would otherwise run a private slot as a test.
    void use(InterfaceLanguage language);

    // Filled by initTestCase and kept for all tests; use() must not be called before that.
    std::unique_ptr<language::InterfaceTranslators> m_translators;
};

void TestInterfaceWords::initTestCase()
{
    m_translators = std::make_unique<language::InterfaceTranslators>(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Runs after a failed test too, so an English row cannot leave its language to the next test.
void TestInterfaceWords::cleanup() { use(InterfaceLanguage::Japanese); }

// QVERIFY returns from this helper only: a failed switch is recorded, but the calling test still
// goes on to its next line.
void TestInterfaceWords::use(InterfaceLanguage language) { QVERIFY(m_translators->use(language)); }

void TestInterfaceWords::fieldNames_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::addColumn<QString>("subTitle");
    // Expected only of the check box in the display settings dialog. The main window and the page
    // editor are compared with "Memorandum" in both languages.
    QTest::addColumn<QString>("memorandum");
    // The Japanese interface keeps the texts its users know, the label art's "Memorandom" among
    // them; in English that reads as a typo, so every screen says "Memorandum".
    QTest::newRow("Japanese") << InterfaceLanguage::Japanese << QStringLiteral("SubTitle")
                              << QStringLiteral("Memorandom");
    QTest::newRow("English") << InterfaceLanguage::English << QStringLiteral("SubTitle")
                             << QStringLiteral("Memorandum");
}

void TestInterfaceWords::fieldNames()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(QString, subTitle);
    QFETCH(QString, memorandum);
    use(language);

    test::MainWindowFixture f;
    QVERIFY(f.start(QSize(600, 580)));
    QCOMPARE(wordsOf(f.control("SubTitleLabel")), QStringLiteral("SubTitle"));
    QCOMPARE(wordsOf(f.control("SubTitleEdit")), QStringLiteral("SubTitle"));
    QCOMPARE(wordsOf(f.control("MemoLabel")), QStringLiteral("Memorandum"));
    QCOMPARE(wordsOf(f.control("MemoEdit")), QStringLiteral("Memorandum"));

    // Default settings are enough, because only the words of the check boxes are read.
    deck::DisplaySettings display;
    deck::DisplaySettingsDialog dialog(display, &f.settings.store());
    QCOMPARE(wordsOf(dialog.findChild<QCheckBox *>(QStringLiteral("SubTitleCheck"))), subTitle);
    QCOMPARE(wordsOf(dialog.findChild<QCheckBox *>(QStringLiteral("MemoCheck"))), memorandum);

    // The page editor's columns.
    const deck::PageTableModel pages { deck::DeckDocument() };
    // Column headers do not depend on pages, so the model is built on an empty document. Columns
    // count from 0, which makes these the second and the fifth.
    QCOMPARE(pages.headerData(1, Qt::Horizontal).toString(), QStringLiteral("SubTitle"));
    QCOMPARE(pages.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Memorandum"));
}

void TestInterfaceWords::memorandumPictureFollowsTheLanguage()
{
    use(InterfaceLanguage::English);
    test::MainWindowFixture f;
    QVERIFY(f.start(QSize(600, 580)));
    auto *label = f.control<QPushButton>("MemoLabel");
    QVERIFY(label);
    const QImage english = pictureOf("MEMO_EN", label->devicePixelRatioF());
    const QImage japanese = pictureOf("MEMO", label->devicePixelRatioF());
    // Were the two pictures equal, the comparisons below would pass without any switch having
    // happened.
    QVERIFY(english != japanese);
    QCOMPARE(imageOf(label), english);

    // The language switch in the settings menu changes it at once, both ways.
    use(InterfaceLanguage::Japanese);
    // The window stays open during the switch, so the check is repeated while events are processed
    // until the new picture arrives or the time runs out.
    QTRY_COMPARE(imageOf(label), japanese);
    use(InterfaceLanguage::English);
    QTRY_COMPARE(imageOf(label), english);
}

void TestInterfaceWords::everyRevealPointHasARowLabel_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    QTest::newRow("Japanese") << InterfaceLanguage::Japanese;
    QTest::newRow("English") << InterfaceLanguage::English;
}

void TestInterfaceWords::everyRevealPointHasARowLabel()
{
    QFETCH(InterfaceLanguage, language);
    use(language);
    test::TestSettings settings;
    lesson::LessonSettings lessonSettings;
    lesson::LessonSettingsDialog dialog(lessonSettings, settings.store());
    // The test reads rows and columns, so the dialog's top layout itself must be a grid; any other
    // layout gives null here.
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);

    // Points count from 1 and include the last one; the number is appended to the common name to
    // find each radio button.
    for (int point = 1; point <= lesson::LessonSettings::lastRevealPoint; ++point) {
        const QString name = lesson::LessonSettings::revealPointName() + QString::number(point);
        auto *radio = dialog.findChild<QRadioButton *>(name);
        QVERIFY2(radio, qPrintable(name));
        int row = -1;
        int column = -1;
        int rows = 0;
        int columns = 0;
        // For a radio outside this grid indexOf gives -1 and row stays at -1. No cell is then
        // found, and the check below fails with the point's name.
        grid->getItemPosition(grid->indexOf(radio), &row, &column, &rows, &columns);
        // The words of the radio's row: the language column, as in the rows of the steps.
        const QLayoutItem *cell = grid->itemAtPosition(row, 1);
        // The cell is null where the grid is empty, and its widget is null where it holds a spacer
        // or a nested layout. Both count as a row without words.
        const auto *label = cell ? qobject_cast<const QLabel *>(cell->widget()) : nullptr;
        QVERIFY2(label, qPrintable(name + QStringLiteral(" stands in a row without words")));
        QVERIFY2(!label->text().trimmed().isEmpty(), qPrintable(name));
    }
    const auto *after = dialog.findChild<QLabel *>(QStringLiteral("StepLabel5"));
    QVERIFY(after);
    QCOMPARE(after->text(),
        language == InterfaceLanguage::English ? QStringLiteral("After speaking") : QStringLiteral("音声読み上げ後"));
}

void TestInterfaceWords::unitsAgreeWithTheirNumbers_data()
{
    QTest::addColumn<InterfaceLanguage>("language");
    // Chooses the dialog: true for the study settings, false for the lesson export. The two
    // constants below let the rows say this in words.
    QTest::addColumn<bool>("studySettings");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    const auto english = InterfaceLanguage::English;
    const auto japanese = InterfaceLanguage::Japanese;
    const bool exportDialog = false;
    const bool studySettings = true;
    // English has a form for 1 and another for the rest, so 1 gives "1 page" and 2 gives "2
    // pages".
    QTest::newRow("one page") << english << exportDialog << QStringLiteral("PageCountSpin") << 1
                              << QStringLiteral("1 page");
    QTest::newRow("two pages") << english << exportDialog << QStringLiteral("PageCountSpin") << 2
                               << QStringLiteral("2 pages");
    QTest::newRow("once") << english << exportDialog << QStringLiteral("RepeatSpin") << 1 << QStringLiteral("1 time");
    QTest::newRow("three times") << english << exportDialog << QStringLiteral("RepeatSpin") << 3
                                 << QStringLiteral("3 times");
    // Japanese uses one form for every number, so 1 is shown with the same unit as any other
    // count.
    QTest::newRow("Japanese pages") << japanese << exportDialog << QStringLiteral("PageCountSpin") << 1
                                    << QStringLiteral("1 ページ");
    QTest::newRow("Japanese times") << japanese << exportDialog << QStringLiteral("RepeatSpin") << 2
                                    << QStringLiteral("2 回");
    QTest::newRow("one new page a day") << english << studySettings << QStringLiteral("NewPerDaySpin") << 1
                                        << QStringLiteral("1 page");
    // Zero takes the plural in English, "0 pages".
    QTest::newRow("no new page a day") << english << studySettings << QStringLiteral("NewPerDaySpin") << 0
                                       << QStringLiteral("0 pages");
    QTest::newRow("new pages a day") << english << studySettings << QStringLiteral("NewPerDaySpin") << 30
                                     << QStringLiteral("30 pages");
    QTest::newRow("Japanese new pages a day")
        << japanese << studySettings << QStringLiteral("NewPerDaySpin") << 1 << QStringLiteral("1 ページ");
}

void TestInterfaceWords::unitsAgreeWithTheirNumbers()
{
    QFETCH(InterfaceLanguage, language);
    QFETCH(bool, studySettings);
    QFETCH(QString, spin);
    QFETCH(int, value);
    QFETCH(QString, shown);
    use(language);
    if (studySettings) {
        study::StudyPreferences start;
        // None of the study rows uses 20, so setValue always makes a real change and the unit has
        // to follow it.
        start.newPerDay = 20;
        study::StudySettingsDialog dialog(start);
        auto *box = dialog.findChild<QSpinBox *>(spin);
        QVERIFY(box);
        box->setValue(value);
        QCOMPARE(box->text(), shown);
        return;
    }
    lessonexport::ExportChoices start;
    start.pages = 3;
    // The row "Japanese times" also asks for 2, so there setValue changes nothing and the box must
    // show the right unit from the start.
    start.repeats = 2;
    lessonexport::ExportLessonDialog dialog(start, 10);
    auto *box = dialog.findChild<QSpinBox *>(spin);
    QVERIFY(box);
    box->setValue(value);
    QCOMPARE(box->text(), shown);

    // The message after an export counts its pages the same way.
    const QString done = QCoreApplication::translate(
        "cardeon::lessonexport::LessonExportBinding", "レッスンを書き出しました（%n ページ、%1）。\n%2", "", value);
    // The row's value serves as the page count here even when it was meant for repeats: 1 must
    // give "(1 page," and 3 must give "(3 pages,". Only the beginning is compared, because the
    // later places of the text are not filled in.
    if (language == InterfaceLanguage::English)
        QVERIFY2(done.startsWith(QStringLiteral("The lesson was exported (%1 page%2,")
                                     .arg(value)
                                     .arg(value == 1 ? QString() : QStringLiteral("s"))),
            qPrintable(done));
}

// Creates the QApplication that widgets need. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestInterfaceWords)
#include "test_interface_words.moc"
