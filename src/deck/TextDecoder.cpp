// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/TextDecoder.h"

namespace cardeon::deck {

// Decodes field bytes as UTF-8 or through a shared windows-31j decoder. Without a valid decoder of
// that name, decode falls back to UTF-8, though encoding() still says ShiftJis.
TextDecoder::TextDecoder(Encoding encoding)
    : m_encoding(encoding)
{
    if (encoding == Encoding::ShiftJis)
        m_shiftJis = std::make_shared<QStringDecoder>("windows-31j", QStringDecoder::Flag::Stateless);
}

QString TextDecoder::decode(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return {};
    if (m_encoding == Encoding::Utf8 || !m_shiftJis || !m_shiftJis->isValid())
        return QString::fromUtf8(bytes);
    return m_shiftJis->decode(bytes);
}

} // namespace cardeon::deck
