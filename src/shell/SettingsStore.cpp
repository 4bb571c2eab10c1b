// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cardeon::shell {

namespace {

// Keeps the program's settings in a map in memory and mirrors that map to an INI file. The
// constructor fills the map from the file; after that, reads are answered from the map, while a
// write changes the map and then rewrites the whole file through save(). A file that cannot be
// read whole sets m_damagedOnDisk, which makes save() put it aside before writeFile() may replace
// it. m_unsaved records whether the last save failed, and the next one writes the full map again.
QString userSettingsFile()
{
    // This temporary QSettings is asked only for its path; the values are read and written as INI
    // through other objects.
    return QSettings(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("cardeon"), QStringLiteral("cardeon"))
        .fileName();
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(userSettingsFile())
{
}

// Loading can also write: a damaged file is put aside and replaced before the constructor returns.
SettingsStore::SettingsStore(const QString &iniFile)
    : m_file(iniFile)
{
    load();
}

// Nothing is saved here, so after a failed write a last attempt has to be an explicit save() while
// the store still exists.
SettingsStore::~SettingsStore() = default;

void SettingsStore::load()
{
    // A missing file is a normal first start and leaves the map empty. exists() follows links, so
    // a link whose target is gone is tested for separately and goes on to the failure branch
    // below.
    if (!QFileInfo::exists(m_file) && !QFileInfo(m_file).isSymLink())
        return;
    // Parsed from a private copy under a name of its own: Qt keeps what it parsed by file name and
    // may give back an older reading of a file rewritten within the same clock tick.
    QFile source(m_file);
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("cardeon-settings-XXXXXX")));
    // The checks run in this order because each needs the one before. The flush matters because
    // QSettings opens the copy by name and would miss bytes still in this object's buffer.
    if (!source.open(QIODevice::ReadOnly) || !copy.open() || copy.write(source.readAll()) != source.size()
        || !copy.flush()) {
        // Must be set before save(), which otherwise would replace the file without keeping it. No
        // value has been read at this point, so the new file starts empty.
        m_damagedOnDisk = true;
        save();
        return;
    }
    // Closing does not delete the temporary file; that happens when the object is destroyed, after
    // the parsing below.
    copy.close();
    const QSettings file(copy.fileName(), QSettings::IniFormat);
    // The parser keeps every line it understood even when another one is broken.
    for (const QString &key : file.allKeys())
        m_values.insert(key, file.value(key));
    if (file.status() == QSettings::NoError)
        return;
    // The values that could be parsed are already in the map, so this save writes them to the new
    // file.
    m_damagedOnDisk = true;
    save();
}

bool SettingsStore::keepDamagedFile()
{
    QString target = m_file + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = m_file + QStringLiteral(".damaged.%1").arg(n);
    // A copy leaves the damaged file for the next save to replace; a file that cannot be read
    // (no permission) can still be moved aside whole.
    if (!QFile::copy(m_file, target) && !QFile::rename(m_file, target))
        return false;
    m_damagedCopy = target;
    m_damagedOnDisk = false;
    return true;
}

// Changes none of the store's state; save() turns the result into m_unsaved. On an early return
// the scratch object deletes its own file.
bool SettingsStore::writeFile() const
{
    const QFileInfo info(m_file);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // The values go to a new file beside, which then replaces the old one in one step: a failure
    // at any point leaves the previous file as it was.
    QTemporaryFile scratch(m_file + QStringLiteral(".XXXXXX"));
    // The scratch file lies in the same folder as the settings file, so the rename further down
    // stays within one file system.
    if (!scratch.open())
        return false;
    scratch.close();
    {
        // The inner scope ends the QSettings object before the rename, so it no longer works on
        // the scratch name once the file has moved.
        QSettings file(scratch.fileName(), QSettings::IniFormat);
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            file.setValue(it.key(), it.value());
        // Writes now instead of at destruction, so that the status can still be checked before the
        // old file is replaced.
        file.sync();
        if (file.status() != QSettings::NoError)
            return false;
    }
    if (std::rename(QFile::encodeName(scratch.fileName()).constData(), QFile::encodeName(m_file).constData()) != 0)
        return false;
    // After the rename the scratch name no longer belongs to this object, so its destructor must
    // not try to delete it.
    scratch.setAutoRemove(false);
    return true;
}

bool SettingsStore::save()
{
    // The order of evaluation protects a damaged file: if it could not be put aside, writeFile()
    // is not called and the save counts as failed.
    m_unsaved = (m_damagedOnDisk && !keepDamagedFile()) || !writeFile();
    return !m_unsaved;
}

bool SettingsStore::write(const QString &name, const QVariant &value)
{
    // The map changes first, so later reads see the new value even when this returns false.
    m_values.insert(name, value);
    return save();
}

bool SettingsStore::readDword(const QString &name, std::int32_t &variable) const
{
    const QVariant value = m_values.value(name);
    if (!value.isValid())
        return false;
    bool ok = false;
    // A number loaded from the INI file is held as text, one written in this run as an int; the
    // conversion accepts both.
    const qlonglong number = value.toLongLong(&ok);
    // Accepts -2147483648 to 4294967295. So 4294967295 is read as -1, while 4294967296 is refused
    // and the caller's variable stays as it was.
    if (!ok || number < INT32_MIN || number > UINT32_MAX)
        return false;
    // A stored DWORD is 32 bits: values above INT32_MAX wrap as the registry would give them.
    variable = static_cast<std::int32_t>(static_cast<std::uint32_t>(number & 0xffffffffLL));
    return true;
}

bool SettingsStore::writeDword(const QString &name, std::int32_t value) { return write(name, static_cast<int>(value)); }

bool SettingsStore::readBinary(const QString &name, std::span<std::uint8_t> buffer) const
{
    const QVariant value = m_values.value(name);
    // INI files mark byte arrays, so the type survives a reload, and a text under this name is
    // refused instead of being copied as bytes.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    const std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(bytes.size()));
    // Skips memcpy for an empty value or buffer, whose pointer may be null. An empty stored value
    // still counts as read.
    if (count > 0)
        std::memcpy(buffer.data(), bytes.constData(), count);
    return true;
}

bool SettingsStore::writeBinary(const QString &name, std::span<const std::uint8_t> bytes)
{
    // The QByteArray takes its own copy, so the caller's bytes need not outlive the call.
    return write(name, QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

// True does not promise 16 bytes: a shorter stored value fills only the start of the buffer.
bool SettingsStore::readBinary16(const QString &name, std::array<std::uint8_t, 16> &buffer) const
{
    return readBinary(name, std::span<std::uint8_t>(buffer));
}

bool SettingsStore::writeBinary16(const QString &name, const std::array<std::uint8_t, 16> &bytes)
{
    return writeBinary(name, std::span<const std::uint8_t>(bytes));
}

bool SettingsStore::readString(const QString &name, QString &variable) const
{
    const QVariant value = m_values.value(name);
    // Qt reads an unquoted comma in an INI line as a list, so such a hand-edited text is refused
    // here.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return false;
    variable = value.toString();
    return true;
}

bool SettingsStore::writeString(const QString &name, const QString &text) { return write(name, text); }

bool SettingsStore::contains(const QString &name) const { return m_values.contains(name); }

// In ascending order, as QMap keeps its keys sorted.
QStringList SettingsStore::names() const { return m_values.keys(); }

// Writes a file without values. If that save fails, the old values remain on disk until a later
// save succeeds.
void SettingsStore::removeAll()
{
    m_values.clear();
    save();
}

QString SettingsStore::nameOf(const SettingDefinition &setting)
{
    // Takes the view's length, so the name needs no terminating zero.
    return QString::fromLatin1(setting.name.data(), static_cast<qsizetype>(setting.name.size()));
}

// This and the overloads after it use only the definition's name. Its type, size and default are
// not applied: with no stored "WinWidth" the read returns false and does not supply 600.
bool SettingsStore::readDword(const SettingDefinition &setting, std::int32_t &variable) const
{
    return readDword(nameOf(setting), variable);
}

bool SettingsStore::writeDword(const SettingDefinition &setting, std::int32_t value)
{
    return writeDword(nameOf(setting), value);
}

bool SettingsStore::readBinary(const SettingDefinition &setting, std::span<std::uint8_t> buffer) const
{
    return readBinary(nameOf(setting), buffer);
}

bool SettingsStore::writeBinary(const SettingDefinition &setting, std::span<const std::uint8_t> bytes)
{
    return writeBinary(nameOf(setting), bytes);
}

bool SettingsStore::readBinary16(const SettingDefinition &setting, std::array<std::uint8_t, 16> &buffer) const
{
    return readBinary16(nameOf(setting), buffer);
}

bool SettingsStore::writeBinary16(const SettingDefinition &setting, const std::array<std::uint8_t, 16> &bytes)
{
    return writeBinary16(nameOf(setting), bytes);
}

bool SettingsStore::readString(const SettingDefinition &setting, QString &variable) const
{
    return readString(nameOf(setting), variable);
}

bool SettingsStore::writeString(const SettingDefinition &setting, const QString &text)
{
    return writeString(nameOf(setting), text);
}

} // namespace cardeon::shell
