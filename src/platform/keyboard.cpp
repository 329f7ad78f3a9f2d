/*
 * Turns key events into key strings, reads which modifier keys are held, and shows the wait cursor
 * for a scope. KeyString tries the named keys first, then function keys, then Control
 * combinations, and falls back on the typed text. The modifier readings share ModifierDown, which
 * asks the replacement query if one is set and Qt otherwise.
 */
#include "platform/keyboard.h"
#include "platform/windowthread.h"

#include <QEvent>
#include <QCursor>
#include <QGuiApplication>

namespace platform {

QString KeyString(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Backspace: return QString(QChar(8));
    // Qt reports Shift+Tab as Key_Backtab, so both give the same string.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    case Qt::Key_PageUp: return QString(QChar(11));
    case Qt::Key_PageDown: return QString(QChar(12));
    default:
        // F5 gives n = 5 and so U+F708.
        if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F12)
            return FunctionKey(event.key() - Qt::Key_F1 + 1);
        // The range runs from 0x40 to 0x5F, so Control with a digit falls through to the typed
        // text. Ctrl+M is 0x4D and becomes U+F74D.
        if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_At && event.key() <= Qt::Key_Underscore)
            return ControlKey(event.key());
        return event.text();
    }
}

QString FunctionKey(int n)
{
    // The private-use characters from U+F704 on stand for the function keys.
    return QString(QChar(0xF703 + n));
}

QString ControlKey(int key)
{
    // Private-use characters again, apart from the function keys'.
    return QString(QChar(0xF740 + (key - Qt::Key_At)));
}

namespace {

std::function<Qt::KeyboardModifiers()>& ModifierQuery()
{
    static std::function<Qt::KeyboardModifiers()> query;
    return query;
}

bool ModifierDown(Qt::KeyboardModifier modifier)
{
    // queryKeyboardModifiers asks the window system for the present state, where keyboardModifiers
    // would give the state as of the last event handled.
    const Qt::KeyboardModifiers held =
        ModifierQuery() ? ModifierQuery()() : QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(modifier);
}

} // namespace

void Keyboard::SetModifierQuery(std::function<Qt::KeyboardModifiers()> query)
{
    ModifierQuery() = std::move(query);
}

bool Keyboard::AsyncShiftKey()
{
    return ModifierDown(Qt::ShiftModifier);
}

bool Keyboard::AsyncControlKey()
{
    return ModifierDown(Qt::ControlModifier);
}

// The command key of the menus' shortcuts ("Cmd+W") is Control on a PC keyboard.
bool Keyboard::AsyncCommandKey()
{
    return ModifierDown(Qt::ControlModifier);
}

bool Keyboard::AsyncOptionKey()
{
    return ModifierDown(Qt::AltModifier);
}

WaitCursor::WaitCursor() : shown(RequireWindowThread("WaitCursor"))
{
    if (shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    // Override cursors form a stack, so restoring one that was not set here would take away
    // another's.
    if (shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace platform
