// SPDX-License-Identifier: GPL-3.0-or-later

#include "Art.h"
#include "shell/widgets/IndicatorLamp.h"

#include <QLabel>
#include <QTest>

using cardeon::shell::IndicatorLamp;

namespace {

// Checks which lamp picture a QLabel shows as speech and lesson reports reach an IndicatorLamp.
// The label's pixmap is read back and compared as an image with the RED, YELLOW and BLUE art,
// which gives a colour name, or "none" when no picture is equal. One test replays a table of
// reports and collects the colour after each; the other makes a report before a label is attached.
QString shownColour(const QLabel &label)
{
    const QImage shown = label.pixmap().toImage();
    for (const char *name : { "RED", "YELLOW", "BLUE" }) {
        if (shown == cardeon::art::pixmap(QString::fromLatin1(name)).toImage())
            return QString::fromLatin1(name);
    }
    return QStringLiteral("none");
}

} // namespace

class TestIndicatorLamp : public QObject
{
    Q_OBJECT
private slots:
    void followsSpeechAndLesson_data();
    void followsSpeechAndLesson();
    void showsFromItsLabelsCreationOn();
};

void TestIndicatorLamp::followsSpeechAndLesson_data()
{
    // Reports, in order: "A+"/"A-" audio starts/stops, "L+"/"L-" a lesson begins/ends; and the
    // colour shown after each.
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("colours");
    QTest::newRow("speech outside a lesson") << QStringList { "A+", "A-" } << QStringList { "RED", "BLUE" };
    QTest::newRow("a lesson's utterances") << QStringList { "L+", "A+", "A-", "A+", "A-", "L-" }
                                           << QStringList { "YELLOW", "RED", "YELLOW", "RED", "YELLOW", "BLUE" };
    // Playing is a flag and not a count: after two starts a single stop already gives BLUE.
    QTest::newRow("queued speech keeps it red")
        << QStringList { "A+", "A+", "A-" } << QStringList { "RED", "RED", "BLUE" };
    // Speech outranks the lesson, so ending the lesson under a playing utterance leaves RED, and
    // the later stop finds no lesson to go back to.
    QTest::newRow("stop during a lesson's utterance")
        << QStringList { "L+", "A+", "L-", "A-" } << QStringList { "YELLOW", "RED", "RED", "BLUE" };
    QTest::newRow("lesson without speech") << QStringList { "L+", "L-" } << QStringList { "YELLOW", "BLUE" };
}

void TestIndicatorLamp::followsSpeechAndLesson()
{
    QFETCH(QStringList, reports);
    QFETCH(QStringList, colours);
    QLabel label;
    IndicatorLamp lamp;
    lamp.showOn(&label);
    QStringList shown;
    for (const QString &report : reports) {
        const bool on = report.endsWith('+');
        if (report.startsWith('A'))
            lamp.setAudioPlaying(on);
        else
            lamp.setLessonActive(on);
        shown.append(shownColour(label));
    }
    QCOMPARE(shown, colours);
}

// Reports before the lamp control exists are kept; the control shows them from the next one on.
void TestIndicatorLamp::showsFromItsLabelsCreationOn()
{
    IndicatorLamp lamp;
    lamp.setLessonActive(true);
    QLabel label;
    label.setPixmap(cardeon::art::pixmap(QStringLiteral("BLUE")));
    lamp.showOn(&label);
    QCOMPARE(shownColour(label), QStringLiteral("BLUE"));
    // Audio was not playing before, so this report changes no state; it must still bring the kept
    // lesson's YELLOW to the label.
    lamp.setAudioPlaying(false);
    QCOMPARE(shownColour(label), QStringLiteral("YELLOW"));
    QCOMPARE(lamp.colour(), IndicatorLamp::Colour::Yellow);
}

QTEST_MAIN(TestIndicatorLamp)
#include "test_indicator_lamp.moc"
