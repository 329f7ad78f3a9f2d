/*
 * Backs the print format window with checks and conversions that hold no state. Margin text is
 * parsed by MarginValue, which CappedMargin also uses for its limit, while MarginsOf and PaperOf
 * take their values from a page layout. MarginsProblem then judges margins in centimetres against
 * a page in points.
 */
#include "overview/printformat.h"
#include "overview/overviewlayout.h"
#include "platform/strings.h"
#include "settings/pagesetup.h"

namespace overview {

int SizeRow(int role, qint32 size)
{
    // indexOf gives -1 for a size not offered: 13 in role 2 falls back to row 3. The role indexes
    // DefaultSizeRow unchecked, so it must be 0 to 2.
    const int row = static_cast<int>(SizeRows.indexOf(size));
    return row >= 0 ? row : DefaultSizeRow[role];
}

QString MarginText(double cm) { return platform::Str(cm); }

double MarginValue(const QString& text) { return platform::Val(text); }

QString CappedMargin(const QString& text) { return MarginValue(text) > MarginMax ? QStringLiteral("12") : text; }

SetupMargins MarginsOf(const QPageLayout& layout)
{
    const QMarginsF m = layout.margins(QPageLayout::Point);
    // The same order as PrintFormat::mar: top, bottom, right, left.
    return {m.top(), m.bottom(), m.right(), m.left()};
}

QString SetupMarginText(double points) { return platform::Format(points / PointsPerCm, QStringLiteral("##.0")); }

Paper PaperOf(const QPageLayout& layout)
{
    const QString name = qormod::PaperName(layout);
    if (name == QLatin1String("Letter"))
        return Paper::Letter;
    if (name == QLatin1String("Legal"))
        return Paper::Legal;
    return Paper::Unsupported;
}

QString MarginsProblem(const double mar[4], int pageWidth, int pageHeight)
{
    // Text needs room for at least a few words across and a few lines down.
    constexpr int least = 72;
    // Each margin is cut to whole points by itself: on a page 612 wide, 12 cm left and 8 cm right
    // leave 612 - 336 - 224 = 52, under the least.
    const int across = pageWidth - static_cast<int>(mar[3] * PointsPerCm) - static_cast<int>(mar[2] * PointsPerCm);
    const int down = pageHeight - static_cast<int>(mar[0] * PointsPerCm) - static_cast<int>(mar[1] * PointsPerCm);
    if (mar[0] < 0 || mar[1] < 0 || mar[2] < 0 || mar[3] < 0)
        return QStringLiteral("Margins cannot be less than 0 cm.  Please correct them.");
    if (across < least)
        return QStringLiteral("The left and right margins together leave no room for the text.  Please make them "
                              "smaller.");
    if (down < least)
        return QStringLiteral("The top and bottom margins together leave no room for the text.  Please make them "
                              "smaller.");
    return QString();
}

} // namespace overview
