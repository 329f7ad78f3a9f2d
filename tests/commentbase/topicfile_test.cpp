/*
 * Checks how a topic's comments travel between memory and the topic's numbered text file, and how
 * the topic index hands out slots, file numbers and revision numbers. The fixture loads the
 * comment base, and the tests then set the qormod globals directly. SQ picks the topic, and
 * topicfile::Read takes its expected number of lines from StopicCount and fills T, CK and
 * TotalComments. Write sends what is in memory to the file named by its argument, so a Read must
 * come before a Write.
 */
#include "cb_topics_fixture.h"
#include "commentbase/topicfile.h"
#include "commentbase/topicindex.h"

using namespace qormod;

namespace {

class TopicFileTest : public TopicsFixture {
protected:
    void SetUp() override
    {
        // The inherited set-up has to come before LdCBase. The tests count on the topics loaded
        // here, such as Work Habits in slot 3 with file 7.
        TopicsFixture::SetUp();
        LdCBase();
    }
};

TEST_F(TopicFileTest, ReadsTheCountedLinesAndSaveDropsTheRest)
{
    // Five lines on disk against a count of 3: Read stops after C, and the later Write saves only
    // what is in memory, so D and E leave the file.
    write(QStringLiteral("2.txt"), lines({ "A", "B", "C", "D", "E" }));
    StopicCount(2) = 3;
    SQ = 2;
    topicfile::Read();
    ASSERT_EQ(TotalComments, 3);
    EXPECT_EQ(T.ubound(), 3);
    EXPECT_EQ(CK.ubound(), 3);
    EXPECT_EQ(T(3), QStringLiteral("C"));
    EXPECT_FALSE(CK(1));
    topicfile::Write(QStringLiteral("2"));
    EXPECT_EQ(read(QStringLiteral("2.txt")), lines({ "A", "B", "C" }));
}

// Count in the index, lines in the file, comments shown.
struct ShortCase {
    int count;
    QByteArray file;
    int found;
};

class ShortFileTest : public TopicFileTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortFileTest, SaysSoWordForWordAndKeepsWhatWasFound)
{
    const ShortCase c = GetParam();
    write(QStringLiteral("2.txt"), c.file);
    StopicCount(2) = c.count;
    SQ = 2;
    // Scripted before Read, because Read itself raises the message. For the first case it says 4
    // comments should be there and only 2 are.
    script.expectMsgBox(QStringLiteral("Topic File Error: This topic should contain ") + QString::number(c.count)
                        + QStringLiteral(" comments, but the topic file contains only ") + QString::number(c.found)
                        + QStringLiteral(" comments.\rIMPORTANT: Your disk may be damaged.\r\r"
                                         "Click on OK to view the comments that are currently in this file.\r\r"
                                         "Re-saving the topic may correct the problem, but the missing comments will be lost."));
    topicfile::Read();
    EXPECT_EQ(TotalComments, c.found);
    EXPECT_EQ(T.ubound(), c.found);
}

// An empty file counts as 0 comments, not one blank one. In "A\nB" a newline parts the lines as \r
// does, and B counts without a line end, giving 2 where 3 are due.
INSTANTIATE_TEST_SUITE_P(Files, ShortFileTest,
                         ::testing::Values(ShortCase{ 4, QByteArray("A\rB\r"), 2 }, ShortCase{ 1, QByteArray(), 0 },
                                           ShortCase{ 3, QByteArray("A\nB"), 2 }));

TEST_F(TopicFileTest, ACountOfNoneReadsNothing)
{
    StopicCount(2) = 0;
    SQ = 2;
    topicfile::Read();
    EXPECT_EQ(TotalComments, 0);
    EXPECT_EQ(T.ubound(), 0);
}

TEST_F(TopicFileTest, CurlyQuotesAreStoredAsWindowsBytesAndReadBackUnchanged)
{
    SQ = 1;
    topicfile::Read();
    const QString quoted = QStringLiteral("Reads \u201Caloud\u201D daily.");
    ASSERT_EQ(T(3), quoted);
    T(2) = QStringLiteral("  She said \u201Chello\u201D.   ");
    topicfile::Write(QStringLiteral("1"));
    const QByteArray bytes = read(QStringLiteral("1.txt"));
    // The literal is split after \x93 because a hex escape takes every hex digit that follows: the
    // a of "aloud" would become part of the number.
    EXPECT_EQ(bytes, QByteArray("\xB7 [name] reads well.\rShe said \x93hello\x94.\rReads \x93" "aloud\x94 daily.\r"));
    EXPECT_EQ(T(2), QStringLiteral("She said \u201Chello\u201D.")) << "the written form, trimmed, stays in memory";
    topicfile::Read();
    EXPECT_EQ(T(2), QStringLiteral("She said \u201Chello\u201D."));
    EXPECT_EQ(T(3), quoted);
}

TEST_F(TopicFileTest, ANewTopicFileIsTheBulletAndABlank)
{
    topicfile::WriteNewTopic(8);
    EXPECT_EQ(read(QStringLiteral("8.txt")), QByteArray("\xB7 \r"));
    // Zero and negative file numbers give a null item instead of a file name.
    EXPECT_TRUE(topicfile::TopicFile(0).IsNull());
    EXPECT_TRUE(topicfile::TopicFile(-3).IsNull());
}

TEST_F(TopicFileTest, AllLinesAsStoredAndTheEmptyIndexOfANewBase)
{
    write(QStringLiteral("5.txt"), "one\rtwo \x93x\x94\rthree\r");
    EXPECT_EQ(topicfile::ReadAllLines(topicfile::TopicFile(5)),
              QStringList({QStringLiteral("one"), QStringLiteral("two \u201Cx\u201D"), QStringLiteral("three")}));
    write(QStringLiteral("6.txt"), "");
    // An empty file gives one empty string here, while Read finds no comments in the same content.
    // In 5.txt above, the closing \r adds no fourth line.
    EXPECT_EQ(topicfile::ReadAllLines(topicfile::TopicFile(6)), QStringList({QString()}));
    EXPECT_THROW(topicfile::ReadAllLines(topicfile::TopicFile(40)), platform::NilObjectException);

    // Writing any file into Comments/New makes the folder exist before the index goes into it.
    box.write(QStringLiteral("Comments/New/keep"), "");
    topicindex::WriteEmptyIndex(platform::FolderItem(box.programPath() + QStringLiteral("/Comments/New")));
    EXPECT_EQ(box.read(QStringLiteral("Comments/New/Topics.txt")), QByteArray("Quorlane 2.0\r1\r0\r"));
}

TEST_F(TopicFileTest, AFileThatCannotBeReadIsANilObject)
{
    // Topic 3 is pointed at file 9 in place of 7. A file that is not there throws, unlike one that
    // is merely short, which gets a message.
    StopicFile(3) = 9;
    SQ = 3;
    EXPECT_THROW(topicfile::Read(), platform::NilObjectException);
}

TEST_F(TopicFileTest, TopicSlots)
{
    // The next number is one above the highest in use, so the gap from 3 to 6 is left alone.
    EXPECT_EQ(topicindex::NextFileNumber(), 8) << "files 1, 2 and 7 are in use";
    // The search ignores case: the stored name is Work Habits.
    EXPECT_EQ(topicindex::FindTopic(QStringLiteral("work habits")), 3);
    EXPECT_EQ(topicindex::FindFile(7), 3);

    topicindex::RemoveTopic(2);
    EXPECT_EQ(TopicCount, 2);
    EXPECT_EQ(Stopic(2), QStringLiteral("Work Habits"));
    EXPECT_EQ(StopicSeq(2), 2) << "report places close up";
    EXPECT_TRUE(STOPICPRINT(2));

    // All 20 places are taken, so adding topic 21 has to enlarge the tables first; the new limit
    // is 26.
    TopicCount = 20;
    TopicCountMax = 20;
    topicindex::AddTopic(QStringLiteral("New"), 21, 1, true);
    EXPECT_EQ(TopicCount, 21);
    EXPECT_EQ(TopicCountMax, 26);
    EXPECT_EQ(StopicSeq(21), 21);

    // With no topics the numbers still lying in the slots are ignored.
    TopicCount = 0;
    EXPECT_EQ(topicindex::NextFileNumber(), 1);
}

TEST_F(TopicFileTest, RevisionRisesOncePerVisit)
{
    // The second call does nothing, because CBVersionInc stays set after the first. Clearing it
    // stands for a new visit, and the revision goes from 5 to 6.
    topicindex::RaiseRevision();
    topicindex::RaiseRevision();
    EXPECT_EQ(CBVersion, 5);
    CBVersionInc = false;
    topicindex::RaiseRevision();
    EXPECT_EQ(CBVersion, 6);
}

// The highest numbers a file can hold never wrap to negative ones.
TEST_F(TopicFileTest, NumbersAtTheTopOfTheRangeDoNotWrap)
{
    // One above this number would overflow, so the lowest free number is taken instead: 2 here,
    // and 1 once the highest number sits in slot 1.
    StopicFile(2) = 2147483647;
    EXPECT_EQ(topicindex::NextFileNumber(), 2) << "files 1, 7 and the highest are in use";
    StopicFile(2) = 2;
    StopicFile(1) = 2147483647;
    EXPECT_EQ(topicindex::NextFileNumber(), 1);

    CBVersion = 2147483647;
    topicindex::RaiseRevision();
    EXPECT_EQ(CBVersion, 2147483647);
}

} // namespace
