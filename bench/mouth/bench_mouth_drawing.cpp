// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one whole mouth drawing (model, outlines, painting with QPainter into the 80 x 50 image)
// at 100 % and at 200 %, against the floor of filling the image once, all measured in the same run.
#include "mouth/MouthRecord.h"
#include "mouth/MouthRect.h"
#include "mouth/MouthRenderer.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

using namespace cardeon::mouth;

namespace {

using Clock = std::chrono::steady_clock;

// Time per iteration in nanoseconds of one round.
template <typename Body> double roundNanoseconds(int iterations, Body body)
{
    const auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        body(i);
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    return took.count() / iterations;
}

} // namespace

int main()
{
    QImage image(MouthImageWidth, MouthImageHeight, QImage::Format_RGB32);
    QImage sharp;
    const QColor face(239, 239, 239);

    std::array<MouthRecord, 256> records {};
    std::mt19937 random(42);
    std::uniform_int_distribution<int> byte(0, 255);
    for (MouthRecord &r : records) {
        r = { static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
            static_cast<std::uint8_t>(byte(random)), 0, static_cast<std::uint8_t>(byte(random)),
            static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
            static_cast<std::uint8_t>(byte(random)) };
    }

    // Floor and drawing alternate round by round, so both see the same machine; the best round
    // of each counts, so a busy moment does not.
    constexpr int Rounds = 31;
    MouthRenderer renderer;
    double fill = 1e300;
    double drawing = 1e300;
    double drawingAt200 = 1e300;
    for (int r = 0; r < Rounds; ++r) {
        fill = std::min(fill, roundNanoseconds(10000, [&](int i) { image.fill(i & 1 ? 0xff101010u : 0xff202020u); }));
        drawing = std::min(drawing, roundNanoseconds(500, [&](int i) {
            renderer.draw(image, records[static_cast<std::size_t>(i) % records.size()], (i & 1) != 0, face);
        }));
        drawingAt200 = std::min(drawingAt200, roundNanoseconds(500, [&](int i) {
            renderer.draw(sharp, records[static_cast<std::size_t>(i) % records.size()], (i & 1) != 0, face, 2.0);
        }));
    }

    std::printf("floor: fill of the 80 x 50 image      %10.0f ns\n", fill);
    std::printf("one whole mouth drawing at 100 %%      %10.0f ns  %8.1fx floor\n", drawing, drawing / fill);
    std::printf("one whole mouth drawing at 200 %%      %10.0f ns  %8.1fx floor   (goal: under 2 ms)\n", drawingAt200,
        drawingAt200 / fill);
    std::printf("drawings per second at 200 %%          %10.0f\n", 1e9 / drawingAt200);
    return 0;
}
