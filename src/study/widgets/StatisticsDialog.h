// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/StudyResults.h"

#include <QDate>
#include <QDialog>

class QChart;
class QGridLayout;

namespace cardeon::study {

// The modal dialog "学習の統計": four charts, each with its caption saying in words what it
// shows (the same text is the chart's accessible description): reviews a day for the last 30
// days, due pages for the next 30, the measured recall against the wanted one, and the pages in
// each state. Shows the figures it is given, for the study day `today`; it never asks the
// database itself.
class StatisticsDialog : public QDialog
{
    Q_OBJECT
public:
    StatisticsDialog(const StudyStatistics &statistics, QDate today, QWidget *parent = nullptr);

private:
    void addChart(
        QGridLayout *grid, int place, const char *name, const QString &title, QChart *chart, const QString &summary);
};

} // namespace cardeon::study
