// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/TextDecoder.h"

#include <QByteArray>

namespace cardeon::deck {

// How a data file is written: its delimiter, its encoding, whether it starts with a UTF-8
// byte-order mark, the line end of its lines and whether its last line ends with one. A deck
// read from a file keeps the form it was read in; a new deck is UTF-8 with commas and line feeds.
struct DeckFormat
{
    char delimiter = ',';
    TextDecoder::Encoding encoding = TextDecoder::Encoding::Utf8;
    bool byteOrderMark = false;
    QByteArray lineEnd = QByteArrayLiteral("\n");
    bool finalLineEnd = true;
};

} // namespace cardeon::deck
