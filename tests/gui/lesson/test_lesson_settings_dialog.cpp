// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/LessonSettings.h"
#include "lesson/widgets/LessonSettingsDialog.h"
#include "support/TestSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace cardeon;
using lesson::LessonSettings;
using lesson::LessonSettingsDialog;

namespace {

// Drives the lesson settings dialog through the object names of its controls, over a temporary
// settings store, and holds three things against each other: what the widgets show, what the
// LessonSettings object contains and what the store contains. The lookup helpers end the run when
// a named control is missing, so their result is used without a check. shown() folds the dialog's
// state into one string, which lets a test or a data row state the expected state in a single
// comparison. The store is made before the settings and the dialog, because the dialog is given
// both.
QComboBox *pauseList(QWidget &dialog, const QString &name)
{
    auto *list = dialog.findChild<QComboBox *>(name);
    if (!list)
        qFatal("no pause list %s", qPrintable(name));
    return list;
}

// Looks for the common base class, so check boxes, radio buttons and push buttons are all found by
// the same helper. A missing name ends the process through qFatal, so null is never returned.
QAbstractButton *button(QWidget &dialog, const QString &name)
{
    auto *found = dialog.findChild<QAbstractButton *>(name);
    if (!found)
        qFatal("no button %s", qPrintable(name));
    return found;
}

// The order counts twice: shown() prints the indexes in this order, and acceptStores() gives list
// i the index i + 25.
const QStringList pauseNames { "NPEditPre", "NPEdit1", "NPEdit2", "NPEdit3", "NPEdit4", "NPEdit5" };
// The position here is the digit position in shown(): a checked NPCheckCC, sixth in the list, is
// the sixth digit, as in 1010010.
const QStringList checkNames { "NPCheck1", "NPCheck2", "NPCheck3", "NPCheck4", "NPCheckDP", "NPCheckCC", "NPCheckNP" };

// What the dialog shows, as one line: the six pause indexes, the seven boxes, the reveal point.
QString shown(QWidget &dialog)
{
    QStringList parts;
    for (const QString &name : pauseNames)
        parts.append(QString::number(pauseList(dialog, name)->currentIndex()));
    QString boxes;
    for (const QString &name : checkNames)
        boxes.append(button(dialog, name)->isChecked() ? '1' : '0');
    parts.append(boxes);
    // Ends as 0 when no reveal point is checked, as 1 to 5 for a single one, and as -1 when
    // several are.
    int point = 0;
    for (int i = 1; i <= 5; ++i) {
        // With 2 and 4 both checked, point goes from 0 to 2 and then to -1; it stays -1 from there
        // on, since it is no longer 0.
        if (button(dialog, QString("NPSentaku%1").arg(i))->isChecked())
            point = point == 0 ? i : -1;
    }
    parts.append(QString::number(point));
    return parts.join(' ');
}

// The value starts at -999, which no test expects, so a read that leaves it untouched fails the
// comparison instead of passing as a 0.
std::int32_t storedValue(shell::SettingsStore &store, const QString &name)
{
    std::int32_t value = -999;
    store.readDword(name, value);
    return value;
}

} // namespace

// The lesson settings dialog: what it shows, what OK and the close box store, and Esc.
class TestLessonSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void defaultsWithEmptyStore();
    void texts();
    void pauseListsHoldZeroToThirty();
    void acceptStores_data();
    void acceptStores();
    void escapeDoesNothing();
    void storedValuesAreShown_data();
    void storedValuesAreShown();
    void revealPointsAreOneGroup();
    void optionsSitInsideTheirBox();
};

void TestLessonSettingsDialog::defaultsWithEmptyStore()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    // Read as: pause lists at 0, 2, 0, 0, 0, 0, then NPCheck1 and NPCheck3 checked, then reveal
    // point 3. The data rows further down change one part of this line at a time.
    QCOMPARE(shown(dialog), QString("0 2 0 0 0 0 1010000 3"));
    QCOMPARE(dialog.windowTitle(), QString("レッスンの設定"));
    QVERIFY(store.store().names().isEmpty()); // opening stores nothing
}

void TestLessonSettingsDialog::texts()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    // findChildren walks the object tree, so the comparison pins the order of the labels among the
    // dialog's children as well as their wording.
    QStringList labels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        labels.append(label->text());
    const QStringList expected { "No.", "言語", "音声読\nみ上げ\nの有無", "音声読み上\nげ後の休止\n\u3000\u3000（秒）",
        "非表示項目\nを表示する\nタイミング", "0", "音声読み上げ前", "1", "1st Lang（1回目）", "2", "1st Lang（2回目）",
        "3", "2nd Lang（1回目）", "4", "2nd Lang（2回目）", "音声読み上げ後", "非表示項目表示直後の休憩（秒）",
        "非表示項目は最後まで表示しない" };
    QCOMPARE(labels, expected);
    QCOMPARE(button(dialog, "NPCheckCC")->text(), QString("１サイクルでレッスンを修了する"));
    QCOMPARE(button(dialog, "NPCheckNP")->text(), QString("現在のページから始める"));
    auto *ok = dialog.findChild<QPushButton *>("OkButton");
    QVERIFY(ok);
    QCOMPARE(ok->text(), QString("&OK"));
    QVERIFY(ok->isDefault());
}

// Entry i reads as the number i, so an index and the number of seconds are the same. The other
// tests rely on this when they compare list indexes with stored pauses.
void TestLessonSettingsDialog::pauseListsHoldZeroToThirty()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    QStringList entries;
    // The numbers are padded to two places: 5 becomes a space and 5, while 30 stays as it is. That
    // gives 31 entries.
    for (int i = 0; i <= 30; ++i)
        entries.append(QString::asprintf("%2d", i));
    for (const QString &name : pauseNames) {
        QComboBox *list = pauseList(dialog, name);
        QVERIFY(!list->isEditable());
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        QCOMPARE(items, entries);
    }
}

void TestLessonSettingsDialog::acceptStores_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK button") << false;
    QTest::newRow("close box acts as OK") << true;
}

// Changes every control away from its default, leaves the dialog by the way the row names, and
// then checks the settings object and the store separately.
void TestLessonSettingsDialog::acceptStores()
{
    QFETCH(bool, closeBox);
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    dialog.show();
    // The six lists get 25 to 30, all different, so two pauses stored under each other's names
    // would show. The last one lands on 30, the highest entry.
    for (int i = 0; i < pauseNames.size(); ++i)
        pauseList(dialog, pauseNames.at(i))->setCurrentIndex(i + 25);
    // Toggling turns the default 1010000 into 0101111, which is where the stepOn values 0, 1, 0, 1
    // and the three ones below come from.
    for (const QString &name : checkNames)
        button(dialog, name)->toggle();
    button(dialog, "NPSentaku5")->setChecked(true);
    if (closeBox)
        QVERIFY(dialog.close());
    else
        QTest::mouseClick(dialog.findChild<QPushButton *>("OkButton"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    LessonSettings expected;
    expected.pauseBeforeSpeaking = 25;
    expected.pauseAfterStep = { 26, 27, 28, 29 };
    expected.restAfterReveal = 30;
    expected.stepOn = { 0, 1, 0, 1 };
    expected.neverReveal = 1;
    expected.onePageOnly = 1;
    expected.startOnCurrentPage = 1;
    expected.revealPoint = 5;
    QCOMPARE(settings, expected); // in memory for the next lesson
    // A fresh object starts from the defaults, so the changed values can reach it only through the
    // store.
    LessonSettings reread;
    reread.read(store.store());
    QCOMPARE(reread, expected); // and after a restart
    QCOMPARE(storedValue(store.store(), "NPEdit5"), 30);
    QCOMPARE(storedValue(store.store(), "NPCheckNP"), 1);
}

void TestLessonSettingsDialog::escapeDoesNothing()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The edit comes before Esc on purpose: if Esc stored or applied anything, the two checks on
    // the store and the settings would see it.
    pauseList(dialog, "NPEdit1")->setCurrentIndex(9);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(store.store().names().isEmpty());
    QCOMPARE(settings.pauseAfterStep.at(0), 2);
    // Accepting afterwards shows that Esc did not throw the edit away either: the 9 is still in
    // the list and is stored now.
    dialog.accept();
    QCOMPARE(storedValue(store.store(), "NPEdit1"), 9);
}

// Each row writes one value before the dialog opens, gives the whole line shown() must return, and
// the value found under the same name after OK. The last one differs from the first where the
// dialog corrects what it read.
void TestLessonSettingsDialog::storedValuesAreShown_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("storedAfterOk");

    QTest::newRow("pause before speaking") << "NPEditPre" << 12 << "12 2 0 0 0 0 1010000 3" << 12;
    // 45 is shown as 30, and OK writes the 30 back, so the stored value is corrected as well.
    QTest::newRow("pause out of range is clamped") << "NPEdit2" << 45 << "0 2 30 0 0 0 1010000 3" << 30;
    QTest::newRow("negative pause is clamped") << "NPEdit5" << -1 << "0 2 0 0 0 0 1010000 3" << 0;
    QTest::newRow("step 1 off") << "NPCheck1" << 0 << "0 2 0 0 0 0 0010000 3" << 0;
    QTest::newRow("any non-zero checks a box") << "NPCheckCC" << 7 << "0 2 0 0 0 0 1010010 3" << 1;
    QTest::newRow("reveal point 1") << "NPSentaku" << 1 << "0 2 0 0 0 0 1010000 1" << 1;
    QTest::newRow("reveal point outside 1 to 5 checks none and is kept")
        << "NPSentaku" << 9 << "0 2 0 0 0 0 1010000 0" << 9;
}

void TestLessonSettingsDialog::storedValuesAreShown()
{
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, storedAfterOk);

    test::TestSettings store;
    // Has to come before the dialog is built. The settings object holds only defaults, so the
    // row's value can reach the screen only through the store.
    store.store().writeDword(name, stored);
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    // The leading :: is needed because the fetched column named shown hides the function.
    QCOMPARE(::shown(dialog), shown);
    dialog.accept();
    QCOMPARE(storedValue(store.store(), name), storedAfterOk);
}

// Reveal point 3 is checked by default. If the buttons were not exclusive, clicking 2 would leave
// both checked and the last field would be -1 instead of 2.
void TestLessonSettingsDialog::revealPointsAreOneGroup()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    dialog.show();
    QTest::mouseClick(button(dialog, "NPSentaku2"), Qt::LeftButton);
    QCOMPARE(shown(dialog).section(' ', -1), QString("2"));
    dialog.accept();
    QCOMPARE(settings.revealPoint, 2);
}

// Every option row keeps clear of the box's edges, the last one too.
void TestLessonSettingsDialog::optionsSitInsideTheirBox()
{
    test::TestSettings store;
    LessonSettings settings;
    LessonSettingsDialog dialog(settings, store.store());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *box = dialog.findChild<QFrame *>("OptionsBox");
    QVERIFY(box);
    // contentsRect() is in the box's own coordinates; adding pos() moves it into those of the
    // box's parent. The comparison with an option's geometry() holds only while the options have
    // that same parent.
    const QRect inside = box->contentsRect().translated(box->pos());
    constexpr int clearance = 3;
    for (const char *name : { "NPEdit5", "NPCheckDP", "NPCheckCC", "NPCheckNP" }) {
        auto *option = dialog.findChild<QWidget *>(name);
        QVERIFY2(option, name);
        const QRect rect = option->geometry();
        QVERIFY2(rect.top() >= inside.top() + clearance, name);
        QVERIFY2(rect.bottom() <= inside.bottom() - clearance, name);
    }
    QVERIFY(dialog.findChild<QPushButton *>("OkButton")->geometry().top() > box->geometry().bottom());
}

QTEST_MAIN(TestLessonSettingsDialog)
#include "test_lesson_settings_dialog.moc"
