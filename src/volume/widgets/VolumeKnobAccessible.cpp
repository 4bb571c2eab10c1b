// SPDX-License-Identifier: GPL-3.0-or-later

#include "volume/widgets/VolumeKnobAccessible.h"

#include "volume/VolumeConversion.h"
#include "volume/widgets/VolumeKnob.h"

#include <QLocale>

namespace cardeon::volume {

// Presents a knob to assistive tools as a slider in percent, converting at each read and write so
// that no second copy of the value is kept. Qt reaches it through create, then asks interface_cast
// for the value interface.
VolumeKnobAccessible::VolumeKnobAccessible(VolumeKnob *knob)
    : QAccessibleWidget(knob, QAccessible::Slider)
{
}

VolumeKnob *VolumeKnobAccessible::knob() const { return static_cast<VolumeKnob *>(widget()); }

void *VolumeKnobAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the value interface is a second base at its own address, which a plain
    // this returned as void pointer would miss.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString VolumeKnobAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return QLocale().toString(currentValue().toInt()) + QLatin1Char('%');
    return QAccessibleWidget::text(kind);
}

QVariant VolumeKnobAccessible::currentValue() const { return percentForKnobPosition(knob()->value()); }

void VolumeKnobAccessible::setCurrentValue(const QVariant &value)
{
    // Out-of-range requests are clamped: 130 gives position 0, full volume.
    const int position = knobPositionForPercent(value.toInt());
    knob()->setValue(position);
    // setValue alone only moves the thumb; released is what makes VolumeBinding apply the volume.
    emit knob()->released(position);
}

QVariant VolumeKnobAccessible::maximumValue() const { return 100; }

QVariant VolumeKnobAccessible::minimumValue() const { return 0; }

QVariant VolumeKnobAccessible::minimumStepSize() const { return 1; }

QAccessibleInterface *VolumeKnobAccessible::create(const QString &className, QObject *object)
{
    auto *knob = qobject_cast<VolumeKnob *>(object);
    if (!knob || className != QLatin1String(VolumeKnob::staticMetaObject.className()))
        return nullptr;
    return new VolumeKnobAccessible(knob);
}

} // namespace cardeon::volume
