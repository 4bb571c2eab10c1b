// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace cardeon::lessonexport {

// Where a recorded lesson's sound goes, 16-bit mono at the speech's rate, one stretch after the
// other. A write that fails keeps failing and says why.
class SoundSink
{
public:
    virtual ~SoundSink() = default;
    virtual bool write(const std::int16_t *samples, std::size_t count) = 0;
    virtual bool writeSilence(std::size_t count) = 0;
    virtual QString errorText() const = 0;
};

} // namespace cardeon::lessonexport
