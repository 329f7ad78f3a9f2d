// The print preview of a student's report as the teacher opens it: from the click on "View or
// Print" in the report window to the print window's page shown on the X server's screen, for
// reports of 1, 16 and 169 pages (openings of a few words, 103 KB and 1.1 MB of RTF, and a few
// topics). The window reads what it needs of the student's data inside the clock, as on the
// teacher's click. The floor is the one-page report opened the same way. Runs of each length
// alternate; prints the medians and each one's ratio to the floor, the pages counted and the
// time from the click until the count was known, and the longest the window went without handling its events from the first frame until the page
// count was known. Run on a display server (bench/report_preview_bench.sh starts one).
#include "classfolder/frmsr1.h"
#include "printing/frmreportprint.h"
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "support/benchclass.h"
#include "support/benchwindows.h"
#include "support/screenframe.h"
#include "text/rtfform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

// An opening as the editor writes one, of about that many bytes.
QString Opening(qsizetype bytes)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    qsizetype perParagraph = 0;
    for (int n = 0;; ++n) {
        if ((n < 8 || n % 8 == 0) && (perParagraph == 0 || n * perParagraph >= bytes * 97 / 100)) {
            const qsizetype size = RtfForm::Write(document).size();
            if (size >= bytes)
                break;
            if (n > 0)
                perParagraph = size / n;
        }
        if (n > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("This term [name] has worked "), plain);
        cursor.insertText(QStringLiteral("steadily"), bold);
        cursor.insertText(QStringLiteral(" in every subject, and [his] "), plain);
        cursor.insertText(QStringLiteral("reading"), italic);
        cursor.insertText(QStringLiteral(" in particular has come on well. [name] takes part in discussions and "
                                         "helps others in the class."), plain);
    }
    return QString::fromLatin1(RtfForm::Write(document));
}

// One opening of the print window from the click, timed until its page was shown, and
// the longest stall after that until the page count was known.
class Opener : public QObject {
public:
    struct Times {
        double painted;
        double stall;
        int pages;
        double counted;
    };

    Times Open(frmSR2* report)
    {
        painted = false;
        shown = false;
        stall = 0;
        window = nullptr;
        before = screenframe::OnScreen();
        qApp->installEventFilter(this);
        clock.start();
        report->cmdPrint->click();
        qApp->removeEventFilter(this);
        ticks.stop();
        return {paintedAt, stall, pages, countedAt};
    }

    Opener()
    {
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        connect(&ticks, &QTimer::timeout, this, [this] {
            stall = std::max(stall, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
            if (!shown && screenframe::Shows(screenframe::Area(window->Canvas1), before)) {
                shown = true;
                paintedAt = clock.nsecsElapsed() / 1e6;
            }
            // The count is known once the label shows it.
            if ((shown && window->PagesCounted()) || clock.elapsed() > 120000) {
                countedAt = clock.nsecsElapsed() / 1e6;
                pages = window->pages;
                ticks.stop();
                window->cmdExit->click();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !window)
            window = dynamic_cast<frmReportPrint*>(watched);
        if (event->type() == QEvent::Paint && window && !painted && watched == window->Canvas1) {
            painted = true;
            QTimer::singleShot(0, this, [this] {
                sinceTick.start();
                ticks.start();
            });
        }
        return false;
    }

private:
    frmReportPrint* window = nullptr;
    bool painted = false;
    bool shown = false;
    QImage before;
    double paintedAt = 0;
    double countedAt = 0;
    double stall = 0;
    int pages = 0;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer ticks;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The program's own dialogs, as the teacher meets them.
    platform::InstallSystemDialogs();
    const benchclass::Folders dir;
    benchclass::MakeData(dir.root(), {3, 3, 1, QStringLiteral("{\\rtf1 An opening paragraph about the term.}"),
                                      QStringLiteral("A closing paragraph wishing the family a good summer."),
                                      QString(), QStringLiteral("Used%1 shows skill number %2 in this area.")});
    benchclass::EnterClass(dir.root());
    qormod::QorProfile->DefaultZoom = 1;
    qormod::SetBuiltinFormats();
    qormod::PrintFormat = 1;

    frmSR2* report = benchclass::OpenFirstReport();
    if (!report)
        return benchclass::Fail("the report did not open");

    struct Length {
        const char* name;
        QString opening;
        std::vector<double> times;
        std::vector<double> counts;
        double stall = 0;
        int pages = 0;
    };
    std::vector<Length> lengths;
    lengths.push_back({"a one-page report", qormod::Shead, {}, {}});
    lengths.push_back({"a report with a 103 KB opening", Opening(103 * 1024), {}, {}});
    lengths.push_back({"a report with a 1.1 MB opening", Opening(1144 * 1024), {}, {}});
    Opener opener;
    for (int i = 0; i < kRuns; ++i)
        for (Length& l : lengths) {
            qormod::Shead = l.opening;
            // The report as saved: View or Print goes straight to the preview.
            qormod::ExitSafe = true;
            const Opener::Times t = opener.Open(report);
            l.times.push_back(t.painted);
            l.counts.push_back(t.counted);
            l.stall = std::max(l.stall, t.stall);
            l.pages = t.pages;
        }
    const double floor = benchclass::Median(lengths.front().times);
    std::printf("from the click on \"View or Print\" in the report window to the print window's page shown on "
                "screen, on %s, median of %d runs; the floor is the one-page report opened the same way "
                "(%.1f ms):\n",
                qPrintable(QGuiApplication::platformName()), kRuns, floor);
    bool met = true;
    for (const Length& l : lengths) {
        const double m = benchclass::Median(l.times);
        met = met && m / floor <= 2;
        std::printf("  %s (%d pages, %lld bytes): %.1f ms, ratio %.2f (target <= 2); the count known after %.0f ms; "
                    "longest stall after the first frame until the page count showed %.0f ms\n",
                    l.name, l.pages, qlonglong(l.opening.size()), m, m / floor, benchclass::Median(l.counts), l.stall);
    }
    std::printf("%s\n", met ? "every target met" : "missed a target");
    report->close();
    delete frmSR1::instance();
    return 0;
}
