// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsTable.h"

#include <array>

namespace cardeon::shell {

namespace {

// {C77C5170-2867-11D0-847B-444553540000} and {A778E061-A936-11D1-B17B-0020AFED142E} in memory order.
constexpr std::array<std::uint8_t, 16> firstVoiceDefault { 0x70, 0x51, 0x7c, 0xc7, 0x67, 0x28, 0xd0, 0x11, 0x84, 0x7b,
    0x44, 0x45, 0x53, 0x54, 0x00, 0x00 };
constexpr std::array<std::uint8_t, 16> secondVoiceDefault { 0x61, 0xe0, 0x78, 0xa7, 0x36, 0xa9, 0xd1, 0x11, 0xb1, 0x7b,
    0x00, 0x20, 0xaf, 0xed, 0x14, 0x2e };
// Restored rectangle 150, 150, 450, 300, tagged text off, no voice.
constexpr std::array<std::uint8_t, 36> settingsRecordDefault { 150, 0, 0, 0, 150, 0, 0, 0, 0xc2, 0x01, 0, 0, 0x2c, 0x01,
    0, 0 };

constexpr SettingDefinition dword(std::string_view name, std::int32_t value)
{
    return { name, SettingType::Dword, 4, value, {} };
}

// A full path of a deck.
constexpr SettingDefinition text(std::string_view name) { return { name, SettingType::String, 4096, 0, {} }; }

constexpr std::array table {
    dword("WinWidth", 600),
    dword("WinHeight", 580),
    SettingDefinition { "Settings", SettingType::Binary, 36, 0, settingsRecordDefault },
    SettingDefinition { "Mode", SettingType::Binary, 16, 0, {} },
    SettingDefinition { "DataFile", SettingType::String, 259, 0, {} },
    dword("SKugiri", 44),
    dword("DSet0", 1),
    dword("DSet1", 1),
    dword("DSet2", 1),
    dword("DSet3", 1),
    dword("DTitle", 0),
    SettingDefinition { "VoiceID1", SettingType::Binary, 16, 0, firstVoiceDefault },
    SettingDefinition { "VoiceID2", SettingType::Binary, 16, 0, secondVoiceDefault },
    dword("VoiceSpeed1", -1),
    dword("VoicePitch1", -1),
    dword("VoiceSpeed2", -1),
    dword("VoicePitch2", -1),
    dword("NPEditPre", 0),
    dword("NPEdit1", 2),
    dword("NPEdit2", 0),
    dword("NPEdit3", 0),
    dword("NPEdit4", 0),
    dword("NPEdit5", 0),
    dword("NPCheck1", 1),
    dword("NPCheck2", 0),
    dword("NPCheck3", 1),
    dword("NPCheck4", 0),
    dword("NPCheckDP", 0),
    dword("NPCheckCC", 0),
    dword("NPCheckNP", 0),
    dword("NPSentaku", 3),
    // The recent decks, newest first: path, delimiter (44 comma, else tab) and the page last shown.
    text("RecentFile1"),
    text("RecentFile2"),
    text("RecentFile3"),
    text("RecentFile4"),
    text("RecentFile5"),
    text("RecentFile6"),
    text("RecentFile7"),
    text("RecentFile8"),
    dword("RecentKugiri1", 44),
    dword("RecentKugiri2", 44),
    dword("RecentKugiri3", 44),
    dword("RecentKugiri4", 44),
    dword("RecentKugiri5", 44),
    dword("RecentKugiri6", 44),
    dword("RecentKugiri7", 44),
    dword("RecentKugiri8", 44),
    dword("RecentPage1", 0),
    dword("RecentPage2", 0),
    dword("RecentPage3", 0),
    dword("RecentPage4", 0),
    dword("RecentPage5", 0),
    dword("RecentPage6", 0),
    dword("RecentPage7", 0),
    dword("RecentPage8", 0),
    // Pixel size of the page fields' texts; 0 is the window's own size.
    dword("TextSize", 0),
    dword("ShowCompanion", 1),
    dword("HighlightWords", 1),
};

} // namespace

std::span<const SettingDefinition> settingsTable() { return table; }

const SettingDefinition *findSetting(std::string_view name)
{
    for (const SettingDefinition &entry : table) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace cardeon::shell
