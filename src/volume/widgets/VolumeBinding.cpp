#include "volume/widgets/VolumeBinding.h"

namespace cardeon::volume {

VolumeBinding::VolumeBinding(shell::MainWindowContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

VolumeBinding::~VolumeBinding() = default;

void VolumeBinding::initMuteButton() { }
void VolumeBinding::createKnobs() { }

} // namespace cardeon::volume
