// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolTipTable.h"

#include <QCoreApplication>

#include <array>

namespace cardeon::shell {

namespace {

// Pairs each control's design name with its tip in Japanese, hands the pairs out as a read-only
// view, and translates one tip at a time on request. QT_TRANSLATE_NOOP only marks a literal for
// the translation tools and leaves it as it is, so the array can be built at compile time and the
// language is chosen when toolTipText() runs.
constexpr std::array tips {
    ToolTipDefinition { "PauseButton", QT_TRANSLATE_NOOP("ToolTipTable", "一時停止\n／再開") },
    ToolTipDefinition { "StopButton", QT_TRANSLATE_NOOP("ToolTipTable", "ストップ") },
    ToolTipDefinition { "SpeakFirstButton", QT_TRANSLATE_NOOP("ToolTipTable", "1st Languageを\n読み上げる") },
    ToolTipDefinition { "SpeakSecondButton", QT_TRANSLATE_NOOP("ToolTipTable", "2nd Languageを\n読み上げる") },
    ToolTipDefinition { "NextButton", QT_TRANSLATE_NOOP("ToolTipTable", "次のページに\n移動する") },
    ToolTipDefinition { "PrevButton", QT_TRANSLATE_NOOP("ToolTipTable", "前のページに\n移動する") },
    ToolTipDefinition { "RandomPageButton", QT_TRANSLATE_NOOP("ToolTipTable", "ページの\nランダム選択") },
    ToolTipDefinition { "DisplayButton", QT_TRANSLATE_NOOP("ToolTipTable", "非表示項目の\n表示／非表示") },
    ToolTipDefinition { "NormalLessonButton", QT_TRANSLATE_NOOP("ToolTipTable", "ページ順\nレッスン") },
    ToolTipDefinition { "RandomLessonButton", QT_TRANSLATE_NOOP("ToolTipTable", "ランダム\nレッスン") },
    ToolTipDefinition { "FirstPageButton", QT_TRANSLATE_NOOP("ToolTipTable", "最初のページに\n移動する") },
    ToolTipDefinition { "LastPageButton", QT_TRANSLATE_NOOP("ToolTipTable", "最後のページに\n移動する") },
    ToolTipDefinition { "MuteButton", QT_TRANSLATE_NOOP("ToolTipTable", "音声ON/OFF") },
    ToolTipDefinition { "FirstLabel", QT_TRANSLATE_NOOP("ToolTipTable", "1st Language用の\nVoiceを設定する") },
    ToolTipDefinition { "SecondLabel", QT_TRANSLATE_NOOP("ToolTipTable", "2nd Language用の\nVoiceを設定する") },
};

} // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const ToolTipDefinition> toolTipTable() { return tips; }

QString toolTipText(const ToolTipDefinition &tip)
{
    // The context must match the one in the table's markers, or no translation is found.
    // translate() reads up to a terminating zero, which a string_view does not promise: it holds
    // here because the texts are whole literals.
    return QCoreApplication::translate("ToolTipTable", tip.text.data());
}

} // namespace cardeon::shell
