// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MenuTable.h"

#include "shell/CommandId.h"

#include <array>

namespace cardeon::shell {

namespace {

using namespace CommandId;

constexpr MenuItem separator { 0, {}, {} };

constexpr std::array fileMenu {
    MenuItem { NewDataFile, "新規作成(&N)...", {} },
    MenuItem { OpenDataFile, "開く(&O)...", "Ctrl+O" },
    separator,
    MenuItem { EditDataFile, "編集(&E)", {} },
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
    MenuItem { EndCompanion, "MS Agentのアニメーションを終了する(&A)", {} },
    separator,
    MenuItem { Quit, "cardeonの終了(&X)", {} },
};

// "Ctrlt+Down" and "最初のぺージ" (with a hiragana pe) are the texts users know from the menu.
constexpr std::array pageMenu {
    MenuItem { NextPage, "次のページ(&N)", "Ctrl+Up" },
    MenuItem { PreviousPage, "前のページ(&B)", "Ctrlt+Down" },
    MenuItem { FirstPage, "最初のぺージ(&F)", "Ctrl+Left" },
    MenuItem { LastPage, "最後のページ(&L)", "Ctrl+Right" },
    separator,
    MenuItem { RandomPage, "ランダムページ選択(&R)", "F3" },
    separator,
    MenuItem { ToggleHidden, "非表示項目の表示／非表示(&D)", "F4" },
};

constexpr std::array speechMenu {
    MenuItem { ReadFirst, "1st Languageを読み上げる(&1)", "Shift+Up" },
    MenuItem { ReadSecond, "2nd Languageを読み上げる(&2)", "Shift+Down" },
    MenuItem { PauseOrResume, "一時停止(&P)", "Shift+Right" },
    MenuItem { Stop, "ストップ(&S)", "Shift+Left" },
    separator,
    MenuItem { ReadClipboard, "クリップボードの中身を読み上げる", "F5" },
};

constexpr std::array lessonMenu {
    MenuItem { LessonInPageOrder, "ノーマルレッスン(&P)", "F6" },
    MenuItem { LessonInRandomOrder, "ランダムレッスン(&R)", "F7" },
    separator,
    MenuItem { ExportLesson, "レッスンをファイルに書き出す(&E)...", {} },
};

constexpr std::array settingsMenu {
    MenuItem { FirstVoiceSettings, "1st Language(&1)...", "Ctrl+1" },
    MenuItem { SecondVoiceSettings, "2nd Language(&2)...", "Ctrl+2" },
    MenuItem { DisplaySettings, "表示項目/非表示項目(&D)...", {} },
    MenuItem { LessonSettings, "レッスン(&P)...", {} },
    separator,
    MenuItem { LargerText, "文字を大きくする(&I)", "Ctrl++" },
    MenuItem { SmallerText, "文字を小さくする(&O)", "Ctrl+-" },
    MenuItem { NormalText, "文字を標準の大きさに戻す(&Z)", "Ctrl+0" },
    separator,
    MenuItem { WordHighlightOnOff, "読み上げ中の単語を強調表示する(&W)", {} },
    MenuItem { CompanionOnOff, "キャラクターを表示する(&M)", {} },
    separator,
    MenuItem { ResetSettings, "設定の初期化", {} },
    separator,
    MenuItem { SwapLanguages, "1st Lang.と2nd Lang.のテキストを入れ替える", {} },
};

constexpr std::array helpMenu {
    MenuItem { HelpTopics, "トピックの検索(&H)", {} },
    separator,
    MenuItem { About, "バージョン情報(&A)", {} },
};

constexpr std::array menus {
    MenuDefinition { "ファイル(&F)", fileMenu },
    MenuDefinition { "ページ操作(&C)", pageMenu },
    MenuDefinition { "音声読み上げ(&P)", speechMenu },
    MenuDefinition { "レッスン(&L)", lessonMenu },
    MenuDefinition { "設定(&S)", settingsMenu },
    MenuDefinition { "ヘルプ(&H)", helpMenu },
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

std::span<const MenuDefinition> mainMenu() { return menus; }

QString menuItemText(const MenuItem &item)
{
    QString text = fromUtf8(item.label);
    if (!item.shortcut.empty())
        text += QLatin1Char('\t') + fromUtf8(item.shortcut);
    return text;
}

} // namespace cardeon::shell
