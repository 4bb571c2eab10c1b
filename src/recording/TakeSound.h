// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace cardeon::recording {

// A take is 16-bit mono at the rate the recognizer listens at; the store writes it as it is.
inline constexpr int TakeSampleRate = 16000;
// The level is judged in steps of this length.
inline constexpr int LevelStepMilliseconds = 20;
inline constexpr int LevelStepFrames = TakeSampleRate * LevelStepMilliseconds / 1000;

using TakeSamples = std::vector<std::int16_t>;

} // namespace cardeon::recording
