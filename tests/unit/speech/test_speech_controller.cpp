// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/SpeechController.h"

#include "support/ScriptedEngine.h"
#include "support/TestSettings.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <climits>
#include <memory>

using cardeon::speech::ClipboardContent;
using cardeon::speech::Language;
using cardeon::speech::SpeechController;
using cardeon::speech::SpeechHost;
using cardeon::speech::VoiceId;
using cardeon::speech::VoiceInfo;
using cardeon::test::ScriptedEngine;

// Lets the type travel through addColumn and QFETCH. The macro specialises a Qt template and so
// has to stand outside every namespace.
Q_DECLARE_METATYPE(Language)

namespace {

// The value has to be one that no row stores. -1 would not do, because a stored -1 is a case of
// its own in startUpSpeedAndPitch_data().
constexpr int absent = INT_MIN; // a setting that is not stored

// Builds a throwaway voice just to read its identifier. The comparisons rely on the tag alone
// deciding it: idOf(11) must equal the id of a voice made with tag 11 and a full name.
VoiceId idOf(std::uint8_t tag) { return ScriptedEngine::makeVoice(tag, {}, {}, true).id; }

// A controller on a scripted engine with the standard voices (tag 1 English, 3 Japanese), a
// private settings file and edit fields and page fields the test fills in.
struct Rig
{
    // Wires the controller to the members below. The callbacks capture this, so a Rig has to stay
    // where it was built; they read the arrays when called, so a test can fill in the texts after
    // construction.
    explicit Rig(QList<VoiceInfo> voices = ScriptedEngine::standardVoices())
        : engine(std::move(voices))
    {
        // Sound starts after 1 ms and lasts 20 ms, which keeps the tests quick, yet notices still
        // need the event loop to run.
        engine.setStartDelay(1);
        engine.setPlayDuration(20);
        engine.setMouthRecordCount(2);
        SpeechHost host;
        host.editText = [this](Language l) { return edits[index(l)]; };
        host.pageField = [this](Language l) { return fields[index(l)]; };
        host.setBusy = [this](bool busy) { busyLog.append(busy); };
        controller = std::make_unique<SpeechController>(engine, settings.store(), std::move(host));
    }

    // Maps the first language to slot 0 and the other to slot 1, so 1 - index(l) is the slot of
    // the opposite language.
    static std::size_t index(Language l) { return l == Language::First ? 0 : 1; }

    // Leaves the key out altogether for absent. Values meant for start-up have to be stored before
    // setUpVoices() runs.
    void store(const QString &name, int value)
    {
        if (value != absent)
            settings.store().writeDword(name, value);
    }

    // Runs the event loop until the engine has nothing left to do. The result is false if that
    // takes more than 3 seconds, so callers must check it.
    bool waitForQuiet()
    {
        return QTest::qWaitFor([this] { return !engine.isBusy(); }, 3000);
    }

    // Order matters here. The controller is built from the engine and the store, so it is declared
    // last: members are destroyed in reverse, and it goes while everything it uses is still alive.
    ScriptedEngine engine;
    cardeon::test::TestSettings settings;
    std::array<QString, 2> edits;
    std::array<QString, 2> fields;
    QList<bool> busyLog;
    std::unique_ptr<SpeechController> controller;
};

} // namespace

// Each test builds its own Rig, so settings, counters and open voices never pass from one test or
// row to the next.
class TestSpeechController : public QObject
{
    Q_OBJECT
private slots:
    // The opens column counts only what the commands cause, not the voice opened at start-up. For
    // "2121" the first voice is already open, so all four commands are changes and give four
    // opens.
    void switching_data()
    {
        QTest::addColumn<QString>("commands"); // 1, 2: speak that language; u: use the 2nd voice
        QTest::addColumn<int>("opens");
        QTest::addColumn<QList<VoiceId>>("opened");

        QTest::newRow("1st right after start-up opens nothing") << "1" << 0 << QList<VoiceId> {};
        QTest::newRow("2nd then 1st opens two") << "21" << 2 << QList<VoiceId> { idOf(3), idOf(1) };
        QTest::newRow("2nd twice opens one") << "22" << 1 << QList<VoiceId> { idOf(3) };
        QTest::newRow("alternating opens on every change")
            << "2121" << 4 << QList<VoiceId> { idOf(3), idOf(1), idOf(3), idOf(1) };
        // The lesson command leaves the second voice open, so speaking that language afterwards
        // finds it ready and adds no open.
        QTest::newRow("lesson's 2nd voice then 2nd speaks opens one") << "u2" << 1 << QList<VoiceId> { idOf(3) };
    }

    void switching()
    {
        QFETCH(QString, commands);
        QFETCH(int, opens);
        QFETCH(QList<VoiceId>, opened);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        // Start-up has opened one voice by now. Subtracting this count, and skipping the first
        // entry of the list further down, leaves just the opens made by the commands.
        const int before = rig.engine.openCount();
        for (const QChar command : commands) {
            if (command == QLatin1Char('u'))
                rig.controller->useSecondVoice();
            else
                rig.controller->speak(command == QLatin1Char('1') ? Language::First : Language::Second);
        }
        QCOMPARE(rig.engine.openCount() - before, opens);
        QCOMPARE(rig.engine.openedVoices().mid(1), opened);
        // Only the last command decides which voice is left open; both '2' and 'u' end on the
        // second one.
        const bool firstLast = commands.back() == QLatin1Char('1');
        QCOMPARE(rig.controller->firstVoiceLoaded(), firstLast);
        QCOMPARE(rig.engine.openVoice()->id, firstLast ? idOf(1) : idOf(3));
    }

    // The text in the edit field has priority and the page field is used only when the edit is
    // empty. If both are empty, an empty text is sent all the same.
    void spokenText_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty 1st edit speaks the page field") << Language::First << ""
                                                              << "field one"
                                                              << "field one";
        QTest::newRow("edited 1st text wins over the field") << Language::First << "edited"
                                                             << "field one"
                                                             << "edited";
        QTest::newRow("empty edit and field still send a text") << Language::First << ""
                                                                << ""
                                                                << "";
        QTest::newRow("empty 2nd edit speaks the page field") << Language::Second << ""
                                                              << "field two"
                                                              << "field two";
        QTest::newRow("edited 2nd text wins over the field") << Language::Second << "たべる"
                                                             << "field"
                                                             << "たべる";
        // The limit is 9999 characters, so the last 2001 of these 12000 are dropped.
        QTest::newRow("long edit text is cut to the buffer")
            << Language::First << QString(12000, QLatin1Char('x')) << "field" << QString(9999, QLatin1Char('x'));
    }

    void spokenText()
    {
        QFETCH(Language, language);
        QFETCH(QString, edit);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.edits[Rig::index(language)] = edit;
        rig.fields[Rig::index(language)] = field;
        // The other language's slots get texts of their own, so reading the wrong slot gives a
        // visible mismatch instead of an empty string.
        rig.edits[1 - Rig::index(language)] = QStringLiteral("other language's edit");
        rig.fields[1 - Rig::index(language)] = QStringLiteral("other language's field");
        // The spy is in place before the request, and the wait below counts only signals that
        // arrive while it runs. The end must therefore come from the event loop, not from inside
        // speak().
        QSignalSpy ended(rig.controller.get(), &SpeechController::speechEnded);
        rig.controller->speak(language);
        QCOMPARE(rig.engine.spoken().size(), 1);
        QCOMPARE(rig.engine.spoken().last().text, expected);
        QCOMPARE(rig.engine.spoken().last().voice, language == Language::First ? idOf(1) : idOf(3));
        QCOMPARE(rig.controller->lastSpeakRequest(), rig.engine.spoken().last().serial);
        // Every request ends, the empty one too, so a lesson waiting on it goes on.
        QVERIFY(ended.wait(3000));
        // The check is "at least", because one end notice can cover several requests; a caller
        // waits for the completed number to reach its own.
        QVERIFY(rig.controller->completedThrough() >= rig.controller->lastSpeakRequest());
    }

    // Three ways to settle on a voice: a stored one that is installed, the first English one if
    // nothing is stored, and the first in the list if the stored one is gone.
    void storedVoice_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<VoiceId>("storedId");
        QTest::addColumn<VoiceId>("expectedOpen");

        QTest::newRow("nothing stored: the first English voice") << false << VoiceId {} << idOf(11);
        QTest::newRow("installed voice stored: that voice") << true << idOf(13) << idOf(13);
        QTest::newRow("uninstalled voice stored: the first listed") << true << idOf(99) << idOf(10);
    }

    void storedVoice()
    {
        QFETCH(bool, stored);
        QFETCH(VoiceId, storedId);
        QFETCH(VoiceId, expectedOpen);
        // The Japanese voice stands first so that the two fallbacks differ: English by language
        // gives tag 11, first in the list gives tag 10.
        Rig rig({ ScriptedEngine::makeVoice(10, QStringLiteral("Japanese"), QStringLiteral("ja"), true),
            ScriptedEngine::makeVoice(11, QStringLiteral("English"), QStringLiteral("en-us"), true),
            ScriptedEngine::makeVoice(12, QStringLiteral("English, female"), QStringLiteral("en-us"), false),
            ScriptedEngine::makeVoice(13, QStringLiteral("Japanese, female"), QStringLiteral("ja"), false) });
        // The identifier has to be in the store before setUpVoices(), which reads it.
        if (stored)
            rig.settings.store().writeBinary16(QStringLiteral("VoiceID1"), storedId);
        // Connected before set-up, because the signal is already expected when setUpVoices()
        // returns.
        QSignalSpy look(rig.controller.get(), &SpeechController::voiceLookChanged);
        QVERIFY(rig.controller->setUpVoices(false));
        QCOMPARE(rig.engine.openVoice()->id, expectedOpen);
        QCOMPARE(rig.controller->currentVoiceId(), expectedOpen);
        const auto &first = rig.controller->voiceSettings().of(Language::First);
        // The setting keeps the wanted voice, not the substitute. With 99 stored the engine opens
        // 10, yet the setting still says 99, so the missing voice is not forgotten.
        QCOMPARE(first.id, stored ? storedId : cardeon::speech::defaultFirstVoiceId());
        // Known even when nothing was stored, since the default identifier counts as a value. This
        // is what lets a dialog write an identifier without a choice being made.
        QVERIFY(first.idKnown);
        QVERIFY(rig.controller->voiceSettings().of(Language::Second).idKnown);
        QCOMPARE(look.size(), 1);
        // The signal carries whether the opened voice is male. Tag 13 must report false and the
        // other two rows true.
        QCOMPARE(look.first().first().toBool(), rig.engine.openVoice()->male);
        // Busy is raised once and lowered once around the whole set-up.
        QCOMPARE(rig.busyLog, (QList<bool> { true, false }));
    }

    // A missing value and a stored -1 both mean "leave the engine alone", which gives 175 and 50.
    // Larger numbers go to the engine as they are, so 1000 and 500 end up as 450 and 100.
    void startUpSpeedAndPitch_data()
    {
        QTest::addColumn<int>("storedSpeed");
        QTest::addColumn<int>("storedPitch");
        QTest::addColumn<int>("expectedSpeed");
        QTest::addColumn<int>("expectedPitch");

        QTest::newRow("nothing stored keeps the engine's own") << absent << absent << 175 << 50;
        QTest::newRow("stored values are applied") << 300 << 20 << 300 << 20;
        QTest::newRow("stored -1 keeps the engine's own") << -1 << -1 << 175 << 50;
        QTest::newRow("out of range is clamped by the engine") << 1000 << 500 << 450 << 100;
    }

    void startUpSpeedAndPitch()
    {
        QFETCH(int, storedSpeed);
        QFETCH(int, storedPitch);
        QFETCH(int, expectedSpeed);
        QFETCH(int, expectedPitch);
        Rig rig;
        rig.store(QStringLiteral("VoiceSpeed1"), storedSpeed);
        rig.store(QStringLiteral("VoicePitch1"), storedPitch);
        // The second language's values are decoys: they match no expected number, so applying the
        // wrong language's settings at start-up fails in every row.
        rig.store(QStringLiteral("VoiceSpeed2"), 99);
        rig.store(QStringLiteral("VoicePitch2"), 1);
        QVERIFY(rig.controller->setUpVoices(false));
        QCOMPARE(rig.engine.speed(), expectedSpeed);
        QCOMPARE(rig.engine.pitch(), expectedPitch);
    }

    // Speed and pitch belong to the language and are sent to the engine when its voice is opened.
    // Going to the second language and back has to bring 300 and 20 back.
    void switchAppliesLanguageValues()
    {
        Rig rig;
        rig.store(QStringLiteral("VoiceSpeed1"), 300);
        rig.store(QStringLiteral("VoicePitch1"), 20);
        rig.store(QStringLiteral("VoiceSpeed2"), 120);
        rig.store(QStringLiteral("VoicePitch2"), 80);
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->speak(Language::Second);
        QCOMPARE(rig.engine.speed(), 120);
        QCOMPARE(rig.engine.pitch(), 80);
        rig.controller->speak(Language::First);
        QCOMPARE(rig.engine.speed(), 300);
        QCOMPARE(rig.engine.pitch(), 20);
        // The voice already open is not given its values again.
        rig.engine.setSpeed(200);
        rig.controller->speak(Language::First);
        // Still 200 and not the stored 300: speaking with a voice that is already open leaves the
        // engine's values alone.
        QCOMPARE(rig.engine.speed(), 200);
    }

    // With an empty list set-up returns false before it raises busy or tries to open anything.
    void noVoiceInstalled()
    {
        Rig rig(QList<VoiceInfo> {});
        QVERIFY(!rig.controller->setUpVoices(false));
        QCOMPARE(rig.engine.openCount(), 0);
        QVERIFY(rig.busyLog.isEmpty());
    }

    // Having found a voice is enough for setUpVoices() to return true, even if opening it fails.
    // From then on the commands must do nothing instead of reaching a closed engine.
    void voiceThatCannotOpen()
    {
        Rig rig;
        rig.engine.setOpenFails(true);
        rig.edits = { QStringLiteral("one"), QStringLiteral("two") };
        QVERIFY(rig.controller->setUpVoices(false));
        QVERIFY(!rig.engine.isOpen());
        // The finder's answer counts as the voice tried.
        QCOMPARE(rig.controller->currentVoiceId(), idOf(1));
        rig.controller->speak(Language::First);
        // Zero means no request was made. The first voice already counts as current, so this speak
        // does not try to open it again.
        QCOMPARE(rig.controller->lastSpeakRequest(), std::uint64_t(0));
        rig.controller->pauseAudio();
        rig.controller->resumeAudio();
        rig.controller->stopAudio();
        rig.controller->readAloud({ true, QStringLiteral("copied") });
        QVERIFY(rig.engine.spoken().isEmpty());
        // The three counts are added, so a single pause, resume or reset that reached the engine
        // would fail the check.
        QCOMPARE(rig.engine.pauseCount() + rig.engine.resumeCount() + rig.engine.resetCount(), 0);
        // The next change of language tries again.
        rig.engine.setOpenFails(false);
        // Earlier failed attempts may be in the count, so only the difference is checked. The
        // second language differs from the voice last tried, and that causes the new attempt.
        const int before = rig.engine.openCount();
        rig.controller->speak(Language::Second);
        QCOMPARE(rig.engine.openCount(), before + 1);
        QCOMPARE(rig.engine.spokenTexts(), QList<QString> { QStringLiteral("two") });
    }

    // Failures are spoken too: the message takes the place of the clipboard text. Whether the
    // clipboard opened is decided first, then whether there is any text in it.
    void clipboard_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("hasText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("clipboard cannot be read") << false << false << ""
                                                  << "Can't open the clipboard.";
        QTest::newRow("no text copied") << true << false << ""
                                        << "You must copy something to the clipboard.";
        // A text that is present but empty gets the same message as no text at all, so the
        // listener never gets plain silence.
        QTest::newRow("empty text counts as nothing copied") << true << true << ""
                                                             << "You must copy something to the clipboard.";
        QTest::newRow("copied text is read as it is") << true << true << "コピーした text"
                                                      << "コピーした text";
    }

    void clipboard()
    {
        QFETCH(bool, opened);
        QFETCH(bool, hasText);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->useSecondVoice();
        // The pause has to come after useSecondVoice(), since that call ends a pause, as
        // pauseEnds() shows.
        rig.controller->pauseAudio();
        ClipboardContent content;
        content.opened = opened;
        if (hasText)
            content.text = text;
        rig.controller->readAloud(content);
        // The engine records a text when it is handed over, so this holds although the pause keeps
        // it from sounding.
        QCOMPARE(rig.engine.spokenTexts(), QList<QString> { expected });
        // Spoken with whatever voice is open, and a pause stays a pause.
        QCOMPARE(rig.engine.spoken().last().voice, idOf(3));
        QVERIFY(rig.controller->speechPaused());
        // One open from start-up and one from the lesson's voice; reading aloud added none.
        QCOMPARE(rig.engine.openCount(), 2);
    }

    // Lists four commands that must end a pause. Reading the clipboard aloud is not among them: it
    // leaves the pause standing.
    void pauseEnds_data()
    {
        QTest::addColumn<QString>("command");

        QTest::newRow("resume") << "resume";
        QTest::newRow("stop") << "stop";
        QTest::newRow("speaking the 1st language") << "speak";
        QTest::newRow("lesson's 2nd voice") << "second";
    }

    void pauseEnds()
    {
        QFETCH(QString, command);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.edits[0] = QStringLiteral("text");
        rig.controller->pauseAudio();
        QVERIFY(rig.controller->speechPaused());
        // The controller's flag and the engine's state are separate, so both are checked before
        // the command and again after it.
        QVERIFY(rig.engine.isPaused());
        if (command == QLatin1String("resume"))
            rig.controller->resumeAudio();
        else if (command == QLatin1String("stop"))
            rig.controller->stopAudio();
        else if (command == QLatin1String("speak"))
            rig.controller->speak(Language::First);
        else
            rig.controller->useSecondVoice();
        // The flag and the engine agree: nothing stays held once the flag is clear.
        QVERIFY(!rig.controller->speechPaused());
        QVERIFY(!rig.engine.isPaused());
        // In the row that speaks, a text is waiting, and the engine can only become quiet if it is
        // no longer held.
        QVERIFY(rig.waitForQuiet());
    }

    // Follows one request from start to end and checks what the controller reports at each point:
    // busy while the sound starts, idle once the request has ended.
    void audioPlayingReports()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.edits[0] = QStringLiteral("hello");
        QList<bool> playing;
        QList<bool> idleAtStart;
        connect(rig.controller.get(), &SpeechController::audioPlayingChanged, this, [&](bool p) { playing.append(p); });
        // Listens to the engine directly in order to ask the controller about its state at the
        // moment the sound starts.
        connect(&rig.engine, &ScriptedEngine::audioStarted, this,
            [&] { idleAtStart.append(rig.controller->speechIdle()); });
        QSignalSpy mouth(rig.controller.get(), &SpeechController::mouthChanged);
        QSignalSpy ended(rig.controller.get(), &SpeechController::speechEnded);
        rig.controller->speak(Language::First);
        QVERIFY(ended.wait(3000));
        // A single text gives exactly one change to playing and one back.
        QCOMPARE(playing, (QList<bool> { true, false }));
        QVERIFY(!rig.controller->audioPlaying());
        QCOMPARE(idleAtStart, QList<bool> { false });
        QVERIFY(rig.controller->speechIdle());
        // Two, the number of mouth records the Rig sets for each text.
        QCOMPARE(mouth.size(), 2);
        QCOMPARE(ended.last().first().value<std::uint64_t>(), rig.controller->lastSpeakRequest());
    }

    // Two texts are outstanding at once. The controller must not look idle in the gap between
    // them, or a new command could slip in halfway through.
    void queuedSpeechKeepsPlaying()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.edits[0] = QStringLiteral("first");
        rig.controller->speak(Language::First);
        rig.controller->speakText(QStringLiteral("queued behind"));
        QList<bool> idleAtStop;
        QList<bool> playing;
        // Connecting after the two requests loses nothing, because the engine sends its notices
        // only once the event loop runs.
        connect(
            &rig.engine, &ScriptedEngine::audioStopped, this, [&] { idleAtStop.append(rig.controller->speechIdle()); });
        connect(rig.controller.get(), &SpeechController::audioPlayingChanged, this, [&](bool p) { playing.append(p); });
        QVERIFY(rig.waitForQuiet());
        // Audio counts as playing and commands stay refused until the queue has played out.
        QCOMPARE(idleAtStop, (QList<bool> { false, true }));
        // There is no false between the texts. True is reported twice, so a receiver must accept a
        // report that repeats the current state.
        QCOMPARE(playing, (QList<bool> { true, true, false }));
        QCOMPARE(rig.controller->completedThrough(), std::uint64_t(2));
        // speakText() takes number 2 from the engine but does not count as the last speak request,
        // which stays at 1. The completed number can therefore run ahead of it.
        QCOMPARE(rig.controller->lastSpeakRequest(), std::uint64_t(1));
    }

    // The stop comes before the event loop has run, so no sound has started yet. The request must
    // still end, or whoever waits for its number would hang.
    void stopEndsRequest()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.edits[0] = QStringLiteral("cut off");
        QSignalSpy ended(rig.controller.get(), &SpeechController::speechEnded);
        rig.controller->speak(Language::First);
        rig.controller->stopAudio();
        QVERIFY(ended.wait(3000));
        QCOMPARE(rig.controller->completedThrough(), rig.controller->lastSpeakRequest());
        QVERIFY(rig.controller->speechIdle());
    }

    // Closing the program stores the identifier of the open voice under Mode, and zeros if none is
    // open.
    void exitMode_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<VoiceId>("expected");

        QTest::newRow("voice open: its identifier") << true << idOf(1);
        QTest::newRow("no voice open: zero bytes") << false << VoiceId {};
    }

    void exitMode()
    {
        QFETCH(bool, opens);
        QFETCH(VoiceId, expected);
        Rig rig;
        rig.engine.setOpenFails(!opens);
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->writeExitMode();
        VoiceId mode;
        // Filled with a value that neither row expects, so a match must come from the store and
        // not from an untouched buffer.
        mode.fill(0xee);
        QVERIFY(rig.settings.store().readBinary16(QStringLiteral("Mode"), mode));
        QCOMPARE(mode, expected);
    }

    // Opening a dialog brings up its own language's voice, so an open is needed only if the other
    // one was loaded. The selected column is a position in the list: 0 for tag 1 and 2 for tag 3.
    void dialogOpening_data()
    {
        QTest::addColumn<Language>("dialog");
        QTest::addColumn<bool>("secondOpenBefore");
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("announcement");

        QTest::newRow("1st dialog while the 1st voice is open")
            << Language::First << false << 0 << 0 << "Setting of First Language";
        QTest::newRow("1st dialog while the 2nd voice is open")
            << Language::First << true << 1 << 0 << "Setting of First Language";
        QTest::newRow("2nd dialog while the 1st voice is open")
            << Language::Second << false << 1 << 2 << "Setting of Second Language";
        QTest::newRow("2nd dialog while the 2nd voice is open")
            << Language::Second << true << 0 << 2 << "Setting of Second Language";
    }

    void dialogOpening()
    {
        QFETCH(Language, dialog);
        QFETCH(bool, secondOpenBefore);
        QFETCH(int, opens);
        QFETCH(int, selected);
        QFETCH(QString, announcement);
        Rig rig;
        // A speed other than the default of 175 makes it visible if probing the range fails to put
        // the old value back.
        rig.store(QStringLiteral("VoiceSpeed1"), 300);
        QVERIFY(rig.controller->setUpVoices(false));
        if (secondOpenBefore)
            rig.controller->useSecondVoice();
        // Both counts are taken after the optional change of voice, so they leave out what the
        // preparation did.
        const int before = rig.engine.openCount();
        const int resets = rig.engine.resetCount();
        const auto start = rig.controller->beginVoiceDialog(dialog);
        QVERIFY(!rig.controller->voiceDialogClosed());
        QCOMPARE(rig.engine.openCount() - before, opens);
        QCOMPARE(start.voices.size(), 4);
        QCOMPARE(start.selected, selected);
        // Says that the ranges and current values really came from an open engine; without a voice
        // it stays false, as dialogWithoutVoiceStillStoresKnownValues() shows.
        QVERIFY(start.probe.probed);
        QCOMPARE(start.probe.speedRange.minimum, 80);
        QCOMPARE(start.probe.speedRange.maximum, 450);
        QCOMPARE(start.probe.pitchRange.minimum, 0);
        QCOMPARE(start.probe.pitchRange.maximum, 100);
        // Probing leaves the voice as it was.
        QCOMPARE(start.probe.speed, rig.engine.speed());
        QCOMPARE(start.probe.pitch, rig.engine.pitch());
        // Only the first language has a stored speed, so only its dialog can expect 300.
        if (dialog == Language::First)
            QCOMPARE(start.probe.speed, 300);
        // One reset silences whatever was being spoken before the announcement.
        QCOMPARE(rig.engine.resetCount() - resets, 1);
        QCOMPARE(rig.engine.spokenTexts(), QList<QString> { announcement });
        QCOMPARE(rig.engine.spoken().last().voice, dialog == Language::First ? idOf(1) : idOf(3));
    }

    // Nothing is stored beforehand, so every value found afterwards was written by opening and
    // closing the dialog.
    void dialogClosedAtOnceStoresProbedValues_data()
    {
        QTest::addColumn<Language>("dialog");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("otherSuffix");

        QTest::newRow("1st language") << Language::First << "1"
                                      << "2";
        QTest::newRow("2nd language") << Language::Second << "2"
                                      << "1";
    }

    void dialogClosedAtOnceStoresProbedValues()
    {
        QFETCH(Language, dialog);
        QFETCH(QString, suffix);
        QFETCH(QString, otherSuffix);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->beginVoiceDialog(dialog);
        rig.controller->endVoiceDialog(dialog, false);
        QVERIFY(rig.controller->voiceDialogClosed());
        auto &store = rig.settings.store();
        std::int32_t speed = 0;
        std::int32_t pitch = 0;
        QVERIFY(store.readDword(QStringLiteral("VoiceSpeed") + suffix, speed));
        QVERIFY(store.readDword(QStringLiteral("VoicePitch") + suffix, pitch));
        // These are the engine's own values, learned by probing. After this the language has
        // stored numbers and no longer follows the engine's defaults.
        QCOMPARE(speed, 175);
        QCOMPARE(pitch, 50);
        VoiceId id {};
        QVERIFY(store.readBinary16(QStringLiteral("VoiceID") + suffix, id));
        // No voice was chosen, so the identifier written is the default of that language.
        QCOMPARE(id,
            dialog == Language::First ? cardeon::speech::defaultFirstVoiceId()
                                      : cardeon::speech::defaultSecondVoiceId());
        // A dialog writes only the keys of its own language; the other one stays without stored
        // values.
        QVERIFY(!store.contains(QStringLiteral("VoiceSpeed") + otherSuffix));
        QVERIFY(!store.contains(QStringLiteral("VoiceID") + otherSuffix));
        QCOMPARE(rig.engine.spokenTexts().last(), QStringLiteral("Close"));
    }

    // A new speed or pitch resets the engine once, so quick steps replace the running greeting
    // instead of queueing up. Choosing a voice makes no such reset.
    void dialogChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expectedSpeed");
        QTest::addColumn<int>("expectedPitch");
        QTest::addColumn<VoiceId>("expectedVoice");
        QTest::addColumn<int>("resets");

        QTest::newRow("speed step") << "speed" << 220 << 220 << 50 << cardeon::speech::defaultFirstVoiceId() << 1;
        QTest::newRow("pitch step") << "pitch" << 10 << 175 << 10 << cardeon::speech::defaultFirstVoiceId() << 1;
        // The value is a position counted from zero, so 3 picks the fourth voice, which has tag 4.
        QTest::newRow("another voice, greeting not cut off") << "voice" << 3 << 175 << 50 << idOf(4) << 0;
        // The list has four entries, so 100 selects nothing: the voice and its stored identifier
        // stay as they were, and the greeting is still spoken.
        QTest::newRow("index beyond the list only greets")
            << "voice" << 100 << 175 << 50 << cardeon::speech::defaultFirstVoiceId() << 0;
    }

    void dialogChanges()
    {
        QFETCH(QString, change);
        QFETCH(int, value);
        QFETCH(int, expectedSpeed);
        QFETCH(int, expectedPitch);
        QFETCH(VoiceId, expectedVoice);
        QFETCH(int, resets);
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->beginVoiceDialog(Language::First);
        // Opening the dialog makes a reset of its own, so the count starts after it.
        const int resetsBefore = rig.engine.resetCount();
        if (change == QLatin1String("speed"))
            rig.controller->applySpeed(Language::First, value);
        else if (change == QLatin1String("pitch"))
            rig.controller->applyPitch(Language::First, value);
        else
            rig.controller->chooseVoice(Language::First, value);
        QCOMPARE(rig.engine.resetCount() - resetsBefore, resets);
        QCOMPARE(rig.engine.spokenTexts().last(), QStringLiteral("Hello"));
        QCOMPARE(rig.engine.speed(), expectedSpeed);
        QCOMPARE(rig.engine.pitch(), expectedPitch);
        // The store is read after closing, so what is checked is what the next start-up would
        // find.
        rig.controller->endVoiceDialog(Language::First, false);
        VoiceId stored {};
        std::int32_t speed = 0;
        std::int32_t pitch = 0;
        QVERIFY(rig.settings.store().readBinary16(QStringLiteral("VoiceID1"), stored));
        QVERIFY(rig.settings.store().readDword(QStringLiteral("VoiceSpeed1"), speed));
        QVERIFY(rig.settings.store().readDword(QStringLiteral("VoicePitch1"), pitch));
        QCOMPARE(stored, expectedVoice);
        QCOMPARE(speed, expectedSpeed);
        QCOMPARE(pitch, expectedPitch);
    }

    // The test button speaks with the dialog's current values and takes the tag flag as an
    // argument, before that flag applies to the rest of the program.
    void dialogSpeakTest()
    {
        Rig rig;
        QVERIFY(rig.controller->setUpVoices(false));
        rig.controller->beginVoiceDialog(Language::First);
        rig.controller->applySpeed(Language::First, 250);
        rig.engine.setSpeed(100); // changed behind the dialog's back
        const int resets = rig.engine.resetCount();
        rig.controller->speakTest(Language::First, QString(10005, QLatin1Char('t')), true);
        // speakTest() sends the dialog's speed to the engine again, so the 100 set directly is
        // overwritten by 250.
        QCOMPARE(rig.engine.speed(), 250);
        // No reset here, so the test text queues behind anything still being spoken.
        QCOMPARE(rig.engine.resetCount(), resets);
        // The same limit as in spokenText(): 10005 characters lose their last 6.
        QCOMPARE(rig.engine.spoken().last().text, QString(9999, QLatin1Char('t')));
        QVERIFY(rig.engine.spoken().last().tagged);
        // The check box's flag becomes the program's on close and applies to the farewell.
        rig.controller->endVoiceDialog(Language::First, true);
        QVERIFY(rig.controller->taggedText());
        QCOMPARE(rig.engine.spoken().last().text, QStringLiteral("Close"));
        QVERIFY(rig.engine.spoken().last().tagged);
    }

    // Without an open voice nothing can be probed, so closing must write only what is known from
    // elsewhere and must not invent the rest.
    void dialogWithoutVoiceStillStoresKnownValues()
    {
        Rig rig;
        rig.engine.setOpenFails(true);
        rig.store(QStringLiteral("VoiceSpeed1"), 260);
        QVERIFY(rig.controller->setUpVoices(false));
        const auto start = rig.controller->beginVoiceDialog(Language::First);
        QVERIFY(!start.probe.probed);
        // The list of voices does not depend on one being open, so the user can still pick
        // another.
        QCOMPARE(start.voices.size(), 4);
        rig.controller->endVoiceDialog(Language::First, false);
        std::int32_t speed = 0;
        QVERIFY(rig.settings.store().readDword(QStringLiteral("VoiceSpeed1"), speed));
        // Known from the store and written back unchanged.
        QCOMPARE(speed, 260);
        // The pitch was neither stored nor probed. Leaving its key out keeps it unset, so a later
        // start still uses the engine's own pitch.
        QVERIFY(!rig.settings.store().contains(QStringLiteral("VoicePitch1")));
        QVERIFY(rig.settings.store().contains(QStringLiteral("VoiceID1")));
        QVERIFY(rig.engine.spoken().isEmpty());
    }
};

// Runs the tests with an event loop but no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSpeechController)
#include "test_speech_controller.moc"
