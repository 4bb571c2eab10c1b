// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

namespace cardeon::shell {
class CommandDispatcher;
}

namespace cardeon::speech {

class CompanionWindow;

// The companion character on the desktop: shown as the last creation step, ended by command 20004
// (a second time does nothing). It is not ended when the program closes; it goes with the
// process. Where no such window can be shown, nothing is shown and nothing is reported.
class CompanionBinding : public QObject
{
    Q_OBJECT
public:
    explicit CompanionBinding(shell::CommandDispatcher &commands, QObject *parent = nullptr);
    ~CompanionBinding() override;

    void start();
    // The character's window while it is on the desktop, else null.
    CompanionWindow *window() const { return m_window.get(); }

private:
    void end();

    std::unique_ptr<CompanionWindow> m_window;
};

} // namespace cardeon::speech
