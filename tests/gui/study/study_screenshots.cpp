// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the main window after grades and of the study statistics, for a look by eye, over
// a study of some weeks given through the window's keys:
// cardeon_study_screenshots FOLDER SUFFIX [en]
// Run it on a display (xvfb-run) so the pictures are the screen's; QT_SCALE_FACTOR chooses the
// scale, "en" the English interface.
#include "app/ProgramParts.h"
#include "app/ProgramRunner.h"
#include "language/InterfaceTranslators.h"
#include "shell/CommandId.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/widgets/MainWindow.h"
#include "study/StudyClock.h"
#include "study/widgets/StudyBinding.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace cardeon;

namespace {

bool savePicture(QWidget &widget, const QString &path)
{
    QTest::qWait(200);
    // The screen as the learner sees it, cut to the window with its frame.
    const QRect frame = widget.frameGeometry();
    const QPixmap screen = widget.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return screen.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: cardeon_study_screenshots FOLDER SUFFIX\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder.path());
    app::ProgramRunner::useJapaneseFont(app);
    language::InterfaceTranslators translators(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (argc > 3 && qstrcmp(argv[3], "en") == 0)
        translators.use(language::InterfaceLanguage::English);

    test::TestSettings settings;
    settings.store().writeString(QStringLiteral("DataFile"), QStringLiteral(CARDEON_SOURCE_DIR "/resources/data.csv"));
    test::RecordingMessages messages;
    shell::SettingsBlock block = shell::loadSettingsBlock(settings.store());
    QTemporaryDir studyFolder;
    const study::Instant today = study::toInstant(QDateTime::currentDateTimeUtc());
    study::FixedStudyClock clock(today - std::chrono::hours(24 * 24));
    app::ProgramServices services;
    services.studyClock = &clock;
    services.studyDatabase = studyFolder.filePath(QStringLiteral("study.sqlite3"));
    auto parts = std::make_unique<app::ProgramParts>(settings.store(), block, messages, std::move(services));
    app::ProgramParts &program = *parts;
    shell::MainWindow window(settings.store(), block, messages, std::move(parts));
    if (!window.create(QSize(600, 580)))
        return 1;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(300);

    // Three weeks of study: each day the next due pages, mostly remembered.
    const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), pressed, modifiers);
    };
    int turn = 0;
    for (int day = 0; day < 24; ++day) {
        clock.set(today - std::chrono::hours(24 * (24 - day)));
        for (int page = 0; page < 12; ++page) {
            key(Qt::Key_F9);
            const Qt::Key grades[] = { Qt::Key_3, Qt::Key_3, Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_3, Qt::Key_2 };
            key(grades[turn++ % 7], Qt::AltModifier);
        }
    }
    clock.set(today);
    key(Qt::Key_Left, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    key(Qt::Key_1, Qt::AltModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    key(Qt::Key_3, Qt::AltModifier);
    int written = savePicture(window, folder.filePath(QStringLiteral("study-window%1.png").arg(suffix))) ? 1 : 0;

    program.studyBinding().setDialogRunner([&](QDialog &dialog) {
        dialog.resize(900, 700);
        dialog.show();
        if (QTest::qWaitForWindowExposed(&dialog))
            written
                += savePicture(dialog, folder.filePath(QStringLiteral("study-statistics%1.png").arg(suffix))) ? 1 : 0;
    });
    window.commands().send(shell::CommandId::StudyStatistics);
    std::printf("%d pictures in %s\n", written, qPrintable(folder.path()));
    return written == 2 ? 0 : 1;
}
