// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRect.h"
#include "mouth/PointList.h"

#include <array>
#include <cstdint>
#include <span>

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
// outline is the one-pixel line through the vertices. Keeps its scanline buffers in fixed storage
// for images up to MaxWidth x MaxRows (the mouth image fits with room to spare), so painting
// allocates nothing; pixels beyond those limits are left untouched. Coordinates must lie within
// +-2^23.
//
// Polygons that will be painted over everything before them can be announced as covers: until
// the first of them is filled, fills skip in each row what lies left of the first pixel no cover
// paints and right of the last one, since the covers paint those pixels anyway, and fills and pen
// outlines skip what lies beyond the box around all such pixels.
class PixelRaster
{
public:
    static constexpr int MaxWidth = 128;
    static constexpr int MaxRows = 64;

    void setTarget(PixelBuffer target);

    // Right and bottom lie just outside the rectangle.
    void fillRect(int left, int top, int right, int bottom, std::uint32_t color);
    void fillPolygon(const PointList &points, std::uint32_t color);
    void outlinePolygon(const PointList &points, std::uint32_t color);

    static constexpr int MaxCovers = 3;

    // Scans the covers (up to MaxCovers, later ones dropped); the fills that follow are trimmed
    // to their gaps until fillCover paints one of them. Each cover must be filled afterwards.
    void scanCovers(std::span<const PointList *const> covers);
    void fillCover(int index, std::uint32_t color);

private:
    // The sorted crossings of one polygon's edges with each row, from firstRow to lastRow.
    struct Scanlines
    {
        std::array<std::array<int, PointList::Capacity>, MaxRows> crossings {};
        std::array<int, MaxRows> counts {};
        int firstRow = 0;
        int lastRow = 0;
    };

    int rows() const;
    int columns() const;
    void prepareColor(std::uint32_t color);
    void resetClip();
    // Columns from `from` to just before `to`. Left uninitialised by default: rowGap keeps a
    // large array of them that it fills only as far as needed.
    struct Gap
    {
        int from;
        int to;
    };

    void clipToGaps();
    Gap rowGap(int row) const;
    bool contains(MouthPoint p) const;
    void plot(int x, int y, std::uint32_t color);
    void line(MouthPoint from, MouthPoint to, std::uint32_t color);
    void lineInside(MouthPoint from, MouthPoint to, std::uint32_t color);
    void scan(const PointList &points, Scanlines &out, int rowFrom, int rowTo) const;
    void fillScanned(const Scanlines &lines);
    void fillSpan(int y, int from, int to);

    PixelBuffer m_target {};
    Scanlines m_polygon {};
    std::array<Scanlines, MaxCovers> m_covers {};
    int m_coverCount = 0;
    // Per row, the columns fills may touch: all of them, or those around the covers' gaps.
    std::array<int, MaxRows> m_clipFrom {};
    std::array<int, MaxRows> m_clipTo {};
    // The box around all of those columns; right and bottom lie just outside it.
    MouthRect m_clipBox {};
    // The colour being filled.
    std::uint32_t m_color = 0;
};

} // namespace cardeon::mouth
