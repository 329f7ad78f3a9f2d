#include "platform/keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

namespace platform {

namespace {

bool ModifierDown(Qt::KeyboardModifier modifier)
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

} // namespace

bool Keyboard::AsyncShiftKey()
{
    return ModifierDown(Qt::ShiftModifier);
}

bool Keyboard::AsyncControlKey()
{
    return ModifierDown(Qt::ControlModifier);
}

// On Linux the Command key of the original keyboard is Control.
bool Keyboard::AsyncCommandKey()
{
    return ModifierDown(Qt::ControlModifier);
}

bool Keyboard::AsyncOptionKey()
{
    return ModifierDown(Qt::AltModifier);
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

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
