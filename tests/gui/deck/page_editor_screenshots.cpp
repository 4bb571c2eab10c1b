// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a picture of the page editor on the sample deck, as the program opens it from its menu,
// for a look by eye: cardeon_page_editor_screenshots FILE.png ja|en. The settings go to the
// folder XDG_CONFIG_HOME names, which the caller makes for the run.
#include "app/ProgramRunner.h"
#include "deck/widgets/PageEditor.h"
#include "shell/CommandId.h"
#include "shell/SettingsStore.h"
#include "shell/widgets/MainWindow.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace cardeon;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cardeon_page_editor_screenshots FILE.png ja|en\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cardeon"));
    QApplication::setOrganizationName(QStringLiteral("cardeon"));
    const QString picture = QString::fromLocal8Bit(argv[1]);
    {
        shell::SettingsStore settings;
        settings.writeString(QStringLiteral("DataFile"), QStringLiteral(CARDEON_SOURCE_DIR "/resources/data.csv"));
        settings.writeDword(QStringLiteral("InterfaceLanguage"), std::strcmp(argv[2], "en") == 0 ? 2 : 1);
    }
    int result = 1;
    app::ProgramRunner::run(app, [&result, &picture](shell::MainWindow &window) {
        QTimer::singleShot(300, &window, [&window, &result, &picture] {
            window.commands().send(shell::CommandId::EditPages);
            auto *editor = window.findChild<deck::PageEditor *>();
            if (!editor || !QTest::qWaitForWindowExposed(editor)) {
                QApplication::exit(1);
                return;
            }
            editor->selectPage(3);
            editor->table()->setFocus();
            QTest::qWait(300);
            result = editor->grab().save(picture) ? 0 : 1;
            std::printf("%s\n", qPrintable(picture));
            editor->reject();
            window.close();
        });
    });
    return result;
}
