// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/StudyExport.h"

#include <QIODevice>
#include <QSaveFile>

namespace cardeon::study {

namespace {

// Turns export rows into CSV text and puts it into a device or a file. write() builds the whole
// text in memory, with the title and both languages passed through field(), and hands it over in
// one call. writeFile() gives write() a QSaveFile and commits it when no error came back.
QString phaseName(CardPhase phase)
{
    switch (phase) {
    case CardPhase::New:
        return QStringLiteral("New");
    case CardPhase::Learning:
        return QStringLiteral("Learning");
    case CardPhase::Review:
        return QStringLiteral("Review");
    case CardPhase::Relearning:
        return QStringLiteral("Relearning");
    }
    return {};
}

// A field quoted when it holds a delimiter, a quote or a line break, as spreadsheets read CSV.
QString field(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString isoTime(Instant at) { return toDateTime(at).toString(Qt::ISODate); }

} // namespace

QString StudyExport::write(const QList<StudyExportRow> &rows, QIODevice &device)
{
    QByteArray text = "Title,1st Language,2nd Language,State,Due,Stability,Difficulty,Reviews,Lapses,Last review\r\n";
    for (const StudyExportRow &row : rows) {
        const CardState &state = row.state;
        // The order must match the header line. QString::number ignores the locale, so a decimal
        // comma cannot split a column.
        const QStringList fields { field(row.title), field(row.first), field(row.second), phaseName(state.phase),
            isoTime(state.due), QString::number(state.stability, 'g', 10), QString::number(state.difficulty, 'g', 10),
            QString::number(state.reps), QString::number(state.lapses),
            state.lastReview ? isoTime(*state.lastReview) : QString() };
        text += fields.join(u',').toUtf8() + "\r\n";
    }
    if (device.write(text) != text.size())
        return tr("書き込めません: %1").arg(device.errorString());
    return {};
}

QString StudyExport::writeFile(const QList<StudyExportRow> &rows, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("%1 を開けません: %2").arg(path, file.errorString());
    QString error = write(rows, file);
    // Leaving without commit() makes QSaveFile drop its temporary file, so a file already at path
    // keeps its content.
    if (!error.isEmpty())
        return error;
    if (!file.commit())
        return tr("%1 に書き込めません: %2").arg(path, file.errorString());
    return {};
}

} // namespace cardeon::study
