// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechBindingRig.h"

#include "shell/CommandId.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechController.h"
#include "speech/widgets/VoiceDialog.h"
#include "speech/widgets/WordHighlight.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

using namespace cardeon;
using namespace cardeon::shell::CommandId;
using cardeon::test::SpeechBindingRig;

namespace {

// What a field showed while a voice read it: each word the engine said it was heard, with the
// moment, and each change of the marked text, with the moment it was on the field.
struct FollowRecord
{
    // Heard and marked events are timed by the same clock, so a marked time minus a heard time is
    // the delay of the mark. Positions count characters in the field's text.
    struct Event
    {
        qint64 at; // milliseconds since the record began
        int start;
        int length; // 0: nothing marked
    };
    QList<Event> heard;
    QList<Event> marked;
    bool finished = false; // the watch ended because the speech did, not by its time limit
};

// Reads only the first extra selection, as start and length. A selection from 7 to 11 gives {7,
// 4}, and a field with no selections gives {0, 0}, which callers compare against to mean "no
// mark".
std::pair<int, int> markOf(const QPlainTextEdit *field)
{
    const QList<QTextEdit::ExtraSelection> marks = field->extraSelections();
    if (marks.isEmpty())
        return { 0, 0 };
    const QTextCursor &cursor = marks.constFirst().cursor;
    return { cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart() };
}

// Watches the field every 2 ms and the engine's word notices until `done` says so.
FollowRecord follow(
    SpeechBindingRig &rig, const QPlainTextEdit *field, const std::function<bool()> &done, int milliseconds = 20000)
{
    FollowRecord record;
    QElapsedTimer clock;
    clock.start();
    // The slot writes to locals of this function by reference, so the connection must not outlive
    // the call. The engine does, which is why it is disconnected by hand below; the timer takes
    // its own connection with it when it goes out of scope.
    const auto words = QObject::connect(
        &rig.binding->engine(), &speech::SpeechEngine::wordHeard, [&](std::uint64_t, int start, int length) {
            record.heard.append({ clock.elapsed(), start, length });
        });
    QTimer watch;
    // Starting from "no mark" means an unmarked field adds no event, while a mark already standing
    // is recorded at the first tick.
    std::pair<int, int> last { 0, 0 };
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto now = markOf(field);
        // Only changes are recorded, so a word marked for 300 ms is one event. Taking a mark away
        // is a change too and is stored with length 0.
        if (now != last)
            record.marked.append({ clock.elapsed(), now.first, now.second });
        last = now;
    });
    watch.start(2);
    // Waiting here runs the event loop, without which neither the timer nor the word notices would
    // arrive. The result is false when the time limit ends the wait.
    record.finished = QTest::qWaitFor(done, milliseconds);
    QObject::disconnect(words);
    return record;
}

// Turns events back into the words they cover, leaving out those that only cleared the mark. In
// "One two", the events {4, 3} and {0, 0} give just "two".
QStringList piecesOf(const QString &text, const QList<FollowRecord::Event> &events)
{
    QStringList pieces;
    for (const FollowRecord::Event &event : events) {
        if (event.length > 0)
            pieces << text.mid(event.start, event.length);
    }
    return pieces;
}

// True if at least one character lies in the range U+4E00 to U+9FFF. Kana lie below it: 今 (U+4ECA)
// counts, は (U+306F) does not. Empty text gives false.
bool hasKanji(const QString &text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff; });
}

} // namespace

// The word being heard, marked in the field being read, with the program's own engine.
class TestWordHighlight : public QObject
{
    Q_OBJECT
private slots:
    void marksFollowTheWordsHeard_data();
    void marksFollowTheWordsHeard();
    void stopAndPauseMidWord_data();
    void stopAndPauseMidWord();
    void switchedOffMarksNothing();
    void markedWordStaysInView_data();
    void markedWordStaysInView();
    void testBoxOfTheVoiceDialog();
};

void TestWordHighlight::marksFollowTheWordsHeard_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words"); // some words that must be marked, in this order

    QTest::newRow("English") << int(ReadFirst) << QStringLiteral("Please open the window slowly.")
                             << QStringList { "Please", "open", "window", "slowly" };
    // The empty word list makes the test look for a marked piece with kanji instead of for given
    // words, so the row does not depend on where the engine divides the sentence.
    QTest::newRow("Japanese with kanji") << int(ReadSecond) << QStringLiteral("今日は天気が良いです。")
                                         << QStringList {};
}

void TestWordHighlight::marksFollowTheWordsHeard()
{
    QFETCH(int, command);
    QFETCH(QString, text);
    QFETCH(QStringList, words);

    SpeechBindingRig rig;
    QVERIFY(rig.binding->setUpVoices());
    QPlainTextEdit *field = command == ReadFirst ? rig.firstEdit : rig.secondEdit;
    field->setPlainText(text);
    QTextCursor caret = field->textCursor();
    // A caret away from 0 makes the check at the end meaningful: a caret that had been reset to
    // the start would show.
    caret.setPosition(3);
    field->setTextCursor(caret);
    // Taken after the text is set and before reading starts. Extra selections leave the document
    // alone, so a mark made by editing or formatting the text would raise this number.
    const int revision = field->document()->revision();

    QVERIFY(rig.commands.send(static_cast<std::uint16_t>(command)));
    // Both numbers are read afresh at each poll, so the watch lasts until the latest request has
    // been completed.
    const FollowRecord record
        = follow(rig, field, [&] { return rig.binding->completedThrough() >= rig.binding->lastSpeakRequest(); });
    QVERIFY(rig.waitForIdle(2000));
    QTest::qWait(20);

    QVERIFY2(record.heard.size() >= 2, "the engine should tell of the words it says");
    // Every word heard is marked, within 50 ms of its notice, in the order heard.
    qsizetype next = 0;
    qint64 latest = 0;
    for (const FollowRecord::Event &word : record.heard) {
        // The search goes only forward, which is what checks the order, and it passes over cleared
        // marks. With "Please" {0, 6} and "open" {7, 4} heard, and {0, 6}, {0, 0}, {7, 4} marked,
        // it stops at index 0 and then at index 2.
        while (next < record.marked.size()
            && (record.marked[next].start != word.start || record.marked[next].length != word.length))
            ++next;
        QVERIFY2(next < record.marked.size(),
            qPrintable(QStringLiteral("never marked: %1").arg(text.mid(word.start, word.length))));
        // The measured delay includes the wait for the next 2 ms tick of the watch.
        QVERIFY2(record.marked[next].at - word.at <= 50,
            qPrintable(QStringLiteral("%1 marked %2 ms late")
                           .arg(text.mid(word.start, word.length))
                           .arg(record.marked[next].at - word.at)));
        latest = std::max(latest, record.marked[next].at - word.at);
    }
    qInfo("%lld words heard, each marked at most %lld ms after its notice", qlonglong(record.heard.size()),
        qlonglong(latest));
    const QStringList pieces = piecesOf(text, record.marked);
    // A mark that covers nothing but blanks fails here.
    for (const QString &piece : pieces)
        QVERIFY2(text.contains(piece) && !piece.trimmed().isEmpty(), qPrintable(piece));
    qsizetype from = 0;
    for (const QString &word : words) {
        // Each search begins where the last word was found, so a word marked only earlier is a
        // miss. A miss gives -1, and the check below leaves the test before that could serve as a
        // starting point.
        from = pieces.indexOf(word, from);
        QVERIFY2(from >= 0,
            qPrintable(QStringLiteral("%1 not marked in order: %2").arg(word, pieces.join(QLatin1Char('|')))));
    }
    if (words.isEmpty())
        QVERIFY2(std::any_of(pieces.begin(), pieces.end(), hasKanji), qPrintable(pieces.join(QLatin1Char('|'))));

    // The mark ends with the speech; the text, the caret and the undo history are as they were.
    QCOMPARE(markOf(field), (std::pair { 0, 0 }));
    // The highlighter's own state is checked besides the field, since one could be cleared without
    // the other.
    QVERIFY(!rig.binding->wordHighlight().markedSpan());
    QCOMPARE(field->toPlainText(), text);
    QCOMPARE(field->textCursor().position(), 3);
    QVERIFY(!field->textCursor().hasSelection());
    QCOMPARE(field->document()->revision(), revision);
    // Setting the plain text emptied the undo history, so an undo step here could only come from
    // an edit made during the reading.
    QVERIFY(!field->document()->isUndoAvailable());
}

void TestWordHighlight::stopAndPauseMidWord_data()
{
    QTest::addColumn<bool>("pause");
    QTest::newRow("stop") << false;
    QTest::newRow("pause, then resume") << true;
}

void TestWordHighlight::stopAndPauseMidWord()
{
    QFETCH(bool, pause);

    SpeechBindingRig rig;
    QVERIFY(rig.binding->setUpVoices());
    // "two" starts at character 4, so a mark starting at 4 or later means the first word is past;
    // a cleared mark reports 0 and does not count. The many words after it leave speech to
    // interrupt and to resume.
    const QString text = QStringLiteral("One two three four five six seven eight nine ten eleven twelve.");
    QPlainTextEdit *field = rig.firstEdit;
    field->setPlainText(text);
    QVERIFY(rig.commands.send(ReadFirst));
    // Mid-word: the second word is marked.
    QVERIFY(QTest::qWaitFor([&] { return markOf(field).first >= 4; }, 10000));

    QVERIFY(rig.commands.send(pause ? PauseOrResume : Stop));
    // Nothing waits between the command and this check, so the mark must be gone by the time the
    // command returns.
    QCOMPARE(markOf(field), (std::pair { 0, 0 }));
    // The condition is never true, so the field is watched for the full 400 ms. A mark that came
    // back from a late notice would be recorded.
    const FollowRecord still = follow(
        rig, field, [] { return false; }, 400);
    QVERIFY2(still.marked.isEmpty(), "nothing is marked while the voice is held or after it stopped");
    if (!pause) {
        QVERIFY(rig.waitForIdle(3000));
        return;
    }
    QVERIFY(rig.commands.send(PauseOrResume));
    // Strictly greater than 4, so marking "two" again is not enough: the reading has to move on to
    // a later word.
    QVERIFY(QTest::qWaitFor([&] { return markOf(field).first > 4; }, 5000));
    QVERIFY(rig.commands.send(Stop));
    QVERIFY(rig.waitForIdle(3000));
    QCOMPARE(markOf(field), (std::pair { 0, 0 }));
    QCOMPARE(field->toPlainText(), text);
}

void TestWordHighlight::switchedOffMarksNothing()
{
    SpeechBindingRig rig;
    QVERIFY(rig.binding->setUpVoices());
    QVERIFY(rig.commands.send(WordHighlightOnOff));
    QVERIFY(!rig.binding->wordHighlight().switchedOn());
    // Starts at a value that is neither on nor off, so the 0 compared below must have come from
    // the store.
    std::int32_t stored = -1;
    QVERIFY(rig.settings.store().readDword(QStringLiteral("HighlightWords"), stored));
    QCOMPARE(stored, 0);

    rig.firstEdit->setPlainText(QStringLiteral("Nothing is marked now."));
    QVERIFY(rig.commands.send(ReadFirst));
    const FollowRecord record = follow(
        rig, rig.firstEdit, [&] { return rig.binding->completedThrough() >= rig.binding->lastSpeakRequest(); });
    // Shows that the voice did speak and give notices; without this, a silent engine would also
    // leave the list of marks empty.
    QVERIFY(!record.heard.isEmpty());
    QVERIFY(record.marked.isEmpty());

    // The next start keeps it off; after the settings reset it is on again.
    const auto restart = [&rig] {
        // The old binding is destroyed before the new one is built. Assigning directly would have
        // both alive for a moment on the same fields, settings and commands.
        rig.binding.reset();
        rig.binding = std::make_unique<speech::SpeechBinding>(
            speech::SpeechBinding::Controls { rig.firstEdit, rig.secondEdit },
            speech::SpeechBinding::Services { rig.settings.store(), rig.block, rig.commands, rig.messages },
            std::make_unique<speech::EspeakEngine>(), [](int) { return QString(); }, &rig.window);
    };
    restart();
    QVERIFY(!rig.binding->wordHighlight().switchedOn());
    rig.settings.store().removeAll();
    restart();
    QVERIFY(rig.binding->wordHighlight().switchedOn());
}

void TestWordHighlight::markedWordStaysInView_data()
{
    QTest::addColumn<QSize>("fieldSize");
    QTest::addColumn<int>("pixelSize"); // 0: the field's own font
    QTest::addColumn<QString>("text");
    const QString longPhrase = QStringLiteral(
        "When you arrive at the station, take the second exit, walk past the bakery and the old post office, "
        "turn left at the bridge, and you will see the museum right in front of you.");
    QTest::newRow("a long phrase in a small field") << QSize(260, 50) << 0 << longPhrase;
    QTest::newRow("zoomed text")
        << QSize(360, 110) << 40
        << QStringLiteral(
               "Please keep the receipt, because you will need it if you want to change the shoes next week.");
}

void TestWordHighlight::markedWordStaysInView()
{
    QFETCH(QSize, fieldSize);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    SpeechBindingRig rig;
    QVERIFY(rig.binding->setUpVoices());
    QPlainTextEdit *field = rig.firstEdit;
    field->setGeometry(QRect(QPoint(10, 10), fieldSize));
    if (pixelSize > 0) {
        QFont font = field->font();
        font.setPixelSize(pixelSize);
        field->setFont(font);
    }
    // The field sits at (10, 10), so 40 extra pixels each way leave it wholly inside the window.
    rig.window.resize(fieldSize + QSize(40, 40));
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    field->setPlainText(text);
    // The learner has selected the first word.
    QTextCursor selection = field->textCursor();
    selection.setPosition(0);
    selection.setPosition(4, QTextCursor::KeepAnchor);
    field->setTextCursor(selection);
    // Reading starts from the top, so a scroll position above 0 later on is due to the reading.
    field->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    QVERIFY2(field->verticalScrollBar()->maximum() > 0, "the text is longer than the field shows");

    // At every change of the mark, whether the marked word is inside the field.
    QStringList outOfSight;
    int marksSeen = 0;
    int deepestScroll = 0;
    std::pair<int, int> last { 0, 0 };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto now = markOf(field);
        // A cleared mark is remembered but not counted or measured, as it has no word to look for.
        if (now == last || now.second == 0) {
            last = now;
            return;
        }
        last = now;
        ++marksSeen;
        // Separate cursors are used for measuring, because moving the field's own would disturb
        // the selection that is checked at the end.
        QTextCursor first(field->document());
        first.setPosition(now.first);
        QTextCursor lastCharacter(field->document());
        // The position just before the last character: for {7, 4} it is 10. Position 11, after the
        // word, could already belong to the next line.
        lastCharacter.setPosition(now.first + now.second - 1);
        const QRect top = field->cursorRect(first);
        const QRect bottom = field->cursorRect(lastCharacter);
        // The rectangles are relative to the viewport, so a negative top is above the visible
        // part. A viewport 50 pixels high shows rows 0 to 49, hence the comparison with >=.
        if (top.top() < 0 || bottom.bottom() >= field->viewport()->height())
            outOfSight << text.mid(now.first, now.second);
        deepestScroll = std::max(deepestScroll, field->verticalScrollBar()->value());
    });
    watch.start(2);
    QVERIFY(rig.commands.send(ReadFirst));
    QVERIFY(QTest::qWaitFor([&] { return rig.binding->completedThrough() >= rig.binding->lastSpeakRequest(); }, 30000));
    watch.stop();
    QVERIFY(rig.waitForIdle(2000));

    // Guards against passing without having measured anything; both texts have well over ten
    // words.
    QVERIFY2(marksSeen >= 10, qPrintable(QString::number(marksSeen)));
    QVERIFY2(
        outOfSight.isEmpty(), qPrintable(QStringLiteral("marked out of sight: ") + outOfSight.join(QLatin1Char('|'))));
    QVERIFY2(deepestScroll > 0, "the field scrolled to the later words");
    // The learner's selection is as it was.
    QCOMPARE(field->textCursor().anchor(), 0);
    // Anchor and position are checked separately, as a selection made in the other direction would
    // cover the same text.
    QCOMPARE(field->textCursor().position(), 4);
    QCOMPARE(field->toPlainText(), text);
}

void TestWordHighlight::testBoxOfTheVoiceDialog()
{
    SpeechBindingRig rig;
    QVERIFY(rig.binding->setUpVoices());
    // Declared outside the runner because the dialog and its box can be used only while the runner
    // is active, and the result is examined afterwards.
    QStringList pieces;
    // The runner has to be in place before the command that opens the dialog. A failed check
    // inside it leaves only the runner, so the pieces stay empty and the last check fails as well.
    rig.binding->setDialogRunner([&](speech::VoiceDialog &dialog) {
        auto *box = dialog.findChild<QPlainTextEdit *>(QStringLiteral("TestBox"));
        QVERIFY(box);
        // The test text goes behind the dialog's own announcement; only its words are marked.
        box->setPlainText(QStringLiteral("Testing the highlight here."));
        // Must be listening before the click, or the signal with the serial number would be
        // missed.
        QSignalSpy spoken(&dialog, &speech::VoiceDialog::testSpoken);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("SpeakButton")), Qt::LeftButton);
        QCOMPARE(spoken.size(), 1);
        // The second argument of the signal is the number of the test's own request. Waiting for
        // it, and not for the announcement ahead of it, keeps the watch going until the test text
        // has been read.
        const std::uint64_t serial = spoken.constFirst().at(1).value<std::uint64_t>();
        QVERIFY(serial > 0);
        const FollowRecord record = follow(
            rig, box, [&] { return rig.binding->completedThrough() >= serial; }, 10000);
        pieces = piecesOf(box->toPlainText(), record.marked);
        QCOMPARE(markOf(box), (std::pair { 0, 0 }));
    });
    QVERIFY(rig.commands.send(FirstVoiceSettings));
    QVERIFY2(pieces.contains(QStringLiteral("highlight")), qPrintable(pieces.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestWordHighlight)
#include "test_word_highlight.moc"
