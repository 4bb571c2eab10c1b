// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::speech {

// The most bytes (UTF-8) of one text taken from an edit field for speaking.
inline constexpr qsizetype MaxSpokenTextBytes = 9999;

// The text cut to at most maxBytes bytes of UTF-8, never inside a character.
QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes = MaxSpokenTextBytes);

} // namespace cardeon::speech
