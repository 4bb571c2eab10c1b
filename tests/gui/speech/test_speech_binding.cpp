// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechBindingRig.h"

#include "shell/CommandId.h"
#include "speech/SpeechController.h"
#include "speech/SpeechText.h"
#include "speech/widgets/VoiceDialog.h"
#include "support/ScriptedEngine.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace cardeon;
using namespace cardeon::shell::CommandId;
using cardeon::test::ScriptedEngine;

namespace {

// Drives the window's speech commands from end to end and checks what reaches the engine, the
// settings, the status bar and the lamp. A test builds its own rig, sets up the voices, sends
// command numbers through the rig and compares the engine's records with the texts, voices and
// counts it expects. The engine is a scripted one with short delays, except in the huge clipboard
// test, which uses the rig's default engine. Voices are told apart by a one-byte tag, which idOf
// turns into the ID the scripted engine gives that voice.
speech::VoiceId idOf(std::uint8_t tag) { return ScriptedEngine::makeVoice(tag, {}, {}, true).id; }

// The binding rig on a scripted engine (standard voices: tag 1 English, tag 3 Japanese).
struct Rig : test::SpeechBindingRig
{
    // The engine is handed to the base class as a unique_ptr, so the constructor gets it back from
    // the binding as a plain pointer that owns nothing. The static_cast holds because makeEngine
    // builds nothing but a ScriptedEngine, and the base with its binding is complete before this
    // member is initialised.
    explicit Rig(QList<speech::VoiceInfo> voices = ScriptedEngine::standardVoices())
        : SpeechBindingRig(makeEngine(std::move(voices)))
        , engine(static_cast<ScriptedEngine *>(&binding->engine()))
    {
    }

    // Static because it runs to make the base class's argument, when there is no Rig object yet to
    // call it on.
    static std::unique_ptr<speech::SpeechEngine> makeEngine(QList<speech::VoiceInfo> voices)
    {
        auto scripted = std::make_unique<ScriptedEngine>(std::move(voices));
        scripted->setStartDelay(1);
        scripted->setPlayDuration(60);
        // lamp() relies on this number: three mouth records in one utterance must give three
        // mouthChanged signals.
        scripted->setMouthRecordCount(3);
        return scripted;
    }

    // Polls the engine itself and gives false if it is still busy after 3 seconds. Where a test
    // needs the binding's own idea of being idle, it asks speechIdle or waitForIdle instead.
    bool waitForQuiet()
    {
        return QTest::qWaitFor([this] { return !engine->isBusy(); }, 3000);
    }

    ScriptedEngine *engine;
};

QImage picture(const char *name) { return test::SpeechBindingRig::picture(name); }

// Works only where the kernel offers /proc, as Linux does. A line such as "VmRSS:   51200 kB"
// loses its six-character prefix, is trimmed and split at the space, which leaves 51200. The
// result is -1 when the file cannot be opened or has no such line.
std::int64_t residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

class TestSpeechBinding : public QObject
{
    Q_OBJECT
private slots:
    void speakButtons_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("firstEdit");
        QTest::addColumn<QString>("secondEdit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<speech::VoiceId>("voice");

        QTest::newRow("1st button speaks the 1st edit") << int(ReadFirst) << "first"
                                                        << "second"
                                                        << "first" << idOf(1);
        QTest::newRow("2nd button speaks the 2nd edit") << int(ReadSecond) << "first"
                                                        << "second"
                                                        << "second" << idOf(3);
        // With the edit empty the text comes from the page's fields instead: field 2 stands in for
        // the first edit and field 3 for the second, as speakButtons() fills them.
        QTest::newRow("empty 1st edit speaks the page's field") << int(ReadFirst) << ""
                                                                << "second"
                                                                << "stored first" << idOf(1);
        QTest::newRow("empty 2nd edit speaks the page's field") << int(ReadSecond) << "first"
                                                                << ""
                                                                << "stored second" << idOf(3);
    }

    void speakButtons()
    {
        QFETCH(int, command);
        QFETCH(QString, firstEdit);
        QFETCH(QString, secondEdit);
        QFETCH(QString, expected);
        QFETCH(speech::VoiceId, voice);
        Rig rig;
        rig.fields = { { 2, QStringLiteral("stored first") }, { 3, QStringLiteral("stored second") } };
        QVERIFY(rig.binding->setUpVoices());
        rig.firstEdit->setPlainText(firstEdit);
        rig.secondEdit->setPlainText(secondEdit);
        // Taken after the voices are set up, so the comparison below counts only the reset made by
        // the button: one, which cuts off older speech before the new text.
        const int resets = rig.engine->resetCount();
        QVERIFY(rig.commands.send(static_cast<std::uint16_t>(command)));
        QCOMPARE(rig.engine->resetCount(), resets + 1);
        QCOMPARE(rig.engine->spokenTexts(), QList<QString> { expected });
        QCOMPARE(rig.engine->spoken().last().voice, voice);
        // The binding must remember the serial the engine gave this utterance, because
        // completedThrough is compared with the same number once the speech has ended.
        QCOMPARE(rig.binding->lastSpeakRequest(), rig.engine->spoken().last().serial);
        QSignalSpy ended(rig.binding.get(), &speech::SpeechBinding::speechEnded);
        QVERIFY(ended.wait(3000));
        QCOMPARE(rig.binding->completedThrough(), rig.binding->lastSpeakRequest());
    }

    // Once sound is playing, the read buttons and the voice settings are refused, which shows as
    // send() returning false. The count of spoken texts staying at 1 proves that a refused command
    // was not queued for later either.
    void guardsWhilePlaying()
    {
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        rig.firstEdit->setPlainText(QStringLiteral("long text"));
        QVERIFY(rig.commands.send(ReadFirst));
        QVERIFY(rig.waitForSound());
        QVERIFY(!rig.binding->speechIdle());
        for (const std::uint16_t refused : { ReadFirst, ReadSecond, ReadClipboard, FirstVoiceSettings })
            QVERIFY2(!rig.commands.send(refused), qPrintable(QString::number(refused)));
        QCOMPARE(rig.engine->spoken().size(), 1);
        // Stop always acts; afterwards the buttons work again.
        QVERIFY(rig.commands.send(Stop));
        // Stop need not make the binding idle at once, so the test waits before it tries the next
        // button, which would otherwise be refused like those above.
        QVERIFY(QTest::qWaitFor([&] { return rig.binding->speechIdle(); }, 3000));
        QVERIFY(rig.commands.send(ReadSecond));
        QCOMPARE(rig.engine->spoken().size(), 2);
    }

    void pauseButton_data()
    {
        QTest::addColumn<bool>("lesson");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("resumes");

        // Three presses give pause, resume, pause: two pauses, one resume, and speech left paused
        // at the end.
        QTest::newRow("alternates, beginning with pause") << false << 2 << 1;
        QTest::newRow("does nothing during a lesson") << true << 0 << 0;
    }

    void pauseButton()
    {
        QFETCH(bool, lesson);
        QFETCH(int, pauses);
        QFETCH(int, resumes);
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        rig.setLessonRunning(lesson);
        // The result of send() is left unchecked, since the row with a lesson expects the command
        // to have no effect; the counters below decide.
        for (int i = 0; i < 3; ++i)
            rig.commands.send(PauseOrResume);
        QCOMPARE(rig.engine->pauseCount(), pauses);
        QCOMPARE(rig.engine->resumeCount(), resumes);
        QCOMPARE(rig.binding->controller().speechPaused(), pauses > resumes);
    }

    // Unlike the pause button, Stop still acts while a lesson runs. The resets are counted after
    // SpeakFirst, so a reset made by starting that speech is not taken for the one made by Stop.
    void stopDuringLesson()
    {
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        rig.setLessonRunning(true);
        QVERIFY(rig.commands.send(SpeakFirst));
        const int resets = rig.engine->resetCount();
        QVERIFY(rig.commands.send(Stop));
        QCOMPARE(rig.engine->resetCount(), resets + 1);
    }

    void lamp_data()
    {
        QTest::addColumn<bool>("lesson");
        QTest::addColumn<QString>("after");

        QTest::newRow("blue after speech") << false << "BLUE";
        QTest::newRow("yellow after speech during a lesson") << true << "YELLOW";
    }

    void lamp()
    {
        QFETCH(bool, lesson);
        QFETCH(QString, after);
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        rig.setLessonRunning(lesson);
        rig.firstEdit->setPlainText(QStringLiteral("hello"));
        // Connected before the command is sent, so that no mouth change of the utterance is missed
        // in the count at the end.
        QSignalSpy mouth(rig.binding.get(), &speech::SpeechBinding::mouthChanged);
        QVERIFY(rig.commands.send(SpeakFirst));
        QVERIFY(rig.waitForSound());
        QCOMPARE(rig.lampImage(), picture("RED"));
        QVERIFY(rig.waitForQuiet());
        QCOMPARE(rig.lampImage(), picture(after.toLatin1().constData()));
        QCOMPARE(mouth.size(), 3);
    }

    // An empty voice list is the case where setUpVoices fails: it shows one message under the
    // program's name and never tries to open a voice. A voice that is installed but will not open
    // is a different case, covered in exitRecord().
    void noVoiceInstalled()
    {
        Rig rig(QList<speech::VoiceInfo> {});
        QVERIFY(!rig.binding->setUpVoices());
        QCOMPARE(
            rig.messages.texts, QStringList { QStringLiteral("Text-To-Speechエンジンをインストールしてください。") });
        QCOMPARE(rig.messages.captions, QStringList { QStringLiteral("cardeon") });
        QCOMPARE(rig.engine->openCount(), 0);
    }

    void clipboard_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("copied text") << true << "from the clipboard"
                                     << "from the clipboard";
        QTest::newRow("copied Japanese") << true << "クリップボード"
                                         << "クリップボード";
        // With nothing to read, the binding speaks a fixed English sentence rather than staying
        // silent.
        QTest::newRow("nothing copied") << false << ""
                                        << "You must copy something to the clipboard.";
    }

    void clipboard()
    {
        QFETCH(bool, copy);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        if (copy)
            QGuiApplication::clipboard()->setText(text);
        else
            QGuiApplication::clipboard()->clear();
        QVERIFY(rig.commands.send(ReadClipboard));
        QCOMPARE(rig.engine->spokenTexts(), QList<QString> { expected });
        QCOMPARE(rig.status->text(), QString());
    }

    // A clipboard far longer than anyone listens to is read only from its start, and the status
    // bar says so while it is read; then the part shows again what another part of the window had
    // written there, which a short clipboard never touches.
    void longClipboardIsCut()
    {
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        int ended = 0;
        // Counts the signal that tells the rest of the window that the status part is free again.
        // The binding does not put "others" back itself: after the long text the part is empty,
        // and whoever wrote there must react to this signal.
        connect(rig.binding.get(), &speech::SpeechBinding::statusMessageEnded, this, [&] { ++ended; });
        rig.status->setText(QStringLiteral("others"));
        QGuiApplication::clipboard()->setText(QStringLiteral("short"));
        QVERIFY(rig.commands.send(ReadClipboard));
        QVERIFY(rig.waitForIdle());
        QCOMPARE(rig.status->text(), QStringLiteral("others"));
        QCOMPARE(ended, 0);
        const QString word = QStringLiteral("word ");
        // Five characters repeated as often as the limit has characters make a text five times too
        // long, so the cut is sure to happen.
        QGuiApplication::clipboard()->setText(word.repeated(speech::MaxClipboardCharacters));
        QVERIFY(rig.commands.send(ReadClipboard));
        QCOMPARE(rig.engine->spokenTexts().size(), 2);
        const QString spoken = rig.engine->spokenTexts().last();
        QCOMPARE(spoken.size(), speech::MaxClipboardCharacters);
        // Holds only while the limit is a multiple of five, the length of "word ". A limit of 12,
        // for example, would end the text in "wo", so changing the constant may mean changing this
        // check.
        QVERIFY(spoken.endsWith(word));
        // Formatted with the default locale, because the message shows the number with that
        // locale's digit grouping.
        const QString kept = QLocale().toString(int(speech::MaxClipboardCharacters));
        QCOMPARE(rig.status->text(), QStringLiteral("先頭%1字のみ").arg(kept));
        QCOMPARE(rig.status->toolTip(),
            QStringLiteral("クリップボードの文章が長いため、最初の%1文字だけを読み上げます。").arg(kept));
        QVERIFY(rig.waitForSound());
        QVERIFY(rig.waitForIdle());
        QCOMPARE(rig.status->text(), QString());
        QCOMPARE(rig.status->toolTip(), QString());
        QCOMPARE(ended, 1);
    }

    // 13.5 MB copied and read by the real engine: only the start is taken, a few seconds of its
    // sound are kept, and closing the window does not wait for the rest.
    void hugeClipboardOnTheRealEngine()
    {
        // Held by pointer so that the whole rig can be destroyed inside the timed part below.
        auto rig = std::make_unique<test::SpeechBindingRig>();
        QVERIFY(rig->binding->setUpVoices());
        // The sentence is 22 characters long, so the division gives 613636 copies, just under 13.5
        // million characters.
        QGuiApplication::clipboard()->setText(QStringLiteral("All work and no play. ").repeated(13500000 / 22));
        QTest::qWait(100);
        // Measured after the copy has settled, so the clipboard's own text is not counted as
        // growth caused by reading.
        const std::int64_t before = residentKilobytes();
        QVERIFY(rig->commands.send(ReadClipboard));
        QVERIFY(rig->waitForSound(5000));
        // Three seconds of reading give an engine that kept all its sound time to grow well past
        // the limit.
        QTest::qWait(3000);
        const std::int64_t grown = residentKilobytes() - before;
        qInfo("resident memory grew by %lld kB while reading 13.5 MB copied", static_cast<long long>(grown));
        QVERIFY2(grown < 50000, qPrintable(QString::number(grown)));
        QVERIFY(!rig->status->text().isEmpty());
        QElapsedTimer clock;
        clock.start();
        // Speech is stopped before the rig is destroyed, and the clock covers both steps, so a
        // wait in either one counts against the second allowed.
        rig->binding->stopForClose();
        rig.reset();
        qInfo("closed in %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QGuiApplication::clipboard()->clear();
    }

    void exitRecord_data()
    {
        QTest::addColumn<int>("storedTagged");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<speech::VoiceId>("mode");

        QTest::newRow("voice open") << 0 << true << idOf(1);
        QTest::newRow("tagged flag kept") << 1 << true << idOf(1);
        // The voice is found but cannot be opened, and the stored mode is then an ID of zeros.
        QTest::newRow("no voice open") << 0 << false << speech::VoiceId {};
    }

    void exitRecord()
    {
        QFETCH(int, storedTagged);
        QFETCH(bool, opens);
        QFETCH(speech::VoiceId, mode);
        Rig rig;
        rig.block.taggedText = storedTagged;
        rig.block.currentVoiceId.fill(0x77); // the last run's, replaced at start-up
        // Must come before setUpVoices, which opens the voice. Set-up still succeeds when opening
        // fails, since a voice is installed, and SpeakFirst is accepted but speaks nothing.
        rig.engine->setOpenFails(!opens);
        QVERIFY(rig.binding->setUpVoices());
        QVERIFY(rig.commands.send(SpeakFirst));
        QCOMPARE(rig.engine->spoken().isEmpty(), !opens);
        if (opens)
            QCOMPARE(rig.engine->spoken().last().tagged, storedTagged != 0);
        // The order of closing: speech stops, the record is written, and only then is the voice
        // closed. The record depends on the voice being open, as the row without one shows.
        rig.binding->stopForClose();
        rig.binding->writeExitRecord();
        rig.binding->closeVoice();
        QVERIFY(!rig.engine->isOpen());
        speech::VoiceId stored;
        // A filler unlike either expected ID, so a read that left the buffer alone could not pass
        // for a stored value.
        stored.fill(0xee);
        QVERIFY(rig.settings.store().readBinary16(QStringLiteral("Mode"), stored));
        QCOMPARE(stored, mode);
        QCOMPARE(rig.block.taggedText, storedTagged);
        // Holds in the row without an open voice too: the block takes the voice that was chosen,
        // while "Mode" takes the one that is open.
        QCOMPARE(rig.block.currentVoiceId, idOf(1));
    }

    void voiceDialogCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("storedName");

        QTest::newRow("1st language") << int(FirstVoiceSettings) << "1st Language設定"
                                      << "VoiceSpeed1";
        QTest::newRow("2nd language") << int(SecondVoiceSettings) << "2nd Language設定"
                                      << "VoiceSpeed2";
    }

    void voiceDialogCommands()
    {
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QString, storedName);
        Rig rig;
        QVERIFY(rig.binding->setUpVoices());
        QString shownTitle;
        QList<bool> blocked;
        // The runner stands in for showing the dialog to a user. It runs inside send(), so the
        // title and the two refusals are already recorded when send() returns, and accept() closes
        // the dialog without any input.
        rig.binding->setDialogRunner([&](speech::VoiceDialog &dialog) {
            shownTitle = dialog.windowTitle();
            // While a voice dialog is open neither dialog command opens another one.
            blocked << !rig.commands.send(FirstVoiceSettings) << !rig.commands.send(SecondVoiceSettings);
            dialog.accept();
        });
        QVERIFY(rig.commands.send(static_cast<std::uint16_t>(command)));
        QCOMPARE(shownTitle, title);
        QCOMPARE(blocked, (QList<bool> { true, true }));
        QVERIFY(rig.binding->voiceDialogClosed());
        QVERIFY(rig.settings.store().contains(storedName));
        // Closing the dialog leaves speech playing, and the dialog commands are refused during
        // speech. Without this wait the second send() could fail for that reason alone.
        QVERIFY(rig.waitForQuiet());
        QVERIFY(rig.commands.send(static_cast<std::uint16_t>(command)));
    }
};

// Runs the private slots one after another, calling a slot once for each row of the _data slot
// that shares its name. The moc file is included below because the Q_OBJECT class lives in this
// source file.
QTEST_MAIN(TestSpeechBinding)
#include "test_speech_binding.moc"
