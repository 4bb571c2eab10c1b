// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace cardeon::shell {

// Carries the settings store's changes to its file on a thread of its own, so that no write of
// a value waits for the disk. Changes that come close together go out in one save. A save merges:
// under the file's lock it reads the file again and changes only the values this process
// changed, so two windows of the program keep each other's settings. Values the `keep` rule
// refuses (unknown names, oversized values) are dropped from the file at each save.
class SettingsWriter
{
public:
    using KeepRule = std::function<bool(const QString &name, const QVariant &value)>;

    SettingsWriter(QString file, std::chrono::milliseconds gathering, KeepRule keep);
    // Saves what is still waiting, then stops the thread.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    void put(const QString &name, const QVariant &value);
    // Every value of the file goes, also those other windows wrote (the settings reset).
    void removeAll();
    // Saves every change made so far now and waits for it; false when the file could not be
    // written (the changes stay for the next try).
    bool flush();
    // True while a change has not reached the file.
    bool hasUnsavedChanges() const;

private:
    struct Changes
    {
        bool removeAll = false;
        QMap<QString, std::optional<QVariant>> values; // nullopt: removed
        bool isEmpty() const { return !removeAll && values.isEmpty(); }
    };

    void run();
    // Puts changes that could not be saved back under the newer ones.
    void restore(Changes failed);
    bool save(const Changes &changes) const;

    const QString m_file;
    const std::chrono::milliseconds m_gathering;
    const KeepRule m_keep;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_saved;
    Changes m_pending;
    bool m_saving = false;
    bool m_lastSaveFailed = false;
    // A failed save is tried again with the next change or flush, not over and over.
    bool m_waitForNewChange = false;
    std::uint64_t m_flushesAsked = 0;
    std::uint64_t m_flushesDone = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace cardeon::shell
