// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/SettingsTable.h"
#include "shell/SettingsWriter.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace cardeon::shell {

// The one persistent store of the program: named values of three kinds (32-bit integers, byte
// blocks of an exact size, texts) in the application's settings file. Reads copy a stored value
// into the caller's variable only when it is present and usable; otherwise the variable keeps
// what it held (normally its default) and the read answers false.
//
// Only the values of the settings table are kept, each within its size; a write of anything
// else is refused and logged, and such values found in the file are dropped. Every value lives in
// memory; a write hands the change to a writer thread that saves it a moment later together with
// the changes made meanwhile, merged into the file as it is then (another window's values stay).
// A save that cannot reach the disk keeps every value and is tried again with the next write or
// save(). A file that is a link is written through to where it leads. Of a file that cannot be
// parsed whole, every value that can be read is kept, and the file itself is kept beside as
// "<file>.damaged" before it is written anew; damagedCopy() says where. Owned by the composition
// root and handed by reference to whoever needs it; GUI thread.
class SettingsStore
{
public:
    static constexpr std::chrono::milliseconds defaultGathering { 250 };
    // A file larger than this cannot have been written by the store: it is kept beside whole.
    static constexpr qint64 fileSizeLimit = qint64 { 1024 } * 1024;

    // The user's store: organisation and application "cardeon" in the platform's native place.
    SettingsStore();
    // A store in the given file, for tests and tools; writes wait `gathering` for more changes.
    explicit SettingsStore(const QString &iniFile, std::chrono::milliseconds gathering = defaultGathering);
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

    // Saves every change now and waits for it; false when that failed (the values stay for the
    // next try).
    bool save();
    // True while the file lacks a value that was written (not saved yet, or the last save failed).
    bool hasUnsavedValues() const;
    // Whether a write of this value under this name is taken: a name of the settings table and a
    // value within the table's size.
    static bool fits(const QString &name, const QVariant &value);
    // Whether a value found in the file is kept: a name of the settings table and a value of at
    // most storedValueLimit bytes (a longer stored value than the table's is read in part).
    static bool keeps(const QString &name, const QVariant &value);
    static constexpr qsizetype storedValueLimit = qsizetype { 64 } * 1024;
    // Where an unreadable file was kept at start-up; empty when the file was sound.
    QString damagedCopy() const { return m_damagedCopy; }

    QString fileName() const { return m_file; }

private:
    void load();
    // Reads the file's known values in place; false when it could not be parsed whole.
    bool readValues();
    void keepTooLargeFile();
    bool write(const QString &name, const QVariant &value);

    QString m_file;
    QMap<QString, QVariant> m_values;
    QString m_damagedCopy;
    std::unique_ptr<SettingsWriter> m_writer;
};

} // namespace cardeon::shell
