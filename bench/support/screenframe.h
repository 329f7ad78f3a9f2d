#pragma once
// The frame a teacher sees: a benchmark's clock stops not when a paint event arrives but when
// the X server shows the new pixels, and a key is typed through the X server as hers is.
// Needs a display server (xvfb-run) and the XTest extension.
#include <QElapsedTimer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace screenframe {

// The pixels the X server shows on the screen in an area, read from the root window: what is
// on screen, whoever drew it.
struct Pixels {
    std::vector<char> bytes;
    bool operator==(const Pixels& o) const { return bytes == o.bytes; }
};

Pixels OnScreen(const QRect& global);

// Where widget w stands on the screen.
QRect Area(const QWidget* w);

// Runs the program's events until the screen's pixels in area differ from before: every paint
// flushed to the server and a round trip made before each look. False after timeoutMs on clock.
bool WaitShown(const QRect& area, const Pixels& before, const QElapsedTimer& clock, int timeoutMs = 30000);

// The window w is in made the one that takes the keys, the pointer over it.
void Focus(QWidget* w);

// The keys a benchmark types.
enum class Key { Letter, End, Return, Space };

// A key pressed and let go through the X server, with Control held when control is set.
void Type(Key key, bool control = false);

} // namespace screenframe
