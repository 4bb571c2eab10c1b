// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "import/ImportError.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

struct zip;

namespace cardeon::import {

class ImportProgress;

// The largest entries a package may hold for an import to read them.
struct PackageLimits
{
    // The largest collection an import inflates, and the largest small entry ("meta").
    std::uint64_t collectionBytes = std::uint64_t { 8 } << 30;
    std::uint64_t smallEntryBytes = std::uint64_t { 1 } << 20;
};

// A package as the zip it is, through libzip. Nothing of it is ever written under an entry's
// name: the entries an import needs are read into memory or inflated into a file the caller
// names, and every entry's size is held against a limit twice, from the zip's directory before
// inflating and by counting while inflating, so a zip that lies about its sizes stops at the
// limit too. A zip with an entry named outside its folder ("..", an absolute path) is refused as
// a whole.
class PackageArchive
{
public:
    explicit PackageArchive(PackageLimits limits = {});
    ~PackageArchive();
    PackageArchive(const PackageArchive &) = delete;
    PackageArchive &operator=(const PackageArchive &) = delete;

    // Whether the file's first bytes are those of a zip.
    static bool looksLikeZip(const QString &path);

    ImportError open(const QString &path);
    bool contains(const char *name) const;
    // A small entry's bytes.
    ImportError read(const char *name, QByteArray &bytes);
    // Inflates an entry into `file` (created, or emptied), through zstd when `zstd` is set.
    ImportError inflate(const char *name, const QString &file, bool zstd, ImportProgress &progress);
    // The library's words for the last failure, if any.
    const QString &detail() const { return m_detail; }

    // Where an entry's inflated bytes go.
    class Sink;

private:
    ImportError entrySize(const char *name, std::uint64_t limit, std::int64_t &index, std::uint64_t &size);
    ImportError copy(std::int64_t index, std::uint64_t limit, std::uint64_t size, Sink &sink, ImportProgress &progress);

    PackageLimits m_limits;
    zip *m_zip = nullptr;
    QString m_detail;
};

} // namespace cardeon::import
