// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a data file from the disk, in blocks.
#include "deck/DeckReader.h"

#include "deck/InputFile.h"

#include <algorithm>
#include <memory>

namespace cardeon::deck {

namespace {

constexpr std::size_t ReadBlockBytes = std::size_t { 64 } * 1024;
constexpr std::size_t MinReadBlockBytes = std::size_t { 4 } * 1024;

// A small file is read in small blocks, so the block stays a small part of the deck's memory.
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
    DeckReader reader(options, size);
    const std::size_t blockBytes = blockBytesFor(size);
    const auto block = std::make_unique_for_overwrite<char[]>(blockBytes);
    for (;;) {
        const long got = file.read(block.get(), blockBytes);
        if (got < 0)
            return refused(Status::CannotOpen);
        if (got == 0 || !reader.feed(block.get(), static_cast<std::size_t>(got)))
            break;
    }
    return reader.finish();
}

} // namespace cardeon::deck
