// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"
#include "speech/VoiceId.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace cardeon::speech {

struct VoiceInfo
{
    VoiceId id {};
    QString name; // shown in the voice list
    QString language; // engine language code, "en-us", "ja", ...
    bool male = false;
};

struct ValueRange
{
    int minimum = 0;
    int maximum = 0;

    constexpr int clamp(int value) const { return value < minimum ? minimum : (value > maximum ? maximum : value); }
};

// What the engines really do: speed in words per minute, pitch on the engine's 0 to 100 scale.
inline constexpr ValueRange SpeedRange { 80, 450 };
inline constexpr ValueRange PitchRange { 0, 100 };
inline constexpr int DefaultSpeed = 175;
inline constexpr int DefaultPitch = 50;

// One text to be synthesized into memory instead of being heard: the voice (or its best match),
// its speed and pitch (-1: the engine's own), plain or tagged (SSML) text.
struct RenderRequest
{
    QString text;
    bool tagged = false;
    VoiceId voice {};
    int speed = -1;
    int pitch = -1;
};

// The sound of one rendered text: 16-bit mono samples at the engine's stream rate.
struct RenderedSpeech
{
    bool rendered = false; // false: the engine could not synthesize it (no such voice, no data)
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// A text-to-speech engine: the voices it has, one open voice at a time, speaking with pause,
// resume and reset, speed and pitch in the engine's own units (out-of-range values are clamped to
// what the engine really does), and notifications. Notifications are always delivered on the GUI
// thread, queued (never from inside the call that caused them).
//
// Request accounting: speak() returns a serial number, increasing from 1. audioStopped(n) says
// that every request up to and including n has ended (played out, or dropped by reset()). Every
// request ends in such a notice, also an empty text and also when nothing could be played, so
// nobody waits forever.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SpeechEngine() override = default;

    virtual QList<VoiceInfo> voices() const = 0;
    // The installed voice with this identifier, else the best match: for the built-in default of
    // the 1st-language voice the first English voice, for the 2nd-language default the first
    // Japanese voice, else the first voice listed. Empty only when no voice is installed.
    virtual std::optional<VoiceInfo> bestMatch(const VoiceId &wanted) const = 0;

    // Opens the voice (closing any open one first) at the engine's default speed and pitch.
    // False leaves no voice open.
    virtual bool open(const VoiceId &id) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The open voice (the "mode" of the engine); empty when none is open.
    virtual std::optional<VoiceInfo> openVoice() const = 0;

    // Queues the text behind whatever still plays. Tagged text is SSML. Returns the request's
    // serial; 0 when no voice is open (and no notice follows).
    virtual std::uint64_t speak(const QString &text, bool tagged) = 0;
    // Holds the output at once; queued and new requests wait until resume().
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops output at once, drops everything queued and ends a pause. When anything was still
    // outstanding, audioStopped(last serial) follows.
    virtual void reset() = 0;

    virtual int speed() const = 0;
    virtual void setSpeed(int wordsPerMinute) = 0;
    virtual int pitch() const = 0;
    virtual void setPitch(int pitch) = 0;

    // Synthesizes the text into memory as fast as the engine goes, neither paced nor heard, and
    // without touching the open voice, its queue or its notices. Callable from any thread; blocks
    // until done. An engine that cannot render answers rendered = false.
    virtual RenderedSpeech render(const RenderRequest &request)
    {
        Q_UNUSED(request);
        return {};
    }
    // Which of the engine's synthesizers says this voice (or its best match). Renders on two
    // threads run side by side only for voices of different synthesizers; those of one wait for
    // each other, and a synthesizer's sound may depend a little on the text it said before.
    virtual int synthesizerOf(const VoiceId &voice) const
    {
        Q_UNUSED(voice);
        return 0;
    }

signals:
    // Sound of a request is really heard now (not sent for an empty text).
    void audioStarted();
    void audioStopped(std::uint64_t completedThrough);
    void mouthChanged(cardeon::mouth::MouthRecord record);
    // A word of request `serial` is heard now (sent when its first sound reaches the listener,
    // in order, between that request's audioStarted() and its audioStopped()). start and length
    // are UTF-16 units of the very text given to speak(): for tagged text a place inside the
    // markup's text, for Japanese the written word (kanji included), never its reading. A reset
    // drops the words not yet heard. Words a voice says that the text does not hold as such
    // (the digits of "25" read as two words) may share one span.
    void wordHeard(std::uint64_t serial, int start, int length);
    void attributesChanged();
};

} // namespace cardeon::speech
