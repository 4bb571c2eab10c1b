// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/widgets/ShadowingBinding.h"

#include "recording/FeedbackText.h"
#include "recording/PhraseCheckThread.h"
#include "recording/ShadowingSettings.h"
#include "recording/TakeSoundServer.h"
#include "recording/TakeStore.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "speech/widgets/SpeechBinding.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace cardeon::recording {

namespace {

// A model that has not started by then will not.
constexpr int ModelStartMilliseconds = 3000;
// The period of the timer that moves the word mark during playback, so a word's mark can lag its
// sound by about this long.
constexpr int FollowMilliseconds = 30;
// The longest connectServer() lets a connection attempt take before the sound server counts as
// absent.
constexpr int ConnectMilliseconds = 1500;

} // namespace

// Wires the signals that drive the steps: the model's audio state goes to onAudio(), the watch
// timer stands in for audio that never starts, and the two commands enter through the dispatcher.
// No server connection or recognizer is made here; both wait until a command needs them.
ShadowingBinding::ShadowingBinding(const Controls &controls, const Services &services, speech::SpeechBinding &speech,
    std::function<Page()> currentPage, std::unique_ptr<TakeStore> store, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_services(services)
    , m_speech(speech)
    , m_currentPage(std::move(currentPage))
    , m_store(std::move(store))
{
    auto *panel = new QLabel(controls.window);
    panel->setObjectName(QStringLiteral("ShadowingFeedback"));
    // As a tool window the label floats on its own although it has the main window as parent,
    // which still deletes it.
    panel->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    panel->setWindowTitle(tr("言い返し練習"));
    panel->setAccessibleName(tr("言い返し練習の結果"));
    panel->setWordWrap(true);
    panel->setMargin(8);
    panel->setMinimumWidth(320);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_panel = panel;

    m_modelWatch.setSingleShot(true);
    m_modelWatch.setInterval(ModelStartMilliseconds);
    connect(&m_modelWatch, &QTimer::timeout, this, [this] {
        // The watch is not stopped when audio starts, so a model longer than the interval does
        // reach this point. Only a model that has made no sound is treated as ended.
        if (!m_modelHeard)
            onAudio(false);
    });
    m_takeFollow.setInterval(FollowMilliseconds);
    connect(&m_takeFollow, &QTimer::timeout, this, &ShadowingBinding::followTake);
    connect(&m_speech, &speech::SpeechBinding::audioPlayingChanged, this, &ShadowingBinding::onAudio);
    m_services.commands.setAction(shell::CommandId::Shadow, [this] { startOrStop(); });
    m_services.commands.setAction(shell::CommandId::PlayKeptTake, [this] { playKeptTake(); });
}

// The server and the checker go first, while the members their signals' slots use still exist. The
// panel may already have been deleted with its parent window; the QPointer is then null and the
// delete does nothing.
ShadowingBinding::~ShadowingBinding()
{
    m_server.reset();
    m_checker.reset();
    delete m_panel;
}

QLabel *ShadowingBinding::panel() const { return m_panel.data(); }

// Read from the settings at each call, so a changed margin holds from the next take.
int ShadowingBinding::marginMilliseconds() const
{
    return ShadowingSettings::read(m_services.settings).marginMilliseconds;
}

void ShadowingBinding::startOrStop()
{
    // Any step but Idle means a run is under way, and the same command then ends it.
    if (m_step != Step::Idle) {
        if (m_server) {
            m_server->finishTake();
            m_server->stopPlaying();
        }
        m_takeFollow.stop();
        m_services.commands.send(shell::CommandId::StopSpeech);
        finish();
        return;
    }
    // The page is copied once, and the take is measured, checked and stored against this copy even
    // if the user moves to another page meanwhile.
    m_page = m_currentPage();
    if (m_page.first.trimmed().isEmpty()) {
        say(tr("1st Language が空なので言い返し練習はできません。"));
        return;
    }
    m_words = PhraseWords::of(m_page.first);
    // The old hearing must be dropped before markField() below, which would otherwise underline
    // the last run's missed words again.
    m_hearing.reset();
    m_feedback.clear();
    // Made at the first Latin phrase and then kept, so later runs do not build it again.
    if (!m_checker && PhraseWords::isLatin(m_page.first)) {
        // The recognizer's model loads while the model is said.
        m_checker = std::make_unique<PhraseCheckThread>();
        connect(m_checker.get(), &PhraseCheckThread::checked, this, &ShadowingBinding::onChecked);
    }
    markField(std::nullopt);
    speakModel(Step::SpeakingModel);
}

// Used for both sayings of the model; the step passed in decides what onAudio() does at its end.
// The step and the watch are set before the command is sent, so audio that starts during the send
// is already counted. If the command is refused, the watch moves the run on.
void ShadowingBinding::speakModel(Step next)
{
    m_step = next;
    m_modelHeard = false;
    m_modelWatch.start();
    m_services.commands.send(shell::CommandId::ReadFirst);
}

void ShadowingBinding::onAudio(bool playing)
{
    // Speech outside the two model steps is someone else's and must not start or play a take.
    if (m_step != Step::SpeakingModel && m_step != Step::PlayingModel)
        return;
    if (playing) {
        // The clock starts at the first sound, not at the command, so the voice's start-up time is
        // left out. Sound from 400 ms to 2400 ms after the command gives a model of 2000 ms.
        if (!m_modelHeard)
            m_modelClock.start();
        m_modelHeard = true;
        return;
    }
    m_modelWatch.stop();
    if (m_step == Step::SpeakingModel) {
        m_modelMilliseconds = m_modelHeard ? int(m_modelClock.elapsed()) : 0;
        startTake();
    } else {
        playTake();
    }
}

void ShadowingBinding::startTake()
{
    if (!connectServer()) {
        say(FeedbackText::failure(TakeFailure::NoServer));
        finish();
        return;
    }
    m_step = Step::Recording;
    // As long as the model, and the margin for a slower learner and a later start.
    const int longest = std::max(m_modelMilliseconds, 1000) + marginMilliseconds();
    m_server->startTake(std::chrono::milliseconds(longest));
}

bool ShadowingBinding::connectServer()
{
    if (m_server && !m_server->connectionLost())
        return true;
    // Assigning here destroys a server whose connection was lost, and its signal connections go
    // with it; the new one has to be connected again below.
    m_server = TakeSoundServer::connect(std::chrono::milliseconds(ConnectMilliseconds));
    if (!m_server)
        return false;
    connect(m_server.get(), &TakeSoundServer::takeOpened, this, &ShadowingBinding::onTakeOpened);
    connect(m_server.get(), &TakeSoundServer::takeEnded, this, &ShadowingBinding::onTakeEnded);
    connect(m_server.get(), &TakeSoundServer::playEnded, this, &ShadowingBinding::onPlayEnded);
    return true;
}

void ShadowingBinding::onPlayEnded()
{
    // A playback end that arrives after the run was stopped finds another step and is ignored, so
    // finished() is not emitted twice for it.
    if (m_step == Step::PlayingTake)
        finish();
}

void ShadowingBinding::onTakeOpened()
{
    // The recording text appears when the source has opened, not when it was asked for; an opening
    // that comes after a stop is ignored.
    if (m_step != Step::Recording)
        return;
    say(FeedbackText::recording());
    emit recordingChanged(true);
}

void ShadowingBinding::onTakeEnded(const TakeResult &take)
{
    const bool wasRecording = m_step == Step::Recording;
    emit recordingChanged(false);
    if (!wasRecording)
        return;
    // A failure with no samples leaves the previous take's data in place. A failure with samples
    // still fills the members below, but ends before feedback, so it is neither graded nor stored.
    if (take.failure != TakeFailure::None && take.samples.empty()) {
        say(FeedbackText::failure(take.failure));
        finish();
        return;
    }
    m_take = take;
    m_kept = take.kept();
    m_measures = TakeMeasures::of(take, PhraseWords::spokenUnits(m_page.first), m_modelMilliseconds);
    if (take.failure != TakeFailure::None) {
        say(FeedbackText::failure(take.failure));
        finish();
        return;
    }
    // The checker may remain from an earlier English phrase, so the script of this page is tested
    // again.
    if (m_checker && take.heardSpeech && PhraseWords::isLatin(m_page.first)) {
        m_checkPending = true;
        // The serial ties the answer to this take. The step stays Recording while the check runs,
        // and finish() clears the pending flag, so an answer that comes after a stop is dropped in
        // onChecked().
        m_checkSerial = m_checker->check(PhraseWords::spellings(m_words), m_kept);
        say(FeedbackText::checking());
    } else {
        showFeedback();
    }
}

void ShadowingBinding::onChecked(std::uint64_t serial, const PhraseHearing &hearing)
{
    if (!m_checkPending || serial != m_checkSerial)
        return;
    m_checkPending = false;
    m_hearing = hearing;
    showFeedback();
}

// Reached straight from onTakeEnded() when nothing is checked, or from onChecked(). It shows,
// stores and grades the take, then starts the replay.
void ShadowingBinding::showFeedback()
{
    m_feedback = FeedbackText::summary(m_measures, m_hearing, PhraseWords::spellings(m_words));
    say(m_feedback);
    m_panel->setText(m_feedback);
    if (m_controls.window && m_controls.window->isVisible()) {
        m_panel->adjustSize();
        m_panel->move(m_controls.window->frameGeometry().bottomLeft());
        m_panel->show();
    }
    QAccessibleEvent event(m_panel.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    markField(std::nullopt);
    // Stays empty when the recognizer did not run, which also rules out a grade; an unchecked
    // phrase is not taken for a missed one.
    std::optional<bool> allHeard;
    if (m_hearing && m_hearing->ran)
        allHeard = m_hearing->missedCount() == 0;
    if (m_take.heardSpeech && m_store) {
        m_store->setTakesPerDeck(ShadowingSettings::read(m_services.settings).takesPerDeck);
        const QString error = m_store->save(m_page.deckPath, m_page.first, m_page.second, m_kept);
        // The storage error goes to the status bar only; the panel and feedbackReady() carry the
        // feedback without it.
        if (!error.isEmpty())
            say(m_feedback + QLatin1Char(' ') + error);
    }
    // Graded only while the page is still the one said back.
    if (allHeard && ShadowingSettings::read(m_services.settings).gradesStudy && m_currentPage().first == m_page.first)
        m_services.commands.send(*allHeard ? shell::CommandId::GradeGood : shell::CommandId::GradeAgain);
    emit feedbackReady(m_feedback, allHeard);
    if (!m_take.heardSpeech) {
        finish();
        return;
    }
    speakModel(Step::PlayingModel);
}

bool ShadowingBinding::playKeptTake()
{
    if (m_step != Step::Idle || !m_store)
        return false;
    const Page page = m_currentPage();
    const auto kept = m_store->load(page.deckPath, page.first, page.second);
    if (!kept) {
        say(FeedbackText::noKeptTake());
        return false;
    }
    if (!connectServer()) {
        say(FeedbackText::failure(TakeFailure::NoServer));
        return false;
    }
    m_kept = *kept;
    // Without a hearing there are no word times to follow, so this playback moves no mark.
    m_hearing.reset();
    m_step = Step::PlayingTake;
    // When play() refuses, finish() returns the step to Idle before false is returned; otherwise
    // the next command would be taken for a stop.
    return m_server->play(m_kept) || (finish(), false);
}

void ShadowingBinding::playTake()
{
    if (!m_server || !m_server->play(m_kept)) {
        finish();
        return;
    }
    m_step = Step::PlayingTake;
    m_takeFollow.start();
}

// The take's words, as the recognizer placed them, marked as the take is heard.
void ShadowingBinding::followTake()
{
    // A phrase that was not checked has no hearing, so the timer stops itself at its first tick.
    if (m_step != Step::PlayingTake || !m_server || !m_hearing) {
        m_takeFollow.stop();
        return;
    }
    const int at = m_server->playedMilliseconds() + int(m_take.keepFromFrame * 1000 / TakeSampleRate);
    const int speechAt = at - int(m_take.keepFromFrame * 1000 / TakeSampleRate);
    std::optional<int> playing;
    qsizetype heardIndex = 0;
    for (qsizetype i = 0; i < m_words.size() && i < m_hearing->words.size(); ++i) {
        if (m_hearing->words[i] != PhraseHearing::Word::Heard)
            continue;
        while (heardIndex < m_hearing->heard.size() && m_hearing->heard[heardIndex].spelling != m_words[i].spelling)
            ++heardIndex;
        if (heardIndex >= m_hearing->heard.size())
            break;
        const HeardWord &w = m_hearing->heard[heardIndex++];
        // The end is exclusive, so where one word ends as the next begins, only the next is
        // marked.
        if (speechAt >= w.startMilliseconds && speechAt < w.endMilliseconds)
            playing = int(i);
    }
    markField(playing);
}

// The missed words underlined, and the word of the take being heard marked as speech marks it.
void ShadowingBinding::markField(std::optional<int> playingWord)
{
    QPlainTextEdit *field = m_controls.firstEdit;
    // The words' positions count from the start of m_page.first, so they fit only while the field
    // still holds exactly that text.
    if (!field || field->toPlainText() != m_page.first)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    const auto mark = [&](const PhraseWord &w, const QTextCharFormat &format) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(field->document());
        // The first call sets the anchor and the second extends from it: start 2 and length 4
        // select positions 2 to 6.
        selection.cursor.setPosition(w.start);
        selection.cursor.setPosition(w.start + w.length, QTextCursor::KeepAnchor);
        selection.format = format;
        marks.append(selection);
    };
    if (m_hearing) {
        QTextCharFormat missed;
        missed.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        missed.setUnderlineColor(Qt::red);
        missed.setForeground(QColor(0xb0, 0x00, 0x20));
        for (qsizetype i = 0; i < m_words.size() && i < m_hearing->words.size(); ++i) {
            if (m_hearing->words[i] == PhraseHearing::Word::Missed)
                mark(m_words[i], missed);
        }
    }
    if (playingWord && *playingWord < m_words.size()) {
        QTextCharFormat playing;
        playing.setBackground(field->palette().highlight());
        playing.setForeground(field->palette().highlightedText());
        mark(m_words[*playingWord], playing);
    }
    // Replaces the field's whole list of extra selections, so an empty list removes the old marks.
    // The document's text and formats are untouched.
    field->setExtraSelections(marks);
}

void ShadowingBinding::say(const QString &text)
{
    if (m_controls.status)
        m_controls.status->setText(text);
}

// The common end of a run, whether completed, failed or stopped.
void ShadowingBinding::finish()
{
    // Taken before the step changes; the signal goes out afterwards, so a listener that asks
    // recording() gets false.
    const bool wasRecording = m_step == Step::Recording;
    m_step = Step::Idle;
    m_modelWatch.stop();
    m_takeFollow.stop();
    m_checkPending = false;
    if (wasRecording)
        emit recordingChanged(false);
    // Removes the playing mark only; m_hearing is kept, so the missed words stay underlined after
    // the run.
    markField(std::nullopt);
    // Only the two passing texts are cleared; feedback or a failure's reason stays readable.
    if (m_controls.status
        && (m_controls.status->text() == FeedbackText::recording()
            || m_controls.status->text() == FeedbackText::checking()))
        m_controls.status->clear();
    // Emitted last, with the step already Idle, so a listener may start a new run at once.
    emit finished();
}

} // namespace cardeon::recording
