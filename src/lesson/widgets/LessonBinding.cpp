// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/widgets/LessonBinding.h"

#include "lesson/LessonRunner.h"
#include "lesson/TimerLessonClock.h"
#include "lesson/widgets/LessonSettingsDialog.h"
#include "lesson/widgets/WindowLessonHost.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "speech/widgets/SpeechBinding.h"

#include <QMainWindow>

namespace cardeon::lesson {

LessonBinding::LessonBinding(
    shell::MainWindowContext &context, deck::DeckBinding &deck, speech::SpeechBinding &speech, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_host(std::make_unique<WindowLessonHost>(context, deck, speech, m_settings))
    , m_clock(std::make_unique<TimerLessonClock>())
    , m_runner(std::make_unique<LessonRunner>(*m_host, *m_clock))
{
    namespace id = shell::CommandId;
    if (m_context.commands) {
        m_context.commands->setAction(id::Stop, [this] { stop(); });
        m_context.commands->setAction(id::LessonSettings, [this] { openSettingsDialog(); });
        m_context.commands->setAction(id::LessonInPageOrder, [this] { m_runner->start(LessonOrder::PageOrder); });
        m_context.commands->setAction(id::LessonInRandomOrder, [this] { m_runner->start(LessonOrder::Random); });
    }
    speech.setLessonRunning([this] { return running(); });
    connect(&speech, &speech::SpeechBinding::speechEnded, this,
        [this](std::uint64_t completedThrough) { m_runner->speechEnded(completedThrough); });
}

// The runner goes first: it cancels its wake on the clock it borrows.
LessonBinding::~LessonBinding() { m_runner.reset(); }

void LessonBinding::readSettings()
{
    if (m_context.settings)
        m_settings.read(*m_context.settings);
}

bool LessonBinding::running() const { return m_runner->running(); }

void LessonBinding::endForClose() { m_runner->endForClose(); }

void LessonBinding::stop()
{
    // The lesson ends before the speech stops, so the end of that speech finds no lesson to go on.
    m_runner->requestStop();
    if (m_context.commands)
        m_context.commands->send(shell::CommandId::StopSpeech);
}

void LessonBinding::openSettingsDialog()
{
    if (!m_context.settings)
        return;
    LessonSettingsDialog dialog(m_settings, *m_context.settings, m_context.window);
    dialog.exec();
}

} // namespace cardeon::lesson
