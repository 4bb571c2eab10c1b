// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVersionNumber>

namespace cardeon::shell {

// The program's version as its texts show it.
class VersionText
{
public:
    // The version of this build (the project's version).
    static QVersionNumber current();
    // "cardeon ver 2.0": major and minor, and the patch level only when there is one, so that a
    // fixed release is told apart from the release it fixes.
    static QString productLine(const QVersionNumber &version);
};

} // namespace cardeon::shell
