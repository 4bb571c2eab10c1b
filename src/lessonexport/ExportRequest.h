// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson/LessonRunner.h"
#include "lesson/LessonSettings.h"
#include "lessonexport/LessonPage.h"
#include "lessonexport/SoundFormat.h"
#include "speech/VoiceId.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace cardeon::lessonexport {

// The voice, speed and pitch of one language as a lesson uses them; -1 leaves the engine's own.
struct ExportVoice
{
    speech::VoiceId id {};
    int speed = -1;
    int pitch = -1;
};

// Everything one export needs, taken on the GUI thread so the work never reaches back to it: the
// pages of the chosen range in deck order, how they are ordered and repeated, the lesson values
// and voices as they stand, and where the sound goes.
struct ExportRequest
{
    std::vector<LessonPage> pages;
    lesson::LessonOrder order = lesson::LessonOrder::PageOrder;
    int repeats = 1; // times each page is done, one after the other
    std::uint32_t seed = 0; // the shuffle of a random order
    lesson::LessonSettings settings;
    std::array<ExportVoice, 2> voices {}; // 1st and 2nd Language
    bool taggedText = false;
    QString target; // the sound file; the subtitles go beside it
    QString deck; // the file the pages were read from, which no file of the export may replace
    SoundFormat format = SoundFormat::Opus;
    QString title; // the sound file's title tag, also the subtitles'
    // Renders the coming utterances on threads of their own while the lesson runs (one thread a
    // language); off, each is rendered when the lesson reaches it. The files are the same.
    bool renderAhead = true;
};

} // namespace cardeon::lessonexport
