// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/FileDelimiter.h"

namespace cardeon::deck {

// Looks only at the path's ending, so the file need not exist.
char delimiterForFileName(const QString &path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? ',' : '\t';
}

} // namespace cardeon::deck
