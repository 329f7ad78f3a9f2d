#pragma once
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

// Where the print windows put their preview page, and how the zoom, the scroll bars, the
// drag and the page buttons behave: plain rules, so the windows only apply them. The report
// print window has rules of its own (its canvas widens with the zoom); the other print
// windows show a canvas of half a page (the Half... rules).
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
int PanDelta(int oldPos, int newPos, int step);

// The canvas as half the page (306 wide; 396 high for Letter, 504 for Legal) with its left
// edge at canvasLeft, the bars along its right and bottom edges and the corner square where
// they meet. A page height of 1008 points is Legal; every other height is laid out as Letter.
PreviewGeometry HalfPageSize(int canvasLeft, double pageHeight);
// Above zoom 0.5 both bars and the corner square show; each bar reaches the canvas's width
// or height times the zoom, fraction dropped. At 0.5 the whole page fits and none shows.
ScrollBars HalfPageScrollRule(double scale, QSize canvas);

// The bars a window's rule gives, widened so that a page larger at the zoom than the canvas
// (a window made smaller than its design) can still be scrolled whole: a bar shows, and reaches
// at least the page points the canvas hides, wherever the canvas hides any.
ScrollBars CoverPage(ScrollBars rule, QSizeF pagePoints, QSize canvas, double scale);

// The page shown after a layout: kept within 1 to pages (a layout may make fewer pages).
int ClampPage(int page, int pages);
// The page label, "Page 2/ 5", and which page buttons work: none with a single page,
// "<" unless on page 1 and ">" unless on the last.
struct PageButtons {
    QString text;
    bool previous = false;
    bool next = false;
};
PageButtons PageLabel(int page, int pages);

// How one window's preview behaves; the defaults are those of the half-page previews.
struct PreviewRules {
    // Which bars show at a zoom and their maxima, from the canvas's size.
    std::function<ScrollBars(double scale, QSize canvas)> scrollRule = HalfPageScrollRule;
    // Page points a drag moves per mouse event and axis.
    int panStep = PanStep;
    // The canvas's cursor while the mouse is over it, and while the button is down.
    Qt::CursorShape hoverCursor = Qt::OpenHandCursor;
    Qt::CursorShape dragCursor = Qt::ClosedHandCursor;
};

} // namespace printing
