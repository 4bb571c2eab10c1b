/*
 * Sets up the application's name and font, then builds the main window, shows it and stays in the
 * event loop until the program ends. The settings, message boxes and settings block are locals of
 * run() that the window works with, and finishProcess() runs on the window after the loop has
 * returned.
 */
#include "shell/widgets/ProgramRunner.h"

#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "shell/WindowGeometry.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MessageBoxes.h"

#include <QApplication>
#include <QFontDatabase>

#include <memory>

namespace cardeon::shell {

void ProgramRunner::useJapaneseFont(QApplication &app)
{
    const QStringList families = QFontDatabase::families();
    for (const char *candidate : { "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP" }) {
        const QString family = QString::fromLatin1(candidate);
        if (families.contains(family)) {
            QFont font(family);
            // pointSize() is -1 for a font sized in pixels; 9 points then stand in.
            font.setPointSize(app.font().pointSize() > 0 ? app.font().pointSize() : 9);
            QApplication::setFont(font);
            return;
        }
    }
}

int ProgramRunner::run(QApplication &app, const ShownHook &shown)
{
    QApplication::setApplicationName(QStringLiteral("cardeon"));
    QApplication::setOrganizationName(QStringLiteral("cardeon"));
    useJapaneseFont(app);

    SettingsStore settings;
    MessageBoxes messages;
    SettingsBlock block = loadSettingsBlock(settings);
    const QSize size = startSize(settings);

    // Declared after the objects it is given, so it is destroyed before them on either return.
    auto window = std::make_unique<MainWindow>(settings, block, messages);
    if (!window->create(size))
        return -1;
    window->show();
    if (shown)
        shown(*window);
    app.exec();
    window->finishProcess();
    return 0;
}

} // namespace cardeon::shell
