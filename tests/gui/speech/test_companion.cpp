// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/CompanionBinding.h"

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"
#include "speech/widgets/CompanionWindow.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace cardeon;
using shell::CommandId::CompanionOnOff;
using shell::CommandId::EndCompanion;

namespace {

// The companion binding with the parts of the main window it uses.
struct Rig
{
    // The binding is not handed the menu entry, only the window. The entry carries the command's
    // number as its data and is in the menu before the binding is made, and the tests expect its
    // check mark to follow the companion's state.
    Rig()
    {
        choice = window.menuBar()->addMenu(QStringLiteral("settings"))->addAction(QStringLiteral("companion"));
        choice->setData(int(CompanionOnOff));
        binding = std::make_unique<speech::CompanionBinding>(commands, settings.store(), &window);
    }
    // The next run of the program, with the same settings.
    void restart()
    {
        // The old binding goes first, so that two of them do not share the command table and the
        // settings at the same time.
        binding.reset();
        binding = std::make_unique<speech::CompanionBinding>(commands, settings.store(), &window);
        binding->start();
    }

    test::TestSettings settings;
    QMainWindow window;
    QAction *choice = nullptr;
    shell::CommandDispatcher commands;
    // Declared last and so destroyed first, while the commands, the window and the settings it was
    // given still exist.
    std::unique_ptr<speech::CompanionBinding> binding;
};

// Searches the application's top-level widgets by object name instead of asking the binding, so a
// second or left-over character would be counted too.
QList<QWidget *> merlins()
{
    QList<QWidget *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Merlin"))
            found.append(widget);
    }
    return found;
}

// A mouse event at a place on the screen, as the window system reports it to the window.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
{
    // Worked out afresh for each event, because during a drag the window moves under the mouse and
    // the same screen point gets a new local position.
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestCompanion : public QObject
{
    Q_OBJECT
private slots:
    void startShowsMerlin();
    void entranceIsAnimated();
    void endCommandEndsItOnce();
    void endCommandBeforeStartDoesNothing();
    void switchedOffForGood();
    void choiceFollowsTheCharacter();
    void draggingMovesIt();
    void draggedPlaceIsKept();
    void startPosition_data();
    void startPosition();
    void shapeFollowsTheFigure();
    void doesNotKeepTheProgramRunning();
};

void TestCompanion::startShowsMerlin()
{
    Rig rig;
    // Creating the binding shows nothing; the character appears only with start().
    QVERIFY(merlins().isEmpty());
    rig.binding->start();

    QCOMPARE(merlins().size(), 1);
    QWidget *merlin = merlins().constFirst();
    QCOMPARE(merlin, rig.binding->window());
    QVERIFY(merlin->isVisible());
    QCOMPARE(merlin->windowTitle(), QStringLiteral("Merlin"));
    QCOMPARE(merlin->property("language").toLocale().name(), QStringLiteral("en_US"));
    QVERIFY(merlin->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(merlin->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(merlin->testAttribute(Qt::WA_TranslucentBackground));
    // The whole frame must lie in the part of the screen that panels and docks leave free.
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(merlin->frameGeometry()));
    // The character must not take the activation from the window the user works in.
    QVERIFY(!merlin->isActiveWindow());

    // A second start while it stands there adds no second character.
    rig.binding->start();
    QCOMPARE(merlins().size(), 1);
}

void TestCompanion::entranceIsAnimated()
{
    Rig rig;
    rig.binding->start();
    speech::CompanionWindow *merlin = rig.binding->window();
    QVERIFY(merlin);
    // No event has been processed since start(), so the entrance cannot have finished yet.
    QVERIFY(merlin->entranceProgress() < 1.0);
    QSignalSpy steps(merlin, &speech::CompanionWindow::entranceProgressed);

    QTRY_COMPARE_WITH_TIMEOUT(merlin->entranceProgress(), 1.0, 5000);
    int between = 0;
    // Only values strictly between 0 and 1 count as frames of the entrance. Steps of 0.0, 0.2,
    // 0.4, 0.6, 0.8, 0.9 and 1.0 would count as 5, just enough; a jump from 0.0 to 1.0 would count
    // as none.
    for (const QList<QVariant> &step : steps)
        between += step.constFirst().toReal() > 0.0 && step.constFirst().toReal() < 1.0 ? 1 : 0;
    QVERIFY2(between >= 5, "the figure should appear over several frames, not at once");
}

void TestCompanion::endCommandEndsItOnce()
{
    Rig rig;
    rig.binding->start();
    QCOMPARE(merlins().size(), 1);

    QVERIFY(rig.commands.send(EndCompanion));
    // Checked without a turn of the event loop, so the window must be gone when send() returns;
    // one merely marked for later deletion would still be listed.
    QVERIFY(merlins().isEmpty());
    QVERIFY(!rig.binding->window());

    // The result of the second send is left open. What matters is that no character comes back.
    rig.commands.send(EndCompanion);
    QVERIFY(merlins().isEmpty());
}

void TestCompanion::endCommandBeforeStartDoesNothing()
{
    Rig rig;
    rig.commands.send(EndCompanion);
    QVERIFY(merlins().isEmpty());
    // Ending first does not stop the character from appearing at its start.
    rig.binding->start();
    QCOMPARE(merlins().size(), 1);
}

void TestCompanion::switchedOffForGood()
{
    Rig rig;
    rig.binding->start();
    QVERIFY(rig.choice->isChecked());
    QVERIFY(rig.commands.send(CompanionOnOff));
    QVERIFY(merlins().isEmpty());
    QVERIFY(!rig.choice->isChecked());

    // The restart keeps the settings, so the character stays away only if the choice was stored.
    rig.restart();
    QVERIFY(merlins().isEmpty());
    QVERIFY(!rig.choice->isChecked());
    // Switched on again it comes at once, and at the next start too.
    QVERIFY(rig.commands.send(CompanionOnOff));
    QCOMPARE(merlins().size(), 1);
    QVERIFY(rig.choice->isChecked());
    rig.restart();
    QCOMPARE(merlins().size(), 1);

    // The settings reset brings the default back: shown.
    QVERIFY(rig.commands.send(CompanionOnOff));
    // The line before switched the character off, so a stored "off" exists to be wiped. With the
    // settings empty, the next start must fall back to showing it.
    rig.settings.store().removeAll();
    rig.restart();
    QCOMPARE(merlins().size(), 1);
    QVERIFY(rig.choice->isChecked());
}

void TestCompanion::choiceFollowsTheCharacter()
{
    Rig rig;
    rig.binding->start();
    QVERIFY(rig.choice->isChecked());

    // Ended from the file menu: the choice is no longer ticked, and one click brings it back.
    QVERIFY(rig.commands.send(EndCompanion));
    QVERIFY(merlins().isEmpty());
    QVERIFY(!rig.choice->isChecked());
    QVERIFY(rig.commands.send(CompanionOnOff));
    QCOMPARE(merlins().size(), 1);
    QVERIFY(rig.choice->isChecked());

    // Closed by the window system: the same.
    rig.binding->window()->close();
    QTRY_VERIFY(merlins().isEmpty());
    QVERIFY(!rig.binding->window());
    QVERIFY(!rig.choice->isChecked());
    QVERIFY(rig.commands.send(CompanionOnOff));
    QCOMPARE(merlins().size(), 1);
    QVERIFY(rig.choice->isChecked());

    // One click removes it again, for the next start too.
    QVERIFY(rig.commands.send(CompanionOnOff));
    QVERIFY(merlins().isEmpty());
    QVERIFY(!rig.choice->isChecked());
    rig.restart();
    QVERIFY(merlins().isEmpty());
}

void TestCompanion::draggingMovesIt()
{
    Rig rig;
    rig.binding->start();
    speech::CompanionWindow *merlin = rig.binding->window();
    QVERIFY(merlin);
    const QPoint start = merlin->pos();

    // A point inside the figure. The window should keep this distance to the mouse for as long as
    // the button is held.
    const QPoint grab = start + QPoint(60, 110);
    sendMouse(merlin, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(merlin, QEvent::MouseMove, grab + QPoint(-30, -20), Qt::LeftButton);
    // Both moves are measured from the grab point, so the window ends at (-70, -45) from its
    // start. Adding the two moves together would put it at (-100, -65).
    sendMouse(merlin, QEvent::MouseMove, grab + QPoint(-70, -45), Qt::LeftButton);
    sendMouse(merlin, QEvent::MouseButtonRelease, grab + QPoint(-70, -45), Qt::NoButton);
    QCOMPARE(merlin->pos(), start + QPoint(-70, -45));

    // Moving the mouse without a button held leaves it where it was put.
    sendMouse(merlin, QEvent::MouseMove, grab + QPoint(10, 10), Qt::NoButton);
    QCOMPARE(merlin->pos(), start + QPoint(-70, -45));
}

void TestCompanion::draggedPlaceIsKept()
{
    Rig rig;
    rig.binding->start();
    speech::CompanionWindow *merlin = rig.binding->window();
    QVERIFY(merlin);
    const QPoint grab = merlin->pos() + QPoint(60, 110);
    const QPoint put = merlin->pos() + QPoint(-200, -150);
    sendMouse(merlin, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(merlin, QEvent::MouseMove, grab + QPoint(-200, -150), Qt::LeftButton);
    sendMouse(merlin, QEvent::MouseButtonRelease, grab + QPoint(-200, -150), Qt::NoButton);
    QCOMPARE(merlin->pos(), put);

    // The next start puts it where it was left, also after it was ended and shown again.
    rig.restart();
    QVERIFY(rig.binding->window());
    QCOMPARE(rig.binding->window()->pos(), put);
    rig.commands.send(EndCompanion);
    rig.commands.send(CompanionOnOff);
    QVERIFY(rig.binding->window());
    QCOMPARE(rig.binding->window()->pos(), put);

    // A place that no screen shows any more (a screen unplugged) brings it home.
    rig.settings.store().writeDword(shell::setting::companionLeft, 100000);
    rig.settings.store().writeDword(shell::setting::companionTop, 100000);
    rig.restart();
    QVERIFY(rig.binding->window());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(rig.binding->window()->frameGeometry()));
}

void TestCompanion::startPosition_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("expected");
    const QRect left(0, 0, 1920, 1040); // a panel below
    const QRect right(1920, 0, 1280, 1024);
    const QSize size(120, 150);
    const QPoint home = speech::CompanionWindow::homePosition(left, size);
    QTest::newRow("nothing kept: home") << false << QPoint() << QList<QRect> { left } << home;
    QTest::newRow("kept and shown whole") << true << QPoint(300, 200) << QList<QRect> { left } << QPoint(300, 200);
    QTest::newRow("half over the right edge: pulled in")
        << true << QPoint(1860, 400) << QList<QRect> { left } << QPoint(1800, 400);
    QTest::newRow("under the panel: lifted") << true << QPoint(500, 1000) << QList<QRect> { left } << QPoint(500, 890);
    QTest::newRow("above the top: lowered") << true << QPoint(-40, -60) << QList<QRect> { left } << QPoint(0, 0);
    QTest::newRow("on the second screen")
        << true << QPoint(2500, 700) << QList<QRect> { left, right } << QPoint(2500, 700);
    QTest::newRow("mostly on the second screen: onto it")
        << true << QPoint(1900, 100) << QList<QRect> { left, right } << QPoint(1920, 100);
    QTest::newRow("second screen unplugged: home") << true << QPoint(2500, 700) << QList<QRect> { left } << home;
    QTest::newRow("far away: home") << true << QPoint(-100000, 100000) << QList<QRect> { left, right } << home;
}

void TestCompanion::startPosition()
{
    QFETCH(bool, kept);
    QFETCH(QPoint, place);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, expected);
    const std::optional<QPoint> keptPlace = kept ? std::optional<QPoint>(place) : std::nullopt;
    QCOMPARE(speech::CompanionWindow::startPosition(keptPlace, screens, QSize(120, 150)), expected);
}

void TestCompanion::shapeFollowsTheFigure()
{
    Rig rig;
    rig.binding->start();
    speech::CompanionWindow *merlin = rig.binding->window();
    QVERIFY(merlin);
    // The shape is read once the entrance is over, so the points below are tested against the
    // complete figure.
    QTRY_COMPARE_WITH_TIMEOUT(merlin->entranceProgress(), 1.0, 5000);

    const QRegion shape = merlin->figureShape();
    QVERIFY(shape.contains(QPoint(60, 120))); // the robe
    QVERIFY(shape.contains(QPoint(60, 58))); // the face
    QVERIFY(!shape.contains(QPoint(2, 2))); // empty corners let the desktop through
    QVERIFY(!shape.contains(QPoint(117, 2)));
    QVERIFY(!shape.contains(QPoint(2, 60)));
}

void TestCompanion::doesNotKeepTheProgramRunning()
{
    Rig rig;
    rig.window.show();
    rig.binding->start();
    QVERIFY(rig.binding->window()->isVisible());

    // Closing the main window ends the event loop although the character still stands there.
    QTimer::singleShot(0, &rig.window, &QWidget::close);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    // The quit closes every window, the character's too, and the menu no longer ticks it.
    QVERIFY(!rig.binding->window());
    QVERIFY(!rig.choice->isChecked());
}

QTEST_MAIN(TestCompanion)
#include "test_companion.moc"
