// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/MouthTrack.h"

#include "speech/PhonemeMouth.h"

#include <algorithm>
#include <cmath>

namespace cardeon::speech {

namespace {

// Stores time-stamped mouth shapes and works out the eased shape for any moment of the audio.
// addTarget keeps the list sorted by time, which the binary search in at relies on. at finds the
// latest target already reached and blends towards it from the one before, field by field through
// the two blend overloads.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, double weight)
{
    const double value = from + (to - from) * weight;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

mouth::MouthRecord blend(const mouth::MouthRecord &a, const mouth::MouthRecord &b, double w)
{
    return { blend(a.mouthHeight, b.mouthHeight, w), blend(a.mouthWidth, b.mouthWidth, w),
        blend(a.mouthUpturn, b.mouthUpturn, w), blend(a.jawOpen, b.jawOpen, w),
        blend(a.teethUpperVisible, b.teethUpperVisible, w), blend(a.teethLowerVisible, b.teethLowerVisible, w),
        blend(a.tonguePosn, b.tonguePosn, w), blend(a.lipTension, b.lipTension, w) };
}

} // namespace

void MouthTrack::addTarget(int milliseconds, const mouth::MouthRecord &shape)
{
    if (!m_targets.empty())
        milliseconds = std::max(milliseconds, m_targets.back().milliseconds);
    m_targets.push_back({ milliseconds, shape });
}

mouth::MouthRecord MouthTrack::at(int milliseconds) const
{
    const int t = milliseconds + LeadMilliseconds;
    // Finds the first target later than t, so of several targets at one time the last added is
    // current.
    const auto after = std::upper_bound(m_targets.begin(), m_targets.end(), t,
        [](int value, const Target &target) { return value < target.milliseconds; });
    if (after == m_targets.begin())
        return PhonemeMouth::rest();
    const auto current = std::prev(after);
    const mouth::MouthRecord from = current == m_targets.begin() ? PhonemeMouth::rest() : std::prev(current)->shape;
    int glide = GlideMilliseconds;
    // A target followed 30 ms later glides for 30 ms instead of 70, so it is reached before the
    // next takes over.
    if (after != m_targets.end())
        glide = std::min(glide, after->milliseconds - current->milliseconds);
    if (glide <= 0)
        return current->shape;
    const double x = std::clamp(double(t - current->milliseconds) / glide, 0.0, 1.0);
    // Smoothstep easing: a quarter of the way gives weight 0.156, halfway 0.5, so the movement
    // starts and ends slowly.
    return blend(from, current->shape, x * x * (3.0 - 2.0 * x));
}

} // namespace cardeon::speech
