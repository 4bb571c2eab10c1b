// SPDX-License-Identifier: GPL-3.0-or-later
// Grades pages of a study database until it is killed, writing "page time" to standard output
// after each grade that grade() reported written. For the test of a kill during grading.

#include "study/StudyService.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <unistd.h>

using namespace cardeon::study;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    FixedStudyClock clock { Instant(std::chrono::milliseconds(QByteArray(argv[2]).toLongLong())) };
    QRandomGenerator random(QByteArray(argv[3]).toUInt());
    StudyService service(path, clock, SchedulerSettings {}, QStringLiteral("child"));
    for (;;) {
        clock.advance(std::chrono::minutes(random.bounded(1, 600)));
        const int page = random.bounded(200);
        const StudyPage studyPage { QStringLiteral("t"), QStringLiteral("phrase %1").arg(page),
            QStringLiteral("言葉") };
        if (!service.grade(studyPage, static_cast<Grade>(random.bounded(1, 5))).written)
            return 1;
        const QByteArray line
            = QByteArray::number(page) + ' ' + QByteArray::number(clock.now().time_since_epoch().count()) + '\n';
        if (write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size())) != line.size())
            return 1;
    }
}
