// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpeechEngine.h"

#include <QList>

#include <optional>

namespace cardeon::speech {

// The measured word error rate of an English voice in percent (bench_intelligibility), if it has
// been measured.
std::optional<double> measuredWordErrorRate(const VoiceId &voice);

// The voice an engine opens for a wanted identifier: that voice when installed; else for the
// built-in 1st-language default the listed English voice with the lowest measured word error rate,
// without any of those the first "en-us" voice (else the first other English one), for the
// 2nd-language default the first Japanese voice, and otherwise (or when no such voice exists) the
// first voice listed. Empty only for an empty list.
std::optional<VoiceInfo> bestVoiceMatch(const QList<VoiceInfo> &voices, const VoiceId &wanted);

} // namespace cardeon::speech
