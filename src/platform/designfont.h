#pragma once
#include <QFont>
#include <QString>

namespace platform {

// The font of a control as the window design gives it. Designs measure in points on a
// 72-dpi screen, so a point is one pixel here: sizes become pixel sizes, and text keeps
// fitting the design's geometry whatever the screen's resolution.
QFont DesignFont(const QString& family, int points, bool bold = false);
// Helvetica, the face most window designs use.
QFont Helvetica(int points = 12, bool bold = false);

} // namespace platform
