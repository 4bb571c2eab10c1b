// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cardeon::shell {

class MainWindow;

// The subsystems the main window hosts, as its creation and close steps reach them. The
// program's composition builds them; the window calls them in the start-up order and releases
// them before its own controls.
class WindowSubsystems
{
public:
    virtual ~WindowSubsystems() = default;

    // The window's own controls exist: the subsystems are created over them.
    virtual void create(MainWindow &window) = 0;
    virtual void showMuteState() = 0;
    virtual void loadDeck() = 0;
    // False when no voice is installed (its message has been shown).
    virtual bool setUpVoices() = 0;
    // The volume knobs and their captions, handed to the window to place.
    virtual void createVolumeKnobs(MainWindow &window) = 0;
    virtual void readLessonSettings() = 0;
    virtual void startCompanion() = 0;
    // Opens a deck file as Open does, its delimiter taken from its name (a deck named on the
    // command line).
    virtual void openDeckFile(const QString &path) = 0;

    // The close: a running lesson ends before speech stops.
    virtual void endLessonForClose() = 0;
    virtual void stopSpeechForClose() = 0;
    // The deck the next start opens (a stored one that did not load this time stays).
    virtual QString dataFilePath() const = 0;
    // The process end after the event loop: the open voice's mode and the record's speech fields.
    virtual void writeExitRecord() = 0;
    virtual void closeVoice() = 0;
};

} // namespace cardeon::shell
