// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProgramRunner.h"

#include "app/ProgramParts.h"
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
#include <QTranslator>

#include <memory>
#include <thread>

namespace cardeon::app {

using namespace shell;

void ProgramRunner::useJapaneseFont(QApplication &app)
{
    const QStringList families = QFontDatabase::families();
    for (const char *candidate : { "IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP" }) {
        const QString family = QString::fromLatin1(candidate);
        if (families.contains(family)) {
            QFont font(family);
            font.setPointSize(app.font().pointSize() > 0 ? app.font().pointSize() : 9);
            QApplication::setFont(font);
            return;
        }
    }
}

QTranslator *ProgramRunner::useJapaneseQtTexts(QApplication &app, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(
            QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

int ProgramRunner::run(QApplication &app, const ShownHook &shown)
{
    // The speech library's start and its voice list take a while and need nothing from here:
    // they run meanwhile, and the voice step takes the list when it comes to it.
    std::jthread voiceList(
        [] { speech::EspeakLibrary::instance().prepare(speech::EspeakLibrary::resolveDataFolder(QString())); });
    QApplication::setApplicationName(QStringLiteral("cardeon"));
    QApplication::setOrganizationName(QStringLiteral("cardeon"));
    useJapaneseFont(app);
    useJapaneseQtTexts(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    SettingsStore settings;
    MessageBoxes messages;
    SettingsBlock block = loadSettingsBlock(settings);
    const QSize size = startSize(settings);

    std::unique_ptr<MainWindow> window = ProgramParts::makeMainWindow(settings, block, messages);
    if (!window->create(size))
        return -1;
    window->show();
    if (shown)
        shown(*window);
    app.exec();
    window->finishProcess();
    return 0;
}

} // namespace cardeon::app
