// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QSettings;
class QVariant;

namespace cardeon::shell {

// The one persistent store of the program: named values of three kinds (32-bit integers, byte
// blocks of an exact size, texts) under the application's settings. Reads copy a stored value
// into the caller's variable only when it is present and usable; otherwise the variable keeps
// what it held (normally its default) and the read answers false. Writes reach the disk at once.
// A file that cannot be parsed counts as empty: every read answers false until the next write
// replaces it. Owned by the main window and handed by reference to whoever needs it; GUI thread.
class SettingsStore
{
public:
    // The user's store: organisation and application "cardeon" in the platform's native place.
    SettingsStore();
    // A store in the given file, for tests and tools.
    explicit SettingsStore(const QString &iniFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    bool readDword(const QString &name, std::int32_t &variable) const;
    bool writeDword(const QString &name, std::int32_t value);

    // Copies up to buffer.size() stored bytes into buffer; a shorter stored value fills only its
    // own bytes and leaves the rest as they were.
    bool readBinary(const QString &name, std::span<std::uint8_t> buffer) const;
    bool writeBinary(const QString &name, std::span<const std::uint8_t> bytes);

    bool readBinary16(const QString &name, std::array<std::uint8_t, 16> &buffer) const;
    bool writeBinary16(const QString &name, const std::array<std::uint8_t, 16> &bytes);

    bool readString(const QString &name, QString &variable) const;
    bool writeString(const QString &name, const QString &text);

    bool contains(const QString &name) const;
    QStringList names() const;
    // Deletes every value (the settings reset).
    void removeAll();

    QString fileName() const;

private:
    bool usable() const;
    QVariant fetch(const QString &name) const;
    bool flush();
    // Starts a damaged store afresh: the unreadable file gives way to the first write.
    void replaceDamaged();

    std::function<std::unique_ptr<QSettings>()> m_open;
    std::unique_ptr<QSettings> m_settings;
    bool m_damaged = false;
};

} // namespace cardeon::shell
