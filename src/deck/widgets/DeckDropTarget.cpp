// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/widgets/DeckDropTarget.h"

#include "deck/FileDelimiter.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace cardeon::deck {

// Claims drags that carry exactly one local file, on whichever widgets are watched. The filter
// takes the path from the event, asks `m_allowed` afresh at each enter, move and drop, and calls
// `m_open` on the drop alone.
DeckDropTarget::DeckDropTarget(std::function<bool()> allowed, Opener open, QObject *parent)
    : QObject(parent)
    , m_allowed(std::move(allowed))
    , m_open(std::move(open))
{
}

void DeckDropTarget::watch(QWidget *widget)
{
    if (!widget)
        return;
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QString DeckDropTarget::deckFileOf(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    // Two files at once, or a single web address, count as no deck file.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return QFileInfo(urls.constFirst().toLocalFile()).absoluteFilePath();
}

bool DeckDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // Qt derives its drag-enter and drag-move events from QDropEvent, so one cast fits the three
    // types.
    auto *drop = static_cast<QDropEvent *>(event);
    const QString path = deckFileOf(drop->mimeData());
    if (path.isEmpty())
        return false; // text and other drags go on to the field
    if (!m_allowed()) {
        // Consumed although refused; passed on, the event would reach the field.
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_open(path, delimiterForFileName(path));
    return true;
}

} // namespace cardeon::deck
