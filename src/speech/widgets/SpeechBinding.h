// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
struct SettingsBlock;
class UserMessages;
} // namespace cardeon::shell

namespace cardeon::speech {

class FuriganaBinding;

class SpeechController;
class SpeechEngine;
class VoiceDialog;
class WordHighlight;
enum class Language;

// Speech as the main window sees it: the start-up voice set-up, the speak, pause, speech-stop and
// clipboard commands, the voice dialogs, whether audio plays (for the lamp), and the exit record.
// Owns the engine and the controller; the fields it reads belong to the main window.
class SpeechBinding : public QObject
{
    Q_OBJECT
public:
    using DialogRunner = std::function<void(VoiceDialog &)>;

    // The fields whose text is spoken before the page's, and where the word heard is marked;
    // they outlive the binding.
    // The status bar's part where it says what it left out of the clipboard's text, when given;
    // the part may show another subsystem's text the rest of the time.
    struct Controls
    {
        QPlainTextEdit *firstEdit = nullptr;
        QPlainTextEdit *secondEdit = nullptr;
        QLabel *status = nullptr;
    };
    // Where the binding keeps its state across runs and reports what went wrong.
    struct Services
    {
        shell::SettingsStore &settings;
        shell::SettingsBlock &settingsBlock;
        shell::CommandDispatcher &commands;
        shell::UserMessages &messages;
    };

    // pageField(i) gives the current page's stored field i (2: 1st Language, 3: 2nd Language);
    // dialogOwner is the window the voice dialogs belong to.
    SpeechBinding(const Controls &controls, const Services &services, std::unique_ptr<SpeechEngine> engine,
        std::function<QString(int)> pageField, QWidget *dialogOwner, QObject *parent = nullptr);
    ~SpeechBinding() override;

    // Creation steps: list the voices, open the 1st-language voice, apply its speed and pitch.
    // False when no voice is installed (its message has been shown).
    bool setUpVoices();

    bool speechIdle() const;
    bool voiceDialogClosed() const;

    // The serial of the last speak request handed to the engine by 30000/30001, and whether
    // every request up to a serial has ended.
    // 0 when the last 30000/30001 produced no request (no voice open): nothing will end.
    std::uint64_t lastSpeakRequest() const;
    std::uint64_t completedThrough() const;

    void stopForClose(); // the audio reset of the window's close
    void writeExitRecord(); // "Mode", and the record's tagged flag and voice identifier
    void closeVoice();

    SpeechController &controller() { return *m_controller; }
    WordHighlight &wordHighlight() { return *m_highlight; }
    FuriganaBinding &furigana() { return *m_furigana; }
    SpeechEngine &engine() { return *m_engine; }
    // How a voice dialog is shown: modally by default. Tests drive it and close it instead.
    void setDialogRunner(DialogRunner runner);

signals:
    // Audio started (true) or stopped with nothing queued behind it (false), at each report.
    void audioPlayingChanged(bool playing);
    void mouthChanged(cardeon::mouth::MouthRecord record);
    void voiceLookChanged(bool male);
    // Every request up to and including this serial has ended.
    void speechEnded(std::uint64_t completedThrough);
    // The status bar's part no longer says what was left out: what it showed before may return.
    void statusMessageEnded();

private:
    void registerCommands();
    void endStatusMessage();
    void registerCommand(std::uint16_t id, std::function<void()> action);
    void runVoiceDialog(Language language);
    QString editText(Language language) const;
    QPlainTextEdit *editOf(Language language) const;
    void speakAndFollow(Language language);
    void showHighlightChoice();
    bool voiceIsJapanese(Language language) const;
    void readClipboardAloud();

    Controls m_controls;
    bool m_statusMessage = false; // the status part says what was left out of the clipboard's text
    Services m_services;
    QWidget *m_dialogOwner;
    std::function<QString(int)> m_pageField;
    std::unique_ptr<SpeechEngine> m_engine;
    std::unique_ptr<SpeechController> m_controller;
    DialogRunner m_dialogRunner;
    std::unique_ptr<WordHighlight> m_highlight;
    std::unique_ptr<FuriganaBinding> m_furigana;
};

} // namespace cardeon::speech
