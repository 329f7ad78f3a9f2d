#pragma once
#include <QCursor>
#include <QIcon>
#include <QPixmap>

// The pictures several windows share, read from the program's Graphics folder on first use
// and handed out as the same object afterwards. A missing or unreadable file gives a null
// picture (no icon, no message); the next call tries again. On a screen with more than one
// device pixel per pixel, a shipped picture is shown from its version twice as fine
// (name@2x.png), at the screen's ratio.
QIcon COPY();
QIcon Paste();
QIcon Export2();
QIcon Import2();
QPixmap Qor3Brick02();
// Starts reading the start window's logo on another thread while the window is built;
// Qor3Brick02 takes it from there.
void PrefetchQor3Brick02();
// Waits for a read-ahead still running and drops what it read: the reading uses the
// application's image plug-ins, so it ends before the application does.
void EndPrefetchQor3Brick02();

// The pointing hand shown over draggable print previews.
QCursor internetexplorerhand();
