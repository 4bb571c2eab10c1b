// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace cardeon::shell {
class CommandDispatcher;
class SettingsStore;
} // namespace cardeon::shell

namespace cardeon::speech {

class CompanionWindow;

// The companion character on the desktop: shown as the last creation step, ended by command 20004
// (a second time does nothing). It is not ended when the program closes; it goes with the
// process. Where no such window can be shown, nothing is shown and nothing is reported. The
// settings menu's choice "ShowCompanion" switches it off and on for good (checked: shown).
class CompanionBinding : public QObject
{
    Q_OBJECT
public:
    // menuOwner is the window whose menu shows the choice.
    CompanionBinding(shell::CommandDispatcher &commands, shell::SettingsStore &settings, QWidget *menuOwner,
        QObject *parent = nullptr);
    ~CompanionBinding() override;

    void start();
    bool switchedOn() const { return m_switchedOn; }
    // The character's window while it is on the desktop, else null.
    CompanionWindow *window() const { return m_window.get(); }

private:
    void end();
    void showWindow();
    void switchOnOrOff();
    void showChoice();

    shell::SettingsStore &m_settings;
    QWidget *m_menuOwner;
    std::unique_ptr<CompanionWindow> m_window;
    bool m_switchedOn = true;
};

} // namespace cardeon::speech
