// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/ControlNaming.h"

#include "shell/ControlNames.h"
#include "shell/widgets/ComboBoxAccessible.h"

#include <QVariant>
#include <QWidget>

namespace cardeon::shell::ControlNaming {

namespace {

// Chooses each control's accessible name from a label kept on the widget as a dynamic property, or
// else from the name table by object name. Because the label stays on the widget, naming
// everything again after a language change does not lose it.
constexpr const char *fieldLabelProperty = "cardeonFieldLabel";

} // namespace

void nameControl(QWidget *control)
{
    if (!control)
        return;
    ComboBoxAccessible::install();
    const QString label = control->property(fieldLabelProperty).toString();
    const QString name = label.isEmpty() ? accessibleNameOf(control->objectName().toStdString()) : label;
    if (!name.isEmpty())
        control->setAccessibleName(name);
}

void nameControls(QWidget *root)
{
    if (!root)
        return;
    nameControl(root);
    // The search covers all depths, not just direct children.
    for (QWidget *child : root->findChildren<QWidget *>())
        nameControl(child);
}

void setFieldLabel(QWidget *labelButton, const QString &label)
{
    if (!labelButton)
        return;
    // Must precede the naming, which reads the property back.
    labelButton->setProperty(fieldLabelProperty, label);
    nameControl(labelButton);
}

} // namespace cardeon::shell::ControlNaming
