// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>

class QApplication;
class QString;

namespace cardeon::shell {
class MainWindow;
}

namespace cardeon::app {

// The process around the main window: the application font, the interface language with Qt's texts, the
// settings record and window
// size read before the window exists, the event loop, and the writes of the process end.
class ProgramRunner
{
public:
    // Called once the window is shown, before the event loop starts (benchmarks, tools).
    using ShownHook = std::function<void(shell::MainWindow &)>;
    // Called once the interface language is in place, before the window is made; an exit code
    // ends the run there (a command line answered on the terminal).
    using LanguageReadyHook = std::function<std::optional<int>()>;

    // 0 after a normal run, -1 when no main window could be created (nothing is stored then).
    static int run(QApplication &app, const ShownHook &shown = {}, const LanguageReadyHook &languageReady = {});
    // A font with Japanese letters for the whole program, when one is installed.
    static void useJapaneseFont(QApplication &app);
};

} // namespace cardeon::app
