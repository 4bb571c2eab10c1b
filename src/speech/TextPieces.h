// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpokenText.h"

#include <QStringView>

#include <vector>

namespace cardeon::speech {

// The most characters of one piece espeak-ng is handed at a time: it prepares a piece of this
// length in a few milliseconds, so a stop or a close is never held by the preparation of a long
// text. Flite's voices, slower to prepare, take pieces of their own bound.
inline constexpr int MaxPieceCharacters = 200;

// A text cut into pieces of at most maxCharacters, in order and covering all of it: after the
// last sentence end that fits, else after the last clause mark, else at the last blank, else
// where the bound falls (never inside a character). A text within the bound is one piece.
std::vector<TextSpan> boundedPieces(QStringView text, int maxCharacters = MaxPieceCharacters);

} // namespace cardeon::speech
