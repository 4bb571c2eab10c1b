// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsBlockRecord.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>

namespace cardeon::shell {

namespace {

// Converts the settings record to and from its fixed 36-byte stored form and moves it through the
// settings store. Five 32-bit fields take bytes 0 to 19, low byte first, and the voice identifier
// takes bytes 20 to 35. Loading and overlaying both work on the encoded bytes: a complete record
// is encoded, the new bytes are laid over its start and the result is decoded, so a short value
// leaves the remainder intact.
void putInt32(std::uint8_t *out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The inverse of putInt32(): the bytes c2 01 00 00 give 0x1c2, which is 450.
std::int32_t getInt32(const std::uint8_t *in)
{
    std::uint32_t bits = 0;
    // Each byte is widened to unsigned before the shift; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The offsets must stay the same as in encodeSettingsBlock(), since stored records depend on them.
SettingsBlock decode(const std::array<std::uint8_t, SettingsBlockSize> &bytes)
{
    SettingsBlock block;
    block.normalLeft = getInt32(bytes.data());
    block.normalTop = getInt32(bytes.data() + 4);
    block.normalRight = getInt32(bytes.data() + 8);
    block.normalBottom = getInt32(bytes.data() + 12);
    block.taggedText = getInt32(bytes.data() + 16);
    std::copy_n(bytes.begin() + 20, 16, block.currentVoiceId.begin());
    return block;
}

} // namespace

std::array<std::uint8_t, SettingsBlockSize> encodeSettingsBlock(const SettingsBlock &block)
{
    std::array<std::uint8_t, SettingsBlockSize> bytes {};
    putInt32(bytes.data(), block.normalLeft);
    putInt32(bytes.data() + 4, block.normalTop);
    putInt32(bytes.data() + 8, block.normalRight);
    putInt32(bytes.data() + 12, block.normalBottom);
    putInt32(bytes.data() + 16, block.taggedText);
    std::copy(block.currentVoiceId.begin(), block.currentVoiceId.end(), bytes.begin() + 20);
    return bytes;
}

void overlaySettingsBlock(std::span<const std::uint8_t> bytes, SettingsBlock &block)
{
    auto merged = encodeSettingsBlock(block);
    // Bytes beyond 36 are ignored and an empty input changes nothing. Six bytes replace normalLeft
    // and the low half of normalTop.
    std::copy_n(bytes.begin(), std::min(bytes.size(), merged.size()), merged.begin());
    block = decode(merged);
}

SettingsBlock defaultSettingsBlock()
{
    SettingsBlock block;
    // The table's default covers all 36 bytes, so none of the block's own zeros remain.
    overlaySettingsBlock(setting::settingsRecord.binaryDefault, block);
    return block;
}

SettingsBlock loadSettingsBlock(const SettingsStore &store)
{
    auto bytes = encodeSettingsBlock(defaultSettingsBlock());
    // The result can be ignored: when the value is missing or not a byte block, the buffer still
    // holds the encoded defaults.
    store.readBinary(setting::settingsRecord, bytes);
    return decode(bytes);
}

void saveSettingsBlock(SettingsStore &store, const SettingsBlock &block)
{
    const auto bytes = encodeSettingsBlock(block);
    // A failed write is not reported here, but the store keeps the value and hasUnsavedValues()
    // tells of it.
    store.writeBinary(setting::settingsRecord, bytes);
}

} // namespace cardeon::shell
