#pragma once

#include "mouth/MouthRecord.h"

#include <QWidget>

namespace cardeon::mouth {

// The 80 x 50 mouth area of the main window: shows the last mouth record in the open voice's look.
class MouthView : public QWidget
{
    Q_OBJECT
public:
    explicit MouthView(QWidget *parent = nullptr);

public slots:
    void setRecord(cardeon::mouth::MouthRecord record);
    void setMale(bool male);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MouthRecord m_record = StartingMouthRecord;
    bool m_male = false;
};

} // namespace cardeon::mouth
