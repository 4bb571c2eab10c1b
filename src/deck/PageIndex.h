// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cardeon::deck {

// Where each page's text lies in a deck's text block, where pages sit back to back, at about two
// bytes a page. Pages come in groups of sixteen; a group record is the offset of its first page
// (4 bytes) and the lengths of its pages at 13 bits each (26 bytes), so a page is found by adding
// at most fifteen lengths. A view of records the reader wrote; it owns nothing.
class PageIndex
{
public:
    static constexpr int GroupPages = 16;
    static constexpr std::size_t LengthBits = 13;
    static constexpr std::size_t MaxPageBytes = (std::size_t { 1 } << LengthBits) - 1;
    static constexpr std::size_t GroupBytes = 4 + (GroupPages * LengthBits + 7) / 8;
    using GroupRecord = std::array<char, GroupBytes>;

    struct Span
    {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    PageIndex() = default;
    PageIndex(const char *groups, int pageCount)
        : m_groups(reinterpret_cast<const unsigned char *>(groups))
        , m_pageCount(pageCount)
    {
    }

    // The bytes of the records of `pages` pages.
    static std::size_t bytesFor(std::size_t pages) { return (pages + GroupPages - 1) / GroupPages * GroupBytes; }
    // The record of a group whose first page starts at `start`; its lengths are zero.
    static GroupRecord groupRecord(std::uint32_t start);
    // Sets the length of the page in `slot` of a group record whose length there is still zero.
    static void setLength(char *group, int slot, std::size_t length);

    int pageCount() const { return m_pageCount; }
    // For a page below pageCount().
    Span span(int page) const;
    std::size_t length(int page) const;

private:
    const unsigned char *group(int page) const
    {
        return m_groups + static_cast<std::size_t>(page / GroupPages) * GroupBytes;
    }

    const unsigned char *m_groups = nullptr;
    int m_pageCount = 0;
};

} // namespace cardeon::deck
