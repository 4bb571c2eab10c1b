// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "shell/CommandId.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

using namespace cardeon::shell;
using cardeon::test::MainWindowFixture;

namespace {

// Every command a shortcut can send, recorded instead of run.
QList<int> recordShortcutCommands(CommandDispatcher &commands, QList<int> &sent)
{
    using namespace CommandId;
    // The actions set for these ids replace those the window installed, so a key press leaves only
    // its id in the list. They keep a reference to the list, which must therefore outlive any
    // later send.
    QList<int> ids { ReadFirst, ReadSecond, Stop, PauseOrResume, NextPage, PreviousPage, FirstPage, LastPage,
        FirstVoiceSettings, SecondVoiceSettings, RandomPage, ToggleHidden, ReadClipboard, LessonInPageOrder,
        LessonInRandomOrder };
    for (const int id : ids)
        commands.setAction(static_cast<std::uint16_t>(id), [&sent, id] { sent << id; });
    return ids;
}

} // namespace

// Real key events typed into a focused field reach the command and still reach the field.
class TestShortcuts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keysSendCommands_data();
    void keysSendCommands();
    void keyStillReachesTheField();
    void autoRepeatSendsEachTime();
    void shiftedDigitKeyStillCounts();
    void worksWhileAModalBoxIsOpen();
    void guardsStillDecide();
    void worksWithNoFocusedControl();
    void keyThatOpensADialogActsOnce();

private:
    // Built anew in init() and destroyed in cleanup(), so actions and guards set by one test or
    // table row do not reach the next.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Points into the fixture's window and is valid only between init() and cleanup().
    QPlainTextEdit *m_edit = nullptr;
    QList<int> m_sent;
};

// QTest runs this before each test and each table row. If a check fails here, the test itself is
// not run.
void TestShortcuts::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(m_fixture->start());
    // The window must be active before the field can hold the focus, and both changes may arrive
    // through the event loop, hence the waiting checks.
    QApplication::setActiveWindow(m_fixture->window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_fixture->window.get()));
    m_edit = m_fixture->control<QPlainTextEdit>("FirstEdit");
    m_edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    // Emptied before the recorders go in, so the comparisons see only what the current test sent.
    m_sent.clear();
    recordShortcutCommands(m_fixture->window->commands(), m_sent);
}

void TestShortcuts::cleanup() { m_fixture.reset(); }

void TestShortcuts::keysSendCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("expected");
    using namespace CommandId;
    // As plain ints the modifiers can be combined with | and still fit the int column;
    // keysSendCommands() turns them back into Qt flags.
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << QList<int> { NextPage };
    QTest::newRow("Shift+Ctrl+Up reads") << int(Qt::Key_Up) << (shift | ctrl) << QList<int> { ReadFirst };
    QTest::newRow("Shift+Left stops") << int(Qt::Key_Left) << shift << QList<int> { Stop };
    QTest::newRow("Ctrl+2") << int(Qt::Key_2) << ctrl << QList<int> { SecondVoiceSettings };
    // The keypad digit sends nothing although Ctrl is held, while the digit in the row above,
    // without the keypad flag, counts.
    QTest::newRow("Ctrl+keypad 1") << int(Qt::Key_1) << (ctrl | int(Qt::KeypadModifier)) << QList<int> {};
    QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << ctrl << QList<int> { LessonInPageOrder };
    QTest::newRow("Shift+F7") << int(Qt::Key_F7) << shift << QList<int> { LessonInRandomOrder };
    QTest::newRow("F4") << int(Qt::Key_F4) << 0 << QList<int> { ToggleHidden };
    // Without a modifier the arrow keys belong to the field and send no command.
    QTest::newRow("plain Down") << int(Qt::Key_Down) << 0 << QList<int> {};
}

void TestShortcuts::keysSendCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, expected);
    const auto mods = Qt::KeyboardModifiers::fromInt(modifiers);
    // Press and release are sent apart to show that the command goes out on the press and that the
    // release adds no second one.
    QTest::keyPress(m_edit, static_cast<Qt::Key>(key), mods);
    QCOMPARE(m_sent, expected);
    QTest::keyRelease(m_edit, static_cast<Qt::Key>(key), mods);
    QCOMPARE(m_sent, expected);
}

void TestShortcuts::keyStillReachesTheField()
{
    m_edit->setPlainText(QStringLiteral("hello brave world"));
    m_edit->moveCursor(QTextCursor::End);
    QTest::keyClick(m_edit, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m_sent, QList<int> { CommandId::FirstPage });
    // The cursor starts at the end, position 17, and Ctrl+Left takes it to the start of "world": 5
    // letters, a space, 5 letters and a space make 12. Shift+Left then selects the character at
    // 11, the space. Both results come from the field's own key handling, so the keys reached it
    // as well as the command table.
    QCOMPARE(m_edit->textCursor().position(), 12);
    QTest::keyClick(m_edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_edit->textCursor().selectedText(), QStringLiteral(" "));
    QTest::keyClick(m_edit, Qt::Key_F5);
    QCOMPARE(m_sent, (QList<int> { CommandId::FirstPage, CommandId::Stop, CommandId::ReadClipboard }));
}

// A held key arrives as one ordinary press followed by presses marked as repeats. The events are
// built by hand to set that mark, and the three presses must give three commands, with nothing
// more from the release.
void TestShortcuts::autoRepeatSendsEachTime()
{
    for (const bool repeat : { false, true, true }) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier, QString(), repeat);
        QApplication::sendEvent(m_edit, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::ControlModifier);
    QApplication::sendEvent(m_edit, &release);
    QCOMPARE(m_sent, (QList<int> { CommandId::NextPage, CommandId::NextPage, CommandId::NextPage }));
}

// Ctrl+Shift+1 as the desktop delivers it: the key types "!", its key code names the 1 key.
void TestShortcuts::shiftedDigitKeyStillCounts()
{
    const auto held = Qt::ControlModifier | Qt::ShiftModifier;
    // The fourth argument is the native scan code. It has to be given because Key_Exclam by itself
    // does not say which digit key was pressed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, held, 10, 0, 0, QStringLiteral("!"));
    QApplication::sendEvent(m_edit, &press);
    QCOMPARE(m_sent, QList<int> { CommandId::FirstVoiceSettings });
}

void TestShortcuts::worksWhileAModalBoxIsOpen()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("cardeon"), QStringLiteral("modal"), QMessageBox::Ok);
    bool typed = false;
    // exec() blocks, so the typing is queued to run inside the box's own event loop.
    QTimer::singleShot(0, &box, [&] {
        // A failed check returns from the lambda early. The guard closes the box on that path too,
        // so exec() returns and the test fails on typed instead of hanging.
        const auto closeBox = qScopeGuard([&] { box.accept(); });
        QVERIFY(QTest::qWaitForWindowActive(&box));
        // If no control of the box holds the focus, the keys go to the box itself; either way they
        // must not land in the main window.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        QCOMPARE(target->window(), &box);
        QTest::keyClick(target, Qt::Key_F6);
        QTest::keyClick(target, Qt::Key_Down, Qt::ControlModifier);
        typed = true;
    });
    box.exec();
    QVERIFY(typed);
    QCOMPARE(m_sent, (QList<int> { CommandId::LessonInPageOrder, CommandId::PreviousPage }));
}

void TestShortcuts::guardsStillDecide()
{
    bool lesson = true;
    // The three guards are, in order, lesson running, speech idle and voice dialog closed. With a
    // lesson running, Ctrl+Up's NextPage is refused, while Shift+Left's Stop passes and is the
    // only command recorded.
    m_fixture->window->commands().setGuardState({ [&] { return lesson; }, [] { return true; }, [] { return true; } });
    QTest::keyClick(m_edit, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(m_sent, QList<int> { CommandId::Stop });
}

void TestShortcuts::worksWithNoFocusedControl()
{
    // With no focus widget the keys are sent to the window itself, and the shortcuts must be
    // recognised there as well.
    m_edit->clearFocus();
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(m_fixture->window.get(), Qt::Key_F3);
    QTest::keyClick(m_fixture->window.get(), Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(m_sent, (QList<int> { CommandId::RandomPage, CommandId::LastPage }));
}

// The command's dialog runs its own event loop inside the key press and takes the focus; when
// it closes, the press goes on up from the field to the window and must not act again.
void TestShortcuts::keyThatOpensADialogActsOnce()
{
    int opened = 0;
    // This replaces the recorder for the command, so its runs are counted in opened and do not
    // appear in m_sent.
    m_fixture->window->commands().setAction(CommandId::FirstVoiceSettings, [&] {
        ++opened;
        QDialog dialog(m_fixture->window.get());
        auto *field = new QLineEdit(&dialog);
        // Queued before exec(), so it runs in the dialog's event loop while the outer key press is
        // still being handled.
        QTimer::singleShot(0, &dialog, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTRY_COMPARE(QApplication::focusWidget(), field);
            // A shortcut typed in the dialog is a press of its own.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_F3);
            dialog.accept();
        });
        dialog.exec();
    });
    // Sent to the native window and not to the field, so the press takes Qt's whole delivery path:
    // to the focus widget first, then up through its parents.
    QTest::keyClick(m_fixture->window->windowHandle(), Qt::Key_1, Qt::ControlModifier);
    // Gives a wrongly repeated command time to show itself before the count is checked.
    QTest::qWait(50);
    QCOMPARE(opened, 1);
    // The single RandomPage comes from F3 in the dialog; Ctrl+1 leaves its mark in opened.
    QCOMPARE(m_sent, QList<int> { CommandId::RandomPage });
    // The next press of the same key acts again.
    QTest::keyClick(m_fixture->window->windowHandle(), Qt::Key_1, Qt::ControlModifier);
    QTest::qWait(50);
    QCOMPARE(opened, 2);
}

QTEST_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
