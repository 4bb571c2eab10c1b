// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LinkTargets.h"

#include "shell/DataFolders.h"

#include <QCoreApplication>

namespace cardeon::shell {

// Turns configured build settings into the URLs of the home page, the how-to page, the notices and
// the author's mail. A configured page address wins outright; otherwise the file name is searched
// for in the folders, and an empty search result gives an empty QUrl.
QUrl LinkTargets::pageUrl(const QString &configured, const QString &fileName, const QStringList &folders)
{
    if (!configured.isEmpty())
        return QUrl(configured);
    const QString path = DataFolders::find(fileName, folders);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QStringList LinkTargets::pageFolders()
{
    // The source tree's folder comes last, so a page in a data folder is found before it.
    return DataFolders::data(DataFolders::programFolder()) << QStringLiteral(CARDEON_PAGES_SOURCE_DIR);
}

QUrl LinkTargets::homePage()
{
    return pageUrl(QStringLiteral(CARDEON_HOME_PAGE_URL), QStringLiteral("index.html"), pageFolders());
}

QUrl LinkTargets::howToPage()
{
    //: The file of the how-to page in the interface's language: how_en.html is the English one.
    const QString page = QCoreApplication::translate("LinkTargets", "how.html");
    // With no translation loaded, the name searched for is how.html itself.
    return pageUrl(QStringLiteral(CARDEON_HOWTO_PAGE_URL), page, pageFolders());
}

QUrl LinkTargets::notices()
{
    QStringList folders = DataFolders::notices(DataFolders::programFolder());
    folders << QStringLiteral(CARDEON_SOURCE_RESOURCES_DIR);
    return QUrl::fromLocalFile(DataFolders::find(QStringLiteral("copyright"), folders));
}

QUrl LinkTargets::authorMail() { return QUrl(QStringLiteral(CARDEON_AUTHOR_MAIL_LINK)); }

} // namespace cardeon::shell
