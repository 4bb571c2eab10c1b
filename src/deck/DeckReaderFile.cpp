// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a data file: in blocks on one thread, or a large file as two halves on two threads.
#include "deck/DeckReader.h"

#include "deck/InputFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <thread>

namespace cardeon::deck {

namespace {

constexpr std::size_t ReadBlockBytes = 32 * 1024;
constexpr std::size_t MinReadBlockBytes = 4 * 1024;
// How far past the middle of a file its second half may start: further than any page line.
constexpr std::size_t SplitSearchBytes = 64 * 1024;

// A small file is read in small blocks, so the block stays a small part of the deck's memory.
std::size_t blockBytesFor(std::size_t size)
{
    return size > 0 ? std::clamp(size / 64, MinReadBlockBytes, ReadBlockBytes) : ReadBlockBytes;
}

DeckReader::Result cannotOpen()
{
    DeckReader::Result result;
    result.status = DeckReader::Status::CannotOpen;
    return result;
}

// The offset just after the first line feed at or past the middle of the file, where a second
// half can start; 0 when there is none close enough. A small block on the stack adds nothing to
// the deck's memory.
std::size_t secondHalfStart(const ByteSource &file, std::size_t size)
{
    std::array<char, 4096> window;
    for (std::size_t at = size / 2; at < size && at - size / 2 < SplitSearchBytes;) {
        const long got = file.readAt(window.data(), window.size(), at);
        if (got <= 0)
            return 0;
        const auto *lineFeed
            = static_cast<const char *>(std::memchr(window.data(), '\n', static_cast<std::size_t>(got)));
        if (lineFeed) {
            const std::size_t start = at + static_cast<std::size_t>(lineFeed - window.data()) + 1;
            return start < size ? start : 0;
        }
        at += static_cast<std::size_t>(got);
    }
    return 0;
}

} // namespace

bool DeckReader::readRange(const ByteSource &source, std::size_t from, std::size_t to)
{
    const std::size_t blockBytes = blockBytesFor(to == std::numeric_limits<std::size_t>::max() ? 0 : to - from);
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    while (from < to) {
        const long got = source.readAt(block.get(), std::min(blockBytes, to - from), from);
        if (got < 0)
            return false;
        if (got == 0 || !feed(block.get(), static_cast<std::size_t>(got)))
            return true;
        from += static_cast<std::size_t>(got);
    }
    return true;
}

// The second half is read on its own thread from the first line start past the middle, as if a
// line began there. Most files have no quote open at that line feed, and then the halves join;
// when the first half ends anywhere else, its reader goes on through the rest of the file.
DeckReader::Result DeckReader::readInTwoParts(
    const ByteSource &file, std::size_t size, std::size_t splitAt, const Options &options)
{
    DeckReader first(options, size);
    DeckReader later(options, size - splitAt, Continuation {});
    bool laterRead = false;
    // Joined before the readers go, on every way out.
    std::jthread thread;
    try {
        thread = std::jthread([&] {
            laterRead = later.readRange(file, splitAt, std::numeric_limits<std::size_t>::max());
            later.endInput();
            later.m_utf8.finish(later.m_bytes.data(), later.m_bytes.size());
        });
    } catch (const std::exception &) {
        // No thread to be had: one reader takes the whole file.
        if (!first.readRange(file, 0, std::numeric_limits<std::size_t>::max()))
            return cannotOpen();
        return first.finish();
    }
    const bool firstRead = first.readRange(file, 0, splitAt);
    thread.join();
    if (!firstRead)
        return cannotOpen();
    if (!laterRead || !first.joinLaterPart(later)) {
        if (!first.readRange(file, splitAt, std::numeric_limits<std::size_t>::max()))
            return cannotOpen();
    }
    return first.finish();
}

DeckReader::Result DeckReader::readBytesInTwoParts(QByteArrayView bytes, std::size_t splitAt, const Options &options)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    if (splitAt == 0 || splitAt >= size)
        return readBytes(bytes, options);
    return readInTwoParts(MemorySource(bytes), size, splitAt, options);
}

DeckReader::Result DeckReader::readFile(const QString &path, const Options &options)
{
    const InputFile file(path);
    if (!file.isOpen())
        return cannotOpen();
    const std::size_t size = file.size();
    if (size >= SplitReadMinBytes && std::thread::hardware_concurrency() >= 2) {
        if (const std::size_t splitAt = secondHalfStart(file, size))
            return readInTwoParts(file, size, splitAt, options);
    }
    DeckReader reader(options, size);
    const std::size_t blockBytes = blockBytesFor(size);
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    for (;;) {
        const long got = file.read(block.get(), blockBytes);
        if (got < 0)
            return cannotOpen();
        if (got == 0 || !reader.feed(block.get(), static_cast<std::size_t>(got)))
            break;
    }
    return reader.finish();
}

} // namespace cardeon::deck
