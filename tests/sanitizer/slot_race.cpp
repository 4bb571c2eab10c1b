// SPDX-License-Identifier: GPL-3.0-or-later
// A plain data race inside a slot: two threads emit the same signal, and the connected lambda
// counts without a lock. The thread sanitizer with the project's suppressions must report it;
// a suppression that named the header slots are compiled from would hide every such race.
#include <QCoreApplication>
#include <QObject>

#include <thread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QObject sender;
    int count = 0;
    QObject::connect(
        &sender, &QObject::destroyed, &sender, [&count] { ++count; }, Qt::DirectConnection);
    std::thread other([&sender] { emit sender.destroyed(nullptr); });
    emit sender.destroyed(nullptr);
    other.join();
    return count == 2 ? 0 : 1;
}
