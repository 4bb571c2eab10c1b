// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace cardeon::app {

// The answer of --self-test: what the main window shows right after start-up, so that a packaged
// program can be seen to start on its sample deck without anybody looking at the screen.
class StartReport
{
public:
    // "page: 1/N" and "title: ..." lines from the window's page counter and Title combo.
    static QString describe(const QWidget &window);
    // Prints describe() and ends the event loop as soon as it runs.
    static void printAndQuit(const QWidget &window);
};

} // namespace cardeon::app
