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
    // The form a name is kept in among the settings, which hold text: the name itself, or for a
    // name that keeps bytes, "file://" and its bytes percent-encoded (a path kept there is
    // absolute, so it never starts so itself).
    static QString toStored(const QString &name);
    static QString fromStored(const QString &stored);
};

} // namespace cardeon::deck
