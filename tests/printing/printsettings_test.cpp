/*
 * Checks the choices made before a report card is drawn: the title behind a topic row, the custom
 * format for a district key, the font and blank-line setting a student ends up with, and the rows
 * a batch run visits. The font tests share StudentSettings, which writes a ReportSettings.ini of
 * two entries and loads it into program-wide settings. They set INIdex from FindReportEntry, call
 * UseStudentFont, and then read its result from the TempReport values.
 */
#include "platform/graphics.h"
#include "printing/batchlist.h"
#include "printing/printsettings.h"
#include "settings/reportsettings.h"
#include "studentreport/reportfixture.h"
#include <gtest/gtest.h>

namespace {

TEST(BreakTopics, TitleFollowsTheCountAndMarker)
{
    // The title is what follows the colon and its blank; "0" has no colon and gives an empty
    // title.
    EXPECT_EQ(printing::BreakTopicTitle(QStringLiteral("03+: Maths")), QStringLiteral("Maths"));
    EXPECT_EQ(printing::BreakTopicTitle(QStringLiteral("02 -: Art and Music")), QStringLiteral("Art and Music"));
    EXPECT_EQ(printing::BreakTopicTitle(QStringLiteral("0")), QString());
}

struct DistrictCase {
    const char* district;
    bool laceSL;
    const char* label;
    bool box;
    bool tip;
    QStringList files;
};

class Districts : public testing::TestWithParam<DistrictCase> {};

TEST_P(Districts, LabelBoxAndFiles)
{
    const DistrictCase c = GetParam();
    const printing::DistrictFormat f = printing::DistrictFormatFor(QString::fromLatin1(c.district), c.laceSL);
    EXPECT_EQ(f.label, QString::fromLatin1(c.label));
    EXPECT_EQ(f.attendanceBox, c.box);
    EXPECT_EQ(f.shiftClickTip, c.tip);
    EXPECT_EQ(f.files, c.files);
}

// The LAC/ESL flag takes the attendance box and both files from westhaven, while pellow keeps its
// box with the flag on. The key kvb gets an empty label, no box and no files.
INSTANTIATE_TEST_SUITE_P(
    Table, Districts,
    testing::Values(DistrictCase{"Fenmark", false, "Fenmark Custom Report Format", true, false, {"attendance.csv"}},
                    DistrictCase{"westhaven", false, "Westhaven Custom Report Format", true, true,
                                 {"eSISATTEND.dat", "Attlabel.dat"}},
                    DistrictCase{"westhaven", true, "Westhaven Custom Report Format", false, true, {}},
                    DistrictCase{"band", false, "Quorlane Custom Band Report Format", false, false, {}},
                    DistrictCase{"alderbrook", false, "Alderbrook Custom Report Format", false, false, {}},
                    DistrictCase{"pellow", true, "Pellow District Custom Report Format", true, false, {"Attlabel.dat"}},
                    DistrictCase{"HRNA", true, "H.R.N.A. Custom Report Format", false, false, {}},
                    DistrictCase{"pemra", false, "P.E.M.R.A. Custom Report Format", true, false, {"attend.csv"}},
                    DistrictCase{"tvj", false, "T.V.J. Custom Report Format", true, false, {"TVJattendance.csv"}},
                    DistrictCase{"kvb", false, "", false, false, {}}));

TEST(AttendanceFiles, WesthavenFindsEitherFileByAnyCase)
{
    ReportFixture f;
    const printing::DistrictFormat westhaven = printing::DistrictFormatFor(QStringLiteral("westhaven"), false);
    EXPECT_FALSE(printing::AttendanceFileFound(westhaven));
    // The name differs in case from the listed Attlabel.dat and eSISATTEND.dat stays absent, so
    // one match is enough.
    f.sandbox.write(QStringLiteral("attlabel.DAT"), "1,2\r");
    EXPECT_TRUE(printing::AttendanceFileFound(westhaven));
}

// The class font, Liberation Serif 11, stands behind two entries: the first has its own font, the
// second leaves font and size empty though it says RemoveBlanks=True.
class StudentSettings : public testing::Test {
protected:
    ReportFixture f;
    void SetUp() override
    {
        qormod::CustomReportFont = QStringLiteral("Liberation Serif");
        qormod::CustomReportFontSize = QStringLiteral("11");
        f.write(QStringLiteral("ReportSettings.ini"),
                "[10234567]\r\nFontName=Liberation Sans\r\nFontsize=14\r\nRemoveBlanks=True\r\n"
                "[55512345]\r\nFontName=\r\nFontsize=\r\nRemoveBlanks=True\r\n");
        qormod::ReportIniGetItems();
    }
};

TEST_F(StudentSettings, OwnFontElseClassFontAndUninstalledBecomesTimes)
{
    // Entries count from 1, since 0 is the answer for an ID that is not found.
    qormod::INIdex = printing::FindReportEntry(QStringLiteral("10234567"));
    ASSERT_EQ(qormod::INIdex, 1);
    printing::UseStudentFont(false);
    EXPECT_EQ(qormod::TempReportFont, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(qormod::TempReportFontSize, QStringLiteral("14"));
    EXPECT_TRUE(qormod::TempReportBlanks);

    // An entry without a font takes the class's font and the window's blank-line setting.
    qormod::INIdex = printing::FindReportEntry(QStringLiteral("55512345"));
    // The argument is the window's setting. The entry's own RemoveBlanks=True does not count while
    // its font is empty, so the false given here comes through.
    printing::UseStudentFont(false);
    EXPECT_EQ(qormod::TempReportFont, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(qormod::TempReportFontSize, QStringLiteral("11"));
    EXPECT_FALSE(qormod::TempReportBlanks);

    // The second entry is still chosen, so the class's font is asked for again, now one that is
    // not installed.
    qormod::CustomReportFont = QStringLiteral("No Such Font Family");
    printing::UseStudentFont(false);
    EXPECT_EQ(qormod::TempReportFont, QStringLiteral("Times"));
}

// A face chosen while the font list named it with its foundry, as it did for a face the system
// has in two formats, is still that face: the card prints in it, not in Times.
TEST_F(StudentSettings, AFontSavedWithItsFoundryStaysTheFaceChosen)
{
    qormod::CustomReportFont = QStringLiteral("URW Bookman [urw]");
    qormod::INIdex = printing::FindReportEntry(QStringLiteral("55512345"));
    printing::UseStudentFont(false);
    EXPECT_EQ(qormod::TempReportFont, QStringLiteral("URW Bookman [urw]"));
    const QString face = platform::Graphics::MapFamily(qormod::TempReportFont);
    EXPECT_TRUE(face.startsWith(QLatin1String("URW Bookman"))) << face.toStdString();
    // An unknown foundry still finds the family, in any case of letters; an unknown family gives
    // nothing, even with a real foundry.
    EXPECT_EQ(platform::ListedFamily(QStringLiteral("urw bookman [nosuch]")), platform::ListedFamily(QStringLiteral("URW Bookman")));
    EXPECT_EQ(platform::ListedFamily(QStringLiteral("No Such Font [urw]")), QString());
}

TEST_F(StudentSettings, IdsMatchWithoutCaseAndOptionallyWithoutBrackets)
{
    qormod::ReportSettings->StuID(2) = QStringLiteral("[55512345]");
    EXPECT_EQ(printing::FindReportEntry(QStringLiteral("55512345")), 0);
    EXPECT_EQ(printing::FindReportEntry(QStringLiteral("55512345"), true), 2);
    EXPECT_EQ(printing::FindReportEntry(QStringLiteral("TEM1")), printing::FindReportEntry(QStringLiteral("Tem1")));
}

TEST_F(StudentSettings, StoringANewStudentsEntryAppendsAndKeepsTheOthers)
{
    const int before = qormod::ReportSettings->StuID.ubound();
    // Set in memory only, on another student's entry, to show that storing the new one does not
    // lose it.
    qormod::ReportSettings->eSISAttendUseThisRecord(1) = QStringLiteral("012");
    qormod::WhichStudent = Zoe;
    qormod::StudentID(Zoe) = QStringLiteral("99900001");
    // Zero means that the student has no entry yet, so storing adds one at the end and moves
    // INIdex to it.
    qormod::INIdex = 0;
    qormod::TempReportFont = QStringLiteral("Liberation Mono");
    qormod::TempReportFontSize = QStringLiteral("12");
    qormod::TempReportBlanks = true;
    printing::StoreStudentEntry();
    EXPECT_EQ(qormod::INIdex, before + 1);
    // Reading the file again shows that the entry was written out and not just added to the
    // arrays.
    qormod::ReportIniGetItems();
    const RepSettings& rs = *qormod::ReportSettings;
    const int k = printing::FindReportEntry(QStringLiteral("99900001"));
    ASSERT_EQ(k, before + 1);
    EXPECT_EQ(rs.FontName(k), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(rs.RemoveBlanks(k));
    EXPECT_EQ(rs.FontName(1), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(rs.eSISAttendUseThisRecord(1), QStringLiteral("012"));
}

TEST(BatchRows, TemplatesNeverTakePartTickedOrSelected)
{
    using printing::BatchRow;
    const QList<BatchRow> rows = {{QStringLiteral("Lefevre, Amelie"), false, false},
                                  {QStringLiteral("Class Template 1"), true, true},
                                  {QStringLiteral("Olsen, Peter"), false, true},
                                  {QStringLiteral("Brown, Zoe"), true, false}};
    // Either flag is enough for a row to count, and the search begins at the given row itself.
    // From 0 it passes Lefevre, who has no flag, and the template, and stops at 2; from 3 it stays
    // at 3; 4 is past the end.
    EXPECT_EQ(printing::NextBatchRow(rows, 0), 2);
    EXPECT_EQ(printing::NextBatchRow(rows, 3), 3);
    EXPECT_EQ(printing::NextBatchRow(rows, 4), -1);
    EXPECT_TRUE(printing::IsTemplateRow(QStringLiteral("x TEMPLATE")));
}

TEST(BatchRows, RowStudentComesFromTheMasterList)
{
    ReportFixture f;
    // Rows are in display order; each MasterList entry names its class-list index.
    for (int r = 0; r < qormod::StudentCount; ++r) {
        // Rows count from 0 and MasterList from 1, so row 0 belongs to entry 1. An entry ends in a
        // tilde and the student's index in the class list.
        printing::SelectBatchStudent(r);
        const int w = qormod::WhichStudent;
        EXPECT_TRUE(qormod::MasterList(r + 1).endsWith(QLatin1Char('~') + QString::number(w)));
        EXPECT_EQ(qormod::Student, qormod::StudentFirstname(w) + QLatin1Char(' ') + qormod::StudentSurname(w));
        EXPECT_EQ(qormod::Sex, qormod::StudentGender(w));
    }
}

} // namespace
