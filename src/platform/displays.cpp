#include "platform/displays.h"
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
    Connection dpy(name.isEmpty() ? nullptr : XOpenDisplay(name.constData()));
    int event = 0, error = 0;
    if (dpy && !XRRQueryExtension(dpy.get(), &event, &error))
        dpy.reset();
    return dpy;
}

struct ResourcesFree {
    void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct OutputFree {
    void operator()(XRROutputInfo* o) const { XRRFreeOutputInfo(o); }
};
struct CrtcFree {
    void operator()(XRRCrtcInfo* c) const { XRRFreeCrtcInfo(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using Output = std::unique_ptr<XRROutputInfo, OutputFree>;
using Crtc = std::unique_ptr<XRRCrtcInfo, CrtcFree>;

Resources ScreenResources(::Display* dpy)
{
    return Resources(XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy)));
}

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
    raw.rate = m.hTotal && m.vTotal ? double(m.dotClock) / (double(m.hTotal) * double(m.vTotal)) : 0.0;
    return raw;
}

// The display's output and the CRTC that shows it, when it has a picture.
bool Find(::Display* dpy, const XRRScreenResources* res, quint32 display, Output& output, Crtc& crtc)
{
    for (int i = 0; i < res->noutput; ++i) {
        if (res->outputs[i] != display)
            continue;
        output.reset(XRRGetOutputInfo(dpy, const_cast<XRRScreenResources*>(res), res->outputs[i]));
        if (!output || output->connection != RR_Connected || !output->crtc)
            return false;
        crtc.reset(XRRGetCrtcInfo(dpy, const_cast<XRRScreenResources*>(res), output->crtc));
        return bool(crtc);
    }
    return false;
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
    const RROutput primary = XRRGetOutputPrimary(dpy, DefaultRootWindow(dpy));
    for (int i = 0; i < res->noutput; ++i) {
        const Output info(XRRGetOutputInfo(dpy, res.get(), res->outputs[i]));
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
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return modes;
    for (int i = 0; i < output->nmode; ++i)
        if (const XRRModeInfo* m = ModeInfo(res.get(), output->modes[i]))
            modes << Raw(dpy, *m);
    return modes;
}

std::optional<RawMode> CurrentMode(quint32 display)
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return std::nullopt;
    const XRRModeInfo* m = ModeInfo(res.get(), crtc->mode);
    return m ? std::optional<RawMode>(Raw(dpy, *m)) : std::nullopt;
}

QPoint Origin(quint32 display)
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return {};
    return {crtc->x, crtc->y};
}

bool SwitchMode(quint32 display, int width, int height, double rate)
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return false;
    RRMode best = None;
    double bestGap = 0;
    for (int i = 0; i < output->nmode; ++i) {
        const XRRModeInfo* m = ModeInfo(res.get(), output->modes[i]);
        if (!m || int(m->width) != width || int(m->height) != height)
            continue;
        const double gap = std::abs(Raw(dpy, *m).rate - rate);
        if (best == None || gap < bestGap) {
            best = m->id;
            bestGap = gap;
        }
    }
    if (best == None)
        return false;
    // The screen must hold the picture: it grows first and shrinks after.
    const int screen = DefaultScreen(dpy);
    const int needWidth = std::max(width + crtc->x, DisplayWidth(dpy, screen));
    const int needHeight = std::max(height + crtc->y, DisplayHeight(dpy, screen));
    XGrabServer(dpy);
    if (needWidth != DisplayWidth(dpy, screen) || needHeight != DisplayHeight(dpy, screen))
        XRRSetScreenSize(dpy, DefaultRootWindow(dpy), needWidth, needHeight, DisplayWidthMM(dpy, screen),
                         DisplayHeightMM(dpy, screen));
    const Status status = XRRSetCrtcConfig(dpy, res.get(), output->crtc, CurrentTime, crtc->x, crtc->y, best,
                                           crtc->rotation, crtc->outputs, crtc->noutput);
    if (status == RRSetConfigSuccess) {
        // And the screen shrinks to the pictures it now holds.
        int right = 0, bottom = 0;
        for (int i = 0; i < res->ncrtc; ++i) {
            const Crtc c(XRRGetCrtcInfo(dpy, res.get(), res->crtcs[i]));
            if (c && c->mode != None) {
                right = std::max(right, c->x + int(c->width));
                bottom = std::max(bottom, c->y + int(c->height));
            }
        }
        if (right > 0 && bottom > 0 && (right != DisplayWidth(dpy, screen) || bottom != DisplayHeight(dpy, screen)))
            XRRSetScreenSize(dpy, DefaultRootWindow(dpy), right, bottom, DisplayWidthMM(dpy, screen),
                             DisplayHeightMM(dpy, screen));
    }
    XUngrabServer(dpy);
    XSync(dpy, False);
    return status == RRSetConfigSuccess;
}

bool ReadGamma(quint32 display, GammaTable& table)
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return false;
    const int size = XRRGetCrtcGammaSize(dpy, output->crtc);
    XRRCrtcGamma* gamma = size > 1 ? XRRGetCrtcGamma(dpy, output->crtc) : nullptr;
    if (!gamma)
        return false;
    // The server's ramp has its own length: sampled at 256 levels.
    for (int i = 0; i < 256; ++i) {
        const int at = i * (size - 1) / 255;
        table.red[i] = gamma->red[at] / 65535.0f;
        table.green[i] = gamma->green[at] / 65535.0f;
        table.blue[i] = gamma->blue[at] / 65535.0f;
    }
    XRRFreeGamma(gamma);
    return true;
}

void WriteGamma(quint32 display, const GammaTable& table)
{
    const Connection connection = Connect();
    ::Display* dpy = connection.get();
    const Resources res = dpy ? ScreenResources(dpy) : Resources();
    Output output;
    Crtc crtc;
    if (!res || !Find(dpy, res.get(), display, output, crtc))
        return;
    const int size = XRRGetCrtcGammaSize(dpy, output->crtc);
    XRRCrtcGamma* gamma = size > 1 ? XRRAllocGamma(size) : nullptr;
    if (!gamma)
        return;
    auto level = [](float v) { return static_cast<unsigned short>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535.0f)); };
    for (int i = 0; i < size; ++i) {
        const int at = i * 255 / (size - 1);
        gamma->red[i] = level(table.red[at]);
        gamma->green[i] = level(table.green[at]);
        gamma->blue[i] = level(table.blue[at]);
    }
    XRRSetCrtcGamma(dpy, output->crtc, gamma);
    XRRFreeGamma(gamma);
    XSync(dpy, False);
}

} // namespace platform::displays
