// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lessonexport/ExportRequest.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace cardeon::speech {
class SpeechEngine;
}

namespace cardeon::lessonexport {

struct ExportProgress
{
    int pagesDone = 0;
    int pageTotal = 0;
    double secondsLeft = -1; // -1 until there is something to tell it from
};

struct ExportOutcome
{
    enum class Status
    {
        Written,
        Cancelled,
        Failed,
    };
    Status status = Status::Failed;
    QString message; // why it was not written; empty when it was
    QStringList files; // what was written: the sound, then the subtitles and chapters
    double seconds = 0; // the length of the lesson
    int pages = 0; // pages done, repeats counted
};

// Writes a lesson to a sound file with subtitles beside it. The lesson is the window's own: the
// same runner, steps and pauses, driven by a clock that jumps from one moment to the next while
// each utterance is rendered into memory by the engine. Beside "name.opus" come "name.vtt"
// (WebVTT, every utterance while it is heard), "name.lrc" (the same for music players) and
// "name.chapters.vtt" (one chapter a page). Either every file is written, or none is left:
// a cancel or a failure removes what was begun. Runs on any thread but the engine's own.
class LessonExporter
{
    Q_DECLARE_TR_FUNCTIONS(LessonExporter)
public:
    using ProgressHook = std::function<void(const ExportProgress &)>;

    // The subtitle files that go with a sound file: WebVTT, LRC, WebVTT chapters.
    static QStringList companionFiles(const QString &target);
    // Why the request cannot be written, before anything is: a file of the export that is the
    // deck or another of its own files, or a lesson past MaxPageTurns. Empty when it can.
    static QString refusal(const ExportRequest &request);

    static ExportOutcome run(const ExportRequest &request, speech::SpeechEngine &engine, const std::atomic_bool &cancel,
        const ProgressHook &progress = {});
};

} // namespace cardeon::lessonexport

Q_DECLARE_METATYPE(cardeon::lessonexport::ExportOutcome)
