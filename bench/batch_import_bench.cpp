// Batch import of one topic of 10 comments from a class of 35 students into another class of
// 35 students with the same IDs, every report file rewritten: the OK button's run, from the
// first source report read to the last destination report replaced. Prints the median over
// repeated runs.
#include "commentbase/batchimport.h"
#include "platform/folderitem.h"
#include "shared/qormod.h"
#include "support/benchclass.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopics = 10;
constexpr int kComments = 10;
constexpr int kStudents = 35;
constexpr int kRuns = 21;

int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir prefs;
    platform::SetProgramFolder(dir.path());
    platform::SetPreferencesFolder(prefs.path());
    benchclass::MakeData(dir.path(), {kTopics, kComments, kStudents, QStringLiteral("Opening of the report"),
                                      QStringLiteral("Closing of the report"), QStringLiteral("Topic closing"),
                                      QStringLiteral("Used%1 shows skill number %2 in this area.")});
    // The destination: the same students in a second class, whose reports the import rewrites.
    platform::FolderItem room(dir.path() + QStringLiteral("/Classes/Room"));
    QDir().mkpath(dir.path() + QStringLiteral("/Classes/Dest"));
    for (platform::FolderItem f : room.Children())
        if (!f.CopyFileTo(platform::FolderItem(dir.path() + QStringLiteral("/Classes/Dest/") + f.Name())))
            return Fail("the destination class could not be made");
    benchclass::OpenClass(dir.path());
    qormod::QorClass = QStringLiteral("Dest");
    qormod::BULLET = QString(QChar(0x00B7));

    batchimport::BatchImport b;
    b.toclasspath = qormod::ClassPath;
    b.toclass = qormod::QorClass;
    b.tocommentspath = qormod::CommentsPath;
    b.frompath = qormod::ClassPath;
    b.frompath2 = qormod::CommentsPath;
    b.fromclass = QStringLiteral("Room");
    if (!b.GetToStudents() || !b.GetToCBases() ||
        b.ReadFromClass(b.fromclass) != batchimport::BatchImport::FromClass::Read)
        return Fail("the classes could not be read");
    b.fromCBase = QStringLiteral("Base");
    if (!b.BatchGetFromTopics() || b.fromTopics.size() != kTopics)
        return Fail("the source comment base could not be read");
    b.fromSTopicSel = 1;

    std::vector<double> runs;
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        b.marked.clear();
        t.start();
        const batchimport::BatchImport::RunResult run = b.Run();
        runs.push_back(t.nsecsElapsed() / 1e6);
        if (run.refused || b.marked.size() != kStudents)
            return Fail("the import did not write every student");
    }
    std::printf("batch import of one 10-comment topic, 35 students into 35 (every report rewritten): median %.2f ms "
                "(target < 1000 ms)\n",
                benchclass::Median(runs));
    return 0;
}
