// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"

#include <QByteArrayView>

#include <optional>

namespace cardeon::speech {

// The mouth shape (viseme) at the heart of one espeak-ng phoneme. The table and its reasons are
// in PhonemeMouth.cpp. Language-switch markers such as "(en)" are no sounds and give no shape.
class PhonemeMouth
{
public:
    static std::optional<mouth::MouthRecord> targetFor(QByteArrayView phoneme);
    // The same for a phone of Flite's US English set ("hh", "ax", "pau"), through the espeak-ng
    // phoneme that sounds alike.
    static std::optional<mouth::MouthRecord> targetForFlite(QByteArrayView phone);
    // The closed mouth of a pause or of silence.
    static mouth::MouthRecord rest() { return mouth::StartingMouthRecord; }
};

} // namespace cardeon::speech
