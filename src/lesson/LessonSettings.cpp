// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/LessonSettings.h"

#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <algorithm>

namespace cardeon::lesson {

namespace {

namespace setting = shell::setting;
using shell::SettingDefinition;

// 0 the pause before speaking, 1 to 4 the pause after that step, 5 the rest after a reveal.
const SettingDefinition &pauseSetting(int index)
{
    // 0 and 5 are the two ends of the range and have table entries of their own; only the pauses
    // after the steps sit in an array.
    if (index == 0)
        return setting::pauseBeforeSpeaking;
    if (index == LessonSettings::stepCount + 1)
        return setting::restAfterReveal;
    // Steps count from 1 and the table from 0, so index 3 picks entry 2, the pause after step 3.
    return setting::pauseAfterStep.at(static_cast<std::size_t>(index - 1));
}

// The reference is both the fallback and the result: when the store has no value, the number
// already in memory stays and goes through the clamp too. A stored 45 comes out as 30.
void readPause(const shell::SettingsStore &store, const SettingDefinition &name, std::int32_t &seconds)
{
    store.readDword(name, seconds);
    seconds = LessonSettings::clampedPause(seconds);
}

} // namespace

// The table's defaults replace the zeros of the member initialisers, so a lesson has usable values
// even before the first read. They are taken as they stand, without a clamp.
LessonSettings::LessonSettings()
    : pauseBeforeSpeaking(setting::pauseBeforeSpeaking.dwordDefault)
    , restAfterReveal(setting::restAfterReveal.dwordDefault)
    , neverReveal(setting::neverReveal.dwordDefault)
    , onePageOnly(setting::onePageOnly.dwordDefault)
    , startOnCurrentPage(setting::startOnCurrentPage.dwordDefault)
    , revealPoint(setting::revealPoint.dwordDefault)
{
    for (std::size_t i = 0; i < stepCount; ++i) {
        pauseAfterStep.at(i) = setting::pauseAfterStep.at(i).dwordDefault;
        stepOn.at(i) = setting::stepOn.at(i).dwordDefault;
    }
}

// Only the pauses are brought into range. The switches and the reveal point are kept as stored: a
// reveal point of 9 stays 9, and since the runner's cycle has points 1 to 5 only, such a lesson
// never reveals.
void LessonSettings::read(const shell::SettingsStore &store)
{
    readPause(store, setting::pauseBeforeSpeaking, pauseBeforeSpeaking);
    for (std::size_t i = 0; i < stepCount; ++i)
        readPause(store, setting::pauseAfterStep.at(i), pauseAfterStep.at(i));
    readPause(store, setting::restAfterReveal, restAfterReveal);
    for (std::size_t i = 0; i < stepCount; ++i)
        store.readDword(setting::stepOn.at(i), stepOn.at(i));
    store.readDword(setting::neverReveal, neverReveal);
    store.readDword(setting::onePageOnly, onePageOnly);
    store.readDword(setting::startOnCurrentPage, startOnCurrentPage);
    store.readDword(setting::revealPoint, revealPoint);
}

// Values go out as they are in memory; the range of the pauses is enforced on the way in, by read.
void LessonSettings::write(shell::SettingsStore &store) const
{
    store.writeDword(setting::pauseBeforeSpeaking, pauseBeforeSpeaking);
    for (std::size_t i = 0; i < stepCount; ++i)
        store.writeDword(setting::pauseAfterStep.at(i), pauseAfterStep.at(i));
    store.writeDword(setting::restAfterReveal, restAfterReveal);
    for (std::size_t i = 0; i < stepCount; ++i)
        store.writeDword(setting::stepOn.at(i), stepOn.at(i));
    store.writeDword(setting::neverReveal, neverReveal);
    store.writeDword(setting::onePageOnly, onePageOnly);
    store.writeDword(setting::startOnCurrentPage, startOnCurrentPage);
    store.writeDword(setting::revealPoint, revealPoint);
}

bool LessonSettings::anyStep() const
{
    // Any value other than 0 counts as on, the same test as step(). With all four at 0 the runner
    // shows its message and ends the lesson before it touches a page.
    return std::any_of(stepOn.begin(), stepOn.end(), [](std::int32_t on) { return on != 0; });
}

std::int32_t LessonSettings::clampedPause(std::int32_t seconds)
{
    // 45 gives 30 and -1 gives 0. The zero is spelled as an int32 because std::clamp needs all its
    // arguments to be of one type.
    return std::clamp(seconds, std::int32_t { 0 }, maxPauseSeconds);
}

QString LessonSettings::pauseName(int index) { return shell::SettingsStore::nameOf(pauseSetting(index)); }

QString LessonSettings::stepName(int number)
{
    return shell::SettingsStore::nameOf(setting::stepOn.at(static_cast<std::size_t>(number - 1)));
}

QString LessonSettings::revealPointName() { return shell::SettingsStore::nameOf(setting::revealPoint); }

QString LessonSettings::neverRevealName() { return shell::SettingsStore::nameOf(setting::neverReveal); }

QString LessonSettings::onePageOnlyName() { return shell::SettingsStore::nameOf(setting::onePageOnly); }

QString LessonSettings::currentPageName() { return shell::SettingsStore::nameOf(setting::startOnCurrentPage); }

} // namespace cardeon::lesson
