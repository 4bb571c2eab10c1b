// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

namespace cardeon::app {

// `cardeon --study-export FILE.csv`: writes one row for each studied page of the study database
// (the learner's backup, and a window into the state), in the interface language's messages.
// Exit codes: 0 written, 1 not written (the reason is on standard error).
class StudyExportCommand
{
    Q_DECLARE_TR_FUNCTIONS(StudyExportCommand)
public:
    static int run(const QString &target);
};

} // namespace cardeon::app
