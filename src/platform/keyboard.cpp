#include "platform/keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

namespace platform {

QString KeyString(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    default: return event.text();
    }
}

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
