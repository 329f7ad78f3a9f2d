#pragma once
#include <QRect>
#include <QString>

// Where the report print window puts its preview page, and how the zoom and the scroll bars
// behave: plain rules, so the window only applies them.
namespace printing {

struct PreviewGeometry {
    QRect canvas;
    QRect vScroll;
    QRect hScroll;
    QRect placard;
};
// The canvas and its scroll bars for the mode, the zoom as the window shows it, and the
// paper's height in points (Legal is taller; any other paper is laid out as Letter).
PreviewGeometry PreviewSize(bool batch, const QString& zoomText, double pageHeight);

// The zoom as its shortest decimal text: "0.5", "0.6", "0.8", "1".
QString ZoomText(double scale);
// One zoom step: 0.5, 0.6, 0.8, 1.
double ZoomUp(double scale);
double ZoomDown(double scale);

// Which scroll bars show at a zoom, and their maxima.
struct ScrollBars {
    bool vertical = false;
    bool horizontal = false; // with the corner square
    int vMax = 0;
    int hMax = 0;
};
ScrollBars ScrollRule(double scale, bool batch, int canvasWidth, int canvasHeight);

// A drag moves the page a fixed step per mouse event, following the hand.
constexpr int PanStep = 30;
int PanDelta(int oldPos, int newPos);

} // namespace printing
