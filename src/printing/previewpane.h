#pragma once
// The one preview of the print windows: the page canvas, its two scroll bars and the corner
// square between them, and the zoom arrows. A window makes a PreviewPane, takes its
// controls into its own members (Canvas1, vScroll, hScroll, Placard1) and then:
//   - places them with Place(...) (its SetPreviewSize, e.g. Place(HalfPageSize(375, height)));
//   - after every layout calls page = pane->Show(buffer, page, scale): the bars follow the
//     zoom (and the canvas's size), the page shown is kept within the pictures, and the
//     canvas repaints;
//   - redraws when a bar's value changes (it connects vScroll and hScroll itself);
//   - steps the zoom with ZoomUp / ZoomDown (previewgeometry.h) and calls Show again;
//   - labels its page buttons with ShowPageButtons (PageLabel, previewgeometry.h);
//   - makes its scale field, "Scale" label and zoom arrows with MakeZoomBox.
// Dragging on the canvas moves the bars (and so the page) by the rules' step, following the
// hand, while the vertical bar shows. Painting only copies the picture given to Show: a
// layout is never drawn in a paint event; onPaint lets the window start one afterwards.
#include "printing/previewgeometry.h"
#include <QImage>
#include <QList>
#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace printing {
class PreviewPane;
}

// The preview page: shows the page picture it was given, moved by the bars' offsets and
// scaled by the zoom, framed in black.
class PreviewCanvas : public QWidget {
public:
    PreviewCanvas(printing::PreviewPane* pane, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    printing::PreviewPane* pane;
};

namespace printing {

// The zoom arrows: an up and a down button (object names "Up" and "Down"), one above the other.
class ZoomArrows : public QWidget {
public:
    ZoomArrows(QWidget* parent, const QRect& geometry);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

// The zoom box of a preview: the read-only scale field (showing "1"), its "Scale" label and
// the zoom arrows, made in that order as children of parent, in the system font at 12 points.
struct ZoomBox {
    QLineEdit* field = nullptr;
    QLabel* label = nullptr;
    ZoomArrows* arrows = nullptr;
};
// The rectangles are in window coordinates; parent must already stand in its place.
ZoomBox MakeZoomBox(QWidget* parent, const QWidget* window, const QRect& field, const QRect& label,
                    const QRect& arrows);

// Shows the page label of page of pages and enables the previous and next page buttons.
void ShowPageButtons(QLabel* label, QPushButton* previous, QPushButton* next, int page, int pages);

class PreviewPane {
public:
    // The controls are made as children of parent (hidden bars: minimum 0, maximum 100,
    // value 4, steps 10 and 40, a thumb drag counted when it is let go).
    explicit PreviewPane(QWidget* parent, PreviewRules rules = {});

    PreviewCanvas* const canvas;
    QScrollBar* const vScroll;
    QScrollBar* const hScroll;
    QFrame* const placard;

    // Runs after each paint of the canvas (a window starts its first layout from it).
    std::function<void()> onPaint;

    // Moves and sizes the canvas, the bars and the corner square.
    void Place(const PreviewGeometry& g);
    // Shows page page (from 1) of pictures at scale, drawn from pixelsPerPoint pixels per
    // page point. The bars show, hide and take their maxima by the rules without raising
    // their change signals (a smaller maximum lowers a value with it). Gives the page shown:
    // page kept within 1 to the number of pictures.
    int Show(const QList<QImage>& pictures, int page, double scale, double pixelsPerPoint = 2.0);
    // The page point at the canvas's top-left corner: the bars' values while they show.
    QPoint Offset() const;
    // Shows the bars the rules give for the canvas's size now, and also wherever the page at
    // the zoom is larger than the canvas (a window made smaller than its design).
    void ShowBars();

    // The canvas's mouse, also callable by the windows' handlers of the same events.
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp();
    void MouseEnter();
    void MouseExit();

    // What the canvas shows.
    const QImage* Picture() const;
    double Scale() const { return scale; }
    double PixelsPerPoint() const { return resolution; }

private:
    PreviewRules rules;
    QList<QImage> pictures;
    int page = 0;
    double scale = 1;
    double resolution = 2;
    int oldX = 0;
    int oldY = 0;
};

} // namespace printing
