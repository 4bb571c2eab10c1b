// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramParts.h"

#include "app/SpeechEngineChoice.h"

#include "deck/FileDelimiter.h"
#include "deck/widgets/DeckBinding.h"
#include "deck/widgets/QtDataFileDesktop.h"
#include "import/widgets/ImportBinding.h"
#include "lesson/TimerLessonClock.h"
#include "lesson/widgets/LessonBinding.h"
#include "lessonexport/widgets/LessonExportBinding.h"
#include "mouth/widgets/MouthView.h"
#include "recording/TakeStore.h"
#include "recording/widgets/ShadowingBinding.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/widgets/IndicatorLamp.h"
#include "shell/widgets/MainWindow.h"
#include "speech/EspeakEngine.h"
#include "speech/Language.h"
#include "speech/SpeechController.h"
#include "speech/SpeechText.h"
#include "speech/widgets/CompanionBinding.h"
#include "speech/widgets/SoundServerStatus.h"
#include "speech/widgets/SpeechBinding.h"
#include "study/StudyClock.h"
#include "study/StudyService.h"
#include "study/widgets/StudyBinding.h"
#include "study/widgets/StudyThread.h"
#include "volume/SoundServerMixer.h"
#include "volume/widgets/VolumeBinding.h"

#include <QLabel>

namespace cardeon::app {

// Assembles the running program around the main window. The constructor settles only the clocks
// and the study thread; create() then builds the bindings and connects them, and the remaining
// calls pass the window's requests on to the binding concerned. Those calls use the bindings
// unchecked, so create() has to come first. The bindings hold references to one another and
// callbacks into this object, which is why both the order of building and the order of release
// matter.
ProgramParts::ProgramParts(shell::SettingsStore &settings, shell::SettingsBlock &settingsBlock,
    shell::UserMessages &messages, ProgramServices services)
    : m_settings(settings)
    , m_settingsBlock(settingsBlock)
    , m_messages(messages)
    , m_lessonClock(std::move(services.lessonClock))
{
    // The lesson clock is owned here only until createBindings() moves it into the lesson binding.
    if (!m_lessonClock)
        m_lessonClock = std::make_unique<lesson::TimerLessonClock>();
    const study::StudyClock *studyClock = services.studyClock;
    // A study clock handed in is borrowed, not owned, so the caller keeps it alive. Without one,
    // m_systemStudyClock owns the clock that the study thread is given.
    if (!studyClock) {
        m_systemStudyClock = std::make_unique<study::SystemStudyClock>();
        studyClock = m_systemStudyClock.get();
    }
    m_studyThread = std::make_unique<study::StudyThread>(
        services.studyDatabase.isEmpty() ? study::StudyService::defaultDatabasePath() : services.studyDatabase,
        *studyClock);
}

// Each part goes before those it uses. The import's callback reaches the deck and the study, the
// study refers to the lesson and the deck, and the export to the lesson and the speech. The study
// thread comes last because the study binding refers to it and the import replays histories
// through it. If create() never ran, the bindings are null and their resets do nothing.
ProgramParts::~ProgramParts()
{
    m_import.reset(); // cancels a running import and waits for it
    m_study.reset();
    m_companion.reset();
    m_shadowing.reset(); // its takes and speech requests go before the speech does
    m_export.reset(); // cancels a running export and waits for it: it uses the engine
    m_lesson.reset();
    m_speech.reset();
    m_volume.reset();
    m_deck.reset();
    m_studyThread.reset(); // writes the grades the disk refused so far, if it can now
}

std::unique_ptr<shell::MainWindow> ProgramParts::makeMainWindow(shell::SettingsStore &settings,
    shell::SettingsBlock &settingsBlock, shell::UserMessages &messages, ProgramServices services)
{
    // The window and its parts get references to the same settings and messages, so these must
    // outlive the window, which takes ownership of the parts.
    return std::make_unique<shell::MainWindow>(settings, settingsBlock, messages,
        std::make_unique<ProgramParts>(settings, settingsBlock, messages, std::move(services)));
}

void ProgramParts::create(shell::MainWindow &window)
{
    // wire() dereferences the bindings, so they must all exist before it runs.
    createBindings(window);
    wire(window);
}

void ProgramParts::createBindings(shell::MainWindow &window)
{
    const shell::MainWindowControls &c = window.controls();
    shell::CommandDispatcher &commands = window.commands();
    m_deck = std::make_unique<deck::DeckBinding>(
        c, m_settings, commands, m_messages, std::make_unique<deck::QtDataFileDesktop>(), &window);
    m_volume = std::make_unique<volume::VolumeBinding>(
        c.muteButton, commands, m_messages, std::make_unique<volume::SoundServerMixer>());
    // The status bar follows whichever of speech and the mixer last met the sound server.
    QLabel *status = c.soundServerStatus;
    // The label is the context object of the connection, so Qt drops the connection when the label
    // is destroyed and the captured pointer is not used after that.
    QObject::connect(m_volume.get(), &volume::VolumeBinding::soundServerChanged, status,
        [status](bool reachable) { status->setText(reachable ? QString() : speech::noSoundServerText()); });
    auto engine = makeSpeechEngine();
    // Has to come before the engine is moved into the speech binding, which leaves the local
    // pointer empty.
    speech::showSoundServerState(*engine, *c.soundServerStatus);
    // The field callback asks m_deck at the time of the call, so speech gets the page then
    // current. It also means the deck must be there for as long as speech can ask.
    m_speech = std::make_unique<speech::SpeechBinding>(
        speech::SpeechBinding::Controls { c.firstEdit, c.secondEdit, c.speechStatus },
        speech::SpeechBinding::Services { m_settings, m_settingsBlock, commands, m_messages }, std::move(engine),
        [this](int field) { return m_deck->currentField(field); }, &window);
    // Moves the lesson clock out and leaves m_lessonClock empty, so create() suits a single call
    // on each object.
    m_lesson = std::make_unique<lesson::LessonBinding>(*m_deck, *m_speech,
        lesson::LessonBinding::Services { m_settings, commands, m_messages }, std::move(m_lessonClock), &window);
    m_export = std::make_unique<lessonexport::LessonExportBinding>(
        *m_deck, *m_speech, *m_lesson, lessonexport::LessonExportBinding::Services { commands, m_messages }, &window);
    m_companion = std::make_unique<speech::CompanionBinding>(commands, m_settings, &window);
    m_study = std::make_unique<study::StudyBinding>(*m_deck, *m_lesson, *m_studyThread,
        study::StudyBinding::Services { m_settings, commands, m_messages }, c.studyStatus, &window);
    // The study's figures share their status bar part with speech's passing message.
    QObject::connect(m_speech.get(), &speech::SpeechBinding::statusMessageEnded, m_study.get(),
        &study::StudyBinding::showFiguresAgain);
    m_study->refreshOnceShown(&window);
    // The export is built before the study because the order of building follows other needs, so
    // its source of due pages is supplied afterwards. The callback asks for them anew on each use.
    m_export->setDuePages([this] { return m_study->reviewPages(); });
    m_shadowing = std::make_unique<recording::ShadowingBinding>(
        recording::ShadowingBinding::Controls { c.firstEdit, c.soundServerStatus, &window },
        recording::ShadowingBinding::Services { m_settings, commands }, *m_speech,
        [this] {
            return recording::ShadowingBinding::Page { m_deck->currentField(2), m_deck->currentField(3),
                m_deck->dataFilePath() };
        },
        std::make_unique<recording::TakeStore>(recording::TakeStore::defaultFolder(), 200));
    // Hands the import's histories to the study thread as a job. They are moved into the job, so
    // it does not depend on the importer's copy. The service's messages are taken in the same job,
    // straight after the import, and travel back paired with its result; done then receives both.
    const auto replay = [this](std::vector<study::PageHistory> histories, QObject *context,
                            std::function<void(study::ImportedHistories, QStringList)> done) {
        m_studyThread->runLater(
            [histories = std::move(histories)](study::StudyService &service) {
                const study::ImportedHistories imported = service.importHistories(histories);
                return std::pair(imported, service.takeMessages());
            },
            context,
            [done = std::move(done)](
                std::pair<study::ImportedHistories, QStringList> answer) { done(answer.first, answer.second); });
    };
    m_import = std::make_unique<import::ImportBinding>(
        import::ImportBinding::Services { m_settings, commands, m_messages, replay },
        [this](const QString &deck) {
            // The imported deck is opened with a comma whatever its name, unlike openDeckFile(),
            // which goes by the file name. The status is refreshed after the deck is open, so that
            // it is worked out for the new deck.
            m_deck->openDeck(deck, ',');
            m_study->refreshStatus();
        },
        &window);
}

void ProgramParts::wire(shell::MainWindow &window)
{
    shell::CommandDispatcher &commands = window.commands();
    // The guards are callbacks rather than stored values, so a check sees the state of the lesson,
    // the speech and the voice dialog at that moment.
    commands.setGuardState({ [this] { return m_lesson->running(); }, [this] { return m_speech->speechIdle(); },
        [this] { return m_speech->voiceDialogClosed(); } });
    // Stop ends a running lesson before the speech stops, so the end of that speech finds no
    // lesson to go on with.
    commands.setAction(shell::CommandId::Stop, [this, &commands] {
        m_lesson->requestStop();
        // StopSpeech is a command of its own, so the preview below can silence speech without
        // asking a lesson to stop.
        commands.send(shell::CommandId::StopSpeech);
    });

    shell::IndicatorLamp &lamp = window.lamp();
    QObject::connect(
        m_speech.get(), &speech::SpeechBinding::audioPlayingChanged, &lamp, &shell::IndicatorLamp::setAudioPlaying);
    QObject::connect(
        m_lesson.get(), &lesson::LessonBinding::activeChanged, &lamp, &shell::IndicatorLamp::setLessonActive);

    // The page editor's preview speaks as the speak buttons do: not during a lesson or over speech.
    m_deck->setPreviewSpeaker([this, &commands](int field, const QString &text) {
        // The permission to read the first language stands for both fields, so a preview of the
        // second one is held back under the same conditions.
        if (!commands.allows(shell::CommandId::ReadFirst))
            return;
        // Earlier speech is stopped before the language changes, so the switch and the new text do
        // not meet an utterance still under way.
        commands.send(shell::CommandId::StopSpeech);
        speech::SpeechController &controller = m_speech->controller();
        // Field 2 is spoken as the first language, and any other field as the second.
        controller.switchTo(field == 2 ? speech::Language::First : speech::Language::Second);
        controller.speakText(speech::cutToUtf8Bytes(text));
    });

    mouth::MouthView *mouthView = window.controls().mouthView;
    // The mouth view has two sources in the speech binding: one signal brings the mouth records,
    // the other whether the voice looks male.
    QObject::connect(m_speech.get(), &speech::SpeechBinding::mouthChanged, mouthView, &mouth::MouthView::setRecord);
    QObject::connect(m_speech.get(), &speech::SpeechBinding::voiceLookChanged, mouthView, &mouth::MouthView::setMale);
}

void ProgramParts::showMuteState() { m_volume->initMuteButton(); }

void ProgramParts::loadDeck() { m_deck->startUp(); }

bool ProgramParts::setUpVoices() { return m_speech->setUpVoices(); }

void ProgramParts::createVolumeKnobs(shell::MainWindow &window)
{
    m_volume->createKnobs(window.clientArea());
    // The list is read only after createKnobs() has made the controls; each is then handed to the
    // window to host.
    for (QWidget *control : m_volume->createdControls())
        window.hostControl(control);
}

void ProgramParts::readLessonSettings()
{
    // The lesson and the study each read their own part, so a change to the stored settings
    // reaches both through this one call.
    m_lesson->readSettings();
    m_study->readSettings();
}

void ProgramParts::startCompanion() { m_companion->start(); }

void ProgramParts::openDeckFile(const QString &path) { m_deck->openDeck(path, deck::delimiterForFileName(path)); }

void ProgramParts::endLessonForClose() { m_lesson->endForClose(); }

void ProgramParts::stopSpeechForClose() { m_speech->stopForClose(); }

QString ProgramParts::dataFilePath() const { return m_deck->dataFileToStore(); }

void ProgramParts::writeExitRecord() { m_speech->writeExitRecord(); }

void ProgramParts::closeVoice() { m_speech->closeVoice(); }

} // namespace cardeon::app
