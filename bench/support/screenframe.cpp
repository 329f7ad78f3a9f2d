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

Pixels OnScreen(const QRect& global)
{
    Display* d = X();
    const qreal ratio = qApp->devicePixelRatio();
    const QRect r = QRect(global.topLeft() * ratio, global.size() * ratio)
                        .intersected(QRect(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))));
    Pixels p;
    if (r.isEmpty())
        return p;
    XImage* image = XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), static_cast<unsigned>(r.width()),
                              static_cast<unsigned>(r.height()), AllPlanes, ZPixmap);
    if (image) {
        p.bytes.assign(image->data, image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
    }
    return p;
}

QRect Area(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

bool WaitShown(const QRect& area, const Pixels& before, const QElapsedTimer& clock, int timeoutMs)
{
    Display* d = X();
    while (clock.elapsed() < timeoutMs) {
        QApplication::processEvents();
        XSync(d, False);
        if (!(OnScreen(area) == before))
            return true;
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
    if (control)
        XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (control)
        XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
    XFlush(d);
}

} // namespace screenframe
