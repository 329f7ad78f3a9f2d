#pragma once
#include <initializer_list>
#include "platform/messages.h"

class QDialog;
class QLabel;
class QPushButton;
class QRect;
class QString;
class QWidget;

// The window side of the dialog layer: modal runs of the program's own windows, and the
// real Qt dialogs behind the message interface of platform/messages.h.
namespace platform {

// Shows dlg modally (or window-modal over its parent when sheet is true) and returns
// its result code (QDialog::Accepted / Rejected or what the dialog set with done()).
int ShowModal(QDialog& dlg, bool sheet = false);

// Places control by window coordinates, as window designs give them also for controls
// inside frames: the parent frame must already stand where the design puts it.
void PlaceInWindow(QWidget* control, const QWidget* window, int left, int top, int width, int height);

// A bevel button by design coordinates in Helvetica of the given size (0: the font it
// inherits): never the default button, never takes the focus when clicked (Tab gives it).
QPushButton* Bevel(QWidget* parent, const QString& caption, int left, int top, int width, int height, int size = 12);
// The same placed by window coordinates (see PlaceInWindow), in the font it inherits.
QPushButton* BevelInWindow(QWidget* parent, const QWidget* window, const QString& caption, int left, int top, int width,
                           int height);
// A button by design coordinates that is never the default button.
QPushButton* DesignButton(QWidget* parent, const QString& caption, const QRect& r);
// Makes Tab go through controls in the order given (the order a reader reads the window),
// each after the one before it; Shift+Tab goes back the same way.
void TabOrder(std::initializer_list<QWidget*> controls);
// Names control for a screen reader by a label tied to it that stays hidden, where the design
// shows none beside it: the screen reader names a drop-down box by its label alone, not by a name.
// Returns the label.
QLabel* NameByHiddenLabel(QWidget* control, const QString& name);
// Has a screen reader speak each drop-down box of window that a label is tied to with its value
// ("Location of Class Folders: Documents", "Heading size: 16"), kept as the value changes and as
// the box gets the focus: a reader on Linux speaks a drop-down box by its label alone (see
// NameByHiddenLabel), and no value of it. Run once the labels are tied.
void SpeakValues(QWidget* window);
// Lets a changed caption show during long work; the teacher's clicks wait.
void LetPaint();
// A message of work done beside the window (MsgBox), shown once the teacher is not typing
// into a field and no dialog or menu is up: it never opens over what she does, nor takes the
// keys she is typing. Looked at again each time the focus moves.
void MsgBoxWhenFree(const QString& text);

// Puts the real message boxes and file dialogs behind the message interface; the program
// calls it once at start-up.
void InstallSystemDialogs();

} // namespace platform
