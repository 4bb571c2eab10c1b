// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolTipTable.h"

#include <array>

namespace cardeon::shell {

namespace {

constexpr std::array tips {
    ToolTipDefinition { "PauseButton", "一時停止\n／再開" },
    ToolTipDefinition { "StopButton", "ストップ" },
    ToolTipDefinition { "SpeakFirstButton", "1st Languageを\n読み上げる" },
    ToolTipDefinition { "SpeakSecondButton", "2nd Languageを\n読み上げる" },
    ToolTipDefinition { "NextButton", "次のページに\n移動する" },
    ToolTipDefinition { "PrevButton", "前のページに\n移動する" },
    ToolTipDefinition { "RandomPageButton", "ページの\nランダム選択" },
    ToolTipDefinition { "DisplayButton", "非表示項目の\n表示／非表示" },
    ToolTipDefinition { "NormalLessonButton", "ページ順\nレッスン" },
    ToolTipDefinition { "RandomLessonButton", "ランダム\nレッスン" },
    ToolTipDefinition { "FirstPageButton", "最初のページに\n移動する" },
    ToolTipDefinition { "LastPageButton", "最後のページに\n移動する" },
    ToolTipDefinition { "MuteButton", "音声ON/OFF" },
    ToolTipDefinition { "FirstLabel", "1st Language用の\nVoiceを設定する" },
    ToolTipDefinition { "SecondLabel", "2nd Language用の\nVoiceを設定する" },
};

} // namespace

std::span<const ToolTipDefinition> toolTipTable() { return tips; }

} // namespace cardeon::shell
