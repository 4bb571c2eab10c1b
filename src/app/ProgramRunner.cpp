// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramRunner.h"

#include "app/ProgramParts.h"
#include "language/InterfaceTranslators.h"
#include "shell/LanguageSwitch.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/SettingsStore.h"
#include "shell/WindowGeometry.h"
#include "shell/widgets/MainWindow.h"
#include "shell/widgets/MessageBoxes.h"
#include "speech/EspeakLibrary.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

#include <memory>
#include <thread>

namespace cardeon::app {

using namespace shell;

// Runs the windowed program from start to exit: it names the application, chooses a font, puts the
// interface language in place, reads the settings, then builds and shows the window and enters the
// event loop. The two hooks are called between these steps, and the language hook can end the run
// before a window exists. The font is the first of the listed families that is installed; with
// none of them, the application font stays as it was.
void ProgramRunner::useJapaneseFont(QApplication &app)
{
    const QStringList families = QFontDatabase::families();
    for (const char *candidate : { "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP" }) {
        const QString family = QString::fromLatin1(candidate);
        if (families.contains(family)) {
            QFont font(family);
            // pointSize() is -1 for a font sized in pixels, so such a font gets 9 points here.
            font.setPointSize(app.font().pointSize() > 0 ? app.font().pointSize() : 9);
            QApplication::setFont(font);
            return;
        }
    }
}

// The jthread joins in its destructor, so each return below, the early ones included, waits for
// the speech library's preparation to end.
int ProgramRunner::run(QApplication &app, const ShownHook &shown, const LanguageReadyHook &languageReady)
{
    // The speech library's start and its voice list take a while and need nothing from here:
    // they run meanwhile, and the voice step takes the list when it comes to it.
    std::jthread voiceList(
        [] { speech::EspeakLibrary::instance().prepare(speech::EspeakLibrary::resolveDataFolder(QString())); });
    // QSettings and QStandardPaths build their default locations from these names, so they are set
    // before the settings store is made.
    QApplication::setApplicationName(QStringLiteral("cardeon"));
    QApplication::setOrganizationName(QStringLiteral("cardeon"));
    useJapaneseFont(app);

    SettingsStore settings;
    language::InterfaceTranslators translators(
        QStringLiteral("cardeon"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    LanguageSwitch languageSwitch(settings, translators, QLocale::system().uiLanguages());
    languageSwitch.applyStored();
    if (languageReady) {
        if (const std::optional<int> exitCode = languageReady())
            return *exitCode;
    }
    MessageBoxes messages;
    SettingsBlock block = loadSettingsBlock(settings);
    const QSize size = startSize(settings);

    // Made after the settings, block, messages and language switch it is given, so it is destroyed
    // before them.
    std::unique_ptr<MainWindow> window = ProgramParts::makeMainWindow(settings, block, messages);
    window->setLanguageSwitch(&languageSwitch);
    if (!window->create(size))
        return -1;
    window->show();
    if (shown)
        shown(*window);
    app.exec();
    // Runs after the event loop has ended but while the window still exists; the early returns
    // above skip it.
    window->finishProcess();
    return 0;
}

} // namespace cardeon::app
