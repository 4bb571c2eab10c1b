// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/FsrsScheduler.h"
#include "study/FuzzSeed.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

using namespace cardeon::study;

// The scheduler against the reference scheduler's own values (tests/data/study/fsrs-reference.json,
// written by scripts/fsrs-reference/generate.mjs): every review of every history, fuzz on and off.
class TestFsrsScheduler : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened ends the whole program through qFatal. Text that is not valid
    // JSON comes out as an empty array instead, which the count in matchesTheReference_data()
    // catches.
    static QJsonArray referenceCases()
    {
        QFile file(QStringLiteral(CARDEON_TEST_DATA_DIR "/study/fsrs-reference.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the reference values");
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("cases")).toArray();
    }

    // The allowed error grows with the expected value: 2.3065 may be off by about 0.00023. The
    // floor of 1e-12 keeps the margin above zero when the expected value is 0.
    static bool closeRelative(double actual, double expected)
    {
        return std::abs(actual - expected) <= 1e-4 * std::max(std::abs(expected), 1e-12);
    }

private slots:
    void matchesTheReference_data()
    {
        QTest::addColumn<QJsonObject>("history");
        const QJsonArray cases = referenceCases();
        // An unreadable or shortened reference would otherwise leave few rows or none, and the
        // test would pass having checked little.
        QVERIFY(cases.size() >= 40);
        for (const QJsonValue &value : cases) {
            const QJsonObject history = value.toObject();
            // Both strings go in by one arg() call, so a percent sign in the history's name cannot
            // be taken for a marker; the number then fills %3.
            const QString name
                = QStringLiteral("%1, fuzz %2, retention %3")
                      .arg(history.value(QStringLiteral("name")).toString(),
                          history.value(QStringLiteral("fuzz")).toBool() ? QStringLiteral("on") : QStringLiteral("off"))
                      .arg(history.value(QStringLiteral("retention")).toDouble());
            QTest::newRow(qPrintable(name)) << history;
        }
    }

    // Each row walks one history from a new card. The state of one review is the input of the
    // next, so an early error would spread; the checks stop the row at the first review that
    // differs.
    void matchesTheReference()
    {
        QFETCH(QJsonObject, history);
        SchedulerSettings settings;
        settings.fuzz = history.value(QStringLiteral("fuzz")).toBool();
        settings.desiredRetention = history.value(QStringLiteral("retention")).toDouble();
        const FsrsScheduler scheduler(settings);
        CardState card;
        int index = 0;
        for (const QJsonValue &value : history.value(QStringLiteral("reviews")).toArray()) {
            const QJsonObject review = value.toObject();
            // Times are milliseconds since the epoch and too large for 32 bits, hence toInteger()
            // here and for the due time, where toInt() would give its default.
            const Instant at { std::chrono::milliseconds(review.value(QStringLiteral("time")).toInteger()) };
            // The grades in the JSON are the numeric values of Grade, as the cast takes them
            // unchecked.
            card = scheduler.next(card, static_cast<Grade>(review.value(QStringLiteral("grade")).toInt()), at);
            const QByteArray where = "review " + QByteArray::number(index++);
            QVERIFY2(static_cast<int>(card.phase) == review.value(QStringLiteral("state")).toInt(), where);
            // Times, days and counters are whole numbers and must match exactly. Stability and
            // difficulty are floating point and go through closeRelative().
            QCOMPARE(card.due.time_since_epoch().count(), review.value(QStringLiteral("due")).toInteger());
            QCOMPARE(card.scheduledDays, review.value(QStringLiteral("scheduledDays")).toInt());
            QCOMPARE(card.elapsedDays, review.value(QStringLiteral("elapsedDays")).toInt());
            QCOMPARE(card.learningStep, review.value(QStringLiteral("learningStep")).toInt());
            QCOMPARE(card.reps, review.value(QStringLiteral("reps")).toInt());
            QCOMPARE(card.lapses, review.value(QStringLiteral("lapses")).toInt());
            const double stability = review.value(QStringLiteral("stability")).toDouble();
            const double difficulty = review.value(QStringLiteral("difficulty")).toDouble();
            // Seventeen significant digits tell any two doubles apart, so a failure message shows
            // even the smallest difference.
            QVERIFY2(closeRelative(card.stability, stability),
                where + ": stability " + QByteArray::number(card.stability, 'g', 17) + ", expected "
                    + QByteArray::number(stability, 'g', 17));
            QVERIFY2(closeRelative(card.difficulty, difficulty),
                where + ": difficulty " + QByteArray::number(card.difficulty, 'g', 17) + ", expected "
                    + QByteArray::number(difficulty, 'g', 17));
        }
    }

    // The fuzz seed's numbers are written as JavaScript writes them, or the draws differ.
    void writesNumbersAsJavaScript_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("whole") << 42.0 << QStringLiteral("42");
        // 0.1 * 3 is not the double nearest to 0.3, so the shortest text that reads back to the
        // same value needs all these digits.
        QTest::newRow("shortest round trip") << 0.1 * 3 << QStringLiteral("0.30000000000000004");
        QTest::newRow("fraction") << 13.52318751 << QStringLiteral("13.52318751");
        // JavaScript keeps the fixed form down to 1e-6 and changes to an exponent below it. The
        // exponent has no padding: e-7, where printf would write e-07.
        QTest::newRow("small fixed") << 0.000001 << QStringLiteral("0.000001");
        QTest::newRow("small exponent") << 1.5e-7 << QStringLiteral("1.5e-7");
        // At the other end the fixed form holds below 1e21. From there on the exponent is written,
        // with its plus sign.
        QTest::newRow("large fixed") << 1e20 << QStringLiteral("100000000000000000000");
        QTest::newRow("large exponent") << 1.25e21 << QStringLiteral("1.25e+21");
        QTest::newRow("negative") << -2.5 << QStringLiteral("-2.5");
    }

    void writesNumbersAsJavaScript()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FuzzSeed::javaScriptNumber(number)), text);
    }

    // A retention outside the setting's range is held at its ends.
    void clampsTheDesiredRetention_data()
    {
        // The range is 0.70 to 0.97: 0.5 rises to the lower end, 0.99 falls to the upper, and 0.85
        // passes through unchanged.
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("kept");
        QTest::newRow("below") << 0.5 << 0.70;
        QTest::newRow("inside") << 0.85 << 0.85;
        QTest::newRow("above") << 0.99 << 0.97;
    }

    void clampsTheDesiredRetention()
    {
        QFETCH(double, asked);
        QFETCH(double, kept);
        SchedulerSettings settings;
        settings.desiredRetention = asked;
        // Read back from the scheduler, not from the local settings, which still hold the value
        // asked for.
        QCOMPARE(FsrsScheduler(settings).settings().desiredRetention, kept);
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestFsrsScheduler)
#include "test_fsrs_scheduler.moc"
