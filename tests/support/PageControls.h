// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "deck/widgets/DeckBinding.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <type_traits>

namespace cardeon::test {

// A control of the pointer's own type in `window`, named as the real window names it.
template <typename Widget> void makeControl(QWidget &window, Widget *&pointer, const char *name)
{
    pointer = new Widget(&window);
    pointer->setObjectName(QString::fromLatin1(name));
    pointer->setAccessibleName(QString::fromLatin1(name));
}

// The page's labels, fields and counter, for tests that bind a subsystem to a bare window.
inline void makePageControls(QWidget &window, deck::DeckBinding::Controls &controls)
{
    makeControl(window, controls.titleLabel, "TitleLabel");
    makeControl(window, controls.titleCombo, "TitleCombo");
    makeControl(window, controls.subTitleLabel, "SubTitleLabel");
    makeControl(window, controls.subTitleEdit, "SubTitleEdit");
    makeControl(window, controls.firstLabel, "FirstLabel");
    makeControl(window, controls.firstEdit, "FirstEdit");
    makeControl(window, controls.secondLabel, "SecondLabel");
    makeControl(window, controls.secondEdit, "SecondEdit");
    makeControl(window, controls.memoLabel, "MemoLabel");
    makeControl(window, controls.memoEdit, "MemoEdit");
    makeControl(window, controls.pageCounter, "PageCounter");
}

} // namespace cardeon::test
