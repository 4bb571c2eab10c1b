// SPDX-License-Identifier: GPL-3.0-or-later

#include "recording/TakeStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sndfile.h>

namespace cardeon::recording {

namespace {

// Keeps takes as Opus files whose names are hashes, so deck paths and page texts of whatever
// length or characters become valid names of 32 hex digits. Saving writes a partial file, renames
// it over the page's earlier take and then prunes the deck's folder. Loading finds the same path
// again from the same deck and texts, and answers with nothing when the file is absent or does not
// fit the recording format.
QString hashOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

// At least one take is kept, or keepNewest() would delete the file just saved.
TakeStore::TakeStore(QString folder, int takesPerDeck)
    : m_folder(std::move(folder))
    , m_takesPerDeck(std::max(1, takesPerDeck))
{
}

QString TakeStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/cardeon/takes");
}

QString TakeStore::deckFolder(const QString &deckPath) const
{
    // Made absolute, so a relative and a full path to the same deck give one folder.
    return m_folder + QLatin1Char('/') + hashOf(QFileInfo(deckPath).absoluteFilePath());
}

QString TakeStore::pathOf(const QString &deckPath, const QString &first, const QString &second) const
{
    // The null character separates the texts: without it "ab" with "c" and "a" with "bc" would
    // share a file.
    return deckFolder(deckPath) + QLatin1Char('/') + hashOf(first.trimmed() + QChar(0) + second.trimmed())
        + QStringLiteral(".opus");
}

QString TakeStore::save(const QString &deckPath, const QString &first, const QString &second, const TakeSamples &take)
{
    const QString folder = deckFolder(deckPath);
    if (!QDir().mkpath(folder))
        return tr("録音を保存するフォルダ %1 を作れません。").arg(QDir::toNativeSeparators(folder));
    const QString path = pathOf(deckPath, first, second);
    // In the same folder, so the rename stays within one file system, and with an ending
    // keepNewest() does not match.
    const QString partial = path + QStringLiteral(".part");
    SF_INFO info {};
    info.samplerate = TakeSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
    SNDFILE *file = sf_open(QFile::encodeName(partial).constData(), SFM_WRITE, &info);
    if (!file)
        return tr("録音を %1 に保存できません: %2")
            .arg(QDir::toNativeSeparators(partial), QString::fromUtf8(sf_strerror(nullptr)));
    const auto written = sf_write_short(file, take.data(), sf_count_t(take.size()));
    const int closed = sf_close(file);
    // Closing is checked as well, since the encoder may write its last data only then.
    if (written != sf_count_t(take.size()) || closed != 0) {
        QFile::remove(partial);
        return tr("録音を %1 に保存できません（ディスクがいっぱいかもしれません）。")
            .arg(QDir::toNativeSeparators(partial));
    }
    // The C function replaces an existing file, which QFile::rename refuses to do.
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        return tr("録音を %1 に保存できません。").arg(QDir::toNativeSeparators(path));
    }
    keepNewest(folder);
    return {};
}

std::optional<TakeSamples> TakeStore::load(const QString &deckPath, const QString &first, const QString &second) const
{
    SF_INFO info {};
    SNDFILE *file = sf_open(QFile::encodeName(pathOf(deckPath, first, second)).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    if (info.channels != 1 || info.samplerate != TakeSampleRate || info.frames <= 0) {
        sf_close(file);
        return std::nullopt;
    }
    TakeSamples samples(std::size_t(info.frames));
    const auto read = sf_read_short(file, samples.data(), sf_count_t(samples.size()));
    sf_close(file);
    if (read <= 0)
        return std::nullopt;
    // A decoder may give fewer frames than the header announced; only those read are kept.
    samples.resize(std::size_t(read));
    return samples;
}

void TakeStore::keepNewest(const QString &folder) const
{
    const QFileInfoList takes = QDir(folder).entryInfoList(
        { QStringLiteral("*.opus") }, QDir::Files | QDir::NoSymLinks, QDir::Time); // newest first
    // With a limit of 3 and 5 files, those at indexes 3 and 4, the oldest, are removed.
    for (qsizetype i = m_takesPerDeck; i < takes.size(); ++i)
        QFile::remove(takes[i].absoluteFilePath());
}

} // namespace cardeon::recording
