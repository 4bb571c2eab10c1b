// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/CommandDispatcher.h"
#include "shell/WindowGeometry.h"
#include "shell/widgets/AboutBox.h"
#include "shell/widgets/MainWindowControls.h"

#include <QMainWindow>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cardeon::shell {

class LanguageMenu;
class LanguageSwitch;

class SettingsStore;
struct SettingsBlock;
class IndicatorLamp;
class PictureSet;
class ShortcutFilter;
class ToolTips;
class UserMessages;
class WindowSubsystems;

// The program's single main window. It creates its controls and brings the subsystems it hosts
// to life in a fixed order, lays the controls out from its outer size at every size change, owns
// the command dispatch and the menu, and on close ends the lesson, stops speech and stores its
// size and the data file. The subsystems are created once the window's own controls of the
// first creation steps exist, and are destroyed before the controls.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(SettingsStore &settings, SettingsBlock &settingsBlock, UserMessages &messages,
        std::unique_ptr<WindowSubsystems> subsystems, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The creation steps, the window given the outer size and placed centred. False when no
    // voice is installed: the window must then be destroyed, and nothing is stored.
    bool create(QSize outerSize);
    // The process end after the event loop: the settings record, the open voice's mode, the
    // voice closed.
    void finishProcess();

    QSize outerSize() const;
    const MainWindowControls &controls() const;
    CommandDispatcher &commands();
    // The parent of every control; all layout positions are in its coordinates.
    QWidget *clientArea() const;
    // A subsystem's own control, placed by the layout under its object name like the window's.
    void hostControl(QWidget *control);
    // The speech lamp's owner; it shows on the lamp control from that control's creation step.
    IndicatorLamp &lamp() const;
    ToolTips *toolTips() const;
    // Opens a deck file as Open does, its delimiter taken from its name.
    void openDeckFile(const QString &path);
    // How links are opened: true when a program took the link. The desktop's handler unless a
    // test records them.
    using LinkOpener = std::function<bool(const QUrl &)>;
    void setUrlOpener(LinkOpener opener);
    // Adds the language choice to the settings menu; without a switch the menu has none.
    void setLanguageSwitch(LanguageSwitch *languageSwitch);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFieldControls();
    void createCaptions();
    void createButtons();
    void createMuteButton();
    void createRules();
    void createStatusBar();
    void createMouth();
    void createLamp();
    void applyPictures();
    void createToolTips();
    void createMenu();
    // The texts of the interface's language: menus, tips, accessible names.
    void retranslate();
    void applyToolTips();
    void showMemoPicture();
    void registerCommands();

    void layOut();
    void layOutStatusParts();
    void fitFrame();
    void runCloseSequence();
    void resetSettings();
    // Opens the link; where no program takes it, the learner is told its address.
    void openLink(const QUrl &url);
    std::vector<std::pair<std::string, QWidget *>> namedControls() const;

    SettingsStore &m_settings;
    SettingsBlock &m_settingsBlock;
    UserMessages &m_messages;
    CommandDispatcher m_commands;
    MainWindowControls m_controls;
    std::vector<QWidget *> m_hostedControls;
    QWidget *m_client = nullptr;
    QLabel *m_statusParts[3] = {};
    ShortcutFilter *m_shortcuts = nullptr;
    ToolTips *m_toolTips = nullptr;
    IndicatorLamp *m_lamp = nullptr;
    LanguageMenu *m_languageMenu = nullptr;
    LinkOpener m_openUrl;
    std::unique_ptr<PictureSet> m_pictures; // drawn from construction until the lamp is created
    std::optional<QSize> m_pendingOuterSize;
    std::optional<QPoint> m_pendingPosition;
    // The smallest outer side: the usual minimum, or less on a screen smaller than that.
    int m_smallestSide = MinWindowSize;
    bool m_closed = false;

    std::vector<std::pair<QWidget *, QString>> m_pendingImages;
    std::unique_ptr<WindowSubsystems> m_subsystems;
};

} // namespace cardeon::shell
