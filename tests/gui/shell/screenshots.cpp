// SPDX-License-Identifier: GPL-3.0-or-later

// Writes pictures of the main window at several sizes and of the About box into a folder, for a
// look by eye: cardeon_screenshots FOLDER [SUFFIX]
#include "app/ProgramParts.h"
#include "app/ProgramRunner.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/widgets/AboutBox.h"
#include "shell/widgets/MainWindow.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

using namespace cardeon::shell;
using cardeon::app::ProgramRunner;

// Builds the main window as the program does, saves it at three outer sizes and then saves the
// About box. The font comes before any widget, and the DataFile setting is written before the
// settings block is loaded and the window is made from it. The exit code is 2 without a folder, 1
// if the window fails or a picture is not saved, and 0 otherwise.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cardeon_screenshots FOLDER [SUFFIX]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // Saving a picture does not create folders, so missing ones are made here.
    QDir().mkpath(folder.path());
    ProgramRunner::useJapaneseFont(app);

    cardeon::test::TestSettings settings;
    // The pictures show the sample deck, as the start command does.
    settings.store().writeString(QStringLiteral("DataFile"), QStringLiteral(CARDEON_SOURCE_DIR "/resources/data.csv"));
    cardeon::test::RecordingMessages messages;
    SettingsBlock block = loadSettingsBlock(settings.store());
    const std::unique_ptr<MainWindow> program
        = cardeon::app::ProgramParts::makeMainWindow(settings.store(), block, messages);
    MainWindow &window = *program;
    if (!window.create(QSize(600, 580)))
        return 1;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    int written = 0;
    for (const QSize outer : { QSize(600, 580), QSize(520, 520), QSize(800, 700) }) {
        // resize() takes the size without the frame. With a frame adding 10 x 30, an outer 600 x
        // 580 becomes 590 x 550.
        window.resize(outer - (window.frameGeometry().size() - window.geometry().size()));
        QTest::qWait(50);
        const QString name
            = folder.filePath(QStringLiteral("main-%1x%2%3.png").arg(outer.width()).arg(outer.height()).arg(suffix));
        // A failed save does not stop the run; it only lowers the count.
        written += window.grab().save(name) ? 1 : 0;
    }
    AboutBox about(&window, [](const QUrl &) {});
    about.show();
    QTest::qWait(50);
    written += about.grab().save(folder.filePath(QStringLiteral("about%1.png").arg(suffix))) ? 1 : 0;
    std::printf("%d pictures in %s\n", written, qPrintable(folder.path()));
    // Three window sizes and the About box make four, so another size in the loop needs a new
    // number here.
    return written == 4 ? 0 : 1;
}
