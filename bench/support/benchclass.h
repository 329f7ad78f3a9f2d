#pragma once
// A class folder "Room" of generated students and their comment base "Base", for the
// benchmarks that open or print reports, and the module set-up that opens it.
#include "classfolder/clist.h"
#include "platform/folderitem.h"
#include "platform/textstream.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace benchclass {

struct Shape {
    int topics;
    int comments;
    int students;
    QString head;         // every report's opening text
    QString foot;         // its closing text
    QString topicFoot;    // every topic's closing text
    QString commentText;  // %1 the name used, %2 the comment's number
};

inline void WriteText(const QString& path, const QString& text)
{
    platform::WriteFileAtomic(platform::FolderItem(path), platform::Encode(text, platform::Encoding::WindowsANSI));
}

// Student s (from 1) has the ID "1" followed by s in seven digits.
inline void MakeData(const QString& root, const Shape& shape)
{
    QDir().mkpath(root + QStringLiteral("/Comments/Base"));
    QDir().mkpath(root + QStringLiteral("/Classes/Room"));
    QString topics = QStringLiteral("Quorlane 2.0\r1\r") + QString::number(shape.topics) + QStringLiteral("\r");
    for (int t = 1; t <= shape.topics; ++t) {
        topics += QStringLiteral("\"Topic %1\"\r%1\r%1\r%2\r").arg(t).arg(shape.comments);
        QString comments;
        for (int c = 1; c <= shape.comments; ++c)
            comments += QStringLiteral("\"[name] shows skill number %1 in this area.\"\r").arg(c);
        WriteText(root + QStringLiteral("/Comments/Base/%1.txt").arg(t), comments);
    }
    WriteText(root + QStringLiteral("/Comments/Base/Topics.txt"), topics);

    ClassList list;
    list.signature = CListSignature;
    for (int s = 1; s <= shape.students; ++s) {
        const QString id = QStringLiteral("1%1").arg(s, 7, 10, QLatin1Char('0'));
        list.students.append(CListStudent{id, QStringLiteral("Surname%1").arg(s), QStringLiteral("First%1").arg(s),
                                          QStringLiteral("Used%1").arg(s), QStringLiteral("F"), QStringLiteral("5"),
                                          QString(), QStringLiteral("Base")});
        stufile::Report r;
        r.nameLine = QStringLiteral("Used%1 Surname%1").arg(s);
        r.cbVersion = 1;
        r.head = shape.head;
        r.foot = shape.foot;
        for (int t = 1; t <= shape.topics; ++t) {
            stufile::Topic topic{t, QStringLiteral("TTopic %1").arg(t), QStringLiteral("Topic opening"), {},
                                 shape.topicFoot};
            for (int c = 1; c <= shape.comments; ++c)
                topic.comments.append(stufile::Comment{c, shape.commentText.arg(s).arg(c)});
            r.topics.append(topic);
        }
        platform::WriteFileAtomic(platform::FolderItem(root + QStringLiteral("/Classes/Room/") + stufile::FileName(id)),
                                  stufile::write(r));
    }
    WriteClassList(platform::FolderItem(root + QStringLiteral("/Classes/Room/CList.txt")), list);
}

// Opens the class made in root as the class folder window leaves it entered.
inline void OpenClass(const QString& root)
{
    qormod::ResetState();
    qormod::SEP = QStringLiteral("/");
    qormod::QorPath = root + QStringLiteral("/");
    qormod::ClassPath = root + QStringLiteral("/Classes");
    qormod::CommentsPath = root + QStringLiteral("/Comments");
    qormod::QorClass = QStringLiteral("Room");
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
}

inline void LoadClassList()
{
    LoadClassListIntoModule(ReadClassList(platform::FolderItem(qormod::ClassPath + QStringLiteral("/Room/CList.txt"))));
    qormod::MakeMasterList();
}

// A program folder and a preferences folder of the benchmark's own, gone when it ends.
struct Folders {
    Folders()
    {
        platform::SetProgramFolder(program.path());
        platform::SetPreferencesFolder(prefs.path());
    }
    QString root() const { return program.path(); }
    QTemporaryDir program;
    QTemporaryDir prefs;
};

// Opens the class made in root, its class list loaded, as the class folder window enters it.
inline void EnterClass(const QString& root)
{
    OpenClass(root);
    qormod::DefClassPath = qormod::ClassPath;
    qormod::DefaultClass = qormod::QorClass;
    LoadClassList();
}

// Says what went wrong; the benchmark's exit code.
inline int Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// The middle value; of an even count, the mean of the two middle ones.
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t half = v.size() / 2;
    return v.size() % 2 ? v[half] : (v[half - 1] + v[half]) / 2;
}

} // namespace benchclass
