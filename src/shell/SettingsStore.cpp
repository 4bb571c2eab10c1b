// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsStore.h"

#include "shell/SettingsFileCare.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace cardeon::shell {

namespace {

using settingsFileCare::generalLinesOf;
using settingsFileCare::KeepBy;
using settingsFileCare::keepDamagedFile;

// The longest line a kept value can take in the file, its escapes counted.
constexpr qsizetype maxLineBytes = 4 * SettingsStore::storedValueLimit + 64;

// Only pure ASCII names get through: any other character has different bytes in Latin-1 and UTF-8,
// or becomes "?" in Latin-1. Without the comparison such a name could match a table entry it does
// not spell.
const SettingDefinition *settingNamed(const QString &name)
{
    const QByteArray latin = name.toLatin1();
    if (latin != name.toUtf8())
        return nullptr;
    return findSetting(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

// A byte array counts its raw bytes, anything else the UTF-8 form of its text: the number -5
// counts 2, one kana counts 3.
qsizetype bytesOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray().size() : value.toString().toUtf8().size();
}

QString userSettingsFile()
{
    // The temporary QSettings serves only to name the file.
    return QSettings(
        QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("cardeon"), QStringLiteral("cardeon"))
        .fileName();
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(userSettingsFile())
{
}

// Loading comes first because it may move or rewrite the file that the writer then takes over.
// From here on reads are answered from m_values alone, while accepted changes go to both m_values
// and the writer.
SettingsStore::SettingsStore(const QString &iniFile, std::chrono::milliseconds gathering)
    : m_file(iniFile)
{
    load();
    m_writer = std::make_unique<SettingsWriter>(m_file, gathering, &SettingsStore::keeps);
    // The name is empty when nothing was wrong and also when keeping the file aside failed. In the
    // second case the file is not rewritten here, since no other copy of it exists.
    if (!m_damagedCopy.isEmpty()) {
        // The file is made sound again at once from what could be read.
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            m_writer->put(it.key(), it.value());
        m_writer->flush();
    }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load()
{
    settingsFileCare::removeLeftoversOfKilledSaves(m_file);
    const QFileInfo target(settingsFileCare::resolvedTarget(m_file));
    // A folder or a pipe at the file's name is neither read nor replaced: saves fail instead.
    if (!target.exists() || !target.isFile())
        return;
    // Tested before QSettings sees the file, because the parser would load all of it. A file of
    // exactly the limit is still parsed.
    if (target.size() > fileSizeLimit) {
        keepTooLargeFile();
        return;
    }
    // This trial opening tells a file without read permission from a damaged one. The first can
    // only be moved, as copying would need to read it.
    QFile readable(m_file);
    if (!readable.open(QIODevice::ReadOnly)) {
        // No permission: moved aside whole, so that a new file does not replace it.
        m_damagedCopy = keepDamagedFile(m_file, KeepBy::Move);
        qCWarning(settingsFileCare::log, "the settings file %s cannot be read; kept as %s", qPrintable(m_file),
            qPrintable(m_damagedCopy));
        return;
    }
    readable.close();
    if (readValues())
        return;
    // The values that could be parsed are already in m_values. A copy is enough here, because the
    // constructor then writes those values over the original.
    m_damagedCopy = keepDamagedFile(m_file, KeepBy::Copy);
    qCWarning(settingsFileCare::log, "the settings file %s is damaged; kept as %s", qPrintable(m_file),
        qPrintable(m_damagedCopy));
}

bool SettingsStore::readValues()
{
    // Read in place: nothing is copied anywhere first, so a full disk or temporary folder changes
    // nothing. The parser keeps every line it understood even when another one is broken.
    const QSettings file(m_file, QSettings::IniFormat);
    // QSettings gives keys of the [General] section without a prefix and those of other sections
    // as "section/key"; the whole string is looked up as the name.
    for (const QString &key : file.allKeys()) {
        const QVariant value = file.value(key);
        // Uses the looser keeps() and not fits(), so a known value longer than its setting's own
        // size survives loading. A dropped value does not make the file count as damaged.
        if (keeps(key, value))
            m_values.insert(key, value);
        else
            qCWarning(settingsFileCare::log, "dropped the value %s of the settings file", qPrintable(key));
    }
    // Checked after the loop, so a format error still leaves the readable values in place.
    return file.status() == QSettings::NoError;
}

void SettingsStore::keepTooLargeFile()
{
    // The inner block closes the file and ends its mapping before the move below, since Windows
    // does not rename a file held open this way. The lines are copied into this array, so they
    // outlive the mapping.
    QByteArray known;
    {
        QFile file(m_file);
        const qint64 size = file.open(QIODevice::ReadOnly) ? file.size() : 0;
        const uchar *bytes = size > 0 ? file.map(0, size) : nullptr;
        if (bytes != nullptr) {
            // Keys are compared as they stand in the file, with no INI unescaping.
            known = generalLinesOf(QByteArrayView(bytes, size), maxLineBytes, [](QByteArrayView key) {
                return findSetting(std::string_view(key.data(), static_cast<std::size_t>(key.size()))) != nullptr;
            });
        }
    }
    m_damagedCopy = keepDamagedFile(m_file, KeepBy::Move);
    qCWarning(settingsFileCare::log, "the settings file %s is larger than %lld bytes; kept as %s", qPrintable(m_file),
        fileSizeLimit, qPrintable(m_damagedCopy));
    // Once the file could be mapped, the text holds at least the "[General]" line, so empty means
    // it could not be read. If the move failed, the large file is still in place and must not be
    // replaced.
    if (m_damagedCopy.isEmpty() || known.isEmpty())
        return;
    // Its values are read from a file of their lines alone, which then is the settings file.
    QSaveFile rewritten(settingsFileCare::resolvedTarget(m_file));
    // QSaveFile puts the new file in place only on commit, so a short write leaves nothing behind.
    // Reading has to wait for the commit because readValues() opens the file by its name.
    if (rewritten.open(QIODevice::WriteOnly) && rewritten.write(known) == known.size() && rewritten.commit())
        readValues();
}

// The strict test for new values: the limit is the setting's own size in bytes, so a text setting
// of size 6 takes two kana.
bool SettingsStore::fits(const QString &name, const QVariant &value)
{
    const SettingDefinition *setting = settingNamed(name);
    // A number takes at most eleven characters ("-2147483648").
    return setting != nullptr && bytesOf(value) <= (setting->type == SettingType::Dword ? 11 : setting->size);
}

// The loose test, applied on loading and handed to the writer: a known name and the general limit,
// whatever the setting's own size.
bool SettingsStore::keeps(const QString &name, const QVariant &value)
{
    return settingNamed(name) != nullptr && bytesOf(value) <= storedValueLimit;
}

bool SettingsStore::save() { return m_writer->flush(); }

bool SettingsStore::hasUnsavedValues() const { return m_writer->hasUnsavedChanges(); }

// True means accepted, not yet on disk; save() asks the writer to flush. A refused value leaves
// the earlier one in force.
bool SettingsStore::write(const QString &name, const QVariant &value)
{
    if (!fits(name, value)) {
        qCWarning(settingsFileCare::log, "refused the value %s: not a setting of the program, or too large",
            qPrintable(name));
        return false;
    }
    m_values.insert(name, value);
    m_writer->put(name, value);
    return true;
}

// On false the variable is untouched, so callers can set their default beforehand.
bool SettingsStore::readDword(const QString &name, std::int32_t &variable) const
{
    const QVariant value = m_values.value(name);
    if (!value.isValid())
        return false;
    bool ok = false;
    // Values loaded from the file arrive as text, so "150" is parsed here, while one written in
    // this run is already a number.
    const qlonglong number = value.toLongLong(&ok);
    // Both signed and unsigned 32-bit forms pass: 4294967295 is accepted and becomes -1,
    // 4294967296 is refused.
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
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    // A shorter value fills only the front: with 10 bytes stored and a buffer of 16, the last 6
    // keep what they held. A longer one is cut to the buffer.
    const std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(bytes.size()));
    // An empty span may have a null pointer, which memcpy does not allow even for zero bytes.
    if (count > 0)
        std::memcpy(buffer.data(), bytes.constData(), count);
    return true;
}

bool SettingsStore::writeBinary(const QString &name, std::span<const std::uint8_t> bytes)
{
    // QByteArray copies the bytes, so the caller's buffer may go away afterwards.
    return write(name, QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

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
    // A number put in by writeDword() is held as an integer and is refused here.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return false;
    variable = value.toString();
    return true;
}

bool SettingsStore::writeString(const QString &name, const QString &text) { return write(name, text); }

bool SettingsStore::contains(const QString &name) const { return m_values.contains(name); }

QStringList SettingsStore::names() const { return m_values.keys(); }

void SettingsStore::removeAll()
{
    // Both sides have to be cleared: the map answers reads, and the writer would otherwise still
    // hold the old values.
    m_values.clear();
    m_writer->removeAll();
}

QString SettingsStore::nameOf(const SettingDefinition &setting)
{
    // The length is passed because a string_view promises no terminating zero.
    return QString::fromLatin1(setting.name.data(), static_cast<qsizetype>(setting.name.size()));
}

// This and the overloads below only turn the table entry into its name, so the checks and results
// of the named versions apply.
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
    // Returns false when the text's UTF-8 form exceeds the entry's size.
    return writeString(nameOf(setting), text);
}

} // namespace cardeon::shell
