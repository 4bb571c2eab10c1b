// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mouth/MouthRecord.h"
#include "mouth/MouthRenderer.h"

#include <QImage>
#include <QWidget>

namespace cardeon::mouth {

// The 80 x 50 mouth area of the main window: shows the last mouth record in the open voice's look.
// Every paint draws the whole picture into an off-screen image and shows it in one copy; a new
// record is painted at once, not at the next event-loop turn. The face around the lips takes the
// main window's background colour.
class MouthView : public QWidget
{
    Q_OBJECT
public:
    explicit MouthView(QWidget *parent = nullptr);

    MouthRecord record() const { return m_record; }
    bool isMale() const { return m_male; }
    // The picture of the latest paint, at the widget's device pixel ratio.
    const QImage &image() const { return m_image; }

public slots:
    void setRecord(cardeon::mouth::MouthRecord record);
    void setMale(bool male);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MouthRecord m_record = StartingMouthRecord;
    bool m_male = false;
    MouthRenderer m_renderer;
    QImage m_image;
};

} // namespace cardeon::mouth
