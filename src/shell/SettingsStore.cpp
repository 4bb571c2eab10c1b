// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsStore.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace cardeon::shell {

SettingsStore::SettingsStore()
    : m_open([] { return std::make_unique<QSettings>(QStringLiteral("cardeon"), QStringLiteral("cardeon")); })
    , m_settings(m_open())
{
    m_damaged = m_settings->status() != QSettings::NoError;
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_open([iniFile] { return std::make_unique<QSettings>(iniFile, QSettings::IniFormat); })
    , m_settings(m_open())
{
    m_damaged = m_settings->status() != QSettings::NoError;
}

SettingsStore::~SettingsStore() = default;

// QSettings parses its file lazily, so a damaged file may show only after the first read.
bool SettingsStore::usable() const { return !m_damaged && m_settings->status() == QSettings::NoError; }

QVariant SettingsStore::fetch(const QString &name) const
{
    if (!usable())
        return {};
    QVariant value = m_settings->value(name);
    return usable() ? value : QVariant();
}

void SettingsStore::replaceDamaged()
{
    const QString file = m_settings->fileName();
    m_settings.reset();
    QFile::remove(file);
    m_settings = m_open();
    m_damaged = m_settings->status() != QSettings::NoError;
}

bool SettingsStore::flush()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return false;
    m_damaged = false;
    return true;
}

bool SettingsStore::readDword(const QString &name, std::int32_t &variable) const
{
    const QVariant value = fetch(name);
    if (!value.isValid())
        return false;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < INT32_MIN || number > UINT32_MAX)
        return false;
    // A stored DWORD is 32 bits: values above INT32_MAX wrap as the registry would give them.
    variable = static_cast<std::int32_t>(static_cast<std::uint32_t>(number & 0xffffffffLL));
    return true;
}

bool SettingsStore::writeDword(const QString &name, std::int32_t value)
{
    if (!usable())
        replaceDamaged();
    m_settings->setValue(name, static_cast<int>(value));
    return flush();
}

bool SettingsStore::readBinary(const QString &name, std::span<std::uint8_t> buffer) const
{
    const QVariant value = fetch(name);
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray bytes = value.toByteArray();
    const std::size_t count = std::min(buffer.size(), static_cast<std::size_t>(bytes.size()));
    if (count > 0)
        std::memcpy(buffer.data(), bytes.constData(), count);
    return true;
}

bool SettingsStore::writeBinary(const QString &name, std::span<const std::uint8_t> bytes)
{
    if (!usable())
        replaceDamaged();
    m_settings->setValue(
        name, QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return flush();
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
    const QVariant value = fetch(name);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return false;
    variable = value.toString();
    return true;
}

bool SettingsStore::writeString(const QString &name, const QString &text)
{
    if (!usable())
        replaceDamaged();
    m_settings->setValue(name, text);
    return flush();
}

bool SettingsStore::contains(const QString &name) const { return usable() && m_settings->contains(name); }

QStringList SettingsStore::names() const { return usable() ? m_settings->allKeys() : QStringList {}; }

void SettingsStore::removeAll()
{
    if (!usable())
        replaceDamaged();
    m_settings->clear();
    flush();
}

QString SettingsStore::fileName() const { return m_settings->fileName(); }

} // namespace cardeon::shell
