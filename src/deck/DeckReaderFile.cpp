// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a data file from the disk, in blocks read straight into the text block.
#include "deck/DeckReader.h"

#include "deck/InputFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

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

DeckReader::Result unreadable(int systemError)
{
    DeckReader::Result result = refused(DeckReader::Status::CannotOpen);
    result.systemError = systemError;
    return result;
}

// An editor saving the file may change it between two readings too; each try waits a little
// longer for it to finish.
constexpr int ReadTries = 4;
constexpr auto RetryWait = std::chrono::milliseconds(40);

} // namespace

DeckReader::Result DeckReader::readFile(const QString &path, const Options &options, const BlockHook &afterBlock)
{
    for (int attempt = 1;; ++attempt) {
        bool changed = false;
        Result result = readFileOnce(path, options, afterBlock, changed);
        if (!changed)
            return result;
        if (attempt == ReadTries)
            return refused(Status::ChangedWhileRead);
        std::this_thread::sleep_for(RetryWait * attempt);
    }
}

DeckReader::Result DeckReader::readFileOnce(
    const QString &path, const Options &options, const BlockHook &afterBlock, bool &changed)
{
    const InputFile file(path);
    if (!file.isOpen())
        return unreadable(file.error());
    if (file.kind() != FileKind::Regular)
        return refused(Status::NotRegularFile, file.kind());
    const std::size_t size = file.size();
    // Room for the whole file from the start, so the block never moves while it is read into.
    DeckReader reader(options, ReadRoomGap + size);
    const std::size_t blockBytes = blockBytesFor(size);
    std::size_t done = 0;
    // The reading ends at the file's end, or earlier where the deck itself ends (a Ctrl+Z, the
    // page limit, a refusal); either way the file must be as it was when it was opened.
    const auto ended = [&] {
        changed = !file.unchangedSinceOpened() || done != size;
        return reader.finish();
    };
    while (done < size) {
        const std::size_t wanted = std::min(blockBytes, size - done);
        char *room = reader.readRoom(wanted);
        if (!room) {
            reader.fail(Status::OutOfMemory);
            return reader.finish();
        }
        const long got = file.read(room, wanted);
        if (got < 0)
            return unreadable(errno);
        if (got == 0) // The file shrank since it was opened.
            return ended();
        done += static_cast<std::size_t>(got);
        const bool more = reader.feedRead(static_cast<std::size_t>(got));
        if (afterBlock)
            afterBlock(done);
        if (!more) {
            changed = !file.unchangedSinceOpened();
            return reader.finish();
        }
    }
    // Bytes written after the file was opened mean it changed.
    std::array<char, 1> tail {};
    const long got = file.read(tail.data(), tail.size());
    if (got < 0)
        return unreadable(errno);
    if (got > 0)
        done = size + 1;
    return ended();
}

} // namespace cardeon::deck
