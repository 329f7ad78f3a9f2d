// The report print window's preview: canvas geometry, zoom, scrolling and dragging.
#include "platform/designfont.h"
#include "printing/frmreportprint.h"
#include "printing/previewgeometry.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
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
#include <algorithm>

void frmReportPrint::SetPreviewSize()
{
    try {
        // The Fenmark card is previewed on Legal paper whatever the page set-up, all of it in reach.
        const double height = printing::ChooseGenerator() == printing::Generator::Fenmark2
                                  ? 1008.0
                                  : qormod::PageHeight(*qormod::PageSetup);
        pane->Place(printing::PreviewSize(batch, txtscale->text(), height));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetPreviewSize"), e);
    }
}

void frmReportPrint::ShowPreview()
{
    // The page shown is drawn from the report as laid out, and only it is kept as a picture.
    const qint32 shown = qBound(1, page, qMax(1, pages));
    if (laidOut && shown <= buffer.size() && buffer.at(shown - 1).isNull()) {
        for (QImage& picture : buffer)
            picture = QImage();
        buffer[shown - 1] = laidOut->Page(shown);
    }
    page = pane->Show(buffer, page, scale, PictureResolution);
}

QPoint frmReportPrint::PreviewOffset() const
{
    return pane->Offset();
}

void frmReportPrint::Canvas1_Paint()
{
    // The report was drawn before the window showed (or its zoom or set-up changed): the paint
    // shows that drawing, and from now on the controls redraw it.
    firsttime = false;
    StartLayoutSteps();
}

bool frmReportPrint::PagesCounted() const { return !laidOut || laidOut->Counted(); }

void frmReportPrint::StartLayoutSteps()
{
    if (!PagesCounted() && !layoutSteps->isActive())
        layoutSteps->start(0);
}

void frmReportPrint::LayoutStep()
{
    if (PagesCounted())
        return;
    // While a dialog stands over the window (one the layout shows too) the layout waits, so
    // that nothing the dialog changes reaches a card half drawn.
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        layoutSteps->start(50);
        return;
    }
    // A step leaves the window's events waiting no longer than this.
    constexpr int StepMilliseconds = 25;
    try {
        laidOut->LayOutFor(StepMilliseconds);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("DistrictPrint"), e);
    }
    TakePages();
    if (PagesCounted())
        ShowPreview();
    PgNo();
    StartLayoutSteps();
}

void frmReportPrint::TakePages()
{
    pages = laidOut->Pages();
    // A drawing again changes only the pages the first drawing had not settled.
    if (laidOut->Counted() && laidOut->Balanced())
        buffer.resize(std::min<qsizetype>(buffer.size(), laidOut->Settled()));
    buffer.resize(pages);
}

bool frmReportPrint::Canvas1_MouseDown(int x, int y)
{
    return pane->MouseDown(x, y);
}

void frmReportPrint::Canvas1_MouseDrag(int x, int y) { pane->MouseDrag(x, y); }

void frmReportPrint::Canvas1_MouseUp(int, int) { pane->MouseUp(); }

void frmReportPrint::Canvas1_MouseEnter() { pane->MouseEnter(); }

void frmReportPrint::Canvas1_MouseExit() { pane->MouseExit(); }

// The page moves under the canvas; the report stays as laid out.
void frmReportPrint::vScroll_ValueChanged() { ShowPreview(); }

void frmReportPrint::hScroll_ValueChanged() { ShowPreview(); }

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
