// The Fenmark PSR data files: names and the lines of primary and intermediate students.
#include "psr/fenmarkexport.h"
#include "support/support.h"
#include <gtest/gtest.h>

using namespace psr;

// The name parts go in as plain text: "05" keeps its leading zero and an empty prefix drops out,
// so "", "2", "7" gives Term2Div7.txt. In the term 3 names here PSR follows the term number.
TEST(FenmarkExport, FileNames)
{
    EXPECT_EQ(FenmarkDivisionFileName("HA", "2", "7"), QStringLiteral("HATerm2Div7.txt"));
    EXPECT_EQ(FenmarkTermFileName("HA", "2"), QStringLiteral("HATerm2.txt"));
    EXPECT_EQ(FenmarkDivisionFileName("HA", "1", "05"), QStringLiteral("HATerm1Div05.txt"));
    EXPECT_EQ(FenmarkDivisionFileName("SP", "3", "12"), QStringLiteral("SPTerm3PSRDiv12.txt"));
    EXPECT_EQ(FenmarkTermFileName("SP", "3"), QStringLiteral("SPTerm3PSR.txt"));
    EXPECT_EQ(FenmarkDivisionFileName("", "2", "7"), QStringLiteral("Term2Div7.txt"));
    // The class type decides, in either case of letters. The second argument, a sub-heading, makes
    // a class primary when the type is CustomFenmarkEnrolling; the same words in the type itself,
    // or beside CustomFenmarkNonEnrolling, do not.
    EXPECT_TRUE(FenmarkPrimaryClass("primary", ""));
    EXPECT_TRUE(FenmarkPrimaryClass("CustomFenmarkEnrolling", "Primary Resource Room"));
    EXPECT_FALSE(FenmarkPrimaryClass("CustomFenmarkNonEnrolling", "Primary Resource Room"));
    EXPECT_FALSE(FenmarkPrimaryClass("Primary Resource Room", ""));
}

TEST(FenmarkExport, PrimaryTerm3LinesMatchTheFixture)
{
    // The fields run ID, surname, first name, grade, the order in which the first three open each
    // exported line.
    const FenmarkStudent s{"1001", "Lee", "Ann", "2"};
    const QString text = FenmarkPrimaryLines(s, "3", "TERM1 111111111 TERM2 222222222", "TERM3 2xxxxxxxA FINAL 35xxx");
    EXPECT_EQ(text.toLatin1(), qortest::fixture(QStringLiteral("psr/primary-term3.txt")));
}

// A code's place names its subject and its character names the statement. In "TERM1 x1xxxxxxx" the
// x skips Reading and the 1 in second place gives the Writing line "is approaching expectations".
// Term 1 and term 2 pick their own block of nine from the same line, and each exported line ends
// in a bare carriage return.
TEST(FenmarkExport, PrimaryCodesByTermAndDamage)
{
    const FenmarkStudent s{"1001", "Lee", "Ann", "2"};
    // Grade k takes other wording for the same places: codes 0 and 4 still export their READING
    // and WRITING lines, but with the comment field left empty.
    const FenmarkStudent k{"2002", "Roy", "Bo", "k"};
    const struct {
        const char* name;
        FenmarkStudent student;
        const char *term, *line3, *line4, *expected;
    } cases[] = {
        {"Term1", s, "1", "TERM1 x1xxxxxxx TERM2 3xxxxxxxx", "", "1001,Lee,Ann,WRITING,is approaching expectations in Writing,\r"},
        {"Term2", s, "2", "TERM1 x1xxxxxxx TERM2 3xxxxxxxx", "", "1001,Lee,Ann,READING,is exceeding expectations in Reading,\r"},
        {"NoChoice", s, "1", "TERM1 xxxxxxxxx TERM2 xxxxxxxxx", "", ""},
        {"Empty", s, "2", "", "", ""},
        // A short or damaged line exports nothing for the missing codes.
        {"Short", s, "2", "TERM1 xxxxxxxxx", "", ""},
        {"Shifted", s, "1", "TERM1 ?b TERM2 xxxxxxxxxxxxxxx", "", ""},
        {"AnyCase", s, "1", "term1 XbxxxxxxX TERM2 xxxxxxxxx", "",
         "1001,Lee,Ann,WRITING,is exceeding expectations in Writing as outlined on the AIP,\r"},
        {"Term3ShortComment4", s, "3", "TERM1 111111111 TERM2 222222222", "TERM3 1xxxxxxxx", ""},
        {"Term3WithoutComment4", s, "3", "TERM1 111111111 TERM2 222222222", "", ""},
        {"KindergartenNotYetMeeting", k, "1", "TERM1 04xxxxxxx TERM2 xxxxxxxxx", "", "2002,Roy,Bo,READING,,\r2002,Roy,Bo,WRITING,,\r"},
    };
    for (const auto& c : cases) {
        // The flag starts true so that EXPECT_FALSE proves the call itself cleared it. Empty and
        // short lines must come back as unflagged, even though they export nothing.
        bool corrupted = true;
        EXPECT_EQ(FenmarkPrimaryLines(c.student, c.term, c.line3, c.line4, &corrupted), QString::fromLatin1(c.expected))
            << c.name;
        EXPECT_FALSE(corrupted) << c.name;
    }
    // Here the flag starts false for the opposite proof. The TERM2 block has ten codes instead of
    // nine, which makes the line too long: the call returns no text and sets the flag, although
    // the comment 4 line holds a usable code.
    bool corrupted = false;
    EXPECT_TRUE(FenmarkPrimaryLines(s, "3", "TERM1 111111111 TERM2 2222222222", "TERM3 1xxxxxxxx FINAL xxxxx", &corrupted)
                    .isEmpty());
    EXPECT_TRUE(corrupted);
}

// Slots 1 and 5 are the two headings, and slots 2 to 4 and 6 to 8 are their bullets. Both groups
// use the same three bullet names, so a bullet's title alone cannot tell which language it belongs
// to.
TEST(FenmarkExport, IntermediateTerm3LinesMatchTheFixture)
{
    platform::Array<QString> subjects(14);
    const QString bullet = QString(QChar(0x00B7)) + QStringLiteral("   ");
    subjects(1) = QStringLiteral("French Language Arts");
    subjects(5) = QStringLiteral("English Language Arts");
    // Each bullet looks back to the language arts that heads its group.
    const char* const groups[] = {"Reading", "Writing", "Oral Language"};
    // The first three marks go under French and the last three under English: k = 1 puts "B " in
    // slot 3 and "A-" in slot 7. One-letter marks are padded with a blank to two characters.
    const char* const marks[] = {"B+", "B ", "C+", "C ", "A-", "B "};
    Stugrades g;
    for (int k = 0; k < 3; ++k) {
        subjects(2 + k) = subjects(6 + k) = bullet + QString::fromLatin1(groups[k]);
        g.T3Grade(2 + k) = QString::fromLatin1(marks[k]);
        g.T3Grade(6 + k) = QString::fromLatin1(marks[3 + k]);
    }
    g.T3Grade(1) = QStringLiteral("A ");
    // English Language Arts has a blank term mark but a final mark of B, so the fixture also
    // covers a heading where one of the two is absent.
    g.T3Grade(5) = QStringLiteral("  ");
    g.FinalGrade(1) = QStringLiteral("A ");
    g.FinalGrade(5) = QStringLiteral("B ");
    // A term 2 mark, put in now for the term 2 calls at the end of this test.
    g.T2Grade(12) = QStringLiteral("A ");
    const FenmarkStudent s{"3003", "Fox", "Al", "6"};
    EXPECT_EQ(FenmarkIntermediateLines(s, "3", true, subjects, g).toLatin1(),
              qortest::fixture(QStringLiteral("psr/intermediate-term3.txt")));
    // Slots 12 to 14 of a class that is not French are never exported; a term other than 1-3 nothing.
    EXPECT_TRUE(FenmarkIntermediateLines(s, "2", false, subjects, g).isEmpty());
    EXPECT_TRUE(FenmarkIntermediateLines(s, "4", true, subjects, g).isEmpty());
    // With a title the slot is exported for term 2. The title is put in capitals and loses its
    // full stop, and the mark "A " loses its padding, giving "HEALTH AND CAREER ED,A,".
    subjects(12) = QStringLiteral("Health and Career Ed.");
    EXPECT_EQ(FenmarkIntermediateLines(s, "2", true, subjects, g), QStringLiteral("3003,Fox,Al,HEALTH AND CAREER ED,A,\r"));
}

#include "classfolder/clist.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include <QDir>

namespace {

// Builds a primary term 3 class of three list entries: a student with a file, a report template
// with a file, and a student without one. The class settings live in the qormod globals, so they
// are reset both before and after each test to keep one test from leaking into the next.
class FenmarkRunTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;
    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::ClassPath = sb.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Div7");
        qormod::District = QStringLiteral("fenmark");
        qormod::CustomTerm = QStringLiteral("3");
        qormod::CustomDefault = QStringLiteral("Primary");
        ClassList list;
        for (const auto& [id, first, surname] : {std::tuple{"1001", "Ann", "Lee"}, std::tuple{"Tem1", "Report", "Template"},
                                                 std::tuple{"1003", "Cy", "Ng"}}) {
            CListStudent s;
            s.ID = QString::fromLatin1(id);
            s.Firstname = s.Used = QString::fromLatin1(first);
            s.Surname = QString::fromLatin1(surname);
            s.Grade = QStringLiteral("2");
            list.students << s;
        }
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->ClassListDisplay = QStringLiteral("Lastname");
        LoadClassListIntoModule(list);
        qormod::MakeMasterList();
        stufile::Report r;
        r.psrComment3 = QStringLiteral("TERM1 111111111 TERM2 222222222");
        r.psrComment4 = QStringLiteral("TERM3 2xxxxxxxA FINAL 35xxx");
        sb.write(QStringLiteral("Classes/Div7/1001.stu"), stufile::write(r));
        // The template gets the same report as 1001. If the export did not skip it, its lines
        // would be added to the text and the comparison with the one-student fixture would fail.
        sb.write(QStringLiteral("Classes/Div7/Tem1.stu"), stufile::write(r));
    }
    void TearDown() override { qormod::ResetState(); }
};

TEST_F(FenmarkRunTest, ClassTextSkipsTemplatesAndTellsOfMissingFiles)
{
    // Student 1003 has no .stu file and causes this message. The export goes on without that
    // student, and the corrupted flag stays false.
    script.expectMsgBox(QStringLiteral("Cannot locate student file ... Unable to Export PSR data."));
    bool corrupted = true;
    const QString text = FenmarkClassText(&corrupted);
    EXPECT_FALSE(corrupted);
    EXPECT_EQ(text.toLatin1(), qortest::fixture(QStringLiteral("psr/primary-term3.txt")));

    // An intermediate class without Grades.rec: told once for the whole class.
    qormod::CustomDefault = QStringLiteral("Intermediate");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."));
    EXPECT_TRUE(FenmarkClassText().isEmpty());
}

// The first call's "a,b" is gone from the division file after the second call but stays in the
// term file, so exporting a division again adds its lines to the term file once more.
TEST_F(FenmarkRunTest, SavedExportsReplaceTheDivisionFileAndAddToTheTermFile)
{
    const QString folder = sb.programPath() + QStringLiteral("/PSRDataFiles");
    ASSERT_TRUE(SaveFenmarkFiles(folder, "HATerm3PSRDiv7.txt", "HATerm3PSR.txt", "a,b\r"));
    ASSERT_TRUE(SaveFenmarkFiles(folder, "HATerm3PSRDiv7.txt", "HATerm3PSR.txt", "c,d\r"));
    EXPECT_EQ(sb.read(QStringLiteral("PSRDataFiles/HATerm3PSRDiv7.txt")), QByteArray("c,d\r"));
    EXPECT_EQ(sb.read(QStringLiteral("PSRDataFiles/HATerm3PSR.txt")), QByteArray("a,b\rc,d\r"));
    // An export without lines still succeeds, and the term file keeps its earlier content
    // unchanged.
    ASSERT_TRUE(SaveFenmarkFiles(folder, "HATerm3PSRDiv8.txt", "HATerm3PSR.txt", ""));
    EXPECT_EQ(sb.read(QStringLiteral("PSRDataFiles/HATerm3PSRDiv8.txt")), QByteArray());
    EXPECT_EQ(sb.read(QStringLiteral("PSRDataFiles/HATerm3PSR.txt")), QByteArray("a,b\rc,d\r"));

    // A plain file already has the name of the wanted folder, so the folder cannot be made. The
    // save must report that and return false.
    sb.write(QStringLiteral("blocked"), "a file where the folder should be");
    script.expectMsgBox(QStringLiteral("Cannot create PSRdata file"));
    EXPECT_FALSE(SaveFenmarkFiles(sb.programPath() + QStringLiteral("/blocked"), "x.txt", "y.txt", "e\r"));
}

} // namespace
