// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lessonexport/SoundFormat.h"
#include "lessonexport/SoundSink.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

using SNDFILE = struct sf_private_tag;
using soxr_t = struct soxr *;

namespace cardeon::lessonexport {

// Writes mono 16-bit sound to a file through libsndfile: Ogg Opus (resampled to a rate Opus
// takes), MP3, FLAC or WAV. The file is written as a temporary file in the target's folder (one
// with no name at all where the system allows, so not even a crash leaves it behind) and takes
// the target's place only at commit(); a writer destroyed or discarded before that leaves nothing. Every write error is
// kept with a message that says why (a full disk, a folder that cannot be written). One thread at a time.
class SoundFileWriter final : public SoundSink
{
    Q_DECLARE_TR_FUNCTIONS(SoundFileWriter)
public:
    SoundFileWriter();
    ~SoundFileWriter() override;
    SoundFileWriter(const SoundFileWriter &) = delete;
    SoundFileWriter &operator=(const SoundFileWriter &) = delete;

    // The sample rate the file is written at when the sound comes at inputRate.
    static int fileRate(SoundFormat format, int inputRate);

    // Starts the temporary file. False, with errorText(), when it cannot be made.
    bool open(const QString &target, SoundFormat format, int inputRate, const QString &title);
    bool write(const std::int16_t *samples, std::size_t count) override;
    bool writeSilence(std::size_t count) override;
    // Finishes the sound and waits until all of it is on the disk, still under its temporary
    // name. False, with nothing left, on failure.
    bool finish();
    // Finishes the sound if that is not done and renames the file into place. False, with nothing
    // left, on failure.
    bool commit();
    void discard();

    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const override { return m_error; }
    // Frames handed in so far, at the input rate.
    std::int64_t framesWritten() const { return m_frames; }

    // The message for a file that could not be written, from what the file reported.
    static QString messageFor(const QString &path, QFileDevice::FileError error, const QString &detail);
    // Writes out what `file` still holds back and waits until the system has it on the disk. A
    // full disk often shows only here, at the last buffered write. False, with the message for
    // `path`, when some of it did not get there.
    static bool flushToDisk(QFileDevice &file, const QString &path, QString &message);

private:
    struct VirtualFile;

    bool writeFile(const std::int16_t *samples, std::size_t count);
    bool resampleAndWrite(const std::int16_t *samples, std::size_t count, bool last);
    bool fail(const QString &text);
    bool failFromFile();
    void closeSound();

    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<VirtualFile> m_io;
    SNDFILE *m_sound = nullptr;
    soxr_t m_resampler = nullptr;
    double m_ratio = 1.0;
    std::vector<float> m_out;
    std::int64_t m_frames = 0;
    QString m_target;
    QString m_error;
    bool m_finished = false;
};

} // namespace cardeon::lessonexport
