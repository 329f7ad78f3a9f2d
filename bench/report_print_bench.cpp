// Printing a batch of 35 students (8 topics of 6 comments each, opening and closing texts, a
// logo) into one PDF as the print window's batch run does, in the generic layout and in each
// district layout (Westhaven, Alderbrook, TVJ and Fenmark, with grades of 10 subjects and
// attendance where the layout has them, two pages or more each), and opening the print
// window's preview of one student: prints the median time per batch, per report and per
// opening.
#include "printing/frmreportprint.h"
#include "printing/printsettings.h"
#include "printing/reportdata.h"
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
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopics = 8;
constexpr int kComments = 6;
constexpr int kStudents = 35;
constexpr int kRuns = 5;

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
    QString pages;
};

// Prints the whole class to one PDF as the print window's batch run does, kRuns times.
BatchFigures printBatch(const QString& pdf, const printing::ReportOptions& options)
{
    std::vector<double> runs;
    std::vector<double> perCard;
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
    }
    return {benchclass::Median(runs), benchclass::Median(perCard), pdfPages(pdf)};
}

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

    // Opening the preview of one student, as the report window does.
    std::vector<double> opening;
    for (int run = 0; run < 15; ++run) {
        qormod::WhichStudent = 1 + run % kStudents;
        printing::GetStudentData(false, QStringLiteral("bench"));
        qormod::anon = 0;
        QElapsedTimer t;
        t.start();
        frmReportPrint* w = frmReportPrint::instance();
        opening.push_back(t.nsecsElapsed() / 1e6);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("print a batch of %d reports (%s pages) to one PDF: median %.0f ms of %d runs, median %.1f ms per report (target: batch < 3000 ms)\n",
                kStudents, qPrintable(plain.pages), plain.batchMs, kRuns, plain.perCard);
    for (const auto& [name, f] : cards)
        std::printf("print a batch of %d %s cards (%s pages) to one PDF: median %.0f ms of %d runs, median %.1f ms per card (target: batch < 3000 ms)\n",
                    kStudents, name, qPrintable(f.pages), f.batchMs, kRuns, f.perCard);
    std::printf("open the print window's preview of one student: median %.1f ms (target < 100 ms)\n", benchclass::Median(opening));
    return 0;
}
