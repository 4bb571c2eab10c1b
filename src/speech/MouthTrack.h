// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"

#include <vector>

namespace cardeon::speech {

// The mouth's path through one utterance: shape targets at the times their phonemes start
// (milliseconds into the utterance's audio) and the eased shape at any moment. The mouth moves a
// little ahead of the sound, as real lips do, and glides to each target instead of jumping.
class MouthTrack
{
public:
    // How far ahead of the sound the lips move, and the longest glide between two shapes.
    static constexpr int LeadMilliseconds = 20;
    static constexpr int GlideMilliseconds = 70;

    // Targets must come in time order; an earlier time is moved up to the last one.
    void addTarget(int milliseconds, const mouth::MouthRecord &shape);
    bool isEmpty() const { return m_targets.empty(); }
    mouth::MouthRecord at(int milliseconds) const;

private:
    struct Target
    {
        int milliseconds = 0;
        mouth::MouthRecord shape;
    };
    std::vector<Target> m_targets;
};

} // namespace cardeon::speech
