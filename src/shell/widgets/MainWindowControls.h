// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/widgets/PageControls.h"

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;

namespace cardeon::mouth {
class MouthView;
}

namespace cardeon::shell {

// The controls the main window creates itself, by their design names. The composition hands
// each subsystem the ones it owns or drives; the page's controls go to the deck as they are.
// Pointers stay valid for the window's life.
struct MainWindowControls : PageControls
{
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
    QLabel *soundServerStatus = nullptr; // part 1 of the status bar
    // Part 2 of the status bar: the study's figures, and over them for a while what speech has to
    // say about the text it reads.
    QLabel *speechStatus = nullptr;
    QLabel *studyStatus = nullptr;
    QLabel *indicatorLamp = nullptr;
    mouth::MouthView *mouthView = nullptr;
};

} // namespace cardeon::shell
