// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonRunner.h"
#include "lessonexport/SoundFormat.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace cardeon::app {

// What the command line asks the program to do. It is read twice: once from the raw arguments
// before any display is opened, so that --version and --help answer on a terminal without a
// desktop, and once from the application's arguments, after Qt has taken its own options
// (-platform, -style, ...), when an option nobody knows is refused.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    // --export-lesson OUT and the options that shape it.
    struct LessonExport
    {
        QString target; // OUT, with the format's ending added when it has none
        QString deck; // empty: the stored deck
        lesson::LessonOrder order = lesson::LessonOrder::PageOrder;
        std::optional<int> pages; // empty: the whole deck (with due: every page due)
        bool due = false; // today's review: the due pages in their order, then today's new ones
        int repeats = 1;
        lessonexport::SoundFormat format = lessonexport::SoundFormat::Opus;
    };

    enum class Action
    {
        Run, // start the program
        ShowVersion,
        ShowHelp,
        ExportLesson, // write a lesson to a file, without a window
        ExportStudy, // write the study state of every studied page to a CSV file, without a window
        Import, // make a deck of another program's package or CSV file, with its history, without a window
        Refuse, // the line holds an unknown option or a missing value
    };
    enum class UnknownOptions
    {
        Ignore, // the raw arguments may still hold Qt's own options
        Refuse,
    };

    static CommandLine parse(const QStringList &arguments, UnknownOptions unknown = UnknownOptions::Refuse);
    static QStringList argumentsOf(int argc, const char *const *argv);
    // "cardeon 2.0.0": the version line of --version.
    static QString versionLine();

    Action action() const { return m_action; }
    // The text for the terminal: the version line, the help, or why the line was refused.
    const QString &answer() const { return m_answer; }
    // Writes answer() to standard output (to standard error when refused) and returns the exit
    // code: 0, or 2 for a refused line.
    int reply() const;
    // Start, show the deck's first page, print the page counter and the page's title, and quit.
    bool selfTest() const { return m_selfTest; }
    const LessonExport &lessonExport() const { return m_export; }
    // --study-export FILE: the CSV file to write.
    const QString &studyExportTarget() const { return m_studyExport; }
    // --import FILE: the package or text file to import.
    const QString &importSource() const { return m_importSource; }
    // --out DECK.csv with --import: the deck to write; empty: a free name beside FILE.
    const QString &importTarget() const { return m_importTarget; }
    // The deck file named on the line ("cardeon FILE", a file manager's "open with"), else empty.
    const QString &deckFile() const { return m_deckFile; }

private:
    struct Options;
    void readExport(const QCommandLineParser &parser, const Options &options);
    void refuse(const QString &why);

    Action m_action = Action::Run;
    QString m_answer;
    QString m_deckFile;
    QString m_studyExport;
    QString m_importSource;
    QString m_importTarget;
    bool m_selfTest = false;
    LessonExport m_export;
};

} // namespace cardeon::app
