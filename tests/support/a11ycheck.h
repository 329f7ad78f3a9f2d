#pragma once
// What a teacher who browses lists from the keyboard, or hears the program through a screen
// reader, is given (window tests only).
#include <QAccessible>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QObject;
class QWidget;

namespace qortest {

// Gives list the focus in its active window, as Tab does, and presses Down, End, Up, Home, the
// Page keys and a letter in it; fails for each key after which the selection is not the list's
// current row alone, or acted() holds (a window opened, a file written). The keys must move
// the current row at least once: a list of two rows or more.
void ExpectKeysOnlyBrowse(QAbstractItemView* list, const std::function<bool()>& acted);

// Gives box (a closed drop-down of three rows or more) the focus in its active window, as Tab does,
// and presses Down, End, Up, Home, the Page keys and a letter in it and turns the wheel over it;
// fails for each after which acted() holds (a question asked, a data folder changed). The keys
// must move the row shown; Tab away must show the row in use at the start again.
void ExpectKeysOnlyShowRows(QComboBox* box, const std::function<bool()>& acted);

// Opens box's list with Alt+Down, moves its highlight down by rows with the arrow key and chooses
// the row with Return, as a teacher at the keyboard does.
void ChooseFromOpenList(QComboBox* box, int rows);

// What a screen reader speaks for the labels tied to control, one after the other ("|" between).
QString SpokenLabels(QWidget* control);

// The name a screen reader speaks for the row of list that has the focus, or "" with none.
QString FocusedRowName(QAbstractItemView* list);

// Checks, with window shown, that a screen reader hears window by a name, and fails naming each
// two fields (text fields and areas, combo and spin boxes) of it that share one name, and each
// column of a list or table named only by its number.
void ExpectOwnNames(QWidget* window);

// The ways a teacher leaves a window without saving: Escape in the control that has the focus,
// Space on Cancel reached from the keyboard, and the window's close box.
enum class WayOut { Escape, CancelFromTheKeyboard, CloseBox };
inline constexpr WayOut kWaysOut[] = {WayOut::Escape, WayOut::CancelFromTheKeyboard, WayOut::CloseBox};
const char* WayOutName(WayOut way);

// Leaves window the way given; cancel is its Cancel button.
void LeaveBy(QWidget* window, QAbstractButton* cancel, WayOut way);

// The accessibility events sent while it lives: what a screen reader is told.
class SpokenEvents {
public:
    struct Event {
        QAccessible::Event type;
        QObject* object;
        int child;
        QAccessible::State changed; // for a change of state
        QString notice;             // what a notification shown says
    };
    SpokenEvents();
    ~SpokenEvents();
    SpokenEvents(const SpokenEvents&) = delete;
    SpokenEvents& operator=(const SpokenEvents&) = delete;

    // The events of type sent for object (or one of its children).
    QList<Event> Of(QAccessible::Event type, const QObject* object) const;
    // What the notifications shown said, in order: what a reader speaks wherever the focus is.
    QStringList Notices() const;
    void Clear() { events.clear(); }

private:
    static void Record(QAccessibleEvent* event);
    QList<Event> events;
    QAccessible::UpdateHandler before;
    bool wasActive;
};

} // namespace qortest
