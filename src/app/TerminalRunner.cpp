// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/TerminalRunner.h"

#include "app/CommandLine.h"
#include "app/ImportCommand.h"
#include "app/LessonExportCommand.h"
#include "app/StudyExportCommand.h"
#include "language/InterfaceTranslators.h"
#include "shell/LanguageSwitch.h"
#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace cardeon::app {

// Runs a command line that needs no window: it applies the interface language, parses the
// arguments and passes control to the command they name. The settings store and translators are
// locals of this function, so they last until the chosen command has returned its exit code.
int TerminalRunner::run(const QStringList &arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("cardeon"));
    QCoreApplication::setOrganizationName(QStringLiteral("cardeon"));
    shell::SettingsStore store;
    language::InterfaceTranslators translators(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The switch is a temporary that ends with this statement, while the store and translators it
    // was given live on.
    shell::LanguageSwitch(store, translators, QLocale::system().uiLanguages()).applyStored();

    // Without a display the line may still hold Qt's own options; an export refuses them itself.
    const CommandLine line = CommandLine::parse(arguments, CommandLine::UnknownOptions::Ignore);
    if (line.action() == CommandLine::Action::ExportLesson)
        return LessonExportCommand::run(line.lessonExport(), store);
    if (line.action() == CommandLine::Action::Import)
        return ImportCommand::run(line.importSource(), line.importTarget(), store);
    // Takes no store, unlike the two commands above: it opens its own settings and applies the
    // language itself.
    if (line.action() == CommandLine::Action::ExportStudy)
        return StudyExportCommand::run(line.studyExportTarget());
    // Actions without a command of their own end here with the parsed line's reply.
    return line.reply();
}

} // namespace cardeon::app
