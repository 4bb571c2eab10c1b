// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace cardeon::shell {

// The font of cardeon's dialogs: the Japanese desktop's MS PGothic at 11 points where it exists,
// else the Japanese-capable fonts of this platform.
QFont dialogFont();

} // namespace cardeon::shell
