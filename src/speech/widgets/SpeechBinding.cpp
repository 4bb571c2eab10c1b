#include "speech/widgets/SpeechBinding.h"

namespace cardeon::speech {

SpeechBinding::SpeechBinding(shell::MainWindowContext &context, std::function<QString(int)> pageField,
    QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_pageField(std::move(pageField))
{
}

SpeechBinding::~SpeechBinding() = default;

bool SpeechBinding::setUpVoices() { return true; }
bool SpeechBinding::speechIdle() const { return true; }
bool SpeechBinding::voiceDialogClosed() const { return true; }
void SpeechBinding::setLessonRunning(std::function<bool()>) { }
std::uint64_t SpeechBinding::lastSpeakRequest() const { return 0; }
std::uint64_t SpeechBinding::completedThrough() const { return 0; }
void SpeechBinding::stopForClose() { }
void SpeechBinding::writeExitRecord() { }
void SpeechBinding::closeVoice() { }

} // namespace cardeon::speech
