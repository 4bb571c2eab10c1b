// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/Utf8Check.h"

#include "deck/TextDecoder.h"
#include "deck/Utf8Bytes.h"

#include <array>
#include <cstring>

namespace cardeon::deck {

namespace {

// Pieces of less than this are left for later: each check has a fixed cost.
constexpr std::size_t MinPieceBytes = 16 * 1024;

// Where the last character of text[from, size) starts when the end cuts it short, else size.
std::size_t cutBeforeUnfinished(const char *text, std::size_t from, std::size_t size)
{
    return from + utf8::unfinishedCharacterStart(reinterpret_cast<const unsigned char *>(text + from), size - from);
}

} // namespace

void Utf8Check::advance(const char *text, std::size_t size)
{
    if (m_valid && size - m_checked >= MinPieceBytes) {
        skipToCharacterStart(text, size);
        checkUpTo(text, cutBeforeUnfinished(text, m_checked, size));
    }
}

bool Utf8Check::finish(const char *text, std::size_t size)
{
    skipToCharacterStart(text, size);
    if (m_valid && size > m_checked)
        checkUpTo(text, size);
    return m_valid;
}

bool Utf8Check::finishJoined(const char *text, std::size_t size, const Utf8Check &later, const char *laterText)
{
    if (m_valid && size > m_checked)
        checkUpTo(text, cutBeforeUnfinished(text, m_checked, size));
    // An invalid text stopped its checking where it failed; the meeting no longer matters.
    if (!m_valid || !later.m_valid) {
        m_valid = false;
        m_checked = size;
        return false;
    }
    // Where the texts meet: this one's unfinished end and the later one's bytes before its first
    // character start, at most three each.
    std::array<char, 2 * utf8::MaxContinuationBytes> meeting {};
    const std::size_t tail = size - m_checked;
    std::memcpy(meeting.data(), text + m_checked, tail);
    std::memcpy(meeting.data() + tail, laterText, later.m_skipped);
    m_valid = TextDecoder::isValidUtf8(QByteArrayView(meeting.data(), static_cast<qsizetype>(tail + later.m_skipped)));
    m_checked = size;
    return m_valid;
}

void Utf8Check::skipToCharacterStart(const char *text, std::size_t size)
{
    if (m_started)
        return;
    m_started = true;
    if (m_start != Start::MidText)
        return;
    while (m_checked < size && m_checked < utf8::MaxContinuationBytes
        && utf8::isContinuation(static_cast<unsigned char>(text[m_checked])))
        ++m_checked;
    m_skipped = m_checked;
}

void Utf8Check::checkUpTo(const char *text, std::size_t end)
{
    m_valid = TextDecoder::isValidUtf8(QByteArrayView(text + m_checked, static_cast<qsizetype>(end - m_checked)));
    m_checked = end;
}

} // namespace cardeon::deck
