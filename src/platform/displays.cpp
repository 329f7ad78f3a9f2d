/*
 * Reads and changes the monitors' modes and gamma through XRandR. Each public function opens its
 * own X connection, looks up what it needs and releases it on return, so nothing is cached between
 * calls. Except for ActiveDisplays, they start with Open(), which finds the display's output and
 * the CRTC driving it; when that fails they return an empty or false result, or do nothing.
 * SwitchMode is the one with a strict order of steps, since the X screen must be large enough at
 * each moment for the pictures on it.
 */
#include "platform/displays.h"
#include "platform/library.h"
#include <QByteArray>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace platform::displays {

namespace {

// A connection to the server DISPLAY names, for one call: a server that went away since
// never leaves a dead connection behind (Xlib would end the program on it).
struct ConnectionClose {
    void operator()(::Display* d) const { XCloseDisplay(d); }
};
using Connection = std::unique_ptr<::Display, ConnectionClose>;

Connection Connect()
{
    const QByteArray name = qgetenv("DISPLAY");
    // An unset or empty DISPLAY counts as no server, without asking Xlib.
    Connection dpy(name.isEmpty() ? nullptr : XOpenDisplay(name.constData()));
    int event = 0, error = 0;
    // Without the extension the connection is closed here, so callers need only test for null.
    if (dpy && !QOR_XRANDR(XRRQueryExtension)(dpy.get(), &event, &error))
        dpy.reset();
    return dpy;
}

struct ResourcesFree {
    void operator()(XRRScreenResources* r) const { QOR_XRANDR(XRRFreeScreenResources)(r); }
};
struct OutputFree {
    void operator()(XRROutputInfo* o) const { QOR_XRANDR(XRRFreeOutputInfo)(o); }
};
struct CrtcFree {
    void operator()(XRRCrtcInfo* c) const { QOR_XRANDR(XRRFreeCrtcInfo)(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using Output = std::unique_ptr<XRROutputInfo, OutputFree>;
using Crtc = std::unique_ptr<XRRCrtcInfo, CrtcFree>;

Resources ScreenResources(::Display* dpy)
{
    // The "Current" call returns what the server already knows and does not probe the monitors
    // again, which can be slow.
    return Resources(QOR_XRANDR(XRRGetScreenResourcesCurrent)(dpy, DefaultRootWindow(dpy)));
}

// The result points into res and must not outlive it; null when the id is not listed.
const XRRModeInfo* ModeInfo(const XRRScreenResources* res, RRMode id)
{
    for (int i = 0; i < res->nmode; ++i)
        if (res->modes[i].id == id)
            return &res->modes[i];
    return nullptr;
}

RawMode Raw(::Display* dpy, const XRRModeInfo& m)
{
    RawMode raw;
    raw.width = int(m.width);
    raw.height = int(m.height);
    raw.depth = DefaultDepth(dpy, DefaultScreen(dpy));
    // Pixels per second divided by the pixels of a whole frame, blanking included: 148500000 /
    // (2200 * 1125) = 60 Hz. The totals are multiplied as doubles, and a mode without totals gets
    // rate 0 instead of a division by zero.
    raw.rate = m.hTotal && m.vTotal ? double(m.dotClock) / (double(m.hTotal) * double(m.vTotal)) : 0.0;
    return raw;
}

// The display's output and the CRTC that shows it, when it has a picture.
bool Find(::Display* dpy, const XRRScreenResources* res, quint32 display, Output& output, Crtc& crtc)
{
    for (int i = 0; i < res->noutput; ++i) {
        if (res->outputs[i] != display)
            continue;
        output.reset(QOR_XRANDR(XRRGetOutputInfo)(dpy, const_cast<XRRScreenResources*>(res), res->outputs[i]));
        // A connected output without a CRTC is switched off, so it counts as not found.
        if (!output || output->connection != RR_Connected || !output->crtc)
            return false;
        crtc.reset(QOR_XRANDR(XRRGetCrtcInfo)(dpy, const_cast<XRRScreenResources*>(res), output->crtc));
        return bool(crtc);
    }
    return false;
}

// A display as the server shows it: the connection, the screen resources, the display's
// output and the CRTC that shows it (freed in the reverse order, the connection last).
struct Shown {
    Connection connection;
    Resources res;
    Output output;
    Crtc crtc;
    ::Display* dpy() const { return connection.get(); }
};

// False when the display services cannot be reached or the display shows no picture.
bool Open(quint32 display, Shown& s)
{
    s.connection = Connect();
    s.res = s.connection ? ScreenResources(s.connection.get()) : Resources();
    return s.res && Find(s.connection.get(), s.res.get(), display, s.output, s.crtc);
}

} // namespace

std::optional<QList<quint32>> ActiveDisplays()
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    if (!dpy)
        return std::nullopt;
    const Resources res = ScreenResources(dpy);
    if (!res)
        return std::nullopt;
    QList<quint32> displays;
    // When no primary is set this is None, which matches no output, and the list keeps the
    // server's order.
    const RROutput primary = QOR_XRANDR(XRRGetOutputPrimary)(dpy, DefaultRootWindow(dpy));
    for (int i = 0; i < res->noutput; ++i) {
        const Output info(QOR_XRANDR(XRRGetOutputInfo)(dpy, res.get(), res->outputs[i]));
        if (info && info->connection == RR_Connected && info->crtc) {
            if (res->outputs[i] == primary)
                displays.prepend(quint32(res->outputs[i]));
            else
                displays.append(quint32(res->outputs[i]));
        }
    }
    return displays;
}

QList<RawMode> AvailableModes(quint32 display)
{
    QList<RawMode> modes;
    Shown s;
    if (!Open(display, s))
        return modes;
    // An output lists its modes only by id; the details stand in the screen resources, and an id
    // not found there is left out.
    for (int i = 0; i < s.output->nmode; ++i)
        if (const XRRModeInfo* m = ModeInfo(s.res.get(), s.output->modes[i]))
            modes << Raw(s.dpy(), *m);
    return modes;
}

std::optional<RawMode> CurrentMode(quint32 display)
{
    Shown s;
    if (!Open(display, s))
        return std::nullopt;
    const XRRModeInfo* m = ModeInfo(s.res.get(), s.crtc->mode);
    return m ? std::optional<RawMode>(Raw(s.dpy(), *m)) : std::nullopt;
}

QPoint Origin(quint32 display)
{
    Shown s;
    if (!Open(display, s))
        return {};
    // Relative to the whole X screen. The (0, 0) returned on failure looks the same as a display
    // at the top left corner.
    return {s.crtc->x, s.crtc->y};
}

bool SwitchMode(quint32 display, int width, int height, double rate)
{
    Shown s;
    if (!Open(display, s))
        return false;
    // None, the X id that names nothing, means that no mode of the right size has been seen yet.
    RRMode best = None;
    double bestGap = 0;
    for (int i = 0; i < s.output->nmode; ++i) {
        const XRRModeInfo* m = ModeInfo(s.res.get(), s.output->modes[i]);
        if (!m || int(m->width) != width || int(m->height) != height)
            continue;
        const double gap = std::abs(Raw(s.dpy(), *m).rate - rate);
        // With 60 wanted and 59.94 and 75 on offer, the gaps 0.06 and 15 choose 59.94. On a tie
        // the mode listed first stays.
        if (best == None || gap < bestGap) {
            best = m->id;
            bestGap = gap;
        }
    }
    if (best == None)
        return false;
    // The screen must hold the picture: it grows first and shrinks after.
    const int screen = DefaultScreen(s.dpy());
    // A display at x = 1920 going to 2560 wide needs a screen of at least 4480. Taking the larger
    // of this and the present size keeps room for the other displays meanwhile.
    const int needWidth = std::max(width + s.crtc->x, DisplayWidth(s.dpy(), screen));
    const int needHeight = std::max(height + s.crtc->y, DisplayHeight(s.dpy(), screen));
    // Holds off other clients' requests until the ungrab, so none comes between the resize and the
    // mode change. Nothing may return from here to XUngrabServer.
    XGrabServer(s.dpy());
    if (needWidth != DisplayWidth(s.dpy(), screen) || needHeight != DisplayHeight(s.dpy(), screen))
        QOR_XRANDR(XRRSetScreenSize)(s.dpy(), DefaultRootWindow(s.dpy()), needWidth, needHeight,
                                     DisplayWidthMM(s.dpy(), screen), DisplayHeightMM(s.dpy(), screen));
    // Only the mode changes: position and rotation are passed back as they were, and so are all
    // outputs of the CRTC, so mirrored monitors stay on and switch together.
    const Status status =
        QOR_XRANDR(XRRSetCrtcConfig)(s.dpy(), s.res.get(), s.output->crtc, CurrentTime, s.crtc->x, s.crtc->y, best,
                                     s.crtc->rotation, s.crtc->outputs, s.crtc->noutput);
    if (status == RRSetConfigSuccess) {
        // And the screen shrinks to the pictures it now holds.
        int right = 0, bottom = 0;
        for (int i = 0; i < s.res->ncrtc; ++i) {
            // Asked again from the server, as s.crtc still describes the picture before the
            // switch.
            const Crtc c(QOR_XRANDR(XRRGetCrtcInfo)(s.dpy(), s.res.get(), s.res->crtcs[i]));
            if (c && c->mode != None) {
                // The furthest edges count: 1920 wide at x = 0 beside 1280 wide at x = 1920 gives
                // 3200.
                right = std::max(right, c->x + int(c->width));
                bottom = std::max(bottom, c->y + int(c->height));
            }
        }
        // Both must be positive, as a screen cannot have size zero.
        if (right > 0 && bottom > 0 && (right != DisplayWidth(s.dpy(), screen) || bottom != DisplayHeight(s.dpy(), screen)))
            QOR_XRANDR(XRRSetScreenSize)(s.dpy(), DefaultRootWindow(s.dpy()), right, bottom,
                                         DisplayWidthMM(s.dpy(), screen), DisplayHeightMM(s.dpy(), screen));
    }
    XUngrabServer(s.dpy());
    // Waits until the server has handled everything sent, the ungrab included.
    XSync(s.dpy(), False);
    return status == RRSetConfigSuccess;
}

bool ReadGamma(quint32 display, GammaTable& table)
{
    Shown s;
    if (!Open(display, s))
        return false;
    // Needs at least two entries: WriteGamma divides by size - 1, and one entry makes no ramp.
    const int size = QOR_XRANDR(XRRGetCrtcGammaSize)(s.dpy(), s.output->crtc);
    XRRCrtcGamma* gamma = size > 1 ? QOR_XRANDR(XRRGetCrtcGamma)(s.dpy(), s.output->crtc) : nullptr;
    if (!gamma)
        return false;
    // The server's ramp has its own length: sampled at 256 levels.
    for (int i = 0; i < 256; ++i) {
        // Maps both ends exactly: for 1024 entries, level 0 reads entry 0, level 128 entry 513 and
        // level 255 entry 1023.
        const int at = i * (size - 1) / 255;
        table.red[i] = gamma->red[at] / 65535.0f;
        table.green[i] = gamma->green[at] / 65535.0f;
        table.blue[i] = gamma->blue[at] / 65535.0f;
    }
    QOR_XRANDR(XRRFreeGamma)(gamma);
    return true;
}

void WriteGamma(quint32 display, const GammaTable& table)
{
    Shown s;
    if (!Open(display, s))
        return;
    const int size = QOR_XRANDR(XRRGetCrtcGammaSize)(s.dpy(), s.output->crtc);
    XRRCrtcGamma* gamma = size > 1 ? QOR_XRANDR(XRRAllocGamma)(size) : nullptr;
    if (!gamma)
        return;
    // Clamped before scaling, because a value outside 0 to 1 would wrap around in 16 bits.
    auto level = [](float v) { return static_cast<unsigned short>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
    for (int i = 0; i < size; ++i) {
        // The reverse of the sampling in ReadGamma. In a ramp of 1024, entry 5 takes level 1 and
        // entry 1023 level 255, so about four neighbours share a level; with 256 entries each has
        // its own.
        const int at = i * 255 / (size - 1);
        gamma->red[i] = level(table.red[at]);
        gamma->green[i] = level(table.green[at]);
        gamma->blue[i] = level(table.blue[at]);
    }
    QOR_XRANDR(XRRSetCrtcGamma)(s.dpy(), s.output->crtc, gamma);
    QOR_XRANDR(XRRFreeGamma)(gamma);
    XSync(s.dpy(), False);
}

} // namespace platform::displays
