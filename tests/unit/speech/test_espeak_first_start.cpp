// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PrivateSoundServer.h"
#include "support/SpawnedProcess.h"

#include "speech/EspeakEngine.h"
#include "speech/EspeakLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <thread>

using namespace cardeon::speech;

namespace {

constexpr const char *ChildFlag = "--first-start";

// The child: the speech library's first start in this process, as the program does it (the voice
// list prepared on a thread while the window's engine is made), against whatever server the
// parent has set up. It reports each step on a line of its own.
int firstStart(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    std::thread preparing([] { EspeakLibrary::instance().prepare(EspeakLibrary::resolveDataFolder(QString())); });
    EspeakEngine engine(EspeakEngine::WithFlite);
    const bool opened = engine.open(defaultFirstVoiceId());
    const std::uint64_t first = engine.speak(QStringLiteral("Said before any server answers."), false);
    std::printf("made %lld %d %d\n", static_cast<long long>(clock.elapsed()), int(opened), int(first != 0));
    std::fflush(stdout);
    preparing.join();

    // The parent lets the server answer now: the engine must reach it and speak on it.
    std::uint64_t stopped = 0;
    QObject::connect(&engine, &SpeechEngine::audioStopped, [&stopped](std::uint64_t serial) { stopped = serial; });
    QElapsedTimer waited;
    waited.start();
    while (!engine.usesSoundServer() && waited.elapsed() < 15000)
        QTest::qWait(20);
    const std::uint64_t heard = engine.speak(QStringLiteral("Heard."), false);
    while (stopped < heard && waited.elapsed() < 30000)
        QTest::qWait(20);
    std::printf("reached %d %d\n", int(engine.usesSoundServer()), int(stopped >= heard));
    std::fflush(stdout);
    return 0;
}

} // namespace

// The sound server frozen, killed or not there at all when the speech library starts for the
// first time in a process: making the engine waits for none of it, and speech reaches the server
// once it answers. Each case runs in a process of its own, so no earlier case has started the
// library while a server answered.
class TestEspeakFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWaitsForNoServer_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server frozen") << QStringLiteral("frozen");
        QTest::newRow("server killed, its socket left") << QStringLiteral("killed");
        QTest::newRow("no server at the address") << QStringLiteral("absent");
    }

    void firstStartWaitsForNoServer()
    {
        QFETCH(QString, fault);
        PrivateSoundServer server;
        if (fault != u"absent")
            QVERIFY(server.start());
        if (fault == u"frozen")
            QVERIFY(server.freeze());
        else if (fault == u"killed")
            QVERIFY(server.kill());
        qputenv("PULSE_SERVER", server.address().toLocal8Bit());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString report = dir.filePath(QStringLiteral("report"));
        SpawnedProcess child;
        QVERIFY(child.start({ QCoreApplication::applicationFilePath(), QString::fromLatin1(ChildFlag) }, report));

        const QList<QByteArray> made = waitForLine(report, "made", 40000);
        QCOMPARE(made.size(), 4);
        const int milliseconds = made.at(1).toInt();
        qInfo("engine made and speaking after %d ms with the server %s", milliseconds, qPrintable(fault));
        QVERIFY2(milliseconds < 1000, qPrintable(QString::number(milliseconds)));
        QCOMPARE(made.at(2), QByteArray("1"));
        QCOMPARE(made.at(3), QByteArray("1"));

        if (fault == u"frozen")
            QVERIFY(server.thaw());
        else
            QVERIFY(server.start());
        const QList<QByteArray> reached = waitForLine(report, "reached", 40000);
        QCOMPARE(reached, QList<QByteArray>({ "reached", "1", "1" }));
        QVERIFY(child.finish());
    }

private:
    static QList<QByteArray> waitForLine(const QString &path, const QByteArray &word, int timeoutMilliseconds)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMilliseconds) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : file.readAll().split('\n')) {
                    if (line.startsWith(word + ' '))
                        return line.split(' ');
                }
            }
            QTest::qWait(20);
        }
        return {};
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], ChildFlag) == 0)
        return firstStart(argc, argv);
    QCoreApplication app(argc, argv);
    TestEspeakFirstStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_espeak_first_start.moc"
