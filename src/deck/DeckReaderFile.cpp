// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a data file from the disk, in blocks read straight into the text block.
#include "deck/DeckReader.h"

#include "deck/InputFile.h"

#include <algorithm>
#include <array>

namespace cardeon::deck {

namespace {

constexpr std::size_t ReadBlockBytes = std::size_t { 64 } * 1024;
constexpr std::size_t MinReadBlockBytes = std::size_t { 4 } * 1024;

// A small file is read in small blocks, so the bytes read ahead of their text stay a small part of
// the deck's memory.
std::size_t blockBytesFor(std::size_t size) { return std::clamp(size / 64, MinReadBlockBytes, ReadBlockBytes); }

DeckReader::Result refused(DeckReader::Status status, DeckReader::FileKind kind = DeckReader::FileKind::Regular)
{
    DeckReader::Result result;
    result.status = status;
    result.fileKind = kind;
    return result;
}

} // namespace

DeckReader::Result DeckReader::readFile(const QString &path, const Options &options)
{
    const InputFile file(path);
    if (!file.isOpen())
        return refused(Status::CannotOpen);
    if (file.kind() != FileKind::Regular)
        return refused(Status::NotRegularFile, file.kind());
    const std::size_t size = file.size();
    // Room for the whole file from the start, so the block never moves while it is read into.
    DeckReader reader(options, ReadRoomGap + size);
    const std::size_t blockBytes = blockBytesFor(size);
    std::size_t left = size;
    while (left > 0) {
        const std::size_t wanted = std::min(blockBytes, left);
        char *room = reader.readRoom(wanted);
        if (!room) {
            reader.fail(Status::OutOfMemory);
            return reader.finish();
        }
        const long got = file.read(room, wanted);
        if (got < 0)
            return refused(Status::CannotOpen);
        if (got == 0) // The file shrank since it was opened.
            return reader.finish();
        left -= static_cast<std::size_t>(got);
        if (!reader.feedRead(static_cast<std::size_t>(got)))
            return reader.finish();
    }
    // Bytes written after the file was opened are read too, through a small block of their own.
    std::array<char, 512> tail {};
    for (;;) {
        const long got = file.read(tail.data(), tail.size());
        if (got < 0)
            return refused(Status::CannotOpen);
        if (got == 0 || !reader.feed(tail.data(), static_cast<std::size_t>(got)))
            break;
    }
    return reader.finish();
}

} // namespace cardeon::deck
