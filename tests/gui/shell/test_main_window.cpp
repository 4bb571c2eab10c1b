// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindowFixture.h"

#include "shell/CommandId.h"
#include "shell/LinkTargets.h"
#include "shell/widgets/ToolTips.h"
#include "support/BlockedFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

using namespace cardeon::shell;
using cardeon::test::MainWindowFixture;

namespace {

// Drives the real main window and checks what a user meets: its place and size, its layout, tips,
// menus, commands, messages, and what is left in the settings when it closes. Each test builds its
// own fixture, and puts stored settings in place before start(), since start-up reads them. It
// then acts through the mouse, the menu, a command or a sent event, and compares widgets and
// recorded messages. Tests that examine the saved file call finishProcess() once the window has
// closed and then read the file through a new SettingsStore, so that only values that reached the
// disk count.
QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

} // namespace

// The real main window: start-up place and size, layout, tips, menu, shell commands and close.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each _data slot with the slot of the same name and runs that test once per
    // row; a test without one runs a single time.
    void startGeometry_data();
    void startGeometry();
    void layout_data();
    void layout();
    void fixedControls_data();
    void fixedControls();
    void cannotShrinkBelowMinimum();
    void controlsAreNamedAndNeverTabbed();
    void toolTips_data();
    void toolTips();
    void tipWindowWrapsAtItsWidth();
    void menuTexts_data();
    void menuTexts();
    void recentDecksInTheFileMenu();
    void deckDroppedWhileAVoiceSpeaksIsRefused();
    void menuAndButtonsSendCommands_data();
    void menuAndButtonsSendCommands();
    void mouseReachesTheFields_data();
    void mouseReachesTheFields();
    void labelClickExplainsVoices_data();
    void labelClickExplainsVoices();
    void helpOpensHowToPage();
    void linkNoProgramTakesIsNamed_data();
    void linkNoProgramTakesIsNamed();
    void quitClosesAfterTheCommand();
    void statusBarSaysThereIsNoSoundServer();
    void closeStoresSizeAndDataFile_data();
    void closeStoresSizeAndDataFile();
    void closeThatCannotSaveTellsOnce();
    void damagedSettingsFileIsNamed();
    void reset_data();
    void reset();
};

void TestMainWindow::startGeometry_data()
{
    QTest::addColumn<int>("storedWidth"); // 0: not stored
    QTest::addColumn<int>("storedHeight");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("empty store") << 0 << 0 << QSize(600, 580);
    // A width under the minimum is raised to 520, while the height of 900 is kept: the two are
    // judged separately.
    QTest::newRow("300 x 900 stored") << 300 << 900 << QSize(520, 900);
    // A negative width counts as unusable and gives the default 600, not the minimum; the stored
    // height still holds.
    QTest::newRow("width -1 stored") << -1 << 560 << QSize(600, 560);
    // Large but believable values are accepted as they are. The test itself then limits the
    // expected size to the screen it runs on.
    QTest::newRow("2300 x 1450 from a larger screen") << 2300 << 1450 << QSize(2300, 1450);
    // Beyond belief, both values fall back to the default size and are not cut down to the size of
    // the screen.
    QTest::newRow("absurd 99999999 stored") << 99999999 << 99999999 << QSize(600, 580);
}

void TestMainWindow::startGeometry()
{
    QFETCH(int, storedWidth);
    QFETCH(int, storedHeight);
    QFETCH(QSize, expected);
    MainWindowFixture f;
    // Zero is not written at all, so that the row "empty store" really starts without the keys.
    if (storedWidth)
        f.settings.store().writeDword(QStringLiteral("WinWidth"), storedWidth);
    if (storedHeight)
        f.settings.store().writeDword(QStringLiteral("WinHeight"), storedHeight);
    QVERIFY(f.start());
    // The window opens whole on the screen there is now, at most as large as its free area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // On a free area of 1920 x 1040, a stored 2300 x 1450 must open as 1920 x 1040, while 600 x
    // 580 stays as it is.
    QCOMPARE(f.window->outerSize(), expected.boundedTo(area.size()));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("cardeon"));
    QVERIFY2(area.contains(f.window->frameGeometry()), "the whole window is on the screen");
    // The place is checked only for a window smaller than the free area in both directions. It is
    // centred and then raised by 15: in an area of 1920 x 1080 at 0,0 a 600 x 580 window starts at
    // x = 960 - 300 = 660 and y = 540 - 290 - 15 = 235. Each half is rounded down by itself, which
    // matters for odd sizes.
    if (expected.height() < area.height() && expected.width() < area.width())
        QCOMPARE(f.window->frameGeometry().topLeft(),
            area.topLeft()
                + QPoint(area.width() / 2 - expected.width() / 2, area.height() / 2 - expected.height() / 2 - 15));
}

void TestMainWindow::layout_data()
{
    QTest::addColumn<QSize>("outer");
    // y1, y2 and y3 are the tops of the three lower labels; the SubTitle label above them does not
    // move.
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("y2");
    QTest::addColumn<int>("y3");
    QTest::addColumn<int>("editHeight");
    QTest::addColumn<int>("editWidth");
    QTest::addColumn<int>("sideRuleWidth");
    QTest::addColumn<int>("mouthLeft");
    // Widths follow the outer width: the fields take 250 less, the side rule 215 less, and the
    // mouth starts 80 from the right edge. For 520 that makes 270, 305 and 440.
    QTest::newRow("minimum 520 x 520") << QSize(520, 520) << 163 << 252 << 341 << 58 << 270 << 305 << 440;
    // The four fields share extra height equally. 60 more than the minimum gives each field 15, so
    // 58 becomes 73, and the labels move down by the fields above them: 163 + 15, 252 + 30 and 341
    // + 45.
    QTest::newRow("default 600 x 580") << QSize(600, 580) << 178 << 282 << 386 << 73 << 350 << 385 << 520;
    // Here 180 more height gives each field 45, so 58 becomes 103 and the last label moves by 135,
    // from 341 to 476.
    QTest::newRow("800 x 700") << QSize(800, 700) << 208 << 342 << 476 << 103 << 550 << 585 << 720;
}

void TestMainWindow::layout()
{
    QFETCH(QSize, outer);
    QFETCH(int, y1);
    QFETCH(int, y2);
    QFETCH(int, y3);
    QFETCH(int, editHeight);
    QFETCH(int, editWidth);
    QFETCH(int, sideRuleWidth);
    QFETCH(int, mouthLeft);
    MainWindowFixture f;
    QVERIFY(f.start());
    // The window starts at its default size and is resized afterwards, so the rows test the
    // rearranging of a living window.
    f.resizeOuter(outer);
    QCOMPARE(f.window->outerSize(), outer);
    const int W = outer.width();
    const int H = outer.height();

    QCOMPARE(f.control("SubTitleEdit")->geometry(), QRect(150, 99, editWidth, editHeight));
    // A label is 22 high and its field begins 24 below the label's top, which leaves a gap of 2.
    QCOMPARE(f.control("FirstLabel")->geometry(), QRect(150, y1, 135, 22));
    QCOMPARE(f.control("FirstEdit")->geometry(), QRect(150, y1 + 24, editWidth, editHeight));
    QCOMPARE(f.control("SecondLabel")->geometry(), QRect(150, y2, 135, 22));
    QCOMPARE(f.control("SecondEdit")->geometry(), QRect(150, y2 + 24, editWidth, editHeight));
    QCOMPARE(f.control("MemoLabel")->geometry(), QRect(150, y3, 135, 22));
    QCOMPARE(f.control("MemoEdit")->geometry(), QRect(150, y3 + 24, editWidth, editHeight));
    const QRect combo = f.control("TitleCombo")->geometry();
    // Only the corner and the width of the combo box are compared; its height is left open.
    QCOMPARE(combo.topLeft(), QPoint(150, 44));
    QCOMPARE(combo.width(), editWidth);
    // The rules run past the window's edges so that their ends stay out of sight: this one begins
    // 10 left of the window and is 20 wider. Of its 13 rows of pixels, 9 lie above the top edge.
    QCOMPARE(f.control("TopRule")->geometry(), QRect(-10, -9, W + 20, 13));
    QCOMPARE(f.control("BottomRule")->geometry(), QRect(-10, H - 79, W + 20, 13));
    QCOMPARE(f.control("SideRule")->geometry(), QRect(130, -9, sideRuleWidth, H + 19));
    // The right-hand column keeps its distance from the right edge and its fixed height: in a
    // window 600 wide the mute button starts at 535.
    QCOMPARE(f.control("MuteButton")->geometry(), QRect(W - 65, 300, 40, 40));
    QCOMPARE(f.control("IndicatorLamp")->geometry(), QRect(W - 55, 25, 20, 20));
    QCOMPARE(f.control("MouthView")->geometry(), QRect(mouthLeft, 370, 80, 50));
    const struct
    {
        const char *name;
        QRect rect;
    } knobs[] = {
        { "MasterTrackbar", QRect(W - 65, 215, 40, 75) },
        { "WaveTrackbar", QRect(W - 65, 95, 40, 75) },
        { "MasterCaption", QRect(W - 73, 190, 60, 22) },
        { "WaveCaption", QRect(W - 73, 70, 60, 22) },
    };
    for (const auto &knob : knobs) {
        // A slider or caption that control() does not find is passed over, so the layout test also
        // holds for a window without it.
        if (QWidget *widget = f.control(knob.name))
            QCOMPARE(widget->geometry(), knob.rect);
    }

    // The status bar's parts end at 200, 400 and the outer width.
    auto *bar = f.control<QStatusBar>("StatusBar");
    QCOMPARE(f.window->controls().pageCounter->geometry().left(), 0);
    // QRect::right() is the last pixel inside, so a part starting at 0 and 200 wide has a right of
    // 199; adding 1 gives the edge.
    QCOMPARE(f.window->controls().pageCounter->geometry().right() + 1, 200);
    QCOMPARE(f.control("StatusPart1")->geometry().right() + 1, 400);
    QCOMPARE(f.control("StatusPart2")->geometry().right() + 1, W);
    // A widget's geometry counts from its parent, so the numbers above are places in the bar only
    // if the bar is the counter's parent.
    QCOMPARE(f.window->controls().pageCounter->parentWidget(), bar);
}

void TestMainWindow::fixedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // The buttons are 48 square in two columns at 15 and 65, with 2 between them. The captions are
    // 98 wide and span both columns, from 15 to 113.
    const struct
    {
        const char *name;
        QRect rect;
    } rows[] = {
        { "TitleLabel", { 150, 20, 135, 22 } },
        { "SubTitleLabel", { 150, 75, 135, 22 } },
        { "FlipCaption", { 15, 20, 98, 22 } },
        { "SpeakCaption", { 15, 215, 98, 22 } },
        { "LessonCaption", { 15, 360, 98, 22 } },
        { "PauseButton", { 15, 240, 48, 48 } },
        { "StopButton", { 15, 290, 48, 48 } },
        { "SpeakFirstButton", { 65, 240, 48, 48 } },
        { "SpeakSecondButton", { 65, 290, 48, 48 } },
        { "NextButton", { 65, 45, 48, 48 } },
        { "PrevButton", { 65, 95, 48, 48 } },
        { "RandomPageButton", { 65, 145, 48, 48 } },
        { "DisplayButton", { 15, 145, 48, 48 } },
        { "NormalLessonButton", { 15, 385, 48, 48 } },
        { "RandomLessonButton", { 65, 385, 48, 48 } },
        { "FirstPageButton", { 15, 95, 48, 48 } },
        { "LastPageButton", { 15, 45, 48, 48 } },
    };
    // The control's name is also the row's name, so a failure says at once which control it was.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.rect;
}

void TestMainWindow::fixedControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    MainWindowFixture f;
    QVERIFY(f.start());
    // The same rectangle must hold at both sizes: this column neither moves nor stretches with the
    // window.
    for (const QSize outer : { QSize(600, 580), QSize(800, 700) }) {
        f.resizeOuter(outer);
        auto *widget = f.window->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
        QVERIFY(widget->isVisible());
    }
}

void TestMainWindow::cannotShrinkBelowMinimum()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // A request below the minimum is not refused but raised to the minimum in both directions.
    f.resizeOuter(QSize(300, 200));
    QCOMPARE(f.window->outerSize(), QSize(520, 520));
    // The layout must fit the size really reached, not the one asked for: 341 + 24 = 365 is the
    // last field's top in a window of 520 x 520.
    QCOMPARE(f.control("MemoEdit")->geometry(), QRect(150, 365, 270, 58));
}

void TestMainWindow::controlsAreNamedAndNeverTabbed()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    // The sliders, their captions and the mouth are not in this list, so their names are not
    // checked here.
    const char *names[] = { "TitleLabel", "TitleCombo", "SubTitleLabel", "SubTitleEdit", "FirstLabel", "FirstEdit",
        "SecondLabel", "SecondEdit", "MemoLabel", "MemoEdit", "FlipCaption", "SpeakCaption", "LessonCaption",
        "PauseButton", "StopButton", "SpeakFirstButton", "SpeakSecondButton", "NextButton", "PrevButton",
        "RandomPageButton", "DisplayButton", "NormalLessonButton", "RandomLessonButton", "FirstPageButton",
        "LastPageButton", "MuteButton", "TopRule", "SideRule", "BottomRule", "StatusBar", "IndicatorLamp" };
    for (const char *name : names) {
        QWidget *widget = f.control(name);
        QVERIFY2(widget, name);
        // A screen reader says words of the interface, never the internal name.
        QVERIFY2(!widget->accessibleName().isEmpty(), name);
        QVERIFY2(widget->accessibleName() != QString::fromLatin1(name), name);
    }
    // Every picture control shows its picture (the mute button's depends on the mixer).
    for (auto *button : f.window->findChildren<QPushButton *>()) {
        // findChildren also finds buttons in windows that belong to the main window, such as
        // dialogs; comparing window() leaves those out.
        if (button->window() == f.window.get() && button->objectName() != QStringLiteral("MuteButton"))
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    }
    for (const char *name : { "FlipCaption", "SpeakCaption", "LessonCaption", "IndicatorLamp" })
        QVERIFY2(!f.control<QLabel>(name)->pixmap().isNull(), name);
    QVERIFY(!f.window->windowIcon().isNull());
    // A child widget does not draw its window title, so a change here would not be seen on the
    // screen. The texts are compared exactly, with the underscore in the first one only.
    QCOMPARE(f.control("FirstLabel")->windowTitle(), QStringLiteral("1st_Language"));
    QCOMPARE(f.control("SecondLabel")->windowTitle(), QStringLiteral("2nd Language"));
    QCOMPARE(f.control("IndicatorLamp")->windowTitle(), QStringLiteral("Indicate"));
    for (QWidget *widget : f.window->findChildren<QWidget *>()) {
        // Only the Tab bit is forbidden. A control may still take the focus by a click, as
        // mouseReachesTheFields expects of the fields.
        if (widget->window() == f.window.get())
            QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
    }
}

void TestMainWindow::toolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    // A line break in a tip is part of the expected text. An empty tip means that hovering must
    // not open the tip window at all.
    const struct
    {
        const char *name;
        const char *tip;
    } rows[] = {
        { "PauseButton", "一時停止\n／再開" },
        { "StopButton", "ストップ" },
        { "SpeakFirstButton", "1st Languageを\n読み上げる" },
        { "SpeakSecondButton", "2nd Languageを\n読み上げる" },
        { "NextButton", "次のページに\n移動する" },
        { "PrevButton", "前のページに\n移動する" },
        { "RandomPageButton", "ページの\nランダム選択" },
        { "DisplayButton", "非表示項目の\n表示／非表示" },
        { "NormalLessonButton", "ページ順\nレッスン" },
        { "RandomLessonButton", "ランダム\nレッスン" },
        { "FirstPageButton", "最初のページに\n移動する" },
        { "LastPageButton", "最後のページに\n移動する" },
        { "MuteButton", "音声ON/OFF" },
        { "FirstLabel", "1st Language用の\nVoiceを設定する" },
        { "SecondLabel", "2nd Language用の\nVoiceを設定する" },
        { "TitleLabel", "" },
        { "SubTitleLabel", "" },
        { "MemoLabel", "" },
        { "TitleCombo", "" },
        { "FirstEdit", "" },
        { "IndicatorLamp", "" },
    };
    // The tips hold Japanese text as UTF-8 bytes, so fromLatin1, which is enough for the names,
    // would garble them.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromUtf8(row.tip);
}

void TestMainWindow::toolTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    MainWindowFixture f;
    QVERIFY(f.start());
    auto *widget = f.window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->toolTip(), tip);

    // Hovering shows the text in the tip window.
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns after the event has been handled, so the tip window can be examined at
    // once, without the delay of real hovering.
    QApplication::sendEvent(widget, &hover);
    QLabel *tipWindow = f.window->toolTips()->tipWindow();
    QCOMPARE(tipWindow->isVisible(), !tip.isEmpty());
    if (!tip.isEmpty()) {
        QCOMPARE(tipWindow->text(), tip);
        QEvent leave(QEvent::Leave);
        // The pointer leaving the control must hide the tip, again within the call.
        QApplication::sendEvent(widget, &leave);
        QVERIFY(!tipWindow->isVisible());
    }
}

void TestMainWindow::tipWindowWrapsAtItsWidth()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    QLabel *tipWindow = f.window->toolTips()->tipWindow();
    // Opens the tip of the named control and returns the height the tip window takes for it. The
    // tips follow each other in the same window, so the height has to be read before the next
    // call.
    auto shownHeight = [&](const char *name) {
        QWidget *widget = f.control(name);
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &hover);
        // Margin and frame stand on both sides, hence twice; what remains of the width is the room
        // for text, which must not exceed 100.
        const int frame = 2 * (tipWindow->margin() + tipWindow->frameWidth());
        // QVERIFY contains a return without a value, which a lambda returning a height cannot
        // hold, so it sits in a small one of its own. A failure is recorded and the height is
        // returned all the same.
        [&] { QVERIFY(tipWindow->width() - frame <= 100); }();
        return tipWindow->height();
    };
    const int oneLine = shownHeight("StopButton");
    const int twoLines = shownHeight("PauseButton");
    QVERIFY2(twoLines > oneLine, "a tip with a line break shows two lines");
    // A line wider than the tip wraps instead of widening the tip.
    const int longest = shownHeight("FirstLabel");
    // This tip has one line break like the one before, but longer lines. Whether they wrap depends
    // on the font, so an equal height is accepted too.
    QVERIFY(longest >= twoLines);
}

void TestMainWindow::menuTexts_data()
{
    // The place of the menu in the menu bar, counted from 0.
    QTest::addColumn<int>("menu");
    QTest::addColumn<QString>("title");
    // "-" for a separator, "[x] " and "[ ] " before a checked and an unchecked choice; hidden items
    // (the recent decks before any was opened) are left out, and the menu folds their separators.
    QTest::addColumn<QStringList>("items");
    const QString sep = QStringLiteral("-");
    QTest::newRow("file") << 0 << QStringLiteral("ファイル(&F)")
                          << QStringList { QStringLiteral("新規作成(&N)..."), QStringLiteral("開く(&O)...\tCtrl+O"),
                                 QStringLiteral("取り込み(&I)..."), sep, QStringLiteral("編集(&E)"),
                                 QStringLiteral("ページの編集(&P)...\tCtrl+E"), sep, sep,
                                 QStringLiteral("MS Agentのアニメーションを終了する(&A)"), sep,
                                 QStringLiteral("cardeonの終了(&X)") };
    QTest::newRow("pages") << 1 << QStringLiteral("ページ操作(&C)")
                           << QStringList { QStringLiteral("次のページ(&N)\tCtrl+Up"),
                                  QStringLiteral("前のページ(&B)\tCtrl+Down"),
                                  QStringLiteral("最初のぺージ(&F)\tCtrl+Left"),
                                  QStringLiteral("最後のページ(&L)\tCtrl+Right"), sep,
                                  QStringLiteral("ランダムページ選択(&R)\tF3"), sep,
                                  QStringLiteral("非表示項目の表示／非表示(&D)\tF4") };
    QTest::newRow("speech") << 2 << QStringLiteral("音声読み上げ(&P)")
                            << QStringList { QStringLiteral("1st Languageを読み上げる(&1)\tShift+Up"),
                                   QStringLiteral("2nd Languageを読み上げる(&2)\tShift+Down"),
                                   QStringLiteral("一時停止(&P)\tShift+Right"),
                                   QStringLiteral("ストップ(&S)\tShift+Left"), sep,
                                   QStringLiteral("クリップボードの中身を読み上げる\tF5"),
                                   QStringLiteral("言い返し練習(シャドーイング)(&H)\tF12"),
                                   QStringLiteral("最後の録音をもう一度聞く(&K)\tShift+F12") };
    QTest::newRow("lesson") << 3 << QStringLiteral("レッスン(&L)")
                            << QStringList { QStringLiteral("ノーマルレッスン(&P)\tF6"),
                                   QStringLiteral("ランダムレッスン(&R)\tF7"), QStringLiteral("復習レッスン(&V)\tF8"),
                                   sep, QStringLiteral("レッスンをファイルに書き出す(&E)...") };
    // The two items with F12 and Shift+F12 stand in the speech menu as well, so a change to their
    // words has to be made in both rows.
    QTest::newRow("study") << 4 << QStringLiteral("学習(&U)")
                           << QStringList { QStringLiteral("もう一度(&1)\tAlt+1"), QStringLiteral("難しい(&2)\tAlt+2"),
                                  QStringLiteral("正解(&3)\tAlt+3"), QStringLiteral("簡単(&4)\tAlt+4"), sep,
                                  QStringLiteral("次の復習ページ(&N)\tF9"),
                                  QStringLiteral("言い返し練習(シャドーイング)(&H)\tF12"),
                                  QStringLiteral("最後の録音をもう一度聞く(&K)\tShift+F12"), sep,
                                  QStringLiteral("統計(&S)..."), QStringLiteral("学習の記録を書き出す(&E)..."), sep,
                                  QStringLiteral("学習の設定(&O)...") };
    // The marks give the choices at first start with nothing stored: word highlighting and the
    // character are on, furigana is off. In "Ctrl++" the second plus is the key itself.
    QTest::newRow("settings")
        << 5 << QStringLiteral("設定(&S)")
        << QStringList { QStringLiteral("1st Language(&1)...\tCtrl+1"), QStringLiteral("2nd Language(&2)...\tCtrl+2"),
               QStringLiteral("表示項目/非表示項目(&D)..."), QStringLiteral("レッスン(&P)..."), sep,
               QStringLiteral("文字を大きくする(&I)\tCtrl++"), QStringLiteral("文字を小さくする(&O)\tCtrl+-"),
               QStringLiteral("文字を標準の大きさに戻す(&Z)\tCtrl+0"), sep,
               QStringLiteral("[x] 読み上げ中の単語を強調表示する(&W)"),
               QStringLiteral("[ ] 漢字にふりがなを付ける(&F)"), QStringLiteral("[x] キャラクターを表示する(&M)"), sep,
               QStringLiteral("設定の初期化"), sep, QStringLiteral("1st Lang.と2nd Lang.のテキストを入れ替える") };
    QTest::newRow("help") << 6 << QStringLiteral("ヘルプ(&H)")
                          << QStringList { QStringLiteral("トピックの検索(&H)"), sep,
                                 QStringLiteral("バージョン情報(&A)") };
}

void TestMainWindow::menuTexts()
{
    QFETCH(int, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    MainWindowFixture f;
    QVERIFY(f.start());
    const QList<QAction *> menus = f.window->menuBar()->actions();
    // Checked before indexing, since the rows use the places 0 to 6. A new menu needs a new row as
    // well as a new number here.
    QCOMPARE(menus.size(), 7);
    QCOMPARE(menus[menu]->text(), title);
    QStringList shown;
    for (const QAction *action : menus[menu]->menu()->actions()) {
        if (!action->isVisible())
            continue;
        const QString check = !action->isCheckable() ? QString()
            : action->isChecked()                    ? QStringLiteral("[x] ")
                                                     : QStringLiteral("[ ] ");
        // The text is compared with its mnemonic and, after the tab, its key, so moving a shortcut
        // also fails this test.
        shown << (action->isSeparator() ? QStringLiteral("-") : check + action->text());
        // Nothing that can be seen in the menus is greyed out just after the start.
        QVERIFY(action->isEnabled());
    }
    QCOMPARE(shown, items);
}

void TestMainWindow::recentDecksInTheFileMenu()
{
    QTemporaryDir folder;
    // The QFile is closed when the lambda returns, so the deck is completely on the disk before
    // the window opens it.
    const auto writeDeck = [&](const QString &name) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("T,s,first,second,m\n");
    };
    writeDeck(QStringLiteral("older.csv"));
    // The ampersand is there on purpose: in a menu text a single one would mark a mnemonic and
    // vanish from the name.
    writeDeck(QStringLiteral("R&B.txt"));
    MainWindowFixture f;
    QVERIFY(f.start());
    // The order of these two calls decides the expected list, in which the deck opened last comes
    // first.
    f.window->openDeckFile(folder.filePath(QStringLiteral("older.csv")));
    f.window->openDeckFile(folder.filePath(QStringLiteral("R&B.txt")));

    QMenu *fileMenu = f.window->menuBar()->actions().constFirst()->menu();
    // A QMenu does not show the tips of its items unless this is switched on, and the full paths
    // would then never be seen.
    QVERIFY(fileMenu->toolTipsVisible());
    QStringList texts;
    QStringList tips;
    for (const QAction *action : fileMenu->actions()) {
        // The recent decks are recognised by the command number kept in the action's data, both
        // ends of the range included, so the check does not depend on their place in the menu.
        const int id = action->data().toInt();
        if (id < CommandId::OpenRecentDeck1 || id > CommandId::OpenRecentDeck8 || !action->isVisible())
            continue;
        texts << action->text();
        tips << action->toolTip();
    }
    // Newest first, each by its name (an ampersand shown as itself), the full path as the tip;
    // the sample deck the window started with, if any, comes after them.
    QVERIFY(texts.size() >= 2);
    // The number in front is the mnemonic, and the file's own ampersand is doubled: "R&B.txt"
    // becomes "&1 R&&B.txt".
    QCOMPARE(texts.mid(0, 2), (QStringList { QStringLiteral("&1 R&&B.txt"), QStringLiteral("&2 older.csv") }));
    QCOMPARE(tips.mid(0, 2),
        (QStringList { folder.filePath(QStringLiteral("R&B.txt")), folder.filePath(QStringLiteral("older.csv")) }));
    // Both decks must have opened without a message.
    QVERIFY(f.messages.texts.isEmpty());
}

void TestMainWindow::deckDroppedWhileAVoiceSpeaksIsRefused()
{
    QTemporaryDir folder;
    const QString dropped = folder.filePath(QStringLiteral("dropped.txt"));
    QFile file(dropped);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Dropped\ts\tfirst\tsecond\tm\n");
    // Closing writes out what is still buffered; the window reads the file by its path later.
    file.close();
    MainWindowFixture f;
    QVERIFY(f.start());
    auto *firstEdit = f.control<QPlainTextEdit>("FirstEdit");
    auto *combo = f.control<QComboBox>("TitleCombo");
    const QString titleBefore = combo->currentText();
    // Plays a whole drop on the window and tells whether both of its events were accepted. The
    // drop is sent even after a refused enter, so the deck must stay closed without relying on the
    // enter alone. Pending events are processed before returning, so that work left for later can
    // show its effect.
    const auto dropOnWindow = [&] {
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(dropped) });
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.window.get(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.window.get(), &drop);
        QCoreApplication::processEvents();
        return enter.isAccepted() && drop.isAccepted();
    };

    firstEdit->setPlainText(QStringLiteral("This sentence is long enough to be still playing when the deck comes."));
    QVERIFY(f.window->commands().send(CommandId::ReadFirst));
    // Speech begins some time after the command, and the sign of it is that opening a deck is no
    // longer allowed. Without this wait the drop could arrive before the voice and be rightly
    // accepted.
    QVERIFY(QTest::qWaitFor([&] { return !f.window->commands().allows(CommandId::OpenDataFile); }, 10000));
    QVERIFY(!dropOnWindow());
    // The unchanged title shows that the refused file was not opened after all.
    QCOMPARE(combo->currentText(), titleBefore);

    // Once the voice is silent the same drop opens the deck, read with tabs for its name.
    QVERIFY(f.window->commands().send(CommandId::Stop));
    // Stopping takes time as well, so the second drop waits until opening is allowed again.
    QVERIFY(QTest::qWaitFor([&] { return f.window->commands().allows(CommandId::OpenDataFile); }, 5000));
    QVERIFY(dropOnWindow());
    QTRY_COMPARE(combo->currentText(), QStringLiteral("Dropped"));
    QCOMPARE(firstEdit->toPlainText(), QStringLiteral("first"));
    // Covers both drops: the refusal, too, passes without a message.
    QVERIFY(f.messages.texts.isEmpty());
}

void TestMainWindow::menuAndButtonsSendCommands_data()
{
    QTest::addColumn<QString>("source"); // a button's name, or "menu:" and the item's text
    QTest::addColumn<int>("command");
    using namespace CommandId;
    QTest::newRow("pause button") << QStringLiteral("PauseButton") << int(PauseOrResume);
    QTest::newRow("random lesson button") << QStringLiteral("RandomLessonButton") << int(LessonInRandomOrder);
    QTest::newRow("random page button") << QStringLiteral("RandomPageButton") << int(RandomPage);
    QTest::newRow("last page button") << QStringLiteral("LastPageButton") << int(LastPage);
    QTest::newRow("mute button") << QStringLiteral("MuteButton") << int(ToggleMute);
    QTest::newRow("1st language label") << QStringLiteral("FirstLabel") << int(FirstVoiceSettings);
    QTest::newRow("2nd language label") << QStringLiteral("SecondLabel") << int(SecondVoiceSettings);
    QTest::newRow("menu open") << QStringLiteral("menu:開く(&O)...\tCtrl+O") << int(OpenDataFile);
    QTest::newRow("menu edit pages") << QStringLiteral("menu:ページの編集(&P)...\tCtrl+E") << int(EditPages);
    QTest::newRow("menu previous page") << QStringLiteral("menu:前のページ(&B)\tCtrl+Down") << int(PreviousPage);
    QTest::newRow("menu swap") << QStringLiteral("menu:1st Lang.と2nd Lang.のテキストを入れ替える")
                               << int(SwapLanguages);
    QTest::newRow("menu end companion") << QStringLiteral("menu:MS Agentのアニメーションを終了する(&A)")
                                        << int(EndCompanion);
}

void TestMainWindow::menuAndButtonsSendCommands()
{
    QFETCH(QString, source);
    QFETCH(int, command);
    MainWindowFixture f;
    QVERIFY(f.start());
    QList<int> sent;
    // Puts a recorder in place of the command's own action, so the test sees the number arrive
    // without a file dialog or a settings dialog opening.
    f.window->commands().setAction(static_cast<std::uint16_t>(command), [&] { sent << command; });
    if (source.startsWith(QStringLiteral("menu:"))) {
        // Cuts off the five characters of "menu:"; the rest is the item's full text, with
        // mnemonic, tab and key.
        const QString text = source.mid(5);
        QAction *found = nullptr;
        for (QAction *menu : f.window->menuBar()->actions()) {
            for (QAction *item : menu->menu()->actions()) {
                if (item->text() == text)
                    found = item;
            }
        }
        QVERIFY(found);
        found->trigger();
    } else {
        auto *button = f.window->findChild<QPushButton *>(source);
        QVERIFY(button);
        // Goes through a real press and release on the button, so a disabled button would send
        // nothing.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The list must hold the number exactly once; a command sent twice by one click would fail
    // here.
    QCOMPARE(sent, QList<int> { command });
}

void TestMainWindow::mouseReachesTheFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("command"); // 0: a field, which takes the focus when clicked
    QTest::addColumn<QString>("tip");
    using namespace CommandId;
    QTest::newRow("Title combo") << QStringLiteral("TitleCombo") << 0 << QString();
    QTest::newRow("SubTitle field") << QStringLiteral("SubTitleEdit") << 0 << QString();
    QTest::newRow("1st Language field") << QStringLiteral("FirstEdit") << 0 << QString();
    QTest::newRow("2nd Language field") << QStringLiteral("SecondEdit") << 0 << QString();
    QTest::newRow("Memorandum field") << QStringLiteral("MemoEdit") << 0 << QString();
    QTest::newRow("Title label") << QStringLiteral("TitleLabel") << int(TitleLabelClick) << QString();
    QTest::newRow("SubTitle label") << QStringLiteral("SubTitleLabel") << int(SubTitleLabelClick) << QString();
    // These labels are the only rows with a tip; the rows with an empty tip skip the wait for the
    // tip window.
    QTest::newRow("1st Language label") << QStringLiteral("FirstLabel") << int(FirstVoiceSettings)
                                        << QStringLiteral("1st Language用の\nVoiceを設定する");
    QTest::newRow("2nd Language label") << QStringLiteral("SecondLabel") << int(SecondVoiceSettings)
                                        << QStringLiteral("2nd Language用の\nVoiceを設定する");
    QTest::newRow("Memorandum label") << QStringLiteral("MemoLabel") << int(MemoLabelClick) << QString();
}

// The rules lie over the middle column; the pointer must go through them to the controls.
void TestMainWindow::mouseReachesTheFields()
{
    QFETCH(QString, name);
    QFETCH(int, command);
    QFETCH(QString, tip);
    MainWindowFixture f;
    QVERIFY(f.start());
    // Focus is only given within the active window, so the checks for the fields need this window
    // to be active first.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QList<int> sent;
    if (command)
        f.window->commands().setAction(static_cast<std::uint16_t>(command), [&] { sent << command; });
    QWidget *control = f.window->findChild<QWidget *>(name);
    QVERIFY(control);
    // The centre of the control in the window's coordinates, which childAt and the mouse calls
    // below expect.
    const QPoint inside = control->mapTo(f.window.get(), control->rect().center());
    // childAt leaves out widgets that let the mouse through, so a rule that caught the pointer
    // would be found here in place of the control.
    QWidget *hit = f.window->childAt(inside);
    // The widget hit may lie inside the control, as the viewport of a text field does, so a
    // descendant counts as a hit too.
    QVERIFY2(
        hit == control || control->isAncestorOf(hit), qPrintable(hit ? hit->objectName() : QStringLiteral("none")));

    QWindow *window = f.window->windowHandle();
    // The events go to the QWindow and not to the control, so Qt has to find the receiver itself.
    // Sending them straight to the widget would pass even with a rule lying over it.
    QTest::mouseMove(window, inside);
    QLabel *tipWindow = f.window->toolTips()->tipWindow();
    if (!tip.isEmpty()) {
        // The tip comes only after the pointer has rested for a while, so the check is repeated
        // until it does.
        QTRY_VERIFY(tipWindow->isVisible());
        QCOMPARE(tipWindow->text(), tip);
    }
    QTest::mouseClick(window, Qt::LeftButton, {}, inside);
    if (command) {
        QCOMPARE(sent, QList<int> { command });
    } else {
        QCOMPARE(QApplication::focusWidget(), control);
        // A click on the combo box can open its list, which is closed again before the window goes
        // away.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->hidePopup();
    }
}

void TestMainWindow::labelClickExplainsVoices_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Title") << QStringLiteral("TitleLabel");
    QTest::newRow("SubTitle") << QStringLiteral("SubTitleLabel");
    QTest::newRow("Memorandum") << QStringLiteral("MemoLabel");
}

void TestMainWindow::labelClickExplainsVoices()
{
    QFETCH(QString, name);
    MainWindowFixture f;
    QVERIFY(f.start());
    QTest::mouseClick(f.window->findChild<QPushButton *>(name), Qt::LeftButton);
    // Comparing the whole list makes sure that one click gives one message and no more.
    QCOMPARE(f.messages.texts,
        QStringList { QStringLiteral("ボイスは「1st Language」ボタンか「2nd Language」ボタンで設定してください。") });
    QCOMPARE(f.messages.captions, QStringList { QStringLiteral("cardeon") });
}

void TestMainWindow::helpOpensHowToPage()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    QVERIFY(f.window->commands().send(CommandId::HelpTopics));
    // The fixture records the links in place of opening them, so the page's address can be
    // compared without a browser.
    QCOMPARE(f.opened, QList<QUrl> { LinkTargets::howToPage() });
}

void TestMainWindow::linkNoProgramTakesIsNamed_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("aboutButton"); // a button of the About box the command opens
    QTest::addColumn<QString>("address");
    // How the message must begin. It names the missing program by the kind of link: pages, mail
    // and files each have their own sentence.
    QTest::addColumn<QString>("saying");
    const QString page = QStringLiteral("このページを開くプログラム（ウェブブラウザー）が見つかりませんでした。");
    // Without a button name the command itself opens the link, and no box has to be handled.
    QTest::newRow("help topics") << int(CommandId::HelpTopics) << QString()
                                 << QDir::toNativeSeparators(LinkTargets::howToPage().toLocalFile()) << page;
    QTest::newRow("About box: home page") << int(CommandId::About) << QStringLiteral("HomePageButton")
                                          << QDir::toNativeSeparators(LinkTargets::homePage().toLocalFile()) << page;
    // The path of a mail link is the bare address without its scheme, the form a person can copy
    // into a mail program.
    QTest::newRow("About box: mail to the author")
        << int(CommandId::About) << QStringLiteral("MailButton") << LinkTargets::authorMail().path()
        << QStringLiteral("メールのプログラムが見つからないため、メールを作れませんでした。");
    QTest::newRow("About box: notices") << int(CommandId::About) << QStringLiteral("NoticesButton")
                                        << QDir::toNativeSeparators(LinkTargets::notices().toLocalFile())
                                        << QStringLiteral("このファイルを開くプログラムが見つかりませんでした。");
}

// The desktop here has no program for pages, mails or files (the offscreen platform opens
// nothing), as on a machine without a browser: the learner is told, and given the address.
void TestMainWindow::linkNoProgramTakesIsNamed()
{
    QFETCH(int, command);
    QFETCH(QString, aboutButton);
    QFETCH(QString, address);
    QFETCH(QString, saying);
    MainWindowFixture f;
    // Has to be set before start(): the link then really goes to the desktop, which fails to open
    // it, and the fixture does not keep it for itself.
    f.recordLinks = false;
    QVERIFY(f.start());
    bool clicked = false;
    if (!aboutButton.isEmpty()) {
        // Set up before the command is sent, because the modal box holds up send() until it is
        // closed. The timer fires in the box's own event loop, when the box is already the active
        // modal widget.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            auto *button = box ? box->findChild<QPushButton *>(aboutButton) : nullptr;
            if (button) {
                button->click();
                clicked = true;
            }
            // The box is closed even if the button was not found; otherwise send() would never
            // return and the test would hang.
            if (box)
                box->close();
        });
    }
    QVERIFY(f.window->commands().send(static_cast<std::uint16_t>(command)));
    // Tells a missing button apart from a missing message: in the first case the click never
    // happened.
    QVERIFY(aboutButton.isEmpty() || clicked);
    // One failed link must give the learner one address, in the form shown in the row.
    QCOMPARE(f.messages.addresses, QStringList { address });
    QVERIFY2(f.messages.texts.constFirst().startsWith(saying), qPrintable(f.messages.texts.constFirst()));
}

void TestMainWindow::statusBarSaysThereIsNoSoundServer()
{
    // The tests' environment points at a server address where none listens.
    MainWindowFixture f;
    QVERIFY(f.start());
    // The failed connection is reported some time after the start, so the text is awaited for up
    // to 5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(
        f.control<QLabel>("StatusPart1")->text(), QStringLiteral("サウンドサーバーに接続できません"), 5000);
    // The notice has its own part of the bar and must not push out the page counter.
    QCOMPARE(f.control<QLabel>("PageCounter")->text().isEmpty(), false);
}

void TestMainWindow::quitClosesAfterTheCommand()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    QVERIFY(f.window->commands().send(CommandId::Quit));
    QVERIFY2(f.window->isVisible(), "quit posts its close, the command returns first");
    // The posted close runs only when events are processed, which this repeated check does while
    // it waits.
    QTRY_VERIFY(!f.window->isVisible());
    // The data file's name is in the store, so the ordinary closing work was done and the window
    // was not merely hidden.
    QVERIFY(f.settings.store().contains(QStringLiteral("DataFile")));
}

void TestMainWindow::closeStoresSizeAndDataFile_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("small window") << QSize(530, 525) << true;
    // A window as large as the screen must not replace the stored size, or the next start would
    // lose the smaller one.
    QTest::newRow("screen-filling window") << screenSize() << false;
}

void TestMainWindow::closeStoresSizeAndDataFile()
{
    QFETCH(QSize, outer);
    QFETCH(bool, stored);
    MainWindowFixture f;
    // 555 x 544 matches neither the default size nor the row's, so the result tells whether the
    // old values were kept or replaced.
    f.settings.store().writeDword(QStringLiteral("WinWidth"), 555);
    f.settings.store().writeDword(QStringLiteral("WinHeight"), 544);
    QVERIFY(f.start());
    f.resizeOuter(outer);
    // Taken before closing, while the window still has the place that has to be saved.
    const QRect frame = f.window->frameGeometry();
    f.window->close();
    f.window->finishProcess();

    // A new store on the same path reads the file again, so values that exist only in memory would
    // not pass. Expected are 530 x 525 for the small window and the old 555 x 544 for the other.
    QCOMPARE(startSize(SettingsStore(f.settings.path())), stored ? outer : QSize(555, 544));
    QString dataFile = QStringLiteral("unset");
    // Only the presence of the value is required; which deck it names is left open.
    QVERIFY(f.settings.store().readString(QStringLiteral("DataFile"), dataFile));
    const SettingsBlock block = loadSettingsBlock(f.settings.store());
    // The block's right and bottom lie one past the last pixel, while QRect takes the last pixel
    // itself, hence the - 1: a left of 100 and a right of 630 make a width of 530. The frame is
    // saved in both rows, even when WinWidth and WinHeight are left alone.
    QCOMPARE((QRect(QPoint(block.normalLeft, block.normalTop), QPoint(block.normalRight - 1, block.normalBottom - 1))),
        frame);
}

void TestMainWindow::closeThatCannotSaveTellsOnce()
{
    MainWindowFixture f;
    QVERIFY(f.start());
    {
        // The folder is blocked as long as this object lives, so the braces must end before the
        // save below can work.
        cardeon::test::BlockedFolder blocked(QFileInfo(f.settings.path()).absolutePath());
        f.window->close();
        f.window->finishProcess();
        // Closing and finishing are both done while saving is impossible, yet the message must
        // come only once.
        QCOMPARE(f.messages.texts,
            QStringList {
                QStringLiteral("設定を保存できませんでした。\n") + QDir::toNativeSeparators(f.settings.path()) });
        // After the failure the store still has to know that its values are not on the disk.
        QVERIFY(f.settings.store().hasUnsavedValues());
    }
    // Nothing was lost meanwhile: the values are still there to be saved.
    QVERIFY(f.settings.store().save());
    // Read by a new store, to show that the second attempt really reached the file.
    QVERIFY(SettingsStore(f.settings.path()).contains(QStringLiteral("DataFile")));
}

void TestMainWindow::damagedSettingsFileIsNamed()
{
    MainWindowFixture f;
    // Must be announced before the damaged file is read. It keeps the expected warning out of the
    // output, and the test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is damaged; kept as")));
    // The file is replaced before start(), so the window meets the damage while starting up.
    f.settings.rewrite("[General]\nWinWidth=700\nbroken");
    QVERIFY(f.start());
    // The message may appear only after start() has returned, so it is awaited. It must name the
    // copy, whose name is the settings path with ".damaged" added.
    QTRY_COMPARE(f.messages.texts,
        QStringList { QStringLiteral("設定ファイルを読み切れなかったため、読めた設定だけを使います。"
                                     "元のファイルは次の名前で残してあります。\n")
            + QDir::toNativeSeparators(f.settings.path() + QStringLiteral(".damaged")) });
}

void TestMainWindow::reset_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestMainWindow::reset()
{
    QFETCH(bool, confirmed);
    MainWindowFixture f;
    auto &store = f.settings.store();
    // Fills the store with values from several areas, which the reset must remove. The stored
    // width of 530 differs from the window's 540 below, so the last check can tell an old width
    // from a newly saved one.
    for (const char *name : { "NPEdit5", "SKugiri", "DSet2", "VoiceSpeed1", "WinWidth", "WinHeight" })
        store.writeDword(QString::fromLatin1(name), 530);
    // One binary value as well, so that the reset is not tested on numbers alone.
    store.writeBinary16(QStringLiteral("VoiceID1"), {});
    QVERIFY(f.start());
    f.resizeOuter(QSize(540, 530));
    // Taken just before the command, after the start has added its own values, so that Cancel can
    // be compared with it.
    const QStringList before = store.names();
    // The fixture gives this answer to the question, so no box waits for a click.
    f.messages.confirmAnswer = confirmed;

    QVERIFY(f.window->commands().send(CommandId::ResetSettings));
    QCOMPARE(f.messages.texts,
        QStringList { QStringLiteral("「OK」をクリックすると、設定を初期化してcardeonを終了します。") });
    if (!confirmed) {
        QVERIFY(f.window->isVisible());
        // After Cancel the same names must still be stored; the values themselves are not
        // compared.
        QCOMPARE(store.names(), before);
        return;
    }
    // Unlike Quit, the reset has already closed the window when the command returns.
    QVERIFY(!f.window->isVisible());
    f.window->finishProcess();
    // What remains are the values that closing writes anew after the reset. None of the others
    // stored above may be left.
    QStringList left = SettingsStore(f.settings.path()).names();
    left.sort();
    QStringList expected { QStringLiteral("DataFile"), QStringLiteral("Settings"), QStringLiteral("WinHeight"),
        QStringLiteral("WinWidth") };
    // The open voice's mode is written when a voice is open.
    if (left.contains(QStringLiteral("Mode")))
        expected << QStringLiteral("Mode");
    // Both lists are sorted, so the order in which the store gives its names does not matter.
    expected.sort();
    QCOMPARE(left, expected);
    // The size survives the reset: it is the window's 540 x 530 at closing and not the default 600
    // x 580.
    QCOMPARE(startSize(SettingsStore(f.settings.path())), QSize(540, 530));
}

// Supplies main() with a QApplication for the widgets; the moc output after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
