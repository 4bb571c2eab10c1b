#pragma once

#include "shell/MainWindowContext.h"

#include <QObject>

namespace cardeon::volume {

// Volume as the main window sees it: the mute button's picture and command, the two knobs.
class VolumeBinding : public QObject
{
    Q_OBJECT
public:
    explicit VolumeBinding(shell::MainWindowContext &context, QObject *parent = nullptr);
    ~VolumeBinding() override;

    void initMuteButton(); // creation step 4: the mute state decides the picture
    void createKnobs();    // creation steps 16 to 18: knobs, captions, start-up read

private:
    shell::MainWindowContext &m_context;
};

} // namespace cardeon::volume
