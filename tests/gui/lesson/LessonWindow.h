// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Art.h"
#include "deck/widgets/DeckBinding.h"
#include "deck/widgets/QtDataFileDesktop.h"
#include "lesson/TimerLessonClock.h"
#include "lesson/widgets/LessonBinding.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandId.h"
#include "shell/SettingsBlock.h"
#include "shell/widgets/IndicatorLamp.h"
#include "speech/EspeakEngine.h"
#include "speech/SpeechEngine.h"
#include "speech/widgets/SpeechBinding.h"
#include "support/PageControls.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace cardeon::test {

// Notes every colour the lamp shows. It looks at the lamp before each event the application
// delivers, so it sees every colour that lasts until the event loop runs again.
class LampWatcher : public QObject
{
public:
    // The filter sits on the application object, so it sees events for other objects too, not just
    // the lamp. Nothing is recorded here: the colour present at construction enters the list at
    // the next event or the first look().
    explicit LampWatcher(QLabel &lamp)
        : m_lamp(lamp)
    {
        for (const char *name : { "RED", "YELLOW", "BLUE" })
            m_pictures.append({ QString::fromLatin1(name), art::pixmap(QString::fromLatin1(name)).toImage() });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LampWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Returning false lets each event go on to its receiver; the watcher only observes.
    bool eventFilter(QObject *, QEvent *) override
    {
        look();
        return false;
    }
    // Also called directly by tests at the end of a run, to catch a colour set after the last
    // delivered event.
    void look()
    {
        const QPixmap shown = m_lamp.pixmap();
        // This runs before every event, so the cheap key comparison keeps the pixel comparison for
        // pixmaps that changed. An empty label has key 0, equal to the initial m_key, and is
        // skipped.
        if (shown.cacheKey() == m_key)
            return;
        m_key = shown.cacheKey();
        // Stays "?" when the pixels match none of the three pictures, so an unexpected image shows
        // up in a test's colour list.
        QString colour = QStringLiteral("?");
        const QImage image = shown.toImage();
        for (const auto &[name, picture] : m_pictures) {
            if (image == picture)
                colour = name;
        }
        // A different pixmap with the same pixels has a new key but the same name. Setting BLUE
        // twice therefore gives one entry, and tests can compare exact sequences.
        if (colours.isEmpty() || colours.last() != colour)
            colours.append(colour);
    }

    QStringList colours;

private:
    // Held by reference, so the label must outlive the watcher; tests declare the watcher after
    // the window.
    QLabel &m_lamp;
    QList<std::pair<QString, QImage>> m_pictures;
    qint64 m_key = 0;
};

// The window's parts a lesson uses, with the real deck, speech (espeak-ng) and lesson bindings
// wired as the program wires them, over a private store and a deck file of three pages.
struct LessonWindow
{
    LessonWindow()
    {
        makePageControls(window, controls);
        makeControl(window, lampLabel, "IndicatorLamp");
        // Gives the lamp a known picture before a watcher looks, so recorded sequences begin with
        // BLUE.
        lampLabel->setPixmap(art::pixmap(QStringLiteral("BLUE")));
        lamp.showOn(lampLabel);
    }

    // The deck file, the lesson values to store, then the bindings in the window's order.
    bool start(const QByteArray &deckFile, const QList<std::pair<QString, int>> &lessonValues)
    {
        const QString path = folder.filePath(QStringLiteral("deck.csv"));
        QFile file(path);
        // A short write counts as failure too, so no test runs on a truncated deck.
        if (!file.open(QIODevice::WriteOnly) || file.write(deckFile) != deckFile.size())
            return false;
        // Closing flushes the data, which the deck binding later reads through the path.
        file.close();
        // The path and the lesson values must be in the store before startUp() and readSettings()
        // below run.
        settings.store().writeString(QStringLiteral("DataFile"), path);
        for (const auto &[name, value] : lessonValues)
            settings.store().writeDword(name, value);

        // The order matters: the speech binding's callback uses deck, and the lesson binding takes
        // references to both, so each must exist before the next.
        deck = std::make_unique<deck::DeckBinding>(
            controls, settings.store(), commands, messages, std::make_unique<deck::QtDataFileDesktop>(), &window);
        speech = std::make_unique<speech::SpeechBinding>(
            speech::SpeechBinding::Controls { controls.firstEdit, controls.secondEdit },
            speech::SpeechBinding::Services { settings.store(), block, commands, messages },
            std::make_unique<speech::EspeakEngine>(), [this](int field) { return deck->currentField(field); }, &window);
        lesson = std::make_unique<lesson::LessonBinding>(*deck, *speech,
            lesson::LessonBinding::Services { settings.store(), commands, messages },
            std::make_unique<lesson::TimerLessonClock>(), &window);
        // The guards ask the bindings anew at each call, so a command is allowed or refused by the
        // state at that moment.
        commands.setGuardState({ [this] { return lesson->running(); }, [this] { return speech->speechIdle(); },
            [this] { return speech->voiceDialogClosed(); } });
        // Serves with or without a lesson: the lesson is told to stop first, then StopSpeech
        // silences the current utterance.
        commands.setAction(shell::CommandId::Stop, [this] {
            lesson->requestStop();
            commands.send(shell::CommandId::StopSpeech);
        });
        // The lamp combines two inputs, audio playing and lesson active. Both are connected before
        // start-up, so no change is missed.
        QObject::connect(
            speech.get(), &speech::SpeechBinding::audioPlayingChanged, &lamp, &shell::IndicatorLamp::setAudioPlaying);
        QObject::connect(
            lesson.get(), &lesson::LessonBinding::activeChanged, &lamp, &shell::IndicatorLamp::setLessonActive);
        deck->startUp();
        if (!speech->setUpVoices())
            return false;
        lesson->readSettings();
        window.show();
        // A deck that yields no page counts as a failed start, since a lesson would have nothing
        // to read.
        return deck->pageCount() > 0;
    }

    // The window's close: the lesson ends first, then speech stops.
    void close()
    {
        lesson->endForClose();
        speech->stopForClose();
    }

    // Takes the bindings down in reverse order of creation, while the window, lamp, dispatcher and
    // store they work with still exist.
    ~LessonWindow()
    {
        lesson.reset();
        speech.reset();
        deck.reset();
    }

    // Members are destroyed from last to first, so what the bindings refer to is declared above
    // them.
    TestSettings settings;
    RecordingMessages messages;
    // The deck file lives here and is removed with the folder, so its path is good only while this
    // object lives.
    QTemporaryDir folder;
    QMainWindow window;
    shell::CommandDispatcher commands;
    shell::SettingsBlock block;
    deck::DeckBinding::Controls controls;
    QLabel *lampLabel = nullptr;
    shell::IndicatorLamp lamp;
    std::unique_ptr<deck::DeckBinding> deck;
    std::unique_ptr<speech::SpeechBinding> speech;
    std::unique_ptr<lesson::LessonBinding> lesson;
};

} // namespace cardeon::test
