// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/QtDataFileDesktop.h"

#include "deck/FileDelimiter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace cardeon::deck {

namespace {

// Runs the modal file dialogs of the data-file commands and turns the answer into a path, with a
// comma-or-tab choice where an OpenChoice is returned. The filter texts double as keys: prepare
// offers them, and readsWithCommas compares the dialog's selected filter with the same translated
// strings. A cancelled dialog gives nullopt.
QString commaFilter() { return QCoreApplication::translate("DataFileDialogs", "CSV (カンマ区切り)(*.csv)"); }

QString tabFilter() { return QCoreApplication::translate("DataFileDialogs", "テキスト (タブ区切り)(*.txt)"); }

QString tsvFilter() { return QCoreApplication::translate("DataFileDialogs", "TSV (タブ区切り)(*.tsv)"); }

QString allFilesFilter() { return QCoreApplication::translate("DataFileDialogs", "すべてのファイル (*)"); }

void prepare(QFileDialog &dialog)
{
    dialog.setNameFilters({ commaFilter(), tabFilter(), tsvFilter(), allFilesFilter() });
    dialog.selectNameFilter(commaFilter());
    dialog.setDefaultSuffix(QStringLiteral("txt"));
}

// The comma filter reads commas and the text filters tabs; with every file shown, the name says
// which (.csv commas, else tabs), as it does for a deck named on the command line.
bool readsWithCommas(const QFileDialog &dialog, const QString &path)
{
    // The chosen filter outranks the name: "deck.csv" picked under the tab filter is read with
    // tabs, and under the all-files filter with commas.
    const QString filter = dialog.selectedNameFilter();
    if (filter == allFilesFilter())
        return delimiterForFileName(path) == ',';
    return filter == commaFilter();
}

} // namespace

std::optional<DataFileDesktop::OpenChoice> QtDataFileDesktop::chooseFileToOpen(QWidget *owner, const QString &folder)
{
    QFileDialog dialog(owner, QCoreApplication::translate("DataFileDialogs", "データファイルを開く"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog);
    // The second test guards constFirst below, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return OpenChoice { path, readsWithCommas(dialog, path) };
}

std::optional<QString> QtDataFileDesktop::chooseNewFile(QWidget *owner)
{
    QFileDialog dialog(owner, QCoreApplication::translate("DataFileDialogs", "新規データファイルの作成"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command itself refuses an existing name, so the dialog asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<DataFileDesktop::OpenChoice> QtDataFileDesktop::chooseSaveFile(QWidget *owner)
{
    QFileDialog dialog(owner, QCoreApplication::translate("DataFileDialogs", "デッキの保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // prepare sets the suffix to "txt", so it has to run before the "csv" below, which matches the
    // comma filter it selects.
    prepare(dialog);
    // A name typed without an ending gets the chosen format's.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The all-files filter has no branch, so the suffix of the filter chosen before it stays: TSV,
    // then all files, still turns "deck" into "deck.tsv", which is then read with tabs.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        if (filter == commaFilter())
            dialog.setDefaultSuffix(QStringLiteral("csv"));
        else if (filter == tabFilter())
            dialog.setDefaultSuffix(QStringLiteral("txt"));
        else if (filter == tsvFilter())
            dialog.setDefaultSuffix(QStringLiteral("tsv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return OpenChoice { path, readsWithCommas(dialog, path) };
}

bool QtDataFileDesktop::openInEditor(const QString &path)
{
    // fromLocalFile keeps characters such as '#' and '?' as part of the path. True means that the
    // system took the request, not that an editor has opened the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace cardeon::deck
