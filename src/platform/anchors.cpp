#include "platform/anchors.h"

#include <QEvent>

namespace platform {

Anchors::Anchors(QWidget* parent)
    : QObject(parent), owner(parent)
{
    owner->installEventFilter(this);
}

void Anchors::add(QWidget* control, int locks)
{
    if (entries.empty())
        designSize = owner->size();
    entries.push_back(Entry{control, locks, control->geometry(), owner->size(), control->geometry()});
    lastSize = owner->size();
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner || event->type() != QEvent::Resize)
        return false;
    const QSize now = owner->size();
    for (Entry& e : entries) {
        if (!e.control)
            continue;
        // Placed elsewhere by code since the last resize: that place, at that size, is the base.
        if (e.control->geometry() != e.placed) {
            e.base = e.control->geometry();
            e.parentBase = lastSize;
        }
        e.control->setGeometry(At(e, now));
        e.placed = e.control->geometry();
    }
    lastSize = now;
    return false;
}

QRect Anchors::At(const Entry& e, QSize now)
{
    QRect r = e.base;
    const int grownWidth = now.width() - e.parentBase.width();
    const int grownHeight = now.height() - e.parentBase.height();
    if (e.locks & Right) {
        if (e.locks & Left)
            r.setWidth(qMax(0, e.base.width() + grownWidth));
        else
            r.moveLeft(e.base.left() + grownWidth);
    }
    if (e.locks & Bottom) {
        if (e.locks & Top)
            r.setHeight(qMax(0, e.base.height() + grownHeight));
        else
            r.moveTop(e.base.top() + grownHeight);
    }
    return r;
}

void Anchors::place(QWidget* control, const QRect& place)
{
    for (Entry& e : entries) {
        if (e.control != control)
            continue;
        e.base = place;
        e.parentBase = designSize;
        control->setGeometry(At(e, owner->size()));
        e.placed = control->geometry();
        return;
    }
    control->setGeometry(place);
}

} // namespace platform
