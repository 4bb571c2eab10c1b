// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::lesson {

// The fourteen values that shape a lesson: which speaking steps run, the pauses around them,
// when hidden fields are revealed, how a lesson starts and ends. Holds the settings table's
// defaults until a read finds stored values; a value missing from the store keeps what is in
// memory. Pauses are whole seconds, kept within 0 to 30 however they were stored.
struct LessonSettings
{
    static constexpr std::int32_t maxPauseSeconds = 30;
    static constexpr int stepCount = 4;
    static constexpr std::int32_t lastRevealPoint = 5;

    LessonSettings();

    std::int32_t pauseBeforeSpeaking = 0; // NPEditPre
    std::array<std::int32_t, stepCount> pauseAfterStep {}; // NPEdit1 .. NPEdit4
    std::int32_t restAfterReveal = 0; // NPEdit5
    std::array<std::int32_t, stepCount> stepOn {}; // NPCheck1 .. NPCheck4
    std::int32_t neverReveal = 0; // NPCheckDP
    std::int32_t onePageOnly = 0; // NPCheckCC
    std::int32_t startOnCurrentPage = 0; // NPCheckNP
    std::int32_t revealPoint = 0; // NPSentaku, 1 to 5

    // Reads every stored value in the start-up order; pauses out of range are clamped.
    void read(const shell::SettingsStore &store);
    // Stores every value in the order the settings dialog takes them.
    void write(shell::SettingsStore &store) const;

    bool step(int number) const { return stepOn.at(number - 1) != 0; } // number 1 to 4
    bool anyStep() const;

    static std::int32_t clampedPause(std::int32_t seconds);
    static QString pauseName(int index); // 0 NPEditPre, 1..4 NPEdit1..4, 5 NPEdit5
    static QString stepName(int number); // NPCheck1 .. NPCheck4
    // The stored names of the reveal choices and of the start and end switches.
    static QString revealPointName();
    static QString neverRevealName();
    static QString onePageOnlyName();
    static QString currentPageName();

    friend bool operator==(const LessonSettings &, const LessonSettings &) = default;
};

} // namespace cardeon::lesson
