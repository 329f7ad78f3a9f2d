#pragma once
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <functional>
#include <utility>

class QAbstractItemView;
class QComboBox;
class QModelIndex;
class QKeyEvent;
class QListWidget;
class QListWidgetItem;
class QRect;
class QMouseEvent;
class QTabWidget;
class QWidget;

// What every window shares: one instance per window class, and key handlers that take the
// key as a one-character string.
namespace platform {

// The one instance of window class T: made on first use, gone once the window is deleted
// (a window that deletes itself on close is made anew next time). With OpenOnCreate the new
// window's Event_Open runs once the instance is known, so it may itself ask for the instance.
// The instance is a Made, hidden as its destruction begins.
template <class T, bool OpenOnCreate = false>
class SingleWindow {
public:
    static T* instance()
    {
        if (!slot()) {
            slot() = new Made();
            if constexpr (OpenOnCreate)
                slot()->Event_Open();
        }
        return slot();
    }
    static bool exists() { return !slot().isNull(); }

protected:
    // A window of class T that hides as its destruction begins: hiding moves the focus away,
    // and the focus-out and change handlers that run then find the whole window, where the
    // toolkit's own destructor would hide it with T's members already gone.
    class Made final : public T {
    public:
        template <class... Args>
        explicit Made(Args&&... args) : T(std::forward<Args>(args)...)
        {
        }
        ~Made() override { this->hide(); }
    };
    // For a window that closes before it is deleted: the next instance() makes a new one.
    static void forget(const T* window)
    {
        if (slot() == window)
            slot() = nullptr;
    }
    static QPointer<T>& slot()
    {
        static QPointer<T> current;
        return current;
    }
};

// Whether keys typed with Control reach a key handler.
enum class ControlKeys {
    StayWithControl, // shortcuts, as menu keys never reach a key handler
    ToHandler,       // for a field whose handler decides every key, pasting included
};

// Sends the key presses that reach control to handler as one-character strings (see
// KeyString); a handler that returns true keeps the key from the control. Keys typed with
// Control stay with the control unless asked otherwise.
// An exception from the handler goes to the last-chance handler and the key is kept.
void OnKeyDown(QWidget* control, std::function<bool(const QString& key)> handler,
               ControlKeys controlKeys = ControlKeys::StayWithControl);

// As above, for a handler that needs the whole key event (its modifiers, say).
void OnKeyDown(QWidget* control, std::function<bool(const QKeyEvent& key)> handler,
               ControlKeys controlKeys = ControlKeys::StayWithControl);

// Which of the key presses a window's own key handler sees stop at the window.
enum class WindowKeys {
    All,      // every key: Return presses no default button and the dialog never sees Escape
    Escape,   // Escape alone; other keys go on to the window
    Answered, // those the handler returns true for
};

// Sends the key presses that reach window to its Event_KeyDown (see OnKeyDown); keep says
// which of them the window's controls and default handling no longer see.
template <class W>
void OnWindowKeyDown(W* window, WindowKeys keep, ControlKeys controlKeys = ControlKeys::StayWithControl)
{
    OnKeyDown(
        window,
        [window, keep](const QString& key) {
            const bool answered = window->Event_KeyDown(key);
            switch (keep) {
            case WindowKeys::All:
                return true;
            case WindowKeys::Escape:
                return key == QChar(27);
            case WindowKeys::Answered:
                break;
            }
            return answered;
        },
        controlKeys);
}

// Home and End (key strings 1 and 4) move the caret to the start and the end of the whole
// text, where a text area's own keys keep to the line or only scroll. Returns whether key was
// one of them.
template <class TextArea>
bool MoveToTextEnds(TextArea* area, const QString& key)
{
    if (key == QChar(1))
        area->moveCursor(QTextCursor::Start);
    else if (key == QChar(4))
        area->moveCursor(QTextCursor::End);
    else
        return false;
    return true;
}

// What opens a row of a list that browses (see BrowseThenOpen).
enum class RowOpens {
    OnClick,           // a click on a row, the selected one too
    OnSelectionChange, // a change of the selection by the mouse or the program
};

// When list gets the focus its current row is the selected one, or the first, and a screen
// reader is told of it: a reader speaks the row, not the list alone.
void TellRowOnFocus(QAbstractItemView* list);

// Tells a screen reader of list's current row now, when list has the focus: after the program
// moved or refilled the list, which a reader does not hear.
void TellCurrentRow(QAbstractItemView* list);

// Makes list browse with the keys and open with Return: the arrows, Home, End, the Page keys
// and letters move its selection and nothing else; Return or Enter selects the current row and
// calls open, as does a click on a row the keys moved to. Otherwise open is called as opens
// says. Open reads the row from the list's selection; a change made while the list's signals
// are blocked calls nothing. The list tells its row as it gets the focus (TellRowOnFocus).
void BrowseThenOpen(QAbstractItemView* list, RowOpens opens, std::function<void()> open);

// Makes box, whose row says where the teacher's data lives, act only on a row chosen: change is
// called when a click or Return on its open list, or Return or Enter on it closed, chooses
// another row than the one in use, and when the program selects another row (outside blocked
// signals). On the closed box the arrows, Home, End, the Page keys and letters only move the row
// shown, which a screen reader speaks; Escape, or the focus leaving, shows the row in use again.
// The wheel leaves the box as it is.
void BrowseThenChoose(QComboBox* box, std::function<void()> change);

// Has a screen reader speak text now, as a notification shown in window: Qt's bridge on Linux
// passes a change of name without the name, so a reader hears none. Nothing without a reader
// listening or with window hidden.
void Announce(QWidget* window, const QString& text);

// Titles window title + ": " + name (title alone without a name) and tells a screen reader
// of the new name; a reader speaks the name when it changes in a window shown.
void TitleNaming(QWidget* window, const QString& title, const QString& name);

// Tells a screen reader that the tick of the cell at index of view changed, and so its name,
// which it speaks. Nothing without a reader listening.
void TellTickChanged(QAbstractItemView* view, const QModelIndex& index);

// Sends the key releases that reach control to handler as key strings (see KeyString);
// releases of a held key's repeats are left out. An exception goes to the last-chance handler.
void OnKeyUp(QWidget* control, std::function<void(const QString& key)> handler);

// Sends the mouse presses on control to handler, the second press of a double click
// included; a handler that returns true keeps the press from the control. An exception from
// the handler goes to the last-chance handler and the press is kept.
void OnMouseDown(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler);

// Sends the mouse releases on control to handler, as OnMouseDown does the presses.
void OnMouseUp(QWidget* control, std::function<bool(QMouseEvent& mouse)> handler);

// Calls handler when control gets the focus; an exception goes to the last-chance handler.
void OnGotFocus(QWidget* control, std::function<void()> handler);

// Calls handler when control loses the focus; an exception from it goes to the last-chance
// handler and the control does not see the focus go.
void OnLostFocus(QWidget* control, std::function<void()> handler);

// Shows control's tool tip under it when Tab or Shift+Tab gives it the focus, as the mouse
// resting on it does: a teacher at the keyboard sees the hint too.
void ShowTipOnKeyboardFocus(QWidget* control);

// Keeps the program's windows on the screen as they show: a window shown again comes back
// where it was (the window manager is told so, rather than left to place it anew), and one
// without a place of its own is centred on the screen of the window the teacher works in;
// neither leaves that screen's free area. Dialogs are placed over their parent by the toolkit
// already. The program calls it once at start-up.
void KeepWindowsOnScreen();

// Every window shows where the keyboard is from the start: the focused control's frame is
// drawn also before a Tab, a list, text area, button, box or tab bar with the focus has a frame
// around it, a list without the focus draws its selection paler, an arrow on an option chooses
// the option it moves to, and Escape from a menu gives the focus back to the control that had
// it, and Return or Enter presses the push button that has the focus, as Space does. Set up once
// with the application object, so every window gets it.

// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous tab of tabs from anywhere in its
// window, also where a control keeps Tab for itself; each tab's tooltip shows the keys.
void SwitchTabsByKeys(QTabWidget* tabs);

// Sets window's accessible description, which a screen reader speaks as the window opens, to
// keys (the keys no button shows) followed by the Alt+letter and caption of each shown button,
// and of each label that leads to a field. Run again after captions change.
void DescribeKeys(QWidget* window, const QString& keys);

// Makes the windows built straight on QWidget show themselves to a screen reader as windows,
// as dialogs and main windows do. The program calls it once at start-up.
void ShowPlainWindowsAsWindows();

// Where a window's frame goes to lie inside available: moved in by as little as it takes,
// its top left corner inside when it is larger.
QRect KeptOnScreen(const QRect& frame, const QRect& available);

} // namespace platform
