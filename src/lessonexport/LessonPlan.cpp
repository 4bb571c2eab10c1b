// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonPlan.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace cardeon::lessonexport {

PageSpan pageSpan(
    PageRangeKind kind, int currentPage, int pageCount, const std::vector<std::int32_t> &titleRuns, int pagesWanted)
{
    if (pageCount <= 0)
        return {};
    const int current = std::clamp(currentPage, 0, pageCount - 1);
    switch (kind) {
    case PageRangeKind::WholeDeck:
        return { 0, pageCount };
    case PageRangeKind::TitleRun: {
        const auto after = std::upper_bound(titleRuns.begin(), titleRuns.end(), current);
        const int first = after == titleRuns.begin() ? 0 : int(*(after - 1));
        const int end = after == titleRuns.end() ? pageCount : std::min(int(*after), pageCount);
        return { first, end - first };
    }
    case PageRangeKind::PagesFromCurrent:
        return { current, std::clamp(pagesWanted, 0, pageCount - current) };
    }
    return {};
}

std::vector<int> lessonPlaylist(int pageCount, lesson::LessonOrder order, int repeats, std::uint32_t seed)
{
    std::vector<int> pages(std::size_t(std::max(pageCount, 0)));
    std::iota(pages.begin(), pages.end(), 0);
    if (order == lesson::LessonOrder::Random) {
        std::mt19937 random(seed);
        std::shuffle(pages.begin(), pages.end(), random);
    }
    std::vector<int> playlist;
    playlist.reserve(pages.size() * std::size_t(std::max(repeats, 1)));
    for (const int page : pages)
        playlist.insert(playlist.end(), std::size_t(std::max(repeats, 1)), page);
    return playlist;
}

} // namespace cardeon::lessonexport
