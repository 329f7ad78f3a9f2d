/*
 * Builds fonts whose pixel size equals the design's points, with 12 in place of a size that is not
 * positive.
 */
#include "platform/designfont.h"

namespace platform {

QFont DesignFont(const QString& family, int points, bool bold)
{
    QFont font(family);
    font.setPixelSize(points > 0 ? points : 12);
    font.setBold(bold);
    return font;
}

QFont Helvetica(int points, bool bold)
{
    return DesignFont(QStringLiteral("Helvetica"), points, bold);
}

} // namespace platform
