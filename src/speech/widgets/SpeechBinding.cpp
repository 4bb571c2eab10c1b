// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech/widgets/SpeechBinding.h"

#include "Art.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechController.h"
#include "speech/SpeechEngine.h"
#include "speech/widgets/VoiceDialog.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>

#include <utility>

namespace cardeon::speech {

namespace {

constexpr int firstLanguageField = 2;
constexpr int secondLanguageField = 3;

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

void setBusyCursor(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

const char *lampPicture(Lamp lamp)
{
    switch (lamp) {
    case Lamp::Red:
        return "RED";
    case Lamp::Yellow:
        return "YELLOW";
    case Lamp::Blue:
        break;
    }
    return "BLUE";
}

} // namespace

SpeechBinding::SpeechBinding(shell::MainWindowContext &context, std::function<QString(int)> pageField, QObject *parent)
    : SpeechBinding(context, std::move(pageField), std::make_unique<EspeakEngine>(), parent)
{
}

SpeechBinding::SpeechBinding(shell::MainWindowContext &context, std::function<QString(int)> pageField,
    std::unique_ptr<SpeechEngine> engine, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_pageField(std::move(pageField))
    , m_engine(std::move(engine))
    , m_dialogRunner([](VoiceDialog &dialog) { dialog.exec(); })
{
    SpeechHost host;
    host.editText = [this](Language language) { return editText(language); };
    host.pageField = [this](Language language) {
        return m_pageField ? m_pageField(language == Language::First ? firstLanguageField : secondLanguageField)
                           : QString();
    };
    host.lessonRunning = [this] { return m_lessonRunning && m_lessonRunning(); };
    host.setBusy = setBusyCursor;
    m_controller = std::make_unique<SpeechController>(*m_engine, *m_context.settings, std::move(host));

    connect(m_controller.get(), &SpeechController::lampChanged, this, &SpeechBinding::showLamp);
    connect(m_controller.get(), &SpeechController::mouthChanged, this, &SpeechBinding::mouthChanged);
    connect(m_controller.get(), &SpeechController::voiceLookChanged, this, &SpeechBinding::voiceLookChanged);
    connect(m_controller.get(), &SpeechController::speechEnded, this, &SpeechBinding::speechEnded);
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
    SpeechController &c = *m_controller;
    registerCommand(SpeakFirst, [&c] { c.speak(Language::First); });
    registerCommand(SpeakSecond, [&c] { c.speak(Language::Second); });
    registerCommand(UseSecondVoice, [&c] { c.useSecondVoice(); });
    registerCommand(PauseAudio, [&c] { c.pauseAudio(); });
    registerCommand(ResumeAudio, [&c] { c.resumeAudio(); });
    registerCommand(StopSpeech, [&c] { c.stopAudio(); });
    registerCommand(ReadClipboard, [&c] { c.readAloud(readClipboard()); });

    shell::CommandDispatcher *commands = m_context.commands;
    registerCommand(PauseOrResume, [&c, commands] { commands->send(c.speechPaused() ? ResumeAudio : PauseAudio); });
    // The lesson, created later, replaces this with one that also asks a running lesson to stop.
    registerCommand(Stop, [commands] { commands->send(StopSpeech); });
    registerCommand(ReadFirst, [commands] {
        commands->send(StopSpeech);
        commands->send(SpeakFirst);
    });
    registerCommand(ReadSecond, [commands] {
        commands->send(StopSpeech);
        commands->send(SpeakSecond);
    });
    registerCommand(FirstVoiceSettings, [this] { runVoiceDialog(Language::First); });
    registerCommand(SecondVoiceSettings, [this] { runVoiceDialog(Language::Second); });
}

void SpeechBinding::registerCommand(std::uint16_t id, std::function<void()> action)
{
    if (m_context.commands)
        m_context.commands->setAction(id, std::move(action));
}

bool SpeechBinding::setUpVoices()
{
    const bool tagged = m_context.settingsBlock && m_context.settingsBlock->taggedText != 0;
    if (m_controller->setUpVoices(tagged))
        return true;
    if (m_context.messages)
        m_context.messages->inform(QStringLiteral("Text-To-Speechエンジンをインストールしてください。"));
    return false;
}

bool SpeechBinding::speechIdle() const { return m_controller->speechIdle(); }

bool SpeechBinding::voiceDialogClosed() const { return m_controller->voiceDialogClosed(); }

void SpeechBinding::setLessonRunning(std::function<bool()> lessonRunning)
{
    m_lessonRunning = std::move(lessonRunning);
}

std::uint64_t SpeechBinding::lastSpeakRequest() const { return m_controller->lastSpeakRequest(); }

std::uint64_t SpeechBinding::completedThrough() const { return m_controller->completedThrough(); }

void SpeechBinding::stopForClose() { m_controller->resetForClose(); }

void SpeechBinding::writeExitRecord()
{
    m_controller->writeExitMode();
    if (m_context.settingsBlock) {
        m_context.settingsBlock->currentVoiceId = m_controller->currentVoiceId();
        m_context.settingsBlock->taggedText = m_controller->taggedText() ? 1 : 0;
    }
}

void SpeechBinding::closeVoice() { m_controller->closeVoice(); }

void SpeechBinding::setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }

void SpeechBinding::showLamp(Lamp lamp)
{
    if (m_context.controls && m_context.controls->indicatorLamp)
        m_context.controls->indicatorLamp->setPixmap(art::pixmap(QString::fromLatin1(lampPicture(lamp))));
}

void SpeechBinding::runVoiceDialog(Language language)
{
    VoiceDialog dialog(*m_controller, language, m_context.window);
    if (m_dialogRunner)
        m_dialogRunner(dialog);
}

QString SpeechBinding::editText(Language language) const
{
    if (!m_context.controls)
        return {};
    const QPlainTextEdit *edit
        = language == Language::First ? m_context.controls->firstEdit : m_context.controls->secondEdit;
    return edit ? edit->toPlainText() : QString();
}

} // namespace cardeon::speech
