#pragma once
#include <QList>
#include <QPoint>
#include <array>
#include <optional>

// The display services under the screen resolution window, on X11 through XRandR: the
// active displays (connected outputs with a picture), their modes, switching one, and their
// gamma ramps. Where there is no X server with XRandR (Wayland, offscreen) nothing is found
// and nothing changes. A display is named by its output's 32-bit identifier.
namespace platform::displays {

struct RawMode {
    int width = 0;
    int height = 0;
    int depth = 0;
    double rate = 0; // hertz
    bool safe = true;
    bool stretched = false;
};

// The active displays in order, the first the primary; none (not an empty list) when the
// display services cannot be reached.
std::optional<QList<quint32>> ActiveDisplays();
QList<RawMode> AvailableModes(quint32 display);
std::optional<RawMode> CurrentMode(quint32 display);
QPoint Origin(quint32 display);
// Switches to the display's mode of that size with the rate nearest the one wanted (depth
// is the server's own); false when it has none or the server refuses.
bool SwitchMode(quint32 display, int width, int height, double rate);

// 256 levels from 0.0 to 1.0 per channel.
struct GammaTable {
    std::array<float, 256> red{};
    std::array<float, 256> green{};
    std::array<float, 256> blue{};
};
bool ReadGamma(quint32 display, GammaTable& table);
void WriteGamma(quint32 display, const GammaTable& table);

} // namespace platform::displays
