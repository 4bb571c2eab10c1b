// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/PackageMeta.h"

namespace cardeon::import {

namespace {

// Walks a protocol buffers message field by field for the one number it needs. The position `at`
// is shared: readVarint and skipValue move it forward, and a failure in either ends the whole read
// with nothing. A varint carries seven bits a byte, lowest first, and a set top bit says that more
// follow: AC 02 gives 44 + (2 << 7) = 300.
std::optional<quint64> readVarint(QByteArrayView bytes, qsizetype &at)
{
    quint64 value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        value |= static_cast<quint64>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return value;
    }
    return std::nullopt;
}

// Steps over a field's value of the wire type; false when the message ends inside it.
bool skipValue(QByteArrayView bytes, qsizetype &at, quint64 wireType)
{
    switch (wireType) {
    case 0:
        return readVarint(bytes, at).has_value();
    case 1:
        // This may put `at` past the end; the false result then makes version return before it is
        // used again.
        at += 8;
        return at <= bytes.size();
    case 2: {
        const std::optional<quint64> length = readVarint(bytes, at);
        // Compares with the bytes that are left, so a huge length is refused before it could
        // overflow `at`.
        if (!length || *length > static_cast<quint64>(bytes.size() - at))
            return false;
        at += static_cast<qsizetype>(*length);
        return true;
    }
    case 5:
        at += 4;
        return at <= bytes.size();
    default:
        return false;
    }
}

} // namespace

std::optional<quint64> PackageMeta::version(QByteArrayView message)
{
    std::optional<quint64> version;
    qsizetype at = 0;
    while (at < message.size()) {
        const std::optional<quint64> key = readVarint(message, at);
        if (!key)
            return std::nullopt;
        const quint64 wireType = *key & 7;
        if (*key >> 3 == 1 && wireType == 0) {
            // The key byte 08 leads here: 8 >> 3 is field 1 and 8 & 7 is wire type 0. If the field
            // is repeated, the last value counts.
            version = readVarint(message, at);
            if (!version)
                return std::nullopt;
        } else if (!skipValue(message, at, wireType)) {
            return std::nullopt;
        }
    }
    return version;
}

} // namespace cardeon::import
