// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::deck {

// The delimiter of a deck opened without the open dialog (dropped, or named on the command
// line): the comma for a ".csv" file, in any letter case, and the tab for any other.
char delimiterForFileName(const QString &path);

} // namespace cardeon::deck
