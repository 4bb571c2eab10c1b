// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace cardeon::app {

// The options of a lesson written to a file.
struct CommandLine::Options
{
    QCommandLineOption exportLesson { QStringLiteral("export-lesson"),
        QStringLiteral("Write a lesson to the sound file OUT, with WebVTT and LRC subtitles and a chapter list beside "
                       "it, without opening a window. The stored voices and lesson settings are used."),
        QStringLiteral("OUT") };
    QCommandLineOption deck { QStringLiteral("deck"),
        QStringLiteral("With --export-lesson: the deck to take the pages from (default: the stored deck)."),
        QStringLiteral("FILE") };
    QCommandLineOption order { QStringLiteral("order"),
        QStringLiteral("With --export-lesson: the pages in page order or each once in a random order."),
        QStringLiteral("page|random"), QStringLiteral("page") };
    QCommandLineOption pages { QStringLiteral("pages"),
        QStringLiteral("With --export-lesson: only the first N pages of the deck."), QStringLiteral("N") };
    QCommandLineOption repeat { QStringLiteral("repeat"),
        QStringLiteral("With --export-lesson: how many times each page is done, one after the other."),
        QStringLiteral("N"), QStringLiteral("1") };
    QCommandLineOption format { QStringLiteral("format"),
        QStringLiteral("With --export-lesson: the sound format (default: by OUT's ending, else opus)."),
        QStringLiteral("opus|mp3|flac|wav") };
};

CommandLine CommandLine::parse(const QStringList &arguments, UnknownOptions unknown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Study phrases in two languages with spoken voices."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        QStringLiteral("Start, show the first page of the deck, print its page counter and title, and quit."));
    parser.addOption(selfTest);
    const QCommandLineOption studyExport(QStringLiteral("study-export"),
        QStringLiteral("Write one row for each studied page (title, texts, state, due date, stability, difficulty, "
                       "reviews, lapses, last review) to the CSV file FILE, without opening a window."),
        QStringLiteral("FILE"));
    parser.addOption(studyExport);
    const Options options;
    parser.addOptions(
        { options.exportLesson, options.deck, options.order, options.pages, options.repeat, options.format });
    parser.addPositionalArgument(QStringLiteral("deck"), QStringLiteral("A deck file to open (.csv: comma, else tab)."),
        QStringLiteral("[deck]"));

    CommandLine line;
    const bool parsed = parser.parse(arguments);
    const bool exporting = parser.isSet(options.exportLesson);
    if (parser.isSet(help)) {
        line.m_action = Action::ShowHelp;
        // Without an application object Qt cannot name the program in the usage line.
        line.m_answer = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("cardeon"));
    } else if (parser.isSet(version)) {
        line.m_action = Action::ShowVersion;
        line.m_answer = versionLine() + QLatin1Char('\n');
    } else if (!parsed && (unknown == UnknownOptions::Refuse || exporting)) {
        // An export opens no display, so no option on its line is Qt's.
        line.refuse(parser.errorText());
    } else if (parsed && parser.positionalArguments().size() > (exporting ? 0 : 1)) {
        line.refuse(exporting
                ? QStringLiteral("--export-lesson takes its deck with --deck.")
                : QStringLiteral("One deck at a time: %1").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    } else if (exporting) {
        line.readExport(parser, options);
    } else if (parser.isSet(studyExport)) {
        line.m_action = Action::ExportStudy;
        line.m_studyExport = parser.value(studyExport);
        if (!parser.positionalArguments().isEmpty())
            line.refuse(QStringLiteral("--study-export takes no deck."));
    } else {
        for (const QCommandLineOption *option :
            { &options.deck, &options.order, &options.pages, &options.repeat, &options.format }) {
            if (parser.isSet(*option)) {
                line.refuse(QStringLiteral("--%1 works only with --export-lesson.").arg(option->names().constFirst()));
                break;
            }
        }
    }
    // Before the display the raw arguments may hold the values of Qt's own options.
    if (line.m_action == Action::Run && unknown == UnknownOptions::Refuse && !parser.positionalArguments().isEmpty())
        line.m_deckFile = parser.positionalArguments().constFirst();
    line.m_selfTest = parser.isSet(selfTest);
    return line;
}

void CommandLine::readExport(const QCommandLineParser &parser, const Options &options)
{
    m_action = Action::ExportLesson;
    m_export.target = parser.value(options.exportLesson);
    m_export.deck = parser.value(options.deck);
    if (m_export.target.isEmpty())
        return refuse(QStringLiteral("--export-lesson needs the name of the sound file to write."));

    const QString order = parser.value(options.order);
    if (order == QLatin1String("random"))
        m_export.order = lesson::LessonOrder::Random;
    else if (order != QLatin1String("page"))
        return refuse(QStringLiteral("--order takes page or random, not '%1'.").arg(order));

    const auto count = [&](const QCommandLineOption &option, int &value) {
        bool ok = false;
        value = parser.value(option).toInt(&ok);
        if (!ok || value < 1) {
            refuse(QStringLiteral("--%1 takes a whole number from 1 on, not '%2'.")
                       .arg(option.names().constFirst(), parser.value(option)));
            return false;
        }
        return true;
    };
    if (parser.isSet(options.pages)) {
        int pages = 0;
        if (!count(options.pages, pages))
            return;
        m_export.pages = pages;
    }
    if (!count(options.repeat, m_export.repeats))
        return;

    // The format by name, else by the file's ending, else the default; the file gets the format's
    // ending when it has none at all.
    const QString suffix = QFileInfo(m_export.target).suffix();
    if (parser.isSet(options.format)) {
        const auto format = lessonexport::soundFormatFromKey(parser.value(options.format));
        if (!format)
            return refuse(
                QStringLiteral("--format takes %1, not '%2'.")
                    .arg(lessonexport::soundFormatKeys().join(QLatin1String(", ")), parser.value(options.format)));
        m_export.format = *format;
    } else if (const auto bySuffix = lessonexport::soundFormatFromKey(suffix)) {
        m_export.format = *bySuffix;
    }
    if (suffix.isEmpty())
        m_export.target = lessonexport::withFormatSuffix(m_export.target, m_export.format);
}

void CommandLine::refuse(const QString &why)
{
    m_action = Action::Refuse;
    m_answer = why + QStringLiteral("\nTry 'cardeon --help' for the options.\n");
}

QStringList CommandLine::argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QString CommandLine::versionLine() { return QStringLiteral("cardeon " CARDEON_VERSION); }

int CommandLine::reply() const
{
    const QByteArray text = m_answer.toLocal8Bit();
    std::FILE *stream = m_action == Action::Refuse ? stderr : stdout;
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
    return m_action == Action::Refuse ? 2 : 0;
}

} // namespace cardeon::app
