// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>

class QLabel;

namespace cardeon::shell {

// The speech lamp's one owner: red while audio plays, yellow while a lesson is under way and
// silent, blue otherwise. Speech and the lesson report their states; the lamp shows the result
// on its label once it has one.
class IndicatorLamp : public QObject
{
    Q_OBJECT
public:
    enum class Colour
    {
        Red,
        Yellow,
        Blue,
    };

    explicit IndicatorLamp(QObject *parent = nullptr);

    // The label that shows the lamp from now on; it shows its creation picture until the next report.
    void showOn(QLabel *label);
    Colour colour() const;
    static Colour colourFor(bool audioPlaying, bool lessonActive);
    // Tells a screen reader what the lamp shows; again after the interface language changes.
    void describe();

public slots:
    void setAudioPlaying(bool playing);
    void setLessonActive(bool active);

private:
    void show();

    QPointer<QLabel> m_label;
    bool m_audioPlaying = false;
    bool m_lessonActive = false;
};

} // namespace cardeon::shell
