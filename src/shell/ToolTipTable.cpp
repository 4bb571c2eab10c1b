#include "shell/ToolTipTable.h"

#include <array>

namespace cardeon::shell {

namespace {

constexpr std::array tips {
    ToolTipSpec { "PauseButton", "一時停止\n／再開" },
    ToolTipSpec { "StopButton", "ストップ" },
    ToolTipSpec { "SpeakFirstButton", "1st Languageを\n読み上げる" },
    ToolTipSpec { "SpeakSecondButton", "2nd Languageを\n読み上げる" },
    ToolTipSpec { "NextButton", "次のページに\n移動する" },
    ToolTipSpec { "PrevButton", "前のページに\n移動する" },
    ToolTipSpec { "RandomPageButton", "ページの\nランダム選択" },
    ToolTipSpec { "DisplayButton", "非表示項目の\n表示／非表示" },
    ToolTipSpec { "NormalLessonButton", "ページ順\nレッスン" },
    ToolTipSpec { "RandomLessonButton", "ランダム\nレッスン" },
    ToolTipSpec { "FirstPageButton", "最初のページに\n移動する" },
    ToolTipSpec { "LastPageButton", "最後のページに\n移動する" },
    ToolTipSpec { "MuteButton", "音声ON/OFF" },
    ToolTipSpec { "FirstLabel", "1st Language用の\nVoiceを設定する" },
    ToolTipSpec { "SecondLabel", "2nd Language用の\nVoiceを設定する" },
};

} // namespace

std::span<const ToolTipSpec> toolTipTable() { return tips; }

} // namespace cardeon::shell
