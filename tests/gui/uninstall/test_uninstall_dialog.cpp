// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/UninstallDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using cardeon::uninstall::UninstallDialog;

// The question before anything is removed: its texts, and every way of answering it.
class TestUninstallDialog : public QObject
{
    Q_OBJECT
private slots:
    void texts();
    void answers_data();
    void answers();
};

void TestUninstallDialog::texts()
{
    UninstallDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("cardeon"));
    // The label is found by its object name, so "Question" has to stay the same here and in the
    // dialog.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Question"))->text(),
        QStringLiteral("cardeonをアンインストールしますか？"));
    QCOMPARE(dialog.yesButton()->text(), QStringLiteral("はい(&Y)"));
    QCOMPARE(dialog.noButton()->text(), QStringLiteral("いいえ(&N)"));
    // Enter goes to the default button, which the "Enter takes the default, yes" row of
    // answers_data() relies on.
    QVERIFY(dialog.yesButton()->isDefault());
    QVERIFY(!dialog.noButton()->isDefault());
    // With neither a close button nor a system menu, the title bar offers no answer beside the two
    // buttons.
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(dialog.size(), QSize(240, 120));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The expected corner is half the screen less half the dialog's 240 by 120: on a 1920 by 1080
    // screen that is (840, 480).
    QCOMPARE(dialog.pos(), QPoint(screen.width() / 2 - 120, screen.height() / 2 - 60));
}

void TestUninstallDialog::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes button") << QStringLiteral("click yes") << UninstallDialog::yesResult;
    QTest::newRow("No button") << QStringLiteral("click no") << UninstallDialog::noResult;
    QTest::newRow("Esc key means no") << QStringLiteral("Esc") << UninstallDialog::noResult;
    QTest::newRow("Enter takes the default, yes") << QStringLiteral("Enter") << UninstallDialog::yesResult;
    QTest::newRow("Alt+Y") << QStringLiteral("Alt+Y") << UninstallDialog::yesResult;
    QTest::newRow("Alt+N") << QStringLiteral("Alt+N") << UninstallDialog::noResult;
}

void TestUninstallDialog::answers()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    UninstallDialog dialog;
    // show() returns at once, where exec() would block in its own event loop before any click or
    // key could be sent.
    dialog.show();
    // Shortcuts such as Alt+Y are matched against the active window, so the keys must wait until
    // the dialog is active.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // The first four names are matched whole. What remains goes to the last branch, which looks at
    // the final letter alone, so a new row needs its own branch unless it is an Alt+Y or Alt+N
    // key.
    if (how == QLatin1String("click yes"))
        QTest::mouseClick(dialog.yesButton(), Qt::LeftButton);
    else if (how == QLatin1String("click no"))
        QTest::mouseClick(dialog.noButton(), Qt::LeftButton);
    else if (how == QLatin1String("Esc"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else if (how == QLatin1String("Enter"))
        QTest::keyClick(&dialog, Qt::Key_Return);
    else
        QTest::keyClick(&dialog, how.endsWith(QLatin1Char('Y')) ? Qt::Key_Y : Qt::Key_N, Qt::AltModifier);

    // A mnemonic presses its button briefly before it clicks.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

QTEST_MAIN(TestUninstallDialog)
#include "test_uninstall_dialog.moc"
