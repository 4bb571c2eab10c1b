// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/DisplaySettings.h"
#include "deck/widgets/DisplaySettingsDialog.h"
#include "support/TestSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace cardeon;

namespace {
// Runs the dialog over a test settings store and compares three places: the widgets, found by
// object name, the DisplaySettings object in memory, and the values in the store. The opening test
// writes values first and checks what the constructor makes of them. The closing test clears two
// boxes, leaves the dialog in one of three ways and checks whether the edits reached both memory
// and store. A missing check box ends the run through qFatal, so callers use the returned pointer
// without a null check.
QCheckBox *check(QDialog &dialog, const char *name)
{
    auto *box = dialog.findChild<QCheckBox *>(QString::fromLatin1(name));
    if (!box)
        qFatal("no check box %s", name);
    return box;
}
} // namespace

// The display settings dialog: its texts, how it opens, and that OK and the close box store
// every box while Esc does nothing.
class TestDisplaySettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheStoredSettings();
    void closing_data();
    void closing();
};

void TestDisplaySettingsDialog::opensWithTheStoredSettings()
{
    test::TestSettings settings;
    settings.store().writeDword(QStringLiteral("DSet2"), 0);
    settings.store().writeDword(QStringLiteral("DTitle"), 1);
    deck::DisplaySettings memory;
    deck::DisplaySettingsDialog dialog(memory, &settings.store());

    QCOMPARE(dialog.windowTitle(), QStringLiteral("表示項目/非表示項目"));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("ページ変更直後に表示する項目"));
    QCheckBox *title = check(dialog, "TitleCheck");
    QCOMPARE(title->text(), QStringLiteral("Title（常に表示）"));
    // Title can't be switched off, so its box is disabled and shows the partial state, neither on
    // nor off.
    QCOMPARE(title->checkState(), Qt::PartiallyChecked);
    QVERIFY(!title->isEnabled());
    QCOMPARE(check(dialog, "SubTitleCheck")->text(), QStringLiteral("SubTitle"));
    QCOMPARE(check(dialog, "FirstCheck")->text(), QStringLiteral("1st Language"));
    QCOMPARE(check(dialog, "SecondCheck")->text(), QStringLiteral("2nd Language"));
    QCOMPARE(check(dialog, "MemoCheck")->text(), QStringLiteral("Memorandom"));
    QCOMPARE(check(dialog, "HeaderRowCheck")->text(), QStringLiteral("データの１行目を項目名にする。"));
    // The stored 0 under DSet2 clears this box. DSet1 was not written, so FirstCheck shows the
    // default, checked.
    QVERIFY(check(dialog, "SecondCheck")->isChecked() == false);
    QVERIFY(check(dialog, "FirstCheck")->isChecked());
    QVERIFY(check(dialog, "HeaderRowCheck")->isChecked());
    // Constructing the dialog already copies the store into memory; DSet2 lands at index 2.
    QCOMPARE(memory.shown[2], 0);
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("OkButton"));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->isDefault());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A child of a hidden dialog reports itself invisible anyway, so this means something only
    // after show().
    QVERIFY(!check(dialog, "HeaderRowCheck")->isVisible());
}

void TestDisplaySettingsDialog::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stored");
    QTest::newRow("OK button") << "ok" << true;
    QTest::newRow("close box acts as OK") << "close" << true;
    QTest::newRow("Esc does nothing") << "escape" << false;
}

void TestDisplaySettingsDialog::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, stored);

    test::TestSettings settings;
    settings.store().writeDword(QStringLiteral("DTitle"), 1);
    deck::DisplaySettings memory;
    deck::DisplaySettingsDialog dialog(memory, &settings.store());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    check(dialog, "SecondCheck")->setChecked(false);
    check(dialog, "MemoCheck")->setChecked(false);

    if (how == QLatin1String("ok"))
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
    else if (how == QLatin1String("close"))
        dialog.close();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);

    // The value that says whether edits are stored also says whether the dialog closes: after Esc
    // it must stay open.
    QCOMPARE(dialog.isVisible(), !stored);
    std::int32_t second = -1;
    std::int32_t memo = -1;
    std::int32_t first = -1;
    std::int32_t headerRow = -1;
    // DSet2 was absent at the start, so finding it now proves that the dialog wrote it; after Esc
    // the read must return false.
    QCOMPARE(settings.store().readDword(QStringLiteral("DSet2"), second), stored);
    settings.store().readDword(QStringLiteral("DSet3"), memo);
    settings.store().readDword(QStringLiteral("DSet1"), first);
    settings.store().readDword(QStringLiteral("DTitle"), headerRow);
    // Holds in all three rows: Esc leaves the 1 written above, and storing writes the hidden box's
    // checked state back.
    QCOMPARE(headerRow, 1);
    if (stored) {
        QCOMPARE(second, 0);
        QCOMPARE(memo, 0);
        QCOMPARE(first, 1);
        // Index 1 to 3 match DSet1 to DSet3: the two cleared boxes give the zeros at 2 and 3.
        QCOMPARE(memory.shown, (std::array<std::int32_t, 4> { 1, 1, 0, 0 }));
        QCOMPARE(memory.headerRow, 1);
    } else {
        // Edits stay in the widgets until the dialog stores them, so memory keeps its four ones.
        QCOMPARE(memory.shown, (std::array<std::int32_t, 4> { 1, 1, 1, 1 }));
    }
}

QTEST_MAIN(TestDisplaySettingsDialog)
#include "test_display_settings_dialog.moc"
