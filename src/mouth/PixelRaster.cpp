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

} // namespace

int PixelRaster::rows() const { return std::min(m_target.height, MaxRows); }

int PixelRaster::columns() const { return std::min(m_target.width, MaxWidth); }

void PixelRaster::prepareColor(std::uint32_t color) { m_colorBlock.fill(color); }

inline void PixelRaster::fillSpan(int y, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, columns());
    if (from >= to)
        return;
    std::uint32_t *row = m_target.pixels + static_cast<std::ptrdiff_t>(y) * m_target.stride;
    // Four pixels a store (the colour block holds the colour four times), then the rest singly.
    int x = from;
    for (; x + 4 <= to; x += 4)
        std::memcpy(row + x, m_colorBlock.data(), sizeof m_colorBlock);
    for (; x < to; ++x)
        row[x] = m_colorBlock[0];
}

void PixelRaster::fillRect(int left, int top, int right, int bottom, std::uint32_t color)
{
    prepareColor(color);
    const int last = std::min(bottom, rows());
    for (int y = std::max(top, 0); y < last; ++y)
        fillSpan(y, left, right);
}

void PixelRaster::fillPolygon(const PointList &points, std::uint32_t color)
{
    const int n = points.size();
    const int height = rows();
    if (n < 3 || height <= 0)
        return;
    std::fill(m_crossingCounts.begin(), m_crossingCounts.begin() + height, 0);

    // A vertex stands for the pixel it names, so the black outline runs through the boundary
    // pixels and no gap opens between fill and outline. Each edge crosses the rows from its top
    // vertex down to just above its bottom one (a shared vertex counts once), and a row is filled
    // from the first pixel at or right of one crossing to the last pixel left of the next.
    MouthPoint a = points[n - 1];
    for (int i = 0; i < n; ++i) {
        const MouthPoint b = points[i];
        const MouthPoint top = a.y < b.y ? a : b;
        const MouthPoint bottom = a.y < b.y ? b : a;
        a = b;
        const int first = std::max(top.y, 0);
        const int last = std::min(bottom.y, height);
        if (first >= last)
            continue;
        const double slope = static_cast<double>(bottom.x - top.x) / static_cast<double>(bottom.y - top.y);
        double x = top.x + (first - top.y) * slope;
        for (int y = first; y < last; ++y, x += slope) {
            const auto row = static_cast<std::size_t>(y);
            m_crossings[row][static_cast<std::size_t>(m_crossingCounts[row]++)] = fastCeil(x);
        }
    }

    prepareColor(color);
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const int count = m_crossingCounts[row];
        if (count < 2)
            continue;
        int *c = m_crossings[row].data();
        // A row crosses an outline a handful of times: insertion sort beats a general sort.
        for (int k = 1; k < count; ++k) {
            const int v = c[k];
            int j = k;
            for (; j > 0 && c[j - 1] > v; --j)
                c[j] = c[j - 1];
            c[j] = v;
        }
        for (int k = 0; k + 1 < count; k += 2)
            fillSpan(y, c[k], c[k + 1]);
    }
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
    const int stepMain = alongX ? sx : sy * m_target.stride;
    const int stepSide = alongX ? sy * m_target.stride : sx;
    int error = steps / 2;
    if (contains(from) && contains(to)) {
        // The whole line lies in the image (the usual case): no clipping per pixel.
        std::uint32_t *pixel = m_target.pixels + static_cast<std::ptrdiff_t>(from.y) * m_target.stride + from.x;
        for (int i = 0; i <= steps; ++i) {
            *pixel = color;
            error -= shortSide;
            const bool sideStep = error < 0;
            error += sideStep ? steps : 0;
            pixel += stepMain + (sideStep ? stepSide : 0);
        }
        return;
    }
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

void PixelRaster::outlinePolygon(const PointList &points, std::uint32_t color)
{
    const int n = points.size();
    if (n == 0)
        return;
    MouthPoint previous = points[n - 1];
    for (int i = 0; i < n; ++i) {
        const MouthPoint p = points[i];
        line(previous, p, color);
        previous = p;
    }
}

} // namespace cardeon::mouth
