#pragma once
#include "printing/reportlayout.h"
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSize>
#include <algorithm>
#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace platform {
class QPainterGraphics;
class SteppedRun;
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

// The current student's report laid out for the preview on the paper its layout uses, page
// by page: made, it has laid out its first page only; the rest is laid out in steps the window
// runs between its events (LayOutFor), or at once up to a page the teacher goes to (LayOutTo).
// Each page is drawn into a picture only when asked, and the pages are those a print job draws.
// Between steps the layout waits where it was, holding the module state it set (the shared
// table drawer, the notice scopes): whatever else draws a card or changes what a card shows
// first ends this one, with Finish or by destroying it.
class PreviewReport {
public:
    PreviewReport(const ReportOptions& options, int heightPoints, double pixelsPerPoint);
    // A layout not at its end is given up.
    ~PreviewReport();
    PreviewReport(const PreviewReport&) = delete;
    PreviewReport& operator=(const PreviewReport&) = delete;
    // True once the whole report is laid out: Pages() is then its page count.
    bool Counted() const;
    // The pages laid out for good so far, all of them once counted.
    qint32 Pages() const;
    // True once the card was drawn again (its last page balanced, a topic moved whole onto it):
    // of the pages laid out before it was counted, those after Settled() may have changed.
    bool Balanced() const { return balanced; }
    qint32 Settled() const { return std::max(0, drafted - 2); }
    // Lays out further, until about milliseconds have gone by at the end of a page; gives
    // Counted(). What the layout throws comes out here (the report is then counted as it is).
    bool LayOutFor(int milliseconds);
    // Lays out until page page is laid out for good or the report is counted.
    void LayOutTo(qint32 page);
    void Finish();
    // The picture of page page (from 1), white, drawn anew at each call.
    QImage Page(qint32 page) const;

private:
    class Target;
    PreviewReport(const QSize& paper, double pixelsPerPoint);
    int width;
    int height;
    double resolution;
    RecordedPages recorded;
    // The first drawing while the card is laid out, and the pages it began.
    const RecordedPages* draft = nullptr;
    qint32 drafted = 0;
    bool balanced = false;
    // Where the layout stops next: at a page laid out for good, or once a step's time is up.
    qint32 wanted = 1;
    qint64 stepEnds = 0;
    std::unique_ptr<Target> target;
    std::unique_ptr<platform::SteppedRun> layout;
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
    // is dropped when the object ends. progress, if any, is told the pages laid out so far
    // as the card is laid out.
    qint32 AddReport(ReportOptions options, const std::function<void(qint32 pages)>& progress = nullptr);
    qint32 Sheets() const { return sheets; }
    bool Failed() const { return failed; }

private:
    class Pages;
    class Progress;
    QPagedPaintDevice& device;
    QPainter painter;
    std::unique_ptr<platform::QPainterGraphics> graphics;
    qint32 sheets = 0;
    bool failed = false;
};

} // namespace printing
