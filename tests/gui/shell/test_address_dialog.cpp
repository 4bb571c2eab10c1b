// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/AddressDialog.h"
#include "shell/widgets/MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cardeon;

// The message that names what the desktop could not open, with its address ready to copy.
class TestAddressDialog : public QObject
{
    Q_OBJECT
private slots:
    void addressComesSelectedToCopy_data();
    void addressComesSelectedToCopy();
    void messageBoxesShowIt();
};

void TestAddressDialog::addressComesSelectedToCopy_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a file") << QStringLiteral("/home/learner/decks/旅行の英語.csv");
    QTest::newRow("a web page") << QStringLiteral("https://example.org/cardeon/how.html");
    // More than 200 characters, so selecting and copying are checked on the whole text and not
    // only on a short one.
    QTest::newRow("a long path") << QStringLiteral("/media/learner/usb/") + QString(200, QLatin1Char('x'));
}

// Shows the dialog for real, since focus needs an exposed window, then copies in both ways and
// tries to type over the address.
void TestAddressDialog::addressComesSelectedToCopy()
{
    QFETCH(QString, address);
    shell::AddressDialog dialog(QStringLiteral("開けませんでした。"), address);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(
        dialog.findChild<QLabel *>(QStringLiteral("AddressMessage"))->text(), QStringLiteral("開けませんでした。"));
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("AddressField"));
    QVERIFY(field);
    QCOMPARE(field->text(), address);
    QVERIFY(field->isReadOnly());
    QCOMPARE(field->selectedText(), address);
    QVERIFY(field->hasFocus());
    QVERIFY(!field->accessibleName().isEmpty());
    // Ctrl+C copies it as it comes; so does the button.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    // Cleared again so that the text left by Ctrl+C cannot make the button's check pass.
    QGuiApplication::clipboard()->clear();
    dialog.findChild<QPushButton *>(QStringLiteral("CopyButton"))->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    // Typing cannot change it.
    QTest::keyClicks(field, QStringLiteral("abc"));
    QCOMPARE(field->text(), address);
    dialog.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// showAddress() blocks until its dialog is closed, so the look inside has to be arranged
// beforehand.
void TestAddressDialog::messageBoxesShowIt()
{
    QString shown;
    // Queued before the call and run by the dialog's own event loop. It notes the dialog's name
    // and address, then closes it.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        // If the field is not found, shown stays empty and the comparison at the end fails.
        if (auto *field = box->findChild<QLineEdit *>(QStringLiteral("AddressField")))
            shown = box->objectName() + QLatin1Char(' ') + field->text();
        // Closing ends the modal loop; without it showAddress() would not return and the test
        // would hang.
        box->close();
    });
    shell::MessageBoxes boxes;
    boxes.showAddress(QStringLiteral("開けませんでした。"), QStringLiteral("/tmp/deck.csv"));
    QCOMPARE(shown, QStringLiteral("AddressDialog /tmp/deck.csv"));
}

QTEST_MAIN(TestAddressDialog)
#include "test_address_dialog.moc"
