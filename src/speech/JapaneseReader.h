// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/SpokenText.h"

#include <QString>

#include <memory>

namespace cardeon::speech {

// Turns Japanese text with kanji into the kana of its pronunciation (particles は, へ, を said as
// わ, え, お), so a kana-only voice can speak it. Latin letters, digits and punctuation pass
// through. Without the dictionary every text passes through unchanged. Not thread-safe: one
// reader per thread (the synthesis worker owns one).
class JapaneseReader
{
public:
    // An empty folder means the system's default dictionary.
    explicit JapaneseReader(const QString &dictionaryDir = QString());
    ~JapaneseReader();
    JapaneseReader(const JapaneseReader &) = delete;
    JapaneseReader &operator=(const JapaneseReader &) = delete;

    bool available() const;
    QString toSpoken(const QString &text) const;
    // The same for SSML: converts only text content, never markup.
    QString toSpokenSsml(const QString &ssml) const;
    // The same readings, each unit pointing back at the written text it stands for (offset is
    // where this text starts in a longer one).
    SpokenText toSpokenMapped(const QString &text, int offset = 0) const;
    SpokenText toSpokenSsmlMapped(const QString &ssml) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace cardeon::speech
