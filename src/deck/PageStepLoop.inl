// SPDX-License-Identifier: GPL-3.0-or-later

// The body of the reader's fast path, included once for each instruction set inside a namespace
// that first defines its vector type and operations. Not a header of its own.

constexpr std::size_t VectorsPerStep = StepBytes / VectorBytes;

// Calls `work` with each vector's number in a step, unrolled.
template <typename Work, std::size_t... Vectors> void forEachVector(Work work, std::index_sequence<Vectors...>)
{
    (work(Vectors), ...);
}

template <typename Work> void forEachVector(Work work)
{
    forEachVector(work, std::make_index_sequence<VectorsPerStep> {});
}

// The bytes a step looks for, each in every lane, made once for all the steps.
struct StepConstants
{
    Vector lineFeed;
    Vector delimiter;
    Vector quote;
    Vector carriageReturn;
    Vector endOfFile;
};

StepConstants stepConstants(unsigned char delimiter)
{
    return { splat(LineFeed), splat(delimiter), splat(Quote), splat(CarriageReturn), splat(EndOfFileMark) };
}

StepMasks stepMasks(const char *base, const StepConstants &constants)
{
    Vector vectors[VectorsPerStep];
    forEachVector([&](std::size_t i) { vectors[i] = load(base + i * VectorBytes); });
    auto maskOf = [&](auto matches) {
        std::uint64_t bits = 0;
        forEachVector([&](std::size_t i) { bits |= bitsOf(matches(vectors[i])) << (i * VectorBytes); });
        return bits;
    };
    StepMasks masks;
    masks.lineFeeds = maskOf([&](Vector bytes) { return equal(bytes, constants.lineFeed); });
    masks.separators = masks.lineFeeds | maskOf([&](Vector bytes) { return equal(bytes, constants.delimiter); });
    masks.rareStops = maskOf([&](Vector bytes) {
        return either(either(equal(bytes, constants.quote), equal(bytes, constants.carriageReturn)),
            equal(bytes, constants.endOfFile));
    });
    if (masks.rareStops)
        settleCarriageReturns(
            masks, maskOf([&](Vector bytes) { return equal(bytes, constants.carriageReturn); }), base);
    return masks;
}

// Sixty-four bytes from `from` to `out`, all read before any is written; the caller counts only
// the bytes it wants, the rest is overwritten later.
void copyStep(char *out, const char *from)
{
    Vector vectors[VectorsPerStep];
    forEachVector([&](std::size_t i) { vectors[i] = load(from + i * VectorBytes); });
    forEachVector([&](std::size_t i) { store(out + i * VectorBytes, vectors[i]); });
}

// Each step masks the separators, then walks them bit by bit, copying each run between them as
// one 64-byte block straight into the text block and each line's record into the index; their
// sizes are counted when the steps end, and the room is checked once a step. A field that comes
// near its byte limit, a rare stop other than a plain quoted run, a sixth field, the page limit
// and the buffer's last 128 bytes are left to the caller, which checks byte by byte.
template <typename Line> const char *stepLoop(StepContext &context, Line &line, const char *p, const char *end)
{
    const StepConstants constants = stepConstants(context.delimiter);
    const long long capacity = context.capacity;
    std::size_t fieldLength = line.fieldLength;
    int field = line.field;
    bool lineHasBytes = line.lineHasBytes;
    std::uint32_t rowStart = line.rowStart;
    long long rows = line.rows;
    std::uint64_t endBits = 0;
    for (int done = 0; done < std::min(field, MaxFields - 1); ++done)
        endBits |= static_cast<std::uint64_t>(line.rowEnds[static_cast<std::size_t>(done)] & 0xFFFu) << (12 * done);

    // The output pointers stay plain locals, out of reach of the stores through them, so they
    // live in registers.
    char *out = context.bytes.data() + context.bytes.size();
    char *index = context.index.data() + context.index.size();
    StepRoom room = stepRoom(context.bytes, context.index, out, index);
    char *text = room.text;
    const char *outLimit = room.outLimit;
    const char *indexLimit = room.indexLimit;
    if (text) {
        out = room.out;
        index = room.index;
    } else if (room.outOfMemory) {
        line.status = DeckReader::Status::OutOfMemory;
    }

    bool leave = !text;
    while (!leave && end - p >= 2 * StepBytes) {
        if (out > outLimit || index > indexLimit) {
            room = stepRoom(context.bytes, context.index, out, index);
            out = context.bytes.data() + context.bytes.size();
            index = context.index.data() + context.index.size();
            if (!room.text) {
                if (room.outOfMemory)
                    line.status = DeckReader::Status::OutOfMemory;
                break;
            }
            text = room.text;
            outLimit = room.outLimit;
            indexLimit = room.indexLimit;
        }
        // Runs inside a step are shorter than 64 bytes, so a field at most this long cannot pass
        // its limit here.
        if (fieldLength > DeckReader::MaxFieldBytes - StepBytes)
            break;
        const char *const base = p;
        const StepMasks masks = stepMasks(base, constants);
        // Only the separators before the first rare stop count.
        std::uint64_t separators = masks.separators;
        if (masks.rareStops)
            separators &= (masks.rareStops & (~masks.rareStops + 1)) - 1;
        const std::uint64_t lineFeedsAfterCarriageReturn = masks.carriageReturnsBeforeLineFeed << 1;
        while (separators) {
            const int at = std::countr_zero(separators);
            separators &= separators - 1;
            copyStep(out, p);
            out += base + at - p;
            p = base + at + 1;
            fieldLength = 0;
            if ((masks.lineFeeds >> at) & 1) {
                out -= (lineFeedsAfterCarriageReturn >> at) & 1;
                const auto textSize = static_cast<std::size_t>(out - text);
                const std::uint64_t bits = endBits | (textSize - rowStart) * FillEnds[static_cast<std::size_t>(field)];
                std::memcpy(index, &rowStart, 4);
                std::memcpy(index + 4, &bits, 8);
                index += PageTable::IndexRecordBytes;
                rowStart = static_cast<std::uint32_t>(textSize);
                endBits = 0;
                field = 0;
                lineHasBytes = false;
                if (++rows >= capacity) {
                    leave = true;
                    break;
                }
            } else {
                // A fifth field's end lands above the record's 48 bits and is never read.
                endBits |= (static_cast<std::size_t>(out - text) - rowStart) << (12 * field);
                lineHasBytes = true;
                if (++field >= MaxFields) {
                    leave = true;
                    break;
                }
            }
        }
        if (leave)
            break;
        if (masks.rareStops) {
            // A plain quoted run is taken whole and the next step starts after it; any other rare
            // stop ends the steps.
            const char *quote = base + std::countr_zero(masks.rareStops);
            const char *close = static_cast<unsigned char>(*quote) == Quote ? plainQuotedRunEnd(quote, end) : nullptr;
            if (!close)
                break;
            const auto before = static_cast<std::size_t>(quote - p);
            const auto quotedRun = static_cast<std::size_t>(close - quote - 1);
            const char *textEnd = text + std::min(context.bytes.capacity(), MaxTextBytes);
            if (fieldLength + before + quotedRun > DeckReader::MaxFieldBytes
                || before + quotedRun + StepTextRoom > static_cast<std::size_t>(textEnd - out))
                break;
            copyStep(out, p);
            out += before;
            std::memcpy(out, quote + 1, quotedRun);
            out += quotedRun;
            fieldLength += before + quotedRun;
            lineHasBytes = true;
            p = close + 1;
            continue;
        }
        // The rest of the step starts a field that goes on in the next step; a CR whose line feed
        // opens the next step waits for that step.
        const char *restEnd = base + StepBytes - (masks.carriageReturnsBeforeLineFeed >> 63);
        copyStep(out, p);
        out += restEnd - p;
        fieldLength += static_cast<std::size_t>(restEnd - p);
        lineHasBytes = lineHasBytes || restEnd != p;
        p = restEnd;
    }
    context.bytes.commit(static_cast<std::size_t>(out - (context.bytes.data() + context.bytes.size())));
    context.index.commit(static_cast<std::size_t>(index - (context.index.data() + context.index.size())));
    line.fieldLength = fieldLength;
    line.field = field;
    line.lineHasBytes = lineHasBytes;
    line.rowStart = rowStart;
    line.rows = rows;
    for (int done = 0; done < std::min(field, MaxFields - 1); ++done)
        line.rowEnds[static_cast<std::size_t>(done)] = static_cast<std::uint16_t>((endBits >> (12 * done)) & 0xFFFu);
    return p;
}
