// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

namespace cardeon::volume {

// The number rules of the volume controls: percentages, device values, knob positions and the
// thumb's place. Pure functions, so they are tested without a sound server.

// Percent is clamped to 0..100 before use everywhere below.
int clampPercent(int percent);

// Master volume over the device's own bounds [minimum, maximum]. A value outside the bounds
// counts as the nearer bound. With minimum == maximum the percentage is undefined; it reads as
// 100, so the knob shows the top.
std::uint32_t masterPercentToValue(std::uint32_t minimum, std::uint32_t maximum, int percent);
int masterValueToPercent(std::uint32_t minimum, std::uint32_t maximum, std::uint32_t value);

// Wave volume as one 16-bit channel value, 0 to 65535.
std::uint16_t wavePercentToValue(int percent);
int waveValueToPercent(std::uint16_t value);
// The channel a wave read reports: the right one of a stereo stream, else the first.
std::uint32_t waveReadChannel(std::span<const std::uint32_t> channels);

// The sound server's volume scale (0 silent, `serverNorm` full) against the 16-bit wave value.
inline constexpr std::uint32_t serverNorm = 0x10000U;
std::uint32_t waveValueToServer(std::uint16_t value);
std::uint16_t serverToWaveValue(std::uint32_t serverVolume);

// Knobs: position 0 is the top and means full volume.
inline constexpr int knobMaximum = 100;
int knobPositionForPercent(int percent);
int percentForKnobPosition(int position);

// The knob's drawing: the thumb's top edge for a position, and the position whose thumb centre
// sits at a given height (for the mouse).
inline constexpr int thumbLeft = 10;
inline constexpr int thumbHeight = 10;
int thumbTop(int position);
int positionForThumbCentre(int y);

} // namespace cardeon::volume
