#pragma once

#include "mouth/MouthRecord.h"
#include "shell/MainWindowContext.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace cardeon::speech {

// Speech as the main window sees it: the start-up voice set-up, the speak, pause, stop and
// clipboard commands, the voice dialogs, the lamp, and the exit record.
class SpeechBinding : public QObject
{
    Q_OBJECT
public:
    // pageField(i) gives the current page's stored field i (2: 1st Language, 3: 2nd Language).
    SpeechBinding(shell::MainWindowContext &context, std::function<QString(int)> pageField,
        QObject *parent = nullptr);
    ~SpeechBinding() override;

    // Creation steps: list the voices, open the 1st-language voice, apply its speed and pitch.
    // False when no voice is installed (its message has been shown).
    bool setUpVoices();

    bool speechIdle() const;
    bool voiceDialogClosed() const;
    // The lesson tells whether it runs, for the lamp colour after speech.
    void setLessonRunning(std::function<bool()> lessonRunning);

    // The serial of the last speak request handed to the engine by 30000/30001, and whether
    // every request up to a serial has ended.
    // 0 when the last 30000/30001 produced no request (no voice open): nothing will end.
    std::uint64_t lastSpeakRequest() const;
    std::uint64_t completedThrough() const;

    void stopForClose();    // the audio reset of the window's close
    void writeExitRecord(); // "Mode", and the record's tagged flag and voice identifier
    void closeVoice();

signals:
    void mouthChanged(cardeon::mouth::MouthRecord record);
    void voiceLookChanged(bool male);
    // Every request up to and including this serial has ended.
    void speechEnded(std::uint64_t completedThrough);

private:
    shell::MainWindowContext &m_context;
    std::function<QString(int)> m_pageField;
};

} // namespace cardeon::speech
