// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <future>
#include <utility>
#include <vector>

namespace cardeon::shell {

// The main window's pictures, drawn on worker threads while the window goes on with its other
// start-up work: the SVG rendering is the costly part of opening the window.
class PictureSet
{
public:
    explicit PictureSet(const QStringList &names);
    ~PictureSet();
    PictureSet(const PictureSet &) = delete;
    PictureSet &operator=(const PictureSet &) = delete;

    // Waits for the drawing on first use; an empty pixmap for a name that was not drawn.
    QPixmap picture(const QString &name);

private:
    using Drawn = std::vector<std::pair<QString, QPixmap>>;
    void collect();

    QStringList m_names;
    qreal m_ratio = 1.0;
    bool m_collected = false;
    std::vector<std::future<Drawn>> m_jobs;
    QHash<QString, QPixmap> m_pictures;
};

} // namespace cardeon::shell
