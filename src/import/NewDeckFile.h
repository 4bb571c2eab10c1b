// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/DeckDocument.h"
#include "import/ImportError.h"

#include <QString>

#include <span>

namespace cardeon::import {

// Writes imported pages as a new deck file: UTF-8, commas, through the deck's own writer. The
// file appears whole or not at all, and takes the place of a file that is there only when the
// learner was asked and said so (`replace`).
namespace NewDeckFile {
ImportError write(std::span<const deck::PageTexts> pages, const QString &path, QString &detail, bool replace = false);
// A name beside `source` for the deck: its name with ".csv", or with " (2).csv" and on when
// that is taken.
QString freeNameBeside(const QString &source);
} // namespace NewDeckFile

} // namespace cardeon::import
