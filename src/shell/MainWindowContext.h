// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStatusBar;
class QWidget;

namespace cardeon::mouth {
class MouthView;
}

namespace cardeon::shell {

class CommandDispatcher;
class SettingsStore;

// The main window's controls, by their design names. The main window fills these as it creates
// the controls; the volume subsystem adds its knobs and captions at its creation step. Pointers
// stay valid for the window's life.
struct MainWindowControls
{
    QPushButton *titleLabel = nullptr;
    QComboBox *titleCombo = nullptr;
    QPushButton *subTitleLabel = nullptr;
    QPlainTextEdit *subTitleEdit = nullptr;
    QPushButton *firstLabel = nullptr;
    QPlainTextEdit *firstEdit = nullptr;
    QPushButton *secondLabel = nullptr;
    QPlainTextEdit *secondEdit = nullptr;
    QPushButton *memoLabel = nullptr;
    QPlainTextEdit *memoEdit = nullptr;
    QLabel *flipCaption = nullptr;
    QLabel *speakCaption = nullptr;
    QLabel *lessonCaption = nullptr;
    QPushButton *pauseButton = nullptr;
    QPushButton *stopButton = nullptr;
    QPushButton *speakFirstButton = nullptr;
    QPushButton *speakSecondButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *randomPageButton = nullptr;
    QPushButton *displayButton = nullptr;
    QPushButton *normalLessonButton = nullptr;
    QPushButton *randomLessonButton = nullptr;
    QPushButton *firstPageButton = nullptr;
    QPushButton *lastPageButton = nullptr;
    QPushButton *muteButton = nullptr;
    QFrame *topRule = nullptr;
    QFrame *sideRule = nullptr;
    QFrame *bottomRule = nullptr;
    QStatusBar *statusBar = nullptr;
    QLabel *pageCounter = nullptr; // part 0 of the status bar
    QSlider *masterTrackbar = nullptr;
    QSlider *waveTrackbar = nullptr;
    QLabel *masterCaption = nullptr;
    QLabel *waveCaption = nullptr;
    QLabel *indicatorLamp = nullptr;
    mouth::MouthView *mouthView = nullptr;
};

// The 36-byte record stored as "Settings": the window's restored rectangle at the last close,
// the tagged-text flag and the identifier of the voice opened last.
struct SettingsBlock
{
    std::int32_t normalLeft = 150;
    std::int32_t normalTop = 150;
    std::int32_t normalRight = 450;
    std::int32_t normalBottom = 300;
    std::int32_t taggedText = 0;
    std::array<std::uint8_t, 16> currentVoiceId {};
};

// How subsystems show a modal message box with an OK button and no owner window. The main window
// gives the real boxes; tests record the texts instead of showing them.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    virtual void inform(const QString &text, const QString &caption = QStringLiteral("cardeon")) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool confirm(const QString &text) = 0;
};

// What every subsystem's binding gets from the main window: the window, its controls, the
// settings store, the command dispatch and the settings record. Owned by the main window.
struct MainWindowContext
{
    QMainWindow *window = nullptr;
    // The parent of every control; all layout positions are in its coordinates.
    QWidget *clientArea = nullptr;
    SettingsStore *settings = nullptr;
    CommandDispatcher *commands = nullptr;
    MainWindowControls *controls = nullptr;
    SettingsBlock *settingsBlock = nullptr;
    UserMessages *messages = nullptr;
};

} // namespace cardeon::shell
