#pragma once
// The frame a teacher sees: a benchmark's clock stops not when a paint event arrives but when
// the X server shows the new pixels, and a key is typed through the X server as hers is.
// Needs a display server (xvfb-run) and the XTest extension.
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

namespace screenframe {

// What the X server shows on the screen in an area (the whole screen when area is empty), read
// from the root window: what is on screen, whoever drew it.
QImage OnScreen(const QRect& area = QRect());

// Where widget w stands on the screen.
QRect Area(const QWidget* w);

// True when the screen, once every request made so far reached the server (a round trip),
// shows area other than in before, a picture of the whole screen.
bool Shows(const QRect& area, const QImage& before);

// Runs the program's events until the screen shows area other than before shows it (every
// paint flushed to the server before each look). False after timeoutMs on clock.
bool WaitShown(const QRect& area, const QImage& before, const QElapsedTimer& clock, int timeoutMs = 30000);

// As WaitShown, for the area of the widget which() finds once it is visible (a window the
// step opens).
bool WaitShown(const std::function<QWidget*()>& which, const QImage& before, const QElapsedTimer& clock,
               int timeoutMs = 30000);

// The window w is in made the one that takes the keys, the pointer over it.
void Focus(QWidget* w);

// The keys a benchmark types.
enum class Key { Letter, End, Return, Space };

// A key pressed and let go through the X server, with Control held when control is set.
void Type(Key key, bool control = false);

} // namespace screenframe
