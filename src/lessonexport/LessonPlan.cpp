// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonPlan.h"

#include "deck/PageModel.h"
#include "speech/VoiceSettings.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace cardeon::lessonexport {

// An empty deck and DuePages both give the empty span { 0, 0 }; a current page outside the deck is
// pulled to its nearest page.
PageSpan pageSpan(
    PageRangeKind kind, int currentPage, int pageCount, const std::vector<std::int32_t> &titleRuns, int pagesWanted)
{
    // Has to come before the clamp, whose upper bound would otherwise be -1, below its lower one,
    // which is undefined.
    if (pageCount <= 0)
        return {};
    const int current = std::clamp(currentPage, 0, pageCount - 1);
    switch (kind) {
    case PageRangeKind::WholeDeck:
        return { 0, pageCount };
    case PageRangeKind::TitleRun: {
        // Finds the first run that starts after the current page, so the entry before it is the
        // run holding that page. With titleRuns { 0, 4, 9 }, 12 pages and current page 4, it
        // points at 9 and the span is { 4, 5 }.
        const auto after = std::upper_bound(titleRuns.begin(), titleRuns.end(), current);
        const int first = after == titleRuns.begin() ? 0 : int(*(after - 1));
        const int end = after == titleRuns.end() ? pageCount : std::min(int(*after), pageCount);
        return { first, end - first };
    }
    case PageRangeKind::PagesFromCurrent:
        // Page 7 of 10 with 5 pages wanted gives { 7, 3 }.
        return { current, std::clamp(pagesWanted, 0, pageCount - current) };
    case PageRangeKind::DuePages:
        break; // a list of pages, not a span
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
    // Repeats stay adjacent, which lets RecordingLessonHost keep them in one chapter: pages 2, 0,
    // 1 done twice become 2, 2, 0, 0, 1, 1. A count below 1 still does each page once.
    for (const int page : pages)
        playlist.insert(playlist.end(), std::size_t(std::max(repeats, 1)), page);
    return playlist;
}

std::vector<LessonPage> lessonPages(const deck::PageModel &model, PageSpan span)
{
    std::vector<LessonPage> pages;
    pages.reserve(std::size_t(std::max(span.count, 0)));
    for (int page = span.first; page < span.first + span.count && page < model.pageCount(); ++page)
        pages.push_back({ model.text(page, 0), model.text(page, 1), model.text(page, 2), model.text(page, 3) });
    return pages;
}

std::vector<LessonPage> lessonPagesInOrder(const deck::PageModel &model, const std::vector<int> &pageList)
{
    std::vector<LessonPage> pages;
    pages.reserve(pageList.size());
    for (const int page : pageList) {
        // Leaving a page out moves the later ones up, so places in the result may differ from
        // those in pageList.
        if (page >= 0 && page < model.pageCount())
            pages.push_back({ model.text(page, 0), model.text(page, 1), model.text(page, 2), model.text(page, 3) });
    }
    return pages;
}

std::array<ExportVoice, 2> exportVoices(const speech::VoiceSettings &voices)
{
    std::array<ExportVoice, 2> result {};
    for (const speech::Language language : { speech::Language::First, speech::Language::Second }) {
        const speech::LanguageVoice &voice = voices.of(language);
        // Slot 0 is the first language and slot 1 the second, the same numbering that
        // RecordingLessonHost::speak passes on.
        result.at(language == speech::Language::First ? 0 : 1)
            = { voice.id, voice.hasSpeed() ? voice.speed : -1, voice.hasPitch() ? voice.pitch : -1 };
    }
    return result;
}

} // namespace cardeon::lessonexport
