#pragma once
#include <QColor>
#include <QString>

namespace platform {

// How far two colours stand apart for the eye: 1 (the same) to 21 (black on white), as the
// W3C measures text against its ground.
double ContrastRatio(const QColor& a, const QColor& b);

// The colour the design gives a text, moved towards white or black only as far as it must to
// stand apart (4.5 : 1) from the ground the desktop's palette gives it: a red warning stays red
// on a light window and becomes a lighter red on a dark one.
QColor Legible(const QColor& colour, const QColor& ground);

// The text colour that goes with a ground the design fixes (black on the light greys), so a dark
// desktop palette does not put its white text on it.
QColor TextOn(const QColor& ground);

// A style sheet's "color: …;" of colour made legible on ground.
QString LegibleColourStyle(const QColor& colour, const QColor& ground);

} // namespace platform
