// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/VoiceId.h"

#include "shell/SettingsTable.h"

#include <QUuid>

#include <algorithm>

namespace cardeon::speech {

namespace {

// Converts voice identifiers between 16 bytes in memory order and text in braces, and derives them
// from names or from the settings table. Text passes through QUuid, which holds the first three
// groups as numbers, so the two little-endian helpers give the same bytes on any host. Text that
// does not parse and the null UUID both become all zero, which isNullVoiceId detects. Table
// defaults are padded with zeros when short and cut at 16 bytes when long.
VoiceId voiceIdOf(std::span<const std::uint8_t> bytes)
{
    VoiceId id {};
    std::copy_n(bytes.begin(), std::min(bytes.size(), id.size()), id.begin());
    return id;
}

} // namespace

namespace {

void putLittleEndian(VoiceId &id, std::size_t offset, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        id[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xffU);
}

std::uint32_t getLittleEndian(const VoiceId &id, std::size_t offset, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(id[offset + i]) << (8 * i);
    return value;
}

} // namespace

VoiceId voiceIdFromText(const QString &text)
{
    VoiceId id {};
    const QUuid uuid(text);
    if (uuid.isNull())
        return id;
    // A first group of C77C5170 is stored as 70 51 7C C7, and a second group of 2867 as 67 28.
    putLittleEndian(id, 0, uuid.data1, 4);
    putLittleEndian(id, 4, uuid.data2, 2);
    putLittleEndian(id, 6, uuid.data3, 2);
    std::copy(std::begin(uuid.data4), std::end(uuid.data4), id.begin() + 8);
    return id;
}

QString voiceIdToText(const VoiceId &id)
{
    std::array<uchar, 8> tail {};
    std::copy(id.begin() + 8, id.end(), tail.begin());
    const QUuid uuid(getLittleEndian(id, 0, 4), static_cast<ushort>(getLittleEndian(id, 4, 2)),
        static_cast<ushort>(getLittleEndian(id, 6, 2)), tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6],
        tail[7]);
    return uuid.toString(QUuid::WithBraces).toUpper();
}

bool isNullVoiceId(const VoiceId &id)
{
    return std::all_of(id.begin(), id.end(), [](std::uint8_t b) { return b == 0; });
}

VoiceId engineVoiceId(const QByteArray &engine, const QByteArray &voice)
{
    // Hashing the engine's name into a namespace first keeps equal voice names of two engines
    // apart.
    const QUuid engineNamespace = QUuid::createUuidV5(QUuid(), engine);
    return voiceIdFromText(QUuid::createUuidV5(engineNamespace, voice).toString());
}

VoiceId defaultFirstVoiceId() { return voiceIdOf(shell::setting::voiceId[0].binaryDefault); }

VoiceId defaultSecondVoiceId() { return voiceIdOf(shell::setting::voiceId[1].binaryDefault); }

} // namespace cardeon::speech
