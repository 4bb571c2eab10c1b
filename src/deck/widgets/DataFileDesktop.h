// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace cardeon::deck {

// What the data-file commands ask of the desktop: the open, new-file and save dialogs and handing
// a file to the user's editor. The program uses the real dialogs; tests answer them.
class DataFileDesktop
{
public:
    struct OpenChoice
    {
        QString path;
        // Read with commas: the comma filter was selected, or the all-files filter with a .csv
        // name; otherwise with tabs.
        bool commaFilter = true;
    };

    virtual ~DataFileDesktop() = default;
    // The dialog starts in `folder`.
    virtual std::optional<OpenChoice> chooseFileToOpen(QWidget *owner, const QString &folder) = 0;
    virtual std::optional<QString> chooseNewFile(QWidget *owner) = 0;
    // True when a program took the file.
    virtual bool openInEditor(const QString &path) = 0;
    // Where the page editor saves a new deck, and in which of the two formats; the dialog asks
    // before an existing file is replaced.
    virtual std::optional<OpenChoice> chooseSaveFile(QWidget *owner)
    {
        (void)owner;
        return std::nullopt;
    }
};

} // namespace cardeon::deck
