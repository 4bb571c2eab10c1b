// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QPushButton;

namespace cardeon::uninstall {

// The question asked before anything is removed: "uninstall cardeon?" with Yes and No. It has
// no close button; Esc answers No. Its result is 1 for Yes and 2 for No.
class UninstallDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int yesResult = 1;
    static constexpr int noResult = 2;

    explicit UninstallDialog(QWidget *parent = nullptr);

    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

    void reject() override;

private:
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};

} // namespace cardeon::uninstall
