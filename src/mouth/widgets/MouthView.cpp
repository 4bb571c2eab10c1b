#include "mouth/widgets/MouthView.h"

#include <QPainter>

namespace cardeon::mouth {

MouthView::MouthView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MouthView"));
}

void MouthView::setRecord(MouthRecord record)
{
    m_record = record;
    repaint();
}

void MouthView::setMale(bool male)
{
    m_male = male;
    update();
}

void MouthView::paintEvent(QPaintEvent *)
{
}

} // namespace cardeon::mouth
