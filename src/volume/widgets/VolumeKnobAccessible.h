// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;

namespace cardeon::volume {

class VolumeKnob;

// What a screen reader learns of a volume knob: a slider whose value is the volume in percent
// (the knob's own position runs the other way, 0 at full volume). Setting the value from an
// assistive tool applies that volume as a release of the thumb would.
class VolumeKnobAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit VolumeKnobAccessible(VolumeKnob *knob);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The factory Qt asks for a widget's accessible interface; answers only for volume knobs.
    static QAccessibleInterface *create(const QString &className, QObject *object);

private:
    VolumeKnob *knob() const;
};

} // namespace cardeon::volume
