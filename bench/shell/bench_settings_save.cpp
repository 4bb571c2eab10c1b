// SPDX-License-Identifier: GPL-3.0-or-later

// What a page turn's save costs the GUI thread: the store's write of the page number, against a
// synchronous save of the same file (the merge, write and sync that the writer thread does)
// measured in the same run. Then the start of a store on a file with a 50 MB value, against one
// on the same values without it. Prints medians and ratios (goal: a write at most 1/100 of a
// synchronous save; a start on the large file at most 1 s).
#include "shell/SettingsStore.h"
#include "shell/SettingsTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace cardeon::shell;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every value of the table, as a long-used settings file holds them.
void fillEveryValue(SettingsStore &store)
{
    for (const SettingDefinition *setting : settingsTable()) {
        const QString name = SettingsStore::nameOf(*setting);
        if (setting->type == SettingType::Dword)
            store.writeDword(name, setting->dwordDefault);
        else if (setting->type == SettingType::String)
            store.writeString(name, QStringLiteral("/home/learner/decks/phrases of the week.csv"));
        else
            store.writeBinary(name, std::vector<std::uint8_t>(static_cast<std::size_t>(setting->size), 7));
    }
    store.save();
}

double microseconds(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e3; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cardeon.conf"));
    constexpr int turns = 200;
    std::vector<double> writes;
    std::vector<double> syncs;
    {
        SettingsStore store(path);
        fillEveryValue(store);
        for (int page = 0; page < turns; ++page) {
            QElapsedTimer timer;
            timer.start();
            store.writeDword(setting::recentPage[0], page);
            writes.push_back(microseconds(timer));
        }
        store.save();
    }
    for (int page = 0; page < turns / 4; ++page) {
        QElapsedTimer timer;
        timer.start();
        QSettings file(path, QSettings::IniFormat);
        file.setValue(SettingsStore::nameOf(setting::recentPage[0]), page);
        file.sync();
        syncs.push_back(microseconds(timer));
    }
    const double write = median(writes);
    const double sync = median(syncs);
    std::printf("page turn, GUI thread: %.1f us; synchronous save: %.1f us; ratio %.4f (goal <= 0.01)\n", write, sync,
        write / sync);

    QFile plain(path);
    plain.open(QIODevice::ReadOnly);
    const QByteArray values = plain.readAll();
    plain.close();
    const QString large = dir.filePath(QStringLiteral("large.conf"));
    QFile file(large);
    file.open(QIODevice::WriteOnly);
    file.write(values + "Junk=" + QByteArray(50 << 20, 'j') + "\n");
    file.close();
    QElapsedTimer timer;
    timer.start();
    const SettingsStore normal(path);
    const double normalStart = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const SettingsStore oversized(large);
    const double largeStart = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("store start: %.1f ms; with a 50 MB value: %.1f ms; ratio %.1f (goal: under 1000 ms)\n", normalStart,
        largeStart, largeStart / normalStart);
    return write / sync <= 0.01 && largeStart < 1000 ? 0 : 1;
}
