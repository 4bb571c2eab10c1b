// SPDX-License-Identifier: GPL-3.0-or-later

#include "uninstall/DialogPrompts.h"
#include "uninstall/Uninstaller.h"
#include "uninstall/UserPlaces.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    cardeon::uninstall::DialogPrompts prompts;
    cardeon::uninstall::Uninstaller uninstaller(
        cardeon::uninstall::UserPlaces::fromEnvironment(QProcessEnvironment::systemEnvironment()), prompts);
    uninstaller.run();
    return 0;
}
