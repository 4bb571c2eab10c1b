// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/UnopenedAddress.h"

#include <QDir>

namespace cardeon::shell {

namespace {

// Chooses the sentence and the readable address for a URL that could not be opened, both by its
// kind: mail, local file or web address.
bool isMail(const QUrl &url) { return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0; }

} // namespace

QString UnopenedAddress::message(const QUrl &url)
{
    if (isMail(url))
        return tr("メールのプログラムが見つからないため、メールを作れませんでした。\n次のアドレスに送ってください。");
    // A local page such as "GUIDE.HTML" falls through to the browser sentence.
    if (url.isLocalFile() && !url.toLocalFile().endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return tr("このファイルを開くプログラムが見つかりませんでした。\nテキストエディターなどで次のファイルを開いてく"
                  "ださい。");
    return tr("このページを開くプログラム（ウェブブラウザー）が見つかりませんでした。\nブラウザーで次の場所を開いてくだ"
              "さい。");
}

QString UnopenedAddress::shown(const QUrl &url)
{
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    // The path leaves out "mailto:" and any "?subject=" part.
    if (isMail(url))
        return url.path();
    return url.toString(QUrl::FullyDecoded);
}

} // namespace cardeon::shell
