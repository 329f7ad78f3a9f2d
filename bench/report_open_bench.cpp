// Opening a student's report of 30 topics with 10 comments each in the report window, and
// moving to the next student: prints the median of each over repeated runs.
#include "classfolder/clist.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportloader.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopics = 30;
constexpr int kComments = 10;
constexpr int kStudents = 4;
constexpr int kRuns = 41;

void writeText(const QString& path, const QString& text)
{
    platform::WriteFileAtomic(platform::FolderItem(path), platform::Encode(text, platform::Encoding::WindowsANSI));
}

void makeData(const QString& root)
{
    QDir().mkpath(root + QStringLiteral("/Comments/Base"));
    QDir().mkpath(root + QStringLiteral("/Classes/Room"));
    QString topics = QStringLiteral("Quorlane 2.0\r1\r") + QString::number(kTopics) + QStringLiteral("\r");
    for (int t = 1; t <= kTopics; ++t) {
        topics += QStringLiteral("\"Topic %1\"\r%1\r%1\r%2\r").arg(t).arg(kComments);
        QString comments;
        for (int c = 1; c <= kComments; ++c)
            comments += QStringLiteral("\"[name] shows skill number %1 in this area.\"\r").arg(c);
        writeText(root + QStringLiteral("/Comments/Base/%1.txt").arg(t), comments);
    }
    writeText(root + QStringLiteral("/Comments/Base/Topics.txt"), topics);

    ClassList list;
    list.signature = CListSignature;
    for (int s = 1; s <= kStudents; ++s) {
        const QString id = QStringLiteral("1000000%1").arg(s);
        list.students.append(CListStudent{id, QStringLiteral("Surname%1").arg(s), QStringLiteral("First%1").arg(s),
                                          QStringLiteral("Used%1").arg(s), QStringLiteral("F"), QStringLiteral("5"),
                                          QString(), QStringLiteral("Base")});
        stufile::Report r;
        r.nameLine = QStringLiteral("Used%1 Surname%1").arg(s);
        r.cbVersion = 1;
        r.head = QStringLiteral("{\\rtf1 opening\nof the report}");
        for (int t = 1; t <= kTopics; ++t) {
            stufile::Topic topic{t, QStringLiteral("TTopic %1").arg(t), QStringLiteral("Topic opening"), {}, QString()};
            for (int c = 1; c <= kComments; ++c)
                topic.comments.append(stufile::Comment{c, QStringLiteral("Used%1 shows skill number %2 in this area.").arg(s).arg(c)});
            r.topics.append(topic);
        }
        platform::WriteFileAtomic(platform::FolderItem(root + QStringLiteral("/Classes/Room/") + stufile::FileName(id)),
                                  stufile::write(r));
    }
    WriteClassList(platform::FolderItem(root + QStringLiteral("/Classes/Room/CList.txt")), list);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    makeData(dir.path());

    qormod::ResetState();
    qormod::SEP = QStringLiteral("/");
    qormod::QorPath = dir.path() + QStringLiteral("/");
    qormod::ClassPath = dir.path() + QStringLiteral("/Classes");
    qormod::CommentsPath = dir.path() + QStringLiteral("/Comments");
    qormod::QorClass = QStringLiteral("Room");
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    LoadClassListIntoModule(ReadClassList(platform::FolderItem(qormod::ClassPath + QStringLiteral("/Room/CList.txt"))));
    qormod::MakeMasterList();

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
    std::printf("open a 30-topic x 10-comment report: median %.2f ms (target < 20 ms)\n", median(open));
    std::printf("move to the next student:           median %.2f ms (target < 20 ms)\n", median(next));
    delete w;
    return 0;
}
