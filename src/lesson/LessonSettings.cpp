// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/LessonSettings.h"

#include "shell/SettingsStore.h"

#include <algorithm>

namespace cardeon::lesson {

namespace {

const QString namePre = QStringLiteral("NPEditPre");
const QString nameRest = QStringLiteral("NPEdit5");
const QString nameNeverReveal = QStringLiteral("NPCheckDP");
const QString nameOnePage = QStringLiteral("NPCheckCC");
const QString nameCurrentPage = QStringLiteral("NPCheckNP");
const QString nameRevealPoint = QStringLiteral("NPSentaku");

void readPause(const shell::SettingsStore &store, const QString &name, std::int32_t &seconds)
{
    store.readDword(name, seconds);
    seconds = LessonSettings::clampedPause(seconds);
}

} // namespace

void LessonSettings::read(const shell::SettingsStore &store)
{
    readPause(store, namePre, pauseBeforeSpeaking);
    for (int i = 0; i < stepCount; ++i)
        readPause(store, pauseName(i + 1), pauseAfterStep.at(i));
    readPause(store, nameRest, restAfterReveal);
    for (int i = 0; i < stepCount; ++i)
        store.readDword(stepName(i + 1), stepOn.at(i));
    store.readDword(nameNeverReveal, neverReveal);
    store.readDword(nameOnePage, onePageOnly);
    store.readDword(nameCurrentPage, startOnCurrentPage);
    store.readDword(nameRevealPoint, revealPoint);
}

void LessonSettings::write(shell::SettingsStore &store) const
{
    store.writeDword(namePre, pauseBeforeSpeaking);
    for (int i = 0; i < stepCount; ++i)
        store.writeDword(pauseName(i + 1), pauseAfterStep.at(i));
    store.writeDword(nameRest, restAfterReveal);
    for (int i = 0; i < stepCount; ++i)
        store.writeDword(stepName(i + 1), stepOn.at(i));
    store.writeDword(nameNeverReveal, neverReveal);
    store.writeDword(nameOnePage, onePageOnly);
    store.writeDword(nameCurrentPage, startOnCurrentPage);
    store.writeDword(nameRevealPoint, revealPoint);
}

bool LessonSettings::anyStep() const
{
    return std::any_of(stepOn.begin(), stepOn.end(), [](std::int32_t on) { return on != 0; });
}

std::int32_t LessonSettings::clampedPause(std::int32_t seconds)
{
    return std::clamp(seconds, std::int32_t { 0 }, maxPauseSeconds);
}

QString LessonSettings::pauseName(int index)
{
    if (index == 0)
        return namePre;
    return QStringLiteral("NPEdit%1").arg(index);
}

QString LessonSettings::stepName(int number) { return QStringLiteral("NPCheck%1").arg(number); }

} // namespace cardeon::lesson
