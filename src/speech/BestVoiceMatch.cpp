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
// rate, in percent, on the everyday sentences of bench/speech/bench_intelligibility (run it to
// measure again; its README section says how). Measured with Flite 2.2 and pocketsphinx 0.8 with
// its US English model, Debian 12.
struct MeasuredVoice
{
    const char *engine;
    const char *voice;
    double wordErrorRate;
};
constexpr std::array<MeasuredVoice, 4> MeasuredEnglishVoices { {
    { "flite", "slt", 0.0 },
    { "flite", "rms", 10.0 },
    { "flite", "kal16", 13.0 },
    { "flite", "awb", 14.0 },
} };

std::optional<VoiceInfo> mostIntelligible(const QList<VoiceInfo> &voices)
{
    std::optional<VoiceInfo> best;
    double bestRate = 0;
    for (const MeasuredVoice &m : MeasuredEnglishVoices) {
        const VoiceId id = engineVoiceId(QByteArray(m.engine), QByteArray(m.voice));
        const auto found = std::find_if(voices.begin(), voices.end(), [&](const VoiceInfo &v) { return v.id == id; });
        if (found != voices.end() && (!best || m.wordErrorRate < bestRate)) {
            best = *found;
            bestRate = m.wordErrorRate;
        }
    }
    return best;
}

} // namespace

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
