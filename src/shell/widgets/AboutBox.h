// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

namespace cardeon::shell {

// The version box: product line, copyright and license, the companion character's lines, what
// the program is built on, and buttons that open the home page, a new mail to the author and the
// notices while the box stays open.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl &)>;

    AboutBox(QWidget *owner, UrlOpener openUrl);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeItems();

    UrlOpener m_openUrl;
};

} // namespace cardeon::shell
