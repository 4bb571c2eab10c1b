#pragma once

#include <QProxyStyle>

namespace cardeon::deck {

// The Title combo's style: the application's own, except that the list always drops down below
// the combo. A list laid over the combo (as some styles do) is sized by measuring every entry,
// which takes seconds with tens of thousands of Titles; a drop-down list measures only the rows
// it shows.
class TitleComboStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
        QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace cardeon::deck
