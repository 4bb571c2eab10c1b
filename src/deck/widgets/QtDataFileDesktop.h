// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/widgets/DataFileDesktop.h"

namespace cardeon::deck {

// The desktop of the data-file commands: Qt's file dialogs with the CSV, text and TSV filters and
// one for all files, and the system's handler for opening a file.
class QtDataFileDesktop : public DataFileDesktop
{
public:
    std::optional<OpenChoice> chooseFileToOpen(QWidget *owner, const QString &folder) override;
    std::optional<QString> chooseNewFile(QWidget *owner) override;
    bool openInEditor(const QString &path) override;
    std::optional<OpenChoice> chooseSaveFile(QWidget *owner) override;
};

} // namespace cardeon::deck
