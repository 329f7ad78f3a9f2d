// Batch import of one topic's comments on a fixture data tree: source class 5A (comment base
// Gr5) into destination class 6B (comment base Gr6, where the topic has another file number).
#include "commentbase/batchimport.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include "studentreport/stufile.h"
#include "batch_fixture.h"
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using batchimport::BatchImport;

namespace {

const QString CR = QStringLiteral("\r");

QString BulletLine(const QString& text) { return CR + QStringLiteral("        \u00b7") + text; }

class BatchImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseBatchTree(sb);
    }
    void TearDown() override { qormod::ResetState(); }

    // The window's opening and the teacher's choices: source class 5A, its one comment base,
    // and the topic in row topic (from 1).
    void Prepare(int topic)
    {
        b.toclasspath = qormod::ClassPath;
        b.toclass = qormod::QorClass;
        b.tocommentspath = qormod::CommentsPath;
        ASSERT_TRUE(b.GetToStudents());
        ASSERT_TRUE(b.GetToCBases());
        b.frompath = qormod::DefClassPath;
        b.frompath2 = qormod::DefCommentsPath;
        b.fromclass = QStringLiteral("5A");
        ASSERT_EQ(b.ReadFromClass(b.fromclass), BatchImport::FromClass::Read);
        ASSERT_EQ(b.FromCBaseRows(), QStringList({QStringLiteral("Gr5"), QStringLiteral("Gr9")}));
        b.fromCBase = QStringLiteral("Gr5");
        ASSERT_TRUE(b.BatchGetFromTopics());
        b.fromSTopicSel = topic;
    }

    QByteArray Dest(const QString& file) const { return sb.read(QStringLiteral("Classes/6B/") + file); }
    QByteArray Fixture(const QString& file) const
    {
        return qortest::fixture(QStringLiteral("commentbase/batch/Classes/6B/") + file);
    }
    stufile::Report DestReport(const QString& file) const { return stufile::read(Dest(file)).report; }
    // Every destination report as the fixture has it.
    void ExpectDestinationUntouched() const
    {
        for (const char* f : {"A1001.stu", "A1002.stu", "A1004.stu", "A1005.stu", "A1006.stu"})
            EXPECT_EQ(Dest(f), Fixture(f)) << f;
    }

    qortest::Sandbox sb;
    qortest::DialogScript script;
    BatchImport b;
};

TEST_F(BatchImportTest, CopiesTheTopicIntoTheStudentsWithTheSameIDAndReports)
{
    Prepare(1); // Reading: file 1 in Gr5, "READING" file 4 in Gr6, 3 comments in both
    const BatchImport::RunResult run = b.Run();
    ASSERT_FALSE(run.refused);
    // Templates and students of another comment base get no lines; IDs match ignoring case.
    const QString expected = QStringLiteral("Topic: Reading") + CR + QStringLiteral("Ann Lee") +
                             BulletLine(QStringLiteral(" introductory comments.")) +
                             BulletLine(QStringLiteral(" 2 checked comments.")) +
                             BulletLine(QStringLiteral(" no closing comments.")) + CR + QStringLiteral("Bob Ray") +
                             BulletLine(QStringLiteral(" no introductory comments.")) +
                             BulletLine(QStringLiteral(" no checked comments.")) +
                             BulletLine(QStringLiteral(" no closing comments.")) + CR + QStringLiteral("Cy Ode") + CR +
                             QStringLiteral("   *** This student name does not exist in the destination class!") +
                             CR + QStringLiteral("Eve Kim") + BulletLine(QStringLiteral(" no introductory comments.")) +
                             BulletLine(QStringLiteral(" no checked comments.")) +
                             BulletLine(QStringLiteral(" closing comments.")) + CR + CR +
                             QStringLiteral("Note: the following student(s) in the destination class") + CR +
                             QStringLiteral("had no comments imported from Reading") + CR +
                             QStringLiteral("     Bob Ray") + CR + QStringLiteral("     Dee Fox") + CR +
                             QStringLiteral("     Gus Hill") + CR;
    EXPECT_EQ(run.report, expected);
    EXPECT_EQ(b.ToStudentsText(), QStringLiteral("* Annie Lee-Smith\rBob Ray\rDee Fox\r* Eve Kim\rGus Hill\r"));

    // A record already there keeps its place and title; every other line stays as read, the
    // name line comes from the class list and the comment texts keep their quotes.
    QByteArray a1001 = Fixture(QStringLiteral("A1001.stu"));
    const QByteArray oldRecord = "\"Fmy reading\"\r\"old intro\"\r5\r1\rx\r2\ry\r3\rz\r4\rw\r5\rv\r\"old close\"\r";
    ASSERT_TRUE(a1001.contains(oldRecord));
    a1001.replace(oldRecord, "\"Fmy reading\"\r\"Intro line\"\r2\r1\rAnn reads \x93well\x94.\r3\rAnn reads \"daily\".\r\"\"\r");
    EXPECT_EQ(Dest(QStringLiteral("A1001.stu")), a1001);

    // A record the report lacks is appended with the topic's file number and title line in
    // the destination comment base (not printed there: "F").
    const stufile::Report eve = DestReport(QStringLiteral("A1005.stu"));
    ASSERT_EQ(eve.topics.size(), 2);
    EXPECT_EQ(eve.topics[1].fileNumber, 4);
    EXPECT_EQ(eve.topics[1].title, QStringLiteral("FREADING"));
    EXPECT_TRUE(eve.topics[1].comments.isEmpty());
    EXPECT_EQ(eve.topics[1].close, QStringLiteral("Eve closes."));
    EXPECT_EQ(eve.nameLine, QStringLiteral("Eve Kim"));

    for (const char* f : {"A1002.stu", "A1004.stu", "A1006.stu"})
        EXPECT_EQ(Dest(f), Fixture(f)) << f;
    EXPECT_TRUE(script.messages().isEmpty());
}

// The topic check refuses before any report is written, whichever student fails it.
struct Refusal {
    const char* name;
    int topic;
    const char* reassign; // a destination student moved to another comment base, or none
    const char* message;
};

class BatchImportRefusal : public BatchImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BatchImportRefusal, ShowsWhyAndWritesNothing)
{
    const Refusal& r = GetParam();
    if (r.reassign) {
        QByteArray list = sb.read(QStringLiteral("Classes/6B/CList.txt"));
        list.replace(QByteArray("\"A1005\",\"Kim\",\"Eve\",\"Eve\",\"F\",\"6\",\"\",\"Gr6\""),
                     QByteArray("\"A1005\",\"Kim\",\"Eve\",\"Eve\",\"F\",\"6\",\"\",\"") + r.reassign + "\"");
        sb.write(QStringLiteral("Classes/6B/CList.txt"), list);
    }
    Prepare(r.topic);
    script.expectMsgBox(QString::fromUtf8(r.message));
    const BatchImport::RunResult run = b.Run();
    EXPECT_TRUE(run.refused);
    EXPECT_TRUE(run.report.isEmpty());
    ExpectDestinationUntouched();
    EXPECT_FALSE(b.ToStudentsText().contains(QLatin1Char('*')));
}

INSTANTIATE_TEST_SUITE_P(
    Topics, BatchImportRefusal,
    ::testing::Values(
        Refusal{"CountDiffers", 3, nullptr,
                "The Topic, Art, does not contain required number of comments in this student's referred Comment "
                "Base, Gr6. Before you can import reports based on that Comment Base topic, you must import the "
                "Topic Comments into the Gr6"},
        Refusal{"TopicMissing", 4, nullptr,
                "The Topic, Music, does not exist in this student's referred Comment Base, Gr6. Before you can "
                "import reports based on that Comment Base topic, you must import the Topic Comments into Gr6"},
        // The third matched student's comment base lacks the topic: the first two stay as they were.
        Refusal{"ThirdStudentsBaseLacksIt", 1, "Gr7",
                "The Topic, Reading, does not exist in this student's referred Comment Base, Gr7. Before you can "
                "import reports based on that Comment Base topic, you must import the Topic Comments into Gr7"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(BatchImportTest, ACommentBaseThatCannotBeLoadedLeavesNoTopics)
{
    Prepare(1);
    ASSERT_FALSE(b.toTopics.isEmpty());
    // The destination students' base has gone since the window opened.
    QDir(qormod::CommentsPath + QStringLiteral("/Gr6")).removeRecursively();
    b.ToCBase = QStringLiteral("Other");
    script.expectMsgBox(QStringLiteral("The Comment Base Gr6 is missing, or some of the required files in the Gr6 "
                                       "folder cannot be located."));
    script.expectMsgBox(QStringLiteral("The Topic, Reading, does not exist in this student's referred Comment Base, "
                                       "Gr6. Before you can import reports based on that Comment Base topic, you must "
                                       "import the Topic Comments into Gr6"));
    EXPECT_TRUE(b.Run().refused);
    EXPECT_TRUE(b.toTopics.isEmpty());
    ExpectDestinationUntouched();
}

TEST_F(BatchImportTest, OpeningStopsAtTheFirstMissingCommentBase)
{
    sb.write(QStringLiteral("Classes/6B/CList.txt"),
             "\"quorlane\"\r4\r\"X1\",\"A\",\"\",\"a\",\"\",\"\",\"\",\"Gr6\"\r"
             "\"X2\",\"B\",\"\",\"b\",\"\",\"\",\"\",\"gr6\"\r"
             "\"X3\",\"C\",\"\",\"c\",\"\",\"\",\"\",\"Lost\"\r"
             "\"X4\",\"D\",\"\",\"d\",\"\",\"\",\"\",\"Gr7\"\r");
    b.toclasspath = qormod::ClassPath;
    b.toclass = QStringLiteral("6B");
    b.tocommentspath = qormod::CommentsPath;
    ASSERT_TRUE(b.GetToStudents());
    EXPECT_EQ(b.ToCBaseNames(), QStringList({"Gr6", "Lost", "Gr7"}));
    script.expectMsgBox(QStringLiteral("The Comment Base Lost is missing, or some of the required files in the Lost "
                                       "folder cannot be located."));
    EXPECT_FALSE(b.GetToCBases());
    EXPECT_EQ(qormod::anons, QStringLiteral("cancel"));
    EXPECT_EQ(qormod::CommentBase, QStringLiteral("Lost"));
}

TEST_F(BatchImportTest, AnEarlierVersionsClassListIsRefused)
{
    sb.write(QStringLiteral("Classes/5A/CList.txt"), "\"Quorlane32\"\r1\r\"A1001\",\"Lee\",\"\",\"Ann\",\"\",\"\",\"\",\"Gr5\"\r");
    b.frompath = qormod::ClassPath;
    script.expectMsgBox(QStringLiteral("This class was created with an earlier version of Quorlane.  It cannot be "
                                       "loaded into Quorlane 4 or later."));
    EXPECT_EQ(b.ReadFromClass(QStringLiteral("5A")), BatchImport::FromClass::Refused);
    EXPECT_TRUE(b.from.isEmpty());
}

// A report that cannot be read or written is told and left as it was; the run goes on and the
// student is listed among those that received nothing.
TEST_F(BatchImportTest, UnreadableReportsAreToldAndTheRunGoesOn)
{
    Prepare(1);
    QFile::remove(sb.programPath() + QStringLiteral("/Classes/5A/A1002.stu"));
    // Eve's report is a folder: it cannot be read, so it is not rewritten.
    QFile::remove(sb.programPath() + QStringLiteral("/Classes/6B/A1005.stu"));
    QDir().mkpath(sb.programPath() + QStringLiteral("/Classes/6B/A1005.stu"));
    // Ann's source report holds more records than its comment base of 4 topics can have.
    QByteArray ann = qortest::fixture(QStringLiteral("commentbase/batch/Classes/5A/A1001.stu"));
    for (int i = 0; i < 8; ++i)
        ann += "9\r\"TExtra\"\r\"\"\r0\r\"x\"\r";
    sb.write(QStringLiteral("Classes/5A/A1001.stu"), ann);
    const QString context = QStringLiteral("Quorlane - Batch Import Topic Comments: ");
    script.expectMsgBox(QStringLiteral("Out of Bounds: ") + context + QStringLiteral("GetFromSTudentComments"), true);
    script.expectMsgBox(QStringLiteral("Nil Object Exception: ") + context + QStringLiteral("GetFromSTudentComments"),
                        true);
    script.expectMsgBox(QStringLiteral("Nil Object Exception: ") + context + QStringLiteral("PutToStudentComments"),
                        true);
    const BatchImport::RunResult run = b.Run();
    ASSERT_FALSE(run.refused);
    EXPECT_TRUE(run.report.startsWith(QStringLiteral("Topic: Reading\rAnn Lee\rBob Ray\rCy Ode\r")));
    EXPECT_TRUE(run.report.endsWith(QStringLiteral("     Annie Lee-Smith\r     Bob Ray\r     Dee Fox\r     Eve Kim\r"
                                                   "     Gus Hill\r")));
    EXPECT_EQ(Dest(QStringLiteral("A1001.stu")), Fixture(QStringLiteral("A1001.stu")));
    EXPECT_TRUE(QFileInfo(sb.programPath() + QStringLiteral("/Classes/6B/A1005.stu")).isDir());
    EXPECT_TRUE(script.done());
}

// IDs match whole ("A1001 " is not A1001); the mark goes to the student written, not to the
// first line of the same name.
TEST_F(BatchImportTest, IDsMatchWholeAndMarksFollowTheStudentWritten)
{
    QByteArray list = sb.read(QStringLiteral("Classes/6B/CList.txt"));
    list.replace(QByteArray("\"A1006\",\"Hill\",\"Gus\",\"Gus\""), QByteArray("\"A1006\",\"Kim\",\"Eve\",\"Eve\""));
    list.replace(QByteArray("\"A1005\","), QByteArray("\"A1007\","));
    list.replace(QByteArray("\"A1006\","), QByteArray("\"A1005\","));
    sb.write(QStringLiteral("Classes/6B/CList.txt"), list);
    Prepare(1);
    b.from[0].ID = QStringLiteral("A1001 ");
    const BatchImport::RunResult run = b.Run();
    EXPECT_TRUE(run.report.contains(QStringLiteral("Ann Lee\r   *** This student name does not exist")));
    EXPECT_EQ(Dest(QStringLiteral("A1001.stu")), Fixture(QStringLiteral("A1001.stu")));
    // The second "Eve Kim" (ID A1005) was written, the first (A1007) was not.
    EXPECT_EQ(b.ToStudentsText(), QStringLiteral("Annie Lee-Smith\rBob Ray\rDee Fox\rEve Kim\r* Eve Kim\r"));
    EXPECT_TRUE(run.report.endsWith(QStringLiteral("     Annie Lee-Smith\r     Bob Ray\r     Dee Fox\r     Eve Kim\r")));
    EXPECT_EQ(DestReport(QStringLiteral("A1006.stu")).topics.size(), 1);
    EXPECT_EQ(DestReport(QStringLiteral("A1005.stu")).topics.size(), 2);
}

} // namespace
