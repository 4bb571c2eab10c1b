#pragma once

#include "mouth/MouthRect.h"
#include "mouth/PointList.h"

#include <array>
#include <cstdint>

namespace cardeon::mouth {

// A view of 32-bit pixels (0xAARRGGBB), row after row, `stride` pixels apart.
struct PixelBuffer
{
    std::uint32_t *pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// Paints rectangles and polygons into a pixel buffer without antialiasing, clipped to the buffer.
// A vertex (x, y) is the pixel (x, y); a pixel is inside a polygon by the odd-even rule, and a pen
// outline is the one-pixel line through the vertices. Keeps its scanline buffers in fixed storage for images up to
// MaxWidth x MaxRows (the mouth image fits with room to spare), so painting allocates nothing;
// pixels beyond those limits are left untouched. Coordinates must lie within +-2^23.
class PixelRaster
{
public:
    static constexpr int MaxWidth = 128;
    static constexpr int MaxRows = 64;

    void setTarget(PixelBuffer target) { m_target = target; }

    // Right and bottom lie just outside the rectangle.
    void fillRect(int left, int top, int right, int bottom, std::uint32_t color);
    void fillPolygon(const PointList &points, std::uint32_t color);
    void outlinePolygon(const PointList &points, std::uint32_t color);

private:
    int rows() const;
    int columns() const;
    void prepareColor(std::uint32_t color);
    bool contains(MouthPoint p) const;
    void plot(int x, int y, std::uint32_t color);
    void line(MouthPoint from, MouthPoint to, std::uint32_t color);
    void fillSpan(int y, int from, int to);

    PixelBuffer m_target {};
    std::array<std::array<int, PointList::Capacity>, MaxRows> m_crossings {};
    std::array<int, MaxRows> m_crossingCounts {};
    // Four pixels of the colour being filled.
    std::array<std::uint32_t, 4> m_colorBlock {};
};

} // namespace cardeon::mouth
