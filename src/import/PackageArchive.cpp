// SPDX-License-Identifier: GPL-3.0-or-later

#include "import/PackageArchive.h"

#include "import/ImportProgress.h"

#include <QFile>

#include <zip.h>
#include <zstd.h>

#include <memory>
#include <vector>

namespace cardeon::import {

namespace {

// Opens a zip package for reading and brings single entries out of it, into memory or into a file
// the caller names. open must succeed before read or inflate, since both use the handle it sets.
// Each of them has entrySize find the entry and check its stated size, then has copy read it in
// chunks of this size (1 MiB) and hand them to a Sink. The sinks append the bytes, write them, or
// decompress and then write them. Failures come back as an ImportError, with any text in m_detail.
constexpr std::size_t chunkBytes = std::size_t { 1 } << 20;

// An entry named so that extracting it would leave the folder it is extracted into.
bool unsafeName(QByteArrayView name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\'))
        return true;
    // A colon in second place is taken for a drive prefix, as in "C:notes".
    if (name.size() >= 2 && name[1] == ':')
        return true;
    qsizetype start = 0;
    // Runs up to and including name.size(), so the last part is checked although no separator
    // follows it. "a/../b" splits into "a", ".." and "b" and is refused; "a/..b" splits into "a"
    // and "..b" and passes.
    for (qsizetype at = 0; at <= name.size(); ++at) {
        if (at == name.size() || name[at] == '/' || name[at] == '\\') {
            if (name.sliced(start, at - start) == "..")
                return true;
            start = at + 1;
        }
    }
    return false;
}

} // namespace

// Where inflated bytes go: memory, a file, or zstd and then a file.
class PackageArchive::Sink
{
public:
    // Must be virtual: inflate destroys a ZstdFileSink through a pointer to FileSink.
    virtual ~Sink() = default;
    // False when the bytes cannot be taken; sets the error.
    virtual bool take(const char *data, std::size_t length) = 0;
    // copy calls this once, after the last chunk and after the byte count has matched the
    // directory's size.
    virtual bool finish() = 0;
    // copy returns this value as its own result, so a sink must set it before it returns false;
    // None would read as success.
    ImportError error = ImportError::None;
    QString detail;
};

namespace {

// Appends to an array it merely refers to, so the array has to outlive the sink. It needs no limit
// of its own, as copy checks the count before handing over a chunk.
class MemorySink final : public PackageArchive::Sink
{
public:
    explicit MemorySink(QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    bool take(const char *data, std::size_t length) override
    {
        m_bytes.append(data, static_cast<qsizetype>(length));
        return true;
    }
    bool finish() override { return true; }

private:
    QByteArray &m_bytes;
};

// openFile has to succeed before the first chunk arrives. Failures to open, write or flush are all
// reported as TemporaryFolder with QFile's own message.
class FileSink : public PackageArchive::Sink
{
public:
    explicit FileSink(const QString &path)
        : m_file(path)
    {
    }
    bool openFile()
    {
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        error = ImportError::TemporaryFolder;
        detail = m_file.errorString();
        return false;
    }
    bool take(const char *data, std::size_t length) override { return write(data, length); }
    bool finish() override
    {
        // QFile buffers its writes, so a full disk may show up only here and not in write.
        if (m_file.flush())
            return true;
        error = ImportError::TemporaryFolder;
        detail = m_file.errorString();
        return false;
    }

protected:
    bool write(const char *data, std::size_t length)
    {
        if (m_file.write(data, static_cast<qint64>(length)) == static_cast<qint64>(length))
            return true;
        error = ImportError::TemporaryFolder;
        detail = m_file.errorString();
        return false;
    }

private:
    QFile m_file;
};

// zstd's stream format, inflated into a file, counting what comes out against a limit.
class ZstdFileSink final : public FileSink
{
public:
    ZstdFileSink(const QString &path, std::uint64_t limit)
        : FileSink(path)
        , m_stream(ZSTD_createDStream(), &ZSTD_freeDStream)
        , m_out(ZSTD_DStreamOutSize())
        , m_limit(limit)
    {
    }
    bool take(const char *data, std::size_t length) override
    {
        if (m_first) {
            m_first = false;
            // A frame that says its size says it before anything is inflated.
            const unsigned long long size = ZSTD_getFrameContentSize(data, length);
            // A size that is unknown or cannot be read from this first chunk is no failure here;
            // the running count below still holds the output to the limit.
            if (size != ZSTD_CONTENTSIZE_UNKNOWN && size != ZSTD_CONTENTSIZE_ERROR && size > m_limit)
                return fail(ImportError::TooLarge, {});
        }
        ZSTD_inBuffer in { data, length, 0 };
        // One chunk may inflate to many times its size, so it is worked off in rounds of at most
        // one m_out, and the limit is checked before a round is written.
        while (in.pos < in.size) {
            ZSTD_outBuffer out { m_out.data(), m_out.size(), 0 };
            // Zero means that a frame is complete and flushed, a larger value that more is
            // expected. finish judges the stream by the last value kept here.
            m_pending = ZSTD_decompressStream(m_stream.get(), &out, &in);
            if (ZSTD_isError(m_pending) != 0)
                return fail(ImportError::DamagedArchive, QString::fromUtf8(ZSTD_getErrorName(m_pending)));
            m_written += out.pos;
            if (m_written > m_limit)
                return fail(ImportError::TooLarge, {});
            if (!write(m_out.data(), out.pos))
                return false;
        }
        return true;
    }
    // An entry without a single byte leaves m_first set and is refused too, since m_pending alone
    // would still be 0.
    bool finish() override
    {
        // The stream ended inside a frame: the entry was cut short.
        if (m_pending != 0 || m_first)
            return fail(ImportError::DamagedArchive, QStringLiteral("zstd"));
        return FileSink::finish();
    }

private:
    bool fail(ImportError failure, const QString &why)
    {
        error = failure;
        detail = why;
        return false;
    }

    std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> m_stream;
    std::vector<char> m_out;
    std::uint64_t m_limit;
    // Counts decompressed bytes across chunks, while copy counts the bytes that come out of the
    // zip.
    std::uint64_t m_written = 0;
    std::size_t m_pending = 0;
    bool m_first = true;
};

} // namespace

PackageArchive::PackageArchive(PackageLimits limits)
    : m_limits(limits)
{
}

PackageArchive::~PackageArchive()
{
    // Discarding closes the archive without writing anything back. The handle is null when
    // zip_open failed or was never called.
    if (m_zip)
        zip_discard(m_zip);
}

bool PackageArchive::looksLikeZip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    // A zip with entries starts with a local file header, an empty one with the end-of-directory
    // record. A file shorter than four bytes equals neither.
    return start == QByteArrayLiteral("PK\x03\x04") || start == QByteArrayLiteral("PK\x05\x06");
}

ImportError PackageArchive::open(const QString &path)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's structure more strictly, so an inconsistent
    // one fails here and not halfway through an import.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        // There is no handle to ask for the message, so an error object is built from the code.
        // Its text is copied before zip_error_fini releases it.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        if (code == ZIP_ER_NOZIP)
            return ImportError::NotPackage;
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_NOENT)
            return ImportError::CannotOpen;
        return ImportError::DamagedArchive;
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        // Asks for the raw bytes, so the check below sees the name as stored and not as libzip
        // would convert it.
        const char *name = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (!name)
            return ImportError::DamagedArchive;
        if (unsafeName(QByteArrayView(name))) {
            m_detail = QString::fromUtf8(name);
            return ImportError::UnsafeName;
        }
    }
    return ImportError::None;
}

bool PackageArchive::contains(const char *name) const { return m_zip && zip_name_locate(m_zip, name, 0) >= 0; }

// Hands back the entry's index and its uncompressed size from the directory, both of which copy
// needs. A name that is not found gives NoCollection, whichever entry was asked for. A size equal
// to the limit passes.
ImportError PackageArchive::entrySize(const char *name, std::uint64_t limit, std::int64_t &index, std::uint64_t &size)
{
    index = zip_name_locate(m_zip, name, 0);
    if (index < 0)
        return ImportError::NoCollection;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The valid bits tell which fields libzip filled in; without this one, stat.size means
    // nothing.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
        return ImportError::DamagedArchive;
    size = stat.size;
    if (size > limit) {
        m_detail.clear();
        return ImportError::TooLarge;
    }
    return ImportError::None;
}

// Reads until libzip reports the end, asking about cancellation before each chunk. After a failure
// the sink's target keeps what it had taken so far; nothing is cleaned up here.
ImportError PackageArchive::copy(
    std::int64_t index, std::uint64_t limit, std::uint64_t size, Sink &sink, ImportProgress &progress)
{
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
        zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!entry) {
        m_detail = QString::fromUtf8(zip_strerror(m_zip));
        return ImportError::DamagedArchive;
    }
    std::vector<char> chunk(chunkBytes);
    std::uint64_t total = 0;
    for (;;) {
        if (progress.cancelled())
            return ImportError::Cancelled;
        const zip_int64_t got = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (got < 0) {
            m_detail = QString::fromUtf8(zip_file_strerror(entry.get()));
            return ImportError::DamagedArchive;
        }
        if (got == 0)
            break;
        total += static_cast<std::uint64_t>(got);
        // More than the directory said, or than any import takes: stop before taking it.
        if (total > limit || total > size)
            return ImportError::TooLarge;
        if (!sink.take(chunk.data(), static_cast<std::size_t>(got))) {
            m_detail = sink.detail;
            return sink.error;
        }
        // total is at most size here, so the value runs up to 200: 1000000 of 4000000 bytes gives
        // 50.
        if (size > 0)
            progress.report(static_cast<int>(total * 200 / size));
    }
    // Too many bytes ended the loop above, so a difference here means that the entry came out
    // short.
    if (total != size)
        return ImportError::DamagedArchive;
    if (!sink.finish()) {
        m_detail = sink.detail;
        return sink.error;
    }
    return ImportError::None;
}

ImportError PackageArchive::read(const char *name, QByteArray &bytes)
{
    std::int64_t index = 0;
    std::uint64_t size = 0;
    if (const ImportError error = entrySize(name, m_limits.smallEntryBytes, index, size); error != ImportError::None)
        return error;
    bytes.clear();
    // entrySize has held size to smallEntryBytes, so a false size in the directory cannot ask for
    // more memory than that.
    bytes.reserve(static_cast<qsizetype>(size));
    MemorySink sink(bytes);
    ImportProgress quiet;
    return copy(index, m_limits.smallEntryBytes, size, sink, quiet);
}

ImportError PackageArchive::inflate(const char *name, const QString &file, bool zstd, ImportProgress &progress)
{
    std::int64_t index = 0;
    std::uint64_t size = 0;
    if (const ImportError error = entrySize(name, m_limits.collectionBytes, index, size); error != ImportError::None)
        return error;
    // With zstd the same limit applies twice: copy holds the compressed bytes from the zip to it,
    // and the sink the decompressed ones.
    std::unique_ptr<FileSink> sink
        = zstd ? std::make_unique<ZstdFileSink>(file, m_limits.collectionBytes) : std::make_unique<FileSink>(file);
    if (!sink->openFile()) {
        m_detail = sink->detail;
        return sink->error;
    }
    return copy(index, m_limits.collectionBytes, size, *sink, progress);
}

} // namespace cardeon::import
