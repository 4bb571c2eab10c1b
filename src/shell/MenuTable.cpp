// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MenuTable.h"

#include "shell/CommandId.h"

#include <QCoreApplication>

#include <array>

namespace cardeon::shell {

namespace {

using namespace CommandId;

// Holds the main window's menus as constant tables and turns their entries into display text on
// request. Each menu is an array of MenuItem, and the menus array ties a title to a span over one
// of them. The macros around the texts only mark them for translation, so the tables keep the
// Japanese source texts. The lookup happens in translated() whenever a title or an item text is
// asked for, so after a language change the texts have to be asked for again.
constexpr MenuItem separator { 0, {}, {} };

// The array's length is deduced from its entries, so an item can be added without changing a
// count; this is also why each entry spells out MenuItem. The recent decks take eight consecutive
// identifiers, from OpenRecentDeck1 to OpenRecentDeck1 + 6 and then OpenRecentDeck8, so those
// command numbers have to stay adjacent. Their empty labels give an empty text, just as a
// separator does, and only the identifier tells the two apart.
constexpr std::array fileMenu {
    MenuItem { NewDataFile, QT_TRANSLATE_NOOP("MenuTable", "新規作成(&N)..."), {} },
    MenuItem { OpenDataFile, QT_TRANSLATE_NOOP("MenuTable", "開く(&O)..."), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+O") },
    MenuItem { ImportDeck, QT_TRANSLATE_NOOP("MenuTable", "取り込み(&I)..."), {} },
    separator,
    MenuItem { EditDataFile, QT_TRANSLATE_NOOP("MenuTable", "編集(&E)"), {} },
    MenuItem {
        EditPages, QT_TRANSLATE_NOOP("MenuTable", "ページの編集(&P)..."), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+E") },
    separator,
    // The recent decks: their texts are the decks' names, filled in while the program runs.
    MenuItem { OpenRecentDeck1, {}, {} },
    MenuItem { OpenRecentDeck1 + 1, {}, {} },
    MenuItem { OpenRecentDeck1 + 2, {}, {} },
    MenuItem { OpenRecentDeck1 + 3, {}, {} },
    MenuItem { OpenRecentDeck1 + 4, {}, {} },
    MenuItem { OpenRecentDeck1 + 5, {}, {} },
    MenuItem { OpenRecentDeck1 + 6, {}, {} },
    MenuItem { OpenRecentDeck8, {}, {} },
    separator,
    MenuItem { EndCompanion, QT_TRANSLATE_NOOP("MenuTable", "MS Agentのアニメーションを終了する(&A)"), {} },
    separator,
    MenuItem { Quit, QT_TRANSLATE_NOOP("MenuTable", "cardeonの終了(&X)"), {} },
};

// "最初のぺージ" (with a hiragana pe) is the text users know from the menu.
constexpr std::array pageMenu {
    MenuItem { NextPage, QT_TRANSLATE_NOOP("MenuTable", "次のページ(&N)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+Up") },
    MenuItem {
        PreviousPage, QT_TRANSLATE_NOOP("MenuTable", "前のページ(&B)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+Down") },
    MenuItem {
        FirstPage, QT_TRANSLATE_NOOP("MenuTable", "最初のぺージ(&F)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+Left") },
    MenuItem {
        LastPage, QT_TRANSLATE_NOOP("MenuTable", "最後のページ(&L)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+Right") },
    separator,
    MenuItem {
        RandomPage, QT_TRANSLATE_NOOP("MenuTable", "ランダムページ選択(&R)"), QT_TRANSLATE_NOOP("MenuTable", "F3") },
    separator,
    MenuItem { ToggleHidden, QT_TRANSLATE_NOOP("MenuTable", "非表示項目の表示／非表示(&D)"),
        QT_TRANSLATE_NOOP("MenuTable", "F4") },
};

// Shadow and PlayKeptTake stand here and again in studyMenu, with the same identifiers and texts.
// An identifier therefore does not name a single item: code that changes an item's state by its
// command has to reach both places, and a changed label or shortcut has to be changed in both
// tables.
constexpr std::array speechMenu {
    MenuItem { ReadFirst, QT_TRANSLATE_NOOP("MenuTable", "1st Languageを読み上げる(&1)"),
        QT_TRANSLATE_NOOP("MenuTable", "Shift+Up") },
    MenuItem { ReadSecond, QT_TRANSLATE_NOOP("MenuTable", "2nd Languageを読み上げる(&2)"),
        QT_TRANSLATE_NOOP("MenuTable", "Shift+Down") },
    MenuItem {
        PauseOrResume, QT_TRANSLATE_NOOP("MenuTable", "一時停止(&P)"), QT_TRANSLATE_NOOP("MenuTable", "Shift+Right") },
    MenuItem { Stop, QT_TRANSLATE_NOOP("MenuTable", "ストップ(&S)"), QT_TRANSLATE_NOOP("MenuTable", "Shift+Left") },
    separator,
    MenuItem { ReadClipboard, QT_TRANSLATE_NOOP("MenuTable", "クリップボードの中身を読み上げる"),
        QT_TRANSLATE_NOOP("MenuTable", "F5") },
    MenuItem { Shadow, QT_TRANSLATE_NOOP("MenuTable", "言い返し練習(シャドーイング)(&H)"),
        QT_TRANSLATE_NOOP("MenuTable", "F12") },
    MenuItem { PlayKeptTake, QT_TRANSLATE_NOOP("MenuTable", "最後の録音をもう一度聞く(&K)"),
        QT_TRANSLATE_NOOP("MenuTable", "Shift+F12") },
};

// An empty shortcut, as in the export item, leaves out the tab as well as the key text.
constexpr std::array lessonMenu {
    MenuItem { LessonInPageOrder, QT_TRANSLATE_NOOP("MenuTable", "ノーマルレッスン(&P)"),
        QT_TRANSLATE_NOOP("MenuTable", "F6") },
    MenuItem { LessonInRandomOrder, QT_TRANSLATE_NOOP("MenuTable", "ランダムレッスン(&R)"),
        QT_TRANSLATE_NOOP("MenuTable", "F7") },
    MenuItem { ReviewLesson, QT_TRANSLATE_NOOP("MenuTable", "復習レッスン(&V)"), QT_TRANSLATE_NOOP("MenuTable", "F8") },
    separator,
    MenuItem { ExportLesson, QT_TRANSLATE_NOOP("MenuTable", "レッスンをファイルに書き出す(&E)..."), {} },
};

// The key texts are not parsed here, so changing "Alt+1" alters what the menu shows and not which
// key grades a page. The mnemonics 1 to 4 repeat the digits of those shortcuts and work
// separately, while the menu is open.
constexpr std::array studyMenu {
    MenuItem { GradeAgain, QT_TRANSLATE_NOOP("MenuTable", "もう一度(&1)"), QT_TRANSLATE_NOOP("MenuTable", "Alt+1") },
    MenuItem { GradeHard, QT_TRANSLATE_NOOP("MenuTable", "難しい(&2)"), QT_TRANSLATE_NOOP("MenuTable", "Alt+2") },
    MenuItem { GradeGood, QT_TRANSLATE_NOOP("MenuTable", "正解(&3)"), QT_TRANSLATE_NOOP("MenuTable", "Alt+3") },
    MenuItem { GradeEasy, QT_TRANSLATE_NOOP("MenuTable", "簡単(&4)"), QT_TRANSLATE_NOOP("MenuTable", "Alt+4") },
    separator,
    MenuItem {
        NextDuePage, QT_TRANSLATE_NOOP("MenuTable", "次の復習ページ(&N)"), QT_TRANSLATE_NOOP("MenuTable", "F9") },
    MenuItem { Shadow, QT_TRANSLATE_NOOP("MenuTable", "言い返し練習(シャドーイング)(&H)"),
        QT_TRANSLATE_NOOP("MenuTable", "F12") },
    MenuItem { PlayKeptTake, QT_TRANSLATE_NOOP("MenuTable", "最後の録音をもう一度聞く(&K)"),
        QT_TRANSLATE_NOOP("MenuTable", "Shift+F12") },
    separator,
    MenuItem { StudyStatistics, QT_TRANSLATE_NOOP("MenuTable", "統計(&S)..."), {} },
    MenuItem { StudyExport, QT_TRANSLATE_NOOP("MenuTable", "学習の記録を書き出す(&E)..."), {} },
    separator,
    MenuItem { StudySettings, QT_TRANSLATE_NOOP("MenuTable", "学習の設定(&O)..."), {} },
};

// The on/off items carry no state, since MenuItem has no field for a check mark; whoever builds
// the menu has to supply it. In "Ctrl++" and "Ctrl+-" the last character is the key itself.
constexpr std::array settingsMenu {
    MenuItem { FirstVoiceSettings, QT_TRANSLATE_NOOP("MenuTable", "1st Language(&1)..."),
        QT_TRANSLATE_NOOP("MenuTable", "Ctrl+1") },
    MenuItem { SecondVoiceSettings, QT_TRANSLATE_NOOP("MenuTable", "2nd Language(&2)..."),
        QT_TRANSLATE_NOOP("MenuTable", "Ctrl+2") },
    MenuItem { DisplaySettings, QT_TRANSLATE_NOOP("MenuTable", "表示項目/非表示項目(&D)..."), {} },
    MenuItem { LessonSettings, QT_TRANSLATE_NOOP("MenuTable", "レッスン(&P)..."), {} },
    separator,
    MenuItem {
        LargerText, QT_TRANSLATE_NOOP("MenuTable", "文字を大きくする(&I)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl++") },
    MenuItem {
        SmallerText, QT_TRANSLATE_NOOP("MenuTable", "文字を小さくする(&O)"), QT_TRANSLATE_NOOP("MenuTable", "Ctrl+-") },
    MenuItem { NormalText, QT_TRANSLATE_NOOP("MenuTable", "文字を標準の大きさに戻す(&Z)"),
        QT_TRANSLATE_NOOP("MenuTable", "Ctrl+0") },
    separator,
    MenuItem { WordHighlightOnOff, QT_TRANSLATE_NOOP("MenuTable", "読み上げ中の単語を強調表示する(&W)"), {} },
    MenuItem { FuriganaOnOff, QT_TRANSLATE_NOOP("MenuTable", "漢字にふりがなを付ける(&F)"), {} },
    MenuItem { CompanionOnOff, QT_TRANSLATE_NOOP("MenuTable", "キャラクターを表示する(&M)"), {} },
    separator,
    MenuItem { ResetSettings, QT_TRANSLATE_NOOP("MenuTable", "設定の初期化"), {} },
    separator,
    MenuItem { SwapLanguages, QT_TRANSLATE_NOOP("MenuTable", "1st Lang.と2nd Lang.のテキストを入れ替える"), {} },
};

constexpr std::array helpMenu {
    MenuItem { HelpTopics, QT_TRANSLATE_NOOP("MenuTable", "トピックの検索(&H)"), {} },
    separator,
    MenuItem { About, QT_TRANSLATE_NOOP("MenuTable", "バージョン情報(&A)"), {} },
};

// The item arrays have different lengths and so different types; the span in MenuDefinition lets
// them share one table. It points at the arrays without copying them, which holds because they
// live as long as the program. The order here is the order of the menu bar. The title mnemonics F,
// C, P, L, U, S and H are all different, so each opens one menu directly.
constexpr std::array menus {
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "ファイル(&F)"), fileMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "ページ操作(&C)"), pageMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "音声読み上げ(&P)"), speechMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "レッスン(&L)"), lessonMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "学習(&U)"), studyMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "設定(&S)"), settingsMenu },
    MenuDefinition { QT_TRANSLATE_NOOP("MenuTable", "ヘルプ(&H)"), helpMenu },
};

// The table's texts are literals, so each view ends in a terminating zero.
QString translated(std::string_view text)
{
    // The context has to be the same "MenuTable" as in the macros above; with another one the
    // lookup finds nothing and the Japanese source text comes back. Only the pointer is passed on,
    // so a view cut out of a longer literal would be looked up with the rest of that literal
    // attached. An entry written as {} has a null pointer and is answered here without a lookup.
    return text.empty() ? QString() : QCoreApplication::translate("MenuTable", text.data());
}

} // namespace

// The span stays valid for the whole run, and its texts are still untranslated.
std::span<const MenuDefinition> mainMenu() { return menus; }

QString menuTitleText(const MenuDefinition &menu) { return translated(menu.title); }

QString menuItemText(const MenuItem &item)
{
    QString text = translated(item.label);
    // Qt menus show what follows a tab in the shortcut column without binding a key to it. The
    // open item, for example, becomes "開く(&O)...", a tab and "Ctrl+O". The shortcut is translated
    // on its own, so a language can name the keys its own way.
    if (!item.shortcut.empty())
        text += QLatin1Char('\t') + translated(item.shortcut);
    return text;
}

} // namespace cardeon::shell
