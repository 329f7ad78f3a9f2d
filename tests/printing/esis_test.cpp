/*
 * Checks how an eSIS attendance file is parsed, how its records are matched to a class list
 * student, and what the teacher is asked when the match is missing, doubled or tied by hand. The
 * lookup tests write the file into the sandbox, script the expected dialogs, then run
 * GetAttendance and read the outcome from att. Ties live in the global ReportSettings at
 * qormod::INIdex, so the tests read and change them there.
 */
#include "printing/attendance.h"
#include "printing/esis.h"
#include "printing/printsettings.h"
#include "settings/reportsettings.h"
#include "studentreport/reportfixture.h"
#include <gtest/gtest.h>

namespace {

using Button = platform::MessageDialog::Button;
using printing::ESISIdentity;

struct SameCase {
    // Each identity is given as surname, first name, division and grade, in that order.
    ESISIdentity a, b;
    bool same;
};

class Identities : public testing::TestWithParam<SameCase> {};

TEST_P(Identities, NormalisedGradesAndDivisionsNamesExact)
{
    const SameCase c = GetParam();
    EXPECT_EQ(printing::SameIdentity(printing::Normalised(c.a), printing::Normalised(c.b)), c.same);
}

// Leading zeros do not count, so division "05" equals "5" and grade "007" equals "07". Grade "KF"
// equals "k", and "0" equals an empty grade. Names ignore letter case but keep blanks: "Smith "
// differs from "Smith".
INSTANTIATE_TEST_SUITE_P(
    Table, Identities,
    testing::Values(SameCase{{"Smith", "Ann", "05", "07"}, {"SMITH", "ann", "5", "007"}, true},
                    SameCase{{"Smith", "Ann", "5", "KF"}, {"Smith", "Ann", "5", "k"}, true},
                    SameCase{{"Smith", "Ann", "5", "0"}, {"Smith", "Ann", "5", ""}, true},
                    SameCase{{"Smith ", "Ann", "5", "7"}, {"Smith", "Ann", "5", "7"}, false},
                    SameCase{{"Smith", "Ann", "5", "7"}, {"Smith", "Ann", "6", "7"}, false}));

TEST(ESISFile, RecordsFieldsAndRows)
{
    // After the four identity fields come eleven absence figures, for indexes 9 to 12, 1 to 6 and
    // then 0 for the year, followed by eleven for lates in the same order. So the first 1 lands in
    // absent[9], 20 in absent[0] and the last 9 in late[6].
    const QByteArray bytes = "\"Smith\",\"Ann\",\"5\",\"7\",1,2,x,-,3,4,5,6,7,8,20,0,1,2,3,4,5,6,7,8,9,X\r\n"
                             "\"Lee\",\"Bo\"\r\n";
    const QList<printing::ESISRecord> records = printing::ReadESISFile(bytes);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records.at(0).figures.absent[9], 1);
    // An unreadable month gives -1, unlike an unreadable year total, which gives 0.
    EXPECT_EQ(records.at(0).figures.absent[11], -1);
    EXPECT_EQ(records.at(0).figures.absent[12], -1);
    EXPECT_EQ(records.at(0).figures.absent[0], 20);
    EXPECT_EQ(records.at(0).figures.late[6], 9);
    EXPECT_EQ(records.at(0).figures.late[0], 0); // "X" in a year field
    EXPECT_EQ(printing::ChooserRow(1, records.at(0).id), QStringLiteral("001. Smith, Ann - Div. 5 Grade 7"));
    // A record cut short after two fields is still listed, with its division and grade empty.
    EXPECT_EQ(printing::ChooserRow(2, records.at(1).id), QStringLiteral("002. Lee, Bo - Div.  Grade "));
    // Numbers are padded to three digits, and longer ones are not cut.
    EXPECT_EQ(printing::ChooserRow(1234, {}), QStringLiteral("1234. ,  - Div.  Grade "));
    // Empty input yields one record, not an empty list.
    EXPECT_EQ(printing::ReadESISFile("").size(), 1);
}

// Sets up one student whose class list division and grade are both "05", with the chooser and the
// attendance box replaced by callbacks the tests can watch.
class ESISLookup : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    printing::Attendance att;
    int chooserCalls = 0;
    std::function<void()> chooser; // what the teacher does in the chooser
    bool box = true;

    void SetUp() override
    {
        qormod::District = QStringLiteral("westhaven");
        qormod::CustomDivision = QStringLiteral("05");
        qormod::WhichStudent = Pete;
        qormod::Student = QStringLiteral("Pete Olsen");
        qormod::StudentGrade(Pete) = QStringLiteral("05");
        qormod::ReportIniGetItems();
        // The entry is looked up only after the settings are loaded, as the index points into
        // them.
        qormod::INIdex = printing::FindReportEntry(qormod::StudentID(Pete));
        att.window.chooseRecord = [this] {
            ++chooserCalls;
            // Cleared first, so a chooser that does nothing returns false. TieRecord leaves 1
            // after tying an identity, which returns true, and 10 after tying a record number,
            // which returns false here.
            qormod::anon = 0;
            if (chooser)
                chooser();
            return qormod::anon == 1;
        };
        att.window.setAttendanceBox = [this](bool on) { box = on; };
    }
    void file(const QByteArray& bytes) { f.sandbox.write(QStringLiteral("eSISATTEND.dat"), bytes); }
    void lookUp() { att.GetAttendance(QStringLiteral("ctx")); }
    const RepSettings& rs() { return *qormod::ReportSettings; }
};

// Matches the class list only once normalised: "pete" for Pete and "5" for "05". The closing line
// break lets further records be appended.
const QByteArray Pete5 = "\"Olsen\",\"pete\",\"5\",\"5\",3\r\n";

TEST_F(ESISLookup, ClassListIdentityMatches)
{
    // The other record comes first with 9, so reading 3 proves the match went by identity and not
    // by position.
    file("\"Other\",\"A\",\"5\",\"5\",9\r\n" + Pete5);
    lookUp();
    EXPECT_EQ(att.days.absent[9], 3);
    EXPECT_TRUE(att.GotAttendance);
    EXPECT_FALSE(att.AttNotFound);
    EXPECT_EQ(att.Twins, 1);
}

TEST_F(ESISLookup, TwinsPrintNoAttendanceAndSaySo)
{
    // "05" and "005" normalise to the same identity, making two matches. The days hold the last
    // match's 4, yet AttNotFound is set, so callers must test that flag and not the figures.
    file(Pete5 + "\"Olsen\",\"Pete\",\"05\",\"005\",4\r\n");
    script.expectMessageDialog(QStringLiteral("There are multiple students in this class named Pete Olsen Division 05"
                                              "  Grade 05"),
                               Button::Action, true);
    lookUp();
    EXPECT_EQ(att.Twins, 2);
    EXPECT_EQ(att.days.absent[9], 4);
    EXPECT_TRUE(att.AttNotFound);
    EXPECT_TRUE(box);
}

TEST_F(ESISLookup, RecordNumberTiedByHandIsConfirmedAndNoForgetsIt)
{
    file(Pete5 + Pete5 + "\"Else\",\"X\",\"1\",\"1\",7\r\n");
    // Record 3 belongs to another identity; the tie picks it by position, and Twins stays 0
    // because no identity is matched.
    qormod::ReportSettings->eSISAttendUseThisRecord(qormod::INIdex) = QStringLiteral("003");
    script.expectMessageDialog(QStringLiteral("Settings indicate that this student is using eSIS attendance data that "
                                              "has been selected from a numbered list"),
                               Button::Action, true);
    lookUp();
    EXPECT_EQ(att.days.absent[9], 7);
    EXPECT_EQ(att.Twins, 0);
    EXPECT_FALSE(att.AttNotFound);

    // The same att serves both lookups, so the first result is cleared before the second.
    att.Clear();
    script.expectMessageDialog(QStringLiteral("Settings indicate"), Button::Cancel, true);
    lookUp();
    EXPECT_TRUE(att.AttNotFound);
    EXPECT_FALSE(box);
    // Cancel drops the tie in memory and in the settings file, and turns the attendance box off.
    EXPECT_TRUE(rs().eSISAttendUseThisRecord(qormod::INIdex).isEmpty());
    EXPECT_TRUE(f.read(QStringLiteral("ReportSettings.ini")).contains("[55512345]\r\neSISAttendSurname=\r\n"));
}

TEST_F(ESISLookup, NotFoundAsksAndAChooserClosedWithoutAChoicePrintsNoAttendance)
{
    file("\"Else\",\"X\",\"1\",\"1\",7\r\n");
    // No chooser action is set, so chooseRecord returns false and the lookup ends without data.
    script.expectMessageDialog(QStringLiteral("Attendance Data for Pete Olsen was not found."), Button::Action, true);
    lookUp();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(att.AttNotFound);
    EXPECT_FALSE(att.GotAttendance);
}

TEST_F(ESISLookup, IdentityChosenInTheChooserIsUsedAndConfirmed)
{
    file("\"Olsen-Berg\",\"Peter\",\"5\",\"5\",6\r\n");
    // Tying the identity lets the lookup find the record after all. As it differs from the class
    // list, a second question follows, showing both identities as written: division 05 against 5.
    chooser = [] { printing::TieRecord(false, 1, {"Olsen-Berg", "Peter", "5", "5"}); };
    script.expectMessageDialog(QStringLiteral("Attendance Data for Pete Olsen was not found."), Button::Action, true)
        .expectMessageDialog(QStringLiteral("Settings indicate that this student is using eSIS attendance data that has "
                                            "at least one difference between the eSIS and Quorlane information:\n\n"
                                            "Quorlane: Olsen, Pete Division 05  Grade 05\n"
                                            "eSIS Attendance File: Olsen-Berg, Peter Division 5  Grade 5"),
                             Button::Action, true);
    lookUp();
    EXPECT_EQ(att.days.absent[9], 6);
    EXPECT_FALSE(att.AttNotFound);
    EXPECT_EQ(rs().eSISAttendSurname(qormod::INIdex), QStringLiteral("Olsen-Berg"));
}

TEST_F(ESISLookup, BatchAsksNoConfirmation)
{
    att.window.batch = true;
    file(Pete5 + "\"Else\",\"X\",\"1\",\"1\",7\r\n");
    // The number works without padding too: "2" picks the second record, with 7 days. No dialog is
    // scripted, since a batch takes the tie without asking.
    qormod::ReportSettings->eSISAttendUseThisRecord(qormod::INIdex) = QStringLiteral("2");
    lookUp();
    EXPECT_EQ(att.days.absent[9], 7);
}

TEST_F(ESISLookup, TiesAreStoredWholeAndCannotBreakTheSettingsFile)
{
    // With no current entry, TieRecord has to find the student's own and set INIdex to it.
    qormod::INIdex = 0; // the student's entry is found by ID, not made twice
    printing::TieRecord(true, 1234, {});
    EXPECT_EQ(qormod::INIdex, printing::FindReportEntry(qormod::StudentID(Pete)));
    EXPECT_EQ(qormod::anon, 10);
    ASSERT_GT(qormod::INIdex, 0);
    EXPECT_EQ(rs().eSISAttendUseThisRecord(qormod::INIdex), QStringLiteral("1234"));
    // Brackets, equals signs and line breaks have meaning in an ini file, so they are dropped
    // before storing: "5\r\n[x]" becomes "5x".
    printing::TieRecord(false, 1, {"[Evil]", "A=B", "5\r\n[x]", "7"});
    EXPECT_EQ(qormod::anon, 1);
    // Reads the settings again from disk, so the checks below cover what was written and not just
    // what memory holds.
    qormod::ReportIniGetItems();
    const int k = printing::FindReportEntry(qormod::StudentID(Pete));
    EXPECT_EQ(rs().eSISAttendSurname(k), QStringLiteral("Evil"));
    EXPECT_EQ(rs().eSISAttendPreferredName(k), QStringLiteral("AB"));
    EXPECT_EQ(rs().eSISAttendDivision(k), QStringLiteral("5x"));
    // Still one entry per student: the tied text started no section of its own.
    EXPECT_EQ(rs().StuID.ubound(), qormod::StudentCount);
}

} // namespace
