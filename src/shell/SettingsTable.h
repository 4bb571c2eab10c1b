// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

// Every value the program keeps, in one table: the single list of names, kinds, sizes and
// defaults. Subsystems read their values through SettingsStore with these names.
std::span<const SettingDefinition> settingsTable();
// nullptr for a name the program does not keep.
const SettingDefinition *findSetting(std::string_view name);

} // namespace cardeon::shell
