// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/SettingsTable.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cardeon::shell {

// The one persistent store of the program: named values of three kinds (32-bit integers, byte
// blocks of an exact size, texts) in the application's settings file. Reads copy a stored value
// into the caller's variable only when it is present and usable; otherwise the variable keeps
// what it held (normally its default) and the read answers false.
//
// Every value lives in memory and each write saves them all at once. A write that cannot reach
// the disk (a full disk, a folder that cannot be written for a moment) keeps every value and is
// tried again with the next write or save(). Of a file that cannot be parsed whole, every value
// that can be read is kept, and the file itself is kept beside as "<file>.damaged" before it is
// written anew. Owned by the composition root and handed by reference to whoever needs it; GUI
// thread.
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

    // The same by a value of the settings table, the way the program's parts name their values.
    bool readDword(const SettingDefinition &setting, std::int32_t &variable) const;
    bool writeDword(const SettingDefinition &setting, std::int32_t value);
    bool readBinary(const SettingDefinition &setting, std::span<std::uint8_t> buffer) const;
    bool writeBinary(const SettingDefinition &setting, std::span<const std::uint8_t> bytes);
    bool readBinary16(const SettingDefinition &setting, std::array<std::uint8_t, 16> &buffer) const;
    bool writeBinary16(const SettingDefinition &setting, const std::array<std::uint8_t, 16> &bytes);
    bool readString(const SettingDefinition &setting, QString &variable) const;
    bool writeString(const SettingDefinition &setting, const QString &text);
    static QString nameOf(const SettingDefinition &setting);

    bool contains(const QString &name) const;
    QStringList names() const;
    // Deletes every value (the settings reset).
    void removeAll();

    // Writes every value to the file; false when that failed (the values stay for the next try).
    bool save();
    // True while the file lacks a value that was written (the last save failed).
    bool hasUnsavedValues() const { return m_unsaved; }
    // Where an unreadable file was kept at start-up; empty when the file was sound.
    QString damagedCopy() const { return m_damagedCopy; }

    QString fileName() const { return m_file; }

private:
    void load();
    bool write(const QString &name, const QVariant &value);
    // Keeps the damaged file beside under a name not yet taken; false when it could not.
    bool keepDamagedFile();
    bool writeFile() const;

    QString m_file;
    QMap<QString, QVariant> m_values;
    QString m_damagedCopy;
    bool m_damagedOnDisk = false;
    bool m_unsaved = false;
};

} // namespace cardeon::shell
