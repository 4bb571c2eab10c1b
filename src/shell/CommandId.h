// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace cardeon::shell {

// Every command the main window understands, by its 16-bit identifier. Menu items, buttons,
// keyboard shortcuts and the program itself all reach the dispatch with these numbers.
namespace CommandId {
inline constexpr std::uint16_t TitleLabelClick = 500;
inline constexpr std::uint16_t SubTitleLabelClick = 502;
inline constexpr std::uint16_t MemoLabelClick = 508;
inline constexpr std::uint16_t PauseOrResume = 800;
inline constexpr std::uint16_t Stop = 801;
inline constexpr std::uint16_t ReadFirst = 802;
inline constexpr std::uint16_t ReadSecond = 803;
inline constexpr std::uint16_t NextPage = 804;
inline constexpr std::uint16_t PreviousPage = 805;
inline constexpr std::uint16_t RandomPage = 806;
inline constexpr std::uint16_t ToggleHidden = 807;
inline constexpr std::uint16_t FirstPage = 808;
inline constexpr std::uint16_t LastPage = 809;
inline constexpr std::uint16_t ToggleMute = 810;
inline constexpr std::uint16_t About = 10002;
inline constexpr std::uint16_t OpenDataFile = 10003;
inline constexpr std::uint16_t EditPages = 10004;
inline constexpr std::uint16_t ImportDeck = 10010;
// The recent decks of the file menu, newest first.
inline constexpr std::uint16_t OpenRecentDeck1 = 10101;
inline constexpr std::uint16_t OpenRecentDeck8 = 10108;
inline constexpr std::uint16_t UseSecondVoice = 20001;
inline constexpr std::uint16_t LessonSettings = 20002;
inline constexpr std::uint16_t EndCompanion = 20004;
inline constexpr std::uint16_t PauseAudio = 20006;
inline constexpr std::uint16_t ResumeAudio = 20008;
inline constexpr std::uint16_t Quit = 20009;
inline constexpr std::uint16_t SecondVoiceSettings = 20010;
inline constexpr std::uint16_t LessonInPageOrder = 20012;
inline constexpr std::uint16_t LessonInRandomOrder = 20013;
inline constexpr std::uint16_t ExportLesson = 20014;
inline constexpr std::uint16_t DisplaySettings = 20015;
inline constexpr std::uint16_t EditDataFile = 20016;
inline constexpr std::uint16_t NewDataFile = 20017;
inline constexpr std::uint16_t HelpTopics = 20018;
inline constexpr std::uint16_t LargerText = 20101;
inline constexpr std::uint16_t SmallerText = 20102;
inline constexpr std::uint16_t NormalText = 20103;
inline constexpr std::uint16_t CompanionOnOff = 20104;
inline constexpr std::uint16_t WordHighlightOnOff = 20105;
// Says the 1st Language back: the model, the learner's take, both played, and what was missed.
inline constexpr std::uint16_t Shadow = 20106;
inline constexpr std::uint16_t FuriganaOnOff = 20107;
// Plays the current page's last kept take again.
inline constexpr std::uint16_t PlayKeptTake = 20108;
// Study: the four grades of the current page, Again to Easy, then the study menu's other items.
inline constexpr std::uint16_t GradeAgain = 20201;
inline constexpr std::uint16_t GradeHard = 20202;
inline constexpr std::uint16_t GradeGood = 20203;
inline constexpr std::uint16_t GradeEasy = 20204;
inline constexpr std::uint16_t NextDuePage = 20205;
inline constexpr std::uint16_t ReviewLesson = 20206;
inline constexpr std::uint16_t StudyStatistics = 20207;
inline constexpr std::uint16_t StudyExport = 20208;
inline constexpr std::uint16_t StudySettings = 20209;
// Unguarded, like SpeakSecond, whereas ReadFirst (802) and ReadSecond (803) are refused during a
// lesson or while speech plays. The pairs are therefore not interchangeable.
inline constexpr std::uint16_t SpeakFirst = 30000;
inline constexpr std::uint16_t SpeakSecond = 30001;
inline constexpr std::uint16_t ReadClipboard = 40001;
inline constexpr std::uint16_t FirstVoiceSettings = 40002;
inline constexpr std::uint16_t StopSpeech = 40003;
inline constexpr std::uint16_t ResetSettings = 40004;
inline constexpr std::uint16_t SwapLanguages = 40005;
} // namespace CommandId

} // namespace cardeon::shell
