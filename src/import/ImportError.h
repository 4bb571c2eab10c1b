// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

namespace cardeon::import {

// Why an import stopped. Whatever the reason, nothing was written.
enum class ImportError
{
    None,
    CannotOpen, // the file cannot be read
    NotPackage, // neither a package nor a text file
    DamagedArchive, // a zip whose directory or entries are broken
    TooLarge, // an entry larger than an import takes (a zip bomb, or a damaged size)
    UnsafeName, // an entry named with ".." or as an absolute path
    NoCollection, // a zip without a collection in it
    UnknownVersion, // a package of a version this program does not know
    DamagedDatabase, // the collection is no readable database (damaged or encrypted)
    Empty, // a collection or file without notes
    NotText, // a text file whose bytes are no text
    TooManyNotes, // more notes than one deck holds
    TemporaryFolder, // no private temporary folder to inflate the collection into
    TargetExists, // the deck file to write exists already
    CannotWrite, // the deck file cannot be written
    Cancelled,
};

// The learner's words for an import that stopped.
class ImportErrorText
{
    Q_DECLARE_TR_FUNCTIONS(ImportErrorText)
public:
    // detail: the library's own words, when there are any.
    static QString of(ImportError error, const QString &detail = {});
};

} // namespace cardeon::import
