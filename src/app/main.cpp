// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/ProgramRunner.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return cardeon::shell::ProgramRunner::run(app);
}
