// Copying a Term 1 class's performance codes into T1PSR.txt of the open Term 2 class.
#include "classfolder/clist.h"
#include "psr/term1copy.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Sets up a sandbox in which Term2 is the open class. A test adds the Term1 folder itself, queues
// the message boxes it expects and then runs the copy, so the boxes must be entered before the
// call.
class Term1CopyTest : public ::testing::Test {
protected:
    qortest::Sandbox sb;
    qortest::DialogScript script;

    void SetUp() override
    {
        // The reset has to come first, since the assignments below build on a clean global state.
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        qormod::ClassPath = sb.programPath() + QStringLiteral("/Classes");
        qormod::QorClass = QStringLiteral("Term2");
        // The folder has to be made here because the copy does not create the folder of the open
        // class.
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/Term2"));
    }
    // The settings are global and would otherwise carry the paths of this sandbox into the next
    // test.
    void TearDown() override { qormod::ResetState(); }

    // A Term 1 class: each student an ID and the line 7 of its report (none: no report file).
    void term1Class(const QList<std::pair<QString, std::optional<QString>>>& students)
    {
        ClassList list;
        list.signature = CListSignature;
        for (const auto& [id, line7] : students) {
            CListStudent s;
            s.ID = id;
            list.students << s;
            if (line7) {
                stufile::Report r;
                r.nameLine = id;
                r.psrComment3 = *line7;
                // The file name comes from the program's own function, because it is not simply
                // the ID: long IDs are shortened.
                sb.write(QStringLiteral("Classes/Term1/") + stufile::FileName(id), stufile::write(r));
            }
        }
        sb.write(QStringLiteral("Classes/Term1/CList.txt"), ComposeClassList(list));
    }
    QByteArray codeFile() const { return sb.read(QStringLiteral("Classes/Term2/T1PSR.txt")); }
};

TEST_F(Term1CopyTest, WritesTheStudentsWithTerm1CodesInClassOrder)
{
    // Two records of an earlier copy; neither may remain, since a copy replaces the file and does
    // not append to it.
    sb.write(QStringLiteral("Classes/Term2/T1PSR.txt"), "\"OLD\",\"111111111\"\r\"OLD2\",\"222222222\"\r");
    term1Class({{QStringLiteral("1001"), QString()}, // a new student: empty line 7
                {QStringLiteral("Tem2"), QStringLiteral("TERM1 999999999 TERM2 xxxxxxxxx")},
                {QStringLiteral("1003"), std::nullopt},
                {QStringLiteral("1004"), QStringLiteral("TERM1 12x4567AB TERM2 xxxxxxxxx")},
                {QStringLiteral("xTEMx"), QStringLiteral("TERM1 888888888 TERM2 xxxxxxxxx")},
                {QStringLiteral("1006"), QStringLiteral("term1 xxxxxxxxx TERM2 123456789")},
                {QStringLiteral("1007"), QStringLiteral("TERM1 12")}});
    script.expectMsgBox(QStringLiteral("Cannot open student file: 1003, skipping it."));
    EXPECT_TRUE(psr::CopyTerm1Codes(QStringLiteral("Term1")));
    // Codes are copied as they stand: nine x still count as codes, a lower-case "term1" is
    // recognised, and the short "12" is not padded.
    EXPECT_EQ(codeFile(), QByteArray("\"1004\",\"12x4567AB\"\r\"1006\",\"xxxxxxxxx\"\r\"1007\",\"12\"\r"));
}

TEST_F(Term1CopyTest, RefusesWithoutAClassListAndKeepsTheOldFile)
{
    const QByteArray old = "\"1004\",\"123456789\"\r";
    sb.write(QStringLiteral("Classes/Term2/T1PSR.txt"), old);
    sb.write(QStringLiteral("Classes/Hidden.txt"), "x\r");
    QDir().mkpath(qormod::ClassPath + QStringLiteral("/Empty"));
    // Four names that lead to no class list: no name at all, a plain file, a folder without
    // CList.txt, and the parent folder. All get the same message and a false result.
    for (const QString& name : {QString(), QStringLiteral("Hidden.txt"), QStringLiteral("Empty"), QStringLiteral("..")}) {
        script.expectMsgBox(QStringLiteral("Cannot open Clist.txt file"));
        EXPECT_FALSE(psr::CopyTerm1Codes(name)) << name.toStdString();
    }
    // Checked once after the loop, so it covers all four attempts: the old file is touched only
    // when there is something to put in its place.
    EXPECT_EQ(codeFile(), old);
}

TEST_F(Term1CopyTest, NothingToCopyKeepsTheOldFile)
{
    const QByteArray old = "\"1004\",\"123456789\"\r";
    sb.write(QStringLiteral("Classes/Term2/T1PSR.txt"), old);
    term1Class({{QStringLiteral("Tem1"), QStringLiteral("TERM1 999999999 TERM2 xxxxxxxxx")},
                {QStringLiteral("1001"), QString()}});
    script.expectMsgBox(QStringLiteral("No student of Term1 has Term 1 PSR codes."), true);
    EXPECT_FALSE(psr::CopyTerm1Codes(QStringLiteral("Term1")));
    EXPECT_EQ(codeFile(), old);
}

TEST_F(Term1CopyTest, AnIDThatLeavesTheFolderIsSkipped)
{
    // Only the last 8 characters name the report file: "/../x" would reach outside.
    sb.write(QStringLiteral("Classes/x.stu"), stufile::write(stufile::Report{}));
    term1Class({{QStringLiteral("9999/../x"), std::nullopt}, {QStringLiteral("1004"), QStringLiteral("TERM1 123456789 TERM2 xxxxxxxxx")}});
    // The message names the full ID, and the run goes on: student 1004 is still copied afterwards.
    script.expectMsgBox(QStringLiteral("Cannot open student file: 9999/../x, skipping it."));
    EXPECT_TRUE(psr::CopyTerm1Codes(QStringLiteral("Term1")));
    EXPECT_EQ(codeFile(), QByteArray("\"1004\",\"123456789\"\r"));
}

TEST_F(Term1CopyTest, AMissingOpenClassFolderWritesNothing)
{
    term1Class({{QStringLiteral("1004"), QStringLiteral("TERM1 123456789 TERM2 xxxxxxxxx")}});
    // Changed only after the Term 1 class is written, so that the source can be read and the
    // failure comes from the target alone.
    qormod::QorClass = QStringLiteral("Gone");
    script.expectMsgBox(QStringLiteral("Unable to open T1PSR.txt file in the class folder"));
    EXPECT_FALSE(psr::CopyTerm1Codes(QStringLiteral("Term1")));
    // The failed write must not leave a newly made class folder behind.
    EXPECT_FALSE(sb.exists(QStringLiteral("Classes/Gone")));
}

TEST_F(Term1CopyTest, ClassesOfAnySize)
{
    QList<std::pair<QString, std::optional<QString>>> students;
    QByteArray expected;
    for (int i = 1; i <= 40; ++i) {
        // Pads the number to three digits, S001 to S040, so that all IDs have the same length.
        const QString id = QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
        students.append({id, QStringLiteral("TERM1 123456789 TERM2 xxxxxxxxx")});
        // The expected bytes grow in the order of the class list, so the comparison checks count
        // and order together.
        expected += "\"" + id.toLatin1() + "\",\"123456789\"\r";
    }
    term1Class(students);
    EXPECT_TRUE(psr::CopyTerm1Codes(QStringLiteral("Term1")));
    EXPECT_EQ(codeFile(), expected);
}

} // namespace
