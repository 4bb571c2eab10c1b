// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StatisticsDialog.h"

#include "study/widgets/StatisticsTexts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace cardeon::study {

namespace {

// The value axis of a bar chart: whole numbers from zero, to `top` or past the largest count.
QValueAxis *countAxis(const QList<int> &counts, double top)
{
    // The axis has no parent here; the chart it is added to takes ownership.
    auto *axis = new QValueAxis;
    // std::max_element returns end() for an empty list, which must not be dereferenced, so no
    // counts at all give 0.
    const int most = counts.isEmpty() ? 0 : *std::max_element(counts.begin(), counts.end());
    // A given top fixes the axis, so percentages keep 100 as their end however short the bars are.
    // Without one the axis reaches at least 4, so counts that are all 0 still get a range with
    // some length: {0, 2, 1} gives 0 to 4, and {0, 37} gives 0 to 37.
    axis->setRange(0, top > 0 ? top : std::max(most, 4));
    axis->setLabelFormat(QStringLiteral("%d"));
    // Rounding may move the end of the range to a rounder number, so it is left out where the
    // caller fixed the end.
    if (top <= 0)
        axis->applyNiceNumbers();
    return axis;
}

// A bar chart of counts over named categories, the bars lying with the names on their left: under
// upright bars Qt Charts gives a name only a share of the plot's width and cuts a longer one
// ("Relear..."), while a name on the left gets the width it needs.
QChart *barChart(const QStringList &categories, const QList<int> &counts, const QString &setName, double top = 0)
{
    // Ownership goes up step by step: the series takes the set, the chart takes the series and the
    // axes, and the chart view takes the chart.
    auto *set = new QBarSet(setName);
    for (const int count : counts)
        set->append(count);
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);

    // Names and bars are matched by position alone, so both lists must have the same order and
    // length.
    auto *categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    // An axis must belong to the chart before the series can be attached to it, so addAxis comes
    // before attachAxis for both axes.
    chart->addAxis(categoryAxis, Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    QValueAxis *valueAxis = countAxis(counts, top);
    chart->addAxis(valueAxis, Qt::AlignBottom);
    series->attachAxis(valueAxis);
    return chart;
}

// A bar a day from `first` on; the days are named under every fifth bar, as month and day.
QChart *dayChart(const QDate &first, const QList<int> &counts, const QString &setName)
{
    auto *set = new QBarSet(setName);
    for (const int count : counts)
        set->append(count);
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);

    auto *days = new QCategoryAxis;
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bar i is centred on the value i, so half a unit is added at each end to show the outer bars
    // whole: 30 days run from -0.5 to 29.5.
    days->setRange(-0.5, double(counts.size()) - 0.5);
    constexpr int labelEvery = 5;
    for (int day = 0; day < counts.size(); day += labelEvery) {
        const QDate date = first.addDays(day);
        // The axis takes a label only if its text is new and its value is greater than the last
        // one. Steps of five days keep to this within a year: from 28 January the labels are 1/28
        // at 0, 2/2 at 5 and 2/7 at 10.
        days->append(QStringLiteral("%1/%2").arg(date.month()).arg(date.day()), day);
    }
    days->setGridLineVisible(false);
    chart->addAxis(days, Qt::AlignBottom);
    series->attachAxis(days);
    QValueAxis *valueAxis = countAxis(counts, 0);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    return chart;
}

} // namespace

// Builds everything at once from the figures and keeps no reference to them, so they need to live
// only until the constructor returns.
StatisticsDialog::StatisticsDialog(const StudyStatistics &statistics, QDate today, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StatisticsDialog"));
    setWindowTitle(tr("学習の統計"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid, 1);

    const auto days = int(statistics.reviewsPerDay.size());
    // The last entry of reviewsPerDay is today, so the first bar lies days - 1 days back: with 30
    // entries and 30 June as today, it is 1 June.
    addChart(grid, 0, "ReviewsChart", StatisticsTexts::reviewsTitle(),
        dayChart(today.addDays(1 - days), statistics.reviewsPerDay, tr("復習数")),
        StatisticsTexts::reviewsSummary(statistics));
    // The due pages count forward, so here today is the first bar.
    addChart(grid, 1, "DueChart", StatisticsTexts::dueTitle(), dayChart(today, statistics.duePerDay, tr("ページ数")),
        StatisticsTexts::dueSummary(statistics));

    // Rounds as the captions do, so a bar and its sentence give the same number: 0.876 becomes 88
    // in both.
    const auto percent = [](double share) { return int(std::lround(share * 100)); };
    // The measured bar is drawn even when no review was measured; then the caption alone says so.
    addChart(grid, 2, "RetentionChart", StatisticsTexts::retentionTitle(),
        barChart({ StatisticsTexts::measuredName(), StatisticsTexts::desiredName() },
            { percent(statistics.measuredRetention), percent(statistics.desiredRetention) }, tr("記憶率（%）"), 100),
        StatisticsTexts::retentionSummary(statistics));

    QStringList phases;
    QList<int> counts;
    // The index is also the phase number that phaseName() turns into a name, so pagesByPhase must
    // stay in the order of CardPhase.
    for (int phase = 0; phase < int(statistics.pagesByPhase.size()); ++phase) {
        phases.append(StatisticsTexts::phaseName(phase));
        counts.append(statistics.pagesByPhase.at(std::size_t(phase)));
    }
    addChart(grid, 3, "PhasesChart", StatisticsTexts::phasesTitle(), barChart(phases, counts, tr("ページ数")),
        StatisticsTexts::phasesSummary(statistics));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    // A Close button has the reject role, so it emits rejected and never accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Frames a chart with its caption and gives it a cell of the grid. The widgets made here get their
// parents through the layouts, and the view takes the chart.
void StatisticsDialog::addChart(
    QGridLayout *grid, int place, const char *name, const QString &title, QChart *chart, const QString &summary)
{
    auto *box = new QGroupBox(title);
    auto *boxLayout = new QVBoxLayout(box);
    auto *view = new QChartView(chart);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 200);
    view->setAccessibleName(title);
    view->setAccessibleDescription(summary);
    boxLayout->addWidget(view, 1);
    auto *caption = new QLabel(summary);
    // The caption's object name comes from the chart's, ReviewsChart giving ReviewsSummary, so a
    // name without "Chart" in it would leave both widgets with the same one.
    caption->setObjectName(QString::fromLatin1(name).replace(QLatin1String("Chart"), QLatin1String("Summary")));
    caption->setWordWrap(true);
    // Setting these flags also changes the label's focus policy, to focus by click alone, so the
    // policy has to be set after them.
    caption->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Keyboard users reach the caption, and a screen reader reads it, in the dialog's order.
    caption->setFocusPolicy(Qt::StrongFocus);
    boxLayout->addWidget(caption);
    // Places fill the two columns row by row: place 3 goes to row 1, column 1.
    grid->addWidget(box, place / 2, place % 2);
}

} // namespace cardeon::study
