// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/SpeechBinding.h"

#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsBlock.h"
#include "shell/UserMessages.h"
#include "shell/widgets/MenuActions.h"
#include "speech/BestVoiceMatch.h"
#include "speech/SpeechController.h"
#include "speech/SpeechEngine.h"
#include "speech/SpeechText.h"
#include "speech/widgets/FuriganaBinding.h"
#include "speech/widgets/VoiceDialog.h"
#include "speech/widgets/WordHighlight.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>

#include <utility>

namespace cardeon::speech {

namespace {

// Ties the speech controller and engine to the main window: commands arrive through the
// dispatcher, text comes from the edit fields, the page or the clipboard, and results leave as
// signals, a status text and a word mark. The constructor registers the commands last, because
// their handlers use the controller, highlight and furigana parts built before. A speak command
// goes to the controller, and the serial it yields is handed to the highlight; wordHeard then
// moves the mark and speechEnded ends it. setUpVoices reads the tagged flag from the settings
// block, and writeExitRecord puts it back.
constexpr int firstLanguageField = 2;
constexpr int secondLanguageField = 3;

// The first member tells whether the clipboard could be reached, the second holds its text if
// there is any. A copied picture without text gives true and no text; only a missing clipboard
// gives false.
ClipboardContent readClipboard()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return { false, std::nullopt };
    // An emptied clipboard may hold no data at all: that is nothing copied, not a failure.
    const QMimeData *mime = clipboard->mimeData(QClipboard::Clipboard);
    if (!mime || !mime->hasText())
        return { true, std::nullopt };
    return { true, mime->text() };
}

// Qt keeps override cursors on a stack, so each call with true needs one with false; an unmatched
// one leaves the wait cursor standing.
void setBusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

SpeechBinding::SpeechBinding(const Controls &controls, const Services &services, std::unique_ptr<SpeechEngine> engine,
    std::function<QString(int)> pageField, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_services(services)
    , m_dialogOwner(dialogOwner)
    , m_pageField(std::move(pageField))
    , m_engine(std::move(engine))
    , m_dialogRunner([](VoiceDialog &dialog) { dialog.exec(); })
{
    SpeechHost host;
    // The host's callbacks read the fields when they are called, not now, so the controller gets
    // the text as it stands at that moment.
    host.editText = [this](Language language) { return editText(language); };
    host.pageField = [this](Language language) {
        // Calling an empty std::function throws, so a binding made without pageField yields empty
        // text instead.
        return m_pageField ? m_pageField(language == Language::First ? firstLanguageField : secondLanguageField)
                           : QString();
    };
    host.setBusy = setBusyCursor;
    m_controller = std::make_unique<SpeechController>(*m_engine, m_services.settings, std::move(host));

    // Direct slots run in the order of connection, so the binding's own speechEnded goes out
    // before the highlight lets go of the request.
    connect(m_controller.get(), &SpeechController::audioPlayingChanged, this, &SpeechBinding::audioPlayingChanged);
    connect(m_controller.get(), &SpeechController::mouthChanged, this, &SpeechBinding::mouthChanged);
    connect(m_controller.get(), &SpeechController::voiceLookChanged, this, &SpeechBinding::voiceLookChanged);
    connect(m_controller.get(), &SpeechController::speechEnded, this, &SpeechBinding::speechEnded);
    m_highlight = std::make_unique<WordHighlight>(&m_services.settings);
    connect(m_controller.get(), &SpeechController::speechEnded, m_highlight.get(), &WordHighlight::speechEnded);
    // The engine tells of each word as its sound reaches the listener: the mark moves at once.
    connect(m_engine.get(), &SpeechEngine::wordHeard, m_highlight.get(), &WordHighlight::showWord);
    // What was left out of a long clipboard text is said while that text is read.
    connect(m_controller.get(), &SpeechController::speechEnded, this, [this] {
        // A request can end while later ones still wait, so the message stays until nothing is
        // left to say.
        if (m_controller->speechIdle())
            endStatusMessage();
    });
    // The stored choice is read first, since showHighlightChoice copies it into the menu's check
    // mark.
    m_highlight->readSetting();
    showHighlightChoice();
    std::vector<FuriganaBinding::Field> furiganaFields;
    if (m_controls.firstEdit)
        furiganaFields.push_back({ m_controls.firstEdit, Language::First });
    if (m_controls.secondEdit)
        furiganaFields.push_back({ m_controls.secondEdit, Language::Second });
    // The callback asks the engine for its voices and the controller for the chosen one, so both
    // must exist by now.
    m_furigana = std::make_unique<FuriganaBinding>(
        std::move(furiganaFields), m_services.settings, m_services.commands,
        [this](Language language) { return voiceIsJapanese(language); }, m_dialogOwner);
    registerCommands();
}

SpeechBinding::~SpeechBinding()
{
    // The controller refers to the engine: it goes first.
    m_controller.reset();
    m_engine.reset();
}

void SpeechBinding::registerCommands()
{
    using namespace shell::CommandId;
    // The handlers hold a reference to the controller object, not to the unique_ptr: putting
    // another controller into m_controller later would leave them with the old one.
    SpeechController &c = *m_controller;
    registerCommand(SpeakFirst, [this] { speakAndFollow(Language::First); });
    registerCommand(SpeakSecond, [this] { speakAndFollow(Language::Second); });
    registerCommand(UseSecondVoice, [&c] { c.useSecondVoice(); });
    registerCommand(PauseAudio, [this, &c] {
        // The sound is held first, so that a word reported during the call loses its mark in
        // setPaused.
        c.pauseAudio();
        m_highlight->setPaused(true);
    });
    registerCommand(ResumeAudio, [this, &c] {
        // The highlight is released before the sound, or showWord would drop a word reported
        // during resumeAudio.
        m_highlight->setPaused(false);
        c.resumeAudio();
    });
    registerCommand(StopSpeech, [this, &c] {
        c.stopAudio();
        m_highlight->speechStopped();
    });
    registerCommand(ReadClipboard, [this] { readClipboardAloud(); });

    shell::CommandDispatcher *commands = &m_services.commands;
    // Sent as a command rather than called on the controller, so that the handlers above update
    // the highlight too.
    registerCommand(PauseOrResume, [&c, commands] { commands->send(c.speechPaused() ? ResumeAudio : PauseAudio); });
    registerCommand(ReadFirst, [commands] {
        // The stop goes first, so that the new reading replaces the current one.
        commands->send(StopSpeech);
        commands->send(SpeakFirst);
    });
    registerCommand(ReadSecond, [commands] {
        commands->send(StopSpeech);
        commands->send(SpeakSecond);
    });
    registerCommand(FirstVoiceSettings, [this] { runVoiceDialog(Language::First); });
    registerCommand(SecondVoiceSettings, [this] { runVoiceDialog(Language::Second); });
    registerCommand(WordHighlightOnOff, [this] {
        m_highlight->switchOnOrOff();
        showHighlightChoice();
    });
}

// The field's words are marked only when the field's own text is what is spoken; an empty field
// reads the page's stored text, which the window does not show there.
void SpeechBinding::speakAndFollow(Language language)
{
    // speak must come before lastSpeakRequest, which names the request just made. With no voice
    // open the serial is 0, and follow then follows nothing.
    m_controller->speak(language);
    m_highlight->setPaused(m_controller->speechPaused());
    QPlainTextEdit *field = editOf(language);
    m_highlight->follow(field && !field->toPlainText().isEmpty() ? field : nullptr, m_controller->lastSpeakRequest());
}

void SpeechBinding::readClipboardAloud()
{
    // No field shows the clipboard's text, so the highlight is not told to follow it. A text read
    // in full also takes away the message left by an earlier, cut one.
    const bool cut = m_controller->readAloud(readClipboard());
    if (!cut) {
        endStatusMessage();
        return;
    }
    if (!m_controls.status)
        return;
    // The status bar's part is narrow: a few words there, the whole sentence in its tip.
    const int kept = int(MaxClipboardCharacters);
    // tr puts the count in place of %Ln in the locale's own number format, so 1000 may appear as
    // 1,000.
    m_controls.status->setText(tr("先頭%Ln字のみ", "", kept));
    m_controls.status->setToolTip(tr("クリップボードの文章が長いため、最初の%Ln文字だけを読み上げます。", "", kept));
    m_statusMessage = true;
}

// Only the binding's own message is taken away; another subsystem's text in the part stays.
void SpeechBinding::endStatusMessage()
{
    if (!m_statusMessage)
        return;
    // The flag falls before the signal goes out, so a slot that leads back here finds nothing to
    // end. The label is emptied first as well, leaving it free for the listener's text.
    m_statusMessage = false;
    if (m_controls.status) {
        m_controls.status->clear();
        m_controls.status->setToolTip(QString());
    }
    emit statusMessageEnded();
}

void SpeechBinding::showHighlightChoice()
{
    // Without such a menu entry there is nothing to update. setChecked sends toggled but not
    // triggered.
    if (QAction *action = shell::menuAction(m_dialogOwner, shell::CommandId::WordHighlightOnOff)) {
        action->setCheckable(true);
        action->setChecked(m_highlight->switchedOn());
    }
}

void SpeechBinding::registerCommand(std::uint16_t id, std::function<void()> action)
{
    m_services.commands.setAction(id, std::move(action));
}

bool SpeechBinding::setUpVoices()
{
    if (m_controller->setUpVoices(m_services.settingsBlock.taggedText != 0)) {
        // The furigana part depends on whether a field's voice is Japanese, which the voice set-up
        // may have changed.
        m_furigana->refresh();
        return true;
    }
    m_services.messages.inform(tr("Text-To-Speechエンジンをインストールしてください。"));
    return false;
}

bool SpeechBinding::speechIdle() const { return m_controller->speechIdle(); }

bool SpeechBinding::voiceDialogClosed() const { return m_controller->voiceDialogClosed(); }

std::uint64_t SpeechBinding::lastSpeakRequest() const { return m_controller->lastSpeakRequest(); }

std::uint64_t SpeechBinding::completedThrough() const { return m_controller->completedThrough(); }

void SpeechBinding::stopForClose() { m_controller->resetForClose(); }

void SpeechBinding::writeExitRecord()
{
    m_controller->writeExitMode();
    m_services.settingsBlock.currentVoiceId = m_controller->currentVoiceId();
    // Stored as 1 or 0; setUpVoices takes any nonzero value as true.
    m_services.settingsBlock.taggedText = m_controller->taggedText() ? 1 : 0;
}

void SpeechBinding::closeVoice() { m_controller->closeVoice(); }

void SpeechBinding::setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }

void SpeechBinding::runVoiceDialog(Language language)
{
    VoiceDialog dialog(*m_controller, language, m_dialogOwner);
    // The test box dies with the dialog; the highlight holds it by QPointer, so words heard later
    // mark nothing.
    connect(&dialog, &VoiceDialog::testSpoken, m_highlight.get(), &WordHighlight::follow);
    if (m_dialogRunner)
        m_dialogRunner(dialog);
    // The dialog may have changed to or from a Japanese voice.
    m_furigana->refresh();
}

bool SpeechBinding::voiceIsJapanese(Language language) const
{
    // No match counts as not Japanese. The prefix test takes both "ja" and "ja-JP".
    const std::optional<VoiceInfo> voice
        = bestVoiceMatch(m_engine->voices(), m_controller->voiceSettings().of(language).id);
    return voice && voice->language.startsWith(u"ja");
}

QPlainTextEdit *SpeechBinding::editOf(Language language) const
{
    return language == Language::First ? m_controls.firstEdit : m_controls.secondEdit;
}

QString SpeechBinding::editText(Language language) const
{
    const QPlainTextEdit *edit = editOf(language);
    return edit ? edit->toPlainText() : QString();
}

} // namespace cardeon::speech
