// Printing a batch of 35 students (8 topics of 6 comments each, opening and closing texts, a
// logo) into one PDF as the print window's batch run does, in the generic layout and in each
// district layout (Westhaven, Alderbrook, TVJ and Fenmark, with grades of 10 subjects and
// attendance where the layout has them, two pages or more each), and opening the print
// window's preview of one student: prints the median time per batch, per report and per
// opening. The reference of each batch is the same pages drawn as plain text straight
// through QPdfWriter: every line of text at its place in its font, nothing else; runs of
// ours and of the reference alternate.
// With a folder as argument the PDFs of the last runs are kept there, to compare pages.
#include "platform/graphics.h"
#include "printing/frmreportprint.h"
#include "printing/printsettings.h"
#include "printing/reportdata.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include "support/benchclass.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopics = 8;
constexpr int kComments = 6;
constexpr int kStudents = 35;
constexpr int kRuns = 9;

void makeLogo(const QString& root)
{
    QImage logo(300, 150, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(root + QStringLiteral("/logo.png"));
}

QString pdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    return QString::fromUtf8(info.readAllStandardOutput())
        .section(QStringLiteral("Pages:"), 1)
        .trimmed()
        .section(QLatin1Char('\n'), 0, 0);
}

struct BatchFigures {
    double batchMs;  // median of the runs
    double perCard;  // median per report
    double referenceMs; // median of the plain-text reference's runs
    QString pages;
};

// One line of text as a page shows it.
struct TextLine {
    int page;
    double x;
    double y;
    QString text;
    QFont font;
};

// Keeps the lines of text a report draws, wrapped as they print, page by page.
class TextRecorder : public platform::Graphics {
public:
    TextRecorder(int width, int height) : width(width), height(height) {}
    int Width() const override { return width; }
    int Height() const override { return height; }
    void DrawString(const QString& text, double x, double y, double wrapWidth) override
    {
        const double lineHeight = TextHeight();
        const QStringList lines = WrapLines(text, wrapWidth);
        for (int i = 0; i < lines.size(); ++i)
            if (!lines.at(i).isEmpty())
                recorded.push_back({page, x, y + i * lineHeight, lines.at(i), CurrentFont()});
    }
    void DrawLine(double, double, double, double) override {}
    void DrawRect(double, double, double, double) override {}
    void FillRect(double, double, double, double) override {}
    void DrawOval(double, double, double, double) override {}
    void DrawPicture(const QImage&, double, double, double, double) override {}
    void NextPage() override { ++page; }

    std::vector<TextLine> recorded;
    int page = 0;

private:
    int width;
    int height;
};

// The class's batch as lines of text.
std::vector<TextLine> batchText(const printing::ReportOptions& base, int* pages)
{
    const QSizeF paper = qormod::PageSetup->fullRect(QPageLayout::Point).size();
    TextRecorder recorder(qRound(paper.width()), qRound(paper.height()));
    // Each report starts a sheet, as in the print job.
    struct Sheets : printing::PageSource {
        TextRecorder& recorder;
        explicit Sheets(TextRecorder& recorder) : recorder(recorder) {}
        platform::Graphics& FirstPage() override
        {
            ++recorder.page;
            return recorder;
        }
        platform::Graphics& NextPage() override
        {
            recorder.NextPage();
            return recorder;
        }
    } sheets(recorder);
    printing::ReportOptions options = base;
    options.pageWidth = recorder.Width();
    for (int row = 0; row < kStudents; ++row) {
        printing::SelectBatchStudent(row);
        printing::GetStudentData(false, QStringLiteral("bench"));
        qormod::INIdex = printing::FindReportEntry(qormod::StudentID(qormod::WhichStudent));
        printing::UseStudentFont(false);
        printing::DrawReport(sheets, options);
    }
    *pages = recorder.page;
    return recorder.recorded;
}

// The reference: the same lines drawn on as many pages of a PDF of the same paper and
// resolution, the font set only where it changes.
double printText(const QString& pdf, const std::vector<TextLine>& lines, int pages)
{
    QElapsedTimer t;
    t.start();
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(*qormod::PageSetup);
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.scale(writer.logicalDpiX() / 72.0, writer.logicalDpiY() / 72.0);
        int page = 1;
        QFont current;
        bool fontSet = false;
        for (const TextLine& line : lines) {
            for (; page < line.page; ++page)
                writer.newPage();
            if (!fontSet || line.font != current) {
                current = line.font;
                fontSet = true;
                QFont scaled = current;
                scaled.setPointSizeF(scaled.pointSizeF() * 72.0 / writer.logicalDpiY());
                painter.setFont(scaled);
            }
            painter.drawText(QPointF(line.x, line.y), line.text);
        }
        for (; page < pages; ++page)
            writer.newPage();
    }
    return t.nsecsElapsed() / 1e6;
}

// Prints the whole class to one PDF as the print window's batch run does, kRuns times, each
// run followed by one of the plain-text reference.
BatchFigures printBatch(const QString& pdf, const printing::ReportOptions& options)
{
    int textPages = 0;
    const std::vector<TextLine> text = batchText(options, &textPages);
    const QString referencePdf = QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral("-text.pdf"));
    std::vector<double> runs;
    std::vector<double> perCard;
    std::vector<double> reference;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(*qormod::PageSetup);
            writer.setResolution(1200);
            printing::PrintJob job(writer);
            for (int row = 0; row < kStudents; ++row) {
                QElapsedTimer one;
                one.start();
                printing::SelectBatchStudent(row);
                printing::GetStudentData(false, QStringLiteral("bench"));
                qormod::INIdex = printing::FindReportEntry(qormod::StudentID(qormod::WhichStudent));
                printing::UseStudentFont(false);
                job.AddReport(options);
                perCard.push_back(one.nsecsElapsed() / 1e6);
            }
        }
        runs.push_back(t.nsecsElapsed() / 1e6);
        reference.push_back(printText(referencePdf, text, textPages));
    }
    const QString pages = pdfPages(pdf);
    if (pages != QString::number(textPages))
        std::printf("warning: the reference has %d pages, the batch %s\n", textPages, qPrintable(pages));
    return {benchclass::Median(runs), benchclass::Median(perCard), benchclass::Median(reference), pages};
}

// The first page of the loaded student's report as lines of text.
std::vector<TextLine> pageText(const printing::ReportOptions& base)
{
    const QSizeF paper = qormod::PageSetup->fullRect(QPageLayout::Point).size();
    TextRecorder recorder(qRound(paper.width()), qRound(paper.height()));
    struct Sheet : printing::PageSource {
        TextRecorder& recorder;
        explicit Sheet(TextRecorder& recorder) : recorder(recorder) {}
        platform::Graphics& FirstPage() override
        {
            recorder.page = 1;
            return recorder;
        }
        platform::Graphics& NextPage() override
        {
            recorder.NextPage();
            return recorder;
        }
    } sheet(recorder);
    printing::ReportOptions options = base;
    options.pageWidth = recorder.Width();
    printing::DrawReport(sheet, options);
    std::vector<TextLine> first;
    for (const TextLine& line : recorder.recorded)
        if (line.page == 1)
            first.push_back(line);
    return first;
}

// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    void Watch(QWidget* widget)
    {
        painted = false;
        widget->installEventFilter(this);
    }
    void Wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool painted = false;
};

// The reference window: the page's lines drawn as plain text into a picture at the preview's
// resolution, shown at the place of the preview in a window of the print window's size.
class PlainPage : public QWidget {
public:
    PlainPage(const std::vector<TextLine>& lines, const QSize& size, const QRect& place)
        : canvas(this)
    {
        resize(size);
        canvas.setGeometry(place);
        const double resolution = frmReportPrint::PictureResolution;
        const QSizeF paper = qormod::PageSetup->fullRect(QPageLayout::Point).size();
        QImage picture((paper * resolution).toSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(resolution, resolution);
        for (const TextLine& line : lines) {
            painter.setFont(line.font);
            painter.drawText(QPointF(line.x, line.y), line.text);
        }
        painter.end();
        canvas.setPixmap(QPixmap::fromImage(picture.scaled(place.size(), Qt::KeepAspectRatioByExpanding)));
        canvas.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    QLabel canvas;
};

// The open class as a class of district's layout, report type type: its custom settings,
// ten subjects and marks in the first two terms for every student.
void districtClass(const QString& district, const QString& type)
{
    qormod::Custom = true;
    qormod::District = district;
    qormod::CustomDefault = type;
    qormod::CustomSchool = QStringLiteral("Harbourview Elementary");
    qormod::CustomTeacher = QStringLiteral("Ms. Rao");
    qormod::CustomPrincipal = QStringLiteral("Mr. Dunn");
    qormod::CustomGrade = QStringLiteral("5");
    qormod::CustomDivision = QStringLiteral("7");
    qormod::CustomYear = QStringLiteral("2025-2026");
    qormod::CustomTerm = QStringLiteral("2");
    const QStringList subjects = {"English Language Arts", "Mathematics", "Social Studies", "Science",
                                  "Physical Education", "Core French", "Health and Career Ed.", "Fine Arts",
                                  "Music", "Drama"};
    for (int i = 0; i < subjects.size(); ++i)
        qormod::CustomSubject(i + 1) = subjects.at(i);
    qormod::RecordDB = platform::Array<Stugrades>(0);
    for (int s = 1; s <= kStudents; ++s) {
        Stugrades r;
        r.GradesID = QStringLiteral("1%1").arg(s, 7, 10, QLatin1Char('0'));
        for (int i = 1; i <= subjects.size(); ++i) {
            r.T1Grade(i) = QStringLiteral("B ");
            r.T1Effort(i) = QStringLiteral("G");
            r.T2Grade(i) = QStringLiteral("C+");
            r.T2Effort(i) = QStringLiteral("S");
        }
        qormod::RecordDB.append(r);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchclass::MakeData(
        dir.path(),
        {kTopics, kComments, kStudents,
         QStringLiteral("{\\rtf1 An opening paragraph about the term, {\\b with some bold}, and more words.}"),
         QStringLiteral("A closing paragraph wishing the family a good summer."), QStringLiteral("Topic closing"),
         QStringLiteral("Used%1 shows skill number %2 in this area of the work this term.")});
    makeLogo(dir.path());
    benchclass::OpenClass(dir.path());
    qormod::QorProfile->GraphicPath = dir.path() + QStringLiteral("/logo.png");
    qormod::QorProfile->GraphicJust = QStringLiteral("Centre");
    qormod::QorProfile->GraphicHeight = 2;
    qormod::QorProfile->DefaultZoom = 1;
    qormod::GraphicIncluded = true;
    qormod::SetBuiltinFormats();
    qormod::PrintFormat = 1;
    qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    benchclass::LoadClassList();
    qormod::tbl = qormod::New<table>();

    // The batch: each student loaded, given its settings and drawn into the one job.
    printing::ReportOptions generic;
    generic.wf = 1;
    generic.logo = true;
    const BatchFigures plain = printBatch(dir.filePath(QStringLiteral("batch.pdf")), generic);

    // The same class in each district layout: its logo, ten subjects with marks for every
    // student, and attendance figures.
    QDir().mkpath(dir.path() + QStringLiteral("/Graphics"));
    qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
    for (const char* name : {"wht.pct", "alderbrook.pct", "tvj.pct", "FenmarkSD3a.pct"})
        QFile::copy(dir.path() + QStringLiteral("/logo.png"), dir.path() + QStringLiteral("/Graphics/") + QString::fromLatin1(name));
    printing::ReportOptions district;
    district.attendance = printing::AttendanceFigures{};
    district.attendance->absent.fill(1);
    district.attendance->late.fill(0);
    struct Layout {
        const char* name;
        const char* district;
        const char* type;
        bool legal;
    };
    std::vector<std::pair<const char*, BatchFigures>> cards;
    for (const Layout& l : {Layout{"Westhaven intermediate", "westhaven", "Intermediate", false},
                            Layout{"Alderbrook", "alderbrook", "Primary", false},
                            Layout{"TVJ intermediate", "tvj", "Intermediate", false},
                            Layout{"Fenmark intermediate", "fenmark", "Intermediate", true}}) {
        districtClass(QString::fromLatin1(l.district), QString::fromLatin1(l.type));
        // The Fenmark card is laid out on Legal paper.
        const QPageLayout before = *qormod::PageSetup;
        if (l.legal)
            qormod::PageSetup->setPageSize(QPageSize(QPageSize::Legal));
        cards.emplace_back(l.name, printBatch(dir.filePath(QString::fromLatin1(l.district) + QStringLiteral(".pdf")), district));
        *qormod::PageSetup = before;
    }
    qormod::Custom = false;

    // Opening the print window on one student, as the report window does, until its preview has
    // painted; against the same page as plain text drawn at the preview's resolution and shown
    // in a window of the same size until painted. Runs of each alternate.
    std::vector<double> opening, openingReference;
    int drawnTwice = 0;
    PaintWatch watch;
    for (int run = 0; run < 15; ++run) {
        qormod::WhichStudent = 1 + run % kStudents;
        printing::GetStudentData(false, QStringLiteral("bench"));
        qormod::anon = 0;
        qormod::INIdex = printing::FindReportEntry(qormod::StudentID(qormod::WhichStudent), true);
        const std::vector<TextLine> page = pageText(generic);
        QElapsedTimer t;
        t.start();
        frmReportPrint* w = frmReportPrint::instance();
        const qint64 drawn = w->buffer.isEmpty() ? 0 : w->buffer.front().cacheKey();
        watch.Watch(w->Canvas1);
        w->show();
        watch.Wait();
        opening.push_back(t.nsecsElapsed() / 1e6);
        // A drawing after the paint would make new pictures.
        bool passed = false;
        QMetaObject::invokeMethod(w, [&] { passed = true; }, Qt::QueuedConnection);
        while (!passed)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        drawnTwice += w->buffer.isEmpty() || w->buffer.front().cacheKey() != drawn;
        const QSize size = w->size();
        const QRect canvas = w->Canvas1->geometry();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        t.start();
        PlainPage reference(page, size, canvas);
        watch.Watch(&reference.canvas);
        reference.show();
        watch.Wait();
        openingReference.push_back(t.nsecsElapsed() / 1e6);
    }
    auto report = [](const char* what, const BatchFigures& f) {
        std::printf("print a batch of %d %s (%s pages) to one PDF: median %.0f ms of %d runs, %.1f ms per report; "
                    "the same pages as plain text through QPdfWriter: %.0f ms; ratio %.2f (target <= 2)\n",
                    kStudents, what, qPrintable(f.pages), f.batchMs, kRuns, f.perCard, f.referenceMs,
                    f.batchMs / f.referenceMs);
    };
    report("generic reports", plain);
    for (const auto& [name, f] : cards)
        report(qPrintable(QString::fromLatin1(name) + QStringLiteral(" cards")), f);
    const double o = benchclass::Median(opening);
    const double r = benchclass::Median(openingReference);
    std::printf("open the print window on one student until its preview has painted, on %s: median %.1f ms; the "
                "same page as plain text in a window of the same size: %.1f ms; ratio %.2f; drawn more than once in "
                "%d of %zu openings\n",
                qPrintable(QGuiApplication::platformName()), o, r, o / r, drawnTwice, opening.size());
    if (argc > 1) {
        const QDir keep(QString::fromLocal8Bit(argv[1]));
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.pdf")})) {
            QFile::remove(keep.filePath(name));
            QFile::copy(dir.filePath(name), keep.filePath(name));
        }
    }
    return 0;
}
