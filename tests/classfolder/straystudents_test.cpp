#include "classfolder/straystudents.h"
#include "support/support.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::FolderItem;

namespace {

// Where no backup lists a report file, its entry comes from the report's own name line and the
// comment base most of the class uses; a report that names nobody, or whose entry would take a
// listed student's file, is left out, and so is a file that does not begin as a report does.
TEST(StrayStudents, EntriesFromTheReportsOwnNames)
{
    QTemporaryDir dir;
    const QString room = dir.filePath(QStringLiteral("Room/"));
    ClassList list;
    list.signature = CListSignature;
    list.students << CListStudent{"10234568", "Chan", "Bo", "Bo", "M", "4", "", "Grade 4"}
                  << CListStudent{"C2", "Moe", "Cy", "Cy", "", "", "", "Other"}
                  << CListStudent{"D3", "Ray", "Dee", "Dee", "", "", "", "Grade 4"};
    for (const auto& [file, nameLine] : std::vector<std::pair<const char*, const char*>>{
             {"10234568.stu", "Bo Chan"},              // listed
             {"A1.STU", "Mary Ann van Dyke"},          // the first word is the used name
             {"L2.stu", "Lou Park~Div 7~Mr Hay"},      // a special-programs name line
             {"T3.stu", "NEWFROMTEMPLATE~Div 7~Hay"}, // made from a template, never named
             {"E4.stu", ""},                          // names nobody
             {"X10234568.stu", "Bo Chan"}})           // the same file as a listed ID's
        qortest::writeFile(room + QLatin1String(file), "\"" + QByteArray(nameLine) + "\"\r1\r");
    // Damaged bytes, and a name line that is not between quotes: no name to offer.
    qortest::writeFile(room + QLatin1String("J5.stu"), QByteArray("\x8f\xa3\xd2 l\xaa\xaeS\r\x01\xff", 11));
    qortest::writeFile(room + QLatin1String("K6.stu"), "\xef\xbb\xbf\"Kim Bo\"\r1\r");

    const QList<straystudents::Stray> found = straystudents::Find(FolderItem(room), list, FolderItem());
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].fileName, QStringLiteral("A1.STU"));
    EXPECT_EQ(found[0].Shown(), QStringLiteral("Mary Ann van Dyke"));
    const CListStudent& mary = found[0].entry;
    EXPECT_EQ(QStringList({mary.ID, mary.Surname, mary.Firstname, mary.Used, mary.CBase}),
              QStringList({"A1", "Ann van Dyke", "Mary", "Mary", "Grade 4"}));
    EXPECT_EQ(found[1].fileName, QStringLiteral("L2.stu"));
    EXPECT_EQ(found[1].Shown(), QStringLiteral("Lou Park"));
}

} // namespace
