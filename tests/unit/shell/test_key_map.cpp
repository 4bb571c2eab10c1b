// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandId.h"
#include "shell/KeyMap.h"
#include "shell/MenuTable.h"

#include <QKeySequence>

#include <QTest>

using namespace cardeon::shell;

// Which command each key event asks for.
class TestKeyMap : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void digitsByTheirPlace_data();
    void digitsByTheirPlace();
    void onlyGradeKeysStop();
    void menuShowsTheKeysThatAct();
};

// Qt Test pairs this table with commands() by the _data suffix and runs that slot once per row.
// All four columns are plain int, so neither KeyAction nor the modifier flags need a metatype of
// their own.
void TestKeyMap::commands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("action");
    // The 0 matches value_or(0) in commands(), so an empty result and a command numbered 0 would
    // look the same here. No command may therefore have the id 0.
    QTest::addColumn<int>("command"); // 0: none

    // Qt Test checks that the type of a streamed value equals the type of its column, so the enum
    // values are turned into int here and in the rows below.
    const int press = int(KeyAction::Press);
    const int repeat = int(KeyAction::AutoRepeat);
    const int release = int(KeyAction::Release);
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int keypad = Qt::KeypadModifier;
    using namespace CommandId;

    QTest::newRow("Shift+Up reads the 1st language") << int(Qt::Key_Up) << shift << press << int(ReadFirst);
    QTest::newRow("Shift+Down reads the 2nd language") << int(Qt::Key_Down) << shift << press << int(ReadSecond);
    QTest::newRow("Shift+Left stops") << int(Qt::Key_Left) << shift << press << int(Stop);
    QTest::newRow("Shift+Right pauses") << int(Qt::Key_Right) << shift << press << int(PauseOrResume);
    QTest::newRow("Ctrl+Up next page") << int(Qt::Key_Up) << ctrl << press << int(NextPage);
    QTest::newRow("Ctrl+Down previous page") << int(Qt::Key_Down) << ctrl << press << int(PreviousPage);
    QTest::newRow("Ctrl+Left first page") << int(Qt::Key_Left) << ctrl << press << int(FirstPage);
    QTest::newRow("Ctrl+Right last page") << int(Qt::Key_Right) << ctrl << press << int(LastPage);
    QTest::newRow("Ctrl+1 first voice") << int(Qt::Key_1) << ctrl << press << int(FirstVoiceSettings);
    QTest::newRow("Ctrl+2 second voice") << int(Qt::Key_2) << ctrl << press << int(SecondVoiceSettings);
    // The keypad flag switches off the digits only. The same flag with an arrow still pages, and
    // with + it still enlarges the text, as rows further down show, so the flag cannot simply be
    // rejected at the start of commandForKey().
    QTest::newRow("Ctrl+keypad 1 does nothing") << int(Qt::Key_1) << (ctrl | keypad) << press << 0;
    QTest::newRow("Ctrl+keypad 2 does nothing") << int(Qt::Key_2) << (ctrl | keypad) << press << 0;
    QTest::newRow("Ctrl+keypad arrow still pages") << int(Qt::Key_Up) << (ctrl | keypad) << press << int(NextPage);
    // With both modifiers held an arrow has two possible meanings, ReadFirst for Shift and
    // NextPage for Ctrl. The Shift meaning has to be looked up first.
    QTest::newRow("Shift+Ctrl+Up: Shift wins") << int(Qt::Key_Up) << (shift | ctrl) << press << int(ReadFirst);
    // A held key goes on paging because AutoRepeat counts like Press. Only Release gives no
    // command, otherwise one stroke would act twice.
    QTest::newRow("auto-repeat of Ctrl+Up pages again") << int(Qt::Key_Up) << ctrl << repeat << int(NextPage);
    QTest::newRow("release of Ctrl+Up sends nothing") << int(Qt::Key_Up) << ctrl << release << 0;
    QTest::newRow("release of F6 sends nothing") << int(Qt::Key_F6) << 0 << release << 0;
    QTest::newRow("plain Up does nothing") << int(Qt::Key_Up) << 0 << press << 0;
    QTest::newRow("Alt+Up does nothing") << int(Qt::Key_Up) << alt << press << 0;
    QTest::newRow("plain 1 does nothing") << int(Qt::Key_1) << 0 << press << 0;
    QTest::newRow("Shift+1 does nothing") << int(Qt::Key_1) << shift << press << 0;
    QTest::newRow("Ctrl+3 does nothing") << int(Qt::Key_3) << ctrl << press << 0;
    QTest::newRow("Ctrl+O opens a deck") << int(Qt::Key_O) << ctrl << press << int(OpenDataFile);
    QTest::newRow("plain O does nothing") << int(Qt::Key_O) << 0 << press << 0;
    QTest::newRow("Ctrl+E edits the pages") << int(Qt::Key_E) << ctrl << press << int(EditPages);
    // On a layout where + is Shift and =, the event carries Key_Plus with Shift still held. Shift
    // must not block the text size keys, although it takes precedence over Ctrl for the arrows.
    QTest::newRow("Ctrl+Shift+= (Ctrl++) larger text")
        << int(Qt::Key_Plus) << (shift | ctrl) << press << int(LargerText);
    // The same physical key without Shift arrives as Key_Equal, so both key values have to lead to
    // LargerText.
    QTest::newRow("Ctrl+= larger text") << int(Qt::Key_Equal) << ctrl << press << int(LargerText);
    QTest::newRow("Ctrl+keypad + larger text") << int(Qt::Key_Plus) << (ctrl | keypad) << press << int(LargerText);
    QTest::newRow("Ctrl+- smaller text") << int(Qt::Key_Minus) << ctrl << press << int(SmallerText);
    QTest::newRow("Ctrl+0 normal text") << int(Qt::Key_0) << ctrl << press << int(NormalText);
    QTest::newRow("plain - does nothing") << int(Qt::Key_Minus) << 0 << press << 0;
    QTest::newRow("F3 random page") << int(Qt::Key_F3) << 0 << press << int(RandomPage);
    QTest::newRow("F4 hidden fields") << int(Qt::Key_F4) << 0 << press << int(ToggleHidden);
    QTest::newRow("F5 clipboard") << int(Qt::Key_F5) << 0 << press << int(ReadClipboard);
    QTest::newRow("F6 lesson in page order") << int(Qt::Key_F6) << 0 << press << int(LessonInPageOrder);
    QTest::newRow("F7 lesson in random order") << int(Qt::Key_F7) << 0 << press << int(LessonInRandomOrder);
    // F3 and F6 ignore the modifiers: the rows with Ctrl, with Shift and with all three held
    // expect the command of the bare key.
    QTest::newRow("Ctrl+F6 like F6") << int(Qt::Key_F6) << ctrl << press << int(LessonInPageOrder);
    QTest::newRow("Shift+F6 like F6") << int(Qt::Key_F6) << shift << press << int(LessonInPageOrder);
    QTest::newRow("Shift+Ctrl+Alt+F3 like F3") << int(Qt::Key_F3) << (shift | ctrl | alt) << press << int(RandomPage);
    QTest::newRow("auto-repeat of F3") << int(Qt::Key_F3) << 0 << repeat << int(RandomPage);
    QTest::newRow("F2 does nothing") << int(Qt::Key_F2) << 0 << press << 0;
    QTest::newRow("F8 review lesson") << int(Qt::Key_F8) << 0 << press << int(ReviewLesson);
    QTest::newRow("F9 next due page") << int(Qt::Key_F9) << 0 << press << int(NextDuePage);
    QTest::newRow("F12 shadowing") << int(Qt::Key_F12) << 0 << press << int(Shadow);
    QTest::newRow("Ctrl+F12 like F12") << int(Qt::Key_F12) << ctrl << press << int(Shadow);
    // F12 is the exception among the function keys: Shift selects another command, while Ctrl+F12
    // stays the same as F12.
    QTest::newRow("Shift+F12 plays the kept take") << int(Qt::Key_F12) << shift << press << int(PlayKeptTake);
    QTest::newRow("F10 does nothing") << int(Qt::Key_F10) << 0 << press << 0;
    QTest::newRow("Alt+1 again") << int(Qt::Key_1) << alt << press << int(GradeAgain);
    QTest::newRow("Alt+2 hard") << int(Qt::Key_2) << alt << press << int(GradeHard);
    QTest::newRow("Alt+3 good") << int(Qt::Key_3) << alt << press << int(GradeGood);
    QTest::newRow("Alt+4 easy") << int(Qt::Key_4) << alt << press << int(GradeEasy);
    QTest::newRow("Alt+5 does nothing") << int(Qt::Key_5) << alt << press << 0;
    // The keypad rule holds for the grades as it does for Ctrl with 1 and 2: only the main row's
    // digits count.
    QTest::newRow("Alt+keypad 3 does nothing") << int(Qt::Key_3) << (alt | keypad) << press << 0;
    // Key_1 has a meaning under Ctrl and another under Alt. Ctrl is decided first, so this gives
    // FirstVoiceSettings and not GradeAgain.
    QTest::newRow("Ctrl+Alt+1: Ctrl wins") << int(Qt::Key_1) << (ctrl | alt) << press << int(FirstVoiceSettings);
    QTest::newRow("release of Alt+3 sends nothing") << int(Qt::Key_3) << alt << release << 0;
}

void TestKeyMap::commands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, action);
    QFETCH(int, command);
    // fromInt() rebuilds the flags from the int column, so a row such as ctrl | keypad reaches
    // commandForKey() with both flags set.
    const auto result = commandForKey(key, Qt::KeyboardModifiers::fromInt(modifiers), static_cast<KeyAction>(action));
    QCOMPARE(result.value_or(0), command);
}

// The main row's 1 to 4 keys by their key code, whatever the layout and Shift make them type.
void TestKeyMap::digitsByTheirPlace_data()
{
    QTest::addColumn<int>("key");
    // The column is uint, which is why the codes below are written with a u suffix; a plain 10
    // would be an int and fail the type check of the row.
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("command"); // 0: none

    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    using namespace CommandId;
    // Codes 10 to 13 are the main row's keys 1 to 4 in these rows. Code 10 has to turn Key_Exclam
    // back into the digit 1, since commandForKey() would otherwise be asked about an exclamation
    // mark.
    QTest::newRow("Ctrl+Shift+1 types ! on a US layout")
        << int(Qt::Key_Exclam) << 10u << (ctrl | shift) << int(FirstVoiceSettings);
    QTest::newRow("Ctrl+Shift+2 types \" on a Japanese layout")
        << int(Qt::Key_QuoteDbl) << 11u << (ctrl | shift) << int(SecondVoiceSettings);
    QTest::newRow("Ctrl+1 types & on a French layout")
        << int(Qt::Key_Ampersand) << 10u << ctrl << int(FirstVoiceSettings);
    // Code 87 lies outside 10 to 13, so the key stays Key_1, and the keypad flag then leaves it
    // without a command.
    QTest::newRow("Ctrl+keypad 1 still does nothing") << int(Qt::Key_1) << 87u << (ctrl | keypad) << 0;
    // A code of 0 carries no place on the keyboard, so the key value itself has to decide.
    QTest::newRow("an event without a key code") << int(Qt::Key_1) << 0u << ctrl << int(FirstVoiceSettings);
    QTest::newRow("Ctrl+3 by its key code does nothing") << int(Qt::Key_3) << 12u << ctrl << 0;
    // Reading the key as the digit 1 is not enough for a command: Shift alone gives a digit no
    // meaning, just as in the Shift+1 row of commands_data().
    QTest::newRow("Shift+1 alone does nothing") << int(Qt::Key_Exclam) << 10u << shift << 0;
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+3 types \" on a French layout") << int(Qt::Key_QuoteDbl) << 12u << alt << int(GradeGood);
    QTest::newRow("Alt+Shift+4 types $ on a US layout")
        << int(Qt::Key_Dollar) << 13u << (alt | shift) << int(GradeEasy);
}

// Runs the two steps in the order an event needs them: shortcutKey() settles which key is meant,
// then commandForKey() looks up the command. Both get the same modifiers, as the keypad flag
// matters to the lookup too.
void TestKeyMap::digitsByTheirPlace()
{
    QFETCH(int, key);
    QFETCH(uint, scanCode);
    QFETCH(int, modifiers);
    QFETCH(int, command);
    const auto held = Qt::KeyboardModifiers::fromInt(modifiers);
    QCOMPARE(commandForKey(shortcutKey(key, scanCode, held), held, KeyAction::Press).value_or(0), command);
}

// The grade keys stop at the shortcut, so Alt+3 in a field grades without typing "3"; every other
// key goes on to the control.
void TestKeyMap::onlyGradeKeysStop()
{
    using namespace CommandId;
    // The question is put by command and not by key. FirstVoiceSettings in the second list shows
    // why: Ctrl+1 is a digit key as well, yet it must go on to the control.
    for (const std::uint16_t command : { GradeAgain, GradeHard, GradeGood, GradeEasy })
        QVERIFY(shortcutConsumesKey(command));
    for (const std::uint16_t command :
        { NextPage, FirstPage, ReadFirst, FirstVoiceSettings, ReviewLesson, NextDuePage })
        QVERIFY(!shortcutConsumesKey(command));
}

// Every shortcut text the menu shows is a key sequence the keyboard turns into that item's command.
void TestKeyMap::menuShowsTheKeysThatAct()
{
    // Counts the items that were really checked. Without it a menu with no shortcut texts would
    // pass, since the loops would compare nothing.
    int shown = 0;
    for (const MenuDefinition &menu : mainMenu()) {
        for (const MenuItem &item : menu.items) {
            if (item.shortcut.empty())
                continue;
            ++shown;
            // The text is built from pointer and length, so it does not depend on a closing zero
            // byte. PortableText below keeps the parsing independent of the user's language.
            const QString text = QString::fromUtf8(item.shortcut.data(), qsizetype(item.shortcut.size()));
            const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
            // A sequence can hold several strokes, and "Ctrl+K, Ctrl+C" would count 2. The check
            // also comes before sequence[0], which needs at least one entry.
            QVERIFY2(sequence.count() == 1, qPrintable(text + QStringLiteral(" is not one key")));
            const QKeyCombination combination = sequence[0];
            QVERIFY2(combination.key() != Qt::Key_unknown, qPrintable(text + QStringLiteral(" names no key")));
            // Goes straight to commandForKey() without shortcutKey(), since a parsed text has a
            // key and modifiers but no key code.
            const std::optional<std::uint16_t> command
                = commandForKey(combination.key(), combination.keyboardModifiers(), KeyAction::Press);
            QVERIFY2(command.has_value(), qPrintable(text + QStringLiteral(" does nothing")));
            // Any command is not enough; it must be the one the item itself sends, or the menu
            // would advertise a key that does something else.
            QCOMPARE(int(*command), int(item.id));
        }
    }
    QVERIFY(shown > 0);
}

// Runs under QCoreApplication, so the tests need no display; parsing key sequences works without a
// GUI application.
QTEST_GUILESS_MAIN(TestKeyMap)
#include "test_key_map.moc"
