// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/SettingsBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cardeon::shell {

class SettingsStore;

inline constexpr std::size_t SettingsBlockSize = 36;

// The stored form of SettingsBlock: 36 bytes, every field little-endian.
std::array<std::uint8_t, SettingsBlockSize> encodeSettingsBlock(const SettingsBlock &block);
// Overlays the given bytes (at most 36) on the record; a shorter value changes only the fields,
// or the bytes of a field, that it covers.
void overlaySettingsBlock(std::span<const std::uint8_t> bytes, SettingsBlock &block);

// The settings table's default record.
SettingsBlock defaultSettingsBlock();
// Defaults, then whatever the store's "Settings" value holds.
SettingsBlock loadSettingsBlock(const SettingsStore &store);
void saveSettingsBlock(SettingsStore &store, const SettingsBlock &block);

} // namespace cardeon::shell
