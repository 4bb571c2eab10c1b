// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace cardeon::shell {

// Gives the main window's picture controls their accessible names in the interface's language.
// A field label that the data file's header row renamed is called by that name instead.
namespace ControlNaming {

// Names the control after its objectName; a control the name table does not know keeps its name.
void nameControl(QWidget *control);
// Names every known control under `root`; run again after the interface language changes.
void nameControls(QWidget *root);
// The data file's own label for a field's label button; empty gives back the built-in name.
void setFieldLabel(QWidget *labelButton, const QString &label);

} // namespace ControlNaming

} // namespace cardeon::shell
