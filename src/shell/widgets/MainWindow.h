// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/CommandDispatcher.h"
#include "shell/MainWindowContext.h"
#include "shell/widgets/AboutBox.h"

#include <QMainWindow>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace cardeon::deck {
class DeckBinding;
}
namespace cardeon::lesson {
class LessonBinding;
}
namespace cardeon::speech {
class CompanionBinding;
class SpeechBinding;
} // namespace cardeon::speech
namespace cardeon::volume {
class VolumeBinding;
}

namespace cardeon::shell {

class SettingsStore;
class PictureSet;
class ShortcutFilter;
class ToolTips;

// The program's single main window. It creates its controls and brings every subsystem to life
// in a fixed order, lays the controls out from its outer size at every size change, owns the
// command dispatch and the menu, and on close ends the lesson, stops speech and stores its size
// and the data file. The subsystem bindings are created once the window's own controls of the
// first creation steps exist, and are destroyed before the controls.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(
        SettingsStore &settings, SettingsBlock &settingsBlock, UserMessages &messages, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The creation steps, the window given the outer size and placed centred. False when no
    // voice is installed: the window must then be destroyed, and nothing is stored.
    bool create(QSize outerSize);
    // The process end after the event loop: the settings record, the open voice's mode, the
    // voice closed.
    void finishProcess();

    QSize outerSize() const;
    MainWindowControls &controls();
    CommandDispatcher &commands();
    ToolTips *toolTips() const;
    // How links are opened; the desktop's handler unless a test records them.
    void setUrlOpener(AboutBox::UrlOpener opener);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFieldControls();
    void createCaptions();
    void createButtons();
    void createMuteButton();
    void createRules();
    void createStatusBar();
    void createMouth();
    void createBindings();
    void createLamp();
    void applyPictures();
    void createToolTips();
    void createMenu();
    void registerCommands();

    void layOut();
    void layOutStatusParts();
    void fitFrame();
    void runCloseSequence();
    void resetSettings();
    std::vector<std::pair<std::string_view, QWidget *>> namedControls() const;

    SettingsStore &m_settings;
    SettingsBlock &m_settingsBlock;
    UserMessages &m_messages;
    CommandDispatcher m_commands;
    MainWindowControls m_controls;
    MainWindowContext m_context;
    QWidget *m_client = nullptr;
    QLabel *m_statusParts[3] = {};
    ShortcutFilter *m_shortcuts = nullptr;
    ToolTips *m_toolTips = nullptr;
    AboutBox::UrlOpener m_openUrl;
    std::unique_ptr<PictureSet> m_pictures; // drawn from construction until the lamp is created
    std::optional<QSize> m_pendingOuterSize;
    std::optional<QPoint> m_pendingPosition;
    bool m_closed = false;

    std::vector<std::pair<QWidget *, QString>> m_pendingImages;
    std::unique_ptr<deck::DeckBinding> m_deck;
    std::unique_ptr<volume::VolumeBinding> m_volume;
    std::unique_ptr<speech::SpeechBinding> m_speech;
    std::unique_ptr<lesson::LessonBinding> m_lesson;
    std::unique_ptr<speech::CompanionBinding> m_companion;
};

} // namespace cardeon::shell
