// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "speech/Furigana.h"
#include "speech/SpokenText.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cardeon::speech {

// Turns Japanese text with kanji into the kana of its pronunciation (particles は, へ, を said as
// わ, え, お), so a kana-only voice can speak it. Latin letters, digits and punctuation pass
// through. It reads with the dictionary cardeon installs (ipadic, UTF-8) wherever that is, so the
// readings never change with the system's choice of default; a dictionary whose entries are laid
// out otherwise (UniDic, JUMAN) is refused with a logged reason, never read wrongly. Without a
// dictionary every text passes through unchanged. Not thread-safe: one reader per thread, or one
// under a lock.
class JapaneseReader
{
public:
    enum class SystemDictionary
    {
        Refused,
        AsFallback // MeCab's configured default, when none of the folders holds a dictionary
    };
    // Where cardeon's own dictionary may be installed, the likeliest first.
    static QStringList ownDictionaryFolders();

    // cardeon's own dictionary, else the system's default.
    JapaneseReader();
    // This folder's dictionary only.
    explicit JapaneseReader(const QString &dictionaryDir);
    // The first of the folders that holds a usable dictionary, else as the second argument says.
    JapaneseReader(const QStringList &folders, SystemDictionary systemDictionary);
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
    // The readings to show above the text's kanji, in order, in hiragana. A reading the text
    // writes in brackets (漢字[かんじ]) is both shown and spoken in place of the dictionary's.
    std::vector<Furigana> furigana(const QString &text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace cardeon::speech
