// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>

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
// settings menu's choice is ticked while the character stands on the desktop, however it went;
// choosing it shows or removes the character, and "ShowCompanion" keeps that for the next start.
// Where the user drags it is kept too, and it starts there on a screen that shows it.
class CompanionBinding : public QObject
{
    Q_OBJECT
public:
    // menuOwner is the window whose menu shows the choice.
    CompanionBinding(shell::CommandDispatcher &commands, shell::SettingsStore &settings, QWidget *menuOwner,
        QObject *parent = nullptr);
    ~CompanionBinding() override;

    void start();
    // The character's window while it is on the desktop, else null.
    CompanionWindow *window() const { return m_window.get(); }

private:
    void end();
    void showWindow();
    void switchOnOrOff();
    void showChoice();
    void keepPlace(QPoint topLeft);
    void windowDismissed();

    shell::SettingsStore &m_settings;
    QWidget *m_menuOwner;
    std::unique_ptr<CompanionWindow> m_window;
};

} // namespace cardeon::speech
