/*
 * Exercises the grade rules through plain function calls, mostly as tables of cases run by one
 * parameterized test body each. A district name goes through DistrictOf, and the result steers the
 * code lists, shortcut keys, checks of typed marks, Return moves and row layouts that follow.
 * Visibility is handed in as a callback, so focus moves are tested without a window. The tests of
 * student order and shared IDs instead fill the global tables in qormod, and reset them before and
 * after so that no rows reach the next test.
 */
#include "grades/graderules.h"
#include "shared/qormod.h"
#include <gtest/gtest.h>
#include <set>

using namespace grades;

namespace {

// The pool each district is tested against. A code missing here is never tried as one a district
// must refuse, so a new code belongs in this list as well as in the sets of the districts that
// take it.
const char* const AllCodes[] = { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "**", "NM", "TS", "W", "NA", "M" };

// ---- Allowed grades by district

struct AllowedCase {
    // The raw name, not a District value, so the cases also cover how DistrictOf reads capitals,
    // unlisted names and an empty name.
    const char* district;
    // The codes the district must take. A code in AllCodes but not in this set must be refused, so
    // leaving one out is itself an expectation.
    std::set<std::string> allowed;
};

// Holds no state of its own; it ties the case type to the test, and GetParam hands over one row of
// the table per run.
class AllowedGrades : public ::testing::TestWithParam<AllowedCase> {};

TEST_P(AllowedGrades, EachDistrictAllowsItsCodesAndNoOthers)
{
    const AllowedCase& c = GetParam();
    const platform::Array<QString> gall = Gall(DistrictOf(QString::fromLatin1(c.district)));
    for (const char* code : AllCodes) {
        const bool expected = c.allowed.count(code) > 0;
        EXPECT_EQ(checkgrade(gall, QString::fromLatin1(code)), expected) << c.district << " " << code;
        // Lowering changes letters and leaves signs alone: "C+" is tried as "c+", while "**" is
        // simply tried twice.
        EXPECT_EQ(checkgrade(gall, QString::fromLatin1(code).toLower()), expected) << "case ignored: " << code;
    }
    EXPECT_FALSE(checkgrade(gall, QStringLiteral("zz"))) << "unused slots hold what no field can";
    // "S" begins "SG", yet it is refused even where "SG" is allowed. A match must therefore be on
    // the whole code, not on its beginning.
    EXPECT_FALSE(checkgrade(gall, QStringLiteral("S")));
}

// Expected for a name that matches no district and for an empty name. "NA" and "M" are left out
// because they belong to tvj's list alone, so the fallback is not the union of all districts.
const std::set<std::string> Everything = { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "**", "NM", "TS", "W" };

// "westhaven" and "WestHaven" expect the same set, which pins down that district names are matched
// without regard to case. "alderbrook" and "" both fall back to Everything.
INSTANTIATE_TEST_SUITE_P(
    Districts, AllowedGrades,
    ::testing::Values(AllowedCase{ "westhaven", { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "NM" } },
                      AllowedCase{ "WestHaven", { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "NM" } },
                      AllowedCase{ "fenmark", { "A", "B", "C+", "C", "C-", "I", "F", "SG", "**", "TS", "W" } },
                      AllowedCase{ "pellow", { "A", "B", "C+", "C", "C-", "I", "F", "*" } },
                      AllowedCase{ "tvj", { "A", "B", "C+", "C", "C-", "I", "SG", "NA", "M" } },
                      AllowedCase{ "alderbrook", Everything }, AllowedCase{ "", Everything }));

// ---- Shortcut keys of the grade fields

struct ShortcutCase {
    const char* district;
    const char* key;
    const char* code; // nullptr: no shortcut
    // Compared only where a code is expected. In rows whose code is nullptr the value has no
    // effect.
    bool consumed;
};

class Shortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcuts, KeyGivesTheDistrictsCode)
{
    const ShortcutCase& c = GetParam();
    const auto s = GradeShortcut(DistrictOf(QString::fromLatin1(c.district)), QString::fromLatin1(c.key));
    // Cases without a shortcut end here, because the comparisons further down read through the
    // optional and need it to hold a value.
    if (!c.code) {
        EXPECT_FALSE(s.has_value()) << c.district << " " << c.key;
        return;
    }
    // An ASSERT rather than an EXPECT: it leaves the test when the optional is empty, before s->
    // is used.
    ASSERT_TRUE(s.has_value()) << c.district << " " << c.key;
    EXPECT_EQ(s->code, QString::fromLatin1(c.code));
    EXPECT_EQ(s->consumed, c.consumed);
}

// The same key can differ by district: "8" gives "**" unconsumed in fenmark but "*" consumed in
// westhaven. A shortcut is also independent of the allowed list: "T" gives "TS" in tvj, and the
// typed-grade cases show CheckGrade emptying "TS" there. Plain codes such as "A" and "F" have no
// shortcut.
INSTANTIATE_TEST_SUITE_P(
    Keys, Shortcuts,
    ::testing::Values(ShortcutCase{ "", "S", "SG", false }, ShortcutCase{ "westhaven", "s", "SG", false },
                      ShortcutCase{ "pellow", "S", nullptr, false }, ShortcutCase{ "", "N", "NM", false },
                      ShortcutCase{ "westhaven", "n", "NM", false }, ShortcutCase{ "fenmark", "N", nullptr, false },
                      ShortcutCase{ "pellow", "N", nullptr, false }, ShortcutCase{ "tvj", "N", "NA", false },
                      ShortcutCase{ "", "t", "TS", false }, ShortcutCase{ "tvj", "T", "TS", false },
                      ShortcutCase{ "westhaven", "T", nullptr, false }, ShortcutCase{ "pellow", "T", nullptr, false },
                      ShortcutCase{ "pellow", "=", "C+", false }, ShortcutCase{ "", "+", "C+", false },
                      ShortcutCase{ "tvj", "-", "C-", false }, ShortcutCase{ "fenmark", "*", "**", false },
                      ShortcutCase{ "westhaven", "*", nullptr, false }, ShortcutCase{ "fenmark", "8", "**", false },
                      ShortcutCase{ "westhaven", "8", "*", true }, ShortcutCase{ "tvj", "8", "*", true },
                      ShortcutCase{ "", "A", nullptr, false }, ShortcutCase{ "", "F", nullptr, false }));

// ---- Checks of typed grades

struct GradeCase {
    const char* district;
    Column column;
    const char* typed;
    std::array<const char*, 3> terms; // the row's term 1 to 3 grades as shown
    // The text the field is left with: the code in capitals when it is accepted, empty when it is
    // refused.
    const char* kept;
    const char* message; // "" for none
};

class TypedGrades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(TypedGrades, KeepOrRefuse)
{
    const GradeCase& c = GetParam();
    // One District value serves both the rules and the Gall list, so CheckGrade gets a list that
    // belongs to the district it judges.
    const District d = DistrictOf(QString::fromLatin1(c.district));
    const Verdict v = CheckGrade(d, Gall(d), c.column, QString::fromLatin1(c.typed),
                                 { QString::fromLatin1(c.terms[0]), QString::fromLatin1(c.terms[1]),
                                   QString::fromLatin1(c.terms[2]) });
    // Text and message are checked separately because a grade can be emptied in two ways:
    // silently, when the code is not on the district's list, or with a message, when a rule about
    // terms or final grades refuses it.
    EXPECT_EQ(v.text, QString::fromLatin1(c.kept));
    EXPECT_EQ(v.message, QString::fromLatin1(c.message));
}

// These texts are compared as whole strings, so a change of wording in the rules has to be made
// here letter for letter too. The three 'F' messages differ by column: term 1, terms 2 and 3, and
// the final grade.
const char* const FTerm1 = "You cannot give an 'F' in term 1, because you must first give an 'I'";
const char* const FTerm = "You cannot give an 'F' this term, because you have not previously given an 'I'";
const char* const FFinal = "You cannot give an 'F' here, because you have not previously given an 'I'";
const char* const NMFinal = "You cannot give 'NM' as a Final Grade.";
const char* const IFinal = "I is not an allowed as a Final Grade letter.";

// For Pellow an "F" needs an "I" from an earlier term. With "I" in term 1, an "F" in term 2 is
// kept; with "I" only in term 3 it is refused, since that term comes later. An "I" in the same
// term does not count either, as the term 1 case shows, while a final "F" accepts one from term 3.
// The list is consulted before the final-grade rules: fenmark's final "NM" is emptied without the
// message westhaven gives.
INSTANTIATE_TEST_SUITE_P(
    Checks, TypedGrades,
    ::testing::Values(
        GradeCase{ "", T1Grade, "b", { "", "", "" }, "B", "" },
        GradeCase{ "westhaven", T2Grade, "W", { "", "", "" }, "", "" },
        GradeCase{ "pellow", T1Grade, "S", { "", "", "" }, "", "" },
        GradeCase{ "", T1Grade, "S", { "", "", "" }, "", "" }, // what deleting the G of "SG" leaves
        GradeCase{ "tvj", T3Grade, "TS", { "", "", "" }, "", "" },
        GradeCase{ "pellow", T1Grade, "f", { "I", "", "" }, "", FTerm1 },
        GradeCase{ "pellow", T2Grade, "F", { "I", "", "" }, "F", "" },
        GradeCase{ "pellow", T2Grade, "F", { "", "", "I" }, "", FTerm },
        GradeCase{ "pellow", T3Grade, "F", { "", "i", "" }, "F", "" },
        GradeCase{ "pellow", T3Grade, "F", { "B", "C", "" }, "", FTerm },
        GradeCase{ "pellow", Final, "F", { "", "", "I" }, "F", "" },
        GradeCase{ "pellow", Final, "F", { "A", "B", "C" }, "", FFinal },
        GradeCase{ "westhaven", T2Grade, "F", { "", "", "" }, "F", "" }, // the F rule is Pellow's alone
        GradeCase{ "westhaven", Final, "NM", { "", "", "" }, "", NMFinal },
        GradeCase{ "", Final, "nm", { "", "", "" }, "", NMFinal },
        GradeCase{ "westhaven", T1Grade, "NM", { "", "", "" }, "NM", "" },
        GradeCase{ "fenmark", Final, "NM", { "", "", "" }, "", "" }, // not Fenmark's code: emptied silently
        GradeCase{ "fenmark", Final, "I", { "", "", "" }, "", IFinal },
        GradeCase{ "fenmark", T3Grade, "I", { "", "", "" }, "I", "" },
        GradeCase{ "westhaven", Final, "I", { "", "", "" }, "I", "" }));

// The marks a refusal names are those the checks take, in the district's order.
TEST(Marks, AreThoseTheChecksTakeInTheDistrictsOrder)
{
    // Each row gives the complete expected list for one district and column, so a mark too many
    // fails as surely as one that is missing.
    const struct {
        const char* district;
        Column column;
        QStringList marks;
    } cases[] = {
        { "", T1Effort, { "G", "S", "N" } },
        { "pellow", T3Effort, { "1", "2", "3", "4" } },
        { "", T2Grade, { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "**", "NM", "TS", "W" } },
        { "", Final, { "A", "B", "C+", "C", "C-", "I", "F", "SG", "*", "**", "TS", "W" } }, // no "NM"
        { "fenmark", Final, { "A", "B", "C+", "C", "C-", "F", "SG", "**", "TS", "W" } },    // no "I"
        { "fenmark", T3Grade, { "A", "B", "C+", "C", "C-", "I", "F", "SG", "**", "TS", "W" } },
        { "pellow", T1Grade, { "A", "B", "C+", "C", "C-", "I", "*" } }, // an "F" only after an "I"
        { "pellow", T2Grade, { "A", "B", "C+", "C", "C-", "I", "F", "*" } },
        { "tvj", T1Grade, { "A", "B", "C+", "C", "C-", "I", "SG", "NA", "M" } },
    };
    for (const auto& c : cases) {
        const District d = DistrictOf(QString::fromLatin1(c.district));
        // QStringList equality also compares positions, so this fails when the right marks come in
        // another order. The column matters as much as the district: for the empty name "NM" is
        // offered in T2Grade but not in Final.
        EXPECT_EQ(Marks(d, Gall(d), c.column), c.marks) << c.district << " column " << c.column;
    }
}

struct EffortCase {
    const char* district;
    const char* typed;
    // Empty when the mark is refused. Unlike CheckGrade, CheckEffort returns just the text, so
    // there is no message to compare.
    const char* kept;
};

class TypedEfforts : public ::testing::TestWithParam<EffortCase> {};

TEST_P(TypedEfforts, OnlyTheDistrictsMarks)
{
    const EffortCase& c = GetParam();
    EXPECT_EQ(CheckEffort(DistrictOf(QString::fromLatin1(c.district)), QString::fromLatin1(c.typed)),
              QString::fromLatin1(c.kept));
}

// The two scales exclude each other: Pellow takes "3" and empties "G", while the empty district
// name takes "g" as "G" and tvj empties "3". Grade codes such as "A" are no effort marks, and an
// empty field stays empty.
INSTANTIATE_TEST_SUITE_P(Checks, TypedEfforts,
                         ::testing::Values(EffortCase{ "", "g", "G" }, EffortCase{ "westhaven", "S", "S" },
                                           EffortCase{ "fenmark", "n", "N" }, EffortCase{ "", "x", "" },
                                           EffortCase{ "", "A", "" }, EffortCase{ "tvj", "3", "" },
                                           EffortCase{ "Pellow", "3", "3" }, EffortCase{ "pellow", "4", "4" },
                                           EffortCase{ "pellow", "G", "" }, EffortCase{ "", "GS", "GS" },
                                           EffortCase{ "", "", "" }));

// ---- Return and Enter

struct ReturnCase {
    const char* district;
    bool french;
    // The last row that holds a subject. Return on a final grade in this row goes back to row 1:
    // with 8, Final row 8 leads to T3Grade row 1.
    int subjectMax;
    Cell from;
    // The cells the visibility callback denies. Everything not listed counts as visible, so a case
    // names just the cells that matter to it.
    std::vector<Cell> hidden;
    // std::nullopt means that Return leads nowhere.
    std::optional<Cell> to;
};

class ReturnMoves : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnMoves, LeadTo)
{
    const ReturnCase& c = GetParam();
    // Captures the case by reference, which is fine because the callback is used only inside this
    // test body, while the parameter is alive.
    const auto visible = [&c](Cell cell) {
        return std::find(c.hidden.begin(), c.hidden.end(), cell) == c.hidden.end();
    };
    const auto to = ReturnTarget(DistrictOf(QString::fromLatin1(c.district)), c.french, c.subjectMax, c.from, visible);
    // Both must hold a cell or both be empty. After this assertion, testing one of them is enough
    // before reading the two.
    ASSERT_EQ(to.has_value(), c.to.has_value());
    if (to) {
        EXPECT_EQ(to->column, c.to->column);
        EXPECT_EQ(to->row, c.to->row);
    }
}

// A hidden target is handled differently by position. T1Effort row 5 leads to T1Grade row 6, or to
// T1Effort row 6 when that grade is hidden; the wrap from row 14 goes to the grade in row 1 even
// when it is hidden. In fenmark a hidden term 3 grade ends the move instead of falling back to the
// effort field. Fenmark's french flag also changes the path: T3Effort row 6 leads to Final row 6
// without it and to T3Grade row 7 with it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReturnMoves,
    ::testing::Values(
        ReturnCase{ "", false, 14, { T2Grade, 5 }, {}, Cell{ T2Effort, 5 } },
        ReturnCase{ "", false, 14, { T3Grade, 14 }, {}, Cell{ T3Effort, 14 } },
        // Term 1 and 2 effort marks: down the column, back to row 1 after row 14.
        ReturnCase{ "", false, 14, { T1Effort, 5 }, {}, Cell{ T1Grade, 6 } },
        ReturnCase{ "", false, 14, { T1Effort, 5 }, { { T1Grade, 6 } }, Cell{ T1Effort, 6 } },
        ReturnCase{ "", false, 14, { T1Effort, 14 }, {}, Cell{ T1Grade, 1 } },
        ReturnCase{ "", false, 14, { T2Effort, 14 }, { { T2Grade, 1 } }, Cell{ T2Grade, 1 } },
        // Pellow primary: rows 1 to 3 have no grade fields.
        ReturnCase{ "pellow", false, 14, { T1Effort, 1 }, { { T1Grade, 2 }, { T1Grade, 3 } }, Cell{ T1Effort, 2 } },
        ReturnCase{ "pellow", false, 14, { T1Effort, 3 }, { { T1Grade, 2 }, { T1Grade, 3 } }, Cell{ T1Grade, 4 } },
        // Term 3 effort marks: to the row's final grade, by district.
        ReturnCase{ "", false, 14, { T3Effort, 14 }, {}, Cell{ Final, 14 } },
        ReturnCase{ "westhaven", false, 14, { T3Effort, 6 }, {}, Cell{ Final, 6 } },
        ReturnCase{ "pellow", false, 14, { T3Effort, 2 }, { { T3Grade, 3 } }, Cell{ T3Effort, 3 } },
        ReturnCase{ "pellow", false, 14, { T3Effort, 3 }, {}, Cell{ T3Grade, 4 } },
        ReturnCase{ "pellow", false, 14, { T3Effort, 4 }, {}, Cell{ Final, 4 } },
        ReturnCase{ "fenmark", false, 14, { T3Effort, 2 }, {}, Cell{ T3Grade, 3 } },
        ReturnCase{ "fenmark", false, 14, { T3Effort, 2 }, { { T3Grade, 3 } }, std::nullopt },
        ReturnCase{ "fenmark", false, 14, { T3Effort, 4 }, {}, Cell{ Final, 5 } },
        ReturnCase{ "fenmark", false, 14, { T3Effort, 6 }, {}, Cell{ Final, 6 } },
        ReturnCase{ "fenmark", true, 14, { T3Effort, 6 }, {}, Cell{ T3Grade, 7 } },
        ReturnCase{ "fenmark", true, 14, { T3Effort, 8 }, {}, Cell{ T3Grade, 9 } },
        ReturnCase{ "fenmark", true, 14, { T3Effort, 4 }, {}, Cell{ Final, 5 } },
        // Final grades: the next subject row's term 3 fields, then back to row 1.
        ReturnCase{ "", false, 8, { Final, 3 }, {}, Cell{ T3Grade, 4 } },
        ReturnCase{ "", false, 8, { Final, 3 }, { { T3Grade, 4 } }, Cell{ T3Effort, 4 } },
        ReturnCase{ "", false, 8, { Final, 3 }, { { T3Grade, 4 }, { T3Effort, 4 } }, std::nullopt },
        ReturnCase{ "", false, 8, { Final, 8 }, {}, Cell{ T3Grade, 1 } },
        ReturnCase{ "", false, 14, { Final, 14 }, {}, Cell{ T3Grade, 1 } },
        ReturnCase{ "fenmark", false, 14, { Final, 14 }, { { T3Grade, 1 } }, std::nullopt }));

// The record is built up by a sequence of focus events, so their order is part of the test. A
// final grade sets the final flag and term 3 fields clear it, while term 1 and 2 fields update row
// and effort and leave that flag as it was.
TEST(FocusRecordTest, FieldsLeaveWhatTheyAre)
{
    FocusRecord f;
    f.gotFocus({ Final, 9 });
    f.gotFocus({ T1Effort, 3 });
    EXPECT_EQ(f.row, 3);
    EXPECT_TRUE(f.effort);
    EXPECT_TRUE(f.final) << "term 1 and 2 fields leave the final flag";
    f.gotFocus({ T3Effort, 7 });
    // T3Effort changes everything at once: the row becomes 7, effort stays set, and the final flag
    // left from row 9 is dropped.
    EXPECT_EQ(f.row, 7);
    EXPECT_TRUE(f.effort);
    EXPECT_FALSE(f.final);
    f.gotFocus({ Final, 5 });
    f.gotFocus({ T2Grade, 2 });
    EXPECT_FALSE(f.effort);
    EXPECT_TRUE(f.final);
    f.gotFocus({ T3Grade, 2 });
    EXPECT_FALSE(f.final);
}

// The term picks the column group, while the record supplies the row and kind of field. From
// T1Effort row 6, term "2" gives T2Effort row 6. The final flag counts in term 3 alone: after
// Final row 4, term "3" gives Final row 4 but term "1" gives T1Grade row 4.
TEST(FocusRecordTest, AfterAMoveTheSameKindOfFieldOfTheCurrentTerm)
{
    const auto all = [](Cell) { return true; };
    FocusRecord f;
    f.gotFocus({ T1Effort, 6 });
    EXPECT_EQ(FocusAfterMove(QStringLiteral("2"), f, all), (Cell{ T2Effort, 6 }));
    f.gotFocus({ Final, 4 });
    EXPECT_EQ(FocusAfterMove(QStringLiteral("3"), f, all), (Cell{ Final, 4 }));
    EXPECT_EQ(FocusAfterMove(QStringLiteral("1"), f, all), (Cell{ T1Grade, 4 }));
    f.gotFocus({ T2Grade, 9 });
    // The flag was set by Final row 4 and survived T2Grade row 9, so the result combines the newer
    // row with the older flag.
    EXPECT_EQ(FocusAfterMove(QStringLiteral("3"), f, all), (Cell{ Final, 9 })) << "the final flag stays";
    EXPECT_FALSE(FocusAfterMove(QStringLiteral("4"), f, all));
    EXPECT_FALSE(FocusAfterMove(QString(), f, all));
    // The callback hides T2Grade row 1 and nothing else. The record points to row 9, which is
    // visible, and still there is no move: the first grade field decides for the whole term.
    EXPECT_FALSE(FocusAfterMove(QStringLiteral("2"), f, [](Cell c) { return !(c == Cell{ T2Grade, 1 }); }))
        << "no move while the term's first grade field is hidden";
    // A fresh record leads to the grade field in row 1, so callers need no special case before the
    // first focus event.
    EXPECT_EQ(FocusAfterMove(QStringLiteral("1"), FocusRecord(), all), (Cell{ T1Grade, 1 }))
        << "no field had the focus yet";
}

TEST(FocusRecordTest, AtOpeningTheTermsFirstGrade)
{
    EXPECT_EQ(FocusAtOpen(QStringLiteral("2")), (Cell{ T2Grade, 1 }));
    EXPECT_EQ(FocusAtOpen(QStringLiteral("3")), (Cell{ T3Grade, 1 }));
    // Empty, unknown and out-of-range terms are treated as term 1. The exception is "4", checked
    // below, which gives no field at all.
    for (const char* term : { "", "0", "1", "x" })
        EXPECT_EQ(FocusAtOpen(QString::fromLatin1(term)), (Cell{ T1Grade, 1 })) << term;
    EXPECT_FALSE(FocusAtOpen(QStringLiteral("4")));
}

// ---- Student order and moves

TEST(StudentOrderTest, SortedWithoutTemplates)
{
    qormod::ResetState();
    qormod::StudentCount = 3;
    // Slot 0 is a filler, because students are numbered from 1. The three arrays' slots 1 to 3
    // must line up with StudentCount.
    qormod::StudentSurname = { QString(), QStringLiteral("Zane"), QStringLiteral("Adams"), QStringLiteral("Report Template") };
    qormod::StudentUsed = { QString(), QStringLiteral("Yves"), QStringLiteral("Xena"), QString() };
    const QStringList order = StudentOrder();
    // Surname and used name are joined, and the number after "~" is the student's slot. Adams
    // stands in slot 2 and sorts first, giving "Adams, Xena~2"; the template in slot 3 gets no
    // entry.
    EXPECT_EQ(order, (QStringList{ QStringLiteral("Adams, Xena~2"), QStringLiteral("Zane, Yves~1") }));
    // The slot is read back from the text after "~". This is the way from a row of the order to
    // the student tables, so the suffix must survive any change to the display text.
    EXPECT_EQ(OrderIndex(order.at(0)), 2);
    qormod::ResetState();
}

struct MoveCase {
    // Rows count from 0. Directions are 0 for first, 1 for previous, 2 for next and 3 for last.
    int current, count, direction, reached;
};

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, WrapAtTheEnds)
{
    const MoveCase& c = GetParam();
    EXPECT_EQ(MoveRow(c.current, c.count, c.direction), c.reached);
}

// With five rows, previous from 0 reaches 4 and next from 4 reaches 0. With a single row both stay
// at 0. An unknown direction, 7 here, leaves the row where it was.
INSTANTIATE_TEST_SUITE_P(Order, Moves,
                         ::testing::Values(MoveCase{ 2, 5, 0, 0 }, MoveCase{ 2, 5, 1, 1 }, MoveCase{ 0, 5, 1, 4 },
                                           MoveCase{ 2, 5, 2, 3 }, MoveCase{ 4, 5, 2, 0 }, MoveCase{ 1, 5, 3, 4 },
                                           MoveCase{ 0, 1, 1, 0 }, MoveCase{ 0, 1, 2, 0 }, MoveCase{ 3, 5, 7, 3 }));

TEST(SharedRecordsTest, IdsEndingInTheSameEightCharactersAreTold)
{
    qormod::ResetState();
    qormod::StudentCount = 4;
    // Three of the four IDs end in "12345678": one is exactly that long and two have a letter in
    // front. "77" shares its key with nobody and must not be reported.
    qormod::StudentID = { QString(), QStringLiteral("A12345678"), QStringLiteral("12345678"), QStringLiteral("77"),
                          QStringLiteral("b12345678") };
    qormod::StudentSurname = { QString(), QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                               QStringLiteral("Four") };
    qormod::StudentUsed = { QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") };
    const auto shared = SharedRecords(StudentOrder());
    // One group for three students, not one per pair. The assertion also guards the reads of
    // shared[0] that follow.
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].key, QStringLiteral("12345678"));
    // The names follow the sorted order passed in, not the slots: Four is in slot 4 but comes
    // first. The "~" suffix is gone.
    EXPECT_EQ(shared[0].names, (QStringList{ QStringLiteral("Four, D"), QStringLiteral("One, A"), QStringLiteral("Two, B") }));
    // The key is the last eight characters, so a ten-character ID loses its first two; a shorter
    // one is used whole.
    EXPECT_EQ(GradesKey(QStringLiteral("1234567890")), QStringLiteral("34567890"));
    EXPECT_EQ(GradesKey(QStringLiteral("123")), QStringLiteral("123"));
    qormod::ResetState();
}

TEST(WesthavenRowTest, CoreFrenchOffForGradeFourUpToTheWindowsLastRow)
{
    const QString french = QStringLiteral("Core French");
    // The level is compared as a number, so leading zeros and a decimal part do not matter. "14"
    // in the next loop shows that ending in 4 is not enough.
    for (const char* level : { "4", "04", "4.0" })
        EXPECT_TRUE(WesthavenRowOff(District::Westhaven, 6, 10, french, QString::fromLatin1(level))) << level;
    for (const char* level : { "5", "K", "", "14" })
        EXPECT_FALSE(WesthavenRowOff(District::Westhaven, 6, 10, french, QString::fromLatin1(level))) << level;
    // Row 10 of 10 is still included, and the subject is matched in any case. Row 12 is off when
    // the window ends at 14 but not when it ends at 10.
    EXPECT_TRUE(WesthavenRowOff(District::Westhaven, 10, 10, QStringLiteral("core french"), QStringLiteral("4")));
    EXPECT_FALSE(WesthavenRowOff(District::Westhaven, 12, 10, french, QStringLiteral("4")));
    EXPECT_TRUE(WesthavenRowOff(District::Westhaven, 12, 14, french, QStringLiteral("4")));
    // The subject must be the full name; "French" alone does not switch the row off.
    EXPECT_FALSE(WesthavenRowOff(District::Westhaven, 6, 10, QStringLiteral("French"), QStringLiteral("4")));
    EXPECT_FALSE(WesthavenRowOff(District::Fenmark, 6, 10, french, QStringLiteral("4")));
}

// ---- Row layouts

platform::Array<QString> Subjects(int named)
{
    // Has room for 14 rows, indexed from 1. Rows beyond the named ones keep empty strings, which
    // is how a layout recognizes a row without a subject.
    platform::Array<QString> s(14);
    for (int r = 1; r <= named; ++r)
        s(r) = QStringLiteral("Subject ") + QString::number(r);
    return s;
}

TEST(LayoutTest, RowsWithoutASubjectAreHidden)
{
    platform::Array<QString> subjects = Subjects(8);
    subjects(4) = QString();
    subjects(2) = QStringLiteral("health and career education");
    subjects(3) = QStringLiteral("Health and Career Education II");
    const SheetLayout l = LayoutFor(District::Other, QStringLiteral("Custom"), false, QStringLiteral("1"), subjects);
    // The highest row with a subject, not the number of subjects: row 4 is empty, so seven are
    // named, yet the result is 8.
    EXPECT_EQ(l.subjectMax, 8);
    // The long name is shortened in any case of letters, but only as the whole label. Row 3 has
    // "II" after it and stays as typed.
    EXPECT_EQ(l.labels[2], QStringLiteral("Health and Career Ed."));
    EXPECT_EQ(l.labels[3], QStringLiteral("Health and Career Education II"));
    EXPECT_EQ(l.labels[9], QStringLiteral("Label:"));
    // Covers a gap between subjects (4), the first row after the last subject (9) and the end of
    // the sheet (14). The label and the fields of all columns vanish together.
    for (int r : { 4, 9, 14 }) {
        EXPECT_FALSE(l.labelVisible[r]) << r;
        for (int c = 0; c < ColumnCount; ++c)
            EXPECT_FALSE(l.visible[c][r]) << r;
    }
    EXPECT_TRUE(l.visible[Final][5]);
    EXPECT_EQ(l.headings[0], QStringLiteral("Grade     Effort"));
    EXPECT_EQ(l.headings[3], QStringLiteral("Grade"));
    EXPECT_TRUE(l.headingsVisible);
    EXPECT_TRUE(l.effortLegend.isEmpty());
    EXPECT_FALSE(l.notes);
}

TEST(LayoutTest, PellowIntermediate)
{
    platform::Array<QString> subjects = Subjects(10);
    subjects(5) = QStringLiteral("Speaking and Listening");
    subjects(7) = QStringLiteral("Public speaking");
    const SheetLayout l = LayoutFor(District::Pellow, QStringLiteral("intermediate"), false, QStringLiteral("1"), subjects);
    // Final fields in rows 2 and 3 give way while row 1 keeps its own, and tallFinal is set along
    // with that.
    EXPECT_FALSE(l.visible[Final][2]);
    EXPECT_FALSE(l.visible[Final][3]);
    EXPECT_TRUE(l.visible[Final][1]);
    EXPECT_TRUE(l.tallFinal);
    // Row 5 loses its term grades because its subject mentions Speaking. Row 7 mentions it too but
    // keeps them, and row 5 still has its effort field.
    for (Column c : { T1Grade, T2Grade, T3Grade }) {
        EXPECT_FALSE(l.visible[c][5]);
        EXPECT_TRUE(l.visible[c][7]) << "only the first Speaking row";
    }
    EXPECT_TRUE(l.visible[T1Effort][5]);
    EXPECT_EQ(l.headings[3], QStringLiteral("PR/Grade"));
    EXPECT_TRUE(l.showLA);
    EXPECT_EQ(l.effortLegend, QStringLiteral("Effort:  1. Excellent\r2. Consistent  3. Inconsistent"));
    EXPECT_FALSE(l.bigLegend);
}

TEST(LayoutTest, PellowPrimaryAndOtherTypes)
{
    const SheetLayout l = LayoutFor(District::Pellow, QStringLiteral("Primary"), false, QStringLiteral("1"), Subjects(10));
    // Primary rows 1 to 3 are marked by effort alone. The Pellow cases of ReturnMoves rely on the
    // same split: from T1Effort row 3 the next stop is T1Grade row 4.
    for (int r = 1; r <= 3; ++r) {
        for (Column c : { T1Grade, T2Grade, T3Grade, Final })
            EXPECT_FALSE(l.visible[c][r]) << r;
        EXPECT_TRUE(l.visible[T2Effort][r]);
    }
    EXPECT_TRUE(l.visible[T1Grade][4]);
    EXPECT_FALSE(l.headingsVisible);
    EXPECT_TRUE(l.bigLegend);
    EXPECT_EQ(l.effortLegend.split(QLatin1Char('\r')).size(), 4);
    // The same district with another report type gets none of this: row 1 has its grades back and
    // the legend is empty.
    const SheetLayout custom = LayoutFor(District::Pellow, QStringLiteral("Custom"), false, QStringLiteral("1"), Subjects(10));
    EXPECT_TRUE(custom.visible[T1Grade][1]);
    EXPECT_TRUE(custom.effortLegend.isEmpty());
}

TEST(LayoutTest, FenmarkGroups)
{
    for (bool french : { false, true }) {
        const SheetLayout l = LayoutFor(District::Fenmark, QStringLiteral("Custom"), french, QStringLiteral("1"), Subjects(14));
        for (Column c : { T1Grade, T1Effort, T2Grade, T2Effort, T3Grade, T3Effort }) {
            // Row 1 has a final grade and no term fields. Rows 2 to 4 are the opposite, with term
            // fields and no final grade.
            EXPECT_FALSE(l.visible[c][1]);
            // The french flag takes away the term fields of row 5 and the final grades of rows 6
            // to 8. That matches the Return moves, where T3Effort row 6 skips its final grade when
            // french is set.
            EXPECT_EQ(l.visible[c][5], !french);
        }
        EXPECT_TRUE(l.visible[Final][1]);
        for (int r = 2; r <= 4; ++r)
            EXPECT_FALSE(l.visible[Final][r]);
        for (int r = 6; r <= 8; ++r)
            EXPECT_EQ(l.visible[Final][r], !french);
        EXPECT_EQ(l.headings[1], QStringLiteral("Grade     WH"));
        EXPECT_EQ(l.headings[3], QStringLiteral("Grade"));
    }
}

TEST(LayoutTest, WesthavenNotesInTermThree)
{
    // The notes need both the district and term "3"; the next two lines change one condition at a
    // time.
    EXPECT_TRUE(LayoutFor(District::Westhaven, QString(), false, QStringLiteral("3"), Subjects(5)).notes);
    EXPECT_FALSE(LayoutFor(District::Westhaven, QString(), false, QStringLiteral("2"), Subjects(5)).notes);
    EXPECT_FALSE(LayoutFor(District::Tvj, QString(), false, QStringLiteral("3"), Subjects(5)).notes);
    const QString notes = NotesText();
    // Beginning, middle and end are checked instead of the whole text. Lines are separated by
    // "\r", so "\r\r" is an empty line.
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Allowable intermediate final grades:\r\rA  = excellent")));
    EXPECT_TRUE(notes.contains(QStringLiteral("modified program\r\rNM is not allowed")));
    EXPECT_TRUE(notes.endsWith(QStringLiteral("in charge of the school.\r")));
}

} // namespace
