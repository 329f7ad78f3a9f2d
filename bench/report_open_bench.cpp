// Opening a student's report of 30 topics with 10 comments each in the report window, and
// moving to the next student: prints the median of each over repeated runs.
#include "shared/qormod.h"
#include "support/benchclass.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopics = 30;
constexpr int kComments = 10;
constexpr int kStudents = 4;
constexpr int kRuns = 41;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchclass::MakeData(dir.path(), {kTopics, kComments, kStudents, QStringLiteral("{\\rtf1 opening\nof the report}"),
                                      QString(), QString(), QStringLiteral("Used%1 shows skill number %2 in this area.")});
    benchclass::OpenClass(dir.path());
    benchclass::LoadClassList();

    const studentreport::LoadWarnings none{[] { return true; }, [](int) { return true; }};
    studentreport::LoadStudent(1, none, QStringLiteral("bench"));
    frmSR2* w = frmSR2::instance();
    w->show();

    std::vector<double> open, next;
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        t.start();
        const auto outcome = studentreport::LoadStudent(1 + i % kStudents, none, QStringLiteral("bench"));
        w->Event_Open();
        open.push_back(t.nsecsElapsed() / 1e6);
        if (outcome != studentreport::LoadOutcome::Loaded || qormod::SFilesUsed != kTopics ||
            w->lstTOPICS->count() != kTopics) {
            std::fprintf(stderr, "the report did not load\n");
            return 1;
        }
        t.start();
        w->cmdNextStu_Action(1);
        next.push_back(t.nsecsElapsed() / 1e6);
        if (qormod::WhichStudent == 1 + i % kStudents || qormod::SFilesUsed != kTopics) {
            std::fprintf(stderr, "the next student did not load\n");
            return 1;
        }
    }
    std::printf("open a 30-topic x 10-comment report: median %.2f ms (target < 20 ms)\n", benchclass::Median(open));
    std::printf("move to the next student:           median %.2f ms (target < 20 ms)\n", benchclass::Median(next));
    delete w;
    return 0;
}
