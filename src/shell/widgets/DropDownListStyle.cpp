// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/DropDownListStyle.h"

#include <QComboBox>

namespace cardeon::shell {

// Gives a combo box a proxy style that changes one style hint and passes the rest on.
void DropDownListStyle::applyTo(QComboBox *combo)
{
    auto *style = new DropDownListStyle;
    // QWidget::setStyle() does not take ownership, so the parent is what deletes the style.
    style->setParent(combo);
    combo->setStyle(style);
}

int DropDownListStyle::styleHint(
    StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace cardeon::shell
