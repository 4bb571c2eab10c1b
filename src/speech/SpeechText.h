// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::speech {

// The most bytes (UTF-8) of one text taken from an edit field for speaking.
inline constexpr qsizetype MaxSpokenTextBytes = 9999;

// The most characters (UTF-16 units) read aloud from the clipboard: about an hour of English.
inline constexpr qsizetype MaxClipboardCharacters = 50000;

// The text cut to at most maxBytes bytes of UTF-8, never inside a character.
QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes = MaxSpokenTextBytes);
// The text cut to at most maxCharacters, never inside a character, and at a blank near the limit
// when there is one, so no word is cut in two.
QString cutToCharacters(const QString &text, qsizetype maxCharacters);

} // namespace cardeon::speech
