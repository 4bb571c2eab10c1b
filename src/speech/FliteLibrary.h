// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

struct cst_voice_struct;

namespace cardeon::speech {

// Where a text stands when it is one piece of a longer one: one that carries on from an earlier
// piece needs no quickly started first sound, and one that the next piece goes on from keeps the
// voice's pause after its last sentence.
struct PiecePlace
{
    bool carriesOn = false;
    bool goesOn = false;
};

// Flite's US English voices (Debian's libflite1): each one loaded once, speaking at its own
// 16 kHz and handed on resampled to the program's sound rate while it is made (Flite's streaming
// callback), so the first sound of a sentence is out before the rest is computed. Flite keeps
// each voice, with its settings, once in the process: so there is one library for the process,
// and one synthesis at a time in it (a second caller waits).
class FliteLibrary
{
public:
    struct Voice
    {
        QByteArray name; // "slt"
        QString description; // "slt, female"
        bool male = false;
    };

    // Receives what one synthesis produces, in the program's sound rate; times are milliseconds
    // from the start of what this synthesis handed on. Returning false stops the synthesis.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual bool samples(const std::int16_t *data, std::size_t count) = 0;
        // A phone of Flite's US English set ("hh", "ax", "pau") starts.
        virtual bool phoneme(int milliseconds, QByteArrayView name) = 0;
        // A word starts; its place in UTF-16 units of the text given to synthesize().
        virtual bool word(int milliseconds, int start, int length) = 0;
    };

    static FliteLibrary &instance();
    ~FliteLibrary();
    FliteLibrary(const FliteLibrary &) = delete;
    FliteLibrary &operator=(const FliteLibrary &) = delete;

    // The voices there are, always in the same order.
    static QList<Voice> voices();
    // The most characters of one text Flite prepares in well under 100 ms at this speed: its
    // statistical voices compute a sentence's sound before they hand any of it on, in a time
    // that grows with the sound's length.
    static int pieceCharacters(int wordsPerMinute);

    // Speaks plain text with the voice at a speed in words per minute and a pitch on the 0 to 100
    // scale (50: the voice's own). The text is taken as English: letters with accents lose them,
    // other characters become blanks. False when the voice is unknown.
    bool synthesize(
        const QByteArray &voice, int wordsPerMinute, int pitch, const QString &text, Sink &sink, PiecePlace place = {});

private:
    FliteLibrary();
    struct Loaded;
    Loaded *load(const QByteArray &voice);

    std::mutex m_mutex; // held through a synthesis
    std::map<QByteArray, std::unique_ptr<Loaded>> m_loaded;
};

} // namespace cardeon::speech
