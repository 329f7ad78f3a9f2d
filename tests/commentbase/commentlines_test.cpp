/*
 * Runs the comment line operations on the topic held in qormod and checks what they leave there. T
 * holds the comments counted from 1, TotalComments says how many of them count, and SPWhich is the
 * current one. Each test lays out a topic with topic(), lets an operation change it in place and
 * reads it back with comments(). Plain operations go through one table of cases; those with
 * arguments or a result have tests of their own.
 */
#include "commentbase/commentlines.h"
#include "shared/qormod.h"
#include <gtest/gtest.h>

using namespace qormod;

namespace {

const QString Bullet = QString(QChar(0x00B7));
// A new comment is the bullet and a space. SetUp gives BULLET the same character, otherwise no
// expected text with a new line would match.
const QString NewLine = Bullet + QStringLiteral(" ");

class CommentLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetState();
        BULLET = Bullet;
    }

    // The topic's comments, the current one at current.
    static void topic(const QStringList& comments, int current)
    {
        // Emptying T first makes the first append land at 1: after {"A", "B"} T(1) is "A" and T(2)
        // is "B".
        T.redim(0);
        for (const QString& c : comments)
            T.append(c);
        TotalComments = static_cast<int>(comments.size());
        SPWhich = current;
    }

    static QStringList comments()
    {
        QStringList out;
        // Reads by the count and not by the size of T, so elements beyond TotalComments do not
        // show here.
        for (int n = 1; n <= TotalComments; ++n)
            out << T(n);
        return out;
    }
};

// An operation on a topic: the comments and the current one after it.
struct LineCase {
    const char* name;
    QStringList before;
    int current;
    // Holds both the plain functions of commentlines and the lambdas that pass Step its argument.
    std::function<void()> operation;
    QStringList after;
    int currentAfter;
};

class LineOperationTest : public CommentLinesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineOperationTest, LeavesTheCommentsAndTheCurrentOne)
{
    const LineCase& c = GetParam();
    topic(c.before, c.current);
    c.operation();
    EXPECT_EQ(comments(), c.after);
    // comments() stops at TotalComments, so an element left over behind the last comment is caught
    // only by comparing the bounds.
    EXPECT_EQ(T.ubound(), TotalComments);
    EXPECT_EQ(SPWhich, c.currentAfter);
}

// The current number stays where it can and otherwise falls back to the last comment: deleting 2
// of A, B, C leaves 2, now on C, while deleting 3 leaves 2, on B. A topic that had comments never
// ends up empty; one that was empty stays so on a delete.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineOperationTest,
    ::testing::Values(
        LineCase{"DeleteMiddle", {"A", "B", "C"}, 2, commentlines::DeleteLine, {"A", "C"}, 2},
        LineCase{"DeleteLast", {"A", "B", "C"}, 3, commentlines::DeleteLine, {"A", "B"}, 2},
        LineCase{"DeleteOnlyLeavesANewLine", {"A"}, 1, commentlines::DeleteLine, {NewLine}, 1},
        LineCase{"DeleteOutOfRangeTakesTheLast", {"A", "B"}, 9, commentlines::DeleteLine, {"A"}, 1},
        LineCase{"DeleteInEmptyTopicDoesNothing", {}, 0, commentlines::DeleteLine, {}, 0},
        LineCase{"InsertAboveCurrent", {"A", "B"}, 2, commentlines::InsertLine, {"A", NewLine, "B"}, 2},
        LineCase{"InsertIntoEmptyTopic", {}, 0, commentlines::InsertLine, {NewLine}, 1},
        LineCase{"AppendAfterLast", {"A", "B"}, 1, commentlines::AppendLine, {"A", "B", NewLine}, 3},
        LineCase{"ReturnMovesOn", {"A", "B"}, 1, [] { commentlines::Step(false); }, {"A", "B"}, 2},
        LineCase{"ReturnStopsAtTheLast", {"A", "B"}, 2, [] { commentlines::Step(false); }, {"A", "B"}, 2},
        LineCase{"ShiftReturnMovesBack", {"A", "B"}, 2, [] { commentlines::Step(true); }, {"A", "B"}, 1},
        LineCase{"ShiftReturnStopsAtTheFirst", {"A", "B"}, 1, [] { commentlines::Step(true); }, {"A", "B"}, 1}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(CommentLinesTest, AppendDropsElementsBeyondTheCount)
{
    topic({"A", "B", "stale"}, 1);
    // Lowering the count leaves "stale" as a third element that no longer counts. The new line
    // must become number 3 in its place, not number 4 behind it.
    TotalComments = 2;
    commentlines::AppendLine();
    EXPECT_EQ(comments(), (QStringList{"A", "B", NewLine}));
    EXPECT_EQ(T.ubound(), 3);
}

TEST_F(CommentLinesTest, TypingIntoAnEmptyTopicStartsIt)
{
    topic({}, 0);
    // Empty text does not start a topic; the first real text does. The comment made is still
    // empty, since StartTopic makes room for the text but does not store it.
    EXPECT_FALSE(commentlines::StartTopic(QString()));
    EXPECT_EQ(TotalComments, 0);
    EXPECT_TRUE(commentlines::StartTopic(QStringLiteral("x")));
    EXPECT_EQ(comments(), QStringList{QString()});
    EXPECT_EQ(SPWhich, 1);
    EXPECT_FALSE(commentlines::StartTopic(QStringLiteral("y"))); // it has a comment now
}

TEST_F(CommentLinesTest, SetCommentTellsWhetherItChanged)
{
    topic({"A"}, 1);
    EXPECT_FALSE(commentlines::SetComment(1, QStringLiteral("A")));
    EXPECT_TRUE(commentlines::SetComment(1, QStringLiteral("B")));
    EXPECT_EQ(T(1), QStringLiteral("B"));
}

TEST_F(CommentLinesTest, DeleteTickedKeepsTheRestInOrder)
{
    topic({"A", "B", "C", "D"}, 1);
    // The numbers are those before any deletion: ticking 2 and 4 of A to D removes B and D,
    // although D has moved up once B is gone.
    EXPECT_TRUE(commentlines::DeleteTicked([](int n) { return n == 2 || n == 4; }));
    EXPECT_EQ(comments(), (QStringList{"A", "C"}));
    EXPECT_FALSE(commentlines::DeleteTicked([](int) { return false; }));
    EXPECT_TRUE(commentlines::DeleteTicked([](int) { return true; }));
    // With everything ticked, one new line remains, as after deleting the only comment singly.
    EXPECT_EQ(comments(), QStringList{NewLine});
}

TEST_F(CommentLinesTest, TakenLinesGoBackElsewhere)
{
    topic({"A", "B", "C"}, 1);
    QString taken;
    // The result is false while other comments remain and true when the line taken was the only
    // one, which leaves a new line in its place.
    EXPECT_FALSE(commentlines::TakeLine(1, taken));
    EXPECT_EQ(taken, QStringLiteral("A"));
    // With A out, the topic is B, C; putting A at 3, one past the end, appends it.
    commentlines::PutLine(3, taken);
    EXPECT_EQ(comments(), (QStringList{"B", "C", "A"}));

    topic({"A"}, 1);
    EXPECT_TRUE(commentlines::TakeLine(1, taken));
    EXPECT_EQ(taken, QStringLiteral("A"));
    EXPECT_EQ(comments(), QStringList{NewLine});
}

} // namespace
