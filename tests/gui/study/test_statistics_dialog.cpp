// SPDX-License-Identifier: GPL-3.0-or-later

#include "language/InterfaceTranslators.h"
#include "study/widgets/StatisticsDialog.h"

#include <QChartView>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QTest>

using namespace cardeon;

namespace {

// A learner's month: 30 days of reviews ending today with 4, pages due over the next 30 days,
// 40 reviews of pages in review of which 36 were recalled, against the 90 % wanted.
study::StudyStatistics aMonth()
{
    // The 104 reviews that the captions name come from here: days 0, 3, ... 27 give ten days of
    // 10, which makes 100, and the 4 set for the last day completes the sum. A change to either
    // loop rule or to the last entry has to be carried into the expected texts of
    // summaries_data().
    study::StudyStatistics statistics;
    for (int day = 0; day < study::StudyStatistics::days; ++day) {
        // The two lists run in opposite directions from today: the last entry of reviewsPerDay is
        // today, while the first entry of duePerDay is. So "today" reads 4 in the reviews caption
        // and 2 in the due caption, whose total is 3 days of 2, or 6 pages.
        statistics.reviewsPerDay.append(day % 3 == 0 ? 10 : 0);
        statistics.duePerDay.append(day < 3 ? 2 : 0);
    }
    // Day 29 got 0 in the loop, since 29 % 3 is 2; overwriting it gives today a number of its own,
    // different from the busiest day's 10.
    statistics.reviewsPerDay.last() = 4;
    statistics.retentionReviews = 40;
    // Retention is a share from 0 to 1 here and a percentage in the caption: 0.9 shows as 90%, the
    // 36 of 40 reviews.
    statistics.measuredRetention = 0.9;
    statistics.desiredRetention = 0.9;
    // The order is new, learning, review, relearning, as the "states" rows spell it out. Four
    // different counts make a swapped pair show up in the caption.
    statistics.pagesByPhase = { 12, 3, 25, 1 };
    return statistics;
}

} // namespace

// The statistics dialog built offscreen: each chart's caption says in words what the chart shows,
// in the interface's language, and a screen reader gets the same words from the chart.
class TestStatisticsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void summaries_data();
    void summaries();
    void retentionWithoutReviews();
    void namesUnderTheBarsShowWhole_data();
    void namesUnderTheBarsShowWhole();

private:
    // One set of translators serves the whole run. The language a test chooses stays on for the
    // next one, so each test calls use() itself before it builds its dialog.
    std::unique_ptr<language::InterfaceTranslators> m_translators;
};

// Qt Test calls this once, before the first test and after QTEST_MAIN has made the application.
void TestStatisticsDialog::initTestCase()
{
    m_translators = std::make_unique<language::InterfaceTranslators>(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Each row feeds one run of summaries(). The "chart" column is no visible text but the stem of two
// object names: "Due" leads to the widgets "DueChart" and "DueSummary". All the numbers in the
// summaries come from aMonth().
void TestStatisticsDialog::summaries_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("summary");

    QTest::newRow("reviews, Japanese") << false << "Reviews"
                                       << "1日の復習数（過去30日）"
                                       << "過去30日間に 104 回復習しました。今日は 4 回、最も多い日は 10 回です。";
    QTest::newRow("due, Japanese")
        << false << "Due"
        << "復習予定のページ（今後30日）"
        << "今後30日間に 6 ページの復習が予定されています。今日（期限切れを含む）は 2 ページです。";
    QTest::newRow("retention, Japanese") << false << "Retention"
                                         << "記憶率"
                                         << "過去30日間の 40 回の復習で思い出せた割合は 90% です。目標は 90% です。";
    QTest::newRow("states, Japanese") << false << "Phases"
                                      << "状態ごとのページ数"
                                      << "未学習 12、学習中 3、復習 25、再学習 1 ページ。";
    QTest::newRow("reviews, English") << true << "Reviews"
                                      << "Reviews a day (last 30 days)"
                                      << "104 reviews in the last 30 days. Today: 4, the busiest day: 10.";
    QTest::newRow("due, English") << true << "Due"
                                  << "Pages due (next 30 days)"
                                  << "6 pages are due in the next 30 days. Today (overdue included): 2.";
    QTest::newRow("retention, English") << true << "Retention"
                                        << "Retention"
                                        << "90% recalled in 40 reviews in the last 30 days. The goal is 90%.";
    QTest::newRow("states, English") << true << "Phases"
                                     << "Pages by state"
                                     << "Pages: new 12, learning 3, review 25, relearning 1.";
}

void TestStatisticsDialog::summaries()
{
    QFETCH(bool, english);
    QFETCH(QString, chart);
    QFETCH(QString, title);
    QFETCH(QString, summary);
    // The language has to be set before the dialog is built, for the test never switches it under
    // an open dialog.
    QVERIFY(m_translators->use(english ? language::InterfaceLanguage::English : language::InterfaceLanguage::Japanese));

    // A fixed day is handed in as today, so the result does not depend on the date of the run.
    study::StatisticsDialog dialog(aMonth(), QDate(2027, 1, 4));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto *view = dialog.findChild<QChartView *>(chart + QStringLiteral("Chart"));
    const auto *caption = dialog.findChild<QLabel *>(chart + QStringLiteral("Summary"));
    QVERIFY(view);
    QVERIFY(caption);
    QCOMPARE(caption->text(), summary);
    // isVisible() is true only if the parents are shown too, which is why the dialog is opened and
    // waited for first.
    QVERIFY(caption->isVisible());
    QCOMPARE(view->accessibleDescription(), summary);
    QCOMPARE(view->accessibleName(), title);
    // The visible title belongs to the group box directly around the chart view, so putting
    // another widget between the two breaks this check.
    QCOMPARE(qobject_cast<QGroupBox *>(view->parentWidget())->title(), title);
    QCOMPARE(dialog.windowTitle(), english ? QStringLiteral("Study Statistics") : QStringLiteral("学習の統計"));
}

// Before any page has reached review there is nothing to measure; the caption says so instead of
// a share of nothing.
void TestStatisticsDialog::retentionWithoutReviews()
{
    // The dialog is never shown here: the caption has its text as soon as the constructor returns.
    QVERIFY(m_translators->use(language::InterfaceLanguage::English));
    study::StudyStatistics statistics = aMonth();
    statistics.retentionReviews = 0;
    statistics.measuredRetention = 0;
    // A goal other than the month's 0.9 proves that the caption takes the 85% from
    // desiredRetention, even when there is no measured share.
    statistics.desiredRetention = 0.85;
    study::StatisticsDialog dialog(statistics, QDate(2027, 1, 4));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("RetentionSummary"))->text(),
        QStringLiteral(
            "No page in review was reviewed in the last 30 days, so retention cannot be measured yet. The goal "
            "is 85%."));
}

// A name has to be the full text of a label in the language of its row, since the test looks for
// an equal string and not for a part of one.
void TestStatisticsDialog::namesUnderTheBarsShowWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QString>("name");
    QTest::newRow("Relearning") << true << "Phases"
                                << "Relearning";
    QTest::newRow("Learning") << true << "Phases"
                              << "Learning";
    QTest::newRow("Measured") << true << "Retention"
                              << "Measured";
    QTest::newRow("再学習") << false << "Phases"
                            << "再学習";
}

// At the dialog's smallest size, every name under a bar shows whole: Qt Charts would otherwise
// cut it to "Relear...".
void TestStatisticsDialog::namesUnderTheBarsShowWhole()
{
    QFETCH(bool, english);
    QFETCH(QString, chart);
    QFETCH(QString, name);
    QVERIFY(m_translators->use(english ? language::InterfaceLanguage::English : language::InterfaceLanguage::Japanese));

    study::StatisticsDialog dialog(aMonth(), QDate(2027, 1, 4));
    // The smallest size is asked for after the language is set, as it can change with the length
    // of the texts, and applied before show(), so that the first layout already happens at this
    // size.
    dialog.resize(dialog.minimumSizeHint());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *view = dialog.findChild<QChartView *>(chart + QStringLiteral("Chart"));
    QVERIFY(view);
    // The chart may get its geometry only after the window is exposed; until the plot area has a
    // width, the labels are not laid out and reading them would prove nothing.
    QTRY_VERIFY(view->chart()->plotArea().width() > 0);
    QStringList labels;
    // The labels are read from the chart's scene. QGraphicsItem is no QObject, so dynamic_cast
    // picks the text items, and hidden ones are left out. A shortened label holds the shortened
    // text itself, so "Relear..." does not equal "Relearning" and the check fails.
    for (const QGraphicsItem *item : view->scene()->items())
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item); text && text->isVisible())
            labels.append(text->toPlainText());
    // On failure the message lists every label found, which shows how the name was cut.
    QVERIFY2(labels.contains(name), qPrintable(labels.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestStatisticsDialog)
#include "test_statistics_dialog.moc"
