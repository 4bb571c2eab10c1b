// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StatisticsTexts.h"

#include "study/CardPhase.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cardeon::study {

namespace {

// Puts the study figures into translated sentences and names, which the statistics dialog uses as
// titles, captions and bar names. The functions keep no state, so each call gives the text in the
// language installed at that moment. The summaries add up or pick from the per-day lists and round
// shares to whole percentages before filling them in.
int total(const QList<int> &counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

QString percent(double share) { return QString::number(std::lround(share * 100)); }

} // namespace

QString StatisticsTexts::reviewsTitle() { return tr("1日の復習数（過去30日）"); }

QString StatisticsTexts::dueTitle() { return tr("復習予定のページ（今後30日）"); }

QString StatisticsTexts::retentionTitle() { return tr("記憶率"); }

QString StatisticsTexts::phasesTitle() { return tr("状態ごとのページ数"); }

QString StatisticsTexts::reviewsSummary(const StudyStatistics &statistics)
{
    const QList<int> &days = statistics.reviewsPerDay;
    // The past days end with today, so today's count is the last entry; an empty list counts as 0.
    const int today = days.isEmpty() ? 0 : days.last();
    const int most = days.isEmpty() ? 0 : *std::max_element(days.begin(), days.end());
    // The total goes in through %n, which lets a translation choose its plural form. Each arg()
    // belongs to the second sentence only, since it is called before the two are joined.
    return tr("過去30日間に %n 回復習しました。", "", total(days))
        + tr("今日は %1 回、最も多い日は %2 回です。").arg(today).arg(most);
}

QString StatisticsTexts::dueSummary(const StudyStatistics &statistics)
{
    const QList<int> &days = statistics.duePerDay;
    // The coming days begin with today, so here it is the first entry.
    const int today = days.isEmpty() ? 0 : days.first();
    return tr("今後30日間に %n ページの復習が予定されています。", "", total(days))
        + tr("今日（期限切れを含む）は %1 ページです。").arg(today);
}

QString StatisticsTexts::retentionSummary(const StudyStatistics &statistics)
{
    const QString desired = percent(statistics.desiredRetention);
    // Without such reviews there is no share to report, so only the wanted one is named.
    if (statistics.retentionReviews <= 0)
        return tr("過去30日間に復習段階のページの復習がないため、記憶率はまだ測れません。目標は %1% です。")
            .arg(desired);
    return tr("過去30日間の %n 回の復習で思い出せた割合は %1% です。", "", statistics.retentionReviews)
               .arg(percent(statistics.measuredRetention))
        + tr("目標は %1% です。").arg(desired);
}

QString StatisticsTexts::phasesSummary(const StudyStatistics &statistics)
{
    const auto &phases = statistics.pagesByPhase;
    return tr("未学習 %1、学習中 %2、復習 %3、再学習 %4 ページ。")
        .arg(phases[int(CardPhase::New)])
        .arg(phases[int(CardPhase::Learning)])
        .arg(phases[int(CardPhase::Review)])
        .arg(phases[int(CardPhase::Relearning)]);
}

QString StatisticsTexts::phaseName(int phase)
{
    switch (CardPhase(phase)) {
    case CardPhase::New:
        return tr("未学習");
    case CardPhase::Learning:
        return tr("学習中");
    case CardPhase::Review:
        return tr("復習");
    case CardPhase::Relearning:
        return tr("再学習");
    }
    // Reached only for a number that is no CardPhase; the name is then empty.
    return {};
}

QString StatisticsTexts::measuredName() { return tr("実際"); }

QString StatisticsTexts::desiredName() { return tr("目標"); }

} // namespace cardeon::study
