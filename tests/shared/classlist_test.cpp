/*
 * Checks three things: the sorted class list made from the student arrays, the warning about an
 * old master file, and the copy of a class list kept in a separate folder. The list tests fill the
 * arrays through setClass, choose an order in QorProfile and SplitGrades, run MakeMasterList and
 * read the result back from MasterList or CListDisplayRows. All this state is global, so the
 * fixtures reset it before and after a test. The file tests work in a Sandbox and state the
 * message boxes they expect in a DialogScript before the call.
 */
#include "shared/qormod.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace qormod;

namespace {

// One student as UTF-8 text, so that a test can write a whole class as nested braces.
struct Row {
    const char* surname;
    const char* used;
    const char* grade;
};

class ClassListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState();
        // The tests write to QorProfile->ClassListDisplay, so a profile must exist before a test
        // body runs.
        QorProfile = New<profile>();
    }
    void TearDown() override { ResetState(); }

    // Students stand at 1 to StudentCount: the index is raised before the first write, so element
    // 0 is left alone. An empty list sets the count to 0 and writes nothing.
    static void setClass(std::initializer_list<Row> rows)
    {
        StudentCount = static_cast<int>(rows.size());
        // One index means one student across all three arrays, so they are sized together.
        for (auto* a : {&StudentSurname, &StudentUsed, &StudentGrade})
            a->redim(StudentCount);
        int i = 0;
        for (const Row& r : rows) {
            ++i;
            StudentSurname(i) = QString::fromUtf8(r.surname);
            StudentUsed(i) = QString::fromUtf8(r.used);
            StudentGrade(i) = QString::fromUtf8(r.grade);
        }
    }
};

TEST_F(ClassListTest, FirstNameOrderUnlessLastnameIsAsked)
{
    // The names are chosen so that the two orders differ: Ann comes before Bob, but Jones before
    // Smith.
    setClass({{"Smith", "Ann", "4"}, {"Jones", "Bob", "4"}});
    // An empty or unknown order counts as first name order.
    for (const char* order : {"Firstname", "", "whatever"}) {
        QorProfile->ClassListDisplay = QString::fromLatin1(order);
        MakeMasterList();
        EXPECT_EQ(CListDisplayRows(), QStringList({"Ann Smith", "Bob Jones"})) << order;
    }
    QorProfile->ClassListDisplay = QStringLiteral("LASTNAME");
    MakeMasterList();
    EXPECT_EQ(CListDisplayRows(), QStringList({"Jones, Bob", "Smith, Ann"}));
    // An entry is the display text, a tilde and the student's index. Jones was entered second,
    // hence ~2, though the entry itself stands first.
    EXPECT_EQ(MasterList(1), QStringLiteral("Jones, Bob~2"));
    EXPECT_EQ(MasterList(0), QString());
}

TEST_F(ClassListTest, TwoGradeLevelsSortByGradeWhenAsked)
{
    // Jones is in the higher grade, so sorting by grade puts Smith first, against the order of the
    // surnames.
    setClass({{"Smith", "Ann", "4"}, {"Jones", "Bob", "5"}});
    QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    SplitGrades = true;
    MakeMasterList();
    EXPECT_TRUE(splitclass);
    EXPECT_EQ(CListDisplayRows(), QStringList({"4-Smith, Ann", "5-Jones, Bob"}));

    QorProfile->ClassListDisplay = QString();
    MakeMasterList();
    EXPECT_EQ(CListDisplayRows(), QStringList({"4-Ann Smith", "5-Bob Jones"}));

    // The class still has two grades, but without SplitGrades neither the order nor the text shows
    // them.
    SplitGrades = false;
    QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    MakeMasterList();
    EXPECT_EQ(CListDisplayRows(), QStringList({"Jones, Bob", "Smith, Ann"}));
}

TEST_F(ClassListTest, TemplatesNeitherSplitTheClassNorTakeAGrade)
{
    // The students share grade 4 and only the templates have K and 7, so splitclass would turn
    // true if a template's grade counted. The two spellings show that letter case does not matter.
    // An empty used name leaves the surname without a comma.
    setClass({{"Template 1", "", "K"}, {"Smith", "Ann", "4"}, {"Lee", "Tom", "4"}, {"template 2", "", "7"}});
    SplitGrades = true;
    QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    MakeMasterList();
    EXPECT_FALSE(splitclass);
    EXPECT_EQ(CListDisplayRows(), QStringList({"Lee, Tom", "Smith, Ann", "Template 1", "template 2"}));
}

TEST_F(ClassListTest, OrderPinnedByTheWholeEntry)
{
    // "~" sorts after the letters: a shorter display text that starts another comes after
    // it, equal texts fall into the order of their index read as text, and grades sort as text.
    setClass({{"Lee", "Ann", "9"}, {"Lee", "Anna", "9"}, {"X", "", "9"}, {"Kim", "Jo", "10"}});
    // Enlarges the class from 4 to 12 by hand. The first four students must survive redim, as the
    // checks on the Lee rows rely on them.
    StudentCount = 12;
    for (auto* a : {&StudentSurname, &StudentUsed, &StudentGrade})
        a->redim(12);
    for (int i = 5; i <= 12; ++i) {
        StudentSurname(i) = QStringLiteral("Template");
    }
    QorProfile->ClassListDisplay = QStringLiteral("Lastname");
    MakeMasterList();
    const QStringList rows = CListDisplayRows();
    // The entries are "Lee, Anna~2" and "Lee, Ann~1". They part at the ninth character, where "a"
    // sorts before "~".
    EXPECT_LT(rows.indexOf("Lee, Anna"), rows.indexOf("Lee, Ann"));
    // The equal texts belong to students 5 to 12. Read as text, 10 comes before 5, so the first
    // Template row is student 10. Rows count from 0 and entries from 1, hence the + 1.
    EXPECT_EQ(MasterList(rows.indexOf("Template") + 1), QStringLiteral("Template~10"));

    SplitGrades = true;
    MakeMasterList();
    EXPECT_TRUE(splitclass);
    // As text "10-" sorts before "9-", because only the first character decides.
    EXPECT_EQ(CListDisplayRows().first(), QStringLiteral("10-Kim, Jo"));
}

TEST_F(ClassListTest, EmptyClassLeavesOnlyElementZero)
{
    setClass({});
    MakeMasterList();
    EXPECT_EQ(MasterList.ubound(), 0);
    EXPECT_TRUE(CListDisplayRows().isEmpty());
}

TEST_F(ClassListTest, HandsTheRowsAndTheSplitToTheDisplay)
{
    qortest::DialogScript script;
    setClass({{"Smith", "Ann", "4"}, {"Jones", "Bob", "5"}});
    QStringList shown;
    bool split = false;
    // MakeMasterList is not called here: MakeCListDisplay builds the list itself and passes it to
    // the callback. SplitGrades is not set either, so the rows carry no grade, yet the flag still
    // tells of two grades.
    MakeCListDisplay([&](const QStringList& rows, bool s) {
        shown = rows;
        split = s;
    });
    EXPECT_EQ(shown, QStringList({QStringLiteral("Ann Smith"), QStringLiteral("Bob Jones")}));
    EXPECT_TRUE(split);
}

TEST(FileAgeDays, CountsCalendarDaysAcrossYearsAndLeapDays)
{
    // 31 days to April 1, 30 more to May 1 and 29 more to May 30 make 90.
    EXPECT_EQ(FileAgeDays(QDate(2024, 3, 1), QDate(2024, 5, 30)), 90);
    // A leap year's last days are days too.
    EXPECT_EQ(FileAgeDays(QDate(2024, 12, 31), QDate(2025, 1, 1)), 1);
    EXPECT_EQ(FileAgeDays(QDate(2024, 12, 1), QDate(2025, 1, 1)), 31);
    EXPECT_EQ(FileAgeDays(QDate(2020, 12, 31), QDate(2021, 1, 1)), 1);
    EXPECT_EQ(FileAgeDays(QDate(2024, 2, 1), QDate(2024, 3, 1)), 29);
    // 30 days to the end of 2023, the 366 of 2024 and 10 in January.
    EXPECT_EQ(FileAgeDays(QDate(2023, 12, 1), QDate(2025, 1, 10)), 10 + 366 + 30);
    EXPECT_EQ(FileAgeDays(QDate(2022, 12, 1), QDate(2023, 1, 10)), 40);
    EXPECT_EQ(FileAgeDays(QDate(2025, 3, 1), QDate(2025, 3, 31)), 30);
    EXPECT_EQ(FileAgeDays(QDate(2025, 3, 1), QDate(2025, 4, 1)), 31);
    // A date that lies ahead gives a negative age, not its absolute value.
    EXPECT_EQ(FileAgeDays(QDate(2025, 5, 1), QDate(2025, 4, 1)), -30);
}

TEST(CheckMasterdatdate, WarnsOnlyPastNinetyDays)
{
    // There is no fixture here, so the test resets the globals itself, at the start and at the
    // end.
    ResetState();
    qortest::Sandbox box;
    QorPath = box.programPath() + QStringLiteral("/");
    DistrictMasterFile = QStringLiteral("Master.dat");
    // The stored name differs from DistrictMasterFile in letter case only, and must still be
    // found.
    box.write(QStringLiteral("master.DAT"), "x");
    QFile file(box.programPath() + QStringLiteral("/master.DAT"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    {
        // Within the same year the day count is exact; choose "today" so 90 days fit.
        const QDate today = QDate::currentDate();
        // Day 92 less 90 is day 2 of the same year. Earlier in the year this half is skipped.
        if (today.dayOfYear() > 91) {
            file.setFileTime(QDateTime(today.addDays(-90), QTime(12, 0)), QFileDevice::FileModificationTime);
            qortest::DialogScript quiet;
            CheckMasterdatdate();
            EXPECT_TRUE(quiet.messages().isEmpty());
        }
    }
    // 400 days back is past the limit on whatever day the test runs.
    file.setFileTime(QDateTime(QDate::currentDate().addDays(-400), QTime(12, 0)), QFileDevice::FileModificationTime);
    file.close();
    qortest::DialogScript script;
    // The text is only the start of the message, which goes on with the date and the age.
    script.expectMsgBox(QStringLiteral("The Master.dat file on this computer was created on "), true);
    CheckMasterdatdate();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(QStringLiteral("\nThat was ")));
    EXPECT_TRUE(script.messages().first().endsWith(
        QStringLiteral(" days ago.\n\nPerhaps it's time to update the Master.dat file before QuorlaneXQ class "
                       "folders are created.\n")));

    // Where the master file does not exist there is no age to warn about.
    DistrictMasterFile = QStringLiteral("gone.dat");
    qortest::DialogScript none;
    CheckMasterdatdate();
    ResetState();
}

class SaveCListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState();
        SEP = QStringLiteral("/");
        ClassPath = box.programPath() + QStringLiteral("/Classes");
        CListPath = box.programPath() + QStringLiteral("/CList");
        // SaveCList does not create this folder, as the last test shows, so it has to be here
        // first.
        QDir().mkpath(CListPath);
        // The class name serves twice: as the folder below Classes and, with .txt added, as the
        // name of the copy.
        QorClass = QStringLiteral("Div 2");
    }
    void TearDown() override { ResetState(); }
    qortest::Sandbox box;
};

TEST_F(SaveCListTest, CopiesTheClassListOverAnOlderCopy)
{
    box.write(QStringLiteral("Classes/Div 2/CList.txt"), "\"Quorlane\"\rnew\r");
    box.write(QStringLiteral("CList/Div 2.txt"), "old");
    SaveCList();
    EXPECT_EQ(box.read(QStringLiteral("CList/Div 2.txt")), QByteArray("\"Quorlane\"\rnew\r"));
}

// A copy that cannot be written (here: past the file size limit, which binds root too) is
// reported and leaves the older copy whole.
TEST_F(SaveCListTest, FailedCopyIsReportedAndKeepsTheOlderCopy)
{
    // Far more than the 4096 bytes allowed below, so the copy must break off partway.
    box.write(QStringLiteral("Classes/Div 2/CList.txt"), QByteArray(100000, 'x'));
    box.write(QStringLiteral("CList/Div 2.txt"), "old");
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error that SaveCList can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Unknown error: QorMod: SaveCList\n\n"), true);
    SaveCList();
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(box.read(QStringLiteral("CList/Div 2.txt")), QByteArray("old"));
    // Hidden entries are listed too, so a half-written temporary file left behind would show up.
    EXPECT_EQ(QDir(CListPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList { QStringLiteral("Div 2.txt") });
}

TEST_F(SaveCListTest, MissingClassListIsReported)
{
    // Makes the class folder exist, so that only the list itself is missing.
    box.write(QStringLiteral("Classes/Div 2/other.txt"), "x");
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("File error ... Can't find Class List File in Class folder.  Looking for: ") +
                        box.programPath() + QStringLiteral("/Classes/Div 2/Clist.txt"));
    SaveCList();
    EXPECT_FALSE(box.exists(QStringLiteral("CList/Div 2.txt")));
}

TEST_F(SaveCListTest, MissingCopiesFolderIsANilObject)
{
    box.write(QStringLiteral("Classes/Div 2/CList.txt"), "x");
    // The source is in place, so the missing target folder alone causes the message.
    CListPath = box.programPath() + QStringLiteral("/Nowhere");
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: SaveCList\n\n"), true);
    SaveCList();
}

} // namespace
