// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

class QComboBox;

namespace cardeon::shell {

// A combo box style: the application's own, except that the list always drops down below the
// combo, at most the combo's maxVisibleItems rows high, and scrolls. Some styles (Fusion) lay the
// list over the combo instead, as tall as its entries and the screen allow, and size it by
// measuring every entry.
class DropDownListStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    // Gives the combo a style of its own, owned by the combo.
    static void applyTo(QComboBox *combo);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
        QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace cardeon::shell
