// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ProgramParts.h"
#include "shell/SettingsBlockRecord.h"
#include "shell/WindowGeometry.h"
#include "shell/widgets/MainWindow.h"
#include "support/RecordingMessages.h"
#include "support/TestSettings.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace cardeon::test {

// The program's main window with its subsystems over a temporary store and study database; message boxes are
// recorded, links are not opened unless told. A test may put its own clocks into `services` before the start.
struct MainWindowFixture
{
    TestSettings settings;
    RecordingMessages messages;
    shell::SettingsBlock block;
    QTemporaryDir studyFolder;
    app::ProgramServices services;
    app::ProgramParts *parts = nullptr;
    std::unique_ptr<shell::MainWindow> window;
    QList<QUrl> opened;
    // Links go to the list above; false leaves them to the desktop, as the program does.
    bool recordLinks = true;

    bool start() { return start(shell::startSize(settings.store())); }
    bool start(QSize outer)
    {
        block = shell::loadSettingsBlock(settings.store());
        if (services.studyDatabase.isEmpty())
            services.studyDatabase = studyFolder.filePath(QStringLiteral("study.sqlite3"));
        auto programParts = std::make_unique<app::ProgramParts>(settings.store(), block, messages, std::move(services));
        parts = programParts.get();
        window = std::make_unique<shell::MainWindow>(settings.store(), block, messages, std::move(programParts));
        if (recordLinks)
            window->setUrlOpener([this](const QUrl &url) {
                opened.append(url);
                return true;
            });
        if (!window->create(outer))
            return false;
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Resizes to an outer size and lets the layout run.
    void resizeOuter(QSize outer)
    {
        window->resize(outer - (window->frameGeometry().size() - window->geometry().size()));
        QCoreApplication::processEvents();
    }
    template <typename Widget = QWidget> Widget *control(const char *name) const
    {
        return window->findChild<Widget *>(QString::fromLatin1(name));
    }
};

} // namespace cardeon::test
