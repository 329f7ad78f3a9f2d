/*
 * Checks how a student's report is loaded into program-wide values, how grade records are found
 * and added, and how a batch run steps from student to student. The load helper sets WhichStudent
 * and Student before it calls GetStudentData, whose answer tells whether the report was loaded,
 * the user cancelled or the student was deleted. GradeLookup reads the class's records into
 * RecordDB first and then searches them. Message boxes are answered by a script, which must be
 * told what to expect before the call that raises them.
 */
#include "printing/reportdata.h"
#include "shared/stugrades.h"
#include "studentreport/reportfixture.h"
#include <gtest/gtest.h>

namespace {

using Button = platform::MessageDialog::Button;
using printing::StudentData;

class ReportData : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;

    StudentData load(int index, bool ignoreCBase)
    {
        qormod::WhichStudent = index;
        qormod::Student = qormod::StudentFirstname(index) + QLatin1Char(' ') + qormod::StudentSurname(index);
        return printing::GetStudentData(ignoreCBase, QStringLiteral("Print: GetStudentData"));
    }
};

TEST_F(ReportData, LoadsTheReportWithAndWithoutTheCommentBase)
{
    ASSERT_EQ(load(Amy, false), StudentData::Loaded);
    EXPECT_EQ(qormod::SFilesUsed, 2);
    EXPECT_GT(qormod::TopicCount, 0);
    EXPECT_EQ(qormod::STopicAlt(1), QStringLiteral("FWriting"));
    EXPECT_EQ(qormod::Scomments(1), 2);
    EXPECT_EQ(qormod::SComtxt(1)(2), QStringLiteral("~and with care."));
    EXPECT_TRUE(qormod::Shead.startsWith(QLatin1String("{\\rtf1")));

    // With the comment base ignored TopicCount is 0, and the report's two topics are counted by
    // RptTopicMax instead.
    ASSERT_EQ(load(Amy, true), StudentData::Loaded);
    EXPECT_EQ(qormod::TopicCount, 0);
    EXPECT_EQ(qormod::RptTopicMax, 2);
    EXPECT_EQ(qormod::Sclose(2), QStringLiteral("Keep reading."));
}

TEST_F(ReportData, FenmarkDamagedTermOneCodeIsResetWithANotice)
{
    qormod::District = QStringLiteral("FENMARK");
    // The code is 32 characters long, 5 + 1 + 9 + 1 + 5 + 1 + 10, which is one too many. It is
    // replaced by the blank form of 31.
    f.write(QStringLiteral("55512345.stu"), "\"Pete Olsen\"\r4\r\"5\"\r\"2026\"\r\"a\"\r\"b\"\r"
                                            "\"TERM1 xxxxxxxxx TERM2 xxxxxxxxxx\"\r\"d\"\r\"\"\r\"\"\r");
    // The notice uses the name on the file's first line, Pete Olsen, where the class list has
    // Peter.
    script.expectMsgBox(QStringLiteral("IMPORTANT NOTICE\r\rThe Term 1 Performance Comments for this student, "
                                       "Pete Olsen, have been corrupted."),
                        true);
    ASSERT_EQ(load(Pete, true), StudentData::Loaded);
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx"));
    EXPECT_EQ(qormod::SFilesUsed, 0);

    // 31 characters are left alone.
    ASSERT_EQ(load(Amy, true), StudentData::Loaded);
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 xxAxxxxxx TERM2 xxxxxxxxx"));
}

TEST_F(ReportData, MissingFileOffersDeleteStudent)
{
    platform::FolderItem file = f.file(QStringLiteral("77700001.stu"));
    file.Delete();
    const QString message = QStringLiteral(
        "The student file for Zoe Brown is missing or is badly mangled.\rThe missing student file is called "
        "77700001.stu.\rIt should be located in the Room12 folder inside the Classes folder.\r\rClick on Delete "
        "Student to remove Zoe Brown from the class list,\rOR click on CANCEL to exit without changes.");
    script.expectMessageDialog(message, Button::Cancel);
    EXPECT_EQ(load(Zoe, true), StudentData::Cancelled);
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 4);

    script.expectMessageDialog(message, Button::Action);
    EXPECT_EQ(load(Zoe, true), StudentData::Deleted);
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    ASSERT_EQ(list.students.size(), 3);
    // The second line of the class list holds the number of students, so it must go down with the
    // list.
    EXPECT_EQ(f.read(QStringLiteral("CList.txt")).split('\r').at(1), QByteArray("3"));
}

TEST_F(ReportData, AMissingReportKeepsNothingOfTheStudentBefore)
{
    f.file(QStringLiteral("55512345.stu")).Delete();
    // Cancel goes first because the other answer takes the student off the class list, and both
    // rounds need him there. Amy's report is loaded afresh in each round so that there is
    // something to clear.
    for (const Button answer : {Button::Cancel, Button::Action}) {
        ASSERT_EQ(load(Amy, false), StudentData::Loaded);
        ASSERT_FALSE(qormod::Shead.isEmpty());
        ASSERT_EQ(qormod::PSRComment1, QStringLiteral("Reads well"));
        script.expectMessageDialog(QStringLiteral("The student file for Peter Olsen is missing"), answer, true);
        EXPECT_NE(load(Pete, false), StudentData::Loaded);
        for (const QString* v : {&qormod::Shead, &qormod::Sfoot, &qormod::PSRGrade, &qormod::PSRYear,
                                 &qormod::PSRComment1, &qormod::PSRComment2, &qormod::PSRComment3,
                                 &qormod::PSRComment4})
            EXPECT_TRUE(v->isEmpty()) << v->toStdString();
        EXPECT_EQ(qormod::SFilesUsed, 0);
        for (qint32 i = 0; i <= qormod::Scomments.ubound(); ++i)
            EXPECT_EQ(qormod::Scomments(i), 0);
    }
}

TEST_F(ReportData, LoadingKeepsTheNameThePrintWindowGave)
{
    // First name and surname, never the preferred name ("Amy") the report window shows.
    ASSERT_EQ(load(Amy, true), StudentData::Loaded);
    EXPECT_EQ(qormod::Student, QStringLiteral("Amelie Lefevre"));
}

TEST_F(ReportData, GradeRecordsByTheLastEightCharacters)
{
    QByteArray records;
    // A record is 162 characters: the ID padded to 8, then 154 of marks. Records follow one
    // another without a separator, and a single carriage return ends the file.
    const auto record = [](const QByteArray& id, char mark) {
        QByteArray r = id.leftJustified(8, ' ');
        r += QByteArray(154, mark);
        return r;
    };
    records += record("10234567", 'A') + record("555", 'B') + record("555", 'C') + "\r";
    f.write(QStringLiteral("Grades.rec"), records);
    qormod::StudentID(Amy) = QStringLiteral("9910234567"); // stored by its last eight
    qormod::StudentID(Pete) = QStringLiteral("555");

    printing::GradeLookup g;
    g.LoadRecordDB();
    EXPECT_EQ(g.NumRec, 3);
    g.FindStudent(QStringLiteral("9910234567"));
    EXPECT_EQ(g.CurrentRecord, 1);
    // This mark takes two characters of the record, hence "AA" from a record filled with A.
    EXPECT_EQ(qormod::RecordDB(1).T1Grade(1), QStringLiteral("AA"));
    g.FindStudent(QStringLiteral("555"));
    EXPECT_EQ(g.CurrentRecord, 2); // the first of two

    g.FindStudent(QStringLiteral("77700001")); // no record: a blank one, found again later
    EXPECT_EQ(g.CurrentRecord, 4);
    EXPECT_EQ(qormod::RecordDB(4).T1Grade(1), QString());
    g.FindStudent(QStringLiteral("77700001"));
    EXPECT_EQ(g.CurrentRecord, 4);
    EXPECT_EQ(g.NumRec, 4);

    g.FindStudent(QStringLiteral("Tem1")); // templates: element 0
    EXPECT_EQ(g.CurrentRecord, 0);
    EXPECT_EQ(qormod::RecordDB(0).GradesID, QStringLiteral("Tem1"));
    // Element 0 lies outside the count, so looking up a template leaves NumRec as it was.
    EXPECT_EQ(g.NumRec, 4);
}

TEST_F(ReportData, ATemplateWithoutARecordGetsABlankOneSavedAtOnce)
{
    const QByteArray amy = QByteArray("10234567").append(QByteArray(154, 'A'));
    f.write(QStringLiteral("Grades.rec"), amy + "\r");
    printing::GradeLookup g;
    g.LoadRecordDB();
    g.FindStudent(QStringLiteral("10234567"));
    qormod::StFile = QStringLiteral("10234567.stu");
    ASSERT_TRUE(g.CheckRecordDB()); // has one: nothing changes
    EXPECT_EQ(f.read(QStringLiteral("Grades.rec")), amy + "\r");

    g.FindStudent(QStringLiteral("Tem1"));
    ASSERT_EQ(g.CurrentRecord, 0);
    qormod::StFile = QStringLiteral("Tem1.stu");
    ASSERT_TRUE(g.CheckRecordDB());
    // Marks two blanks, efforts one: the record keeps the file's fixed length.
    const QByteArray blank = QByteArray("Tem1    ").append(QByteArray(154, ' '));
    // The new record goes in before the closing carriage return, so the file grows by exactly 162
    // characters.
    EXPECT_EQ(f.read(QStringLiteral("Grades.rec")), amy + blank + "\r");
}

TEST_F(ReportData, MissingGradeFileLeavesNoOtherClassRecords)
{
    // Records left over from another class, one of them under the very ID searched for below.
    // LoadRecordDB must empty them even when it finds no file, or the search would return this one
    // instead of a new blank record.
    qormod::RecordDB.redim(3);
    qormod::RecordDB(1).GradesID = QStringLiteral("10234567");
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."));
    printing::GradeLookup g;
    g.LoadRecordDB();
    EXPECT_EQ(g.NumRec, 0);
    g.FindStudent(QStringLiteral("10234567"));
    EXPECT_EQ(g.CurrentRecord, 1);
    EXPECT_EQ(qormod::RecordDB(1).T1Grade(1), QString());
}

TEST_F(ReportData, BatchStepsToTheNextCountingRowAndEndsTheRun)
{
    // Rows follow MasterList: row r belongs to entry r + 1.
    const QList<qint32> counting{0, 2, 3};
    const auto counts = [&](qint32 row) { return counting.contains(row); };
    ASSERT_EQ(qormod::StudentCount, 4);
    qint32 whichst = 1;
    // whichst is the 1-based entry of the student just done. From entry 1, which is row 0, row 1
    // is passed over because it does not count; row 2 does, so whichst becomes 3.
    ASSERT_TRUE(printing::GetNextStudent(counts, whichst));
    EXPECT_EQ(whichst, 3);
    const QString entry = qormod::MasterList(3);
    const qint32 index = entry.mid(entry.indexOf(QLatin1Char('~')) + 1).toInt();
    EXPECT_EQ(qormod::WhichStudent, index);
    EXPECT_EQ(qormod::Student, qormod::StudentFirstname(index) + QLatin1Char(' ') + qormod::StudentSurname(index));
    EXPECT_EQ(qormod::Sex, qormod::StudentGender(index));

    ASSERT_TRUE(printing::GetNextStudent(counts, whichst));
    EXPECT_EQ(whichst, 4);
    ASSERT_EQ(load(Amy, true), StudentData::Loaded);
    // No row is left after entry 4. whichst keeps its value, and the report loaded just above is
    // cleared so that nothing of it outlasts the run.
    EXPECT_FALSE(printing::GetNextStudent(counts, whichst));
    EXPECT_EQ(whichst, 4);
    EXPECT_TRUE(qormod::Student.isEmpty());
    EXPECT_TRUE(qormod::Shead.isEmpty());
    EXPECT_EQ(qormod::Scomments(1), 0);
    EXPECT_TRUE(qormod::Sclose(2).isEmpty());
}

} // namespace
