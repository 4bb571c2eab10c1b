// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Art.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsBlock.h"
#include "shell/widgets/IndicatorLamp.h"
#include "speech/EspeakEngine.h"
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

// The speech binding in a window of its own, with the fields it reads and the lamp it drives, the
// real command table with the guards and the stop wired as the program wires them outside a
// lesson, a private settings file and recorded message boxes. Without an engine given, the
// binding uses the program's own.
struct SpeechBindingRig
{
    explicit SpeechBindingRig(std::unique_ptr<speech::SpeechEngine> engine = nullptr)
    {
        firstEdit = new QPlainTextEdit(&window);
        secondEdit = new QPlainTextEdit(&window);
        status = new QLabel(&window);
        lampLabel = new QLabel(&window);
        lampLabel->setPixmap(art::pixmap(QStringLiteral("BLUE")));
        lamp.showOn(lampLabel);
        auto fieldOf = [this](int field) { return fields.value(field); };
        binding
            = std::make_unique<speech::SpeechBinding>(speech::SpeechBinding::Controls { firstEdit, secondEdit, status },
                speech::SpeechBinding::Services { settings.store(), block, commands, messages },
                engine ? std::move(engine) : std::make_unique<speech::EspeakEngine>(), fieldOf, &window);
        QObject::connect(
            binding.get(), &speech::SpeechBinding::audioPlayingChanged, &lamp, &shell::IndicatorLamp::setAudioPlaying);
        commands.setAction(shell::CommandId::Stop, [this] { commands.send(shell::CommandId::StopSpeech); });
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
    // A lesson starts or ends, as the guards and the lamp see it.
    void setLessonRunning(bool running)
    {
        lessonRunning = running;
        lamp.setLessonActive(running);
    }
    QImage lampImage() const { return lampLabel->pixmap().toImage(); }
    static QImage picture(const char *name) { return art::pixmap(QString::fromLatin1(name)).toImage(); }

    QMainWindow window;
    QPlainTextEdit *firstEdit = nullptr;
    QPlainTextEdit *secondEdit = nullptr;
    QLabel *status = nullptr; // the status bar's part for speech
    QLabel *lampLabel = nullptr;
    shell::IndicatorLamp lamp;
    shell::SettingsBlock block;
    TestSettings settings;
    RecordingMessages messages;
    shell::CommandDispatcher commands;
    QMap<int, QString> fields;
    bool lessonRunning = false;
    std::unique_ptr<speech::SpeechBinding> binding;
};

} // namespace cardeon::test
