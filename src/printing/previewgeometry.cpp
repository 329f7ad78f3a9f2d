/*
 * Computes preview rectangles, zoom steps, scroll ranges and page-button states from plain values,
 * keeping no state between calls. The zoom steps compare the zoom by its six-digit text, so a tiny
 * floating-point remainder does not miss a step. The two scroll rules choose bars by the zoom;
 * CoverPage takes such a result and can only add bars or raise maxima.
 */
#include "printing/previewgeometry.h"
#include <QtGlobal>

namespace printing {

PreviewGeometry PreviewSize(bool batch, const QString& zoomText, double pageHeight)
{
    // This width serves every zoom text not matched below, "1" included; batch mode ignores the
    // zoom text.
    int width = 520;
    int left = 180;
    if (batch) {
        width = 306;
        left = 395;
    } else if (zoomText == QLatin1String("0.5")) {
        width = 306;
    } else if (zoomText == QLatin1String("0.6")) {
        width = 367;
    } else if (zoomText == QLatin1String("0.8")) {
        width = 490;
    }
    // Rounding lets a height such as 1007.6 points still count as Legal.
    const bool legal = qRound(pageHeight) == 1008;
    const int top = legal ? 5 : 50;
    const int height = legal ? 504 : 396;
    const int placardTop = legal ? 510 : 447;

    PreviewGeometry g;
    g.canvas = QRect(left, top, width, height);
    // The extra 1 leaves a one-pixel gap: with left 180 and width 520 the canvas ends at 699 and
    // the square starts at 701.
    g.placard = QRect(left + width + 1, placardTop, 16, 16);
    g.vScroll = QRect(g.placard.left(), top, 16, height + 2);
    g.hScroll = QRect(left, placardTop, width + 1, 16);
    return g;
}

QString ZoomText(double scale)
{
    return QString::number(scale, 'g', 6);
}

double ZoomUp(double scale)
{
    // Sums of tenths are rounded so the text stays "0.8", not "0.8000000000000002".
    if (ZoomText(scale) == QLatin1String("0.5"))
        return 0.6;
    // From 0.6 the sum becomes 800 / 1000, so 0.8; from 0.8 it reaches 1, where the cap holds it.
    return qMin(1.0, qRound((scale + 0.2) * 1000) / 1000.0);
}

double ZoomDown(double scale)
{
    if (ZoomText(scale) == QLatin1String("0.6"))
        return 0.5;
    return qMax(0.5, qRound((scale - 0.2) * 1000) / 1000.0);
}

ScrollBars ScrollRule(double scale, bool batch, int canvasWidth, int canvasHeight)
{
    ScrollBars s;
    if (scale <= 0.5)
        return s;
    s.vertical = true;
    s.vMax = qRound(canvasHeight * scale);
    if (scale <= 0.8 && !batch)
        return s;
    s.horizontal = true;
    // Outside batch mode the horizontal range is a fixed 100, whatever the canvas width.
    s.hMax = batch ? qRound(canvasWidth * scale) : 100;
    return s;
}

int PanDelta(int oldPos, int newPos)
{
    return PanDelta(oldPos, newPos, PanStep);
}

int PanDelta(int oldPos, int newPos, int step)
{
    // Moving right or down lowers the bar's value, which makes the page travel with the mouse.
    if (oldPos < newPos)
        return -step;
    if (newPos < oldPos)
        return step;
    return 0;
}

PreviewGeometry HalfPageSize(int canvasLeft, double pageHeight)
{
    const bool legal = qRound(pageHeight) == 1008;
    const int top = legal ? 5 : 50;
    const int width = 306;
    const int height = legal ? 504 : 396;
    const int placardTop = legal ? 510 : 447;

    PreviewGeometry g;
    g.canvas = QRect(canvasLeft, top, width, height);
    g.placard = QRect(canvasLeft + width + 1, placardTop, 16, 16);
    g.vScroll = QRect(g.placard.left(), top, 16, height + 2);
    g.hScroll = QRect(canvasLeft, placardTop, width + 1, 16);
    return g;
}

ScrollBars HalfPageScrollRule(double scale, QSize canvas)
{
    ScrollBars s;
    if (scale <= 0.5)
        return s;
    s.vertical = true;
    s.horizontal = true;
    // A tiny remainder (1 - 0.2 - 0.2) must not cost a point.
    s.hMax = static_cast<int>(canvas.width() * scale + 1e-9);
    s.vMax = static_cast<int>(canvas.height() * scale + 1e-9);
    return s;
}

ScrollBars CoverPage(ScrollBars rule, QSizeF pagePoints, QSize canvas, double scale)
{
    // The divisions below need a zoom above zero.
    if (scale <= 0)
        return rule;
    // What the canvas hides, in page points; a fraction of a point is no reason for a bar.
    const int hidden[2] = {static_cast<int>(pagePoints.width() - canvas.width() / scale),
                           static_cast<int>(pagePoints.height() - canvas.height() / scale)};
    // A page of 612 by 792 points at zoom 1 on a 306 by 396 canvas hides 306 and 396 points; a
    // larger maximum from the rule stays.
    if (hidden[0] > 0) {
        rule.horizontal = true;
        rule.hMax = qMax(rule.hMax, hidden[0]);
    }
    if (hidden[1] > 0) {
        rule.vertical = true;
        rule.vMax = qMax(rule.vMax, hidden[1]);
    }
    return rule;
}

int ClampPage(int page, int pages)
{
    // With no pages the upper bound is raised to 1, since qBound needs a maximum not below its
    // minimum.
    return qBound(1, page, qMax(1, pages));
}

PageButtons PageLabel(int page, int pages)
{
    PageButtons b;
    b.text = QStringLiteral("Page %1/ %2").arg(page).arg(pages);
    if (pages <= 1)
        return b;
    b.previous = page != 1;
    b.next = page != pages;
    return b;
}

} // namespace printing
