// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

namespace cardeon::shell {

// What the learner is told when the desktop has no program to open a page, a mail or a file
// with: what could not be opened, and its address in the form to copy into a program by hand.
class UnopenedAddress
{
    Q_DECLARE_TR_FUNCTIONS(UnopenedAddress)
public:
    // The sentence for a web page, a mail to send or a file to open.
    static QString message(const QUrl &url);
    // A file's path in the system's own form, a mail's address, or the web address.
    static QString shown(const QUrl &url);
};

} // namespace cardeon::shell
