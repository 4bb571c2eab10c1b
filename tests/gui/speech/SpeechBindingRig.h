// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Art.h"
#include "shell/CommandDispatcher.h"
#include "shell/MainWindowContext.h"
#include "speech/SpeechEngine.h"
#include "speech/widgets/SpeechBinding.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace cardeon::test {

// The speech binding in a window of its own, with the controls it reads and sets, the real
// command table with the guards wired as the main window wires them, a private settings file and
// recorded message boxes. Without an engine given, the binding uses the program's own.
struct SpeechBindingRig
{
    explicit SpeechBindingRig(std::unique_ptr<speech::SpeechEngine> engine = nullptr)
    {
        controls.firstEdit = new QPlainTextEdit(&window);
        controls.secondEdit = new QPlainTextEdit(&window);
        controls.indicatorLamp = new QLabel(&window);
        controls.indicatorLamp->setPixmap(art::pixmap(QStringLiteral("BLUE")));
        context.window = &window;
        context.settings = &settings.store();
        context.commands = &commands;
        context.controls = &controls;
        context.settingsBlock = &block;
        context.messages = &messages;
        auto fieldOf = [this](int field) { return fields.value(field); };
        binding = engine ? std::make_unique<speech::SpeechBinding>(context, fieldOf, std::move(engine))
                         : std::make_unique<speech::SpeechBinding>(context, fieldOf);
        binding->setLessonRunning([this] { return lessonRunning; });
        shell::GuardState guards;
        guards.lessonRunning = [this] { return lessonRunning; };
        guards.speechIdle = [this] { return binding->speechIdle(); };
        guards.voiceDialogClosed = [this] { return binding->voiceDialogClosed(); };
        commands.setGuardState(guards);
    }

    bool waitForSound(int milliseconds = 3000)
    {
        QSignalSpy started(&binding->engine(), &speech::SpeechEngine::audioStarted);
        return started.wait(milliseconds);
    }
    bool waitForIdle(int milliseconds = 3000)
    {
        return QTest::qWaitFor([this] { return binding->speechIdle(); }, milliseconds);
    }
    QImage lampImage() const { return controls.indicatorLamp->pixmap().toImage(); }
    static QImage picture(const char *name) { return art::pixmap(QString::fromLatin1(name)).toImage(); }

    QMainWindow window;
    shell::MainWindowControls controls;
    shell::SettingsBlock block;
    TestSettings settings;
    RecordingMessages messages;
    shell::CommandDispatcher commands;
    shell::MainWindowContext context;
    QMap<int, QString> fields;
    bool lessonRunning = false;
    std::unique_ptr<speech::SpeechBinding> binding;
};

} // namespace cardeon::test
