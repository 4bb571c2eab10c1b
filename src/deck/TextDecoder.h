// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>

namespace cardeon::deck {

// Turns a deck's field bytes into text for the screen and the voices. A deck is either UTF-8
// (it had a byte-order mark, or all its bytes are valid UTF-8) or Shift-JIS as Windows writes it
// (code page 932); the choice is made once when the deck is loaded. Comparisons of fields stay
// on the bytes. GUI thread.
class TextDecoder
{
public:
    enum class Encoding
    {
        Utf8,
        ShiftJis,
    };

    explicit TextDecoder(Encoding encoding = Encoding::Utf8);

    Encoding encoding() const { return m_encoding; }
    QString decode(QByteArrayView bytes) const;

private:
    Encoding m_encoding;
    // Shared so the decoder can be copied; decoding is stateless, one call a field.
    std::shared_ptr<QStringDecoder> m_shiftJis;
};

} // namespace cardeon::deck
