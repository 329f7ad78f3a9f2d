#pragma once
#include <QKeyEvent>
#include <QString>
#include <functional>

namespace platform {

// A key event as the one-character string key handlers take: Return 13, Enter 3, Escape 27,
// Backspace 8, Tab 9, arrows 28 to 31, Delete 127, Home 1, End 4, Page Up 11, Page Down 12,
// F1 to F12 FunctionKey(1) to FunctionKey(12), Control with a letter ControlKey, otherwise the
// typed text.
QString KeyString(const QKeyEvent& event);

// The key string of function key n (1 to 12): a character no keyboard types.
QString FunctionKey(int n);

// The key string of Control with key, a letter or one of @ [ \ ] ^ _ (Qt::Key_At to
// Qt::Key_Underscore): a character no keyboard types. The window system types a control
// character for these, which would read as Return (Ctrl+M), Escape (Ctrl+[), Tab (Ctrl+I)
// and the other keys above, and which no key filter takes for a letter.
QString ControlKey(int key);

// Modifier keys read at the moment of the call. Command is Control on Linux.
// Every reading goes through one query, which tests may replace to hold keys down.
struct Keyboard {
    static bool AsyncShiftKey();
    static bool AsyncControlKey();
    static bool AsyncCommandKey();
    static bool AsyncOptionKey();
    // Puts query in place of the system's; an empty function brings the system's back.
    static void SetModifierQuery(std::function<Qt::KeyboardModifiers()> query);
};

// Shows the wait cursor for its lifetime; the pointer comes back on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown;
};

} // namespace platform
