// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace cardeon::shell {

// The addresses the About box and the help command open. Each is a build setting; an empty
// home or how-to address means the page shipped with the program (or, in a build tree, the
// page in the source tree), so the links work without a network. The shipped how-to page is the
// one in the interface's language.
class LinkTargets
{
public:
    static QUrl homePage();
    static QUrl howToPage();
    static QUrl authorMail();
    // The notices: cardeon's license and the licenses of the libraries and data it uses.
    static QUrl notices();

    // The configured address when there is one, otherwise the file URL of the first folder that
    // holds the page; the first folder when none does.
    static QUrl pageUrl(const QString &configured, const QString &fileName, const QStringList &folders);
    // Where shipped pages are looked for: the program's data folders, then the source tree's pages.
    static QStringList pageFolders();
};

} // namespace cardeon::shell
