// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/SettingsStore.h"

#include <QTemporaryDir>

#include <memory>

namespace cardeon::test {

// A settings store in a fresh temporary folder, gone with the object.
class TestSettings
{
public:
    TestSettings();
    shell::SettingsStore &store() { return *m_store; }
    QString path() const;
    // Replaces the file's content (for damaged-file tests) and opens the store again.
    void rewrite(const QByteArray &content);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<shell::SettingsStore> m_store;
};

} // namespace cardeon::test
