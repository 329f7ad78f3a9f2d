/*
 * Shows one page picture at a zoom and scrolls it by its bars or by dragging. PreviewPane holds
 * the pictures, page, zoom and resolution; PreviewCanvas keeps only a pointer back to it, passes
 * on mouse and resize events and asks for that state at each paint. Show stores the new state
 * before it refits the bars and requests a repaint. A drag only changes the bar values, which
 * Offset turns into the part of the picture drawn at the next paint.
 */
#include "printing/previewpane.h"
#include "platform/designfont.h"
#include "platform/ui.h"
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QScrollBar* Bar(QWidget* parent, Qt::Orientation o)
{
    auto* s = new QScrollBar(o, parent);
    s->setRange(0, 100);
    // Offset ignores this value while the bar is hidden; once the bar shows, the page starts 4
    // points in.
    s->setValue(4);
    s->setSingleStep(10);
    s->setPageStep(40);
    // The new value counts when the thumb is let go.
    s->setTracking(false);
    // The bars can take the focus, so the arrow keys scroll the page.
    s->setFocusPolicy(Qt::StrongFocus);
    s->setAccessibleName(o == Qt::Vertical ? QStringLiteral("Scroll the page up and down")
                                           : QStringLiteral("Scroll the page left and right"));
    s->hide();
    return s;
}

} // namespace

PreviewCanvas::PreviewCanvas(printing::PreviewPane* pane, QWidget* parent) : QWidget(parent), pane(pane)
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events arrive only while a mouse button is held.
    setMouseTracking(false);
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (const QImage* picture = pane->Picture()) {
        // Sizes go from picture pixels to page points by r, then to canvas pixels by the zoom:
        // 1224 pixels at 2 per point are 612 points, drawn 367 wide at 0.6.
        const double r = pane->PixelsPerPoint();
        const double scale = pane->Scale();
        const double w = picture->width() / r;
        const double h = picture->height() / r;
        const QPoint offset = pane->Offset();
        const QRectF target(0, 0, qRound(w * scale), qRound(h * scale));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The source rectangle keeps the picture's full size wherever it starts, so scrolling
        // shifts the page without changing its scale.
        p.drawImage(target, *picture, QRectF(offset.x() * r, offset.y() * r, picture->width(), picture->height()));
        p.setPen(Qt::black);
        // A one-pixel pen draws one pixel past a rectangle's width and height; taking 1 off keeps
        // the frame on the page's last column and row.
        p.drawRect(target.adjusted(0, 0, -1, -1));
    }
    // The painter is closed first, so the callback runs with none active on the canvas. It runs
    // even when there is no picture.
    p.end();
    if (pane->onPaint)
        pane->onPaint();
}

// How much of the page is hidden depends on the canvas size, so a resize can bring bars in or
// remove them.
void PreviewCanvas::resizeEvent(QResizeEvent*) { pane->ShowBars(); }

void PreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pane->MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // For a move event Qt reports the held buttons in buttons(); button() names none.
    if (event->buttons() & Qt::LeftButton)
        pane->MouseDrag(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent*) { pane->MouseUp(); }

void PreviewCanvas::enterEvent(QEnterEvent*) { pane->MouseEnter(); }

void PreviewCanvas::leaveEvent(QEvent*) { pane->MouseExit(); }

namespace printing {

ZoomArrows::ZoomArrows(QWidget* parent, const QRect& geometry) : QWidget(parent)
{
    setGeometry(geometry);
    up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, geometry.width(), geometry.height() / 2);
    down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, geometry.height() / 2 + 1, geometry.width(), geometry.height() / 2);
    for (QToolButton* b : {up, down}) {
        // The arrows can be reached with Tab, but a click on them leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        b->setObjectName(b == up ? QStringLiteral("Up") : QStringLiteral("Down"));
        b->setAccessibleName(b == up ? QStringLiteral("Zoom in") : QStringLiteral("Zoom out"));
    }
}

ZoomBox MakeZoomBox(QWidget* parent, const QWidget* window, const QRect& field, const QRect& label,
                    const QRect& arrows)
{
    const QFont system = platform::DesignFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), 12);
    ZoomBox z;
    z.field = new QLineEdit(QStringLiteral("1"), parent);
    platform::PlaceInWindow(z.field, window, field.x(), field.y(), field.width(), field.height());
    z.field->setReadOnly(true);
    z.field->setFont(system);
    z.label = new QLabel(QStringLiteral("Scale"), parent);
    platform::PlaceInWindow(z.label, window, label.x(), label.y(), label.width(), label.height());
    z.label->setFont(system);
    z.label->setBuddy(z.field);
    // Only the size matters here, for dividing it between the two buttons; the position follows
    // from PlaceInWindow.
    z.arrows = new ZoomArrows(parent, QRect(QPoint(), arrows.size()));
    platform::PlaceInWindow(z.arrows, window, arrows.x(), arrows.y(), arrows.width(), arrows.height());
    return z;
}

void ShowPageButtons(QLabel* label, QPushButton* previous, QPushButton* next, int page, int pages)
{
    const PageButtons b = PageLabel(page, pages);
    label->setText(b.text);
    previous->setEnabled(b.previous);
    next->setEnabled(b.next);
}

// The canvas receives this while the pane is still being built, which works because its
// constructor only stores the pointer. The parent owns the controls, so the pane must live as long
// as the canvas can get events. In the constructor body, rules means the parameter, already moved
// from.
PreviewPane::PreviewPane(QWidget* parent, PreviewRules rules)
    : canvas(new PreviewCanvas(this, parent)), vScroll(Bar(parent, Qt::Vertical)),
      hScroll(Bar(parent, Qt::Horizontal)), placard(new QFrame(parent)), rules(std::move(rules))
{
    placard->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placard->hide();
}

void PreviewPane::Place(const PreviewGeometry& g)
{
    canvas->setGeometry(g.canvas);
    placard->setGeometry(g.placard);
    vScroll->setGeometry(g.vScroll);
    hScroll->setGeometry(g.hScroll);
}

int PreviewPane::Show(const QList<QImage>& newPictures, int newPage, double newScale, double pixelsPerPoint)
{
    pictures = newPictures;
    // The pictures must be stored before this. An empty list still gives page 1, for which Picture
    // returns null and the canvas stays white.
    page = ClampPage(newPage, static_cast<int>(pictures.size()));
    scale = newScale;
    // Painting and ShowBars divide by the resolution, so zero or less is replaced by 1.
    resolution = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    ShowBars();
    canvas->update();
    return page;
}

void PreviewPane::ShowBars()
{
    ScrollBars s = rules.scrollRule(scale, canvas->size());
    if (const QImage* picture = Picture())
        s = CoverPage(s, QSizeF(picture->size()) / resolution, canvas->size(), scale);
    {
        // Setting a maximum is no scroll of the teacher's.
        const QSignalBlocker v(vScroll);
        const QSignalBlocker h(hScroll);
        vScroll->setVisible(s.vertical);
        hScroll->setVisible(s.horizontal);
        placard->setVisible(s.horizontal);
        // A hidden bar keeps its old maximum and value, so its position returns when it shows
        // again, lowered if the new maximum is smaller.
        if (s.vertical)
            vScroll->setMaximum(s.vMax);
        if (s.horizontal)
            hScroll->setMaximum(s.hMax);
    }
}

QPoint PreviewPane::Offset() const
{
    // isHidden tells the bar's own setting even while the window is not on screen, when isVisible
    // would be false.
    return QPoint(hScroll->isHidden() ? 0 : hScroll->value(), vScroll->isHidden() ? 0 : vScroll->value());
}

const QImage* PreviewPane::Picture() const
{
    if (page < 1 || page > pictures.size())
        return nullptr;
    // The pointer leads into the stored list and must not be kept past the next Show, which
    // replaces that list.
    return &pictures.at(page - 1);
}

bool PreviewPane::MouseDown(int x, int y)
{
    oldX = x;
    oldY = y;
    canvas->setCursor(rules.dragCursor);
    return true;
}

void PreviewPane::MouseDrag(int x, int y)
{
    if (vScroll->isHidden())
        return;
    // A step in each direction the mouse moved; the bar keeps within its range.
    hScroll->setValue(hScroll->value() + PanDelta(oldX, x, rules.panStep));
    // Only the direction counts, not the distance: with the default step, moving from y 100 to 103
    // or to 180 lowers the value by 30 alike.
    vScroll->setValue(vScroll->value() + PanDelta(oldY, y, rules.panStep));
    // The next event is compared with this point, so turning back reverses the scroll at once.
    oldX = x;
    oldY = y;
}

void PreviewPane::MouseUp() { canvas->setCursor(rules.hoverCursor); }

void PreviewPane::MouseEnter() { canvas->setCursor(rules.hoverCursor); }

void PreviewPane::MouseExit() { canvas->unsetCursor(); }

} // namespace printing
