// SPDX-License-Identifier: GPL-3.0-or-later

#include "LessonWindow.h"
#include "shell/CommandId.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstring>

using namespace cardeon;
namespace ids = shell::CommandId;

namespace {

// Runs whole lessons with real speech and timers, and follows them from outside: texts as their
// sound starts, lamp colours, mouth events, recorded sound and the marks in the edit fields. A
// test calls start() first, since the bindings don't exist before it, then attaches its observers
// and sends a command. It waits with the QTRY macros, which keep the event loop running and give
// up at a time limit. Short pages serve for complete runs, while a long first page lets a stop
// fall in the middle of an utterance.
const QByteArray threePages = "Greeting,a,one,いち,m\nGreeting,b,two,に,m\nGreeting,c,three,さん,m\n";
const QByteArray longFirstPage = "Numbers,a,one two three four five six seven eight nine ten eleven twelve,いち,m\n"
                                 "Numbers,b,two,に,m\n";

// What reached the speakers: each text as its sound starts (the edit field of the open voice's
// language), and the mouth records of each utterance.
struct SpeechLog
{
    // Needs a started window, because the engine belongs to the speech binding that start()
    // creates.
    explicit SpeechLog(test::LessonWindow &w)
    {
        speech::SpeechEngine &engine = w.speech->engine();
        QObject::connect(&engine, &speech::SpeechEngine::audioStarted, &engine, [this, &w, &engine] {
            // The field is worked out from the open voice: a language beginning with "ja" means
            // the second field. Any other voice, or none, means the first.
            const bool second = engine.openVoice() && engine.openVoice()->language.startsWith(QStringLiteral("ja"));
            texts.append((second ? w.controls.secondEdit : w.controls.firstEdit)->toPlainText());
            // Opens a counter for this utterance, so mouthRecords and texts have the same length
            // and matching indexes.
            mouthRecords.append(0);
        });
        QObject::connect(&engine, &speech::SpeechEngine::mouthChanged, &engine, [this] {
            // Mouth events before the first sound have no utterance to count for and are dropped.
            if (!mouthRecords.isEmpty())
                ++mouthRecords.last();
        });
    }
    QStringList texts;
    QList<int> mouthRecords;
};

// Records the test sound server's output while it lives.
class MonitorRecording
{
public:
    MonitorRecording()
    {
        // Records raw signed 16-bit mono samples, the layout that peak() walks through two bytes
        // at a time. The device is the monitor of a sink named cardeon_test, which the sound
        // server must provide.
        m_process.start(QStringLiteral("parec"),
            { QStringLiteral("-d"), QStringLiteral("cardeon_test.monitor"), QStringLiteral("--raw"),
                QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"), QStringLiteral("--rate=16000") });
    }
    ~MonitorRecording()
    {
        m_process.kill();
        // Waits for the killed process to end, since a QProcess must not be destroyed while its
        // process runs.
        m_process.waitForFinished();
    }
    bool started() { return m_process.waitForStarted(); }
    // The loudest sample recorded so far.
    int peak()
    {
        // Samples are kept from call to call, so the peak can only rise and repeated polling
        // doesn't lose an earlier loud moment.
        m_samples.append(m_process.readAllStandardOutput());
        int loudest = 0;
        // Stops before an odd last byte. With 5 bytes, the samples at 0 and 2 are read, and byte 4
        // waits until the next call brings its other half.
        for (qsizetype i = 0; i + 1 < m_samples.size(); i += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, m_samples.constData() + i, sizeof sample);
            // Widened to int first, because the absolute value of -32768 doesn't fit into 16 bits.
            loudest = std::max(loudest, std::abs(int(sample)));
        }
        return loudest;
    }

private:
    QProcess m_process;
    QByteArray m_samples;
};

} // namespace

// Lessons through the real deck, speech and lesson bindings, with espeak-ng and the sound server.
class TestLessonWindow : public QObject
{
    Q_OBJECT
private slots:
    void lessonSpeaksEveryPageInOrder();
    void stopEndsLessonAndSpeech_data();
    void stopEndsLessonAndSpeech();
    void stopOutsideLessonStopsSpeech();
    void settingsCommandOpensDialog();
    void lessonMarksTheWordsItReads();
};

void TestLessonWindow::lessonSpeaksEveryPageInOrder()
{
    test::LessonWindow w;
    // A zero NPEdit1 removes the default pause of 2 seconds after the first step; NPCheckNP starts
    // the lesson on the current page.
    QVERIFY(w.start(threePages, { { "NPEdit1", 0 }, { "NPCheckNP", 1 } }));
    test::LampWatcher lamp(*w.lampLabel);
    SpeechLog log(w);
    MonitorRecording recording;
    QVERIFY(recording.started());

    QVERIFY(w.commands.send(ids::LessonInPageOrder));
    QVERIFY(w.lesson->running());
    QVERIFY(!w.commands.send(ids::LessonInRandomOrder)); // one lesson at a time
    QTRY_VERIFY_WITH_TIMEOUT(!w.lesson->running(), 60000);
    lamp.look();

    // With the default steps 1 and 3 on, each page is read once in the first language and once in
    // the second: three pages, six texts.
    QCOMPARE(log.texts, QStringList({ "one", "いち", "two", "に", "three", "さん" }));
    for (int records : log.mouthRecords)
        QVERIFY2(records > 0, "an utterance without mouth movement");
    // One YELLOW and RED pair for each of the six utterances, between BLUE before and after: 14
    // entries.
    QStringList colours { "BLUE" };
    for (int i = 0; i < 6; ++i)
        colours << "YELLOW"
                << "RED";
    colours << "BLUE";
    QCOMPARE(lamp.colours, colours);
    // Pages count from 0, so 2 is the last of the three.
    QCOMPARE(w.deck->currentPage(), 2);
    // Polled, because the recorder's output may arrive after the lesson ends. The limit of 1000,
    // out of a possible 32768, tells speech from silence.
    QTRY_VERIFY_WITH_TIMEOUT(recording.peak() > 1000, 5000);
    QVERIFY(w.messages.texts.isEmpty());
}

void TestLessonWindow::stopEndsLessonAndSpeech_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("stop command") << false;
    QTest::newRow("window closes") << true;
}

void TestLessonWindow::stopEndsLessonAndSpeech()
{
    QFETCH(bool, closeWindow);
    test::LessonWindow w;
    QVERIFY(w.start(longFirstPage, { { "NPCheckNP", 1 } }));
    test::LampWatcher lamp(*w.lampLabel);
    SpeechLog log(w);
    QVERIFY(w.commands.send(ids::LessonInPageOrder));
    // value() returns an empty string for index -1, so the poll works while no colour is recorded
    // yet; last() needs a list with entries.
    QTRY_COMPARE_WITH_TIMEOUT(lamp.colours.value(lamp.colours.size() - 1), QString("RED"), 10000);
    QTest::qWait(300); // well inside the long first text

    if (closeWindow)
        w.close();
    else
        QVERIFY(w.commands.send(ids::Stop));
    QVERIFY(!w.lesson->running());
    QTRY_VERIFY_WITH_TIMEOUT(w.speech->speechIdle(), 1000);
    QTest::qWait(1500);
    lamp.look();
    QCOMPARE(log.texts.size(), 1); // nothing spoken after the stop
    QCOMPARE(lamp.colours.last(), QString("BLUE"));
    QVERIFY(w.commands.send(ids::LessonInPageOrder)); // and a new lesson may start
    QVERIFY(w.lesson->running());
    w.close();
}

void TestLessonWindow::stopOutsideLessonStopsSpeech()
{
    test::LessonWindow w;
    QVERIFY(w.start(longFirstPage, {}));
    test::LampWatcher lamp(*w.lampLabel);
    SpeechLog log(w);
    QVERIFY(w.commands.send(ids::ReadFirst));
    // Waits for the sound to start, so the stop meets speech that is really playing.
    QTRY_COMPARE_WITH_TIMEOUT(log.texts.size(), 1, 10000);
    QVERIFY(w.commands.send(ids::Stop));
    QTRY_VERIFY_WITH_TIMEOUT(w.speech->speechIdle(), 1000);
    QVERIFY(!w.lesson->running());
    lamp.look();
    // Without a lesson there is no YELLOW: the lamp goes straight to RED for the sound and back.
    QCOMPARE(lamp.colours, QStringList({ "BLUE", "RED", "BLUE" }));
}

// The settings command shows the dialog modally; its close box stores like OK.
void TestLessonWindow::settingsCommandOpensDialog()
{
    test::LessonWindow w;
    QVERIFY(w.start(threePages, {}));
    bool seen = false;
    QTimer closer;
    closer.setInterval(10);
    // Fires inside the dialog's own event loop. Ticks before the dialog appears find no modal
    // widget and return, and seen keeps later ticks from acting again.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || seen)
            return;
        seen = true;
        dialog->findChild<QComboBox *>(QStringLiteral("NPEdit5"))->setCurrentIndex(5);
        dialog->close();
    });
    closer.start();
    // Returns only after the dialog closes, so the timer must already be running or the test would
    // block here.
    QVERIFY(w.commands.send(ids::LessonSettings));
    QVERIFY(seen);
    QCOMPARE(w.lesson->settings().restAfterReveal, 5);
    std::int32_t stored = 0;
    QVERIFY(w.settings.store().readDword(QStringLiteral("NPEdit5"), stored));
    QCOMPARE(stored, 5);
}

// A lesson reads the page's fields through the same commands as the buttons: the words it says are
// marked in the field it reads, and nothing is left marked when it ends.
void TestLessonWindow::lessonMarksTheWordsItReads()
{
    test::LessonWindow w;
    // One page and, through NPCheckCC, one cycle, so the lesson ends by itself after reading both
    // fields.
    QVERIFY(w.start("Walk,a,Turn left at the station,駅で左に曲がる,m\n",
        { { "NPEdit1", 0 }, { "NPCheckNP", 1 }, { "NPCheckCC", 1 } }));
    QStringList firstMarks;
    QStringList secondMarks;
    const auto look = [&] {
        for (auto [field, marks] :
            { std::pair { w.controls.firstEdit, &firstMarks }, std::pair { w.controls.secondEdit, &secondMarks } }) {
            const QList<QTextEdit::ExtraSelection> shown = field->extraSelections();
            // Notes a mark only when it differs from the last one noted, so a word that stays
            // marked over many polls gives one entry.
            if (!shown.isEmpty() && (marks->isEmpty() || marks->last() != shown.constFirst().cursor.selectedText()))
                marks->append(shown.constFirst().cursor.selectedText());
        }
    };
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, look);
    // Polling can miss a mark that lasts less than the interval, so the checks below look for one
    // word and for plausible marks, not for a complete list.
    watch.start(2);

    QVERIFY(w.commands.send(ids::LessonInPageOrder));
    QTRY_VERIFY_WITH_TIMEOUT(!w.lesson->running(), 30000);
    watch.stop();
    QVERIFY2(firstMarks.contains(QStringLiteral("station")), qPrintable(firstMarks.join(QLatin1Char('|'))));
    QVERIFY2(!secondMarks.isEmpty(), "the 2nd Language's words are marked too");
    // Word boundaries in the Japanese text aren't fixed here; each mark only has to be a piece of
    // the sentence.
    for (const QString &mark : secondMarks)
        QVERIFY2(QStringLiteral("駅で左に曲がる").contains(mark), qPrintable(mark));
    QVERIFY(w.controls.firstEdit->extraSelections().isEmpty());
    QVERIFY(w.controls.secondEdit->extraSelections().isEmpty());
}

QTEST_MAIN(TestLessonWindow)
#include "test_lesson_window.moc"
