/*
 * Checks how a class's grade records are saved to and loaded from Grades.rec, a text of fixed
 * columns: 162 characters a record, nothing between records and one carriage return at the end.
 * Tests fill RecordDB or write raw bytes, call SaveRecordDB or LoadRecordDB, and compare the other
 * side. The path comes from the globals ClassPath and QorClass, which the fixture sets. Records
 * count from 1, file offsets from 0.
 */
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

using namespace qormod;

namespace {

class GradesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState();
        SEP = QStringLiteral("/");
        ClassPath = box.programPath() + QStringLiteral("/Classes");
        QorClass = QStringLiteral("Div 3");
        // Written so that the class folder exists: saving into a missing one fails.
        box.write(QStringLiteral("Classes/Div 3/CList.txt"), "\"Quorlane\"\r");
    }
    void TearDown() override { ResetState(); }

    QByteArray readFile() const { return box.read(QStringLiteral("Classes/Div 3/Grades.rec")); }
    void writeFile(const QByteArray& bytes) { box.write(QStringLiteral("Classes/Div 3/Grades.rec"), bytes); }

    // A record in which each field has its full width in blanks: two for a grade, one for an
    // effort mark. A test then changes only the fields it is about.
    static Stugrades blank(const QString& id)
    {
        Stugrades g;
        g.GradesID = id;
        for (auto* col : {&g.T1Grade, &g.T2Grade, &g.T3Grade, &g.FinalGrade})
            for (int j = 1; j <= 14; ++j)
                (*col)(j) = QStringLiteral("  ");
        for (auto* col : {&g.T1Effort, &g.T2Effort, &g.T3Effort})
            for (int j = 1; j <= 14; ++j)
                (*col)(j) = QStringLiteral(" ");
        return g;
    }

    qortest::Sandbox box;
};

TEST_F(GradesTest, RoundTripsTheFixtureByteForByte)
{
    const QByteArray original = qortest::fixture(QStringLiteral("shared/Grades.rec"));
    writeFile(original);
    LoadRecordDB();
    ASSERT_EQ(RecordDB.ubound(), 2);
    EXPECT_EQ(RecordDB(1).GradesID, QStringLiteral("12345678"));
    EXPECT_EQ(RecordDB(2).GradesID, QStringLiteral("T1")); // blanks trimmed on reading
    EXPECT_EQ(RecordDB(1).T1Grade(1), QString::fromLatin1(original.mid(8, 2)));
    EXPECT_EQ(RecordDB(1).T2Effort(1), QString::fromLatin1(original.mid(78, 1)));
    // The second record starts at 162, right after the first, and its last grade stands 160
    // further on.
    EXPECT_EQ(RecordDB(2).FinalGrade(14), QString::fromLatin1(original.mid(162 + 160, 2)));

    // Empties the file first, so that the bytes compared must come from the save.
    writeFile(QByteArray());
    SaveRecordDB();
    EXPECT_EQ(readFile(), original);
}

TEST_F(GradesTest, ColumnsStandWhereTheLayoutSays)
{
    RecordDB.append(blank(QStringLiteral("ABCD")));
    RecordDB(1).FinalGrade(14) = QStringLiteral("F1");
    RecordDB(1).T2Effort(1) = QStringLiteral("E");
    RecordDB(1).T1Grade(2) = QStringLiteral("B+");
    RecordDB(1).T3Effort(14) = QStringLiteral("Z");
    SaveRecordDB();
    const QByteArray bytes = readFile();
    ASSERT_EQ(bytes.size(), 163);
    EXPECT_EQ(bytes.left(8), QByteArray("ABCD    "));
    // The identifier takes 8. Each term has 28 for grades and 14 for effort, so the final grades
    // start at 8 + 3 * 42 = 134 and the fourteenth at 134 + 26 = 160.
    EXPECT_EQ(bytes.mid(160, 2), QByteArray("F1"));
    EXPECT_EQ(bytes.mid(78, 1), QByteArray("E"));
    EXPECT_EQ(bytes.mid(10, 2), QByteArray("B+"));
    EXPECT_EQ(bytes.mid(133, 1), QByteArray("Z"));
    EXPECT_EQ(bytes.right(1), QByteArray("\r"));
    // Saving also changes the record in memory: its identifier is now padded to 8.
    EXPECT_EQ(RecordDB(1).GradesID, QStringLiteral("ABCD    "));
}

TEST_F(GradesTest, BlankRecordAndLongIdentifier)
{
    RecordDB.append(blank(QStringLiteral("1234567890")));
    SaveRecordDB();
    // 8 + 154 = 162. The identifier is cut to its first 8 characters, in memory as well.
    EXPECT_EQ(readFile(), QByteArray("12345678") + QByteArray(154, ' ') + "\r");
    EXPECT_EQ(RecordDB(1).GradesID, QStringLiteral("12345678"));
}

TEST_F(GradesTest, NoRecordsWritesOnlyTheLineEnd)
{
    SaveRecordDB();
    EXPECT_EQ(readFile(), QByteArray("\r"));
    LoadRecordDB();
    EXPECT_EQ(RecordDB.ubound(), 0);
}

TEST_F(GradesTest, WrongWidthsCannotShiftTheNextRecord)
{
    RecordDB.append(blank(QStringLiteral("S1")));
    RecordDB.append(blank(QStringLiteral("S2")));
    RecordDB(1).T1Grade(1) = QStringLiteral("A");     // one short
    RecordDB(1).T2Grade(3) = QStringLiteral("ABC");   // one long
    RecordDB(1).T1Effort(2) = QString();              // missing
    RecordDB(1).T3Effort(4) = QStringLiteral("GS");   // one long
    RecordDB(2).FinalGrade(1) = QStringLiteral("C-");
    SaveRecordDB();
    const QByteArray bytes = readFile();
    // The wrong widths add up to nothing (-1, +1, -1, +1), so the size would be right even without
    // any correction. The fields read back below are what prove it.
    ASSERT_EQ(bytes.size(), 2 * 162 + 1);
    LoadRecordDB();
    ASSERT_EQ(RecordDB.ubound(), 2);
    EXPECT_EQ(RecordDB(1).T1Grade(1), QStringLiteral("A "));
    EXPECT_EQ(RecordDB(1).T2Grade(3), QStringLiteral("AB"));
    EXPECT_EQ(RecordDB(1).T1Effort(2), QStringLiteral(" "));
    EXPECT_EQ(RecordDB(1).T3Effort(4), QStringLiteral("G"));
    EXPECT_EQ(RecordDB(2).GradesID, QStringLiteral("S2"));
    EXPECT_EQ(RecordDB(2).FinalGrade(1), QStringLiteral("C-"));
}

TEST_F(GradesTest, ShortOrOddLengthFileReadsOnlyWholeRecords)
{
    const QByteArray original = qortest::fixture(QStringLiteral("shared/Grades.rec"));
    // Expects the bytes divided by 162, rounded down: 323 lack one byte for a second record, and
    // the carriage return in 163 or 325 does not count as one.
    struct Case {
        int bytes;
        int records;
    } cases[] = {{0, 0}, {161, 0}, {162, 1}, {163, 1}, {162 + 81, 1}, {323, 1}, {324, 2}, {325, 2}};
    for (const Case& c : cases) {
        writeFile(original.left(c.bytes));
        LoadRecordDB();
        EXPECT_EQ(RecordDB.ubound(), c.records) << c.bytes << " bytes";
    }
}

TEST_F(GradesTest, MissingFileEmptiesTheRecordsAndThrows)
{
    // One record is present beforehand, so the 0 below shows that loading clears the old records
    // even when it then throws.
    RecordDB.append(blank(QStringLiteral("S1")));
    EXPECT_THROW(LoadRecordDB(), platform::NilObjectException);
    EXPECT_EQ(RecordDB.ubound(), 0);
}

TEST_F(GradesTest, MissingClassFolderReportsRecordZero)
{
    QorClass = QStringLiteral("No Such Class");
    RecordDB.append(blank(QStringLiteral("S1")));
    qortest::DialogScript script;
    // Record 0 means that saving failed before the first record. Unlike loading, it reports the
    // failure in a box and does not throw.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: File Error Saving RecordDB(0)\n\n"), true);
    SaveRecordDB();
    EXPECT_EQ(anons, QStringLiteral("QorMod: File Error Saving RecordDB(0)"));
}

TEST(Pad, PadsButNeverCuts)
{
    EXPECT_EQ(Pad(QStringLiteral("A"), 2), QStringLiteral("A "));
    EXPECT_EQ(Pad(QStringLiteral("AB"), 2), QStringLiteral("AB"));
    EXPECT_EQ(Pad(QStringLiteral("ABC"), 2), QStringLiteral("ABC"));
    // A width of zero, or below it, leaves the text as it is.
    EXPECT_EQ(Pad(QStringLiteral("A"), 0), QStringLiteral("A"));
    EXPECT_EQ(Pad(QStringLiteral("A"), -3), QStringLiteral("A"));
    EXPECT_EQ(Pad(QString(), 3), QStringLiteral("   "));
}

} // namespace
