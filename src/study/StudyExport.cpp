// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyExport.h"

#include <QIODevice>

namespace cardeon::study {

QString StudyExport::write(const QList<StudyExportRow> &rows, QIODevice &device)
{
    (void)rows;
    (void)device;
    return {};
}

QString StudyExport::writeFile(const QList<StudyExportRow> &rows, const QString &path)
{
    (void)rows;
    (void)path;
    return {};
}

} // namespace cardeon::study
