#pragma once

#include "shell/MainWindowContext.h"

#include <QObject>

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::speech {
class SpeechBinding;
}

namespace cardeon::lesson {

// Lessons as the main window sees them: the start and stop commands, the settings dialog, and
// the clean end of a running lesson when the window closes.
class LessonBinding : public QObject
{
    Q_OBJECT
public:
    LessonBinding(shell::MainWindowContext &context, deck::DeckBinding &deck, speech::SpeechBinding &speech,
        QObject *parent = nullptr);
    ~LessonBinding() override;

    void readSettings(); // creation step: the fourteen lesson values
    bool running() const;
    void endForClose();

private:
    shell::MainWindowContext &m_context;
};

} // namespace cardeon::lesson
