// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/widgets/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <algorithm>

namespace cardeon::shell {

namespace {

// Supplies Qt with an accessibility interface for named, non-editable combo boxes, through a
// factory that install() registers once. The interface reports the current entry as value and as
// text, read afresh from the combo on each call, so it holds no state that could go stale. The
// text side is read-only: it has no selection and no caret, and the calls that would change them
// do nothing. The popup's view is its one child.
QAccessibleInterface *createFor(const QString &className, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    // Returning null leaves the object to the other factories and to Qt. The name is tested at the
    // moment of the query, so a combo must be named before an interface is first asked for.
    if (!combo || className != QLatin1String("QComboBox") || combo->accessibleName().isEmpty() || combo->isEditable())
        return nullptr;
    return new ComboBoxAccessible(combo);
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox *combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox)
{
}

void ComboBoxAccessible::install()
{
    // Qt keeps the factory for the whole run.
    [[maybe_unused]] static const bool installed = [] {
        // Runs once, in the initialiser of a local static, so repeated calls do not register the
        // factory again.
        QAccessible::installFactory(&createFor);
        return true;
    }();
}

// The cast is sound because the constructor accepts nothing but a QComboBox.
QComboBox *ComboBoxAccessible::combo() const { return static_cast<QComboBox *>(widget()); }

QString ComboBoxAccessible::current() const { return combo()->currentText(); }

void *ComboBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class with its own address, so the pointer must be
    // converted before it becomes a void pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    // Other kinds, the name among them, come from the base class.
    if (kind == QAccessible::Value)
        return current();
    return QAccessibleWidget::text(kind);
}

int ComboBoxAccessible::childCount() const { return combo()->view() ? 1 : 0; }

QAccessibleInterface *ComboBoxAccessible::child(int index) const
{
    if (index != 0 || !combo()->view())
        return nullptr;
    return QAccessible::queryAccessibleInterface(combo()->view());
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Compares the objects behind the interfaces, not the interface pointers.
    return child && child->object() == combo()->view() ? 0 : -1;
}

QStringList ComboBoxAccessible::actionNames() const { return { QAccessibleActionInterface::showMenuAction() }; }

// Opens the list for the one action offered and ignores other names.
void ComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName == QAccessibleActionInterface::showMenuAction())
        combo()->showPopup();
}

void ComboBoxAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ComboBoxAccessible::selectionCount() const { return 0; }

void ComboBoxAccessible::addSelection(int, int) { }

void ComboBoxAccessible::removeSelection(int) { }

void ComboBoxAccessible::setSelection(int, int, int) { }

int ComboBoxAccessible::cursorPosition() const { return 0; }

void ComboBoxAccessible::setCursorPosition(int) { }

QString ComboBoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = current();
    // A negative or too large end means the end of the text. It is settled first because it bounds
    // the start: for "Title", (2, -1) gives "tle" and (4, 2) gives an empty text.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int ComboBoxAccessible::characterCount() const { return static_cast<int>(current().size()); }

QRect ComboBoxAccessible::characterRect(int) const { return {}; }

// -1 says that no character lies at the point, in line with the empty rectangles above.
int ComboBoxAccessible::offsetAtPoint(const QPoint &) const { return -1; }

void ComboBoxAccessible::scrollToSubstring(int, int) { }

// Reports no attributes, over an empty range at the offset asked for.
QString ComboBoxAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace cardeon::shell
