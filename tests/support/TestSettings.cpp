// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestSettings.h"

#include <QFile>

namespace cardeon::test {

// Keeps a settings store open on a file in a temporary folder; rewrite() replaces the store
// object, so callers must fetch store() again afterwards.
TestSettings::TestSettings()
    : m_store(std::make_unique<shell::SettingsStore>(path()))
{
}

QString TestSettings::path() const { return m_dir.filePath(QStringLiteral("cardeon.conf")); }

void TestSettings::rewrite(const QByteArray &content)
{
    // Destroyed first, so nothing it does while closing can overwrite the new content.
    m_store.reset();
    QFile file(path());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    file.close();
    m_store = std::make_unique<shell::SettingsStore>(path());
}

} // namespace cardeon::test
