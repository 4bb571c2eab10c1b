// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speech/EspeakEngine.h"

#include <memory>

namespace cardeon::app {

// The speech engine the program speaks with, in the window and on the command line alike:
// espeak-ng's voices and Flite's; CARDEON_WITHOUT_FLITE=1 leaves Flite's out, as on a system that
// has none (espeak-ng's own ESPEAK_DATA_PATH chooses its voices the same way).
std::unique_ptr<speech::EspeakEngine> makeSpeechEngine();

} // namespace cardeon::app
