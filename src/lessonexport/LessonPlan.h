// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonRunner.h"

#include <cstdint>
#include <vector>

namespace cardeon::lessonexport {

// Which pages a lesson written to a file takes.
enum class PageRangeKind
{
    WholeDeck,
    TitleRun, // the run of the current page's Title
    PagesFromCurrent, // a number of pages from the current one on
};

struct PageSpan
{
    int first = 0;
    int count = 0;
};

// The pages of the range. titleRuns holds the first page of each run of equal Titles, in order
// (page 0 first); a span never reaches past the deck.
PageSpan pageSpan(
    PageRangeKind kind, int currentPage, int pageCount, const std::vector<std::int32_t> &titleRuns, int pagesWanted);

// The order in which a lesson of `pageCount` pages does them: page order, or each page once in a
// random order drawn from the seed; every page `repeats` times in a row.
std::vector<int> lessonPlaylist(int pageCount, lesson::LessonOrder order, int repeats, std::uint32_t seed);

} // namespace cardeon::lessonexport
