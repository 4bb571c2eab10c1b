// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/Instant.h"

namespace cardeon::study {

// Where study takes the time of a grade and of "due now" from. The program uses the system
// clock; tests and benchmarks pass a fixed one.
class StudyClock
{
public:
    virtual ~StudyClock() = default;
    virtual Instant now() const = 0;
};

// The system's wall clock.
class SystemStudyClock final : public StudyClock
{
public:
    Instant now() const override
    {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    }
};

// A clock that stands still until it is set or moved on.
class FixedStudyClock final : public StudyClock
{
public:
    explicit FixedStudyClock(Instant at)
        : m_now(at)
    {
    }
    Instant now() const override { return m_now; }
    void set(Instant at) { m_now = at; }
    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    Instant m_now;
};

} // namespace cardeon::study
