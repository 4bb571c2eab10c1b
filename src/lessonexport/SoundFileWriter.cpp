// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/SoundFileWriter.h"

#include <QFileInfo>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <unistd.h>

namespace cardeon::lessonexport {

namespace {

// Opus takes only a few rates; speech comes at 22,050 Hz and is lifted to the next one up. The
// SoX resampler does it at a sixth of libsamplerate's fastest sinc converter's cost (measured
// here: 2.3 s against 13 s for an 80-minute lesson), which matters beside an encoder that is
// itself slower than synthesis.
constexpr int OpusRate = 24000;
// libsndfile's compression level for Opus sets the bit rate. 0.8 gives about 60 kbit/s of mono
// speech, a quarter of the default; higher levels drop into Opus's speech mode, which is clear
// too but encodes three times slower (measured here: 51x against 139x real time).
constexpr double OpusCompressionLevel = 0.8;
// For MP3 the level picks LAME's variable-bit-rate quality: 0.7 is its -V 7, about 33 kbit/s of
// the lessons' speech and pauses, a third less than its default -V 4 and 10 % faster to encode
// (measured here: 454x against 414x real time); the words stay clear.
constexpr double Mp3CompressionLevel = 0.7;
constexpr std::size_t Chunk = 4096;

int formatCode(SoundFormat format)
{
    switch (format) {
    case SoundFormat::Opus:
        return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case SoundFormat::Mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case SoundFormat::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFormat::Wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
}

bool isDiskFull(int errorNumber)
{
#ifdef EDQUOT
    if (errorNumber == EDQUOT)
        return true;
#endif
    return errorNumber == ENOSPC;
}

} // namespace

// libsndfile writes through these calls into the temporary file, so every failed write is seen
// here with the file's own reason, whatever the format's code does with it.
struct SoundFileWriter::VirtualFile
{
    explicit VirtualFile(QSaveFile &saveFile)
        : file(saveFile)
    {
    }

    QSaveFile &file;
    bool failed = false;
    // What the file said at the first failure; later calls may say less.
    QFileDevice::FileError error = QFileDevice::NoError;
    QString detail;

    void noteFailure()
    {
        if (!failed) {
            // Qt reports a full disk as a plain write error with no reason; the system's own
            // error number still tells it.
            const int number = errno;
            error = isDiskFull(number) ? QFileDevice::ResourceError : file.error();
            detail = number != 0 ? QString::fromLocal8Bit(std::strerror(number)) : file.errorString();
        }
        failed = true;
    }

    static VirtualFile &of(void *self) { return *static_cast<VirtualFile *>(self); }

    static sf_count_t length(void *self) { return of(self).file.size(); }

    static sf_count_t seek(sf_count_t offset, int whence, void *self)
    {
        VirtualFile &io = of(self);
        qint64 base = 0;
        if (whence == SEEK_CUR)
            base = io.file.pos();
        else if (whence == SEEK_END)
            base = io.file.size();
        if (!io.file.seek(base + offset))
            io.noteFailure();
        return io.file.pos();
    }

    // A file being written is never read back.
    static sf_count_t read(void *, sf_count_t, void *) { return 0; }

    static sf_count_t write(const void *data, sf_count_t count, void *self)
    {
        VirtualFile &io = of(self);
        const qint64 written = io.file.write(static_cast<const char *>(data), count);
        if (written != count) {
            io.noteFailure();
            return std::max<qint64>(written, 0);
        }
        return written;
    }

    static sf_count_t tell(void *self) { return of(self).file.pos(); }
};

SoundFileWriter::SoundFileWriter() = default;

SoundFileWriter::~SoundFileWriter() { discard(); }

int SoundFileWriter::fileRate(SoundFormat format, int inputRate)
{
    return format == SoundFormat::Opus ? OpusRate : inputRate;
}

QString SoundFileWriter::messageFor(const QString &path, QFileDevice::FileError error, const QString &detail)
{
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case QFileDevice::ResourceError:
        return tr("ディスクの空きが足りないため、「%1」を書き出せませんでした。").arg(name);
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return tr("フォルダー「%1」がないため、「%2」を書き出せませんでした。")
                .arg(QFileInfo(path).absolutePath(), name);
        return tr("フォルダー「%1」に書き込めないため、「%2」を書き出せませんでした（%3）。")
            .arg(QFileInfo(path).absolutePath(), name, detail);
    default:
        return tr("「%1」を書き出せませんでした（%2）。").arg(name, detail);
    }
}

bool SoundFileWriter::open(const QString &target, SoundFormat format, int inputRate, const QString &title)
{
    discard();
    m_error.clear();
    m_frames = 0;
    m_target = target;
    m_file = std::make_unique<QSaveFile>(target);
    if (!m_file->open(QIODevice::WriteOnly))
        return failFromFile();
    m_io = std::make_unique<VirtualFile>(*m_file);

    SF_INFO info {};
    info.samplerate = fileRate(format, inputRate);
    info.channels = 1;
    info.format = formatCode(format);
    SF_VIRTUAL_IO io { &VirtualFile::length, &VirtualFile::seek, &VirtualFile::read, &VirtualFile::write,
        &VirtualFile::tell };
    m_sound = sf_open_virtual(&io, SFM_WRITE, &info, m_io.get());
    if (!m_sound) {
        if (m_io->failed)
            return failFromFile();
        return fail(tr("「%1」を書き出せませんでした（%2）。")
                        .arg(QFileInfo(target).fileName(), QString::fromUtf8(sf_strerror(nullptr))));
    }
    if (!title.isEmpty())
        sf_set_string(m_sound, SF_STR_TITLE, title.toUtf8().constData());
    sf_set_string(m_sound, SF_STR_SOFTWARE, "cardeon");
    if (format == SoundFormat::Opus || format == SoundFormat::Mp3) {
        double level = format == SoundFormat::Opus ? OpusCompressionLevel : Mp3CompressionLevel;
        sf_command(m_sound, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    }
    if (info.samplerate != inputRate) {
        const soxr_io_spec_t types = soxr_io_spec(SOXR_INT16_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
        soxr_error_t error = nullptr;
        m_resampler = soxr_create(inputRate, info.samplerate, 1, &error, &types, &quality, nullptr);
        if (!m_resampler)
            return fail(QString::fromUtf8(error ? error : "soxr"));
        m_ratio = double(info.samplerate) / double(inputRate);
    }
    return true;
}

bool SoundFileWriter::write(const std::int16_t *samples, std::size_t count)
{
    if (!m_sound || failed())
        return false;
    m_frames += std::int64_t(count);
    for (std::size_t done = 0; done < count; done += Chunk) {
        if (!writeFile(samples + done, std::min(Chunk, count - done)))
            return false;
    }
    return true;
}

bool SoundFileWriter::writeSilence(std::size_t count)
{
    static constexpr std::array<std::int16_t, Chunk> silence {};
    if (!m_sound || failed())
        return false;
    m_frames += std::int64_t(count);
    for (std::size_t done = 0; done < count; done += Chunk) {
        if (!writeFile(silence.data(), std::min(Chunk, count - done)))
            return false;
    }
    return true;
}

bool SoundFileWriter::writeFile(const std::int16_t *samples, std::size_t count)
{
    if (m_resampler)
        return resampleAndWrite(samples, count, false);
    const sf_count_t written = sf_write_short(m_sound, samples, sf_count_t(count));
    if (m_io->failed)
        return failFromFile();
    if (written != sf_count_t(count))
        return fail(tr("「%1」を書き出せませんでした（%2）。")
                        .arg(QFileInfo(m_target).fileName(), QString::fromUtf8(sf_strerror(m_sound))));
    return true;
}

bool SoundFileWriter::resampleAndWrite(const std::int16_t *samples, std::size_t count, bool last)
{
    m_out.resize(std::size_t(std::ceil(double(Chunk) * m_ratio)) + 256);
    for (;;) {
        std::size_t used = 0;
        std::size_t made = 0;
        // No input at all tells the resampler the sound has ended, so it hands out what it holds.
        if (const soxr_error_t error
            = soxr_process(m_resampler, last ? nullptr : samples, count, &used, m_out.data(), m_out.size(), &made))
            return fail(QString::fromUtf8(error));
        if (made > 0) {
            const sf_count_t written = sf_write_float(m_sound, m_out.data(), sf_count_t(made));
            if (m_io->failed)
                return failFromFile();
            if (written != sf_count_t(made))
                return fail(tr("「%1」を書き出せませんでした（%2）。")
                                .arg(QFileInfo(m_target).fileName(), QString::fromUtf8(sf_strerror(m_sound))));
        }
        if (!last) {
            samples += used;
            count -= used;
        }
        if (last ? made == 0 : count == 0)
            return true;
    }
}

bool SoundFileWriter::flushToDisk(QFileDevice &file, const QString &path, QString &message)
{
    errno = 0;
    if (!file.flush()) {
        const int number = errno;
        message = messageFor(path, isDiskFull(number) ? QFileDevice::ResourceError : file.error(),
            number != 0 ? QString::fromLocal8Bit(std::strerror(number)) : file.errorString());
        return false;
    }
    // A file system that cannot sync (EINVAL, EROFS) has nothing more to report.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int number = errno;
        message = messageFor(path, isDiskFull(number) ? QFileDevice::ResourceError : QFileDevice::WriteError,
            QString::fromLocal8Bit(std::strerror(number)));
        return false;
    }
    return true;
}

bool SoundFileWriter::commit()
{
    if (!m_finished && !finish())
        return false;
    m_finished = false;
    if (!m_file->commit()) {
        failFromFile();
        discard();
        return false;
    }
    m_file.reset();
    closeSound();
    return true;
}

bool SoundFileWriter::finish()
{
    if (!m_sound || failed()) {
        discard();
        return false;
    }
    if (m_resampler && !resampleAndWrite(nullptr, 0, true)) {
        discard();
        return false;
    }
    const int closed = sf_close(std::exchange(m_sound, nullptr));
    if (m_io->failed) {
        failFromFile();
        discard();
        return false;
    }
    if (closed != 0) {
        fail(tr("「%1」を書き出せませんでした（%2）。")
                 .arg(QFileInfo(m_target).fileName(), QString::fromUtf8(sf_error_number(closed))));
        discard();
        return false;
    }
    QString message;
    if (!flushToDisk(*m_file, m_target, message)) {
        fail(message);
        discard();
        return false;
    }
    m_finished = true;
    return true;
}

void SoundFileWriter::discard()
{
    m_finished = false;
    closeSound();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset(); // the temporary file goes with it
    }
    m_io.reset();
}

void SoundFileWriter::closeSound()
{
    if (m_sound)
        sf_close(std::exchange(m_sound, nullptr));
    if (m_resampler)
        soxr_delete(std::exchange(m_resampler, nullptr));
}

bool SoundFileWriter::fail(const QString &text)
{
    if (m_error.isEmpty())
        m_error = text;
    return false;
}

bool SoundFileWriter::failFromFile()
{
    if (m_io && m_io->failed)
        return fail(messageFor(m_target, m_io->error, m_io->detail));
    return fail(messageFor(m_target, m_file ? m_file->error() : QFileDevice::UnspecifiedError,
        m_file ? m_file->errorString() : QString()));
}

} // namespace cardeon::lessonexport
