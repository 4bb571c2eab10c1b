// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LinkTargets.h"
#include "shell/VersionText.h"
#include "shell/widgets/AboutBox.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace cardeon::shell;

// The version box: its texts, its two links, and how it closes.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the test of the same name once for
    // each row.
    void items_data();
    void items();
    void linksOpenAndBoxStays();
    void closes_data();
    void closes();
    void centredInTheWorkArea_data();
    void centredInTheWorkArea();
};

void TestAboutBox::items_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The expected text comes from VersionText itself, so a new version number needs no change
    // here.
    QTest::newRow("product") << QStringLiteral("ProductLine") << VersionText::productLine(VersionText::current());
    QTest::newRow("character") << QStringLiteral("CharacterLine") << QStringLiteral("The character Merlin");
    QTest::newRow("technology") << QStringLiteral("TechnologyLine")
                                << QStringLiteral(
                                       "Uses Qt (LGPL-3.0), espeak-ng (GPL-3.0-or-later), Flite (BSD-style),\n"
                                       "MeCab and its IPADIC dictionary (BSD-style).");
    // A button's text() includes the mnemonic mark, so these rows also fix the access keys H, M, L
    // and O.
    QTest::newRow("home page") << QStringLiteral("HomePageButton") << QStringLiteral("ホームページに行く(&H)");
    QTest::newRow("mail") << QStringLiteral("MailButton") << QStringLiteral("作者にメールを送る(&M)");
    QTest::newRow("notices") << QStringLiteral("NoticesButton") << QStringLiteral("ライセンス情報を見る(&L)");
    QTest::newRow("OK") << QStringLiteral("OkButton") << QStringLiteral("&OK");
}

void TestAboutBox::items()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    AboutBox box(nullptr, [](const QUrl &) {});
    QCOMPARE(box.windowTitle(), QStringLiteral("cardeonのﾊﾞｰｼﾞｮﾝ情報"));
    // Looked up as a plain widget because a row may name a label or a button; the cast below
    // decides which text is read.
    QWidget *item = box.findChild<QWidget *>(name);
    QVERIFY(item);
    if (auto *label = qobject_cast<QLabel *>(item))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton *>(item)->text(), text);
    // geometry() is relative to the item's parent, so this check works for items placed directly
    // in the box.
    QVERIFY(box.rect().contains(item->geometry()));
    // The checks from here on do not depend on the row and simply run again with each one.
    QVERIFY(box.findChild<QLabel *>(QStringLiteral("NoticeLine"))->text().contains(QStringLiteral("GPL-3.0-or-later")));
    QVERIFY(!box.findChild<QLabel *>(QStringLiteral("CharacterNotice"))->text().isEmpty());
    QVERIFY(box.findChild<QPushButton *>(QStringLiteral("OkButton"))->isDefault());
}

void TestAboutBox::linksOpenAndBoxStays()
{
    QList<QUrl> opened;
    // Records the links in place of opening them. The list is declared before the box and so
    // outlives the function that refers to it.
    AboutBox box(nullptr, [&](const QUrl &url) { opened << url; });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *home = box.findChild<QPushButton *>(QStringLiteral("HomePageButton"));
    QTest::mouseClick(home, Qt::LeftButton);
    // The second click shows that following a link neither closes the box nor disables the button.
    QTest::mouseClick(home, Qt::LeftButton);
    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("MailButton")), Qt::LeftButton);
    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("NoticesButton")), Qt::LeftButton);
    // The whole list is compared, so order and repeats count: the home page twice, then mail, then
    // notices.
    QCOMPARE(opened,
        (QList<QUrl> {
            LinkTargets::homePage(), LinkTargets::homePage(), LinkTargets::authorMail(), LinkTargets::notices() }));
    QVERIFY(box.isVisible());
}

void TestAboutBox::closes_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestAboutBox::closes()
{
    QFETCH(int, key);
    AboutBox box(nullptr, [](const QUrl &) {});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The key goes to the box and not to a button, so Enter has to reach OK through its place as
    // the default button.
    QTest::keyClick(&box, static_cast<Qt::Key>(key));
    QVERIFY(!box.isVisible());
}

void TestAboutBox::centredInTheWorkArea_data()
{
    // Two places for the owner with one expected result. A box centred over its owner would have
    // its middle at 249,149 in the first row and 549,189 in the second.
    QTest::addColumn<QPoint>("ownerPlace");
    QTest::newRow("owner at the top left") << QPoint(0, 0);
    QTest::newRow("owner at the right") << QPoint(300, 40);
}

// Not over its owner: in the middle of the work area of the owner's screen, wherever the owner is.
void TestAboutBox::centredInTheWorkArea()
{
    QFETCH(QPoint, ownerPlace);
    QWidget owner;
    owner.setGeometry(QRect(ownerPlace, QSize(500, 300)));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    AboutBox box(&owner, [](const QUrl &) {});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The available geometry leaves out task bars and panels, so this is the middle of the usable
    // area and not of the whole screen.
    const QPoint middle = owner.screen()->availableGeometry().center();
    // Measured with the title bar and frame, as the window is seen on the screen.
    const QPoint centre = box.frameGeometry().center();
    // Whole-pixel centres can be off by one through rounding. One pixel across and one down add up
    // to the 2 allowed here.
    QVERIFY2((centre - middle).manhattanLength() <= 2,
        qPrintable(QStringLiteral("box centre %1,%2, work area middle %3,%4")
                       .arg(centre.x())
                       .arg(centre.y())
                       .arg(middle.x())
                       .arg(middle.y())));
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
