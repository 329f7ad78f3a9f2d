#include "printing/reportpages.h"
#include "platform/graphics.h"
#include <QPageLayout>
#include <QPagedPaintDevice>

namespace printing {

PreviewPages::PreviewPages(int widthPoints, int heightPoints, double pixelsPerPoint)
    : width(widthPoints), height(heightPoints), resolution(pixelsPerPoint)
{
}

PreviewPages::~PreviewPages() { finish(); }

void PreviewPages::start()
{
    finish();
    pictures.append(platform::NewPreviewImage(width, height, resolution));
    painter = std::make_unique<QPainter>(&pictures.last());
    graphics = std::make_unique<platform::QPainterGraphics>(*painter, width, height);
}

void PreviewPages::finish()
{
    graphics.reset();
    if (painter)
        painter->end();
    painter.reset();
}

platform::Graphics& PreviewPages::FirstPage()
{
    if (!graphics)
        start();
    return *graphics;
}

platform::Graphics& PreviewPages::NextPage()
{
    start();
    return *graphics;
}

QList<QImage> PreviewPages::Take()
{
    finish();
    return std::exchange(pictures, {});
}

QList<QImage> DrawPreview(const ReportOptions& options, int heightPoints, double pixelsPerPoint)
{
    PreviewPages pages(options.pageWidth, heightPoints, pixelsPerPoint);
    MakeReport(pages, options);
    return pages.Take();
}

// The job's one surface; a report's first page is a new sheet unless the job is still blank.
class PrintJob::Pages : public PageSource {
public:
    explicit Pages(PrintJob& job) : job(job) {}
    platform::Graphics& FirstPage() override
    {
        if (job.sheets > 0)
            job.device.newPage();
        ++job.sheets;
        return *job.graphics;
    }
    platform::Graphics& NextPage() override
    {
        job.device.newPage();
        ++job.sheets;
        return *job.graphics;
    }

private:
    PrintJob& job;
};

PrintJob::PrintJob(QPagedPaintDevice& device) : device(device)
{
    if (!painter.begin(&device))
        return;
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Point).size();
    graphics = std::make_unique<platform::QPainterGraphics>(painter, qRound(paper.width()), qRound(paper.height()),
                                                            &device);
}

PrintJob::~PrintJob()
{
    graphics.reset();
    if (painter.isActive())
        painter.end();
}

qint32 PrintJob::AddReport(ReportOptions options)
{
    if (!IsOpen())
        return 0;
    options.pageWidth = graphics->Width();
    Pages pages(*this);
    return MakeReport(pages, options);
}

} // namespace printing
