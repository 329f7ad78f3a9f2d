// A new class from the schoolwide master file: the layouts of each district as lines in and
// class list lines out, the division list, and lines that do not fit.
#include "classfolder/masterclass.h"
#include "shared/qormod.h"
#include <gtest/gtest.h>

using newstudents::Candidate;

namespace {

class MasterClassTest : public ::testing::Test {
protected:
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override { qormod::ResetState(); }
};

// The class list "temp.txt" the window writes for the students of division.
QByteArray ClassListOf(const QByteArray& file, const QString& district, const QString& division, bool mixed)
{
    ClassList list;
    list.signature = CListSignature;
    const masterclass::MasterRead read = masterclass::ReadStudents(file, district, true);
    for (const Candidate& c : masterclass::Roster(read.students, division))
        list.students << masterclass::ClassListStudent(c, mixed);
    return ComposeClassList(list);
}

struct LayoutCase {
    const char* name;
    const char* district;
    QByteArray file;
    const char* division;
    bool mixed;
    QByteArray classList;
    const char* teacher;
};

TEST_F(MasterClassTest, LayoutsByDistrict)
{
    const QByteArray eSIS = "Hrm,Surname,Given,Used,Sex,Grade,ID,PEN,Teacher,Room\r\n"
                            "\"4B\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"05\",\"1234\",\"987\",\"Mrs Lee\",\" 12 \"\r\n"
                            "Hrm S1,Section,,,,,,,,\r\n"
                            "4A,ZOVIZA,ZEZEDI,SAM,M,00,1235,988,Mr Brown,14\r\n"
                            "4b,O'BRIEN-SMITH,MARY,MCDONALD,F,012,ab12,989,Mrs Lee,12\r\n";
    const QByteArray westhaven = "4B,LEE,ANNA,ANNIE,F,04,1234,987,Mr Brown, Tom \n";
    const QByteArray fenmark = "4B,LEE,ANNA,ANNIE,F,K,X12B,987,JOHN BROWN,Rm 4\n";
    const QByteArray tvj = "ID,Surname,Given,Used,Sex,Division,Grade\r"
                           "\"1234\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"4B\",\"07\"\r"
                           "1235,ROY,AL,AL,M,Division,4\r"
                           "1236,KIM,JO,JO,M,4B,4\r";
    const QByteArray quotedComma = "4B,\"SMITH, JR\",JOHN,JACK,M,4,77,88,Ms Day,2\n"
                                   "4B,NEXT,KID,KID,F,4,78,89,Ms Day,2\n";
    const LayoutCase cases[] = {
        {"eSIS", "hrna", eSIS, "4B", false,
         "\"Quorlane\"\r2\r\"1234\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"5\",\"987\",\"\"\r"
         "\"ab12\",\"O'BRIEN-SMITH\",\"MARY\",\"MCDONALD\",\"F\",\"12\",\"989\",\"\"\r",
         "Lee"},
        // Mixed Case changes the names only: the ID stays as the school's records have it.
        {"eSIS mixed", "hrna", eSIS, "4b", true,
         "\"Quorlane\"\r2\r\"1234\",\"Lee\",\"Anna\",\"Annie\",\"F\",\"5\",\"987\",\"\"\r"
         "\"ab12\",\"O'brien-Smith\",\"Mary\",\"McDonald\",\"F\",\"12\",\"989\",\"\"\r",
         "Lee"},
        {"grade 00", "hrna", eSIS, "4A", false,
         "\"Quorlane\"\r1\r\"1235\",\"ZOVIZA\",\"ZEZEDI\",\"SAM\",\"M\",\"\",\"988\",\"\"\r", "Brown"},
        {"westhaven", "westhaven", westhaven, "4B", false,
         "\"Quorlane\"\r1\r\"1234\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"4\",\"987\",\"\"\r", "T. Brown"},
        {"fenmark", "fenmark", fenmark, "4B", true,
         "\"Quorlane\"\r1\r\"X12B\",\"Lee\",\"Anna\",\"Annie\",\"F\",\"K\",\"987\",\"\"\r", "John Brown"},
        // TVJ: the header and the "Division" line are no students; quotes never reach the class list.
        {"tvj", "TVJ", tvj, "4B", false,
         "\"Quorlane\"\r2\r\"1234\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"7\",\"\",\"\"\r"
         "\"1236\",\"KIM\",\"JO\",\"JO\",\"M\",\"4\",\"\",\"\"\r",
         ""},
        // A comma inside quotes stays in its value: no field moves along.
        {"quoted comma", "hrna", quotedComma, "4B", false,
         "\"Quorlane\"\r2\r\"77\",\"SMITH; JR\",\"JOHN\",\"JACK\",\"M\",\"4\",\"88\",\"\"\r"
         "\"78\",\"NEXT\",\"KID\",\"KID\",\"F\",\"4\",\"89\",\"\"\r",
         "Day"},
    };
    for (const LayoutCase& c : cases) {
        const QString district = QString::fromLatin1(c.district);
        EXPECT_EQ(ClassListOf(c.file, district, QString::fromLatin1(c.division), c.mixed), c.classList) << c.name;
        const QList<Candidate> roster = masterclass::Roster(masterclass::ReadStudents(c.file, district, true).students,
                                                            QString::fromLatin1(c.division));
        ASSERT_FALSE(roster.isEmpty()) << c.name;
        EXPECT_EQ(masterclass::TeacherOf(roster.first(), district), QString::fromLatin1(c.teacher)) << c.name;
    }
}

TEST_F(MasterClassTest, DivisionList)
{
    QByteArray file = "hrm,Surname,Given,Used,Sex,Grade,ID\n";
    for (const char* line : {"3A,A", "2,B", ",C", "HrmX,D", "10,E", "3a,F", "1,G", "3A,H"})
        file += QByteArray(line) + ",g,u,F,4,1\n";
    const masterclass::MasterRead read = masterclass::ReadStudents(file, QStringLiteral("hrna"), true);
    // Once each as first written, sorted as text; empty and "Hrm" divisions never.
    EXPECT_EQ(masterclass::DivisionList(read.students), (QStringList{"1", "10", "2", "3A"}));
    QStringList roster;
    for (const Candidate& c : masterclass::Roster(read.students, QStringLiteral("3A")))
        roster << c.student.Surname;
    EXPECT_EQ(roster, (QStringList{"A", "F", "H"}));
    // With TVJ the first line is the header whatever it says.
    EXPECT_EQ(masterclass::DivisionList(
                  masterclass::ReadStudents("1,A,B,C,M,5C,4\n2,D,E,F,M,5D,4\n", QStringLiteral("tvj"), true).students),
              QStringList{"5D"});
}

TEST_F(MasterClassTest, StudentLinesOfSeveralDivisions)
{
    const auto rowsOf = [](const QByteArray& file, const char* district) {
        QStringList rows;
        for (const Candidate& c : masterclass::ReadStudents(file, QString::fromLatin1(district), false).students)
            rows << c.row;
        return rows;
    };
    // Without a header every line is a student, one without a division too.
    EXPECT_EQ(rowsOf("4B,ZOVIZA,ZEZEDI,SAM,M,04,1,2\n,LEE,ANNA,ANNIE,F,4,3,4\n", "hrna"),
              (QStringList{"4B- ZOVIZA, SAM", "- LEE, ANNIE"}));
    // With one, header rows and lines without a division are left out.
    EXPECT_EQ(rowsOf("HRM,S,G,U,X,G,I,P\nHrm S1,a,b,c,d,e,f,g\nHrm2,X,Y,Z,M,4,5,6\n,LEE,ANNA,ANNIE,F,4,3,4\n"
                     "4B,ZOVIZA,ZEZEDI,SAM,M,04,1,2\n",
                     "hrna"),
              QStringList{"4B- ZOVIZA, SAM"});
    EXPECT_EQ(rowsOf("ID,S,G,U,X,Division,Gr\n\"7\",\"LEE\",\"ANNA\",\"ANNIE\",\"F\",\"4B\",\"4\"\n", "tvj"),
              QStringList{"4B- LEE, ANNIE"});
}

TEST_F(MasterClassTest, LinesThatDoNotFitAreReportedAndLeftOut)
{
    const QByteArray file = "4B,LEE,ANNA,ANNIE,F,4,1\n4B,SHORT,LINE\n\n4B,\"OPEN,QUOTE,F,4,2,3\n4B,NEXT,KID,KID,F,4,5\n";
    const masterclass::MasterRead read = masterclass::ReadStudents(file, QStringLiteral("hrna"), true);
    QStringList surnames;
    for (const Candidate& c : read.students)
        surnames << c.student.Surname;
    EXPECT_EQ(surnames, (QStringList{"LEE", "NEXT"}));
    EXPECT_EQ(read.badLines, (QList<int>{2, 4}));
    EXPECT_EQ(masterclass::BadLinesMessage(read.badLines),
              QStringLiteral("These lines of the school master file do not have the fields of a student and were left "
                             "out: 2, 4.\r\rCheck the school master file with the school office."));
    QList<int> many;
    for (int i = 1; i <= 12; ++i)
        many << i;
    EXPECT_TRUE(masterclass::BadLinesMessage(many).contains(QStringLiteral("9, 10 and 2 more.")));
    EXPECT_TRUE(masterclass::BadLinesMessage({}).isEmpty());
}

} // namespace
