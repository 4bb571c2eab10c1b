#include "lesson/widgets/LessonBinding.h"

namespace cardeon::lesson {

LessonBinding::LessonBinding(shell::MainWindowContext &context, deck::DeckBinding &, speech::SpeechBinding &,
    QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

LessonBinding::~LessonBinding() = default;

void LessonBinding::readSettings() { }
bool LessonBinding::running() const { return false; }
void LessonBinding::endForClose() { }

} // namespace cardeon::lesson
