// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SpeechText.h"

#include <QByteArray>

namespace cardeon::speech {

namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xc0U) == 0x80U; }

} // namespace

QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return text;
    qsizetype end = maxBytes < 0 ? 0 : maxBytes;
    // Back up to the lead byte of the character the limit falls into, so it is left out whole.
    while (end > 0 && isContinuationByte(bytes[end]))
        --end;
    return QString::fromUtf8(bytes.constData(), end);
}

} // namespace cardeon::speech
