// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/PictureSet.h"

#include "Art.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <thread>

namespace cardeon::shell {

namespace {

constexpr unsigned maxWorkers = 3;

} // namespace

PictureSet::PictureSet(const QStringList &names)
    : m_names(names)
{
    // Once duplicates are gone, no picture falls into two workers' shares and gets drawn twice.
    m_names.removeDuplicates();
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_ratio = screen ? screen->devicePixelRatio() : 1.0;
    // hardware_concurrency() may answer 0 when the count is unknown; then no job starts and
    // collect() draws everything on the calling thread.
    const auto workers = static_cast<qsizetype>(std::min(std::thread::hardware_concurrency(), maxWorkers));
    // Each worker draws every n-th picture into pixmaps of its own (raster pixmaps need no GUI
    // thread); nothing is shared until collect() takes the results.
    for (qsizetype first = 0; first < workers; ++first) {
        // The lambda works on copies and touches no member. With 7 names and 3 workers, the first
        // worker draws indexes 0, 3 and 6, the second 1 and 4, the third 2 and 5.
        m_jobs.push_back(std::async(std::launch::async, [names = m_names, ratio = m_ratio, first, workers] {
            Drawn drawn;
            for (qsizetype i = first; i < names.size(); i += workers)
                drawn.emplace_back(names[i], art::pixmap(names[i], ratio));
            return drawn;
        }));
    }
}

PictureSet::~PictureSet()
{
    for (auto &job : m_jobs)
        job.wait();
}

void PictureSet::collect()
{
    if (m_collected)
        return;
    // A future gives up its result only once, so this flag keeps later calls away from the jobs.
    m_collected = true;
    if (m_jobs.empty()) {
        for (const QString &name : std::as_const(m_names))
            m_pictures.insert(name, art::pixmap(name, m_ratio));
    }
    for (auto &job : m_jobs) {
        for (auto &[name, pixmap] : job.get())
            m_pictures.insert(name, pixmap);
    }
    m_jobs.clear();
}

QPixmap PictureSet::picture(const QString &name)
{
    collect();
    return m_pictures.value(name);
}

} // namespace cardeon::shell
