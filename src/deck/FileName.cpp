// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/FileName.h"

#include <QFile>

namespace cardeon::deck {

namespace {

// Converts file names between raw bytes and QString without losing bytes that are not UTF-8, and
// between that QString and a text form for the settings. fromBytes() walks the bytes with
// characterLength() and turns each byte that starts no character into one code unit; toBytes()
// undoes this, and toStored() and fromStored() build on the two. No state is kept between calls,
// but both directions must agree on the mapping from byte to unit.
constexpr char16_t FirstKeptByte = 0xDC80;
constexpr char16_t LastKeptByte = 0xDCFF;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
qsizetype characterLength(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    const unsigned char lead = byte(at);
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so the two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so a character cut off by the end of the name is refused before
    // its missing bytes are read. Only the second byte has the narrowed range.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (qsizetype next = at + 2; next < at + length; ++next) {
        if (!isContinuation(byte(next)))
            return 0;
    }
    return length;
}

} // namespace

QString FileName::fromBytes(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = characterLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // Flushes the characters before the stray byte; the run is empty when two stray bytes are
        // adjacent. For 41 83 42 this adds "A", then U+DC83, and the tail after the loop adds "B".
        name += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        // Bytes below 0x80 always count as characters, so the unit cannot fall below U+DC80.
        name += QChar(static_cast<char16_t>(FirstKeptByte - 0x80 + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    return name + QString::fromUtf8(bytes.sliced(runStart));
}

QByteArray FileName::toBytes(const QString &name)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name.at(at).unicode();
        // A kept byte is a lone low surrogate, never the second half of a pair.
        if (unit < FirstKeptByte || unit > LastKeptByte || (at > 0 && name.at(at - 1).isHighSurrogate()))
            continue;
        bytes += QFile::encodeName(name.sliced(runStart, at - runStart));
        bytes += static_cast<char>(unit - FirstKeptByte + 0x80);
        runStart = at + 1;
    }
    return bytes + QFile::encodeName(name.sliced(runStart));
}

QString FileName::toStored(const QString &name)
{
    const QByteArray bytes = toBytes(name);
    if (bytes.isValidUtf8())
        return name;
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

QString FileName::fromStored(const QString &stored)
{
    if (!stored.startsWith(QLatin1String("file://")))
        return stored;
    return fromBytes(QByteArray::fromPercentEncoding(stored.sliced(7).toLatin1()));
}

} // namespace cardeon::deck
