// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ControlNames.h"

#include <QCoreApplication>

#include <array>

namespace cardeon::shell {

namespace {

// Pairs control names with source texts and translates a text only when it is asked for.
// QT_TRANSLATE_NOOP marks a text for the translation tools but leaves the literal unchanged, which
// lets the table be constexpr. accessibleNameOf() then looks the literal up with the translators
// installed at that moment, so its result can differ before and after a language change. The
// context "ControlNames" has to be the same in the rows and in that call, or the translation is
// not found. Some source texts are English and some Japanese, and both kinds go through the same
// lookup.
constexpr std::array names {
    ControlName { "TitleLabel", QT_TRANSLATE_NOOP("ControlNames", "Title") },
    ControlName { "TitleCombo", QT_TRANSLATE_NOOP("ControlNames", "Title") },
    ControlName { "SubTitleLabel", QT_TRANSLATE_NOOP("ControlNames", "SubTitle") },
    ControlName { "SubTitleEdit", QT_TRANSLATE_NOOP("ControlNames", "SubTitle") },
    ControlName { "FirstLabel", QT_TRANSLATE_NOOP("ControlNames", "1st Language用のVoiceを設定する") },
    ControlName { "FirstEdit", QT_TRANSLATE_NOOP("ControlNames", "1st Language") },
    ControlName { "SecondLabel", QT_TRANSLATE_NOOP("ControlNames", "2nd Language用のVoiceを設定する") },
    ControlName { "SecondEdit", QT_TRANSLATE_NOOP("ControlNames", "2nd Language") },
    ControlName { "MemoLabel", QT_TRANSLATE_NOOP("ControlNames", "Memorandum") },
    ControlName { "MemoEdit", QT_TRANSLATE_NOOP("ControlNames", "Memorandum") },
    ControlName { "FlipCaption", QT_TRANSLATE_NOOP("ControlNames", "ページ操作") },
    ControlName { "SpeakCaption", QT_TRANSLATE_NOOP("ControlNames", "音声読み上げ") },
    ControlName { "LessonCaption", QT_TRANSLATE_NOOP("ControlNames", "レッスン") },
    ControlName { "PauseButton", QT_TRANSLATE_NOOP("ControlNames", "一時停止／再開") },
    ControlName { "StopButton", QT_TRANSLATE_NOOP("ControlNames", "ストップ") },
    ControlName { "SpeakFirstButton", QT_TRANSLATE_NOOP("ControlNames", "1st Languageを読み上げる") },
    ControlName { "SpeakSecondButton", QT_TRANSLATE_NOOP("ControlNames", "2nd Languageを読み上げる") },
    ControlName { "NextButton", QT_TRANSLATE_NOOP("ControlNames", "次のページに移動する") },
    ControlName { "PrevButton", QT_TRANSLATE_NOOP("ControlNames", "前のページに移動する") },
    ControlName { "RandomPageButton", QT_TRANSLATE_NOOP("ControlNames", "ページのランダム選択") },
    ControlName { "DisplayButton", QT_TRANSLATE_NOOP("ControlNames", "非表示項目の表示／非表示") },
    ControlName { "NormalLessonButton", QT_TRANSLATE_NOOP("ControlNames", "ページ順レッスン") },
    ControlName { "RandomLessonButton", QT_TRANSLATE_NOOP("ControlNames", "ランダムレッスン") },
    ControlName { "FirstPageButton", QT_TRANSLATE_NOOP("ControlNames", "最初のページに移動する") },
    ControlName { "LastPageButton", QT_TRANSLATE_NOOP("ControlNames", "最後のページに移動する") },
    ControlName { "MuteButton", QT_TRANSLATE_NOOP("ControlNames", "音声ON/OFF") },
    ControlName { "TopRule", QT_TRANSLATE_NOOP("ControlNames", "区切り線") },
    ControlName { "SideRule", QT_TRANSLATE_NOOP("ControlNames", "区切り線") },
    ControlName { "BottomRule", QT_TRANSLATE_NOOP("ControlNames", "区切り線") },
    ControlName { "StatusBar", QT_TRANSLATE_NOOP("ControlNames", "ステータスバー") },
    ControlName { "MasterTrackbar", QT_TRANSLATE_NOOP("ControlNames", "マスター音量") },
    ControlName { "WaveTrackbar", QT_TRANSLATE_NOOP("ControlNames", "ウェーブ音量") },
    ControlName { "MasterCaption", QT_TRANSLATE_NOOP("ControlNames", "マスター") },
    ControlName { "WaveCaption", QT_TRANSLATE_NOOP("ControlNames", "ウェーブ") },
    ControlName { "IndicatorLamp", QT_TRANSLATE_NOOP("ControlNames", "読み上げランプ") },
    ControlName { "MouthView", QT_TRANSLATE_NOOP("ControlNames", "口") },
};

} // namespace

// The span views the static table, so it costs no copy and never dangles. Its texts are the
// untranslated sources; a caller that wants display text goes through accessibleNameOf().
std::span<const ControlName> controlNameTable() { return names; }

// Names are compared exactly, including case. If no translation is installed for a text, Qt
// returns the source itself, so "MemoEdit" gives "Memorandum". The returned string is a snapshot:
// after a language change the caller has to ask again. Different controls may share a text, as
// "TitleLabel" and "TitleCombo" do, so a text can't be mapped back to one control.
QString accessibleNameOf(std::string_view control)
{
    for (const ControlName &entry : names) {
        // The table's texts are literals, so each view ends in a terminating zero.
        if (entry.control == control)
            return QCoreApplication::translate("ControlNames", entry.name.data());
    }
    // A null QString, which isEmpty() reports as empty.
    return {};
}

} // namespace cardeon::shell
