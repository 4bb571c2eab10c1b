// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/widgets/StudyPreferences.h"

#include <QDialog>

class QSpinBox;

namespace cardeon::study {

// The modal dialog "学習の設定": the recall wanted at a review (70 to 97 %), the new pages a day
// and the seconds a review lesson waits for a grade. It edits a copy; the caller takes
// preferences() when it was accepted.
class StudySettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StudySettingsDialog(const StudyPreferences &start, QWidget *parent = nullptr);

    StudyPreferences preferences() const;

private:
    QSpinBox *m_retention = nullptr;
    QSpinBox *m_newPerDay = nullptr;
    QSpinBox *m_gradeWait = nullptr;
};

} // namespace cardeon::study
