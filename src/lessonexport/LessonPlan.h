// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonRunner.h"
#include "lessonexport/ExportRequest.h"
#include "lessonexport/LessonPage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cardeon::deck {
class PageModel;
}
namespace cardeon::speech {
class VoiceSettings;
}

namespace cardeon::lessonexport {

// Which pages a lesson written to a file takes.
enum class PageRangeKind
{
    WholeDeck,
    TitleRun, // the run of the current page's Title
    PagesFromCurrent, // a number of pages from the current one on
    DuePages, // today's review: the pages due, in the order they are due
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

// The most page turns one lesson written to a file holds, repeats counted: a deck at the page
// limit done ten times, which is weeks of sound.
constexpr long long MaxPageTurns = 1'000'000;

// The order in which a lesson of `pageCount` pages does them: page order, or each page once in a
// random order drawn from the seed; every page `repeats` times in a row.
std::vector<int> lessonPlaylist(int pageCount, lesson::LessonOrder order, int repeats, std::uint32_t seed);

// The decoded texts of the span's pages.
std::vector<LessonPage> lessonPages(const deck::PageModel &model, PageSpan span);
// The decoded texts of these pages in this order; a page the deck does not have is left out.
std::vector<LessonPage> lessonPagesInOrder(const deck::PageModel &model, const std::vector<int> &pageList);

// Each language's voice as the window would speak with it: a speed or pitch that is not known, or
// is -1, leaves the engine's own.
std::array<ExportVoice, 2> exportVoices(const speech::VoiceSettings &voices);

} // namespace cardeon::lessonexport
