// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CommandLine.h"

#include <QCoreApplication>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::app {

// `cardeon --export-lesson OUT ...`: reads the deck and the stored voices and lesson settings,
// writes the lesson with its subtitles, shows a progress line when standard error is a terminal,
// and names the files written on standard output. Errors go to standard error. An interrupt
// (Ctrl+C) cancels and leaves no file behind. Exit codes: 0 written, 1 not written (the reason is
// on standard error), 130 interrupted.
class LessonExportCommand
{
    Q_DECLARE_TR_FUNCTIONS(LessonExportCommand)
public:
    // The voices, the lesson and the deck come from `store`.
    static int run(const CommandLine::LessonExport &options, const shell::SettingsStore &store);
};

} // namespace cardeon::app
