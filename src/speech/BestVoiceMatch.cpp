// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/BestVoiceMatch.h"

#include <algorithm>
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

} // namespace

std::optional<VoiceInfo> bestVoiceMatch(const QList<VoiceInfo> &voices, const VoiceId &wanted)
{
    if (voices.isEmpty())
        return std::nullopt;
    if (auto exact = firstWhere(voices, [&](const VoiceInfo &v) { return v.id == wanted; }))
        return exact;
    std::optional<VoiceInfo> preferred;
    if (wanted == defaultFirstVoiceId()) {
        preferred
            = firstWhere(voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("en-us")); });
        if (!preferred)
            preferred
                = firstWhere(voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("en")); });
    } else if (wanted == defaultSecondVoiceId()) {
        preferred = firstWhere(voices, [](const VoiceInfo &v) { return isLanguage(v.language, QStringLiteral("ja")); });
    }
    return preferred ? preferred : voices.first();
}

} // namespace cardeon::speech
