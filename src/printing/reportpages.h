#pragma once
#include "printing/reportlayout.h"
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSize>
#include <memory>

class QPagedPaintDevice;

namespace platform {
class QPainterGraphics;
}

// The surfaces a report is drawn on: preview pictures, and a print job that takes one or
// many students' reports in turn.
namespace printing {

// A fresh picture per page, white, widthPoints x heightPoints at pixelsPerPoint.
class PreviewPages : public PageSource {
public:
    PreviewPages(int widthPoints, int heightPoints, double pixelsPerPoint);
    ~PreviewPages() override;
    platform::Graphics& FirstPage() override;
    platform::Graphics& NextPage() override;
    // Ends the drawing and gives the pictures, page 1 first.
    QList<QImage> Take();

private:
    void start();
    void finish();
    int width;
    int height;
    double resolution;
    QList<QImage> pictures;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<platform::QPainterGraphics> graphics;
};

// A report drawn aside, to be put on its real pages only once it is whole.
class RecordedPages : public PageSource {
public:
    RecordedPages(int widthPoints, int heightPoints);
    ~RecordedPages() override;
    platform::Graphics& FirstPage() override;
    platform::Graphics& NextPage() override;
    // True once drawing began.
    bool Started() const { return started; }
    // The pages begun.
    qint32 Pages() const;
    // Draws everything recorded on target's pages.
    void Replay(PageSource& target) const;
    // Draws what was recorded on page page (from 1) on g alone.
    void ReplayPage(qint32 page, platform::Graphics& g) const;

private:
    class Surface;
    std::unique_ptr<Surface> surface;
    bool started = false;
};

// The current student's report laid out for the preview on the paper its layout uses: the
// pages are counted at once and each is drawn into a picture only when asked, so a long report
// shows its first page without drawing the others. The pages are those a print job draws.
class PreviewReport {
public:
    PreviewReport(const ReportOptions& options, int heightPoints, double pixelsPerPoint);
    qint32 Pages() const { return recorded.Pages(); }
    // The picture of page page (from 1), white, drawn anew at each call.
    QImage Page(qint32 page) const;

private:
    PreviewReport(const QSize& paper, double pixelsPerPoint);
    int width;
    int height;
    double resolution;
    RecordedPages recorded;
};

// The pictures of every page of a report drawn for the preview.
QList<QImage> DrawPreview(const ReportOptions& options, int heightPoints, double pixelsPerPoint);

// One print job on a printer or a PDF writer whose page layout is the full paper (origin at
// the paper's corner). Each report added starts on a new sheet; the job ends with the object.
class PrintJob {
public:
    explicit PrintJob(QPagedPaintDevice& device);
    ~PrintJob();
    // False when the device could not be opened (no printer, a file that cannot be written).
    bool IsOpen() const { return painter.isActive(); }
    // Draws the current student's report in the class's layout; gives its number of pages.
    // A report that fails part way fails the job: nothing more is added, and a printer's job
    // is dropped when the object ends.
    qint32 AddReport(ReportOptions options);
    qint32 Sheets() const { return sheets; }
    bool Failed() const { return failed; }

private:
    class Pages;
    QPagedPaintDevice& device;
    QPainter painter;
    std::unique_ptr<platform::QPainterGraphics> graphics;
    qint32 sheets = 0;
    bool failed = false;
};

} // namespace printing
