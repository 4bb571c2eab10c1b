// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsTable.h"

namespace cardeon::shell {

namespace {

// {C77C5170-2867-11D0-847B-444553540000} and {A778E061-A936-11D1-B17B-0020AFED142E} in memory order.
constexpr std::array<std::uint8_t, 16> firstVoiceDefault { 0x70, 0x51, 0x7c, 0xc7, 0x67, 0x28, 0xd0, 0x11, 0x84, 0x7b,
    0x44, 0x45, 0x53, 0x54, 0x00, 0x00 };
// The first three groups of a GUID are stored low byte first and the last eight bytes as written:
// A778E061 becomes 61 e0 78 a7 and A936 becomes 36 a9, while B17B stays b1 7b.
constexpr std::array<std::uint8_t, 16> secondVoiceDefault { 0x61, 0xe0, 0x78, 0xa7, 0x36, 0xa9, 0xd1, 0x11, 0xb1, 0x7b,
    0x00, 0x20, 0xaf, 0xed, 0x14, 0x2e };
// Restored rectangle 150, 150, 450, 300, tagged text off, no voice.
constexpr std::array<std::uint8_t, 36> settingsRecordDefault { 150, 0, 0, 0, 150, 0, 0, 0, 0xc2, 0x01, 0, 0, 0x2c, 0x01,
    0, 0 };

// The size is fixed at 4, the bytes of a 32-bit integer, and the span stays empty because only
// Binary values use it.
constexpr SettingDefinition dword(std::string_view name, std::int32_t value)
{
    return { name, SettingType::Dword, 4, value, {} };
}

// A full path of a deck.
constexpr SettingDefinition text(std::string_view name) { return { name, SettingType::String, 4096, 0, {} }; }

// The definition keeps a span, not a copy, so the default bytes must live as long as the program,
// as the constexpr arrays above do. Left out, the span is empty while the size still holds.
constexpr SettingDefinition binary(std::string_view name, int size, std::span<const std::uint8_t> value = {})
{
    return { name, SettingType::Binary, size, 0, value };
}

} // namespace

namespace setting {
// The header declares these constants extern, which gives them external linkage; without that
// include, constexpr would make each one private to this file and other files would not link.
constexpr SettingDefinition windowWidth = dword("WinWidth", 600);
constexpr SettingDefinition windowHeight = dword("WinHeight", 580);
// The 36 here is written separately from the length of settingsRecordDefault, so both must change
// together. The array spells out 16 bytes, four integers low byte first (0xc2, 0x01 is 450), and
// the language fills the other 20 with zeros.
constexpr SettingDefinition settingsRecord = binary("Settings", 36, settingsRecordDefault);
constexpr SettingDefinition openVoiceMode = binary("Mode", 16);
constexpr SettingDefinition dataFile = text("DataFile");
constexpr SettingDefinition delimiter = dword("SKugiri", 44);
constexpr std::array<SettingDefinition, 4> fieldShown { dword("DSet0", 1), dword("DSet1", 1), dword("DSet2", 1),
    dword("DSet3", 1) };
constexpr SettingDefinition headerRow = dword("DTitle", 0);
constexpr std::array<SettingDefinition, 2> voiceId { binary("VoiceID1", 16, firstVoiceDefault),
    binary("VoiceID2", 16, secondVoiceDefault) };
constexpr std::array<SettingDefinition, 2> voiceSpeed { dword("VoiceSpeed1", -1), dword("VoiceSpeed2", -1) };
constexpr std::array<SettingDefinition, 2> voicePitch { dword("VoicePitch1", -1), dword("VoicePitch2", -1) };
constexpr SettingDefinition pauseBeforeSpeaking = dword("NPEditPre", 0);
// Index and stored number differ by one here: pauseAfterStep[0] is "NPEdit1". In fieldShown they
// agree: fieldShown[0] is "DSet0".
constexpr std::array<SettingDefinition, 4> pauseAfterStep { dword("NPEdit1", 2), dword("NPEdit2", 0),
    dword("NPEdit3", 0), dword("NPEdit4", 0) };
// Its stored name continues the row of pauseAfterStep, but it is a constant of its own;
// pauseAfterStep[4] would be out of range.
constexpr SettingDefinition restAfterReveal = dword("NPEdit5", 0);
constexpr std::array<SettingDefinition, 4> stepOn { dword("NPCheck1", 1), dword("NPCheck2", 0), dword("NPCheck3", 1),
    dword("NPCheck4", 0) };
constexpr SettingDefinition neverReveal = dword("NPCheckDP", 0);
constexpr SettingDefinition onePageOnly = dword("NPCheckCC", 0);
constexpr SettingDefinition startOnCurrentPage = dword("NPCheckNP", 0);
constexpr SettingDefinition revealPoint = dword("NPSentaku", 3);
// One index joins the three recent arrays: index 2 means "RecentFile3", "RecentKugiri3" and
// "RecentPage3", so entries have to be moved in all three together.
constexpr std::array<SettingDefinition, 8> recentFile { text("RecentFile1"), text("RecentFile2"), text("RecentFile3"),
    text("RecentFile4"), text("RecentFile5"), text("RecentFile6"), text("RecentFile7"), text("RecentFile8") };
constexpr std::array<SettingDefinition, 8> recentDelimiter { dword("RecentKugiri1", 44), dword("RecentKugiri2", 44),
    dword("RecentKugiri3", 44), dword("RecentKugiri4", 44), dword("RecentKugiri5", 44), dword("RecentKugiri6", 44),
    dword("RecentKugiri7", 44), dword("RecentKugiri8", 44) };
constexpr std::array<SettingDefinition, 8> recentPage { dword("RecentPage1", 0), dword("RecentPage2", 0),
    dword("RecentPage3", 0), dword("RecentPage4", 0), dword("RecentPage5", 0), dword("RecentPage6", 0),
    dword("RecentPage7", 0), dword("RecentPage8", 0) };
constexpr SettingDefinition textSize = dword("TextSize", 0);
constexpr SettingDefinition showCompanion = dword("ShowCompanion", 1);
// 0 is also a real coordinate, so the default cannot tell that no position is stored; only the
// false answer of a read does.
constexpr SettingDefinition companionLeft = dword("CompanionLeft", 0);
constexpr SettingDefinition companionTop = dword("CompanionTop", 0);
constexpr SettingDefinition highlightWords = dword("HighlightWords", 1);
// With three states this must not be tested as a boolean: -1 is not 0 and would count as on.
constexpr SettingDefinition furigana = dword("Furigana", -1);
constexpr SettingDefinition interfaceLanguage = dword("InterfaceLanguage", 0);
// A definition holds a kind and a size but no range, so nothing in this table holds a stored
// number to 70 to 97.
constexpr SettingDefinition studyRetention = dword("StudyRetention", 90);
constexpr SettingDefinition studyNewPerDay = dword("StudyNewPerDay", 20);
constexpr SettingDefinition studyGradeWait = dword("StudyGradeWait", 5);
constexpr SettingDefinition shadowingMargin = dword("ShadowMargin", 2000);
constexpr SettingDefinition takesPerDeck = dword("TakesPerDeck", 200);
// All the mapping lines together share the 4096 bytes that text() allows.
constexpr SettingDefinition importMappings = text("ImportMappings");
constexpr SettingDefinition shadowingGrades = dword("ShadowGrades", 0);
} // namespace setting

namespace {

using namespace setting;

// A new setting needs its declaration, its definition and an entry here, or findSetting() does not
// know its name. The 69 must match the entries: one too many does not compile, one too few leaves
// a null pointer that findSetting() would dereference.
constexpr std::array<const SettingDefinition *, 69> table { &windowWidth, &windowHeight, &settingsRecord,
    &openVoiceMode, &dataFile, &delimiter, &fieldShown[0], &fieldShown[1], &fieldShown[2], &fieldShown[3], &headerRow,
    &voiceId[0], &voiceId[1], &voiceSpeed[0], &voicePitch[0], &voiceSpeed[1], &voicePitch[1], &pauseBeforeSpeaking,
    &pauseAfterStep[0], &pauseAfterStep[1], &pauseAfterStep[2], &pauseAfterStep[3], &restAfterReveal, &stepOn[0],
    &stepOn[1], &stepOn[2], &stepOn[3], &neverReveal, &onePageOnly, &startOnCurrentPage, &revealPoint, &recentFile[0],
    &recentFile[1], &recentFile[2], &recentFile[3], &recentFile[4], &recentFile[5], &recentFile[6], &recentFile[7],
    &recentDelimiter[0], &recentDelimiter[1], &recentDelimiter[2], &recentDelimiter[3], &recentDelimiter[4],
    &recentDelimiter[5], &recentDelimiter[6], &recentDelimiter[7], &recentPage[0], &recentPage[1], &recentPage[2],
    &recentPage[3], &recentPage[4], &recentPage[5], &recentPage[6], &recentPage[7], &textSize, &showCompanion,
    &companionLeft, &companionTop, &highlightWords, &interfaceLanguage, &studyRetention, &studyNewPerDay,
    &studyGradeWait, &shadowingMargin, &takesPerDeck, &importMappings, &shadowingGrades, &furigana };

} // namespace

std::span<const SettingDefinition *const> settingsTable() { return table; }

// Compares whole names with case, one by one, so "winwidth" does not find "WinWidth". The result
// points at the constant itself and stays valid for the whole run.
const SettingDefinition *findSetting(std::string_view name)
{
    for (const SettingDefinition *entry : table) {
        if (entry->name == name)
            return entry;
    }
    return nullptr;
}

} // namespace cardeon::shell
