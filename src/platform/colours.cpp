/*
 * Measures contrast from the luminance of two colours and, where a text falls short on its ground,
 * searches by bisection for the smallest blend with white or black that passes.
 */
#include "platform/colours.h"
#include <cmath>

namespace platform {

namespace {

// Undoes the sRGB curve of one channel (0 to 1), as luminance is a weighted sum of linear light.
double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor& from, const QColor& to, double part)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * part),
                            float(from.greenF() + (to.greenF() - from.greenF()) * part),
                            float(from.blueF() + (to.blueF() - from.blueF()) * part));
}

constexpr double kLegible = 4.5;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(const QColor& colour, const QColor& ground)
{
    if (ContrastRatio(colour, ground) >= kLegible)
        return colour;
    // Near 0.18 both ends pass: black gives 0.23 / 0.05 = 4.6 and white 1.05 / 0.23 = 4.57. So
    // part 1 is legible on any ground, which the search relies on.
    const QColor towards = luminance(ground) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    // The least step towards white (or black) that is legible.
    double low = 0, high = 1;
    for (int i = 0; i < 16; ++i) {
        const double part = (low + high) / 2;
        (ContrastRatio(mix(colour, towards, part), ground) >= kLegible ? high : low) = part;
    }
    // high has passed the test at every step, while low may fall just short.
    return mix(colour, towards, high);
}

QColor TextOn(const QColor& ground)
{
    return ContrastRatio(Qt::black, ground) >= ContrastRatio(Qt::white, ground) ? QColor(Qt::black) : QColor(Qt::white);
}

QString LegibleColourStyle(const QColor& colour, const QColor& ground)
{
    return QStringLiteral("color: %1;").arg(Legible(colour, ground).name());
}

} // namespace platform
