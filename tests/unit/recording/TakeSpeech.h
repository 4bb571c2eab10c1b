// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"
#include "speech/EspeakEngine.h"

#include <soxr.h>

// The program's own voice as the learner: a phrase rendered by the engine, at the take's rate.
inline cardeon::recording::TakeSamples renderedTake(
    cardeon::speech::EspeakEngine &engine, const QString &text, const cardeon::speech::VoiceId &voice)
{
    const cardeon::speech::RenderedSpeech speech = engine.render({ text, false, voice, -1, -1 });
    const int rate = cardeon::recording::TakeSampleRate;
    cardeon::recording::TakeSamples out(
        speech.samples.size() * std::size_t(rate) / std::size_t(std::max(1, speech.sampleRate)) + 64);
    std::size_t made = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    soxr_oneshot(speech.sampleRate, rate, 1, speech.samples.data(), speech.samples.size(), nullptr, out.data(),
        out.size(), &made, &io, nullptr, nullptr);
    out.resize(made);
    return out;
}
