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
    entries.push_back(Entry{control, locks, control->geometry(), owner->size()});
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != owner || event->type() != QEvent::Resize)
        return false;
    const QSize now = owner->size();
    for (const Entry& e : entries) {
        if (!e.control)
            continue;
        QRect r = e.design;
        const int grownWidth = now.width() - e.parentDesign.width();
        const int grownHeight = now.height() - e.parentDesign.height();
        if (e.locks & Right) {
            if (e.locks & Left)
                r.setWidth(qMax(0, e.design.width() + grownWidth));
            else
                r.moveLeft(e.design.left() + grownWidth);
        }
        if (e.locks & Bottom) {
            if (e.locks & Top)
                r.setHeight(qMax(0, e.design.height() + grownHeight));
            else
                r.moveTop(e.design.top() + grownHeight);
        }
        e.control->setGeometry(r);
    }
    return false;
}

} // namespace platform
