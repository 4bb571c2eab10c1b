// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace cardeon::speech {

// A voice's 16-byte identifier, kept and stored in GUID memory order (a little-endian 32-bit
// number, two little-endian 16-bit numbers, eight bytes).
using VoiceId = std::array<std::uint8_t, 16>;

// Parses "{C77C5170-2867-11D0-847B-444553540000}" into memory order; all zero on a bad text.
VoiceId voiceIdFromText(const QString &text);
QString voiceIdToText(const VoiceId &id);
bool isNullVoiceId(const VoiceId &id);

// A voice's identifier from its engine's name ("espeak-ng", "flite") and the engine's own name for
// the voice: a name-based UUID (version 5) inside a namespace of the engine, the same on every run
// and machine.
VoiceId engineVoiceId(const QByteArray &engine, const QByteArray &voice);

// The built-in defaults of the two language voices. They name voices that need not exist: the
// engine's best match then picks the first English or the first Japanese voice.
VoiceId defaultFirstVoiceId();
VoiceId defaultSecondVoiceId();

} // namespace cardeon::speech
