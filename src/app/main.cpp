// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/ProgramRunner.h"
#include "app/StartReport.h"
#include "app/TerminalRunner.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>

#include <optional>

using cardeon::app::CommandLine;

int main(int argc, char **argv)
{
    // --version, --help and an export need no display.
    const QStringList arguments = CommandLine::argumentsOf(argc, argv);
    if (CommandLine::parse(arguments, CommandLine::UnknownOptions::Ignore).action() != CommandLine::Action::Run) {
        QCoreApplication app(argc, argv); // no window, so no display
        return cardeon::app::TerminalRunner::run(arguments);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CARDEON_VERSION));
    // Read once the interface language is in place, so that a refusal is printed in it; Qt has
    // taken its own options out of argv by then.
    std::optional<CommandLine> line;
    const auto languageReady = [&line, &argc, argv]() -> std::optional<int> {
        line = CommandLine::parse(CommandLine::argumentsOf(argc, argv));
        if (line->action() != CommandLine::Action::Run)
            return line->reply();
        return std::nullopt;
    };
    const auto shown = [&line](cardeon::shell::MainWindow &window) {
        if (!line->deckFile().isEmpty())
            window.openDeckFile(line->deckFile());
        if (line->selfTest())
            cardeon::app::StartReport::printAndQuit(window);
    };
    return cardeon::app::ProgramRunner::run(app, shown, languageReady);
}
