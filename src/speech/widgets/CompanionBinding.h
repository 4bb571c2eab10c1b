#pragma once

#include "shell/MainWindowContext.h"

#include <QObject>

namespace cardeon::speech {

// The companion character on the desktop: shown as the last creation step, ended by 20004.
class CompanionBinding : public QObject
{
    Q_OBJECT
public:
    explicit CompanionBinding(shell::MainWindowContext &context, QObject *parent = nullptr);
    ~CompanionBinding() override;

    void start();

private:
    shell::MainWindowContext &m_context;
};

} // namespace cardeon::speech
