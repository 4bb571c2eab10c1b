// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QCommandLineParser>

#include <cstdio>

namespace cardeon::app {

CommandLine CommandLine::parse(const QStringList &arguments, UnknownOptions unknown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Study phrases in two languages with spoken voices."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        QStringLiteral("Start, show the first page of the deck, print its page counter and title, and quit."));
    parser.addOption(selfTest);

    CommandLine line;
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        line.m_action = Action::ShowHelp;
        // Without an application object Qt cannot name the program in the usage line.
        line.m_answer = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("cardeon"));
    } else if (parser.isSet(version)) {
        line.m_action = Action::ShowVersion;
        line.m_answer = versionLine() + QLatin1Char('\n');
    } else if (!parsed && unknown == UnknownOptions::Refuse) {
        line.m_action = Action::Refuse;
        line.m_answer = parser.errorText() + QStringLiteral("\nTry 'cardeon --help' for the options.\n");
    }
    line.m_selfTest = parser.isSet(selfTest);
    return line;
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
