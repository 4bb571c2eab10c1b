#include "Art.h"

#include <QIcon>

namespace cardeon::art {

QSize sizeOf(const QString &)
{
    return QSize(20, 20);
}

QPixmap pixmap(const QString &name, qreal)
{
    QPixmap p(sizeOf(name));
    p.fill(Qt::transparent);
    return p;
}

QIcon icon(const QString &name)
{
    return QIcon(pixmap(name));
}

} // namespace cardeon::art
