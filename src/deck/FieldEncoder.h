// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/TextDecoder.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QStringEncoder;

namespace cardeon::deck {

// Turns the text of a field into the bytes of a data file in its encoding: UTF-8, or Shift-JIS as
// Windows writes it (code page 932). A character Shift-JIS cannot hold is named rather than
// replaced, so nothing is saved that would read back as something else. The few characters that
// Unicode and code page 932 spell differently (the wave dash 〜 that Linux input methods type,
// for one) are written as code page 932's own, which reads back looking the same. GUI thread.
class FieldEncoder
{
public:
    explicit FieldEncoder(TextDecoder::Encoding encoding);
    ~FieldEncoder();
    FieldEncoder(FieldEncoder &&) noexcept;
    FieldEncoder &operator=(FieldEncoder &&) noexcept;
    FieldEncoder(const FieldEncoder &) = delete;
    FieldEncoder &operator=(const FieldEncoder &) = delete;

    TextDecoder::Encoding encoding() const { return m_encoding; }
    // The bytes of the text, or nothing when a character cannot be written.
    std::optional<QByteArray> encode(QStringView text) const;
    // The first character of the text the encoding cannot hold, or an empty text.
    QString firstUnwritable(QStringView text) const;
    // The bytes the text takes in the file, a character that cannot be written counted as two.
    qsizetype byteCount(QStringView text) const;
    // The longest start of the text that takes at most `bytes`, cut between characters.
    QString cutToBytes(const QString &text, qsizetype bytes) const;

private:
    TextDecoder::Encoding m_encoding;
    std::unique_ptr<QStringEncoder> m_shiftJis;
};

} // namespace cardeon::deck
