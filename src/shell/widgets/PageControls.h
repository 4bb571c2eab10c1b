// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cardeon::shell {

// The page's field labels, fields, Title combo and page counter: the controls the deck fills.
// They belong to the window and outlive whoever fills them.
struct PageControls
{
    QPushButton *titleLabel = nullptr;
    QComboBox *titleCombo = nullptr;
    QPushButton *subTitleLabel = nullptr;
    QPlainTextEdit *subTitleEdit = nullptr;
    QPushButton *firstLabel = nullptr;
    QPlainTextEdit *firstEdit = nullptr;
    QPushButton *secondLabel = nullptr;
    QPlainTextEdit *secondEdit = nullptr;
    QPushButton *memoLabel = nullptr;
    QPlainTextEdit *memoEdit = nullptr;
    QLabel *pageCounter = nullptr; // part 0 of the status bar
};

} // namespace cardeon::shell
