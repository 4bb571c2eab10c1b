// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLoggingCategory>
#include <QString>

#include <functional>

namespace cardeon::shell {

// What the settings store does to its file besides reading and writing values: keeping a damaged
// file beside, and clearing what saves that were killed left behind.
namespace settingsFileCare {

// Where the store says why it refused or dropped a value, or kept a file beside.
Q_DECLARE_LOGGING_CATEGORY(log)

// The file a link at `file` leads to (through any chain of links), or `file` itself: the store
// writes there, so that a settings file kept elsewhere stays where the user put it.
QString resolvedTarget(const QString &file);

enum class KeepBy
{
    Copy, // the file stays for the next save to replace
    Move, // the file itself goes aside (one that cannot be read, or one too large to copy)
};
// Keeps the file (or the file a link there leads to) beside as "<file>.damaged" (then
// ".damaged.2" and so on, never replacing an earlier one); the name it was kept under, or an
// empty string when that failed.
QString keepDamagedFile(const QString &file, KeepBy how);

// Removes the scratch files ("<target>.XXXXXX") and lock files ("<file>.lock",
// "<target>.XXXXXX.lock") of saves that were killed. Only while the settings lock can be taken,
// so no save that is running loses its files, and only locks whose holder is gone.
void removeLeftoversOfKilledSaves(const QString &file);

// The lines of an INI text that stand in its first, general section, are at most maxLineBytes
// long and whose key passes `known`, under a "[General]" line: what can be read of a file too
// large to parse whole.
QByteArray generalLinesOf(
    QByteArrayView text, qsizetype maxLineBytes, const std::function<bool(QByteArrayView)> &known);

} // namespace settingsFileCare

} // namespace cardeon::shell
