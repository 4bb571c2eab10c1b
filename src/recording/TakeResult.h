// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"

#include <QMetaType>

#include <algorithm>
#include <cstddef>

#include <cstdint>

namespace cardeon::recording {

// Why a take could not be made or went on no further.
enum class TakeFailure
{
    None,
    NoServer, // no sound server answered
    NoSource, // the server has no such source to record from
    Refused, // the server refused access to the source
    SourceLost, // the source went away during the take
    ServerLost, // the server went away during the take
};

// A finished take: every sample recorded from the opening of the source, and where speech was.
struct TakeResult
{
    TakeFailure failure = TakeFailure::None;
    TakeSamples samples;
    bool heardSpeech = false;
    std::int64_t speechStartFrame = -1;
    std::int64_t speechEndFrame = -1;
    std::int64_t keepFromFrame = 0;
    std::int64_t keepToFrame = 0;

    // The speech with a little quiet around it, as it is played back and kept.
    TakeSamples kept() const
    {
        const auto from = std::size_t(std::clamp<std::int64_t>(keepFromFrame, 0, std::int64_t(samples.size())));
        const auto to
            = std::size_t(std::clamp<std::int64_t>(keepToFrame, std::int64_t(from), std::int64_t(samples.size())));
        return { samples.begin() + std::ptrdiff_t(from), samples.begin() + std::ptrdiff_t(to) };
    }
};

} // namespace cardeon::recording

Q_DECLARE_METATYPE(cardeon::recording::TakeResult)
