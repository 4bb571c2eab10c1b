// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace cardeon::deck {

// File names as the system keeps them: bytes, nearly always UTF-8. A name that is not UTF-8 (a
// Shift-JIS name from an old archive) keeps each byte that is no part of a character as a lone
// surrogate U+DC80 to U+DCFF, which no text holds, so that the same bytes open the file again;
// Qt's own conversion would put U+FFFD there and lose them.
class FileName
{
public:
    static QString fromBytes(QByteArrayView bytes);
    static QByteArray toBytes(const QString &name);
};

} // namespace cardeon::deck
