/*
 * Runs a report's drawing against three kinds of page source: pictures, a recorder of drawing
 * calls, and a print device. The recorder joins the other parts. A preview lays the report out
 * into a recording through a stepped run, which pauses at page ends, and paints a single page into
 * a picture when asked. A print job records a whole card first and replays it on the device once
 * the drawing has succeeded. FirstPage has to come before NextPage on a recording, and a preview's
 * members must outlive its layout, which refers to them while it waits.
 */
#include "printing/reportpages.h"
#include "platform/graphics.h"
#include "platform/steppedrun.h"
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QScopeGuard>
#include <QSize>
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace printing {

PreviewPages::PreviewPages(int widthPoints, int heightPoints, double pixelsPerPoint)
    : width(widthPoints), height(heightPoints), resolution(pixelsPerPoint)
{
}

PreviewPages::~PreviewPages() { finish(); }

void PreviewPages::start()
{
    // The old painter must end before the append, because it paints on the list's last picture and
    // a growing list may move its pictures.
    finish();
    pictures.append(platform::NewPreviewImage(width, height, resolution));
    painter = std::make_unique<QPainter>(&pictures.last());
    graphics = std::make_unique<platform::QPainterGraphics>(*painter, width, height);
}

void PreviewPages::finish()
{
    // The graphics object draws through the painter, so it goes first. Nothing happens when no
    // page is open, so start, Take and the destructor can all call this.
    graphics.reset();
    if (painter)
        painter->end();
    painter.reset();
}

platform::Graphics& PreviewPages::FirstPage()
{
    // A page already open is given again, so repeated calls add no picture, while NextPage starts
    // a new one at each call.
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
    // The painter still points into the list, so it ends before the pictures leave. The list left
    // behind is empty, and drawing may begin again.
    finish();
    return std::exchange(pictures, {});
}

namespace {

// The paper a preview of the class's layout is drawn on: the Westhaven and Alderbrook cards are
// laid out on Letter paper and the Fenmark card on Legal paper, whatever the page set-up says.
QSize PreviewPaper(int widthPoints, int heightPoints)
{
    // With a page set-up of 612 x 792, Fenmark2 gives 612 x 1008. A generator in neither group
    // keeps the width and height passed in.
    const Generator generator = ChooseGenerator();
    const bool letter = generator == Generator::WesthavenInt || generator == Generator::WesthavenPri
                        || generator == Generator::Alderbrook;
    const bool legal = generator == Generator::Fenmark2;
    return {letter || legal ? 612 : widthPoints, letter ? 792 : legal ? 1008 : heightPoints};
}

} // namespace

namespace {

// Whole microseconds on a clock that changes of the system time don't move, so a step's end stays
// valid while it runs.
qint64 Now() { return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::microseconds(1); }

// As a step's end this is a time the clock doesn't reach, so the time checks don't pause the
// layout.
constexpr qint64 Never = std::numeric_limits<qint64>::max();

} // namespace

// The report's own pages; it stops the layout at the end of a page once the page wanted is
// laid out for good or the step's time is up.
class PreviewReport::Target : public PageSource {
public:
    explicit Target(PreviewReport& report) : report(report) {}
    platform::Graphics& FirstPage() override { return report.recorded.FirstPage(); }
    platform::Graphics& NextPage() override
    {
        // The drawing kept aside is put on these pages in steps too.
        if (Now() >= report.stepEnds)
            report.layout->Pause();
        return report.recorded.NextPage();
    }
    void PageAside(const RecordedPages& aside, bool firstDrawing) override
    {
        // Pages() works from drafted, so the count is updated before the test below. With wanted
        // at 1, the pause comes when the third page is begun: 3 - 2 = 1.
        if (firstDrawing) {
            report.draft = &aside;
            report.drafted = aside.Pages();
        } else {
            report.balanced = true;
        }
        if ((firstDrawing && report.Pages() >= report.wanted) || Now() >= report.stepEnds)
            report.layout->Pause();
    }

private:
    PreviewReport& report;
};

// The recording is built from the members width and height, not from the parameter, so both must
// stay declared before it.
PreviewReport::PreviewReport(const QSize& paper, double pixelsPerPoint)
    : width(paper.width()), height(paper.height()), resolution(pixelsPerPoint), recorded(width, height),
      target(std::make_unique<Target>(*this))
{
}

PreviewReport::PreviewReport(const ReportOptions& options, int heightPoints, double pixelsPerPoint)
    : PreviewReport(PreviewPaper(options.pageWidth, heightPoints), pixelsPerPoint)
{
    // Laid out as a print job lays out: drawing only records, and costs nothing per page.
    layout = std::make_unique<platform::SteppedRun>([this, options] {
        // The draft belongs to the running drawing, so the pointer is cleared when DrawReport
        // returns or throws. The lambda holds its own copy of the options, but the grades and
        // notices they point to must last as long as the layout.
        const auto drawn = qScopeGuard([this] { draft = nullptr; });
        DrawReport(*target, options);
    });
    LayOutTo(1);
}

// The layout goes first, while the members its drawing refers to still exist. Ending it part way
// can still run the guard that writes draft.
PreviewReport::~PreviewReport() { layout.reset(); }

bool PreviewReport::Counted() const { return layout->Done(); }

// Five pages begun count as three, and one or two count as none, because the last two may still
// change. Once counted, the number comes from the final recording, so it can jump from 3 to 5.
qint32 PreviewReport::Pages() const
{
    // A page of the first drawing is laid out for good once two more are begun after it.
    return Counted() ? recorded.Pages() : std::max(0, drafted - 2);
}

bool PreviewReport::LayOutFor(int milliseconds)
{
    // No page count can stop this step, only the clock, which is looked at when a page begins; a
    // slow page therefore overruns the time. The widening to qint64 comes before the
    // multiplication, which could overflow an int.
    wanted = std::numeric_limits<qint32>::max();
    stepEnds = Now() + qint64(milliseconds) * 1000;
    return layout->Resume();
}

void PreviewReport::LayOutTo(qint32 page)
{
    wanted = page;
    stepEnds = Never;
    // A page already laid out needs no further step. A page past the report's end stops the loop
    // through Counted(), which is also how Finish ends.
    while (!Counted() && Pages() < page)
        layout->Resume();
}

void PreviewReport::Finish() { LayOutTo(std::numeric_limits<qint32>::max()); }

QImage PreviewReport::Page(qint32 page) const
{
    // Until the report is counted, the page comes from the draft, as the final recording may be
    // empty or half filled. A page not yet laid out stays white. The inner block ends the painter
    // before the picture is returned.
    QImage picture = platform::NewPreviewImage(width, height, resolution);
    {
        QPainter painter(&picture);
        platform::QPainterGraphics graphics(painter, width, height);
        if (Counted())
            recorded.ReplayPage(page, graphics);
        else if (draft && page <= Pages())
            draft->ReplayPage(page, graphics);
    }
    return picture;
}

QList<QImage> DrawPreview(const ReportOptions& options, int heightPoints, double pixelsPerPoint)
{
    PreviewReport report(options, heightPoints, pixelsPerPoint);
    report.Finish();
    QList<QImage> pictures;
    for (qint32 page = 1; page <= report.Pages(); ++page)
        pictures.append(report.Page(page));
    return pictures;
}

// The job's one surface; a report's first page is a new sheet unless the job is still blank.
class PrintJob::Pages : public PageSource {
public:
    explicit Pages(PrintJob& job) : job(job) {}
    platform::Graphics& FirstPage() override
    {
        // A painter begun on the device already has a blank sheet open, so asking for another
        // would leave that one empty. After a card of two pages, the next card's first page is
        // sheet 3.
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
    // On failure graphics stays null, so AddReport must test IsOpen() before it uses it.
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

// The card's pages, telling how many its first drawing has begun.
class PrintJob::Progress : public PageSource {
public:
    Progress(RecordedPages& card, const std::function<void(qint32)>& told) : card(card), told(told) {}
    platform::Graphics& FirstPage() override { return card.FirstPage(); }
    platform::Graphics& NextPage() override { return card.NextPage(); }
    void PageAside(const RecordedPages& aside, bool firstDrawing) override
    {
        // Later drawings of the same card are not told, so the count doesn't start over. The
        // callback is held by reference and must outlive this object.
        if (firstDrawing && told)
            told(aside.Pages());
    }

private:
    RecordedPages& card;
    const std::function<void(qint32)>& told;
};

qint32 PrintJob::AddReport(ReportOptions options, const std::function<void(qint32)>& progress)
{
    if (!IsOpen() || failed)
        return 0;
    // The layout follows the paper of the job's device, whatever width the caller gave; options is
    // a copy, so the caller's stays unchanged.
    options.pageWidth = graphics->Width();
    // The card is drawn aside and printed only once it is whole: a failure part way leaves
    // nothing of it on paper, and the job takes no further card.
    RecordedPages card(graphics->Width(), graphics->Height());
    qint32 drawn = 0;
    try {
        Progress told(card, progress);
        drawn = DrawReport(told, options);
    } catch (...) {
        failed = true;
        throw;
    }
    // Zero pages with nothing begun, as when the class has no layout, leaves the job open for the
    // next report.
    if (drawn == 0) {
        // A layout that told its own failure after it had begun drawing.
        failed = card.Started();
        return 0;
    }
    Pages pages(*this);
    card.Replay(pages);
    return drawn;
}

// Keeps every call with the text state it was made in, page by page.
class RecordedPages::Surface : public platform::Graphics {
public:
    Surface(int width, int height) : width(width), height(height) {}
    enum class Kind { String, Line, Rect, FillRect, Oval, Picture, Page };
    struct Call {
        Kind kind;
        QString text;
        // The meaning depends on the kind: a line keeps its second end point in w and h, and a
        // string keeps its wrap width in w.
        double x, y, w, h;
        QImage picture;
        QString font;
        double size;
        bool bold, italic, underline, strikeOut;
        QColor colour;
        int penWidth, penHeight;
    };
    std::vector<Call> calls;

    int Width() const override { return width; }
    int Height() const override { return height; }
    void DrawString(const QString& text, double x, double y, double wrapWidth) override
    {
        add(Kind::String, text, x, y, wrapWidth, 0);
    }
    void DrawLine(double x1, double y1, double x2, double y2) override { add(Kind::Line, {}, x1, y1, x2, y2); }
    void DrawRect(double x, double y, double w, double h) override { add(Kind::Rect, {}, x, y, w, h); }
    void FillRect(double x, double y, double w, double h) override { add(Kind::FillRect, {}, x, y, w, h); }
    void DrawOval(double x, double y, double w, double h) override { add(Kind::Oval, {}, x, y, w, h); }
    void DrawPicture(const QImage& picture, double x, double y, double w, double h) override
    {
        add(Kind::Picture, {}, x, y, w, h);
        calls.back().picture = picture;
    }
    void NextPage() override
    {
        // The mark is added before the size is taken, so it belongs to the page it ends, and the
        // next page starts just past it.
        add(Kind::Page, {}, 0, 0, 0, 0);
        pageEnds.push_back(calls.size());
    }
    // Where each page's calls end but the last's, past its page mark.
    std::vector<size_t> pageEnds;

    void Replay(PageSource& target) const
    {
        // The first page is asked for even when no call was recorded, so an empty recording still
        // takes one page of the target.
        platform::Graphics* g = &target.FirstPage();
        for (const Call& c : calls) {
            if (c.kind == Kind::Page) {
                g = &target.NextPage();
                continue;
            }
            draw(c, *g);
        }
    }

    void ReplayPage(qint32 page, platform::Graphics& g) const
    {
        if (page < 1 || size_t(page) > pageEnds.size() + 1)
            return;
        // If page 1 has four calls, its mark is at index 4 and pageEnds[0] is 5. Page 1 then draws
        // 0 to 3 and page 2 starts at 5. The last page has no mark and runs to the end of the
        // calls.
        const size_t from = page == 1 ? 0 : pageEnds[size_t(page) - 2];
        const size_t to = size_t(page) <= pageEnds.size() ? pageEnds[size_t(page) - 1] - 1 : calls.size();
        for (size_t i = from; i < to; ++i)
            draw(calls[i], g);
    }

private:
    static void draw(const Call& c, platform::Graphics& g)
    {
        // The full state is set for each call, so a page can be drawn alone, without the calls
        // that set its font or pen on an earlier page.
        g.TextFont = c.font;
        g.TextSize = c.size;
        g.Bold = c.bold;
        g.Italic = c.italic;
        g.Underline = c.underline;
        g.StrikeOut = c.strikeOut;
        g.ForeColor = c.colour;
        g.PenWidth = c.penWidth;
        g.PenHeight = c.penHeight;
        switch (c.kind) {
        case Kind::String:
            g.DrawString(c.text, c.x, c.y, c.w);
            break;
        case Kind::Line:
            g.DrawLine(c.x, c.y, c.w, c.h);
            break;
        case Kind::Rect:
            g.DrawRect(c.x, c.y, c.w, c.h);
            break;
        case Kind::FillRect:
            g.FillRect(c.x, c.y, c.w, c.h);
            break;
        case Kind::Oval:
            g.DrawOval(c.x, c.y, c.w, c.h);
            break;
        case Kind::Picture:
            g.DrawPicture(c.picture, c.x, c.y, c.w, c.h);
            break;
        case Kind::Page:
            break;
        }
    }

    void add(Kind kind, const QString& text, double x, double y, double w, double h)
    {
        // The values follow the field order of Call. Neighbouring fields share types, so a
        // reordering there could compile and still mix up the styles or sizes.
        calls.push_back({kind, text, x, y, w, h, QImage(), TextFont, TextSize, Bold, Italic, Underline, StrikeOut,
                         ForeColor, PenWidth, PenHeight});
    }
    int width;
    int height;
};

RecordedPages::RecordedPages(int widthPoints, int heightPoints)
    : surface(std::make_unique<Surface>(widthPoints, heightPoints))
{
}

RecordedPages::~RecordedPages() = default;

platform::Graphics& RecordedPages::FirstPage()
{
    started = true;
    return *surface;
}

platform::Graphics& RecordedPages::NextPage()
{
    surface->NextPage();
    return *surface;
}

// The last page has no entry in pageEnds, hence the one added. The flag tells a recording not
// begun, 0 pages, from one whose first page is still blank, 1 page.
qint32 RecordedPages::Pages() const { return started ? qint32(surface->pageEnds.size()) + 1 : 0; }

void RecordedPages::Replay(PageSource& target) const { surface->Replay(target); }

void RecordedPages::ReplayPage(qint32 page, platform::Graphics& g) const { surface->ReplayPage(page, g); }

} // namespace printing
