/*
 * Runs a GradeSheet without its window against the sandboxed class and compares Grades.rec byte
 * for byte. The usual path is Open, then Typed or a direct change of a field, change to move
 * between students, and CloseStep to save. Records live in the global qormod::RecordDB in between,
 * so the tests check memory and file separately. Expected message boxes are queued in the script
 * before the call that raises them.
 */
#include "grades/gradesheet.h"
#include "grades_fixture.h"

using namespace grades;
using namespace gradestest;

namespace {

class SheetTest : public GradesClass {
protected:
    // Built before SetUp fills the global tables, so a test sees the class only once it calls
    // Open.
    GradeSheet sheet;
};

TEST_F(SheetTest, OpensOnTheFirstStudentOfTheOrderWithTheStoredValues)
{
    sheet.Open();
    EXPECT_TRUE(qormod::GradesOpen);
    EXPECT_EQ(sheet.order, (QStringList{ "Adams, Xena~2", "Brown, Bo~4", "Zane, Yves~1" }));
    // Three numbers are in play: CurrentStudent is the row in the order, from 0; WhichST is the
    // slot in the student tables, from 1; Currentrecord is the record's place in the file, from 1.
    EXPECT_EQ(sheet.CurrentStudent, 0);
    EXPECT_EQ(sheet.WhichST, 2);
    EXPECT_EQ(sheet.Currentrecord, 1);
    EXPECT_EQ(sheet.NumRec, 2);
    EXPECT_EQ(sheet.studentName, QStringLiteral("Adams, Xena"));
    EXPECT_EQ(sheet.field({ T1Grade, 1 }), QStringLiteral("A")) << "shown without its trailing blank";
    EXPECT_EQ(sheet.field({ T1Effort, 1 }), QStringLiteral("G"));
    EXPECT_EQ(sheet.field({ Final, 5 }), QStringLiteral("C+"));
    EXPECT_EQ(sheet.field({ T1Effort, 2 }), QString()) << "a stored blank shows empty";
    EXPECT_EQ(sheet.layout.subjectMax, 5);
    EXPECT_EQ(grades(), stored + "\r") << "opening on a student with a record writes nothing";
}

TEST_F(SheetTest, OpensOnTheReportWindowsStudent)
{
    // Both the name and the slot are set, as they would describe the student already chosen
    // elsewhere. Zane is slot 1 but row 2 of the order.
    qormod::Student = QStringLiteral("Zane, Yves");
    qormod::WhichStudent = 1;
    sheet.Open();
    EXPECT_EQ(sheet.CurrentStudent, 2);
    EXPECT_EQ(sheet.WhichST, 1);
    EXPECT_EQ(sheet.field({ T2Grade, 2 }), QStringLiteral("B"));
}

// Entering, moving and saving: Grades.rec holds exactly the records, 162 characters each.
TEST_F(SheetTest, EnteringMovingAndSavingWriteTheRecordsByteForByte)
{
    sheet.Open();
    EXPECT_EQ(sheet.Typed({ T1Grade, 2 }, QStringLiteral("b")).text, QStringLiteral("B"));
    EXPECT_EQ(sheet.Typed({ T3Effort, 14 }, QStringLiteral("n")).text, QStringLiteral("N"));
    // Changes the field directly instead of through Typed, so the move has to pick up values from
    // the fields themselves.
    sheet.field({ T1Grade, 1 }) = QString(); // the teacher emptied the A

    // Brown has no record: one is appended and the file written at once, Adams's values in it.
    sheet.change(2);
    EXPECT_EQ(sheet.WhichST, 4);
    // New records go to the end, after Zane's, although Brown comes before Zane in the order.
    EXPECT_EQ(sheet.Currentrecord, 3);
    EXPECT_EQ(sheet.NumRec, 3);
    const QByteArray adams =
        Record("10000002", { { T1Grade, 2, "B" }, { T1Effort, 1, "G" }, { T3Effort, 14, "N" }, { Final, 5, "C+" } });
    const QByteArray zane = Record("10000001", { { T2Grade, 2, "B" } });
    EXPECT_EQ(grades(), adams + zane + Record("SYSTEM01") + "\r");
    for (int c = 0; c < ColumnCount; ++c)
        EXPECT_EQ(sheet.field({ static_cast<Column>(c), 1 }), QString()) << "Brown's fields are empty";

    // Stays in memory for now: the move to Zane leaves the file alone, and the "SG" first appears
    // in it after CloseStep.
    sheet.Typed({ Final, 2 }, QStringLiteral("sg"));
    sheet.change(2); // Zane has a record: nothing written
    EXPECT_EQ(sheet.WhichST, 1);
    EXPECT_EQ(grades(), adams + zane + Record("SYSTEM01") + "\r");
    EXPECT_EQ(sheet.field({ T2Grade, 2 }), QStringLiteral("B"));

    EXPECT_TRUE(sheet.CloseStep());
    EXPECT_FALSE(qormod::GradesOpen);
    const QByteArray saved = grades();
    EXPECT_EQ(saved, adams + zane + Record("SYSTEM01", { { Final, 2, "SG" } }) + "\r");
    // Three records of 162 characters and the closing "\r" make 487 bytes.
    EXPECT_EQ(saved.size(), 3 * 162 + 1);
}

TEST_F(SheetTest, MissingGradesFileGivesOneBlankRecordForTheStudentShown)
{
    QFile::remove(gradesPath());
    // If Open kept this leftover, NumRec would be 2 and the file would gain a record from another
    // class.
    qormod::RecordDB.append(Stugrades()); // another class's records, from an earlier load
    script.expectMsgBox(QStringLiteral("Unable to locate Grades file for this class."));
    sheet.Open();
    EXPECT_EQ(sheet.NumRec, 1);
    EXPECT_EQ(qormod::RecordDB.ubound(), 1);
    EXPECT_EQ(grades(), Record("10000002") + "\r");
    EXPECT_TRUE(sheet.HasRecord());
}

TEST_F(SheetTest, UnreadableGradesFileShowsNothingAndWritesNothing)
{
    QFile::remove(gradesPath());
    // A folder of that name makes the path exist but not be readable as a file, which is a
    // different case from a missing file.
    ASSERT_TRUE(QDir().mkpath(gradesPath())); // a folder where the file should be
    qormod::RecordDB.append(Stugrades());
    // Sharing Adams's ID makes the leftover dangerous: a lookup that ran on the old records would
    // find it and show its grades.
    qormod::RecordDB(1).GradesID = QStringLiteral("10000002"); // another class's record with the same ID
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Quorlane - Grades for Class: Div 3              "
                                       "(AutoSave): LoadRecordDB\n\nGrades.rec not found"));
    sheet.Open();
    EXPECT_EQ(qormod::RecordDB.ubound(), 0) << "no other class's records";
    EXPECT_EQ(sheet.Currentrecord, 0);
    EXPECT_FALSE(sheet.HasRecord());
    sheet.change(2);
    EXPECT_EQ(qormod::RecordDB.ubound(), 0) << "no record is made, so none can replace the file";
    // With no record there is nothing to save, so closing succeeds without touching the path.
    EXPECT_TRUE(sheet.CloseStep());
    EXPECT_TRUE(QFileInfo(gradesPath()).isDir());
    EXPECT_FALSE(qormod::GradesOpen);
}

TEST_F(SheetTest, StoredGradesTheDistrictRefusesAreShownAndKept)
{
    qormod::District = QStringLiteral("fenmark");
    // Each of these is refused for fenmark when typed, yet loading must not drop it. Refused
    // reports such values without changing them.
    stored = Record("10000002", { { T1Grade, 1, "NM" }, { T2Grade, 3, "*" }, { T1Effort, 2, "3" }, { Final, 6, "I" } });
    writeGrades(stored + "\r");
    sheet.Open();
    EXPECT_EQ(sheet.field({ T1Grade, 1 }), QStringLiteral("NM"));
    EXPECT_EQ(sheet.field({ T2Grade, 3 }), QStringLiteral("*"));
    EXPECT_EQ(sheet.field({ T1Effort, 2 }), QStringLiteral("3"));
    EXPECT_EQ(sheet.field({ Final, 6 }), QStringLiteral("I"));
    EXPECT_TRUE(sheet.Refused({ T1Grade, 1 }));
    EXPECT_TRUE(sheet.Refused({ T1Effort, 2 }));
    EXPECT_TRUE(sheet.Refused({ Final, 6 }));
    EXPECT_FALSE(sheet.Refused({ T1Grade, 2 }));
    sheet.change(3); // to Zane, who has no record yet: the file is written with Adams's values
    // Going back loads Adams's values again from the records, so this shows that they survived the
    // save as well as the first load.
    sheet.change(0);
    EXPECT_EQ(sheet.field({ Final, 6 }), QStringLiteral("I"));
    EXPECT_TRUE(sheet.CloseStep());
    // Compares the beginning only, because Zane's new record follows Adams's.
    EXPECT_TRUE(grades().startsWith(stored));
}

TEST_F(SheetTest, TemplatesHaveNoPlaceInTheOrderAndEveryMoveEnds)
{
    sheet.Open();
    const auto visit = [this](int direction) {
        sheet.change(direction);
        return sheet.WhichST;
    };
    EXPECT_EQ(visit(1), 1) << "previous from the first reaches the last";
    EXPECT_EQ(visit(2), 2) << "next from the last reaches the first";
    // Brown's ID is "SYSTEM01", which contains "TEM".
    EXPECT_EQ(visit(2), 4) << "an ID holding TEM is a student like any other";
    EXPECT_EQ(visit(3), 1);
    EXPECT_EQ(visit(0), 2);
    EXPECT_EQ(visit(0), 2);
    sheet.CloseStep();
}

TEST_F(SheetTest, AnOpenTemplateIsShownWithItsOwnRecordAndMovesEndWhenOnlyTemplatesAreLeft)
{
    students({ { "Tem1", "Report Template", "", "" }, { "Tem2", "Template 2", "", "" } });
    qormod::WhichStudent = 1;
    qormod::Student = QStringLiteral("Report Template");
    // With this set, the record made for the template stays in memory until something is typed.
    // That is why HasRecord is true while the file at the end is unchanged.
    sheet.writesOnlyTyped = true;
    sheet.Open();
    // A template gets a row just when it is the student already open; Tem2 stays out.
    EXPECT_EQ(sheet.order, QStringList{ "Report Template, ~1" }) << "the other template has no row";
    EXPECT_EQ(sheet.studentName, QStringLiteral("Report Template"));
    EXPECT_TRUE(sheet.HasRecord());
    EXPECT_EQ(qormod::RecordDB(sheet.Currentrecord).GradesID, QStringLiteral("Tem1"));
    for (int direction = 0; direction <= 3; ++direction) {
        sheet.change(direction);
        EXPECT_EQ(sheet.WhichST, 1);
    }
    EXPECT_TRUE(sheet.CloseStep());
    EXPECT_EQ(grades(), stored + "\r") << "nothing typed, nothing written";
}

TEST_F(SheetTest, NoStudentsMeansMovesDoNothing)
{
    students({ { "Tem1", "Report Template", "", "" }, { "Tem2", "Template 2", "", "" } });
    sheet.Open();
    EXPECT_TRUE(sheet.order.isEmpty());
    for (int direction = 0; direction <= 3; ++direction)
        sheet.change(direction);
    // 0 means no record, since records count from 1.
    EXPECT_EQ(sheet.Currentrecord, 0);
    EXPECT_FALSE(sheet.HasRecord());
    EXPECT_TRUE(sheet.CloseStep());
    EXPECT_EQ(grades(), stored + "\r");
}

TEST_F(SheetTest, StudentsSharingTheirLastEightCharactersAreToldAndKeptApart)
{
    // Both IDs end in "10000002", the key of the first stored record, so its grades could belong
    // to either student. Zane's key is unique and works as usual.
    students({ { "A10000002", "Adams", "Xena", "4" }, { "B10000002", "Brown", "Bo", "5" }, { "10000001", "Zane", "Yves", "5" } });
    script.expectMsgBox(QStringLiteral("Grades are kept by the last 8 characters of the student ID."), true);
    sheet.Open();
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().at(0).contains(QStringLiteral("Adams, Xena and Brown, Bo")));
    EXPECT_EQ(sheet.studentName, QStringLiteral("Adams, Xena"));
    EXPECT_FALSE(sheet.HasRecord()) << "Brown's grades are not shown as Adams's";
    EXPECT_EQ(sheet.field({ T1Grade, 1 }), QString());
    sheet.change(3);
    EXPECT_TRUE(sheet.HasRecord());
    EXPECT_EQ(sheet.field({ T2Grade, 2 }), QStringLiteral("B"));
    EXPECT_TRUE(sheet.CloseStep());
    EXPECT_EQ(grades(), stored + "\r");
}

TEST_F(SheetTest, RecordsAreFoundByTheirTrimmedIdIgnoringCase)
{
    students({ { "ab12", "Adams", "Xena", "4" } });
    // The first ID has leading blanks and capitals, the second matches exactly. The lower record
    // wins over the closer match, and the other is kept, so NumRec stays 2.
    writeGrades(Record("  AB12", { { T1Grade, 1, "A" } }) + Record("ab12", { { T1Grade, 1, "B" } }) + "\r");
    sheet.Open();
    EXPECT_EQ(sheet.Currentrecord, 1) << "the lower of two records";
    EXPECT_EQ(sheet.field({ T1Grade, 1 }), QStringLiteral("A"));
    EXPECT_EQ(sheet.NumRec, 2);
}

TEST_F(SheetTest, LeavingWithoutSavingWritesNothing)
{
    sheet.Open();
    sheet.Typed({ T1Grade, 3 }, QStringLiteral("c"));
    sheet.leaveWithoutSaving = true;
    EXPECT_TRUE(sheet.CloseStep());
    // CloseStep clears the flag, so the choice holds for one closing and cannot discard grades
    // typed later.
    EXPECT_FALSE(sheet.leaveWithoutSaving);
    EXPECT_FALSE(qormod::GradesOpen);
    EXPECT_EQ(grades(), stored + "\r");
}

// The shared answer text may hold anything another window left there; only the sheet's own
// leave answer keeps typed grades from being saved.
TEST_F(SheetTest, TextLeftInTheSharedAnswerNeverDropsTypedGrades)
{
    for (const char* left : { "NoSave", "nosave", "cancel" }) {
        SCOPED_TRACE(left);
        // The previous round saved its "C", so the file is put back for each text.
        writeGrades(stored + "\r");
        GradeSheet typed;
        typed.Open();
        typed.Typed({ T1Grade, 3 }, QStringLiteral("c"));
        qormod::anons = QString::fromLatin1(left);
        EXPECT_TRUE(typed.CloseStep());
        // Skips the 8 characters of the ID and two rows of 2, so offset 12 is row 3 of term 1. The
        // grade is padded to "C ".
        EXPECT_EQ(grades().mid(8 + 2 * 2, 2), "C ") << "row 3 of term 1 saved";
    }
}

TEST_F(SheetTest, AFailedSaveKeepsTheSheetOpen)
{
    sheet.Open();
    sheet.Typed({ T1Grade, 3 }, QStringLiteral("c"));
    // Removing the folder after Open makes the save fail while the typed grade is already on the
    // sheet.
    QDir(box.programPath() + QStringLiteral("/Classes/Div 3")).removeRecursively();
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: File Error Saving RecordDB(0)\n\nNo class folder"))
        .expectMsgBox(QStringLiteral("The grades could not be saved, so the grade window stays open and keeps them."));
    // False tells the caller not to close, and GradesOpen stays set to match.
    EXPECT_FALSE(sheet.CloseStep());
    EXPECT_TRUE(qormod::GradesOpen);
    // The record already holds the padded value, so the typed grade is not lost with the failed
    // write.
    EXPECT_EQ(qormod::RecordDB(1).T1Grade(3), QStringLiteral("C ")) << "the values stay in memory";
}

} // namespace
