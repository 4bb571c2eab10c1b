// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/PageIndex.h"

namespace cardeon::deck {

namespace {

// Packs and unpacks the group records that locate pages in the text block. A record is made with
// groupRecord(), then setLength() adds each page's length; span() and length() read them back.
// Both directions use the same byte-by-byte layout, so a change to one must be matched in the
// other.
constexpr std::uint32_t LengthMask = (std::uint32_t { 1 } << PageIndex::LengthBits) - 1;
constexpr std::size_t LengthsAt = 4;
constexpr std::size_t LengthsBytes = PageIndex::GroupBytes - LengthsAt;

// A length spans at most three bytes of the group's lengths, little-endian from bit 0.
std::uint32_t lengthAt(const unsigned char *lengths, std::size_t slot)
{
    const std::size_t bit = slot * PageIndex::LengthBits;
    std::uint32_t window = 0;
    // Slot 15 starts at bit 195, which is byte 24, bit 3; a third byte would be number 26, beyond
    // the 26 length bytes, so the bound ends the loop.
    for (std::size_t byte = 0; byte < 3 && bit / 8 + byte < LengthsBytes; ++byte)
        window |= static_cast<std::uint32_t>(lengths[bit / 8 + byte]) << (8 * byte);
    return (window >> (bit % 8)) & LengthMask;
}

} // namespace

PageIndex::GroupRecord PageIndex::groupRecord(std::uint32_t start)
{
    GroupRecord record {};
    for (std::size_t byte = 0; byte < LengthsAt; ++byte)
        record[byte] = static_cast<char>((start >> (8 * byte)) & 0xFFu);
    return record;
}

void PageIndex::setLength(char *group, int slot, std::size_t length)
{
    auto *lengths = reinterpret_cast<unsigned char *>(group + LengthsAt);
    const std::size_t bit = static_cast<std::size_t>(slot) * LengthBits;
    // A length above MaxPageBytes would lose its high bits here.
    const std::uint32_t bits = (static_cast<std::uint32_t>(length) & LengthMask) << (bit % 8);
    for (std::size_t byte = 0; byte < 3 && bit / 8 + byte < LengthsBytes; ++byte)
        lengths[bit / 8 + byte] |= static_cast<unsigned char>((bits >> (8 * byte)) & 0xFFu);
}

std::size_t PageIndex::length(int page) const
{
    return lengthAt(group(page) + LengthsAt, static_cast<std::size_t>(page % GroupPages));
}

PageIndex::Span PageIndex::span(int page) const
{
    const unsigned char *record = group(page);
    Span span;
    for (std::size_t byte = 0; byte < LengthsAt; ++byte)
        span.start |= static_cast<std::size_t>(record[byte]) << (8 * byte);
    const auto slot = static_cast<std::size_t>(page % GroupPages);
    // Page 18 is slot 2 of group 1, so the lengths of pages 16 and 17 are added to the group's
    // start.
    for (std::size_t before = 0; before < slot; ++before)
        span.start += lengthAt(record + LengthsAt, before);
    span.length = lengthAt(record + LengthsAt, slot);
    return span;
}

} // namespace cardeon::deck
