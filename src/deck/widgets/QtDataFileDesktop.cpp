// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/QtDataFileDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace cardeon::deck {

namespace {

QString commaFilter() { return QCoreApplication::translate("DataFileDialogs", "CSV (カンマ区切り)(*.csv)"); }

QString tabFilter() { return QCoreApplication::translate("DataFileDialogs", "テキスト (タブ区切り)(*.txt)"); }

void prepare(QFileDialog &dialog)
{
    dialog.setNameFilters({ commaFilter(), tabFilter() });
    dialog.selectNameFilter(commaFilter());
    dialog.setDefaultSuffix(QStringLiteral("txt"));
}

} // namespace

std::optional<DataFileDesktop::OpenChoice> QtDataFileDesktop::chooseFileToOpen(QWidget *owner, const QString &folder)
{
    QFileDialog dialog(owner, QCoreApplication::translate("DataFileDialogs", "データファイルを開く"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return OpenChoice { dialog.selectedFiles().constFirst(), dialog.selectedNameFilter() == commaFilter() };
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
    prepare(dialog);
    // A name typed without an ending gets the chosen format's.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == commaFilter() ? QStringLiteral("csv") : QStringLiteral("txt"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return OpenChoice { dialog.selectedFiles().constFirst(), dialog.selectedNameFilter() == commaFilter() };
}

void QtDataFileDesktop::openInEditor(const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace cardeon::deck
