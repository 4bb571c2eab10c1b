// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/widgets/StudySettingsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cardeon::study {

namespace {

// Builds the form that edits a copy of the study choices and reads the result back from its
// fields. The constructor fills three spin boxes from the given start values, with the limits
// StudyPreferences declares, and OK or Cancel ends the dialog through accept or reject. Nothing is
// stored here: preferences() only gathers what the boxes show at the time of the call.
QSpinBox *spinBox(const char *name, int minimum, int maximum, int value, const QString &suffix)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    // The range goes first because setValue() cuts to the range in force, and a new spin box ends
    // at 99: a start of 200 new pages would become 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setSuffix(suffix);
    return spin;
}

} // namespace

StudySettingsDialog::StudySettingsDialog(const StudyPreferences &start, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StudySettingsDialog"));
    setWindowTitle(tr("学習の設定"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_retention = spinBox("RetentionSpin", StudyPreferences::minimumRetentionPercent,
        StudyPreferences::maximumRetentionPercent, start.retentionPercent, QStringLiteral(" %"));
    form->addRow(tr("目標の記憶率(&R):"), m_retention);
    m_newPerDay = spinBox("NewPerDaySpin", 0, StudyPreferences::maximumNewPerDay, start.newPerDay, QString());
    // The unit follows the number: "1 page", "20 pages".
    const auto showPagesUnit = [this](int pages) { m_newPerDay->setSuffix(tr(" ページ", "", pages)); };
    // The start value was set before the connection below exists, so no signal brings its unit;
    // this call does.
    showPagesUnit(start.newPerDay);
    connect(m_newPerDay, &QSpinBox::valueChanged, this, showPagesUnit);
    form->addRow(tr("1日の新しいページ(&N):"), m_newPerDay);
    m_gradeWait
        = spinBox("GradeWaitSpin", 0, StudyPreferences::maximumGradeWaitSeconds, start.gradeWaitSeconds, tr(" 秒"));
    form->addRow(tr("復習レッスンで評価を待つ時間(&W):"), m_gradeWait);
    // Nesting the form in the dialog's layout also makes the dialog the parent of the boxes, which
    // were created without one.
    layout->addLayout(form);

    auto *note = new QLabel(tr("目標の記憶率を上げると、復習の間隔が短くなり復習が増えます。"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

StudyPreferences StudySettingsDialog::preferences() const
{
    // The defaults set here are all replaced by the three boxes' values.
    StudyPreferences chosen;
    chosen.retentionPercent = m_retention->value();
    chosen.newPerDay = m_newPerDay->value();
    chosen.gradeWaitSeconds = m_gradeWait->value();
    return chosen;
}

} // namespace cardeon::study
