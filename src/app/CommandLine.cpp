// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "deck/FileName.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace cardeon::app {

// The options of a lesson written to a file.
struct CommandLine::Options
{
    QCommandLineOption exportLesson { QStringLiteral("export-lesson"),
        tr("ウィンドウを開かずに、レッスンを音のファイル OUT に書き出します。横に WebVTT と LRC "
           "の字幕と章の一覧も書きます。保存されている声とレッスンの設定を使います。"),
        QStringLiteral("OUT") };
    QCommandLineOption deck { QStringLiteral("deck"),
        tr("--export-lesson と使います: ページを取るデッキ（省略時は保存されているデッキ）。"),
        QStringLiteral("FILE") };
    // The default "page" lets readExport check the value the same way whether or not the option
    // was given.
    QCommandLineOption order { QStringLiteral("order"),
        tr("--export-lesson と使います: ページの順番どおりか、どのページも一度ずつ無作為な順番か。"),
        QStringLiteral("page|random"), QStringLiteral("page") };
    // Has no default, so isSet alone tells a limited export from one of the whole deck.
    QCommandLineOption pages { QStringLiteral("pages"), tr("--export-lesson と使います: デッキの最初の N ページだけ。"),
        QStringLiteral("N") };
    QCommandLineOption repeat { QStringLiteral("repeat"),
        tr("--export-lesson と使います: 各ページを続けて何回行うか。"), QStringLiteral("N"), QStringLiteral("1") };
    QCommandLineOption due { QStringLiteral("due"),
        tr("--export-lesson と使います: "
           "今日の復習だけ。期限の来たページを期限を最も過ぎたものから、そのあと学習の設定の"
           "1日の数までの新しいページ。") };
    QCommandLineOption format { QStringLiteral("format"),
        tr("--export-lesson と使います: 音の形式（省略時は OUT の拡張子で、拡張子がなければ opus）。"),
        QStringLiteral("opus|mp3|flac|wav") };
};

// Sorts the line into one action, and the order of the tests is the precedence: help and version
// are answered even on a line with errors, then come parse errors, surplus decks, and the modes
// that open no window. What remains is a normal run. A refusal replaces the action already chosen.
CommandLine CommandLine::parse(const QStringList &arguments, UnknownOptions unknown)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("二つの言語のフレーズを、読み上げる声とともに学びます。"));
    // The program's own help and version options, so that their descriptions are in its language.
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?") }, tr("このヘルプを表示します。"));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") }, tr("版を表示します。"));
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
        tr("起動してデッキの最初のページを表示し、そのページ番号とタイトルを出力して終了します。"));
    const QCommandLineOption studyExport(QStringLiteral("study-export"),
        tr("ウィンドウを開かずに、学習したページごとに一行（タイトル、テキスト、状態、次の復習日、安定度、難しさ、"
           "復習の回数、忘れた回数、最後の復習）を CSV ファイル FILE に書き出します。"),
        QStringLiteral("FILE"));
    const QCommandLineOption importFile(QStringLiteral("import"),
        tr("ウィンドウを開かずに、ほかの学習ソフトのパッケージ（.apkg / .colpkg）か CSV ファイル FILE から、新しい"
           "デッキと採点の履歴を取り込みます。"),
        QStringLiteral("FILE"));
    const QCommandLineOption importOut(QStringLiteral("out"),
        tr("--import と使います: 書き出す新しいデッキ（省略時は FILE の隣に .csv "
           "で）。既にあるファイルは上書きしません。"),
        QStringLiteral("DECK.csv"));
    parser.addOptions({ help, version, selfTest, studyExport, importFile, importOut });
    const Options options;
    parser.addOptions({ options.exportLesson, options.deck, options.order, options.pages, options.repeat, options.due,
        options.format });
    parser.addPositionalArgument(QStringLiteral("deck"),
        tr("開くデッキのファイル（.csv はカンマ区切り、ほかはタブ区切り）。"), QStringLiteral("[deck]"));

    CommandLine line;
    // parse only reports an error, where process would print it and end the program. Options it
    // did recognise can still be read after a failure, which the tests below depend on.
    const bool parsed = parser.parse(arguments);
    const bool exporting = parser.isSet(options.exportLesson);
    if (parser.isSet(help)) {
        line.m_action = Action::ShowHelp;
        // The usage line names the program as a user types it, not by the path it was started by.
        const QString started = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                             : QStringLiteral("<executable_name>");
        // helpText puts the first argument, or this placeholder without an application object,
        // into the usage line. Only its first occurrence is replaced. An empty name is skipped,
        // because indexOf would find it at 0 and the new name would be inserted before the text.
        line.m_answer = parser.helpText();
        if (const qsizetype at = line.m_answer.indexOf(started); !started.isEmpty() && at >= 0)
            line.m_answer.replace(at, started.size(), QStringLiteral("cardeon"));
    } else if (parser.isSet(version)) {
        line.m_action = Action::ShowVersion;
        line.m_answer = versionLine() + QLatin1Char('\n');
    } else if (!parsed && (unknown == UnknownOptions::Refuse || exporting)) {
        // An export opens no display, so no option on its line is Qt's.
        line.refuse(parser.errorText());
    } else if (parsed && parser.positionalArguments().size() > (exporting ? 0 : 1)) {
        // Counted only after a clean parse: with unknown options let through, "--style fusion
        // a.csv" leaves both "fusion" and "a.csv" as positional arguments, though only one is a
        // deck.
        line.refuse(exporting
                ? tr("--export-lesson のデッキは --deck で指定します。")
                : tr("開けるデッキは一度に一つです: %1").arg(parser.positionalArguments().join(QLatin1Char(' '))));
    } else if (exporting) {
        // May still end in a refusal, as readExport checks the values of the options.
        line.readExport(parser, options);
    } else if (parser.isSet(importFile)) {
        line.m_action = Action::Import;
        line.m_importSource = parser.value(importFile);
        // Empty when --out was not given.
        line.m_importTarget = parser.value(importOut);
        if (!parser.positionalArguments().isEmpty())
            line.refuse(tr("--import はデッキを取りません。新しいデッキは --out で指定します。"));
    } else if (parser.isSet(importOut)) {
        line.refuse(tr("--out は --import と一緒にだけ使えます。"));
    } else if (parser.isSet(studyExport)) {
        line.m_action = Action::ExportStudy;
        line.m_studyExport = parser.value(studyExport);
        if (!parser.positionalArguments().isEmpty())
            line.refuse(tr("--study-export はデッキを取りません。"));
    } else {
        // No mode was chosen here, so an option that belongs to an export has nothing to act on.
        // The first one found is named and the search stops.
        for (const QCommandLineOption *option :
            { &options.deck, &options.order, &options.pages, &options.repeat, &options.due, &options.format }) {
            if (parser.isSet(*option)) {
                line.refuse(tr("--%1 は --export-lesson と一緒にだけ使えます。").arg(option->names().constFirst()));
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

// Checks the options in turn and stops at the first bad one. Fields filled before that keep their
// values, so m_export may be used only while the action is still ExportLesson.
void CommandLine::readExport(const QCommandLineParser &parser, const Options &options)
{
    m_action = Action::ExportLesson;
    m_export.target = parser.value(options.exportLesson);
    m_export.deck = parser.value(options.deck);
    if (m_export.target.isEmpty())
        return refuse(tr("--export-lesson には、書き出す音のファイルの名前が要ります。"));

    const QString order = parser.value(options.order);
    if (order == QLatin1String("random"))
        m_export.order = lesson::LessonOrder::Random;
    else if (order != QLatin1String("page"))
        return refuse(tr("--order に指定できるのは page か random です（「%1」は指定できません）。").arg(order));
    m_export.due = parser.isSet(options.due);
    if (m_export.due && m_export.order == lesson::LessonOrder::Random)
        return refuse(tr("--due のページは期限の順に書き出します。--order random とは使えません。"));

    // Refuses by itself, so callers just return when it gives false. toInt fails on "abc", on an
    // empty value and on numbers too large for int; "0" converts but falls to the second test.
    const auto count = [&](const QCommandLineOption &option, int &value) {
        bool ok = false;
        value = parser.value(option).toInt(&ok);
        if (!ok || value < 1) {
            refuse(tr("--%1 に指定できるのは 1 以上の整数です（「%2」は指定できません）。")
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
                tr("--format に指定できるのは %1 です（「%2」は指定できません）。")
                    .arg(lessonexport::soundFormatKeys().join(QLatin1String(", ")), parser.value(options.format)));
        // With --format given, an ending that names no format is accepted and kept; only one that
        // names a different format is refused, such as "lesson.mp3" with --format flac.
        m_export.format = *format;
        // A name that says one format over sound in another would mislead every player.
        if (const auto named = lessonexport::soundFormatFromKey(suffix); named && *named != *format)
            return refuse(tr("「%1」は %2 のファイルの名前ですが、--format は %3 です。名前か --format "
                             "のどちらかを合わせてください。")
                              .arg(m_export.target, lessonexport::soundFormatName(*named),
                                  lessonexport::soundFormatKey(*format)));
    } else if (const auto bySuffix = lessonexport::soundFormatFromKey(suffix)) {
        m_export.format = *bySuffix;
    }
    // Comes after the format is settled, because the added ending depends on it. A name with any
    // ending is left as it is.
    if (suffix.isEmpty())
        m_export.target = lessonexport::withFormatSuffix(m_export.target, m_export.format);
}

// Overwrites both the action and the answer, so the last refusal is the one reported. reply then
// sends it to stderr with status 2.
void CommandLine::refuse(const QString &why)
{
    m_action = Action::Refuse;
    m_answer = why + QLatin1Char('\n') + tr("オプションの一覧は 'cardeon --help' で表示されます。") + QLatin1Char('\n');
}

// Keeps the program's name as the first element, which QCommandLineParser::parse expects there and
// skips.
QStringList CommandLine::argumentsOf(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(deck::FileName::fromBytes(argv[i])); // a file's name as its bytes say it
    return arguments;
}

// CARDEON_VERSION must expand to a string literal, since it is joined to the name at compile time.
QString CommandLine::versionLine() { return QStringLiteral("cardeon " CARDEON_VERSION); }

// Writes the answer in the encoding of the user's locale and returns the exit status: 2 for a
// refusal, 0 otherwise. An empty answer prints nothing. The flush puts the text out before the
// caller goes on.
int CommandLine::reply() const
{
    const QByteArray text = m_answer.toLocal8Bit();
    std::FILE *stream = m_action == Action::Refuse ? stderr : stdout;
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stream);
    std::fflush(stream);
    return m_action == Action::Refuse ? 2 : 0;
}

} // namespace cardeon::app
