// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/SoundFormat.h"

#include <array>

namespace cardeon::lessonexport {

namespace {

// Ties each sound format to its key, file name ending and display name through one constant table,
// and fits a path's ending to a format. Lookups that start from a format go through namesOf(),
// while those that start from a key or a path search the table themselves. A format added to the
// enum needs a row here, or it would get the first row's names.
struct FormatNames
{
    SoundFormat format;
    const char *key;
    const char *suffix;
    const char *name;
};

constexpr std::array formats {
    FormatNames { SoundFormat::Opus, "opus", ".opus", "Ogg Opus" },
    FormatNames { SoundFormat::Mp3, "mp3", ".mp3", "MP3" },
    FormatNames { SoundFormat::Flac, "flac", ".flac", "FLAC" },
    FormatNames { SoundFormat::Wav, "wav", ".wav", "WAV" },
};

const FormatNames &namesOf(SoundFormat format)
{
    for (const FormatNames &names : formats) {
        if (names.format == format)
            return names;
    }
    return formats.front();
}

} // namespace

QStringList soundFormatKeys()
{
    QStringList keys;
    for (const FormatNames &names : formats)
        keys.append(QString::fromLatin1(names.key));
    return keys;
}

QString soundFormatKey(SoundFormat format) { return QString::fromLatin1(namesOf(format).key); }

std::optional<SoundFormat> soundFormatFromKey(const QString &key)
{
    for (const FormatNames &names : formats) {
        // Case does not matter, so "MP3" finds Mp3, but the whole key must match: ".mp3" gives
        // nullopt.
        if (key.compare(QLatin1String(names.key), Qt::CaseInsensitive) == 0)
            return names.format;
    }
    return std::nullopt;
}

QString soundFormatSuffix(SoundFormat format) { return QString::fromLatin1(namesOf(format).suffix); }

QString soundFormatName(SoundFormat format) { return QString::fromLatin1(namesOf(format).name); }

QString withFormatSuffix(const QString &path, SoundFormat format)
{
    // An empty path stays empty instead of becoming a bare ending such as ".opus".
    if (path.isEmpty())
        return path;
    for (const FormatNames &names : formats) {
        // Only an ending from the table is replaced: for Opus, "a.MP3" becomes "a.opus", while
        // "unit.1" keeps its dot and becomes "unit.1.opus".
        if (path.endsWith(QLatin1String(names.suffix), Qt::CaseInsensitive))
            return path.left(path.size() - qsizetype(qstrlen(names.suffix))) + soundFormatSuffix(format);
    }
    return path + soundFormatSuffix(format);
}

} // namespace cardeon::lessonexport
