// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/VolumeConversion.h"

#include <algorithm>

namespace cardeon::volume {

// Integer arithmetic turns percent into device values and knob positions and back, keeping no
// state between calls. Percentages, knob positions and master values outside their range are
// pulled to the nearer end before they are used.
int clampPercent(int percent) { return std::clamp(percent, 0, 100); }

std::uint32_t masterPercentToValue(std::uint32_t minimum, std::uint32_t maximum, int percent)
{
    if (maximum <= minimum)
        return minimum;
    // Wide arithmetic: the truncated product of the range and the percentage must not wrap.
    const std::uint64_t range = maximum - minimum;
    // The division truncates: bounds 0 and 65536 at 33 percent give 21626, which
    // masterValueToPercent rounds back to 33.
    return minimum + static_cast<std::uint32_t>(range * static_cast<std::uint64_t>(clampPercent(percent)) / 100U);
}

int masterValueToPercent(std::uint32_t minimum, std::uint32_t maximum, std::uint32_t value)
{
    if (maximum <= minimum)
        return 100;
    const std::uint64_t range = maximum - minimum;
    const std::uint64_t above = std::clamp(value, minimum, maximum) - minimum;
    return static_cast<int>((range / 2U + 100U * above) / range);
}

std::uint16_t wavePercentToValue(int percent)
{
    // Works in tenths, then rounds: 50 percent gives 327675 tenths and so 32768. The largest
    // product, 65535000, fits an int.
    const int value = (clampPercent(percent) * 655350 / 100 + 5) / 10;
    return static_cast<std::uint16_t>(value);
}

int waveValueToPercent(std::uint16_t value) { return (static_cast<int>(value) * 1000 / 65535 + 5) / 10; }

std::uint32_t waveReadChannel(std::span<const std::uint32_t> channels)
{
    if (channels.empty())
        return 0;
    return channels.size() == 2 ? channels[1] : channels[0];
}

std::uint32_t waveValueToServer(std::uint16_t value)
{
    const std::uint64_t scaled = (static_cast<std::uint64_t>(value) * serverNorm + 65535U / 2U) / 65535U;
    return static_cast<std::uint32_t>(scaled);
}

std::uint16_t serverToWaveValue(std::uint32_t serverVolume)
{
    const std::uint64_t scaled = (static_cast<std::uint64_t>(serverVolume) * 65535U + serverNorm / 2U) / serverNorm;
    // A server volume above serverNorm scales past 65535 and would wrap in the cast without this
    // cap.
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(scaled, 65535U));
}

int knobPositionForPercent(int percent) { return knobMaximum - clampPercent(percent); }

int percentForKnobPosition(int position) { return knobMaximum - std::clamp(position, 0, knobMaximum); }

// Tops run from 8 to 58, so two positions share a pixel: 50 and 51 both give 33.
int thumbTop(int position) { return (std::clamp(position, 0, knobMaximum) + 16) / 2; }

int positionForThumbCentre(int y) { return std::clamp(2 * (y - thumbHeight / 2) - 16, 0, knobMaximum); }

} // namespace cardeon::volume
