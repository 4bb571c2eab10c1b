// SPDX-License-Identifier: GPL-3.0-or-later

#include "mouth/PixelRaster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace cardeon::mouth {

namespace {

// ceil() for coordinates within +-2^23, without a library call: truncation of a positive number
// is floor, and ceil(v) = -floor(-v).
constexpr double CeilOffset = 8388608.0;

int fastCeil(double v) { return static_cast<int>(CeilOffset) - static_cast<int>(CeilOffset - v); }

// A row crosses an outline a handful of times: insertion sort beats a general sort.
void sortCrossings(int *c, int count)
{
    for (int k = 1; k < count; ++k) {
        const int v = c[k];
        int j = k;
        for (; j > 0 && c[j - 1] > v; --j)
            c[j] = c[j - 1];
        c[j] = v;
    }
}

} // namespace

void PixelRaster::setTarget(PixelBuffer target)
{
    m_target = target;
    resetClip();
}

int PixelRaster::rows() const { return std::min(m_target.height, MaxRows); }

int PixelRaster::columns() const { return std::min(m_target.width, MaxWidth); }

void PixelRaster::prepareColor(std::uint32_t color) { m_color = color; }

void PixelRaster::resetClip()
{
    m_clipFrom.fill(0);
    m_clipTo.fill(std::max(columns(), 0));
    m_clipBox = { 0, 0, std::max(columns(), 0), std::max(rows(), 0) };
}

inline void PixelRaster::fillSpan(int y, int from, int to)
{
    const auto r = static_cast<std::size_t>(y);
    from = std::max(from, m_clipFrom[r]);
    to = std::min(to, m_clipTo[r]);
    if (from >= to)
        return;
    std::uint32_t *row = m_target.pixels + static_cast<std::ptrdiff_t>(y) * m_target.stride;
    // Four pixels a store from a local block (a member would be read again after every store, as
    // the pixels might overlap it), then the rest singly.
    const std::uint32_t color = m_color;
    const std::uint32_t block[4] = { color, color, color, color };
    int x = from;
    for (; x + 8 <= to; x += 8) {
        std::memcpy(row + x, block, sizeof block);
        std::memcpy(row + x + 4, block, sizeof block);
    }
    if (x + 4 <= to) {
        std::memcpy(row + x, block, sizeof block);
        x += 4;
    }
    for (; x < to; ++x)
        row[x] = color;
}

void PixelRaster::fillRect(int left, int top, int right, int bottom, std::uint32_t color)
{
    prepareColor(color);
    const int last = std::min(bottom, rows());
    for (int y = std::max(top, 0); y < last; ++y)
        fillSpan(y, left, right);
}

// Only the rows from rowFrom to just above rowTo (within the image) are scanned.
void PixelRaster::scan(const PointList &points, Scanlines &out, int rowFrom, int rowTo) const
{
    const int n = points.size();
    const int height = std::min(rows(), rowTo);
    const int top0 = std::max(rowFrom, 0);
    out.firstRow = 0;
    out.lastRow = 0;
    if (n < 3 || height <= top0)
        return;
    std::fill(out.counts.begin() + top0, out.counts.begin() + height, 0);

    // A vertex stands for the pixel it names, so the black outline runs through the boundary
    // pixels and no gap opens between fill and outline. Each edge crosses the rows from its top
    // vertex down to just above its bottom one (a shared vertex counts once), and a row is filled
    // from the first pixel at or right of one crossing to the last pixel left of the next.
    int firstRow = height;
    int lastRow = top0;
    const MouthPoint *p = points.data();
    MouthPoint a = p[n - 1];
    for (int i = 0; i < n; ++i) {
        const MouthPoint b = p[i];
        if (a.y == b.y) {
            // Flat edges, most of them, cross no row.
            a = b;
            continue;
        }
        const bool down = a.y < b.y;
        const int topX = down ? a.x : b.x;
        const int topY = down ? a.y : b.y;
        const int bottomX = down ? b.x : a.x;
        const int bottomY = down ? b.y : a.y;
        a = b;
        const int first = std::max(topY, 0);
        const int last = std::min(bottomY, height);
        if (std::max(first, top0) >= last)
            continue;
        firstRow = std::min(firstRow, std::max(first, top0));
        lastRow = std::max(lastRow, last);
        if (bottomX == topX) {
            // Upright edges (the teeth's sides, the face's frame) cross every row at their x.
            for (int y = std::max(first, top0); y < last; ++y) {
                const auto row = static_cast<std::size_t>(y);
                out.crossings[row][static_cast<std::size_t>(out.counts[row]++)] = topX;
            }
            continue;
        }
        const double slope = static_cast<double>(bottomX - topX) / static_cast<double>(bottomY - topY);
        // The crossings are summed up from the image's top row on, also for skipped rows, so
        // every row gets the same value whichever rows are scanned.
        double x = topX + (first - topY) * slope;
        int y = first;
        for (; y < top0; ++y)
            x += slope;
        for (; y < last; ++y, x += slope) {
            const auto row = static_cast<std::size_t>(y);
            out.crossings[row][static_cast<std::size_t>(out.counts[row]++)] = fastCeil(x);
        }
    }
    if (firstRow >= lastRow)
        return;
    out.firstRow = firstRow;
    out.lastRow = lastRow;
    for (int y = firstRow; y < lastRow; ++y) {
        const auto row = static_cast<std::size_t>(y);
        sortCrossings(out.crossings[row].data(), out.counts[row]);
    }
}

void PixelRaster::fillScanned(const Scanlines &lines)
{
    for (int y = lines.firstRow; y < lines.lastRow; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const int count = lines.counts[row];
        const int *c = lines.crossings[row].data();
        for (int k = 0; k + 1 < count; k += 2)
            fillSpan(y, c[k], c[k + 1]);
    }
}

void PixelRaster::fillPolygon(const PointList &points, std::uint32_t color)
{
    if (m_clipBox.left >= m_clipBox.right || m_clipBox.top >= m_clipBox.bottom)
        return;
    scan(points, m_polygon, m_clipBox.top, m_clipBox.bottom);
    prepareColor(color);
    fillScanned(m_polygon);
}

void PixelRaster::scanCovers(std::span<const PointList *const> covers)
{
    m_coverCount = static_cast<int>(std::min(covers.size(), m_covers.size()));
    for (int i = 0; i < m_coverCount; ++i)
        scan(*covers[static_cast<std::size_t>(i)], m_covers[static_cast<std::size_t>(i)], 0, rows());
    clipToGaps();
}

void PixelRaster::fillCover(int index, std::uint32_t color)
{
    resetClip();
    if (index < 0 || index >= m_coverCount)
        return;
    prepareColor(color);
    fillScanned(m_covers[static_cast<std::size_t>(index)]);
}

// The columns of a row that no cover paints lie from `from` to just before `to` (none if they
// meet): the first gap from the left to the last one from the right.
PixelRaster::Gap PixelRaster::rowGap(int row) const
{
    const int width = columns();
    const auto r = static_cast<std::size_t>(row);
    // The covers' spans in the row, sorted by their start: a few at most, so insertion sort.
    std::array<Gap, MaxCovers *(PointList::Capacity / 2 + 1)> spans;
    int n = 0;
    for (int i = 0; i < m_coverCount; ++i) {
        const Scanlines &cover = m_covers[static_cast<std::size_t>(i)];
        if (row < cover.firstRow || row >= cover.lastRow)
            continue;
        const int *c = cover.crossings[r].data();
        const int count = cover.counts[r] & ~1;
        for (int k = 0; k < count; k += 2) {
            const Gap span { std::max(c[k], 0), std::min(c[k + 1], width) };
            if (span.from >= span.to)
                continue;
            int j = n++;
            for (; j > 0 && spans[static_cast<std::size_t>(j - 1)].from > span.from; --j)
                spans[static_cast<std::size_t>(j)] = spans[static_cast<std::size_t>(j - 1)];
            spans[static_cast<std::size_t>(j)] = span;
        }
    }
    if (n == 0)
        return { 0, width };
    // Merged, the spans become runs apart from each other; the gaps lie between them.
    Gap first = spans[0];
    Gap last = spans[0];
    bool merging = true;
    for (int k = 1; k < n; ++k) {
        const Gap span = spans[static_cast<std::size_t>(k)];
        if (span.from <= last.to) {
            last.to = std::max(last.to, span.to);
        } else {
            merging = false;
            last = span;
        }
        if (merging)
            first = last;
    }
    const int from = first.from <= 0 ? first.to : 0;
    const int to = last.to >= width ? last.from : width;
    return { from, to };
}

void PixelRaster::clipToGaps()
{
    resetClip();
    const int width = columns();
    MouthRect box { width, rows(), 0, 0 };
    for (int y = 0; y < rows(); ++y) {
        const auto row = static_cast<std::size_t>(y);
        const Gap gap = rowGap(y);
        if (gap.from >= gap.to) {
            m_clipFrom[row] = 0;
            m_clipTo[row] = 0;
            continue;
        }
        m_clipFrom[row] = gap.from;
        m_clipTo[row] = gap.to;
        box = { std::min(box.left, gap.from), std::min(box.top, y), std::max(box.right, gap.to), y + 1 };
    }
    m_clipBox = box.left < box.right ? box : MouthRect {};
}

bool PixelRaster::contains(MouthPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < columns() && p.y < rows(); }

void PixelRaster::plot(int x, int y, std::uint32_t color)
{
    if (!contains({ x, y }))
        return;
    m_target.pixels[static_cast<std::ptrdiff_t>(y) * m_target.stride + x] = color;
}

void PixelRaster::line(MouthPoint from, MouthPoint to, std::uint32_t color)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    // Bresenham along the longer axis: one pixel per step there, the other axis steps when the
    // error passes half a pixel.
    const bool alongX = dx >= dy;
    const int steps = alongX ? dx : dy;
    const int shortSide = alongX ? dy : dx;
    int error = steps / 2;
    int x = from.x;
    int y = from.y;
    for (int i = 0; i <= steps; ++i) {
        plot(x, y, color);
        error -= shortSide;
        const bool sideStep = error < 0;
        error += sideStep ? steps : 0;
        if (alongX) {
            x += sx;
            y += sideStep ? sy : 0;
        } else {
            y += sy;
            x += sideStep ? sx : 0;
        }
    }
}

// The same pixels as line(from, to) for a line wholly inside the image but its last one, without
// clipping. Outline lines are mostly a step or two long, so the first pixel goes out before the
// stepping is set up.
inline void PixelRaster::lineInside(MouthPoint from, MouthPoint to, std::uint32_t color)
{
    const int stride = m_target.stride;
    std::uint32_t *pixel = m_target.pixels + static_cast<std::ptrdiff_t>(from.y) * stride + from.x;
    *pixel = color;
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const bool alongX = dx >= dy;
    const int steps = alongX ? dx : dy;
    if (steps < 2)
        return;
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? stride : -stride;
    const int shortSide = alongX ? dy : dx;
    const int stepMain = alongX ? stepX : stepY;
    const int stepSide = alongX ? stepY : stepX;
    int error = steps / 2;
    for (int k = 1; k < steps; ++k) {
        error -= shortSide;
        const bool sideStep = error < 0;
        error += sideStep ? steps : 0;
        pixel += stepMain + (sideStep ? stepSide : 0);
        *pixel = color;
    }
}

void PixelRaster::outlinePolygon(const PointList &points, std::uint32_t color)
{
    const int n = points.size();
    if (n == 0 || m_clipBox.left >= m_clipBox.right || m_clipBox.top >= m_clipBox.bottom)
        return;
    const MouthPoint *p = points.data();
    MouthRect bounds { p[0].x, p[0].y, p[0].x, p[0].y };
    for (int i = 1; i < n; ++i) {
        bounds.left = std::min(bounds.left, p[i].x);
        bounds.top = std::min(bounds.top, p[i].y);
        bounds.right = std::max(bounds.right, p[i].x);
        bounds.bottom = std::max(bounds.bottom, p[i].y);
    }
    if (bounds.right < m_clipBox.left || bounds.left >= m_clipBox.right || bounds.bottom < m_clipBox.top
        || bounds.top >= m_clipBox.bottom)
        return;
    // A line inside the image leaves out its last pixel: the next line begins there.
    if (bounds.left >= m_clipBox.left && bounds.top >= m_clipBox.top && bounds.right < m_clipBox.right
        && bounds.bottom < m_clipBox.bottom) {
        // The whole outline lies inside the image and where fills reach (the usual case).
        MouthPoint previous = p[n - 1];
        for (int i = 0; i < n; ++i) {
            lineInside(previous, p[i], color);
            previous = p[i];
        }
        return;
    }
    const unsigned width = static_cast<unsigned>(std::max(columns(), 0));
    const unsigned height = static_cast<unsigned>(std::max(rows(), 0));
    // Negative coordinates wrap to large unsigned ones, so one comparison an axis suffices.
    const auto inside = [width, height](MouthPoint q) {
        return static_cast<unsigned>(q.x) < width && static_cast<unsigned>(q.y) < height;
    };
    MouthPoint previous = p[n - 1];
    bool previousInside = inside(previous);
    for (int i = 0; i < n; ++i) {
        const MouthPoint next = p[i];
        const bool nextInside = inside(next);
        const bool outsideBox = std::max(previous.x, next.x) < m_clipBox.left
            || std::min(previous.x, next.x) >= m_clipBox.right || std::max(previous.y, next.y) < m_clipBox.top
            || std::min(previous.y, next.y) >= m_clipBox.bottom;
        // The line's pixels lie within the box of its ends.
        if (!outsideBox && previousInside && nextInside)
            lineInside(previous, next, color);
        else if (!outsideBox)
            line(previous, next, color);
        previous = next;
        previousInside = nextInside;
    }
}

} // namespace cardeon::mouth
