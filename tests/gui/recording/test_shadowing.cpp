// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/speech/SpeechBindingRig.h"
#include "recording/FeedbackText.h"
#include "recording/TakeStore.h"
#include "recording/widgets/ShadowingBinding.h"
#include "shell/SettingsTable.h"
#include "unit/recording/LearnerSource.h"
#include "unit/recording/TakeSpeech.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cardeon;
using namespace cardeon::recording;
using cardeon::speech::EspeakEngine;

namespace {

// Runs the shadowing command from end to end, paced by the binding's signals: the model is spoken,
// the microphone opens, a virtual source says a prepared take, feedback appears, and model and
// take are played. ShadowingRig joins the speech rig, a status label and a take store to the
// binding under test. The recordingChanged signal is the cue for the learner to speak or to
// vanish. The signal spies are set up before the command is sent, so that no early signal is
// missed. The remaining tests cover a lost source, an absent sound server and the replay of a kept
// take.
const QString Phrase = QStringLiteral("Please close the window before you leave.");

// The shadowing command over a real speech binding and the test sound server, the learner being
// the program's own voice said into a virtual source once the microphone opens.
struct ShadowingRig
{
    ShadowingRig()
        : speech(std::make_unique<EspeakEngine>(EspeakEngine::WithFlite))
    {
        status = new QLabel(&speech.window);
        speech.firstEdit->setPlainText(Phrase);
        auto store = std::make_unique<TakeStore>(data.path(), 5);
        // The path has to be asked for here, because the store is moved into the binding below and
        // the pointer is null after that. It is built from the same deck, phrase and 窓 as the page
        // function returns, so it names the file the binding will write.
        storePath = store->pathOf(deckPath(), Phrase, QStringLiteral("窓"));
        binding = std::make_unique<ShadowingBinding>(
            ShadowingBinding::Controls { speech.firstEdit, status, nullptr },
            ShadowingBinding::Services { speech.settings.store(), speech.commands }, *speech.binding,
            [this] {
                // The function captures this, so the rig must stay where it was built for as long
                // as the binding lives.
                return ShadowingBinding::Page { Phrase, QStringLiteral("窓"), deckPath() };
            },
            std::move(store));
    }
    QString deckPath() const { return data.filePath(QStringLiteral("deck.csv")); }

    // Members are destroyed from the last to the first: the binding goes before the speech rig it
    // refers to, and the folder with the takes goes last.
    QTemporaryDir data;
    test::SpeechBindingRig speech;
    QLabel *status = nullptr;
    QString storePath;
    std::unique_ptr<ShadowingBinding> binding;
};

} // namespace

class TestShadowing : public QObject
{
    Q_OBJECT

private slots:
    // One engine serves all tests. It only renders the learner's takes; the rig has an engine of
    // its own for the model.
    void initTestCase() { m_engine = std::make_unique<EspeakEngine>(EspeakEngine::WithFlite); }

    // The model, the take, the feedback with the missed word marked, the model and the take played.
    void shadowingTellsWhatWasMissed_data()
    {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("missed"); // empty: every word heard
        QTest::addColumn<bool>("grades");
        QTest::newRow("all said, graded Good") << Phrase << QString() << true;
        QTest::newRow("a word cut out, graded Again")
            << QStringLiteral("Please close the before you leave.") << QStringLiteral("window") << true;
        QTest::newRow("a word cut out, not graded")
            << QStringLiteral("Please close the before you leave.") << QStringLiteral("window") << false;
    }
    // Prepares the learner's sound in advance, starts the command, and then follows the signals in
    // order: recording open, feedback ready, finished. The checks between two waits describe the
    // state at that stage, so their order matters.
    void shadowingTellsWhatWasMissed()
    {
        QFETCH(QString, said);
        QFETCH(QString, missed);
        QFETCH(bool, grades);
        LearnerSource learner;
        QVERIFY(learner.ready());
        ShadowingRig rig;
        QVERIFY(rig.speech.binding->setUpVoices());
        rig.speech.settings.store().writeDword(shell::setting::shadowingGrades, grades ? 1 : 0);
        // The two grade commands get actions that only note their id, so the list shows which
        // grades the binding sent and how many.
        QList<std::uint16_t> graded;
        for (const std::uint16_t grade : { shell::CommandId::GradeAgain, shell::CommandId::GradeGood })
            rig.speech.commands.setAction(grade, [&graded, grade] { graded << grade; });
        const TakeSamples speech = renderedTake(*m_engine, said, EspeakEngine::fliteVoiceIdFor("slt"));
        // Starts with three tenths of a second of silence: at 10000 samples a second, 10000 * 3 /
        // 10 would be 3000 zeros. Multiplying first keeps the integer division from losing
        // anything.
        TakeSamples take(std::size_t(TakeSampleRate) * 3 / 10, 0);
        take.insert(take.end(), speech.begin(), speech.end());
        // The new size is larger than the old one, so resize appends three seconds of zeros after
        // the speech.
        take.resize(take.size() + std::size_t(TakeSampleRate) * 3, 0);
        // The signal comes for opening and for closing; the learner must speak only on opening.
        QObject::connect(rig.binding.get(), &ShadowingBinding::recordingChanged, [&](bool open) {
            if (open)
                learner.say(take);
        });
        QSignalSpy recording(rig.binding.get(), &ShadowingBinding::recordingChanged);
        QSignalSpy feedback(rig.binding.get(), &ShadowingBinding::feedbackReady);
        QSignalSpy finished(rig.binding.get(), &ShadowingBinding::finished);
        rig.speech.commands.send(shell::CommandId::Shadow);
        // The command returns while the model is still to be heard, so the step can be checked
        // right after sending.
        QCOMPARE(rig.binding->step(), ShadowingBinding::Step::SpeakingModel);
        QVERIFY(recording.wait(10000));
        QCOMPARE(rig.status->text(), FeedbackText::recording()); // the microphone is open
        QVERIFY(feedback.wait(15000));
        // The latest signal says closed: the microphone is no longer open when the feedback
        // arrives.
        QCOMPARE(recording.last().first().toBool(), false);
        const QString text = feedback.first().first().toString();
        QCOMPARE(rig.status->text(), text);
        QCOMPARE(rig.binding->panel()->text(), text);
        // An optional has three states. Comparing with a filled one means that a missing verdict
        // fails too, and does not pass as false.
        const auto allHeard = feedback.first().at(1).value<std::optional<bool>>();
        QCOMPARE(allHeard, std::optional<bool>(missed.isEmpty()));
        QCOMPARE(text.contains(missed.isEmpty() ? QStringLiteral("全部の語") : missed), true);
        const QList<QTextEdit::ExtraSelection> marks = rig.speech.firstEdit->extraSelections();
        if (!missed.isEmpty()) {
            QCOMPARE(marks.size(), 1);
            QCOMPARE(marks.first().cursor.selectedText(), missed);
        }
        QVERIFY(QFile::exists(rig.storePath));
        // With grading off the list stays empty, so a grade sent in spite of the setting fails the
        // comparison.
        QList<std::uint16_t> expectedGrades;
        if (grades)
            expectedGrades << (missed.isEmpty() ? shell::CommandId::GradeGood : shell::CommandId::GradeAgain);
        QCOMPARE(graded, expectedGrades);
        // The model again, then the take; then shadowing is over.
        QVERIFY(finished.wait(20000));
        QCOMPARE(rig.binding->step(), ShadowingBinding::Step::Idle);
    }

    // A source that goes away during the take: a clear message, and the next command runs.
    void vanishingSourceIsReported()
    {
        // Held by pointer so that it can be destroyed before the last check, which asks whether a
        // reading command is allowed again.
        auto learner = std::make_unique<LearnerSource>();
        QVERIFY(learner->ready());
        ShadowingRig rig;
        QVERIFY(rig.speech.binding->setUpVoices());
        // The source is removed at the moment the microphone opens, so the loss falls into the
        // take and not before it.
        QObject::connect(rig.binding.get(), &ShadowingBinding::recordingChanged, [&](bool open) {
            if (open)
                learner->remove();
        });
        QSignalSpy finished(rig.binding.get(), &ShadowingBinding::finished);
        rig.speech.commands.send(shell::CommandId::Shadow);
        QVERIFY(finished.wait(15000));
        QCOMPARE(rig.status->text(), FeedbackText::failure(TakeFailure::SourceLost));
        QCOMPARE(rig.binding->step(), ShadowingBinding::Step::Idle);
        learner.reset();
        QVERIFY(rig.speech.commands.allows(shell::CommandId::ReadFirst));
    }

    void noSoundServerIsReported()
    {
        ShadowingRig rig;
        QVERIFY(rig.speech.binding->setUpVoices());
        const QByteArray server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/cardeon-no-server");
        QSignalSpy finished(rig.binding.get(), &ShadowingBinding::finished);
        rig.speech.commands.send(shell::CommandId::Shadow);
        // The outcome is kept and checked only after the variable is restored. A failing QVERIFY
        // returns at once, and the tests after it would then run against the server that does not
        // exist.
        const bool ended = finished.wait(15000);
        qputenv("PULSE_SERVER", server);
        QVERIFY(ended);
        QCOMPARE(rig.status->text(), FeedbackText::failure(TakeFailure::NoServer));
    }

    // The kept take played again by its command: a page with one plays it to its end; a page
    // without one says so and stays idle.
    void keptTakePlaysAgain_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("page with a kept take") << true;
        QTest::newRow("page without a take") << false;
    }
    void keptTakePlaysAgain()
    {
        QFETCH(bool, kept);
        ShadowingRig rig;
        if (kept) {
            // A second store over the same folder writes the take, so the binding has to find it
            // on disk under the same deck, phrase and 窓.
            TakeStore store(rig.data.path(), 5);
            const TakeSamples take = renderedTake(*m_engine, Phrase, EspeakEngine::fliteVoiceIdFor("slt"));
            // save() returns a text; the empty one means success here.
            QCOMPARE(store.save(rig.deckPath(), Phrase, QStringLiteral("窓"), take), QString());
        }
        QSignalSpy finished(rig.binding.get(), &ShadowingBinding::finished);
        QCOMPARE(rig.speech.commands.send(shell::CommandId::PlayKeptTake), true);
        // Sending succeeds in both rows. Without a take there is nothing to wait for, so the
        // message and the idle step are checked at once.
        if (!kept) {
            QCOMPARE(rig.binding->step(), ShadowingBinding::Step::Idle);
            QCOMPARE(rig.status->text(), FeedbackText::noKeptTake());
            return;
        }
        QCOMPARE(rig.binding->step(), ShadowingBinding::Step::PlayingTake);
        QVERIFY(finished.wait(15000));
        QCOMPARE(rig.binding->step(), ShadowingBinding::Step::Idle);
    }

private:
    std::unique_ptr<EspeakEngine> m_engine;
};

QTEST_MAIN(TestShadowing)
#include "test_shadowing.moc"
