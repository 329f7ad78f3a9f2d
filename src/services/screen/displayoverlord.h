#pragma once
#include "platform/displays.h"
#include <QList>
#include <optional>

// The screen resolution service: the displays and their modes, the capture that switches
// one display and its release, and the fades to black and back around a switch.

// One resolution of a display, with every depth and refresh rate offered at it (ascending);
// Depth and RefreshRate are what a switch asks for (0: the display's current ones).
class DisplayOverlordMode {
public:
    bool Safe = false;
    qint32 Width = 0;
    qint32 Depth = 0;
    qint32 RefreshRate = 0;
    bool Stretched = false;
    qint32 Height = 0;
    QList<qint32> AvailableRefreshRates;
    QList<qint32> AvailableDepths;

    DisplayOverlordMode Clone() const { return *this; }
};

// One display. Its current mode and place are asked of the display services at every read;
// its mode list is built on first demand.
class DisplayOverlordDevice {
public:
    explicit DisplayOverlordDevice(quint32 displayID) : mDisplayID(displayID) {}

    // A copy of entry index of the mode list; none outside it.
    std::optional<DisplayOverlordMode> Mode(qint32 index);
    // Kind 1: the display's identifier; kind 2: its graphics-device handle (0, none here);
    // any other kind: -1.
    qint64 Handle(qint32 kind) const;

    qint32 Depth() const;
    qint32 RefreshRate() const;
    qint32 Height() const;
    qint32 Left() const;
    qint32 ModeCount();
    qint32 Top() const;
    qint32 Width() const;
    bool Stretched() const;
    bool Safe() const;

private:
    quint32 mDisplayID = 0;
    QList<DisplayOverlordMode> mModes;
    void GenerateModeList();
};

namespace DisplayOverlord {

// The number of active displays; -1 when the display services cannot be reached.
qint32 DeviceCount();
// The display at index of the active list (at most 16 are reached); none outside it.
std::optional<DisplayOverlordDevice> Device(qint32 index);

// Switches display index to the best mode for mode's size, depth and rate; false, with
// everything put back, when that cannot be done or a capture is already in force.
bool Capture(qint32 index, const DisplayOverlordMode& mode);
// Puts the display's mode back, ends the capture and gives the screen its full brightness,
// a faded one too; safe to call at any time.
void Release();
bool Captured();

// Fades display 0 to black and back over about that many seconds.
void FadeToSolid(double seconds);
void FadeToNormal(double seconds);
bool Faded();
void SaveDesktopGamma();
void SetGamma(const DisplayOverlordDevice& display, qint32 brightness, double red, double green, double blue);

// The mode list of a display from what its services offer: one entry per width, height and
// stretched flag, ordered by 3 x width + height (+1 when stretched).
QList<DisplayOverlordMode> BuildModeList(const QList<platform::displays::RawMode>& offered);
// A saved table at brightness percent, raised by the colour components.
platform::displays::GammaTable ScaledGamma(const platform::displays::GammaTable& saved, qint32 brightness,
                                           double red, double green, double blue);
// Back to the state at program start (tests).
void ResetState();

} // namespace DisplayOverlord
