// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsWriter.h"

#include "shell/SettingsFileCare.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace cardeon::shell {

// Collects changes under one mutex and saves them from a background thread. Callers add to
// m_pending; run() takes it whole, unlocks while save() merges it into the file, and puts it back
// through restore() on failure. flush() waits on two counters until a round begun after its
// request is done. The thread starts in this constructor, so m_thread must stay the last member:
// everything run() uses has to be initialised before it.
SettingsWriter::SettingsWriter(QString file, std::chrono::milliseconds gathering, KeepRule keep)
    : m_file(std::move(file))
    , m_gathering(gathering)
    , m_keep(std::move(keep))
    , m_thread([this] { run(); })
{
}

SettingsWriter::~SettingsWriter()
{
    // Must come before m_stopping is set, since run() leaves without saving once it is told to
    // stop and no flush is open.
    flush();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SettingsWriter::put(const QString &name, const QVariant &value)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.values.insert(name, value);
        m_waitForNewChange = false;
    }
    m_wake.notify_one();
}

void SettingsWriter::removeAll()
{
    {
        const std::lock_guard lock(m_mutex);
        // Changes still waiting are dropped with the reset; values put later join it and are
        // written after the clearing.
        m_pending = Changes { true, {} };
        m_waitForNewChange = false;
    }
    m_wake.notify_one();
}

bool SettingsWriter::flush()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t ticket = ++m_flushesAsked;
    m_wake.notify_one();
    m_saved.wait(lock, [&] { return m_flushesDone >= ticket; });
    return !m_lastSaveFailed && m_pending.isEmpty();
}

bool SettingsWriter::hasUnsavedChanges() const
{
    // During a save m_pending is already emptied, so m_saving has to speak for the changes under
    // way.
    const std::lock_guard lock(m_mutex);
    return m_saving || m_lastSaveFailed || !m_pending.isEmpty();
}

void SettingsWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto flushAsked = [&] { return m_flushesAsked > m_flushesDone; };
        m_wake.wait(lock, [&] { return m_stopping || flushAsked() || (!m_pending.isEmpty() && !m_waitForNewChange); });
        if (m_stopping && !flushAsked())
            return;
        // Unless someone waits, more changes are gathered into the same save.
        if (!flushAsked())
            m_wake.wait_for(lock, m_gathering, [&] { return m_stopping || flushAsked(); });
        // Read under the same lock as the changes are taken: a flush asked during the save gets a
        // higher ticket and waits for the next round.
        const std::uint64_t served = m_flushesAsked;
        Changes taken = std::exchange(m_pending, {});
        m_saving = true;
        lock.unlock();
        const bool saved = taken.isEmpty() || save(taken);
        lock.lock();
        m_saving = false;
        if (!saved)
            restore(std::move(taken));
        m_lastSaveFailed = !saved;
        m_waitForNewChange = !saved;
        m_flushesDone = served;
        m_saved.notify_all();
    }
}

void SettingsWriter::restore(Changes failed)
{
    if (m_pending.removeAll)
        return;
    // Newer values win: failed A=1, B=2 with pending A=3 gives A=3, B=2.
    for (auto it = m_pending.values.cbegin(); it != m_pending.values.cend(); ++it)
        failed.values.insert(it.key(), it.value());
    m_pending = std::move(failed);
}

bool SettingsWriter::save(const Changes &changes) const
{
    const QFileInfo target(settingsFileCare::resolvedTarget(m_file));
    // Nothing but a plain file is read or replaced (a pipe would wait for ever).
    if ((target.exists() && !target.isFile()) || !QDir().mkpath(target.absolutePath()))
        return false;
    {
        const QSettings before(m_file, QSettings::IniFormat);
        // Damaged since the store read it: kept beside, then written anew from what could be read.
        if (before.status() == QSettings::FormatError) {
            const QString copy = settingsFileCare::keepDamagedFile(m_file, settingsFileCare::KeepBy::Copy);
            if (copy.isEmpty())
                return false;
            qCWarning(settingsFileCare::log, "the settings file %s was damaged; kept as %s", qPrintable(m_file),
                qPrintable(copy));
        }
    }
    // Qt's own save takes the file's lock, reads it again when it changed, applies only the
    // values changed here and replaces the file in one step.
    QSettings file(m_file, QSettings::IniFormat);
    if (changes.removeAll)
        file.clear();
    for (auto it = changes.values.cbegin(); it != changes.values.cend(); ++it) {
        if (it.value())
            file.setValue(it.key(), *it.value());
        else
            file.remove(it.key());
    }
    for (const QString &name : file.allKeys()) {
        if (!m_keep(name, file.value(name))) {
            qCWarning(settingsFileCare::log, "dropped the value %s from the settings file", qPrintable(name));
            file.remove(name);
        }
    }
    // Written now rather than in the destructor, so that status() can still report a failure.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace cardeon::shell
