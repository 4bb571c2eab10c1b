// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of cardeon's main window, from process start until the window has painted and the
// event loop is idle, against a bare Qt window with the same number of child widgets started
// the same way in the same run. Prints the medians and their ratio (goal: at most 1.5). In the
// same run the window starts over a study database of 100,000 studied pages: it may take at most
// 10 ms longer than with none, and the time until the status bar shows the study's figures is
// shown beside it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Start
{
    double milliseconds;
    int children;
};

std::optional<Start> startOnce(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(BENCH_WINDOW_PROGRAM), arguments);
    QByteArray output;
    while (!output.contains('\n')) {
        if (!process.waitForReadyRead(30000))
            return std::nullopt;
        output += process.readAllStandardOutput();
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(5000);
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.size() != 2 || words[0] != "ready")
        return std::nullopt;
    return Start { elapsed, words[1].toInt() };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 9;
    QTemporaryDir config;
    QTemporaryDir noStudy;
    QTemporaryDir study;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), noStudy.path());
    QProcessEnvironment studied = environment;
    studied.insert(QStringLiteral("XDG_DATA_HOME"), study.path());
    constexpr int studiedPages = 100000;
    if (QProcess::execute(QStringLiteral(BENCH_WINDOW_PROGRAM),
            { QStringLiteral("study-database"), study.filePath(QStringLiteral("cardeon/study.sqlite3")),
                QString::number(studiedPages) })
        != 0) {
        std::fprintf(stderr, "the study database was not written\n");
        return 1;
    }

    // A first start warms the caches and tells how many widgets the window has.
    const auto first = startOnce({}, environment);
    if (!first) {
        std::fprintf(stderr, "cardeon's window did not start\n");
        return 1;
    }
    const QStringList bare { QStringLiteral("bare"), QString::number(first->children) };
    if (!startOnce(bare, environment)) {
        std::fprintf(stderr, "the bare window did not start\n");
        return 1;
    }
    std::vector<double> program;
    std::vector<double> floor;
    std::vector<double> withStudy;
    std::vector<double> figures;
    for (int i = 0; i < runs; ++i) {
        const auto a = startOnce({}, environment);
        const auto b = startOnce(bare, environment);
        const auto c = startOnce({}, studied);
        const auto d = startOnce({ QStringLiteral("figures") }, studied);
        if (!a || !b || !c || !d) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        program.push_back(a->milliseconds);
        floor.push_back(b->milliseconds);
        withStudy.push_back(c->milliseconds);
        figures.push_back(d->milliseconds);
    }
    const double ratio = median(program) / median(floor);
    std::printf("start-up until painted and idle, %d runs each, %d child widgets\n", runs, first->children);
    std::printf("  bare Qt window (floor): %8.1f ms median\n", median(floor));
    std::printf("  cardeon main window:    %8.1f ms median\n", median(program));
    std::printf("  ratio: %.2f (goal at most 1.50) %s\n", ratio, ratio <= 1.5 ? "ok" : "OVER");
    const double longer = median(withStudy) - median(program);
    std::printf("  over a study database of %d studied pages: %8.1f ms median, %+.1f ms (goal at most +10) %s\n",
        studiedPages, median(withStudy), longer, longer <= 10.0 ? "ok" : "OVER");
    std::printf("  until the status bar shows the study's figures: %8.1f ms median\n", median(figures));
    return 0;
}
