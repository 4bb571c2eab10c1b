// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/PhonemeMouth.h"

#include <array>
#include <string_view>
#include <utility>

namespace cardeon::speech {

namespace {

struct Viseme
{
    std::string_view prefix;
    mouth::MouthRecord shape;
};

using R = mouth::MouthRecord;

// Phonemes are espeak-ng's own mnemonics (en: "h @ l oU w 3: l d", ja: "k o n n i t_s\ i").
// A phoneme takes the shape of the first row whose prefix it starts with, after stress marks;
// longer prefixes come first so that "tS" wins over "t". Diphthongs take the shape of their
// first vowel; the glide to the second comes from the next phoneme's easing.
// Columns: mouth height, width, upturn (128 neutral), jaw, upper teeth, lower teeth,
// tongue (128 and above lifts it), lip tension.
constexpr std::array<Viseme, 33> Table { {
    // Pauses: lips together at rest.
    { "_", { 0, 192, 128, 0, 0, 0, 0, 0 } },
    // Affricates and post-alveolars (church, judge, ship, measure): lips pushed forward and
    // rounded, teeth close together and showing.
    { "tS", { 50, 110, 128, 40, 180, 150, 140, 60 } },
    { "dZ", { 50, 110, 128, 40, 180, 150, 140, 60 } },
    { "S", { 50, 110, 128, 40, 180, 150, 140, 60 } },
    { "Z", { 50, 110, 128, 40, 180, 150, 140, 60 } },
    // Alveolar affricates (Japanese "tsu", German "z"): spread, teeth nearly closed.
    { "ts", { 30, 210, 132, 30, 220, 200, 140, 80 } },
    { "t_s", { 30, 210, 132, 30, 220, 200, 140, 80 } },
    { "dz", { 30, 210, 132, 30, 220, 200, 140, 80 } },
    // Bilabials: lips pressed shut, slightly tense before the release.
    { "p", { 0, 170, 128, 10, 0, 0, 0, 220 } },
    { "b", { 0, 170, 128, 10, 0, 0, 0, 220 } },
    { "m", { 0, 170, 128, 10, 0, 0, 0, 200 } },
    // Labiodentals: lower lip tucked under the upper teeth.
    { "f", { 25, 180, 128, 30, 200, 0, 0, 120 } },
    { "v", { 25, 180, 128, 30, 200, 0, 0, 120 } },
    // Dentals (thin, this): tongue tip between the teeth.
    { "T", { 60, 190, 128, 50, 180, 120, 220, 40 } },
    { "D", { 60, 190, 128, 50, 180, 120, 220, 40 } },
    // Sibilants: teeth almost together and visible, lips spread.
    { "s", { 30, 210, 132, 30, 220, 200, 140, 80 } },
    { "z", { 30, 210, 132, 30, 220, 200, 140, 80 } },
    // Alveolar stops, nasal and lateral: a little open, tongue tip raised.
    { "t", { 60, 190, 128, 60, 150, 100, 180, 40 } },
    { "d", { 60, 190, 128, 60, 150, 100, 180, 40 } },
    { "n", { 60, 190, 128, 60, 150, 100, 180, 40 } },
    { "l", { 70, 190, 128, 70, 150, 100, 200, 30 } },
    // Approximants: r slightly rounded, w tightly rounded, j spread.
    { "r", { 60, 130, 128, 50, 80, 40, 150, 30 } },
    { "w", { 40, 70, 128, 30, 0, 0, 100, 120 } },
    { "j", { 50, 230, 136, 40, 150, 100, 160, 50 } },
    // Close front vowels: wide spread lips, corners up a little.
    { "i", { 70, 255, 140, 60, 200, 120, 150, 60 } },
    { "I", { 80, 245, 138, 70, 190, 110, 150, 50 } },
    // Mid front vowels.
    { "e", { 120, 235, 134, 110, 160, 100, 140, 30 } },
    { "E", { 140, 230, 132, 130, 150, 90, 130, 20 } },
    // Open vowels: jaw well down.
    { "a", { 230, 200, 128, 230, 120, 60, 100, 0 } },
    { "A", { 220, 180, 128, 220, 110, 50, 90, 0 } },
    // Back rounded vowels: round, lips forward.
    { "o", { 160, 110, 124, 150, 60, 20, 110, 40 } },
    { "O", { 180, 120, 124, 170, 60, 20, 100, 30 } },
    { "u", { 70, 60, 124, 60, 20, 0, 110, 100 } },
} };

// Shapes by the phoneme's first character, for what the table above does not list.
constexpr R RoundedOpen { 170, 115, 124, 160, 60, 20, 100, 30 }; // 0 (lot)
constexpr R RoundedClose { 70, 60, 124, 60, 20, 0, 110, 100 }; // U y Y (put, French u)
constexpr R CentralVowel { 130, 190, 128, 120, 100, 50, 120, 10 }; // @ 3 V (about, bird, cup)
constexpr R BackOfMouth { 90, 180, 128, 90, 100, 60, 110, 20 }; // k g N h x ? (velars, glottals)
constexpr R Neutral { 100, 190, 128, 90, 100, 50, 110, 20 }; // anything else

// Flite's US English phones (the CMU set) and the espeak-ng phonemes that sound alike.
constexpr std::array<std::pair<std::string_view, std::string_view>, 41> FlitePhones { {
    { "pau", "_" },
    { "aa", "A:" },
    { "ae", "a" },
    { "ah", "V" },
    { "ao", "O:" },
    { "aw", "aU" },
    { "ax", "@" },
    { "ay", "aI" },
    { "b", "b" },
    { "ch", "tS" },
    { "d", "d" },
    { "dh", "D" },
    { "eh", "E" },
    { "er", "3:" },
    { "ey", "eI" },
    { "f", "f" },
    { "g", "g" },
    { "hh", "h" },
    { "ih", "I" },
    { "iy", "i:" },
    { "jh", "dZ" },
    { "k", "k" },
    { "l", "l" },
    { "m", "m" },
    { "n", "n" },
    { "ng", "N" },
    { "ow", "oU" },
    { "oy", "OI" },
    { "p", "p" },
    { "r", "r" },
    { "s", "s" },
    { "sh", "S" },
    { "t", "t" },
    { "th", "T" },
    { "uh", "U" },
    { "uw", "u:" },
    { "v", "v" },
    { "w", "w" },
    { "y", "j" },
    { "z", "z" },
    { "zh", "Z" },
} };

bool isStressMark(char c) { return c == '\'' || c == ',' || c == '%' || c == '='; }

} // namespace

std::optional<mouth::MouthRecord> PhonemeMouth::targetFor(QByteArrayView phoneme)
{
    std::string_view name(phoneme.data(), static_cast<std::size_t>(phoneme.size()));
    while (!name.empty() && isStressMark(name.front()))
        name.remove_prefix(1);
    if (name.empty() || name.front() == '(')
        return std::nullopt;
    for (const Viseme &v : Table) {
        if (name.substr(0, v.prefix.size()) == v.prefix)
            return v.shape;
    }
    switch (name.front()) {
    case '0':
        return RoundedOpen;
    case 'U':
    case 'y':
    case 'Y':
        return RoundedClose;
    case '@':
    case '3':
    case 'V':
        return CentralVowel;
    case 'k':
    case 'g':
    case 'N':
    case 'h':
    case 'x':
    case 'q':
    case '?':
        return BackOfMouth;
    default:
        return Neutral;
    }
}

std::optional<mouth::MouthRecord> PhonemeMouth::targetForFlite(QByteArrayView phone)
{
    const std::string_view name(phone.data(), static_cast<std::size_t>(phone.size()));
    for (const auto &[flite, espeak] : FlitePhones) {
        if (name == flite)
            return targetFor(QByteArrayView(espeak.data(), qsizetype(espeak.size())));
    }
    return targetFor(phone);
}

} // namespace cardeon::speech
