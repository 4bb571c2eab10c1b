// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "recording/PhraseRecognizer.h"
#include "recording/PhraseWords.h"
#include "recording/TakeMeasures.h"
#include "recording/TakeResult.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
} // namespace cardeon::shell
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::recording {

class PhraseCheckThread;
class TakeSoundServer;
class TakeStore;

// The shadowing command: cardeon says the 1st Language, records the learner's take from the
// sound server's default source (only now, and only until the take is over), then plays the model
// and the take one after the other, marking the words as each says them, and tells within a
// moment of the take's end what it heard: the words missed (English phrases, marked in the
// field), how soon the learner began, how fast and how loud. The last take of each page is kept
// and F9 on a page whose take is being played stops it. A take that cannot be made says why and
// leaves everything else as it was. GUI thread.
class ShadowingBinding : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QPlainTextEdit *firstEdit = nullptr;
        QLabel *status = nullptr; // the status bar's part for sound
        QWidget *window = nullptr; // the panel's owner
    };
    struct Services
    {
        shell::SettingsStore &settings;
        shell::CommandDispatcher &commands;
    };
    // The current page's 1st and 2nd Language texts and the deck file's path.
    struct Page
    {
        QString first;
        QString second;
        QString deckPath;
    };

    ShadowingBinding(const Controls &controls, const Services &services, speech::SpeechBinding &speech,
        std::function<Page()> currentPage, std::unique_ptr<TakeStore> store, QObject *parent = nullptr);
    ~ShadowingBinding() override;

    enum class Step
    {
        Idle,
        SpeakingModel,
        Recording,
        PlayingModel,
        PlayingTake,
    };
    Step step() const { return m_step; }
    // Starts shadowing the current page; while under way, stops it.
    void startOrStop();
    // Plays the page's kept take again; a page without one, or no sound server, says so.
    bool playKeptTake();
    QLabel *panel() const;
    QString lastFeedback() const { return m_feedback; }
    // The microphone is open.
    bool recording() const { return m_step == Step::Recording; }

signals:
    void recordingChanged(bool open);
    // The feedback of a take is ready (shown in the status bar and the panel); allHeard is
    // empty for a phrase the recognizer cannot check.
    void feedbackReady(const QString &text, std::optional<bool> allHeard);
    // Shadowing ended, finished or given up.
    void finished();

private:
    void speakModel(Step next);
    void onAudio(bool playing);
    void startTake();
    // The sound server, connected anew when there is none or it went away.
    bool connectServer();
    void onPlayEnded();
    void onTakeOpened();
    void onTakeEnded(const TakeResult &take);
    void onChecked(std::uint64_t serial, const PhraseHearing &hearing);
    void showFeedback();
    void playTake();
    void followTake();
    void markField(std::optional<int> playingWord);
    void say(const QString &text);
    void finish();
    int marginMilliseconds() const;

    Controls m_controls;
    Services m_services;
    speech::SpeechBinding &m_speech;
    std::function<Page()> m_currentPage;
    std::unique_ptr<TakeStore> m_store;
    std::unique_ptr<TakeSoundServer> m_server;
    std::unique_ptr<PhraseCheckThread> m_checker;
    QPointer<QLabel> m_panel;

    Step m_step = Step::Idle;
    Page m_page;
    QList<PhraseWord> m_words;
    bool m_modelHeard = false;
    QElapsedTimer m_modelClock;
    int m_modelMilliseconds = 0;
    QTimer m_modelWatch; // a model that never starts does not hold the command
    TakeResult m_take;
    TakeSamples m_kept;
    TakeMeasures m_measures;
    std::optional<PhraseHearing> m_hearing;
    std::uint64_t m_checkSerial = 0;
    bool m_checkPending = false;
    QString m_feedback;
    QTimer m_takeFollow;
};

} // namespace cardeon::recording
