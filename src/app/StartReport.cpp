// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/StartReport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace cardeon::app {

// Reads the page and title back from the window's widgets, found by object name, and prints them
// for a self-test. A widget that is not found gives a blank value, not a failure.
QString StartReport::describe(const QWidget &window)
{
    const auto *counter = window.findChild<QLabel *>(QStringLiteral("PageCounter"));
    const auto *title = window.findChild<QComboBox *>(QStringLiteral("TitleCombo"));
    return QStringLiteral("page: %1\ntitle: %2\n")
        .arg(counter ? counter->text() : QString(), title ? title->currentText() : QString());
}

void StartReport::printAndQuit(const QWidget &window)
{
    const QByteArray text = describe(window).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fflush(stdout);
    // Queued and not called directly: before the event loop starts, quit() would have no effect.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace cardeon::app
