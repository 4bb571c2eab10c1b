// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/Collection.h"
#include "import/ImportError.h"
#include "import/PackageArchive.h"

#include <QString>

namespace cardeon::import {

class ImportProgress;

// What a file held, or why it could not be read.
struct ImportReading
{
    ImportError error = ImportError::None;
    QString detail;
    Collection collection;
};

// Reads a file to import: a package (.apkg, .colpkg, or any zip) of any of the three versions,
// the collection its "meta" entry names, or, without one, the newest it holds (a package keeps
// a placeholder collection beside the real one for older programs, which is never read); or a
// text file. The collection is inflated into a file in a private temporary folder, which is
// gone when reading ends. Runs on any thread.
namespace ImportReader {
// The largest text file read.
inline constexpr qint64 MaxTextBytes = qint64 { 256 } << 20;

ImportReading read(const QString &path, ImportProgress &progress, PackageLimits limits = {});
} // namespace ImportReader

} // namespace cardeon::import
