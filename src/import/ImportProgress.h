// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <functional>

namespace cardeon::import {

// The line between an import on a worker thread and whoever waits for it: the import reports
// how far it is, the waiting side may ask it to stop. Both may be called from any thread.
class ImportProgress
{
public:
    using Report = std::function<void(int permille)>;

    ImportProgress() = default;
    explicit ImportProgress(Report report)
        : m_report(std::move(report))
    {
    }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // Reports the share done in thousandths, only when it changed.
    void report(int permille)
    {
        if (permille != m_last.exchange(permille, std::memory_order_relaxed) && m_report)
            m_report(permille);
    }
    // The share last reported, for a side that looks rather than listens; -1 before any.
    int reported() const { return m_last.load(std::memory_order_relaxed); }

private:
    Report m_report;
    std::atomic<bool> m_cancelled { false };
    std::atomic<int> m_last { -1 };
};

} // namespace cardeon::import
