// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace cardeon::deck {

// A deck file dropped on the main window opens as Open does, with the delimiter its name asks
// for. A drop is refused (the pointer shows so) while `allowed` says no, which is whenever Open
// would be refused. Watches the window and the page fields, so a file dropped on a field opens
// instead of landing in its text as an address; other drops reach the fields as before.
class DeckDropTarget : public QObject
{
    Q_OBJECT
public:
    using Opener = std::function<void(const QString &path, char delimiter)>;

    DeckDropTarget(std::function<bool()> allowed, Opener open, QObject *parent = nullptr);

    // Watches a widget: the window itself, or a field's viewport.
    void watch(QWidget *widget);
    // The one local file a drag carries, else empty.
    static QString deckFileOf(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_allowed;
    Opener m_open;
};

} // namespace cardeon::deck
