// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/Collection.h"
#include "import/ImportError.h"

#include <QByteArrayView>
#include <QString>

namespace cardeon::import {

// Reads a CSV or TSV file into notes of one note type. Header lines at the top, as the other
// program writes them, say how: "#separator:" (Comma, Semicolon, Tab, Space, Pipe, Colon or the
// character itself), "#html:" (true or false), "#columns:" (the columns' names), "#deck column:"
// and "#tags column:" (a column, from 1, that holds the note's deck or its tags, and no field).
// Without header lines the file is a deck of the program's own columns: a tab in the first line
// makes it tab separated, anything else comma separated. Fields may be quoted, "" standing for
// one quote. UTF-8 (with or without a byte-order mark), else Shift-JIS.
namespace TextFileReader {
ImportError read(QByteArrayView bytes, const QString &fileName, Collection &collection);
} // namespace TextFileReader

} // namespace cardeon::import
