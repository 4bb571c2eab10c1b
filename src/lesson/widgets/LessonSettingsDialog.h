// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lesson/LessonSettings.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

namespace cardeon::shell {
class SettingsStore;
}

namespace cardeon::lesson {

// The modal dialog "レッスンの設定": shows the lesson values read afresh from the store and, on OK
// or the close box alike, puts the shown values into memory and the store. There is no cancel;
// Esc does nothing. The settings and the store belong to the caller.
class LessonSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    LessonSettingsDialog(LessonSettings &settings, shell::SettingsStore &store, QWidget *parent = nullptr);

    void accept() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildHeader(QGridLayout *grid);
    void buildStepRows(QGridLayout *grid);
    void buildOptions(QGridLayout *grid, int firstRow);
    void showValues();
    void takeValues();
    QComboBox *makePauseList(const QString &name);
    QCheckBox *makeCheckBox(const QString &name, const QString &text = {});
    void fitToDialogUnits();

    LessonSettings &m_settings;
    shell::SettingsStore &m_store;
    std::array<QComboBox *, 6> m_pauses {}; // NPEditPre, NPEdit1 .. NPEdit4, NPEdit5
    std::array<QCheckBox *, LessonSettings::stepCount> m_steps {};
    QCheckBox *m_neverReveal = nullptr;
    QCheckBox *m_onePage = nullptr;
    QCheckBox *m_currentPage = nullptr;
    QButtonGroup *m_revealPoints = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace cardeon::lesson
