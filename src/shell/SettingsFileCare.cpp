// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsFileCare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace cardeon::shell::settingsFileCare {

Q_LOGGING_CATEGORY(log, "cardeon.settings")

QString resolvedTarget(const QString &file)
{
    QFileInfo info(file);
    // The same bound as the save's own: a loop of links is written in place of the link.
    for (int depth = 0; info.isSymLink() && depth < 128; ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? file : info.filePath();
}

QString keepDamagedFile(const QString &file, KeepBy how)
{
    // Beside the file a link leads to, so that moving it aside leaves the link in place.
    const QString damaged = resolvedTarget(file);
    QString target = damaged + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = damaged + QStringLiteral(".damaged.%1").arg(n);
    const bool kept = how == KeepBy::Copy ? QFile::copy(damaged, target) : QFile::rename(damaged, target);
    return kept ? target : QString();
}

namespace {

// A lock taken now, or none: a lock whose holder is gone is taken over, a held one is not waited for.
bool takeAtOnce(QLockFile &lock) { return lock.tryLock(0); }

QStringList namesMatching(const QDir &folder, const QString &base, const QString &suffix)
{
    const QRegularExpression pattern(QStringLiteral("^%1\\.[A-Za-z0-9]{6}%2$")
                                         .arg(QRegularExpression::escape(base), QRegularExpression::escape(suffix)));
    QStringList names;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (pattern.match(name).hasMatch() && !QFileInfo(folder.filePath(name)).isSymLink())
            names.append(name);
    }
    return names;
}

} // namespace

void removeLeftoversOfKilledSaves(const QString &file)
{
    // Saves write their scratch file only while they hold this lock.
    QLockFile settingsLock(file + QStringLiteral(".lock"));
    if (!takeAtOnce(settingsLock))
        return;
    const QFileInfo target(resolvedTarget(file));
    const QDir folder = target.absoluteDir();
    // Earlier versions locked each scratch file on its own: one whose lock is still held stays.
    QStringList inUse;
    for (const QString &lockName : namesMatching(folder, target.fileName(), QStringLiteral(".lock"))) {
        QLockFile scratchLock(folder.filePath(lockName));
        if (takeAtOnce(scratchLock))
            scratchLock.unlock();
        else
            inUse.append(lockName.chopped(5));
    }
    for (const QString &scratch : namesMatching(folder, target.fileName(), QString())) {
        if (!inUse.contains(scratch))
            QFile::remove(folder.filePath(scratch));
    }
    settingsLock.unlock();
}

QByteArray generalLinesOf(QByteArrayView text, qsizetype maxLineBytes, const std::function<bool(QByteArrayView)> &known)
{
    QByteArray kept = "[General]\n";
    bool general = true;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.startsWith('[')) {
            general = line.compare("[General]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (general && equals > 0 && line.size() <= maxLineBytes && known(line.first(equals).trimmed()))
            kept += line.toByteArray() + '\n';
    }
    return kept;
}

} // namespace cardeon::shell::settingsFileCare
