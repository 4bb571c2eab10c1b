// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/LessonExportCommand.h"
#include "app/ProgramRunner.h"
#include "app/StartReport.h"
#include "app/StudyExportCommand.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>

using cardeon::app::CommandLine;

int main(int argc, char **argv)
{
    // --version and --help need no display.
    const CommandLine early
        = CommandLine::parse(CommandLine::argumentsOf(argc, argv), CommandLine::UnknownOptions::Ignore);
    if (early.action() == CommandLine::Action::ExportLesson) {
        QCoreApplication app(argc, argv); // no window, so no display
        return cardeon::app::LessonExportCommand::run(early.lessonExport());
    }
    if (early.action() == CommandLine::Action::ExportStudy) {
        QCoreApplication app(argc, argv);
        return cardeon::app::StudyExportCommand::run(early.studyExportTarget());
    }
    if (early.action() != CommandLine::Action::Run)
        return early.reply();

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CARDEON_VERSION));
    const CommandLine line = CommandLine::parse(QApplication::arguments());
    if (line.action() != CommandLine::Action::Run)
        return line.reply();

    const auto shown = [&line](cardeon::shell::MainWindow &window) {
        if (!line.deckFile().isEmpty())
            window.openDeckFile(line.deckFile());
        if (line.selfTest())
            cardeon::app::StartReport::printAndQuit(window);
    };
    return cardeon::app::ProgramRunner::run(app, shown);
}
