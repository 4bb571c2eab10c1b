// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/SpokenText.h"

#include <QString>

#include <vector>

namespace cardeon::speech {

// Tagged text (SSML) read for a voice that follows no markup: its words, each piece pointing
// back at the tagged text, and the silences its <break> elements ask for. Other elements are
// dropped, their text kept; character references are decoded; comments are left out.
struct TaggedPiece
{
    SpokenText text; // empty for a break
    int breakMilliseconds = 0;
};

std::vector<TaggedPiece> readTaggedText(const QString &ssml);

// The silence of a <break> element (the tag's own text, "<break time=\"300ms\"/>"): its time,
// else its strength, else a medium pause.
int breakMillisecondsOf(QStringView tag);

} // namespace cardeon::speech
