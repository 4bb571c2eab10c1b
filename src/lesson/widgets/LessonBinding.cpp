// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/widgets/LessonBinding.h"

#include "lesson/LessonClock.h"
#include "lesson/LessonRunner.h"
#include "lesson/widgets/LessonSettingsDialog.h"
#include "lesson/widgets/WindowLessonHost.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "speech/widgets/SpeechBinding.h"

namespace cardeon::lesson {

// Connects lessons to the main window. Commands open the settings dialog or start the runner,
// which acts on the window through the host and waits on the clock; the host's callback turns the
// state of a lesson into activeChanged. The host refers to m_settings itself, so values read from
// the store or changed in the dialog need no handing over. The host and the clock must exist
// before the runner that borrows them, which the member order in the class ensures.
LessonBinding::LessonBinding(deck::DeckBinding &deck, speech::SpeechBinding &speech, const Services &services,
    std::unique_ptr<LessonClock> clock, QWidget *dialogOwner, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_dialogOwner(dialogOwner)
    , m_host(std::make_unique<WindowLessonHost>(deck, speech, services.commands, services.messages, m_settings,
          [this](bool active) { emit activeChanged(active); }))
    , m_clock(std::move(clock))
    , m_runner(std::make_unique<LessonRunner>(*m_host, *m_clock))
{
    namespace id = shell::CommandId;
    shell::CommandDispatcher &commands = m_services.commands;
    commands.setAction(id::LessonSettings, [this] { openSettingsDialog(); });
    commands.setAction(id::LessonInPageOrder, [this] { m_runner->start(LessonOrder::PageOrder); });
    commands.setAction(id::LessonInRandomOrder, [this] { m_runner->start(LessonOrder::Random); });
    connect(&speech, &speech::SpeechBinding::speechEnded, this,
        [this](std::uint64_t completedThrough) { m_runner->speechEnded(completedThrough); });
}

// The runner goes first: it cancels its wake on the clock it borrows.
LessonBinding::~LessonBinding() { m_runner.reset(); }

void LessonBinding::readSettings() { m_settings.read(m_services.settings); }

bool LessonBinding::running() const { return m_runner->running(); }

void LessonBinding::endForClose() { m_runner->endForClose(); }

void LessonBinding::requestStop() { m_runner->requestStop(); }

bool LessonBinding::startReview(std::vector<int> pages, std::chrono::milliseconds gradeWait)
{
    return m_runner->startReview(std::move(pages), gradeWait);
}

void LessonBinding::pageGraded() { m_runner->pageGraded(); }

bool LessonBinding::reviewing() const { return m_runner->reviewing(); }

void LessonBinding::openSettingsDialog()
{
    // The dialog works on m_settings itself, not on a copy, so its changes are in memory when
    // exec() returns. Until then exec() runs an event loop, and speech ends and timer wakes still
    // arrive.
    LessonSettingsDialog dialog(m_settings, m_services.settings, m_dialogOwner);
    dialog.exec();
}

} // namespace cardeon::lesson
