// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace cardeon::lessonexport {

enum class SoundFormat
{
    Opus,
    Mp3,
    Flac,
    Wav,
};

// The formats in the order the dialog lists them, with their names on the command line ("opus"),
// their file name endings (".opus") and the names shown to the learner ("Ogg Opus").
QStringList soundFormatKeys();
QString soundFormatKey(SoundFormat format);
std::optional<SoundFormat> soundFormatFromKey(const QString &key);
QString soundFormatSuffix(SoundFormat format);
QString soundFormatName(SoundFormat format);
// The target with its ending replaced by the format's, or added when it has none of the formats'.
QString withFormatSuffix(const QString &path, SoundFormat format);

} // namespace cardeon::lessonexport
