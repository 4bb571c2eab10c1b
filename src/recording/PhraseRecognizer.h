// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/TakeSound.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace cardeon::recording {

// A word the recognizer heard, with where in the take it was said.
struct HeardWord
{
    QString spelling;
    int startMilliseconds = 0;
    int endMilliseconds = 0;
};

// What the recognizer made of a take of a known phrase.
struct PhraseHearing
{
    bool ran = false; // false: the recognizer could not run (no model)
    QList<HeardWord> heard;
    // For each word of the phrase: heard, missed, or not checkable (a word the recognizer's
    // dictionary does not hold, such as a number or a name).
    enum class Word
    {
        Heard,
        Missed,
        Unchecked
    };
    QList<Word> words;
    int missedCount() const { return int(words.count(Word::Missed)); }
};

// The English recognizer (pocketsphinx, US English model) listening for one expected phrase: a
// grammar of the phrase's words in order, each of which may be left out, so a word the learner
// said is found however the accent colours it, and a word left out shows up as skipped.
// pocketsphinx reopens one log file for the whole process when a decoder starts: make, use and
// free every recognizer on one thread.
class PhraseRecognizer
{
public:
    // How much less likely a left-out word is than a said one: low enough that a word said with
    // an accent is still found, high enough that a word not said is not forced into a pause.
    static constexpr double DefaultSkipProbability = 0.001;
    // When the search finds no way through the phrase at that cost, it listens again at this one.
    static constexpr double FallbackSkipProbability = 0.05;

    // Empty when the model is not installed.
    static std::unique_ptr<PhraseRecognizer> create(
        const QString &modelFolder = defaultModelFolder(), double skipProbability = DefaultSkipProbability);
    static QString defaultModelFolder();
    ~PhraseRecognizer();
    PhraseRecognizer(const PhraseRecognizer &) = delete;
    PhraseRecognizer &operator=(const PhraseRecognizer &) = delete;

    bool knows(const QString &spelling);
    // samples: the take at TakeSampleRate.
    PhraseHearing hear(const QStringList &phrase, const TakeSamples &samples);

private:
    struct Decoder;
    PhraseRecognizer(std::unique_ptr<Decoder> decoder, double skipProbability);
    bool listenFor(const QStringList &checked, double skipProbability);
    QList<HeardWord> decode(const TakeSamples &samples);

    std::unique_ptr<Decoder> m_decoder;
    double m_skipProbability;
};

} // namespace cardeon::recording
