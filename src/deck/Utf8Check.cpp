#include "deck/Utf8Check.h"

#include "deck/TextDecoder.h"

namespace cardeon::deck {

namespace {

// Pieces of less than this are left for later: each check has a fixed cost.
constexpr std::size_t MinPieceBytes = 16 * 1024;

// Where the last character of text[from, size) starts when the end cuts it short, else size.
std::size_t cutBeforeUnfinished(const char *text, std::size_t from, std::size_t size)
{
    for (std::size_t back = 1; back <= 3 && back <= size - from; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if (byte < 0x80)
            break;
        if (byte >= 0xC0) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return length > back ? size - back : size;
        }
    }
    return size;
}

} // namespace

void Utf8Check::advance(const char *text, std::size_t size)
{
    if (m_valid && size - m_checked >= MinPieceBytes)
        checkUpTo(text, cutBeforeUnfinished(text, m_checked, size));
}

bool Utf8Check::finish(const char *text, std::size_t size)
{
    if (m_valid && size > m_checked)
        checkUpTo(text, size);
    return m_valid;
}

void Utf8Check::checkUpTo(const char *text, std::size_t end)
{
    m_valid = TextDecoder::isValidUtf8(QByteArrayView(text + m_checked, static_cast<qsizetype>(end - m_checked)));
    m_checked = end;
}

} // namespace cardeon::deck
