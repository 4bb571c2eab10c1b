// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QString>

namespace cardeon::study {

// What each chart of the statistics shows, said in a sentence of the interface's language: the
// caption under the chart and what a screen reader reads for it.
class StatisticsTexts
{
    Q_DECLARE_TR_FUNCTIONS(StatisticsTexts)

public:
    static QString reviewsTitle();
    static QString dueTitle();
    static QString retentionTitle();
    static QString phasesTitle();

    static QString reviewsSummary(const StudyStatistics &statistics);
    static QString dueSummary(const StudyStatistics &statistics);
    static QString retentionSummary(const StudyStatistics &statistics);
    static QString phasesSummary(const StudyStatistics &statistics);
    // The phases' names, by CardPhase.
    static QString phaseName(int phase);
    static QString measuredName();
    static QString desiredName();
};

} // namespace cardeon::study
