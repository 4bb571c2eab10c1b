// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StudyExportCommand.h"

#include "language/InterfaceTranslators.h"
#include "shell/LanguageSwitch.h"
#include "shell/SettingsStore.h"
#include "study/StudyExport.h"
#include "study/StudyService.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

namespace cardeon::app {

namespace {

// Writes the studied pages to a file and reports on the terminal, the result on standard output
// and problems on standard error. The language is applied first so that the messages are
// translated, then the rows are collected from the study database, if there is one, and handed to
// the writer. Each line is converted to the locale's encoding and flushed at once.
void printLine(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = (text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int StudyExportCommand::run(const QString &target)
{
    QCoreApplication::setApplicationName(QStringLiteral("cardeon"));
    QCoreApplication::setOrganizationName(QStringLiteral("cardeon"));
    shell::SettingsStore settings;
    language::InterfaceTranslators translators(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    shell::LanguageSwitch languageSwitch(settings, translators, QLocale::system().uiLanguages());
    languageSwitch.applyStored();

    const study::SystemStudyClock clock;
    const QString database = study::StudyService::defaultDatabasePath();
    // Stays empty when the database file does not exist; the target is still written, from no
    // rows.
    QList<study::StudyExportRow> rows;
    // Without a study database there is nothing studied; none is created for an export.
    if (QFileInfo::exists(database)) {
        study::StudyService service(database, clock);
        service.open();
        // Messages from opening the database are printed but do not stop the export; only a failed
        // write gives exit code 1.
        for (const QString &message : service.takeMessages())
            printLine(stderr, QStringLiteral("cardeon: ") + message);
        rows = service.exportRows();
    }
    const QString error = study::StudyExport::writeFile(rows, target);
    if (!error.isEmpty()) {
        printLine(stderr, QStringLiteral("cardeon: ") + error);
        return 1;
    }
    // tr() replaces %n with the row count and arg() then fills %1 with the path, so 3 rows put a 3
    // before the counter word.
    printLine(stdout, tr("%n 件のページを %1 に書き出しました。", "", int(rows.size())).arg(target));
    return 0;
}

} // namespace cardeon::app
