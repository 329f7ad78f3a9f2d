// The report print window's preview: canvas geometry, zoom, scrolling and dragging.
#include "platform/designfont.h"
#include "printing/frmreportprint.h"
#include "printing/previewgeometry.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

void frmReportPrint::SetPreviewSize()
{
    try {
        const printing::PreviewGeometry g =
            printing::PreviewSize(batch, txtscale->text(), qormod::PageHeight(*qormod::PageSetup));
        Canvas1->setGeometry(g.canvas);
        Placard1->setGeometry(g.placard);
        vScroll->setGeometry(g.vScroll);
        hScroll->setGeometry(g.hScroll);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetPreviewSize"), e);
    }
}

void frmReportPrint::ShowPreview()
{
    const printing::ScrollBars s = printing::ScrollRule(scale, batch, Canvas1->width(), Canvas1->height());
    {
        // Setting a maximum is no scroll of the teacher's.
        const QSignalBlocker v(vScroll);
        const QSignalBlocker h(hScroll);
        vScroll->setVisible(s.vertical);
        hScroll->setVisible(s.horizontal);
        Placard1->setVisible(s.horizontal);
        if (s.vertical)
            vScroll->setMaximum(s.vMax);
        if (s.horizontal)
            hScroll->setMaximum(s.hMax);
    }
    Canvas1->update();
}

QPoint frmReportPrint::PreviewOffset() const
{
    return QPoint(hScroll->isVisible() ? hScroll->value() : 0, vScroll->isVisible() ? vScroll->value() : 0);
}

void PreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    window->Canvas1_Paint();
    const int index = window->page - 1;
    if (index < 0 || index >= window->buffer.size())
        return;
    const QImage& picture = window->buffer.at(index);
    const double r = frmReportPrint::PictureResolution;
    const double w = picture.width() / r;
    const double h = picture.height() / r;
    const QPoint offset = window->PreviewOffset();
    const QRectF target(0, 0, qRound(w * window->scale), qRound(h * window->scale));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture, QRectF(offset.x() * r, offset.y() * r, picture.width(), picture.height()));
    p.setPen(Qt::black);
    p.drawRect(target.adjusted(0, 0, -1, -1));
}

void frmReportPrint::Canvas1_Paint()
{
    if (!firsttime)
        return;
    firsttime = false;
    // Drawing a report may ask questions: never inside a paint.
    QTimer::singleShot(0, this, [this] {
        DistrictPrint(0);
    });
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        window->Canvas1_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        window->Canvas1_MouseDrag(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    window->Canvas1_MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

void PreviewCanvas::enterEvent(QEnterEvent*) { window->Canvas1_MouseEnter(); }

void PreviewCanvas::leaveEvent(QEvent*) { window->Canvas1_MouseExit(); }

bool frmReportPrint::Canvas1_MouseDown(int x, int y)
{
    oldX = x;
    oldY = y;
    Canvas1->setCursor(Qt::ClosedHandCursor);
    return true;
}

void frmReportPrint::Canvas1_MouseDrag(int x, int y)
{
    if (!vScroll->isVisible())
        return;
    // A step in each direction the mouse moved; the bar keeps within its range.
    hScroll->setValue(hScroll->value() + printing::PanDelta(oldX, x));
    vScroll->setValue(vScroll->value() + printing::PanDelta(oldY, y));
    oldX = x;
    oldY = y;
}

void frmReportPrint::Canvas1_MouseUp(int, int) { Canvas1->setCursor(Qt::OpenHandCursor); }

void frmReportPrint::Canvas1_MouseEnter() { Canvas1->setCursor(Qt::OpenHandCursor); }

void frmReportPrint::Canvas1_MouseExit() { Canvas1->unsetCursor(); }

void frmReportPrint::vScroll_ValueChanged() { DistrictPrint(0); }

void frmReportPrint::hScroll_ValueChanged() { DistrictPrint(0); }

void frmReportPrint::Zoom(double newScale)
{
    scale = newScale;
    txtscale->setText(printing::ZoomText(scale));
    SetPreviewSize();
    firsttime = true;
    DistrictPrint(0);
}

void frmReportPrint::UpDownArrows1_Up() { Zoom(printing::ZoomUp(scale)); }

void frmReportPrint::UpDownArrows1_Down() { Zoom(printing::ZoomDown(scale)); }

void frmReportPrint::cmdSetZoom_Action()
{
    qormod::QorProfile->DefaultZoom = scale;
    qormod::QoriniSaveItems();
}
