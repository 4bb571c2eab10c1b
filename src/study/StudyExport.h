// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/StudyResults.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QIODevice;

namespace cardeon::study {

// The study export: a CSV file (UTF-8, comma-separated, quoted where needed) with a header row
// and one row a studied page: Title, 1st Language, 2nd Language, state, due (ISO 8601, UTC),
// stability (days), difficulty, reviews, lapses, last review.
class StudyExport
{
    Q_DECLARE_TR_FUNCTIONS(StudyExport)

public:
    // Writes the rows; an empty text on success, else why not (in the interface language).
    static QString write(const QList<StudyExportRow> &rows, QIODevice &device);
    // Writes the rows to a file, replacing it only once everything is written.
    static QString writeFile(const QList<StudyExportRow> &rows, const QString &path);
};

} // namespace cardeon::study
