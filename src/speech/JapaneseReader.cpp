#include "speech/JapaneseReader.h"

namespace cardeon::speech {

struct JapaneseReader::Impl
{
};

JapaneseReader::JapaneseReader(const QString &)
{
}

JapaneseReader::~JapaneseReader() = default;

bool JapaneseReader::available() const
{
    return false;
}

QString JapaneseReader::toSpoken(const QString &text) const
{
    return text;
}

QString JapaneseReader::toSpokenSsml(const QString &ssml) const
{
    return ssml;
}

} // namespace cardeon::speech
