/*
 * Runs LdCBase and SVCBase, which load and save a comment base's Topics.txt, against a sandbox
 * folder, and checks the topic arrays, the file bytes and the messages shown. The index is a list
 * of lines ended by carriage returns: signature, version, topic count, four lines for each topic
 * (quoted title, file number, sequence, comment count), then the print flags. Loading fills
 * parallel arrays indexed from 1 and reports through anons: the signature on success, "cancel" for
 * a missing index, the routine's name after an error. The two capacity tests at the end call the
 * array-growing routines without any file.
 */
#include "shared/qormod.h"
#include "shared/topicstxt.h"
#include "platform/textstream.h"
#include "support/support.h"
#include <QFile>
#include <gtest/gtest.h>

using namespace qormod;

namespace {

// A sandboxed comment bases folder holding the comment base "Grade 4".
class TopicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module state is global and outlives a test, so it is cleared here and again in
        // TearDown; the paths must be set after the reset.
        ResetState();
        SEP = QStringLiteral("/");
        QorPath = box.programPath() + QStringLiteral("/");
        CommentsPath = box.programPath() + QStringLiteral("/Comments");
        CommentBase = QStringLiteral("Grade 4");
        TopicCountMax = 20;
        // These three arrays share one element type, so their addresses fit in one list. Stopic
        // holds text and STOPICPRINT flags, so they are sized separately. All five must match
        // TopicCountMax, because one topic number indexes them all.
        for (auto* a : {&StopicFile, &StopicSeq, &StopicCount})
            a->redim(20);
        Stopic.redim(20);
        STOPICPRINT.redim(20);
    }
    void TearDown() override { ResetState(); }

    // Also creates the comment base folder on the way, which tests that save without loading have
    // to arrange for themselves.
    void writeIndex(const QByteArray& bytes) { box.write(QStringLiteral("Comments/Grade 4/Topics.txt"), bytes); }
    // The index under whatever letter case it was written.
    QByteArray readIndex() const
    {
        // The lookup goes through FolderItem and then uses the name it reports, so a test does not
        // depend on the case in which SVCBase wrote the file name.
        const platform::FolderItem f =
            platform::FolderItem(CommentsPath).Child(CommentBase).Child(QStringLiteral("Topics.txt"));
        return box.read(QStringLiteral("Comments/Grade 4/") + f.Name());
    }

    // Ends the last line too: {"a", "b"} becomes "a\rb\r". The bytes are Latin-1, so titles with
    // curly quotes come from a fixture file instead.
    static QByteArray lines(const QStringList& l) { return (l.join(QLatin1Char('\r')) + QLatin1Char('\r')).toLatin1(); }

    qortest::Sandbox box;
};

TEST_F(TopicsTest, LoadsAndWritesBackByteForByte)
{
    const QByteArray original = qortest::fixture(QStringLiteral("shared/Topics.txt"));
    writeIndex(original);
    LdCBase();
    EXPECT_EQ(anons, QStringLiteral("Quorlane 2.0"));
    EXPECT_EQ(CBVersion, 7);
    ASSERT_EQ(TopicCount, 3);
    EXPECT_EQ(Stopic(1), QStringLiteral("Reading"));
    EXPECT_EQ(Stopic(2), QStringLiteral("Fran\u00E7ais \u201Coral\u201D"));
    // Topic 2 keeps its comments in file 3: the file number is independent of the topic's place in
    // the list.
    EXPECT_EQ(StopicFile(2), 3);
    EXPECT_EQ(StopicSeq(3), 3);
    EXPECT_EQ(StopicCount(1), 12);
    EXPECT_TRUE(STOPICPRINT(1));
    EXPECT_FALSE(STOPICPRINT(2));
    EXPECT_TRUE(STOPICPRINT(3));
    EXPECT_EQ(TopicCountMax, 20);

    // Without the old file, the bytes read back can have come from nowhere but SVCBase.
    QFile::remove(box.programPath() + QStringLiteral("/Comments/Grade 4/Topics.txt"));
    SVCBase();
    EXPECT_EQ(readIndex(), original);
}

TEST_F(TopicsTest, WriterReplacesTheExistingIndexWhateverItsCase)
{
    writeIndex(qortest::fixture(QStringLiteral("shared/Topics.txt")));
    LdCBase();
    // A changed version tells the new file from the old one; it is the second line of the index.
    CBVersion = 8;
    SVCBase();
    EXPECT_FALSE(box.exists(QStringLiteral("Comments/Grade 4/topics.txt")));
    EXPECT_TRUE(readIndex().startsWith("Quorlane 2.0\r8\r3\r"));
}

TEST_F(TopicsTest, OldIndexWithoutFlagsPrintsEveryTitle)
{
    writeIndex(qortest::fixture(QStringLiteral("shared/TopicsNoFlags.txt")));
    // Starting from false shows that loading sets the flag, and that true is not a value left over
    // from before.
    STOPICPRINT(1) = false;
    LdCBase();
    ASSERT_EQ(TopicCount, 2);
    EXPECT_EQ(Stopic(2), QStringLiteral("Science"));
    EXPECT_TRUE(STOPICPRINT(1));
    EXPECT_TRUE(STOPICPRINT(2));
}

TEST_F(TopicsTest, FlagsReadOnlyWhenExactlyTrueIgnoringCase)
{
    // Five topics but four flag lines. The hash marks are required, so TRUE alone is false. Once
    // flag lines exist, one that is missing also counts as false, whereas an index with no flag
    // lines at all prints every title.
    writeIndex(lines({"Quorlane 2.0", "1", "5", "\"A\"", "1", "1", "0", "\"B\"", "2", "2", "0", "\"C\"", "3", "3", "0",
                      "\"D\"", "4", "4", "0", "\"E\"", "5", "5", "0", "#true#", "TRUE", "1", ""}));
    LdCBase();
    ASSERT_EQ(TopicCount, 5);
    EXPECT_TRUE(STOPICPRINT(1));
    EXPECT_FALSE(STOPICPRINT(2));
    EXPECT_FALSE(STOPICPRINT(3));
    EXPECT_FALSE(STOPICPRINT(4));
    EXPECT_FALSE(STOPICPRINT(5)); // past the end of the file
}

TEST_F(TopicsTest, EmptyBaseLoadsNothingAndWritesThreeLines)
{
    writeIndex(lines({"Quorlane 2.0", "1", "0"}));
    LdCBase();
    EXPECT_EQ(TopicCount, 0);
    SVCBase();
    EXPECT_EQ(readIndex(), QByteArray("Quorlane 2.0\r1\r0\r"));
}

TEST_F(TopicsTest, OtherSignatureStillLoads)
{
    // The signature is handed on in anons but not enforced. All quotation marks leave the title,
    // the inner ones included.
    writeIndex(lines({"Something else", "3", "1", "\"He said \"hi\"\"", "9", "1", "4"}));
    LdCBase();
    EXPECT_EQ(anons, QStringLiteral("Something else"));
    ASSERT_EQ(TopicCount, 1);
    EXPECT_EQ(Stopic(1), QStringLiteral("He said hi"));
}

TEST_F(TopicsTest, TruncatedIndexKeepsTheWholeRecordsItHolds)
{
    // The count line promises 6, but the third record stops after its file number. TopicCount must
    // drop to the 2 complete records, or later loops would run over topics that were never read.
    writeIndex(lines({"Quorlane 2.0", "2", "6", "\"A\"", "1", "1", "4", "\"B\"", "2", "2", "5", "\"C\"", "3"}));
    LdCBase();
    EXPECT_EQ(TopicCount, 2);
    EXPECT_EQ(Stopic(2), QStringLiteral("B"));
    EXPECT_TRUE(STOPICPRINT(1));
    EXPECT_TRUE(STOPICPRINT(2));
}

// A number outside the 32-bit range on any number line makes the index mangled: the
// reader's message, the whole topics before it kept, and nothing wrapped written back.
class MangledIndex : public TopicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(MangledIndex, NumberOutOfRange)
{
    QStringList l = {"Quorlane 2.0", "3", "2", "\"A\"", "4", "1", "5", "\"B\"", "6", "2", "7", "#TRUE#", "#FALSE#"};
    const int line = GetParam();
    // One more than the largest 32-bit signed value. Line numbers count from 1 and the list from
    // 0, hence the subtraction.
    l[line - 1] = QStringLiteral("2147483648");
    writeIndex(lines(l));
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Type Mismatch: QorMod: LdCBase\n\n"), true);
    LdCBase();
    EXPECT_EQ(TopicCount, line <= 7 ? 0 : 1);
    // This is the value a wrapped 2147483648 would have. It is written as a subtraction because
    // the literal 2147483648 does not fit in an int before the minus sign applies.
    EXPECT_NE(CBVersion, -2147483647 - 1);
    for (int k = 1; k <= TopicCount; ++k) {
        EXPECT_GE(StopicFile(k), 0);
        EXPECT_GE(StopicCount(k), 0);
    }
    // Calls the reader directly to check that it names the exact line.
    const topicstxt::ReadResult read = topicstxt::Read(lines(l));
    EXPECT_EQ(read.error, QStringLiteral("Topics.txt line %1 holds a number out of range.").arg(line));
}

INSTANTIATE_TEST_SUITE_P(Lines, MangledIndex, ::testing::Values(2, 3, 5, 6, 7, 9, 10, 11));

TEST_F(TopicsTest, FarTooLargeIndexIsRefusedUnread)
{
    QFile big(box.programPath() + QStringLiteral("/Comments/Grade 4/Topics.txt"));
    // The file must exist before it can be stretched to one byte over the limit. Its content
    // announces no topics, so TopicCount is 0 either way and the message is what shows the
    // refusal.
    writeIndex(lines({"Quorlane 2.0", "1", "0"}));
    ASSERT_TRUE(big.resize(platform::SettingsFileMaxBytes + 1));
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Unknown error: QorMod: LdCBase\n\n"), true);
    LdCBase();
    EXPECT_EQ(TopicCount, 0);
}

TEST_F(TopicsTest, EmptyFileLoadsNoTopics)
{
    // An empty file is not a missing one: there is no message and no "cancel", just an empty
    // signature and zeros.
    writeIndex(QByteArray());
    LdCBase();
    EXPECT_EQ(anons, QString());
    EXPECT_EQ(TopicCount, 0);
    EXPECT_EQ(CBVersion, 0);
}

TEST_F(TopicsTest, MissingIndexCancelsAndChangesNothing)
{
    // Stands for a base loaded earlier, which a failed load must leave usable.
    Stopic(1) = QStringLiteral("kept");
    TopicCount = 1;
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("The Comment Base Grade 4 is missing, or some of the required files in the "
                                       "Grade 4 folder cannot be located."));
    LdCBase();
    EXPECT_EQ(anons, QStringLiteral("cancel"));
    EXPECT_EQ(TopicCount, 1);
    EXPECT_EQ(Stopic(1), QStringLiteral("kept"));
}

TEST_F(TopicsTest, UnsafeCommentBaseNameCountsAsMissing)
{
    // From the Comments folder, ".." leads to this perfectly readable index. Reporting it as
    // missing proves that the name is turned down before the path is followed.
    box.write(QStringLiteral("Topics.txt"), lines({"Quorlane 2.0", "1", "0"}));
    CommentBase = QStringLiteral("..");
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("The Comment Base .. is missing"), true);
    LdCBase();
    EXPECT_EQ(anons, QStringLiteral("cancel"));
}

TEST_F(TopicsTest, GrowsTheCapacityToFitTheBase)
{
    QStringList l = {"Quorlane 2.0", "1", "25"};
    for (int k = 1; k <= 25; ++k)
        l << QStringLiteral("\"T%1\"").arg(k) << QString::number(k) << QString::number(k) << "1";
    writeIndex(lines(l));
    LdCBase();
    EXPECT_EQ(TopicCount, 25);
    // The 25 topics exceed the capacity of 20, so it becomes the count plus 5.
    EXPECT_EQ(TopicCountMax, 30);
    EXPECT_EQ(Stopic.ubound(), 30);
    EXPECT_EQ(STOPICPRINT.ubound(), 30);
    EXPECT_EQ(Stopic(25), QStringLiteral("T25"));

    // A smaller base does not shrink the arrays again.
    writeIndex(lines({"Quorlane 2.0", "1", "12"}));
    LdCBase();
    EXPECT_EQ(TopicCountMax, 30);
}

TEST_F(TopicsTest, MoreThanThirtyTopicsKeepsTheCountWithinWhatLoaded)
{
    QStringList l = {"Quorlane 2.0", "1", "35"};
    for (int k = 1; k <= 35; ++k)
        l << QStringLiteral("\"T%1\"").arg(k) << QString::number(k) << QString::number(k) << "1";
    for (int k = 1; k <= 35; ++k)
        l << "#FALSE#";
    writeIndex(lines(l));
    qortest::DialogScript script;
    // Capacity stops at 30, so topic 31 runs out of bounds. TopicCount is then held at 30, which
    // keeps every number up to it a valid index.
    script.expectMsgBox(QStringLiteral("Out of Bounds: QorMod: LdCBase\n\n"), true);
    LdCBase();
    EXPECT_EQ(anons, QStringLiteral("QorMod: LdCBase"));
    EXPECT_EQ(TopicCountMax, 30);
    EXPECT_EQ(TopicCount, 30);
    EXPECT_EQ(Stopic(30), QStringLiteral("T30"));
}

TEST_F(TopicsTest, WritesInReportOrderWithOwnSequenceAndFlag)
{
    // Writing any file creates the folder, which SVCBase needs and does not create.
    box.write(QStringLiteral("Comments/Grade 4/placeholder"), QByteArray());
    CBVersion = 2;
    TopicCount = 3;
    // The empty first entry lets the names be indexed from 1 like the topic arrays.
    const char* names[] = {"", "First", "Second", "Third"};
    for (int k = 1; k <= 3; ++k) {
        Stopic(k) = QString::fromLatin1(names[k]);
        StopicFile(k) = 10 + k;
        StopicCount(k) = k;
    }
    // StopicSeq gives a topic's place in the report: First goes second, Second third, Third first.
    // The file therefore lists Third, First, Second, and the flags follow that same order, so
    // First's true flag is the middle one.
    StopicSeq(1) = 2;
    StopicSeq(2) = 3;
    StopicSeq(3) = 1;
    STOPICPRINT(1) = true;
    STOPICPRINT(2) = false;
    STOPICPRINT(3) = false;
    SVCBase();
    EXPECT_EQ(readIndex(), lines({"Quorlane 2.0", "2", "3", "\"Third\"", "13", "1", "3", "\"First\"", "11", "2", "1",
                                  "\"Second\"", "12", "3", "2", "#FALSE#", "#TRUE#", "#FALSE#"}));
    EXPECT_EQ(Stopic(1), QStringLiteral("First")); // memory keeps its order

    // A reload takes the file's order, so topic numbers change: First is now topic 2 and brings
    // its print flag along.
    LdCBase();
    EXPECT_EQ(Stopic(1), QStringLiteral("Third"));
    EXPECT_EQ(StopicSeq(2), 2);
    EXPECT_TRUE(STOPICPRINT(2));
}

TEST_F(TopicsTest, BrokenSequenceWritesEveryTopicOnceWithAMatchingCount)
{
    box.write(QStringLiteral("Comments/Grade 4/placeholder"), QByteArray());
    TopicCount = 3;
    Stopic(1) = QStringLiteral("A");
    Stopic(2) = QStringLiteral("B");
    Stopic(3) = QStringLiteral("C");
    // A and B both claim place 2. C comes first with 1, and the tie is settled by memory order, so
    // A stays 2 and B becomes 3.
    StopicSeq(1) = 2;
    StopicSeq(2) = 2;
    StopicSeq(3) = 1;
    SVCBase();
    // Renumbered 1..n in report order, in memory as in the file.
    EXPECT_EQ(StopicSeq(1), 2);
    EXPECT_EQ(StopicSeq(2), 3);
    EXPECT_EQ(StopicSeq(3), 1);
    LdCBase();
    ASSERT_EQ(TopicCount, 3);
    const char* names[] = {"", "C", "A", "B"};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(Stopic(k), QString::fromLatin1(names[k])) << k;
        EXPECT_EQ(StopicSeq(k), k) << k;
    }
}

TEST_F(TopicsTest, GapsInTheSequenceCloseUp)
{
    box.write(QStringLiteral("Comments/Grade 4/placeholder"), QByteArray());
    CBVersion = 1;
    TopicCount = 3;
    for (int k = 1; k <= 3; ++k) {
        Stopic(k) = QString(QChar('A' + k - 1));
        StopicFile(k) = k;
        STOPICPRINT(k) = true;
    }
    // Sorted by value, 0, 4 and 7 give B, C, A, written with places 1, 2 and 3. Zero counts as an
    // ordinary low value.
    StopicSeq(1) = 7;
    StopicSeq(2) = 0;
    StopicSeq(3) = 4;
    SVCBase();
    EXPECT_EQ(readIndex(), lines({"Quorlane 2.0", "1", "3", "\"B\"", "2", "1", "0", "\"C\"", "3", "2", "0", "\"A\"", "1",
                                  "3", "0", "#TRUE#", "#TRUE#", "#TRUE#"}));
}

TEST_F(TopicsTest, SaveWithoutTheFolderReportsAndWritesNothing)
{
    qortest::DialogScript script;
    // The missing folder surfaces as a nil object inside SVCBase, which must neither create the
    // folder nor leave part of a file.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: SVCBase\n\n"), true);
    SVCBase();
    EXPECT_FALSE(box.exists(QStringLiteral("Comments/Grade 4")));
}

TEST(TopicCapacity, GrowsByFiveUpToThirty)
{
    ResetState();
    TopicCountMax = 20;
    TopicCount = 22;
    TopicCountCheck();
    // 22 topics give 22 + 5 = 27. The next step, 28 + 5 = 33, is cut to 30, and 31 topics neither
    // raise the limit nor fail here.
    EXPECT_EQ(TopicCountMax, 27);
    EXPECT_EQ(StopicSeq.ubound(), 27);
    TopicCount = 28;
    TopicCountCheck();
    EXPECT_EQ(TopicCountMax, 30);
    TopicCount = 31;
    TopicCountCheck();
    EXPECT_EQ(TopicCountMax, 30);
    TopicCount = 5;
    TopicCountCheck();
    EXPECT_EQ(TopicCountMax, 30);
    ResetState();
}

TEST(TopicCapacity, ReportSlotsGrowToTheTopicCount)
{
    ResetState();
    TopicCount = 12;
    // Starts one array below the others to show that each is brought to the new size by itself.
    Sopen.redim(0);
    RptTopicCountCheck();
    EXPECT_EQ(RptTopicMax, 12);
    EXPECT_EQ(SfilNum.ubound(), 12);
    EXPECT_EQ(STopicAlt.ubound(), 12);
    EXPECT_EQ(Sopen.ubound(), 12);
    EXPECT_EQ(Sclose.ubound(), 12);
    // Scomments had 75 entries after ResetState and now follows the topic count, while ScomNum
    // keeps its 30 slots.
    EXPECT_EQ(Scomments.ubound(), 12);
    EXPECT_EQ(ScomNum.ubound(), 30);
    // Fewer topics leave the slots as they are, so entries already in the higher slots stay
    // reachable.
    TopicCount = 4;
    RptTopicCountCheck();
    EXPECT_EQ(RptTopicMax, 12);
    ResetState();
}

} // namespace
