#pragma once
// Keyboard alone and screen reader checks for a shown window (window tests only): where Tab and
// Shift+Tab go, which controls a teacher acts on, which of them have a key of their own, and
// what a screen reader is told of them.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace qortest {

// The controls the focus reached, in order, starting with the window's first focus (the control
// that has it when the walk starts, else the one the first key gives it to, when no control or
// the window itself has it). cameRound holds when
// the focus came back to the first control reached, cameBackTo is the control reached again
// (the first, or one of a path for fast entry that Tab keeps to); stuckAt is the control the key
// left the focus in (a text area that types the Tab), or nullptr.
struct FocusWalk {
    QList<QWidget*> reached;
    bool cameRound = false;
    QWidget* cameBackTo = nullptr;
    QWidget* stuckAt = nullptr;
};

// Makes window active and presses Tab (or, backward, Shift+Tab) in the focused control, as the
// teacher does, until the focus comes round, stays put, or leaves the window.
FocusWalk TabWalk(QWidget* window, bool backward = false);

// The enabled, visible controls of window that a teacher acts on: buttons, check and radio
// boxes, text fields and areas, combo and spin boxes, lists, tables and trees, sliders and the
// scroll bars that stand alone (not a scrolled area's own). Parts of another control (a spin
// box's field, a tab bar's arrows) are left out. In the order of the window's children.
QList<QWidget*> ActedOnControls(QWidget* window);

// A key of a control's own that a test names: a window's F-key, say.
struct OwnKey {
    QWidget* control;
    QKeySequence key;
};

// Whether control has a key of its own it shows: a button's shortcut or the Alt+letter
// underlined in its caption, or the Alt+letter of a label tied to it with setBuddy.
bool HasShownKey(QWidget* control);

// A control for a failure message: its class, object name, caption or name, and place.
std::string Describe(QWidget* control);

// A step of Tab from one control to the next that a window declares as meant, against the
// reading order.
struct TabJump {
    QWidget* from;
    QWidget* to;
};

// The steps of a walk against reading order (top to bottom, left to right within a row): to a
// control whose middle lies above the last one in the same column, or to its left in the same
// row, by their places on the screen. The jump from the last control back to the first is no
// step.
QList<TabJump> StepsAgainstReadingOrder(const QList<QWidget*>& reached);

// Checks, with window shown and active, that a control has the focus as the window opens (the
// one expected, where given) and that it is drawn: the window's picture around the control
// differs visibly with the focus there and with none.
void ExpectFocusShown(QWidget* window, QWidget* expected = nullptr);

// Checks, with window shown and active, that the frame drawn round control with the focus shows
// on all four sides, also where a neighbour touches or overlaps it; gives control the focus.
void ExpectFocusFrameWhole(QWidget* window, QWidget* control);

// Checks, with window shown, that Tab and Shift+Tab each come round the same path the other way,
// and fails naming each control a teacher acts on that neither reaches (an option counts as
// reached with its group, whose options the arrow keys go through) and that has no key of its
// own (shown, or among ownKeys). Where the window gives Tab a path for fast entry (fastPath, in
// any order; one text area that types the Tab is a path of one), Tab must end going round exactly
// that path, and Shift+Tab round the whole window or that path.
void ExpectKeyboardReachable(QWidget* window, const QList<OwnKey>& ownKeys = {},
                             const QList<QWidget*>& fastPath = {});

// Checks, with window shown, that Return and Enter press each push button of reached (one that is
// neither a toggle nor opens a menu) while it has the focus, and fails naming each they leave
// unpressed; no button acts meanwhile. ExpectKeyboardReachable runs it on every button Tab reaches.
void ExpectReturnPressesFocusedButtons(QWidget* window, const QList<QWidget*>& reached);

// Checks, with window shown, that Tab goes in reading order, round the window from its topmost
// control (or, where Tab keeps to a path, from the control that has the focus), but for the
// steps in allowedJumps; names each step against it.
void ExpectReadingOrder(QWidget* window, const QList<TabJump>& allowedJumps = {});

// Checks that window's accessible description, which a screen reader speaks as it opens, names
// each of keys ("F5", "Alt+L", "Page Up").
void ExpectKeysDescribed(QWidget* window, const QStringList& keys);

// Checks, with window shown, that the screen reader sees window as a window or dialog, and fails
// naming each control a teacher acts on whose accessible name is empty, is only its value, or
// still holds a mnemonic's "&", each button named by one letter or sign, each tick cell of a
// list or table that has no name, and each two labels tied each to the other's control (by
// setBuddy or as its accessible name): each lying nearer to the other's control than to its own.
void ExpectAccessibleNames(QWidget* window);

} // namespace qortest
