// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SpeechText.h"

#include <QByteArray>

#include <algorithm>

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

QString cutToCharacters(const QString &text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    qsizetype end = std::max<qsizetype>(0, maxCharacters);
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    // A word cut at the limit is left out whole, when a blank comes soon enough before it.
    constexpr qsizetype WordSearch = 100;
    for (qsizetype i = end; i > 0 && i > end - WordSearch; --i) {
        if (text.at(i - 1).isSpace())
            return text.left(i);
    }
    return text.left(end);
}

} // namespace cardeon::speech
