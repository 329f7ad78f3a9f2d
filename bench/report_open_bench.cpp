// Opening a student's report of 30 topics with 10 comments each and an opening of about 30 KB of
// RTF as the teacher does it: from choosing the student in the class folder window to the report
// window shown on the X server's screen, which is built anew on every open; and moving to the
// next student in the report window, until that student is shown. Prints the median and the
// worst of each over repeated runs. Run on a display server (bench/report_open_bench.sh starts
// one).
#include "classfolder/frmsr1.h"
#include "platform/folderitem.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "support/benchclass.h"
#include "support/screenframe.h"
#include "text/rtfform.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int kTopics = 30;
constexpr int kComments = 10;
constexpr int kStudents = 4;
constexpr int kRuns = 41;

// The processor time of all the program's threads, in milliseconds: what the open costs
// whatever else the machine runs.
double CpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// An opening as the editor writes one, of about that many bytes: paragraphs with a few words
// bold or italic.
QString Opening(qsizetype bytes)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    for (int n = 0; n % 4 != 0 || RtfForm::Write(document).size() < bytes; ++n) {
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const benchclass::Folders dir;
    const QString opening = Opening(30 * 1024);
    benchclass::MakeData(dir.root(), {kTopics, kComments, kStudents, opening,
                                      QString(), QString(), QStringLiteral("Used%1 shows skill number %2 in this area.")});
    benchclass::EnterClass(dir.root());

    frmSR1* classWindow = frmSR1::instance();
    classWindow->show();
    QApplication::processEvents();
    if (classWindow->lstFiles->count() != kStudents)
        return benchclass::Fail("the class folder window does not list the class");

    std::vector<double> open, openCpu, next;
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        const int row = i % kStudents;
        classWindow->lstFiles->setCurrentRow(row);
        const QImage before = screenframe::OnScreen();
        const double cpu = CpuMs();
        t.start();
        // As a click on the row: the list opens a student on a click or Return, not on a move.
        emit classWindow->lstFiles->clicked(classWindow->lstFiles->model()->index(row, 0));
        const bool shown = screenframe::WaitShown([] { return frmSR2::exists() ? frmSR2::instance() : nullptr; },
                                                  before, t, 10000);
        open.push_back(t.nsecsElapsed() / 1e6);
        openCpu.push_back(CpuMs() - cpu);
        if (!shown || !frmSR2::exists() || qormod::SFilesUsed != kTopics ||
            frmSR2::instance()->lstTOPICS->count() != kTopics)
            return benchclass::Fail("the report did not open");

        frmSR2* w = frmSR2::instance();
        const int student = qormod::WhichStudent;
        const QImage report = screenframe::OnScreen();
        t.start();
        w->cmdNextStu_Action(1);
        const bool nextShown = screenframe::WaitShown(screenframe::Area(w), report, t, 10000);
        next.push_back(t.nsecsElapsed() / 1e6);
        if (!nextShown || qormod::WhichStudent == student || qormod::SFilesUsed != kTopics)
            return benchclass::Fail("the next student did not load");

        // Back to the class folder window; the report window goes.
        w->cmdcancel_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (frmSR2::exists() || !classWindow->isVisible())
            return benchclass::Fail("the report window did not close");
    }
    std::printf("choose a student to a new 30-topic x 10-comment report window with a %lld-byte "
                "opening shown on screen, on %s, %d runs: median %.2f ms, worst %.2f ms (target < 20 ms), processor time median %.2f ms\n",
                qlonglong(opening.size()), qPrintable(QGuiApplication::platformName()), kRuns, benchclass::Median(open), *std::max_element(open.begin(), open.end()), benchclass::Median(openCpu));
    // The first open also loads what Qt keeps afterwards (fonts, glyphs, style pictures): the worst case.
    std::printf("the first of them: %.2f ms, processor time %.2f ms\n", open.front(), openCpu.front());
    std::printf("move to the next student in the report window until shown: median %.2f ms, worst %.2f ms (target < 20 ms)\n",
                benchclass::Median(next), *std::max_element(next.begin(), next.end()));
    delete classWindow;
    return 0;
}
