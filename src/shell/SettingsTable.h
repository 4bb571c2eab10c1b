// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace cardeon::shell {

enum class SettingType
{
    Dword, // signed 32-bit integer
    Binary, // a byte block of an exact size
    String, // a text of at most `size` bytes in the data file's encoding
};

// One persistent value: its stored name, its kind, its size in bytes and its built-in default.
struct SettingDefinition
{
    std::string_view name;
    SettingType type;
    int size;
    std::int32_t dwordDefault;
    // Binary values: the default bytes; empty when the value has no default (it is never read).
    std::span<const std::uint8_t> binaryDefault;
};

// Every value the program keeps, by what it is for. These are the single list of names, kinds,
// sizes and defaults: subsystems read and write their values through SettingsStore with them.
namespace setting {
extern const SettingDefinition windowWidth; // "WinWidth"
extern const SettingDefinition windowHeight; // "WinHeight"
extern const SettingDefinition settingsRecord; // "Settings", the 36-byte record
extern const SettingDefinition openVoiceMode; // "Mode", the voice open at the last exit
extern const SettingDefinition dataFile; // "DataFile"
extern const SettingDefinition delimiter; // "SKugiri": 44 comma, 9 tab
extern const std::array<SettingDefinition, 4> fieldShown; // "DSet0" .. "DSet3", SubTitle .. Memorandum
extern const SettingDefinition headerRow; // "DTitle"
extern const std::array<SettingDefinition, 2> voiceId; // "VoiceID1", "VoiceID2"
extern const std::array<SettingDefinition, 2> voiceSpeed; // "VoiceSpeed1", "VoiceSpeed2"
extern const std::array<SettingDefinition, 2> voicePitch; // "VoicePitch1", "VoicePitch2"
extern const SettingDefinition pauseBeforeSpeaking; // "NPEditPre"
extern const std::array<SettingDefinition, 4> pauseAfterStep; // "NPEdit1" .. "NPEdit4"
extern const SettingDefinition restAfterReveal; // "NPEdit5"
extern const std::array<SettingDefinition, 4> stepOn; // "NPCheck1" .. "NPCheck4"
extern const SettingDefinition neverReveal; // "NPCheckDP"
extern const SettingDefinition onePageOnly; // "NPCheckCC"
extern const SettingDefinition startOnCurrentPage; // "NPCheckNP"
extern const SettingDefinition revealPoint; // "NPSentaku"
// The recent decks, newest first: path, delimiter (44 comma, else tab) and the page last shown.
extern const std::array<SettingDefinition, 8> recentFile; // "RecentFile1" .. "RecentFile8"
extern const std::array<SettingDefinition, 8> recentDelimiter; // "RecentKugiri1" .. "RecentKugiri8"
extern const std::array<SettingDefinition, 8> recentPage; // "RecentPage1" .. "RecentPage8"
extern const SettingDefinition textSize; // "TextSize": pixels of the page fields' texts, 0 the window's own
extern const SettingDefinition showCompanion; // "ShowCompanion"
// Where the companion was last put, its top-left corner on the desktop; absent until it is moved.
extern const SettingDefinition companionLeft; // "CompanionLeft"
extern const SettingDefinition companionTop; // "CompanionTop"
extern const SettingDefinition highlightWords; // "HighlightWords"
extern const SettingDefinition furigana; // "Furigana": 1 on, 0 off, -1 as the interface language says
extern const SettingDefinition interfaceLanguage; // "InterfaceLanguage": 0 the system's, 1 Japanese, 2 English
extern const SettingDefinition studyRetention; // "StudyRetention": the recall wanted at a review, percent 70 to 97
extern const SettingDefinition studyNewPerDay; // "StudyNewPerDay": new pages introduced a day
extern const SettingDefinition studyGradeWait; // "StudyGradeWait": seconds a review lesson waits for a grade
extern const SettingDefinition shadowingMargin; // "ShadowMargin": ms a take may run past the model's length
extern const SettingDefinition takesPerDeck; // "TakesPerDeck": the last takes kept for each deck
// "ImportMappings": how each note type of an imported package was mapped onto a page's fields,
// a line "key=mapping" a note type, the latest first
extern const SettingDefinition importMappings;
// "ShadowGrades": not 0, a take grades the page (all heard Good, else Again)
extern const SettingDefinition shadowingGrades;
} // namespace setting

// Every value above, in one fixed order.
std::span<const SettingDefinition *const> settingsTable();
// nullptr for a name the program does not keep.
const SettingDefinition *findSetting(std::string_view name);

} // namespace cardeon::shell
