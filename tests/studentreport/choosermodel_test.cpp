/*
 * Exercises the logic behind the comment chooser without its window. ChooserModel is loaded with
 * the base wordings plus the stored numbers and texts, changed by Click, Flip, SetShown and Clear,
 * and written to slot arrays in qormod by Store. A leading ~ in a text means that the comment is
 * appended to the one before it; without it the comment starts a line of its own. The free
 * functions that read term files, compose the topic view and work out district performance codes
 * are tested on plain values. Those codes wait in the model and reach the report lines when Store
 * runs.
 */
#include "shared/qormod.h"
#include "studentreport/choosermodel.h"
#include <gtest/gtest.h>

using namespace studentreport;
using Outcome = ChooserModel::Outcome;

namespace {

// Comment n of the model is entry n - 1 of this list, so "Comment 76" is the wording of number 76.
QStringList Numbered(int count)
{
    QStringList t;
    for (int i = 1; i <= count; ++i)
        t << QStringLiteral("Comment %1").arg(i);
    return t;
}

class ChooserModelTest : public ::testing::Test {
protected:
    // The model stores into global arrays, so every test starts and ends with them cleared.
    void SetUp() override { qormod::ResetState(); }
    void TearDown() override { qormod::ResetState(); }
    ChooserModel m;
};

// ---- Name and pronoun filling

TEST(FillNameAndPronouns, FillsExactCaseOnlyAlsoInsideWords)
{
    qormod::ResetState();
    qormod::StudentUsed = platform::Array<QString>(1);
    qormod::StudentUsed(1) = QStringLiteral("Sam");
    qormod::WhichStudent = 1;
    struct Case {
        const char* sex;
        const char* text;
        const char* expected;
    };
    // Matching is by exact case but pays no heed to word limits: "the/she" contains "he/she", so M
    // gives "the" and F gives "tshe". An empty sex takes the first form.
    const Case cases[] = {
        {"M", "[name] and [Name]", "Sam and Sam"},
        {"M", "[NAME] He/she HE/SHE", "[NAME] He/she HE/SHE"},
        {"M", "the/she", "the"},
        {"F", "the/she", "tshe"},
        {"f", "He/She likes his/her work; boy/girl", "She likes her work; girl"},
        {"", "himself/herself, him/her, His/Her", "himself, him, His"},
        {"F", "himself/herself", "herself"},
    };
    for (const Case& c : cases) {
        qormod::Sex = QString::fromLatin1(c.sex);
        EXPECT_EQ(qormod::FillNameAndPronouns(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
    }
    qormod::ResetState();
}

// ---- Previous-term comments

const auto kFill = [](const QString& line) { return QString(line).replace(QStringLiteral("[name]"), QStringLiteral("Sam")); };

// Builds a file of two students. The first also has a Reading topic, so a reader that ignores the
// student number would return "Other". With ended false the closing mark is left off and the
// file's end has to finish the last topic.
QByteArray TermFile(const QByteArray& sections, bool ended = true)
{
    return "\"Term 1 comments\"\r\"99999999\"\r1\r2\r3\r4\r5\r\"Topic>Reading\"\r\"Other\"\r\"EndStudent\"\r"
           "\"12345678\"\r1\r2\r3\r4\r\"5\"\r" +
           sections + (ended ? QByteArray("\"EndStudent\"\r") : QByteArray());
}

TEST(TermComments, JoinsPointFormAndRunOnComments)
{
    struct Case {
        QByteArray sections;
        bool ended;
        QString topic;
        QString expected;
    };
    // A ~ joins with a space where a line end would otherwise stand, so A, ~B, C give "A B" and
    // then C; a first comment with ~ keeps its leading space. The mark !# inside a comment becomes
    // a line feed. Topic names are compared without regard to case, after kFill has filled the
    // name in the file's heading. An absent topic and one without comments both give an empty
    // text.
    const Case cases[] = {
        {"\"Topic>Reading\"\r\"A\"\r\"~B\"\r\"C\"\r\"Topic>Writing\"\r\"W\"\r", true, "Reading", "A B\rC"},
        {"\"Topic>Reading\"\r\"~X\"\r\"Y\"\r", true, "reading", " X\rY"},
        {"\"Topic>Writing\"\r\"one!#two\"\r", true, "Writing", "one\ntwo"},
        {"\"Topic>Writing\"\r\"W\"\r", true, "Reading", ""},
        {"\"Topic>Reading\"\r\"Topic>Writing\"\r\"W\"\r", true, "Reading", ""},
        {"\"Topic>Reading\"\r\"A\"\r\"B\"\r", false, "Reading", "A\rB"},
        {"\"Topic>Work of [name]\"\r\"A\"\r", true, "work of sam", "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TermComments(TermFile(c.sections, c.ended), QStringLiteral("12345678"), c.topic, kFill), c.expected)
            << c.sections.constData();
    // A student missing from the file.
    EXPECT_EQ(TermComments(TermFile("\"Topic>Reading\"\r\"A\"\r"), QStringLiteral("00000000"), QStringLiteral("Reading"), kFill),
              QString());
}

// ---- Opening

TEST_F(ChooserModelTest, LoadRestoresTheStoredChoiceAndGrowsForHigherNumbers)
{
    // Zero means that every stored number exists in the base.
    EXPECT_EQ(m.Load(Numbered(12), {2, 5, 9}, {"two", "five", "~nine"}), 0);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_TRUE(m.Ticked(9));
    // Text keeps the marker, as it is needed for storing; Shown is the form for display.
    EXPECT_EQ(m.Text(9), QStringLiteral("~nine"));
    EXPECT_EQ(m.Shown(9), QStringLiteral("nine"));
    EXPECT_EQ(m.Text(1), QStringLiteral("Comment 1"));
    EXPECT_EQ(m.OpeningCountLabel(), QStringLiteral("Checked Comments:  3/12         Point Form: Click checkbox   "
                                                    "Append to previous comment:  Secondary click checkbox"));

    // Comment 14 was stored when the base had more than its present 12. The list grows to hold it,
    // the gap at 13 stays empty and unticked, and the return value 14 lets the caller know.
    EXPECT_EQ(m.Load(Numbered(12), {3, 14}, {"three", "fourteen"}), 14);
    EXPECT_EQ(m.Total(), 14);
    EXPECT_EQ(m.Text(13), QString());
    EXPECT_FALSE(m.Ticked(13));
    EXPECT_TRUE(m.Ticked(14));
}

TEST(ReadTopicTexts, ReadsOnlyTheCountOrWhatTheFileHolds)
{
    // The count limits the reading when the file holds more; a file with fewer lines gives what it
    // has, without padding.
    EXPECT_EQ(ReadTopicTexts("a\rb\rc\rd\r", 3), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ReadTopicTexts("a\r~b\r", 5), (QStringList{"a", "~b"}));
    EXPECT_TRUE(ReadTopicTexts("", 2).isEmpty());
}

// ---- Ticking: every cell of the state table

TEST_F(ChooserModelTest, TickStateTable)
{
    struct Case {
        const char* name;
        QString text;   // before the click
        bool ticked;    // before the click
        bool secondary;
        Outcome outcome;
        QString after;
        bool tickedAfter;
        int countChange;
    };
    // Outcomes depend on three things: ticked or not, marked or not, and which button. A secondary
    // click sets the marker on an unticked comment and toggles it on a ticked one, so it never
    // unticks. A plain click on a ticked comment unticks it and drops the marker: "~a" returns to
    // "a". A plain click on an unticked "~a" keeps a marker that came with the base wording.
    const Case cases[] = {
        {"plain on unticked", "a", false, false, Outcome::Ticked, "a", true, 1},
        {"secondary on unticked", "a", false, true, Outcome::Ticked, "~a", true, 1},
        {"plain on unticked marked", "~a", false, false, Outcome::Ticked, "~a", true, 1},
        {"secondary on unticked marked", "~a", false, true, Outcome::Ticked, "~a", true, 1},
        {"plain on point form", "a", true, false, Outcome::Unticked, "a", false, -1},
        {"secondary on point form", "a", true, true, Outcome::Switched, "~a", true, 0},
        {"plain on appended", "~a", true, false, Outcome::Unticked, "a", false, -1},
        {"secondary on appended", "~a", true, true, Outcome::Switched, "a", true, 0},
    };
    for (const Case& c : cases) {
        // Comment 2 is the one tested. Its text is passed both as base and as stored wording, so
        // the starting text is the same whether or not it is loaded as ticked.
        m.Load({QStringLiteral("x"), c.text}, c.ticked ? QVector<int>{2} : QVector<int>{}, {c.text});
        const int before = m.Count();
        EXPECT_EQ(m.Click(2, c.secondary), c.outcome) << c.name;
        EXPECT_EQ(m.Text(2), c.after) << c.name;
        EXPECT_EQ(m.Ticked(2), c.tickedAfter) << c.name;
        EXPECT_EQ(m.Count() - before, c.countChange) << c.name;
    }
}

TEST_F(ChooserModelTest, TheLimitRefusesNewTicksButAllowsSwitchesAndUnticks)
{
    QVector<int> numbers;
    QStringList texts;
    for (int n = 1; n <= 75; ++n) {
        numbers << n;
        texts << QStringLiteral("t%1").arg(n);
    }
    // Fills the model to the limit of 75 while five further comments remain free to try.
    m.Load(Numbered(80), numbers, texts);
    ASSERT_EQ(m.Count(), 75);
    EXPECT_EQ(m.Click(76, false), Outcome::Refused);
    EXPECT_EQ(m.Click(77, true), Outcome::Refused);
    EXPECT_FALSE(m.Ticked(77));
    EXPECT_EQ(m.Text(77), QStringLiteral("Comment 77")); // no marker left behind
    // Switching the form changes no count, so it works at the limit. Unticking 6 then frees the
    // one place that 76 takes.
    EXPECT_EQ(m.Click(5, true), Outcome::Switched);
    EXPECT_EQ(m.Count(), 75);
    EXPECT_EQ(m.Click(6, false), Outcome::Unticked);
    EXPECT_EQ(m.Click(76, false), Outcome::Ticked);
    EXPECT_EQ(m.Count(), 75);
    // The go-to box's Return keeps the same limit.
    EXPECT_EQ(m.Flip(78), Outcome::Refused);
    EXPECT_FALSE(m.Ticked(78));
    // Flip changes a tick in either direction, so the same call that was refused for 78 succeeds
    // once 7 has given up its place.
    EXPECT_EQ(m.Flip(7), Outcome::Unticked);
    EXPECT_EQ(m.Flip(78), Outcome::Ticked);
    EXPECT_EQ(m.Count(), 75);
}

TEST_F(ChooserModelTest, CountLabelsAndClear)
{
    m.Load(Numbered(4), {}, {});
    m.Click(1, true);
    // The labels after a tick and after an untick differ by one space before "Point Form", and the
    // opening label has an extra one after the colon. The comparison is exact, so tidying the
    // spacing breaks it.
    EXPECT_EQ(m.CountLabel(Outcome::Ticked), QStringLiteral("Checked Comments: 1/4         Point Form: Click checkbox   "
                                                            "Append to previous comment:  Secondary click checkbox"));
    EXPECT_EQ(m.CountLabel(Outcome::Unticked), QStringLiteral("Checked Comments: 1/4        Point Form: Click checkbox   "
                                                              "Append to previous comment:  Secondary click checkbox"));
    m.Click(2, false);
    // Comment 1 was ticked with the secondary button and so carried a marker. Clear has to remove
    // that along with the tick.
    m.Clear();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_FALSE(m.Ticked(1));
    EXPECT_EQ(m.Text(1), QStringLiteral("Comment 1"));
}

// ---- Wording

TEST_F(ChooserModelTest, EditedWordingKeepsTheMarkerDropsLineEndsAndIsCutAt1900)
{
    // The first wording has the marker and the second has none, so both ways of keeping it are
    // covered.
    m.Load({QStringLiteral("~a"), QStringLiteral("b")}, {}, {});
    // False means that nothing was cut. Line ends are removed outright, not turned into spaces,
    // since a stored comment takes up a single line.
    EXPECT_FALSE(m.SetShown(1, QStringLiteral("new\rtext\n")));
    EXPECT_EQ(m.Text(1), QStringLiteral("~newtext"));
    EXPECT_FALSE(m.SetShown(2, QString(1900, QLatin1Char('x'))));
    // 1899 + 2 = 1901 characters, one too many, so the z goes and the result is true. The marker
    // is not counted: the stored text has 1901 characters including it.
    EXPECT_TRUE(m.SetShown(1, QString(1899, QLatin1Char('x')) + QStringLiteral("yz")));
    EXPECT_EQ(m.Text(1), QStringLiteral("~") + QString(1899, QLatin1Char('x')) + QStringLiteral("y"));
}

TEST_F(ChooserModelTest, ReloadGivesUntickedCommentsTheBaseWordingBack)
{
    // Number 2 is ticked with the teacher's own wording, which Reload must respect. The edit to
    // the unticked number 1 is lost on purpose.
    m.Load({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {2}, {QStringLiteral("~mine")});
    m.SetShown(1, QStringLiteral("edited"));
    m.Reload({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(m.Text(1), QStringLiteral("A"));
    EXPECT_EQ(m.Text(2), QStringLiteral("~mine"));
    EXPECT_EQ(m.Text(3), QString()); // the file became shorter
}

// ---- Storing

TEST_F(ChooserModelTest, StoreKeepsAscendingOrderAndDropsTrailingSpace)
{
    // A larger count from an earlier choice: Store must replace it, or entry 4 would still be
    // taken as chosen.
    qormod::Scomments(3) = 4;
    m.Load({QStringLiteral("one"), QStringLiteral("  two \t"), QStringLiteral("three"), QStringLiteral("four"),
            QStringLiteral("~five\r\n")},
           {}, {});
    // Ticked in the order 5, 2, 4 and stored as 2, 4, 5. The stored entries are packed from 1, and
    // the comment's own number is kept in ScomNum.
    m.Click(5, false);
    m.Click(2, false);
    m.Click(4, false);
    m.Store(3);
    ASSERT_EQ(qormod::Scomments(3), 3);
    EXPECT_EQ(qormod::ScomNum(3)(1), 2);
    EXPECT_EQ(qormod::ScomNum(3)(2), 4);
    EXPECT_EQ(qormod::ScomNum(3)(3), 5);
    // Spaces at the start are part of the wording; spaces, tabs and line ends at the end are
    // dropped.
    EXPECT_EQ(qormod::SComtxt(3)(1), QStringLiteral("  two"));
    EXPECT_EQ(qormod::SComtxt(3)(3), QStringLiteral("~five"));
    EXPECT_FALSE(qormod::ExitSafe);

    // Storing an empty choice still counts as a change, so ExitSafe is cleared in that case too.
    qormod::ExitSafe = true;
    m.Clear();
    m.Store(3);
    EXPECT_EQ(qormod::Scomments(3), 0);
    EXPECT_FALSE(qormod::ExitSafe);
}

// ---- View

TEST(ComposeTopicView, PointFormAndRunOn)
{
    const QStringList texts = {QStringLiteral("A"), QStringLiteral("~B"), QStringLiteral("C")};
    // The opening text is followed by a blank line, and the closing text has a line end on either
    // side. B joins A with a space.
    EXPECT_EQ(ComposeTopicView(QStringLiteral("I"), texts, {true, true, false}, QStringLiteral("Z")),
              QStringLiteral("I\r\rA B\rZ\r"));
    // Without an opening text, a marked comment that comes first loses its joining space; after an
    // opening, in the next case, the space stays.
    EXPECT_EQ(ComposeTopicView(QString(), texts, {false, true, true}, QString()), QStringLiteral("B\rC"));
    EXPECT_EQ(ComposeTopicView(QStringLiteral("I"), texts, {false, true, false}, QString()), QStringLiteral("I\r\r B"));
    EXPECT_EQ(ComposeTopicView(QString(), texts, {false, false, false}, QString()), QString());
    // The closing text brings its leading line end even when nothing stands before it.
    EXPECT_EQ(ComposeTopicView(QString(), texts, {false, false, false}, QStringLiteral("Z")), QStringLiteral("\rZ\r"));
}

// ---- District performance codes

struct PerfCase {
    const char* name;
    PerformanceInput in;
    // Names the report line to change, 3 or 4, and 0 when no code applies; position and code are
    // then left unchecked.
    int line;
    // Counted from 1 within the report line.
    int position;
    char code;
    bool message;
};

class PerformanceCodes : public ::testing::TestWithParam<PerfCase> {};

// Fills in the setting in which the district rules apply: a Primary class, no alternative heading
// and no French. The helpers With and French change a copy, so one base case serves several rows.
PerformanceInput Fenmark(const char* term, const char* grade, const char* topic, const char* text)
{
    return {QStringLiteral("fenmark"), QStringLiteral("Primary"), QString(), QString::fromLatin1(term),
            QString::fromLatin1(grade), QString::fromLatin1(topic), QString::fromLatin1(text), false};
}

TEST_P(PerformanceCodes, FollowTheDistrictRules)
{
    const PerfCase& c = GetParam();
    const PerformanceCode code = PerformanceCodeFor(c.in);
    EXPECT_EQ(code.line, c.line);
    if (c.line) {
        EXPECT_EQ(code.position, c.position);
        EXPECT_EQ(code.code, QLatin1Char(c.code));
    }
    EXPECT_EQ(!code.message.isEmpty(), c.message);
}

PerformanceInput With(PerformanceInput in, const char* district, const char* type, const char* alt)
{
    in.district = QString::fromLatin1(district);
    in.customDefault = QString::fromLatin1(type);
    in.altSubHeading = QString::fromLatin1(alt);
    return in;
}

PerformanceInput French(PerformanceInput in)
{
    in.french = true;
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Fenmark, PerformanceCodes,
    ::testing::Values(
        PerfCase{"meeting", Fenmark("2", "3", "Language Arts", "is meeting expectations in Writing"), 3, 24, '2', false},
        PerfCase{"aip", Fenmark("2", "3", "Language Arts", "Writing A.I.P. is exceeding"), 3, 24, 'B', false},
        PerfCase{"aip kinder", Fenmark("2", "K", "Language Arts", "Writing A.I.P. is exceeding"), 3, 24, '9', false},
        PerfCase{"first test wins", Fenmark("1", "3", "Mathematics", "is approaching expectations I.E.P. Mathematics"), 3, 13, '1', false},
        PerfCase{"iep meeting", Fenmark("1", "2", "Maths", "Science I.E.P. is meeting"), 3, 14, '6', false},
        PerfCase{"french", Fenmark("1", "2", "French Language Arts", "Reading is meeting expectations"), 3, 10, '2', false},
        PerfCase{"kinder french class", French(Fenmark("1", "K", "Language Arts", "Oral Language is meeting expectations")), 3, 12, '2', false},
        PerfCase{"kinder not yet", Fenmark("1", "K", "Language Arts", "Reading is not yet meeting expectations"), 0, 0, ' ', true},
        PerfCase{"kinder iep not yet", Fenmark("1", "K", "Language Arts", "Reading I.E.P. is not yet meeting"), 0, 0, ' ', true},
        PerfCase{"term 3", Fenmark("3", "2", "Social", "Social Studies is exceeding expectations"), 4, 15, '3', false},
        PerfCase{"no term", Fenmark("", "2", "Social", "Social Studies is exceeding expectations"), 0, 0, ' ', false},
        PerfCase{"no subject", Fenmark("1", "2", "Art", "is meeting expectations"), 0, 0, ' ', false},
        PerfCase{"no level", Fenmark("1", "2", "Language Arts", "Reading well"), 0, 0, ' ', false},
        PerfCase{"other district", With(Fenmark("1", "2", "Language Arts", "Reading is meeting expectations"), "westhaven", "Primary", ""), 0, 0, ' ', false},
        PerfCase{"intermediate", With(Fenmark("1", "2", "Language Arts", "Reading is meeting expectations"), "fenmark", "Intermediate", ""), 0, 0, ' ', false},
        PerfCase{"resource room", With(Fenmark("1", "2", "Language Arts", "Reading is meeting expectations"), "FENMARK", "Intermediate", "Primary Resource Room"), 3, 7, '2', false}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so spaces are
        // replaced. Names must also stay unique within the table.
        QString n = QString::fromLatin1(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

TEST(PerformanceCodes, AShortLineIsLeftAlone)
{
    QString psr3 = QStringLiteral("TERM1 xxx");
    QString psr4 = QStringLiteral("TERM3 xxxxxxxxx FINAL xxxxx");
    // Place 24 lies beyond the nine characters of this line. It must be neither extended nor
    // padded.
    ApplyPerformanceCode({3, 24, QLatin1Char('2'), {}}, psr3, psr4);
    EXPECT_EQ(psr3, QStringLiteral("TERM1 xxx"));
    // Six characters, "TERM3 ", come first, so place 7 is the first x.
    ApplyPerformanceCode({4, 7, QLatin1Char('A'), {}}, psr3, psr4);
    EXPECT_EQ(psr4, QStringLiteral("TERM3 Axxxxxxxx FINAL xxxxx"));
}

TEST_F(ChooserModelTest, CodesReachTheReportOnlyOnStoreAndNeverForARefusedTick)
{
    qormod::PSRComment3 = QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx");
    // The text is left empty here because the model works with the wording of the comment clicked.
    m.district = Fenmark("2", "3", "Language Arts", "");
    QStringList texts = Numbered(76);
    texts[75] = QStringLiteral("Reading is exceeding expectations");
    texts[0] = QStringLiteral("Writing is meeting expectations");
    QVector<int> numbers;
    QStringList stored;
    // 74 stored ticks leave room for exactly one more. Comment 1 takes it, and comment 76 meets
    // the limit.
    for (int n = 2; n <= 75; ++n) {
        numbers << n;
        stored << QStringLiteral("s");
    }
    m.Load(texts, numbers, stored);
    m.Click(1, false); // 75 now
    EXPECT_EQ(m.Click(76, false), Outcome::Refused);
    // The accepted tick has not touched the report either, so leaving the chooser without storing
    // changes nothing.
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 xxxxxxxxx TERM2 xxxxxxxxx"));
    m.Store(1);
    // In term 2, Writing is place 24 and meeting is 2. The other places still hold x, so the
    // refused comment left no code.
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 xxxxxxxxx TERM2 x2xxxxxxx"));
}

TEST_F(ChooserModelTest, KindergartenMessageIsQueuedAndTheTickStands)
{
    m.district = Fenmark("1", "K", "Language Arts", "");
    m.Load({QStringLiteral("Reading is not yet meeting expectations")}, {}, {});
    EXPECT_EQ(m.Click(1, false), Outcome::Ticked);
    // The model queues the message and leaves showing it to its caller; the message does not undo
    // the tick.
    EXPECT_EQ(m.pendingMessages,
              QStringList{QStringLiteral("Kindergarten students may not be assigned 'is not yet meeting expectations'.")});
}

// How far a click gets, for the error text: one for the recorded tick, switch or untick,
// then the district step's start, level search, subject search and end, each when reached.
TEST_F(ChooserModelTest, ClicksCountTheStagesTheyPass)
{
    struct Case {
        const char* name;
        PerformanceInput district;
        QString text;
        bool ticked;
        bool secondary;
        int stages;
    };
    const PerformanceInput westhaven = With(Fenmark("1", "2", "Language Arts", ""), "westhaven", "Primary", "");
    const PerformanceInput fenmark = Fenmark("1", "2", "Language Arts", "");
    // Outside the district rules a tick passes recording, start and end, which makes 3. The level
    // search adds one, and the subject search another whether or not it finds a subject, so the
    // last two rows both give 5. An untick skips the district step and stops at 1.
    const Case cases[] = {
        {"tick outside the district rules", westhaven, QStringLiteral("Reads well."), false, false, 3},
        {"untick", westhaven, QStringLiteral("Reads well."), true, false, 1},
        {"form switch", westhaven, QStringLiteral("Reads well."), true, true, 3},
        {"no level", fenmark, QStringLiteral("Reads well."), false, false, 4},
        {"level, no subject", fenmark, QStringLiteral("is meeting expectations"), false, false, 5},
        {"level and subject", fenmark, QStringLiteral("Reading is meeting expectations"), false, false, 5},
    };
    for (const Case& c : cases) {
        m.district = c.district;
        m.Load({c.text}, c.ticked ? QVector<int>{1} : QVector<int>{}, {c.text});
        // Click adds to the caller's counter, so the counter must begin at 0 for each case.
        int stage = 0;
        m.Click(1, c.secondary, &stage);
        EXPECT_EQ(stage, c.stages) << c.name;
    }
    // A tick refused at the limit records nothing.
    QVector<int> all;
    for (int k = 1; k <= kMaxTicks; ++k)
        all << k;
    // Every allowed tick is in use, and one more comment exists to be refused.
    m.Load(Numbered(kMaxTicks + 1), all, Numbered(kMaxTicks));
    int stage = 0;
    EXPECT_EQ(m.Click(kMaxTicks + 1, false, &stage), Outcome::Refused);
    EXPECT_EQ(stage, 0);
}

} // namespace
