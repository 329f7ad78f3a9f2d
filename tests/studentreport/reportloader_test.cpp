/*
 * Loads, saves, lists, renames and removes student reports on real files in the fixture's class
 * folder, then checks the returned outcome, the qormod globals and the bytes on disk. Loading goes
 * through load(), which answers the two warnings from member variables and records that they were
 * asked. Other dialogs are answered by the script, so a test queues the expected text before the
 * call that shows it. Tests often change the globals directly after a load, because saving and
 * listing work from those and not from the file.
 */
#include "reportfixture.h"
#include "settings/repsettings.h"
#include "studentreport/reportloader.h"
#include "platform/textstream.h"
#include <gtest/gtest.h>

using namespace studentreport;
using Button = platform::MessageDialog::Button;

namespace {

class ReportLoader : public ::testing::Test {
protected:
    // Declared before the script, so the folders and globals are ready first and are torn down
    // last.
    ReportFixture f;
    qortest::DialogScript script;

    // The answers the two load warnings give, and the warnings shown.
    bool revisionAnswer = true;
    // True lets the load go on and false cancels it, as with revisionAnswer.
    bool topicAnswer = true;
    int revisionWarnings = 0;
    // Slot numbers in the order they were asked about, so a repeated question would show as a
    // second entry.
    QList<int> topicWarnings;

    // The callbacks read the members when they are called, so a test can change an answer between
    // two loads, and the counts add up over them. The last argument is the place name that error
    // boxes repeat, which the tests for failing loads look for.
    LoadOutcome load(int index)
    {
        const LoadWarnings warnings{[this] {
                                        ++revisionWarnings;
                                        return revisionAnswer;
                                    },
                                    [this](int slot) {
                                        topicWarnings << slot;
                                        return topicAnswer;
                                    }};
        return LoadStudent(index, warnings, QStringLiteral("Quorlane - Student Reports: lstFiles"));
    }
};

TEST_F(ReportLoader, LoadsReportCommentBaseAndHeading)
{
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(qormod::StFile, QStringLiteral("10234567.stu"));
    EXPECT_EQ(qormod::Student, QStringLiteral("Amy Lefevre"));
    // The base has three topics and the report uses two slots. The slot arrays hold 3, as no
    // unsupported topic asks for room beside the base's own.
    EXPECT_EQ(qormod::TopicCount, 3);
    EXPECT_EQ(qormod::SFilesUsed, 2);
    EXPECT_EQ(qormod::RptTopicMax, 3);
    // A slot number is not a topic number: slot 1 holds topic 2.
    EXPECT_EQ(qormod::SfilNum(1), 2);
    EXPECT_EQ(qormod::Scomments(1), 2);
    // The leading ~ is the append mark and stays part of the stored text.
    EXPECT_EQ(qormod::SComtxt(1)(2), QStringLiteral("~and with care."));
    EXPECT_EQ(qormod::Sclose(2), QStringLiteral("Keep reading."));
    EXPECT_EQ(qormod::PSRYear, QStringLiteral("2026/2027"));
    EXPECT_EQ(qormod::Shead, QStringLiteral("{\\rtf1 opening\nsecond line\nthird line}"));
    EXPECT_EQ(qormod::HeaderText, QStringLiteral("Brindle School\nJune"));
    EXPECT_TRUE(qormod::ExitSafe);
    EXPECT_EQ(qormod::badtopicsfound, 0);
}

TEST_F(ReportLoader, SavingWritesTopicsInReportOrderAndTwiceTheSame)
{
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    // The load left this true, so it is cleared to show that saving sets it.
    qormod::ExitSafe = false;
    SaveStudentReport(qormod::Student);
    EXPECT_TRUE(qormod::ExitSafe);
    const QByteArray saved = f.read(QStringLiteral("10234567.stu"));
    const stufile::Report r = stufile::read(saved).report;
    ASSERT_EQ(r.topics.size(), 2);
    // Slot 1 holds topic 2, yet topic 1 comes first in the file: writing follows the order of the
    // report and not that of the slots.
    EXPECT_EQ(r.topics[0].fileNumber, 1);
    EXPECT_EQ(r.topics[0].title, QStringLiteral("TReading"));
    EXPECT_EQ(r.topics[1].title, QStringLiteral("FWriting"));
    EXPECT_EQ(r.cbVersion, 4);
    // A second save from the same state must give the same bytes, so the first may not have
    // disturbed the slots.
    SaveStudentReport(qormod::Student);
    EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), saved);
}

TEST_F(ReportLoader, SaveDropsUnknownSlotsAndNormalisesCommentZero)
{
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    // Slot 1 (Writing) keeps one comment numbered 0 and no texts: nothing to write.
    qormod::Scomments(1) = 1;
    qormod::ScomNum(1)(1) = 0;
    qormod::Sopen(1).clear();
    qormod::Sclose(1).clear();
    // Slot 2 loses its comments but keeps the closing text "Keep reading.", which is enough for it
    // to be written.
    qormod::Scomments(2) = 0;
    // A slot of a topic the base does not have.
    qormod::SfilNum(3) = 9;
    qormod::Sclose(3) = QStringLiteral("kept nowhere");
    const stufile::Report r = ReportFromState(QStringLiteral("Amy Lefevre"));
    // Building the report also changes the state. Slot 1 still counts one comment here, so its
    // topic is written, though without comments, and its count is set to 0. The next call then
    // finds neither comments nor texts in it and gives 1 topic instead of 2.
    ASSERT_EQ(r.topics.size(), 2);
    EXPECT_EQ(r.topics[0].fileNumber, 1);
    EXPECT_EQ(r.topics[1].fileNumber, 2);
    EXPECT_TRUE(r.topics[1].comments.isEmpty());
    EXPECT_EQ(qormod::Scomments(1), 0);
    // With nothing chosen and no texts a slot is not written.
    EXPECT_EQ(ReportFromState(QStringLiteral("Amy Lefevre")).topics.size(), 1);
}

TEST_F(ReportLoader, TemplateMadeFileHasItsPlaceholdersFilled)
{
    // Set before the load, so that the report is read as one of a LAC/ESL class.
    qormod::LACESL = true;
    ASSERT_EQ(load(Pete), LoadOutcome::Loaded);
    EXPECT_TRUE(qormod::NewFromTemplate);
    EXPECT_EQ(qormod::LACESLdiv, QStringLiteral("4B"));
    EXPECT_EQ(qormod::LACESLClassroomTeacher, QStringLiteral("J. Smith"));
    // Filling reaches the report's opening text, a topic's opening text and the comments alike.
    EXPECT_EQ(qormod::Shead, QStringLiteral("Pete has worked hard."));
    EXPECT_EQ(qormod::Sopen(1), QStringLiteral("He reads daily."));
    EXPECT_EQ(qormod::SComtxt(1)(1), QStringLiteral("Pete enjoys his books."));
    // The caller passes the whole name line, with division and teacher joined by ~. It is written
    // quoted, and the comment base revision, 4, follows on the next line.
    SaveStudentReport(QStringLiteral("Pete Olsen~4B~J. Smith"));
    EXPECT_TRUE(f.read(QStringLiteral("55512345.stu")).startsWith("\"Pete Olsen~4B~J. Smith\"\r4\r"));
}

TEST_F(ReportLoader, UnsupportedTopicWarningContinueEmptiesTheSlot)
{
    ASSERT_EQ(load(Zoe), LoadOutcome::Loaded);
    // One question only, although the file is read a second time once the arrays have grown.
    EXPECT_EQ(topicWarnings, QList<int>({1}));
    EXPECT_EQ(qormod::badtopicsfound, 1);
    // The slot still counts as used after Continue: its comments and texts go, but its topic
    // number stays.
    EXPECT_EQ(qormod::SFilesUsed, 1);
    // The arrays grew beside the base's three topics and the file was read again.
    EXPECT_EQ(qormod::RptTopicMax, 4);
    // ... without bringing back what Continue let go.
    EXPECT_EQ(qormod::Scomments(1), 0);
    EXPECT_TRUE(qormod::Sopen(1).isEmpty());
    EXPECT_TRUE(qormod::Sclose(1).isEmpty());
    EXPECT_EQ(qormod::SfilNum(1), 3);
    // The slot is not written back.
    EXPECT_TRUE(ReportFromState(qormod::Student).topics.isEmpty());
}

TEST_F(ReportLoader, UnsupportedTopicWarningCancelStopsTheLoad)
{
    topicAnswer = false;
    // The cancelled load leaves ExitSafe false, where a finished one sets it to true.
    EXPECT_EQ(load(Zoe), LoadOutcome::TopicCancelled);
    EXPECT_FALSE(qormod::ExitSafe);
}

TEST_F(ReportLoader, RevisionWarningIsShownOnlyForAnotherRevision)
{
    QByteArray bytes = f.read(QStringLiteral("10234567.stu"));
    // The revision stands on the line after the name. Matching the "5" that follows it keeps the
    // replacement from touching another line that holds a 4.
    bytes.replace("\r4\r\"5\"", "\r3\r\"5\"");
    f.write(QStringLiteral("10234567.stu"), bytes);
    revisionAnswer = false;
    EXPECT_EQ(load(Amy), LoadOutcome::RevisionCancelled);
    // Both revisions are set before the question is asked, so they can still be read after Cancel:
    // 4 for the base and 3 for the report.
    EXPECT_EQ(qormod::CBVersion, 4);
    EXPECT_EQ(qormod::CBVersionStu, 3);
    revisionAnswer = true;
    EXPECT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_EQ(revisionWarnings, 2);
    // With ShowIt set the difference is passed over in silence: the load succeeds and the count
    // stays at 2.
    qormod::ShowIt = true;
    EXPECT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_EQ(revisionWarnings, 2);
}

TEST_F(ReportLoader, MissingReportOfferRemovesTheStudentFromTheList)
{
    platform::FolderItem(f.file(QStringLiteral("77700001.stu"))).Delete();
    ASSERT_EQ(load(Zoe), LoadOutcome::ReportMissing);
    script.expectMessageDialog(QStringLiteral("The student file for Zoe Brown is missing.\r"
                                              "The missing student file is called 77700001.stu.\r"
                                              "It should be located in the Room12 folder inside the Classes folder.\r\r"
                                              "Click on OK to remove Zoe Brown from the class list, OR click on Cancel "
                                              "to exit without changes."),
                               Button::Cancel);
    // Only the outcome is passed, so the student to remove comes from the state the failed load
    // left behind. Cancel returns false, reports itself through anons and leaves the four students
    // in the list file.
    EXPECT_FALSE(OfferRemoval(LoadOutcome::ReportMissing));
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->icon, platform::MessageDialog::Icon::Caution);
    EXPECT_EQ(script.lastMessageDialog()->title, QStringLiteral("Quorlane - Missing File!"));
    EXPECT_EQ(qormod::anons, QStringLiteral("ErrorCancelled"));
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 4);

    // The text is just the beginning of the message, which the last argument permits.
    script.expectMessageDialog(QStringLiteral("The student file for Zoe Brown"), Button::Action, true);
    EXPECT_TRUE(OfferRemoval(LoadOutcome::ReportMissing));
    EXPECT_EQ(qormod::anons, QStringLiteral("ErrorDeleted"));
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    ASSERT_EQ(list.students.size(), 3);
    // The count follows the signature line and has to fall together with the number of student
    // lines.
    EXPECT_TRUE(f.read(QStringLiteral("CList.txt")).startsWith("\"Quorlane\"\r3\r"));
}

TEST_F(ReportLoader, MissingCommentBaseKeepsTheReportFile)
{
    // Changing the name in memory is enough, since the load takes the comment base from this
    // array.
    qormod::StudentCBase(Amy) = QStringLiteral("Gone");
    ASSERT_EQ(load(Amy), LoadOutcome::CommentBaseMissing);
    script.expectMessageDialog(QStringLiteral("The Comment Base Gone is missing"), Button::Action, true);
    EXPECT_TRUE(OfferRemoval(LoadOutcome::CommentBaseMissing));
    // The student leaves the class list, but the report stays on disk.
    EXPECT_TRUE(f.exists(QStringLiteral("10234567.stu")));
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 3);
    // Only Topics.txt missing counts the same.
    qormod::StudentCBase(Pete) = QStringLiteral("Grade 4");
    platform::FolderItem(qormod::CommentsPath).Child(QStringLiteral("Grade 4")).Child(QStringLiteral("Topics.txt")).Delete();
    EXPECT_EQ(load(Pete), LoadOutcome::CommentBaseMissing);
}

TEST_F(ReportLoader, OnlyStudentRemovedLeavesSignatureAndZero)
{
    // The list file still names four students. The count of 1 in memory decides what is left, so
    // removal writes from the arrays and not from the file.
    qormod::StudentCount = 1;
    RemoveStudentFromClass(1);
    EXPECT_EQ(f.read(QStringLiteral("CList.txt")), QByteArray("\"Quorlane\"\r0\r"));
}

TEST_F(ReportLoader, RemovalWritesAsManyLinesAsItCounts)
{
    // Two IDs sharing their last eight characters: only the student removed goes.
    qormod::StudentID(Zoe) = QStringLiteral("9910234567");
    // Both 10234567 and 9910234567 give the file name 10234567.stu. Matching on that name would
    // drop two lines while the count fell by one.
    RemoveStudentFromClass(Amy);
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    ASSERT_EQ(list.students.size(), 3);
    EXPECT_EQ(list.students[2].ID, QStringLiteral("9910234567"));
}

// An ID that still holds a path separator once it is cut to its last eight characters. Of
// "x/../../evil" these are "/../evil", which leads one folder up; "ab/cdefg" is exactly eight long
// and names a subfolder.
struct UnsafeID {
    const char* id;
};
class IDsEscapingTheClassFolder : public ReportLoader, public ::testing::WithParamInterface<UnsafeID> {};

TEST_P(IDsEscapingTheClassFolder, AreRefusedAndNothingIsReadOrWritten)
{
    f.sandbox.write(QStringLiteral("evil.stu"), qortest::fixture(QStringLiteral("studentreport/minimal.stu")));
    qormod::StudentID(Amy) = QString::fromUtf8(GetParam().id);
    script.expectMsgBox(QStringLiteral("The student ID"), true);
    EXPECT_EQ(load(Amy), LoadOutcome::Refused);
    // For such an ID there is no file item, so saving raises an exception instead of choosing
    // another place. As a new name it is turned down too, with a text giving the problem.
    EXPECT_TRUE(ReportFile().IsNull());
    EXPECT_THROW(SaveStudentReport(QStringLiteral("x")), platform::NilObjectException);
    EXPECT_FALSE(ReportNameProblem(Amy, QString::fromUtf8(GetParam().id)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(ReportLoader, IDsEscapingTheClassFolder,
                         ::testing::Values(UnsafeID{"x/../../evil"}, UnsafeID{"a/../evil"},
                                           UnsafeID{"ab/cdefg"}));

TEST_F(ReportLoader, UnsafeCommentBaseNameCountsAsMissing)
{
    // The path leads back to the base that exists, so it is the form of the name, and not an
    // absent folder, that makes it count as missing.
    qormod::StudentCBase(Amy) = QStringLiteral("../Comments/Grade 4");
    EXPECT_EQ(load(Amy), LoadOutcome::CommentBaseMissing);
}

TEST_F(ReportLoader, TooManyRecordsEndOutOfBounds)
{
    stufile::Report r;
    r.cbVersion = 4;
    // These 31 records are more than a report holds. They all name topic 1 of the base, so no
    // unsupported topic warning comes first.
    for (int i = 1; i <= 31; ++i)
        r.topics.append(stufile::Topic{1, QStringLiteral("TReading"), QString(), {}, QString()});
    f.write(QStringLiteral("10234567.stu"), stufile::write(r));
    // The bounds error ends as a message box that names the place given by load(), and the caller
    // sees Failed.
    script.expectMsgBox(
        QStringLiteral("Out of Bounds: Quorlane - Student Reports: lstFiles\n\nMore topics or comments than a report holds"));
    EXPECT_EQ(load(Amy), LoadOutcome::Failed);
}

TEST_F(ReportLoader, ReportFileTooLargeIsRefusedInWords)
{
    // One byte over the limit for class files.
    f.write(QStringLiteral("10234567.stu"), QByteArray(platform::ClassFileMaxBytes + 1, 'x'));
    script.expectMsgBox(QStringLiteral("Unknown error: Quorlane - Student Reports: lstFiles\n\n"), true);
    EXPECT_EQ(load(Amy), LoadOutcome::Failed);
    // The script matched only the start of the message, so the reason and the file name are
    // checked here.
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(QStringLiteral("10234567.stu is too large to read")))
        << script.messages().first().toStdString();
}

TEST_F(ReportLoader, CountLargerThanRecordsAndTruncatedFilesLoad)
{
    f.write(QStringLiteral("10234567.stu"), qortest::fixture(QStringLiteral("studentreport/bigcount.stu")));
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    // The file announces more comments than it holds; the slot counts those that were read.
    EXPECT_EQ(qormod::Scomments(1), 1);
    f.write(QStringLiteral("10234567.stu"), qortest::fixture(QStringLiteral("studentreport/truncated.stu")));
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_EQ(qormod::SFilesUsed, 2);
    // The next file ends inside its name line, before any revision, and ShowIt keeps the revision
    // warning out of the test.
    qormod::ShowIt = true;
    f.write(QStringLiteral("10234567.stu"), QByteArray("\"Amy"));
    EXPECT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_EQ(qormod::SFilesUsed, 0);
}

TEST_F(ReportLoader, ClassWithoutHeadingHasAnEmptyHeading)
{
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    // The first load filled the heading, so this one shows that a missing Heading.txt clears the
    // old text instead of leaving it.
    platform::FolderItem(f.file(QStringLiteral("Heading.txt"))).Delete();
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    EXPECT_EQ(qormod::HeaderText, QString());
    EXPECT_EQ(qormod::TextFormat, 0);
}

TEST_F(ReportLoader, HeadingKeepsItsAlignmentWhenRewritten)
{
    f.write(QStringLiteral("Heading.txt"), QByteArray("2\r\"Old\"\r"));
    // WriteHeading is given the text alone; the alignment 2 that it writes on the first line is
    // the one found here.
    ReadHeading();
    WriteHeading(QStringLiteral("June 27"));
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("2\r\"June 27\"\r"));
}

TEST_F(ReportLoader, TopicListRowsAndTotal)
{
    ASSERT_EQ(load(Amy), LoadOutcome::Loaded);
    qormod::Scomments(1) = 12;
    qormod::Sopen(1).clear();
    // A row is the comment count in two digits, then + if the topic has an opening or closing text
    // or " -" if it has neither, then the title. Writing, in slot 1, has 12 comments and no texts,
    // giving "12 -: Writing". Reading has no comments but keeps its closing text, giving "00+:
    // Reading".
    const TopicList list = BuildTopicList();
    EXPECT_EQ(list.rows, QStringList({QStringLiteral("00+: Reading"), QStringLiteral("12 -: Writing"),
                                      QStringLiteral("00 -: Work Habits")}));
    EXPECT_EQ(list.total, 12);
    // Runs parallel to the rows and gives the topic number behind each, which is needed once the
    // sequence numbers move the rows.
    EXPECT_EQ(list.topics, QList<int>({1, 2, 3}));
    // Sequence numbers 4, 2, 2: every topic listed, by number, the two of 2 in index order.
    qormod::StopicSeq(1) = 4;
    qormod::StopicSeq(3) = 2;
    EXPECT_EQ(BuildTopicList().rows, QStringList({QStringLiteral("12 -: Writing"), QStringLiteral("00 -: Work Habits"),
                                                  QStringLiteral("00+: Reading")}));
    EXPECT_EQ(BuildTopicList().topics, QList<int>({2, 3, 1}));
    // The name placeholder is filled for a student and kept for a template.
    qormod::StopicSeq(1) = 1;
    qormod::StopicSeq(3) = 3;
    qormod::Stopic(3) = QStringLiteral("[name]'s habits");
    EXPECT_EQ(BuildTopicList().rows.value(2), QStringLiteral("00 -: Amy's habits"));
    qormod::Tem = true;
    EXPECT_EQ(BuildTopicList().rows.value(2), QStringLiteral("00 -: [name]'s habits"));
}

TEST_F(ReportLoader, RenameMovesFileGradeRecordAndSettings)
{
    f.write(QStringLiteral("Grades.rec"), QByteArray());
    // One grade record and one settings entry carry the old ID, to show that the rename reaches
    // both.
    qormod::RecordDB.redim(1);
    qormod::RecordDB(1).GradesID = QStringLiteral("10234567");
    qormod::SaveRecordDB();
    qormod::ReportSettings = qormod::New<RepSettings>();
    qormod::ReportSettings->redimAll(1);
    qormod::ReportSettings->StuID(1) = QStringLiteral("10234567");

    // A name another student's file already has is refused.
    EXPECT_FALSE(ReportNameProblem(Amy, QStringLiteral("99955512345")).isEmpty());
    EXPECT_TRUE(ReportNameProblem(Amy, QStringLiteral("A1234567890")).isEmpty());
    // 99955512345 is cut to 55512345, the name of Pete's file. The rename itself refuses it as
    // well, returning a text and leaving both files in place.
    EXPECT_FALSE(RenameStudentReport(QStringLiteral("10234567.stu"), QStringLiteral("10234567"),
                                     QStringLiteral("99955512345"))
                     .isEmpty());
    EXPECT_TRUE(f.exists(QStringLiteral("55512345.stu")));
    EXPECT_TRUE(f.exists(QStringLiteral("10234567.stu")));

    // An empty text means success. A1234567890 is cut to 34567890 for the file and the grade
    // record, while the settings keep the full ID.
    EXPECT_TRUE(RenameStudentReport(QStringLiteral("10234567.stu"), QStringLiteral("10234567"),
                                    QStringLiteral("A1234567890"))
                    .isEmpty());
    EXPECT_TRUE(f.exists(QStringLiteral("34567890.stu")));
    EXPECT_FALSE(f.exists(QStringLiteral("10234567.stu")));
    // Read again from disk, which shows that the rename saved the record and did not just change
    // it in memory.
    qormod::LoadRecordDB();
    EXPECT_EQ(qormod::RecordDB(1).GradesID, QStringLiteral("34567890"));
    EXPECT_EQ(qormod::ReportSettings->StuID(1), QStringLiteral("A1234567890"));
}

} // namespace
