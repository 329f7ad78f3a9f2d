/*
 * Checks comment transfer twice over: as text functions called directly, and as a Transfer object
 * working on a small comment base on disk. The disk tests write an index and a topic file into a
 * sandbox, lead a Transfer through path, base and topic, in most cases on to Add, and compare what
 * is left on disk. The fixture resets the shared qormod state before and after each test, so
 * globals set in one test do not reach the next. A message box that a test expects is queued in
 * the script before the call that raises it.
 */
#include "shared/qormod.h"
#include "support/support.h"
#include "text/cbtransfer.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace cbtransfer;

namespace {

// ---- Text rules

struct LineCase {
    // UTF-16 literals let the separators U+2028 and U+2029 stand in the table beside CR and LF.
    const char16_t* in;
    const char16_t* out;
};

class OneLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(OneLineTest, EveryLineBreakBecomesOneBlank)
{
    EXPECT_EQ(OneLine(QString::fromUtf16(GetParam().in)), QString::fromUtf16(GetParam().out));
}

// CR LF is one break, but a CR in front of that pair, or an LF followed by a CR, makes two:
// "a\r\r\nb" and "a\n\rb" both give two blanks.
INSTANTIATE_TEST_SUITE_P(Breaks, OneLineTest,
                         ::testing::Values(LineCase{u"a\r\nb", u"a b"}, LineCase{u"a\rb", u"a b"},
                                           LineCase{u"a\nb", u"a b"}, LineCase{u"a\u2029b", u"a b"},
                                           LineCase{u"a\u2028b", u"a b"}, LineCase{u"a\r\r\nb", u"a  b"},
                                           LineCase{u"a\n\rb", u"a  b"}, LineCase{u"plain", u"plain"}));

TEST(CBTransferText, RowsNumberAtLeastTwoDigitsAndGiveTheirCommentBack)
{
    // Two digits is the least, not the limit: 7 becomes 07 and 100 stays 100.
    EXPECT_EQ(Row(7, QStringLiteral("Reads well.")), QStringLiteral("07. Reads well."));
    EXPECT_EQ(Row(100, QStringLiteral("Ends. Here.")), QStringLiteral("100. Ends. Here."));
    EXPECT_EQ(RowComment(Row(7, QStringLiteral("Reads well."))), QStringLiteral("Reads well."));
    // The comment holds ". " itself, so the number has to be cut at the first one: "100. Ends.
    // Here." gives back "Ends. Here." and not "Here."
    EXPECT_EQ(RowComment(Row(100, QStringLiteral("Ends. Here."))), QStringLiteral("Ends. Here."));
}

TEST(CBTransferText, PointPutsEachPickOnALineAndParaAfterABlank)
{
    QString point;
    // Picks keep the order in which they were made, and the first gets no line break because the
    // text is still empty.
    for (const char* c : {"c3", "c1", "c2"})
        point = Compose(point, QLatin1String(c), QStringLiteral("point"));
    EXPECT_EQ(point, QStringLiteral("c3\nc1\nc2"));
    QString para;
    // Para puts its blank before the first pick too, so the result starts with one.
    for (const char* c : {"c1", "c2"})
        para = Compose(para, QLatin1String(c), QStringLiteral("Para"));
    EXPECT_EQ(para, QStringLiteral(" c1 c2"));
    // The teacher's own edits stay in front of the next pick.
    EXPECT_EQ(Compose(QStringLiteral("c1 and"), QStringLiteral("c2"), QStringLiteral("Point")),
              QStringLiteral("c1 and\nc2"));
}

TEST(CBTransferText, GotTextJoinsTheEditorsTextByStyle)
{
    // Para adds nothing between the two texts; the blank seen here is the one the second text
    // brings along, as Compose leaves it.
    EXPECT_EQ(AppendToText(QStringLiteral("First."), QStringLiteral(" Second."), QStringLiteral("Para")),
              QStringLiteral("First. Second."));
    EXPECT_EQ(AppendToText(QStringLiteral("a\nb"), QStringLiteral("c\nd"), QStringLiteral("Point")),
              QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(AppendToText(QStringLiteral("a\n"), QStringLiteral("c"), QStringLiteral("Point")), QStringLiteral("a\nc"));
    // Without a style the texts join as for Point: a break goes in unless the first text already
    // ends in one, and a CR counts as a break just like an LF.
    EXPECT_EQ(AppendToText(QStringLiteral("a\r"), QStringLiteral("c"), QString()), QStringLiteral("a\rc"));
    EXPECT_EQ(AppendToText(QStringLiteral("a"), QStringLiteral("c"), QString()), QStringLiteral("a\nc"));
}

TEST(CBTransferText, EmphasisMarkersGoInAnyCase)
{
    // The markers need not pair up: [BI] is followed by [b], and [i] by [Bi], and all four go.
    EXPECT_EQ(RemoveEmphasis(QStringLiteral("[BI]Kind[b] and [i]neat[Bi].")), QStringLiteral("Kind and neat."));
}

// ---- A comment base on disk

class TransferTest : public ::testing::Test {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    QString comments;

    void SetUp() override
    {
        qormod::ResetState();
        qormod::SEP = QStringLiteral("/");
        comments = sandbox.programPath() + QStringLiteral("/Comments");
        // A folder without an index and a loose file: the listing must show the first as a base
        // and leave out the second.
        QDir().mkpath(comments + QStringLiteral("/Empty"));
        sandbox.write(QStringLiteral("Comments/notes.txt"), "x");
    }
    void TearDown() override { qormod::ResetState(); }

    // A base "Science" with a topic "Labs" of count comments in file 4, whose file holds lines.
    void writeBase(int count, int lines)
    {
        // The index takes count and the file takes lines, so a test can make the two disagree.
        // Each comment ends in a lone CR, the last one too.
        QByteArray file;
        for (int i = 1; i <= lines; ++i)
            file += "Comment " + QByteArray::number(i) + "\r";
        sandbox.write(QStringLiteral("Comments/Science/4.txt"), file);
        sandbox.write(QStringLiteral("Comments/Science/Topics.txt"), index(count));
    }
    // "Labs" is followed by its file number 4 and, two lines on, its count; "Empty topic" has file
    // number 6 and count 0. Only the count of "Labs" varies, so comparing a whole index with
    // index(13) also shows that nothing else in it changed.
    static QByteArray index(int count)
    {
        return "Quorlane 2.0\r9\r2\r\"Labs\"\r4\r1\r" + QByteArray::number(count)
            + "\r\"Empty topic\"\r6\r2\r0\r#TRUE#\r#FALSE#\r";
    }
    QByteArray topicFile() const { return sandbox.read(QStringLiteral("Comments/Science/4.txt")); }
    QByteArray indexFile() const { return sandbox.read(QStringLiteral("Comments/Science/Topics.txt")); }
};

TEST_F(TransferTest, AddingAppendsOneLineAndRaisesOnlyThatCount)
{
    writeBase(12, 12);
    const QByteArray before = topicFile();
    Transfer t;
    EXPECT_EQ(t.ChoosePath(comments), (QStringList{QStringLiteral("Empty"), QStringLiteral("Science")}));
    // The base is asked for in lower case and the topic in upper case, and both must be found. The
    // caption below keeps the base as the caller wrote it, but takes the topic's spelling from the
    // index.
    EXPECT_EQ(t.ChooseBase(QStringLiteral("science")), (QStringList{QStringLiteral("Labs"), QStringLiteral("Empty topic")}));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("LABS")));
    EXPECT_EQ(t.Comments().size(), 12);
    EXPECT_EQ(t.TopicCaption(), QStringLiteral("science - Subject/Topic: Labs : 12 comments"));
    // The number offered is one past the comments loaded: 12 + 1 = 13.
    EXPECT_EQ(t.AddCaption(QStringLiteral("New one")), QStringLiteral("ADD AS COMMENT #13: New one"));
    // The CR LF and the U+2029 each become one blank, which keeps the comment on a single line of
    // the file. The curly quotes are stored as the Windows-1252 bytes 0x93 and 0x94.
    EXPECT_TRUE(t.Add(QStringLiteral("Works \u201Cwell\u201D\r\nwith\u2029others")));
    EXPECT_EQ(topicFile(), before + "Works \x93well\x94 with others\r");
    EXPECT_EQ(indexFile(), index(13));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(TransferTest, TheCallersOpenTopicIsNeverTouched)
{
    writeBase(2, 2);
    // Sets the globals as if the caller had the topic "Mine" of the base "Other" open, with one
    // comment ticked.
    qormod::CommentsPath = comments;
    qormod::CommentBase = QStringLiteral("Other");
    qormod::TopicCount = 1;
    qormod::TopicCountCheck();
    qormod::Stopic(1) = QStringLiteral("Mine");
    qormod::StopicCount(1) = 1;
    qormod::SQ = 1;
    qormod::TotalComments = 1;
    qormod::T.redim(1);
    qormod::T(1) = QStringLiteral("Ticked");
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Labs")));
    ASSERT_TRUE(t.Add(QStringLiteral("Third")));
    // The Transfer has loaded and changed a topic of its own by now, yet each global must still
    // hold the caller's value.
    EXPECT_EQ(qormod::CommentBase, QStringLiteral("Other"));
    EXPECT_EQ(qormod::CommentsPath, comments);
    EXPECT_EQ(qormod::TopicCount, 1);
    EXPECT_EQ(qormod::Stopic(1), QStringLiteral("Mine"));
    EXPECT_EQ(qormod::SQ, 1);
    EXPECT_EQ(qormod::TotalComments, 1);
    EXPECT_EQ(qormod::T.ubound(), 1);
    EXPECT_EQ(qormod::T(1), QStringLiteral("Ticked"));
}

TEST_F(TransferTest, AShortTopicFileIsToldAndItsCommentsUsed)
{
    writeBase(12, 10);
    script.expectMsgBox(QStringLiteral("Topic File Error: This topic should contain 12 comments,\r"
                                       "but the topic file contains only 10 comments.\r"
                                       "IMPORTANT: Your disk may be damaged.\r"
                                       "Click on OK to view the comments that are currently in this file."));
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Labs")));
    // From here the ten comments found are what counts, not the twelve the index promised. The
    // next number is 11, and Add writes 11 to the index, so index and file agree again.
    EXPECT_EQ(t.Comments().size(), 10);
    EXPECT_EQ(t.AddCaption(QStringLiteral("x")), QStringLiteral("ADD AS COMMENT #11: x"));
    ASSERT_TRUE(t.Add(QStringLiteral("x")));
    EXPECT_EQ(indexFile(), index(11));
}

TEST_F(TransferTest, ALongerTopicFileGivesOnlyItsCountedComments)
{
    writeBase(2, 5);
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Labs")));
    // The count in the index is the limit: of the five lines in the file only the first two are
    // given.
    EXPECT_EQ(t.Comments(), (QStringList{QStringLiteral("Comment 1"), QStringLiteral("Comment 2")}));
}

TEST_F(TransferTest, ATopicWithoutCommentsReadsNoFile)
{
    writeBase(1, 1);
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    // This topic has count 0 and its 6.txt is not on disk. Choosing it still succeeds, since there
    // is nothing to read.
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Empty topic")));
    EXPECT_TRUE(t.Comments().isEmpty());
    EXPECT_EQ(t.TopicCaption(), QStringLiteral("Science - Subject/Topic: Empty topic : 0 comments"));
    EXPECT_EQ(t.AddCaption(QStringLiteral("First")), QStringLiteral("ADD AS COMMENT #1: First"));
    // Its file was never made: adding says so and writes nothing.
    const QByteArray before = indexFile();
    script.expectMsgBox(QStringLiteral("File ") + comments + QStringLiteral("/Science/6.txt cannot be found."));
    EXPECT_FALSE(t.Add(QStringLiteral("First")));
    EXPECT_EQ(indexFile(), before);
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Comments/Science/6.txt")));
}

TEST_F(TransferTest, AMissingTopicFileIsToldWithoutAFullStopAndLoadsNothing)
{
    writeBase(3, 3);
    QFile::remove(comments + QStringLiteral("/Science/4.txt"));
    // ChooseTopic's message has no closing full stop, while the one Add gives for a missing file
    // does; keep the two texts apart.
    script.expectMsgBox(QStringLiteral("File ") + comments + QStringLiteral("/Science/4.txt cannot be found"));
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    EXPECT_FALSE(t.ChooseTopic(QStringLiteral("Labs")));
    EXPECT_FALSE(t.TopicLoaded());
    EXPECT_FALSE(t.Add(QStringLiteral("x")));
}

TEST_F(TransferTest, ABaseWhoseIndexFailsShowsNoTopicsAndIsNeverWritten)
{
    writeBase(2, 2);
    Transfer t;
    t.ChoosePath(comments);
    // The base is chosen once while its index is whole, so the failures below start from a base
    // already open.
    t.ChooseBase(QStringLiteral("Science"));
    // An index that cannot be read, and none at all, give no topics after the message.
    for (const QByteArray& broken : {QByteArray("Quorlane 2.0\r9\r99999999999\r"), QByteArray()}) {
        // The empty entry stands for a missing index. It comes second, so the file is still there
        // to be removed; the first entry holds a number too large for 32 bits.
        if (broken.isEmpty())
            QFile::remove(comments + QStringLiteral("/Science/Topics.txt"));
        else
            sandbox.write(QStringLiteral("Comments/Science/Topics.txt"), broken);
        script.expectMsgBox(QStringLiteral("The Comment Base Science is missing, or some of the required files in "
                                           "the Science folder cannot be located."));
        EXPECT_TRUE(t.ChooseBase(QStringLiteral("Science")).isEmpty());
        EXPECT_FALSE(t.ChooseTopic(QStringLiteral("Labs")));
        EXPECT_FALSE(t.Add(QStringLiteral("x")));
    }
    // The last round removed the index, and neither the failed choice nor the refused Add may have
    // made a new one.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Comments/Science/Topics.txt")));
    EXPECT_EQ(topicFile(), QByteArray("Comment 1\rComment 2\r"));
}

TEST_F(TransferTest, ChoosingAnotherPathOrBaseForgetsTheTopic)
{
    writeBase(2, 2);
    Transfer t;
    t.ChoosePath(comments);
    t.ChooseBase(QStringLiteral("Science"));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Labs")));
    // Empty has no index, so choosing it fails with this message, and even a failed choice drops
    // the topic loaded before it.
    script.expectMsgBox(QStringLiteral("The Comment Base Empty is missing, or some of the required files in the "
                                       "Empty folder cannot be located."));
    EXPECT_TRUE(t.ChooseBase(QStringLiteral("Empty")).isEmpty());
    EXPECT_FALSE(t.TopicLoaded());
    t.ChooseBase(QStringLiteral("Science"));
    ASSERT_TRUE(t.ChooseTopic(QStringLiteral("Labs")));
    // A folder that does not exist gives an empty list, and it drops the topic as well.
    EXPECT_TRUE(t.ChoosePath(comments + QStringLiteral("/nowhere")).isEmpty());
    EXPECT_FALSE(t.TopicLoaded());
}

TEST_F(TransferTest, PathRowsShowTheFoldersTheyListAndPreselectTheCurrentOne)
{
    const QStringList volumes = sandbox.setVolumes({QStringLiteral("Disk"), QStringLiteral("Stick")});
    qormod::DefCommentsPath = comments;
    const QString disk = volumes[0] + QStringLiteral("/Quorlane4/Comments");
    const QString stick = volumes[1] + QStringLiteral("/Quorlane4/Comments");
    QList<PathRow> rows = PathRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].text, comments);
    EXPECT_EQ(rows[1].folder, disk);
    EXPECT_EQ(rows[2].text, stick);
    EXPECT_EQ(PreselectedRow(rows), 0);
    // The closing slash must not hinder the match: row 2 is found although its text has none.
    qormod::CommentsPath = stick + QStringLiteral("/");
    EXPECT_EQ(PreselectedRow(rows), 2);

    qormod::AltPath = true;
    qormod::AlternatePath = sandbox.programPath() + QStringLiteral("/Alt/");
    qormod::Floppy = volumes[1] + QStringLiteral("/");
    rows = PathRows();
    // The import volume's folder now comes ahead of the alternate path's, and the other volume's
    // comes last. The slash that ends AlternatePath is not doubled in its row.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].folder, stick); // the import volume's, listed once
    EXPECT_EQ(rows[2].folder, sandbox.programPath() + QStringLiteral("/Alt/Comments"));
    EXPECT_EQ(rows[3].folder, disk);
    // This path is in no row. With AltPath on, the choice then falls to the alternate path's row,
    // 2; with no current path at all it falls to row 0.
    qormod::CommentsPath = sandbox.programPath() + QStringLiteral("/Elsewhere");
    EXPECT_EQ(PreselectedRow(rows), 2);
    qormod::CommentsPath.clear();
    EXPECT_EQ(PreselectedRow(rows), 0);
}

} // namespace
