// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LinkTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cardeon::shell {

QUrl LinkTargets::pageUrl(const QString &configured, const QString &fileName, const QStringList &folders)
{
    if (!configured.isEmpty())
        return QUrl(configured);
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(path);
    }
    if (folders.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(folders.first()).absoluteFilePath(fileName));
}

QStringList LinkTargets::pageFolders()
{
    return { QCoreApplication::applicationDirPath(), QStringLiteral(CARDEON_PAGES_SOURCE_DIR) };
}

QUrl LinkTargets::homePage()
{
    return pageUrl(QStringLiteral(CARDEON_HOME_PAGE_URL), QStringLiteral("index.html"), pageFolders());
}

QUrl LinkTargets::howToPage()
{
    return pageUrl(QStringLiteral(CARDEON_HOWTO_PAGE_URL), QStringLiteral("how.html"), pageFolders());
}

QUrl LinkTargets::authorMail() { return QUrl(QStringLiteral(CARDEON_AUTHOR_MAIL_LINK)); }

} // namespace cardeon::shell
