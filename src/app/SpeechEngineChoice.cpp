// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SpeechEngineChoice.h"

namespace cardeon::app {

// Chooses the engine's constructor by environment variable; an unset or non-numeric value reads as
// 0 and keeps Flite.
std::unique_ptr<speech::EspeakEngine> makeSpeechEngine()
{
    if (qEnvironmentVariableIntValue("CARDEON_WITHOUT_FLITE") == 1)
        return std::make_unique<speech::EspeakEngine>();
    return std::make_unique<speech::EspeakEngine>(speech::EspeakEngine::WithFlite);
}

} // namespace cardeon::app
