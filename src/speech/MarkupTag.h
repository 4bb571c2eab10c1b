// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace cardeon::speech {

// Where the tag starting at `from` (its '<') ends: just past the first '>' outside a quoted
// attribute value, or the text's end when the tag is never closed.
inline qsizetype markupTagEnd(const QString &ssml, qsizetype from)
{
    const qsizetype n = ssml.size();
    QChar quote;
    for (qsizetype j = from + 1; j < n; ++j) {
        const QChar c = ssml.at(j);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return j + 1;
        }
    }
    return n;
}

} // namespace cardeon::speech
