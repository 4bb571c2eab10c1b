// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessonexport/LessonExporter.h"

#include "lesson/LessonRunner.h"
#include "lessonexport/BackgroundSoundSink.h"
#include "lessonexport/LessonPlan.h"
#include "lessonexport/RecordingLessonHost.h"
#include "lessonexport/RenderAhead.h"
#include "lessonexport/SoundFileWriter.h"
#include "lessonexport/Subtitles.h"
#include "lessonexport/VirtualLessonClock.h"
#include "speech/AudioOutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace cardeon::lessonexport {

namespace {

using Status = ExportOutcome::Status;

// Turns an export request into a sound file and three subtitle files. run() lays out the playlist,
// then lets a lesson runner play it against a recording host, while runLesson() moves the virtual
// clock from one event to the next. Sound goes from the host through the background encoder to the
// file writer; cues and chapters collect in the host and become subtitles afterwards. Files are
// put in place only at the end, the sound first, so a cancel or failure before that needs only a
// discard.
ExportOutcome failed(const QString &message) { return { Status::Failed, message, {}, 0, 0 }; }

// Runs the lesson to its end on the virtual clock, the utterances' ends and the runner's wakes
// in the order they fall. False when it was cancelled.
bool runLesson(
    lesson::LessonRunner &runner, RecordingLessonHost &host, VirtualLessonClock &clock, const std::atomic_bool &cancel)
{
    // The playlist already holds the chosen order and the repeats, so the runner walks it in page
    // order even for a random lesson.
    runner.start(lesson::LessonOrder::PageOrder);
    while (runner.running()) {
        if (cancel.load(std::memory_order_relaxed)) {
            runner.requestStop();
            return false;
        }
        if (!host.failure().isEmpty()) {
            // Leaves with true, as a failure is not a cancel; run() finds it through
            // host.failure().
            runner.requestStop();
            break;
        }
        const auto speechEnd = host.speechEnd();
        const auto wake = clock.nextWake();
        // At a tie the speech end goes first: with both due at 2 s, the runner hears that the
        // utterance is over before its wake fires.
        if (speechEnd && (!wake || *speechEnd <= *wake)) {
            clock.advanceTo(*speechEnd);
            // Must come before speechEnded(), because it raises the completed count that is passed
            // on there.
            host.endSpeech();
            runner.speechEnded(host.completedThrough());
        } else if (wake) {
            clock.fireWake();
        } else {
            break; // nothing will ever happen again
        }
    }
    return true;
}

// The subtitle files, written under temporary names until commit.
class CompanionFiles
{
public:
    bool write(const QString &path, const QString &text)
    {
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly) || file->write(text.toUtf8()) < 0) {
            m_error = SoundFileWriter::messageFor(path, file->error(), file->errorString());
            return false;
        }
        if (!SoundFileWriter::flushToDisk(*file, path, m_error))
            return false;
        m_files.push_back(std::move(file));
        return true;
    }

    // Puts every file, each already whole on the disk, in place; on a failure the ones already in
    // place are removed again.
    bool commit(QStringList &written)
    {
        for (auto &file : m_files) {
            const QString path = file->fileName();
            if (!file->commit()) {
                m_error = SoundFileWriter::messageFor(path, file->error(), file->errorString());
                return false;
            }
            // Lists only files already in place, which tells run() what to remove if a later one
            // fails.
            written.append(path);
        }
        return true;
    }

    const QString &error() const { return m_error; }

private:
    std::vector<std::unique_ptr<QSaveFile>> m_files;
    QString m_error;
};

// Whether two names lead to one file: the same file when both exist (through a link too), else
// the same name.
bool sameFile(const QString &one, const QString &other)
{
    struct stat first = {};
    struct stat second = {};
    if (::stat(QFile::encodeName(one).constData(), &first) == 0
        && ::stat(QFile::encodeName(other).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return QDir::cleanPath(QFileInfo(one).absoluteFilePath()) == QDir::cleanPath(QFileInfo(other).absoluteFilePath());
}

} // namespace

QString LessonExporter::refusal(const ExportRequest &request)
{
    const long long turns = static_cast<long long>(request.pages.size()) * std::max(request.repeats, 1);
    if (turns > MaxPageTurns)
        return tr("一度に書き出せるのは %L1 ページ分までです（%L2 ページを %L3 回ずつで %L4 ページ分）。")
            .arg(MaxPageTurns)
            .arg(static_cast<long long>(request.pages.size()))
            .arg(request.repeats)
            .arg(turns);
    const QStringList files = QStringList { request.target } + companionFiles(request.target);
    for (const QString &file : files) {
        if (!request.deck.isEmpty() && sameFile(file, request.deck))
            return tr("「%1」はページを読んでいるデッキなので、書き出しで置き換えません。別の名前を付けてください。")
                .arg(QDir::toNativeSeparators(file));
    }
    // A sound file named as its own subtitles would be written over by them (x.vtt, x.lrc,
    // x.chapters.vtt); names that differ only in case are one file on some disks.
    for (qsizetype other = 1; other < files.size(); ++other) {
        if (sameFile(files.front(), files.at(other))
            || QString::compare(files.front(), files.at(other), Qt::CaseInsensitive) == 0)
            return tr("「%1」は書き出す字幕の名前と同じです。音のファイルには %2 のような名前を付けてください。")
                .arg(QDir::toNativeSeparators(files.front()),
                    QFileInfo(withFormatSuffix(QFileInfo(files.front()).completeBaseName(), request.format))
                        .fileName());
    }
    return {};
}

QStringList LessonExporter::companionFiles(const QString &target)
{
    const QFileInfo info(target);
    // Only the last suffix is cut: "unit.1.opus" gives "unit.1.vtt".
    const QString base = info.dir().filePath(info.completeBaseName());
    return { base + QStringLiteral(".vtt"), base + QStringLiteral(".lrc"), base + QStringLiteral(".chapters.vtt") };
}

ExportOutcome LessonExporter::run(const ExportRequest &request, speech::SpeechEngine &engine,
    const std::atomic_bool &cancel, const ProgressHook &progress)
{
    if (request.pages.empty())
        return failed(tr("書き出すページがありません。"));
    if (!request.settings.anyStep())
        return failed(lesson::LessonRunner::noStepMessage());
    if (const QString why = refusal(request); !why.isEmpty())
        return failed(why);

    const int rate = speech::AudioOutput::SampleRate;
    SoundFileWriter writer;
    if (!writer.open(request.target, request.format, rate, request.title))
        return failed(writer.errorText());

    VirtualLessonClock clock;
    const std::vector<int> playlist
        = lessonPlaylist(int(request.pages.size()), request.order, request.repeats, request.seed);
    const int total = int(playlist.size());
    // Encoding runs beside the lesson: while the engine renders the next utterance, the writer
    // encodes the last one.
    BackgroundSoundSink encoder(writer);
    // And the engines render the coming utterances while the lesson takes the ones it is at.
    RenderAhead renders(request, playlist, engine);
    RecordingLessonHost host(request, playlist, renders, encoder, clock, rate);
    QElapsedTimer elapsed;
    elapsed.start();
    if (progress) {
        progress({ 0, total, -1 });
        host.setPageStarted([&](int done) {
            const double seconds = double(elapsed.elapsed()) / 1000.0;
            progress({ done, total, seconds / done * (total - done) });
        });
    }
    lesson::LessonRunner runner(host, clock);
    const bool finished = runLesson(runner, host, clock, cancel);
    if (!finished) {
        encoder.stop();
        writer.discard();
        return { Status::Cancelled, tr("書き出しを取り消しました。ファイルは作られていません。"), {}, 0,
            host.currentPage() };
    }
    host.finishSound();
    if (!host.failure().isEmpty()) {
        encoder.stop();
        writer.discard();
        return failed(host.failure());
    }
    // Every file is whole on the disk before any takes the place of an earlier one.
    if (!encoder.finish() || !writer.finish()) {
        writer.discard();
        return failed(writer.errorText());
    }

    const QStringList companions = companionFiles(request.target);
    CompanionFiles subtitles;
    if (!subtitles.write(companions.at(0), Subtitles::webVtt(host.cues()))
        || !subtitles.write(companions.at(1), Subtitles::lrc(host.cues(), request.title))
        || !subtitles.write(companions.at(2), Subtitles::webVtt(host.chapters()))) {
        writer.discard();
        return failed(subtitles.error());
    }
    if (!writer.commit())
        return failed(writer.errorText());
    ExportOutcome outcome { Status::Written, {}, { request.target }, double(host.framesWritten()) / rate, total };
    if (!subtitles.commit(outcome.files)) {
        for (const QString &file : std::as_const(outcome.files))
            QFile::remove(file);
        return failed(subtitles.error());
    }
    if (progress)
        progress({ total, total, 0 });
    return outcome;
}

} // namespace cardeon::lessonexport
