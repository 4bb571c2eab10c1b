// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImportCommand.h"

#include "import/ImportProgress.h"
#include "import/ImportReader.h"
#include "import/ImportRun.h"
#include "import/MappingMemory.h"
#include "import/NewDeckFile.h"
#include "study/StudyClock.h"
#include "study/StudyService.h"

#include <cstdio>

namespace cardeon::app {

namespace {

// Carries out one import on the terminal in two stages. The source is first read into a
// collection, which ImportRun::finish then turns into the new deck and its study history. Either
// stage can report an error, which becomes one line on standard error and exit code 1. Lines are
// converted to the local 8-bit encoding and flushed at once.
void printLine(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = (text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int ImportCommand::run(const QString &source, const QString &target, const shell::SettingsStore &settings)
{
    import::ImportProgress progress;
    const import::ImportReading reading = import::ImportReader::read(source, progress);
    if (reading.error != import::ImportError::None) {
        printLine(stderr, QStringLiteral("cardeon: ") + import::ImportErrorText::of(reading.error, reading.detail));
        return 1;
    }
    // Without a target, the name is chosen only after the source has been read, so an unreadable
    // file costs no search for one.
    const QString deck = target.isEmpty() ? import::NewDeckFile::freeNameBeside(source) : target;
    const study::SystemStudyClock clock;
    const import::ImportResult result = import::ImportRun::finish(reading.collection,
        import::MappingMemory::mappingsFor(settings, reading.collection), deck,
        study::StudyService::defaultDatabasePath(), clock, progress);
    if (result.error != import::ImportError::None) {
        printLine(stderr, QStringLiteral("cardeon: ") + import::ImportErrorText::of(result.error, result.detail));
        return 1;
    }
    for (const QString &line : import::ImportRun::summary(result))
        printLine(stdout, line);
    // A result without an error can still lack its history. The summary is printed all the same,
    // but the exit code is then 1.
    return result.history.written ? 0 : 1;
}

} // namespace cardeon::app
