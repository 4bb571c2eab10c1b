#include "speech/widgets/CompanionBinding.h"

namespace cardeon::speech {

CompanionBinding::CompanionBinding(shell::MainWindowContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

CompanionBinding::~CompanionBinding() = default;

void CompanionBinding::start() { }

} // namespace cardeon::speech
