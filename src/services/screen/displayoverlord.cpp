/*
 * Switches one display to another resolution and puts it back, and darkens or restores display 0
 * by rewriting gamma tables. One static state ties this together: the captured display, the mode
 * to return to, the saved gamma tables and the faded flag. Brightness is worked out from the saved
 * tables and not from what the screen shows now, so tables must be saved before SetGamma has any
 * effect. The usual order is FadeToSolid, Capture, FadeToNormal, then Release; the faded flag
 * tells Capture and its undoing to leave a dark screen dark.
 */
#include "services/screen/displayoverlord.h"
#include <QMap>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {

using platform::displays::GammaTable;
using platform::displays::RawMode;

constexpr qint32 MaxDevices = 16;

struct State {
    std::optional<DisplayOverlordDevice> mCapturedDisplay;
    std::optional<RawMode> mReleaseMode;
    qint32 mCapturedBrightness = 100;
    bool mIsFaded = false;
    // Empty until the first save. A display whose table could not be read has no entry, and
    // SetGamma then leaves that display alone.
    std::optional<QMap<quint32, GammaTable>> mGammaSave;
};

State& S()
{
    static State state;
    return state;
}

// Rounds to the nearest whole number, halves upward: 59.94 gives 60 and 59.4 gives 59. Rates that
// differ by a fraction therefore merge into one entry of a mode's rate list.
qint32 WholeHertz(double rate)
{
    return qint32(std::floor(rate + 0.5));
}

std::optional<RawMode> Current(quint32 id)
{
    // Identifier 0 stands for no display, so the getters built on this give 0 or false for it
    // without asking the display services.
    return id ? platform::displays::CurrentMode(id) : std::nullopt;
}

// Puts the captured display's mode back and ends the capture; a faded screen stays faded,
// for the fade back that follows a refused switch.
void EndCapture()
{
    State& s = S();
    if (s.mCapturedDisplay && s.mReleaseMode) {
        // The rate goes back as it was read, unrounded, unlike the whole hertz that Capture asks
        // for.
        platform::displays::SwitchMode(quint32(s.mCapturedDisplay->Handle(1)), s.mReleaseMode->width,
                                       s.mReleaseMode->height, s.mReleaseMode->rate);
        if (!s.mIsFaded)
            DisplayOverlord::SetGamma(*s.mCapturedDisplay, 100, 0, 0, 0);
    }
    s.mCapturedDisplay.reset();
    s.mReleaseMode.reset();
}

} // namespace

// ---- A display

std::optional<DisplayOverlordMode> DisplayOverlordDevice::Mode(qint32 index)
{
    // ModeCount() builds the list when it is still empty, so this test must come before mModes is
    // indexed.
    if (index < 0 || index >= ModeCount())
        return std::nullopt;
    return mModes[index].Clone();
}

qint64 DisplayOverlordDevice::Handle(qint32 kind) const
{
    // X has no graphics-device handle: kind 2 finds none and gives 0.
    if (kind == 1)
        return qint64(mDisplayID);
    return kind == 2 ? 0 : -1;
}

qint32 DisplayOverlordDevice::Depth() const
{
    const auto m = Current(mDisplayID);
    return m ? m->depth : 0;
}

qint32 DisplayOverlordDevice::RefreshRate() const
{
    const auto m = Current(mDisplayID);
    return m ? WholeHertz(m->rate) : 0;
}

qint32 DisplayOverlordDevice::Height() const
{
    const auto m = Current(mDisplayID);
    return m ? m->height : 0;
}

qint32 DisplayOverlordDevice::Width() const
{
    const auto m = Current(mDisplayID);
    return m ? m->width : 0;
}

bool DisplayOverlordDevice::Stretched() const
{
    const auto m = Current(mDisplayID);
    return m && m->stretched;
}

bool DisplayOverlordDevice::Safe() const
{
    const auto m = Current(mDisplayID);
    return m && m->safe;
}

qint32 DisplayOverlordDevice::Left() const
{
    return mDisplayID ? platform::displays::Origin(mDisplayID).x() : 0;
}

qint32 DisplayOverlordDevice::Top() const
{
    return mDisplayID ? platform::displays::Origin(mDisplayID).y() : 0;
}

qint32 DisplayOverlordDevice::ModeCount()
{
    // An empty result is not remembered as built: a display that offered no modes is asked again
    // at the next call.
    if (mModes.isEmpty())
        GenerateModeList();
    return qint32(mModes.size());
}

void DisplayOverlordDevice::GenerateModeList()
{
    mModes.clear();
    if (mDisplayID)
        mModes = DisplayOverlord::BuildModeList(platform::displays::AvailableModes(mDisplayID));
}

namespace DisplayOverlord {

QList<DisplayOverlordMode> BuildModeList(const QList<RawMode>& offered)
{
    QMap<QString, DisplayOverlordMode> byKey;
    QStringList order; // keys in the order first met, so equal sort keys keep that order
    for (const RawMode& raw : offered) {
        if (raw.depth == 0 || raw.width == 0 || raw.height == 0)
            continue;
        // The stretched flag is part of the key: 1024x768 and its stretched twin become "1024x768"
        // and "1024x768-", two separate entries.
        const QString key = QString::number(raw.width) + QLatin1Char('x') + QString::number(raw.height)
                            + (raw.stretched ? QStringLiteral("-") : QString());
        const qint32 rate = WholeHertz(raw.rate);
        auto found = byKey.find(key);
        if (found != byKey.end()) {
            if (!found->AvailableRefreshRates.contains(rate))
                found->AvailableRefreshRates << rate;
            if (!found->AvailableDepths.contains(raw.depth))
                found->AvailableDepths << raw.depth;
            // The merged entry counts as safe as soon as one of the raw modes behind it is.
            found->Safe = found->Safe || raw.safe;
            continue;
        }
        DisplayOverlordMode mode;
        mode.Width = raw.width;
        mode.Height = raw.height;
        mode.AvailableRefreshRates = {rate};
        mode.AvailableDepths = {raw.depth};
        mode.Stretched = raw.stretched;
        mode.Safe = raw.safe;
        byKey.insert(key, mode);
        order << key;
    }
    QList<DisplayOverlordMode> modes;
    for (const QString& key : order) {
        DisplayOverlordMode mode = byKey.value(key);
        std::sort(mode.AvailableDepths.begin(), mode.AvailableDepths.end());
        std::sort(mode.AvailableRefreshRates.begin(), mode.AvailableRefreshRates.end());
        modes << mode;
    }
    // 1024x768 sorts at 3 * 1024 + 768 = 3840, its stretched form at 3841 and 1280x720 at 4560.
    // Different sizes can tie, as 1000x600 and 900x900 do at 3600; the stable sort then keeps the
    // order they were offered in.
    const auto sortKey = [](const DisplayOverlordMode& m) { return 3 * m.Width + m.Height + (m.Stretched ? 1 : 0); };
    std::stable_sort(modes.begin(), modes.end(),
                     [&](const DisplayOverlordMode& a, const DisplayOverlordMode& b) { return sortKey(a) < sortKey(b); });
    return modes;
}

qint32 DeviceCount()
{
    const auto displays = platform::displays::ActiveDisplays();
    return displays ? qint32(displays->size()) : -1;
}

std::optional<DisplayOverlordDevice> Device(qint32 index)
{
    const auto displays = platform::displays::ActiveDisplays();
    // The active list is read afresh at each call, so an index may mean another display later,
    // while a device already handed out keeps its identifier.
    if (!displays || index < 0 || index >= MaxDevices || index >= displays->size() || displays->at(index) == 0)
        return std::nullopt;
    return DisplayOverlordDevice(displays->at(index));
}

bool Captured()
{
    return S().mCapturedDisplay.has_value();
}

bool Capture(qint32 index, const DisplayOverlordMode& mode)
{
    State& s = S();
    if (s.mCapturedDisplay)
        return false;
    s.mCapturedDisplay = Device(index);
    if (!s.mCapturedDisplay)
        return false;
    // Nothing here takes the displays from other programs; X has no such capture.
    const quint32 id = quint32(s.mCapturedDisplay->Handle(1));
    // While faded, the live tables are dark; saving them now would make black the new full
    // brightness. The tables saved by FadeToSolid stay in use instead.
    if (!s.mIsFaded)
        SaveDesktopGamma();
    // Must be read before the switch, since this is the mode EndCapture returns to. If it cannot
    // be read, the capture is refused without switching.
    s.mReleaseMode = platform::displays::CurrentMode(id);
    // With the display at depth 24, a requested depth of 0 becomes 24 and passes the test below,
    // while 16 is refused.
    const qint32 depth = mode.Depth > 0 ? mode.Depth : s.mCapturedDisplay->Depth();
    const qint32 rate = mode.RefreshRate > 0 ? mode.RefreshRate : s.mCapturedDisplay->RefreshRate();
    // The server's depth is its own: a mode of another depth cannot be had.
    const bool switched = s.mReleaseMode && depth == s.mReleaseMode->depth
                          && platform::displays::SwitchMode(id, mode.Width, mode.Height, rate);
    if (!switched) {
        EndCapture();
        return false;
    }
    if (!s.mIsFaded)
        SetGamma(*s.mCapturedDisplay, s.mCapturedBrightness, 0, 0, 0);
    return true;
}

void Release()
{
    // Runs while the faded flag is still set, so it restores the mode without touching gamma; the
    // brightness follows once the mode is back.
    EndCapture();
    // The desktop never stays dark once it is given back, whether or not its fade back came.
    State& s = S();
    if (s.mIsFaded) {
        if (const auto display = Device(0))
            SetGamma(*display, 100, 0, 0, 0);
        s.mIsFaded = false;
    }
}

// ---- Fades

void SaveDesktopGamma()
{
    State& s = S();
    s.mGammaSave = QMap<quint32, GammaTable>();
    const qint32 count = DeviceCount();
    // A count of -1 skips the loop and leaves an empty map, which still replaces the tables saved
    // earlier.
    for (qint32 i = 0; i < count; ++i) {
        const auto device = Device(i);
        GammaTable table;
        if (device && platform::displays::ReadGamma(quint32(device->Handle(1)), table))
            s.mGammaSave->insert(quint32(device->Handle(1)), table);
    }
}

// Each entry is colour + brightness / 100 * saved: a saved 0.5 at brightness 50 with no colour
// gives 0.25. Brightness 100 with no colour gives the saved table back, which is how the full
// picture is restored.
GammaTable ScaledGamma(const GammaTable& saved, qint32 brightness, double red, double green, double blue)
{
    GammaTable out;
    const double scale = brightness / 100.0;
    for (int i = 0; i < 256; ++i) {
        out.red[i] = float(red + scale * saved.red[i]);
        out.green[i] = float(green + scale * saved.green[i]);
        out.blue[i] = float(blue + scale * saved.blue[i]);
    }
    return out;
}

void SetGamma(const DisplayOverlordDevice& display, qint32 brightness, double red, double green, double blue)
{
    const quint32 id = quint32(display.Handle(1));
    const State& s = S();
    if (!s.mGammaSave || !s.mGammaSave->contains(id))
        return;
    platform::displays::WriteGamma(id, ScaledGamma(s.mGammaSave->value(id), brightness, red, green, blue));
}

namespace {

// Blocks the calling thread for 100 steps. The delay is cut to whole milliseconds: 1 second gives
// 10.1, so 10 ms a step, and fades under about 0.1 second run without pause.
void RunFade(double seconds, bool toSolid, quint32 colour)
{
    const double step = seconds / 99;
    const unsigned long delay = seconds > 0 ? static_cast<unsigned long>(step * 1000) : 0;
    const auto display = Device(0);
    const State& s = S();
    const qint32 start = display && s.mCapturedDisplay && s.mCapturedDisplay->Handle(1) == display->Handle(1)
                             ? s.mCapturedBrightness
                             : 100;
    // The colour is read as 0xRRGGBB, each part scaled to 0..1: 0xFF8000 gives 1, about 0.502 and
    // 0.
    const double r = ((colour >> 16) & 255) / 255.0;
    const double g = ((colour >> 8) & 255) / 255.0;
    const double b = (colour & 255) / 255.0;
    for (int i = 0; i <= 99; ++i) {
        // f is the share of the solid colour. Going dark from 100, step 49 has f of about 0.495
        // and brightness 50.
        const double f = toSolid ? i / 99.0 : 1 - i / 99.0;
        if (display)
            SetGamma(*display, qint32(start * (1 - f)), r * f, g * f, b * f);
        QThread::msleep(delay);
    }
    if (display) {
        if (toSolid)
            SetGamma(*display, 0, r, g, b);
        else
            SetGamma(*display, start, 0, 0, 0);
    }
}

} // namespace

void FadeToSolid(double seconds)
{
    State& s = S();
    if (s.mIsFaded)
        return;
    // During a capture the tables saved by Capture, or by the fade before it, remain the
    // reference.
    if (!s.mCapturedDisplay)
        SaveDesktopGamma();
    RunFade(seconds, true, 0);
    s.mIsFaded = true;
}

void FadeToNormal(double seconds)
{
    State& s = S();
    if (!s.mIsFaded)
        return;
    RunFade(seconds, false, 0);
    s.mIsFaded = false;
}

bool Faded()
{
    return S().mIsFaded;
}

void ResetState()
{
    // Only forgets: neither the display mode nor the gamma is put back, and the saved tables are
    // lost.
    S() = State();
}

} // namespace DisplayOverlord
