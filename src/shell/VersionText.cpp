// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/VersionText.h"

namespace cardeon::shell {

// Parses the build's version macro into a number and formats a number as the product line.
QVersionNumber VersionText::current() { return QVersionNumber::fromString(QStringLiteral(CARDEON_VERSION)); }

QString VersionText::productLine(const QVersionNumber &version)
{
    // A missing third part also reads as zero. 2.1.3 gives "2.1.3", 2.1.0 gives "2.1", and parts
    // after the third are dropped.
    const QVersionNumber shown = version.microVersion() != 0
        ? QVersionNumber(version.majorVersion(), version.minorVersion(), version.microVersion())
        : QVersionNumber(version.majorVersion(), version.minorVersion());
    return QStringLiteral("cardeon ver ") + shown.toString();
}

} // namespace cardeon::shell
