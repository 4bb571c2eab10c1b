// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/BestVoiceMatch.h"

#include <algorithm>
#include <array>
#include <functional>

namespace cardeon::speech {

namespace {

bool isLanguage(const QString &code, const QString &language)
{
    return code.compare(language, Qt::CaseInsensitive) == 0
        || code.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
}

std::optional<VoiceInfo> firstWhere(const QList<VoiceInfo> &voices, const std::function<bool(const VoiceInfo &)> &test)
{
    const auto found = std::find_if(voices.begin(), voices.end(), test);
    if (found == voices.end())
        return std::nullopt;
    return *found;
}

// How well an independent recognizer understands each English voice: pocketsphinx's word error
// rate, in percent, on the 227 everyday sentences (2014 words) of
// bench/speech/intelligibility-sentences.tsv, each read through the engine as the program speaks
// it. Measured on 2026-12-31 with Flite 2.2 and pocketsphinx 0.8 with its US English model, Debian
// 12; the 95 % intervals of a bootstrap over the sentences are rms 2.7-4.8, awb 6.7-10.3, kal16
// 7.0-11.7, slt 9.7-13.8 (espeak-ng's en-us voice: 74 %). rms is below awb on every resample, so
// the default is settled; the order of the other three is within the sentences' noise. Runs
// differ by up to 0.4 points, as Flite's voices draw random noise. The README says how to measure
// again.
struct MeasuredVoice
{
    const char *engine;
    const char *voice;
    double wordErrorRate;
};
constexpr std::array<MeasuredVoice, 4> MeasuredEnglishVoices { {
    { "flite", "rms", 3.7 },
    { "flite", "awb", 8.3 },
    { "flite", "kal16", 9.3 },
    { "flite", "slt", 11.7 },
} };

std::optional<VoiceInfo> mostIntelligible(const QList<VoiceInfo> &voices)
{
    std::optional<VoiceInfo> best;
    double bestRate = 0;
    for (const VoiceInfo &v : voices) {
        const auto rate = measuredWordErrorRate(v.id);
        if (rate && (!best || *rate < bestRate)) {
            best = v;
            bestRate = *rate;
        }
    }
    return best;
}

} // namespace

std::optional<double> measuredWordErrorRate(const VoiceId &voice)
{
    for (const MeasuredVoice &m : MeasuredEnglishVoices) {
        if (engineVoiceId(QByteArray(m.engine), QByteArray(m.voice)) == voice)
            return m.wordErrorRate;
    }
    return std::nullopt;
}

std::optional<VoiceInfo> bestVoiceMatch(const QList<VoiceInfo> &voices, const VoiceId &wanted)
{
    if (voices.isEmpty())
        return std::nullopt;
    if (auto exact = firstWhere(voices, [&](const VoiceInfo &v) { return v.id == wanted; }))
        return exact;
    std::optional<VoiceInfo> preferred;
    if (wanted == defaultFirstVoiceId()) {
        preferred = mostIntelligible(voices);
        if (!preferred)
            preferred = firstWhere(
                voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("en-us")); });
        if (!preferred)
            preferred
                = firstWhere(voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("en")); });
    } else if (wanted == defaultSecondVoiceId()) {
        preferred = firstWhere(voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("ja")); });
    }
    return preferred ? preferred : voices.first();
}

} // namespace cardeon::speech
