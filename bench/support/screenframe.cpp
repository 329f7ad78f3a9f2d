/*
 * Reads pixels back from the X server and compares them with an earlier picture, so a wait ends on
 * what the screen holds and not on Qt's events. Both waiting loops alternate between running
 * events and taking such a look, until it finds a change or the caller's clock reaches the
 * timeout. Pointer and key input goes through XTest on the same connection. Qt's coordinates are
 * scaled by the device pixel ratio wherever they meet X pixels.
 */
#include "screenframe.h"
#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
// Xlib's names clash with Qt's: after Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace screenframe {

namespace {

// Borrows Qt's own connection, so a sync on it also covers the drawing requests Qt has queued
// there.
Display* X()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) {
        std::fprintf(stderr, "this benchmark runs on an X server (xvfb-run)\n");
        std::_Exit(1);
    }
    return x11->display();
}

} // namespace

QImage OnScreen(const QRect& area)
{
    Display* d = X();
    const QRect screen(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
    const qreal ratio = qApp->devicePixelRatio();
    // At a ratio of 2, an area at (10, 20) of 100x50 becomes (20, 40) of 200x100. It is clipped
    // because XGetImage fails on a rectangle reaching beyond the screen.
    const QRect r = area.isEmpty() ? screen : QRect(area.topLeft() * ratio, area.size() * ratio).intersected(screen);
    if (r.isEmpty())
        return QImage();
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), static_cast<unsigned>(r.width()),
                              static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    if (!image)
        return QImage();
    // A screen of depth 24 is read as 32 bits a pixel.
    QImage copy = QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height,
                         image->bytes_per_line, QImage::Format_RGB32)
                      .copy();
    // This frees the pixels too, which is why the QImage wrapped around them was deep-copied
    // first.
    XDestroyImage(image);
    return copy;
}

QRect Area(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

bool Shows(const QRect& area, const QImage& before)
{
    XSync(X(), False);
    const qreal ratio = qApp->devicePixelRatio();
    // Scaled and clipped as in OnScreen: images of different sizes compare unequal and would pass
    // for a change.
    const QRect r = QRect(area.topLeft() * ratio, area.size() * ratio).intersected(before.rect());
    const QImage now = OnScreen(area);
    return !now.isNull() && now != before.copy(r);
}

bool WaitShown(const QRect& area, const QImage& before, const QElapsedTimer& clock, int timeoutMs)
{
    while (clock.elapsed() < timeoutMs) {
        QApplication::processEvents();
        if (Shows(area, before))
            return true;
    }
    return false;
}

bool WaitShown(const std::function<QWidget*()>& which, const QImage& before, const QElapsedTimer& clock, int timeoutMs)
{
    while (clock.elapsed() < timeoutMs) {
        QApplication::processEvents();
        // The widget is looked up anew each round, since it may not exist until events have run;
        // null just means another round.
        if (const QWidget* w = which(); w && w->isVisible() && Shows(Area(w), before)) {
            // To be sure the frame the clock stopped at was the whole one: what changes after it
            // (the figures then count this look too).
            if (qEnvironmentVariableIsSet("QOR_BENCH_CHECK")) {
                const QImage first = OnScreen(Area(w));
                QElapsedTimer s;
                s.start();
                while (s.elapsed() < 300)
                    QApplication::processEvents();
                XSync(X(), False);
                const QImage later = OnScreen(Area(w));
                int differ = 0;
                for (int y = 0; y < std::min(first.height(), later.height()); ++y)
                    for (int x = 0; x < std::min(first.width(), later.width()); ++x)
                        differ += first.pixel(x, y) != later.pixel(x, y);
                std::fprintf(stderr, "later frame differs in %d pixels of %dx%d\n", differ, first.width(), first.height());
            }
            return true;
        }
    }
    return false;
}

void Focus(QWidget* w)
{
    Display* d = X();
    w->activateWindow();
    const QPoint at = w->mapToGlobal(w->rect().center()) * qApp->devicePixelRatio();
    XTestFakeMotionEvent(d, DefaultScreen(d), at.x(), at.y(), CurrentTime);
    XSync(d, False);
    QApplication::processEvents();
}

void Type(Key key, bool control)
{
    Display* d = X();
    const KeySym sym = key == Key::Letter ? XK_x : key == Key::End ? XK_End : key == Key::Return ? XK_Return : XK_space;
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode code = XKeysymToKeycode(d, sym);
    // Control goes down before the key and up after it, so the server reports both key events with
    // it held.
    if (control)
        XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
    // Sends the events without waiting; the program sees the key only once its event loop runs.
    XFlush(d);
}

} // namespace screenframe
