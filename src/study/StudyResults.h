// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/CardState.h"
#include "study/ImportedReview.h"
#include "study/StudyPage.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace cardeon::study {

// How the database opened. Anything but Ready comes with a message in takeMessages().
enum class StudyOpenOutcome
{
    Ready,
    DamagedSetAside, // the damaged file was copied aside and a new one started
    NewerSchemaReadOnly, // written by a newer cardeon: read, never written
    Unwritable, // the folder or disk refuses: grades are kept in memory and retried
};

// What a grade did.
struct GradeResult
{
    CardState before;
    CardState after; // after.due is the page's next due
    bool written = false; // in the database file; false: kept in memory until it can be written
};

// The status bar's figures for a deck.
struct StudySummary
{
    int dueNow = 0; // pages of the deck studied before and due now
    int newToday = 0; // pages never studied that may still be introduced today
    int learned = 0; // pages of the deck studied at least once
};

// The statistics window's figures for a deck. Days are local days beginning at 4 a.m.
struct StudyStatistics
{
    static constexpr int days = 30;
    QList<int> reviewsPerDay; // days entries, the oldest first, today last
    QList<int> duePerDay; // days entries, today first (overdue pages count for today)
    int retentionReviews = 0; // reviews in the Review phase in the last 30 days
    double measuredRetention = 0; // share of those not graded Again; 0 without any
    double desiredRetention = 0;
    std::array<int, 4> pagesByPhase {}; // indexed by CardPhase; New counts the deck's unstudied pages
};

// A page and the reviews another program's log holds of it, oldest first or in any order.
struct PageHistory
{
    StudyPage page;
    std::vector<ImportedReview> reviews;
};

// What importHistories did.
struct ImportedHistories
{
    int pages = 0; // pages that got at least one review
    int reviews = 0; // reviews added to the log
    int alreadyThere = 0; // reviews the log held already, from an earlier import
    bool written = false; // false: nothing was written (the message says why)
};

// One row of the study export: a studied page and its state.
struct StudyExportRow
{
    QString title; // the last title seen with the page when it was graded
    QString first;
    QString second;
    CardState state;
};

} // namespace cardeon::study
