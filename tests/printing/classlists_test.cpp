/*
 * Checks the class lists in two stages. The first tests set up a class in the shared qormod state
 * and compare the sorted rows, subject slots, grade cells and page texts with exact values. The
 * later ones hand ready-made rows to MakeList or MakeGradesList, which draw through SurfacePages
 * onto a RecordingGraphics, and then examine the recorded texts and boxes. Because the qormod
 * state is global, these tests begin by resetting it and, where they draw, give it a new table.
 * The parameterized ListPages tests repeat the drawing over paper, type size, name length, list
 * kind and row height.
 */
#include "printing/classlist/classlists.h"
#include "printing/reportlayout.h"
#include "pagecheck.h"
#include "recording_graphics.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "support/support.h"
#include <QSet>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using qortest::RecordingGraphics;

struct Student {
    const char* surname;
    const char* used;
    const char* grade;
    const char* gender;
    const char* id;
};

// Replaces the whole module state with the given class. The reset has to come first, since it
// would otherwise wipe the students just entered. The module arrays count from 1 and the list from
// 0, so student 1 is students.at(0).
void SetClass(const QList<Student>& students)
{
    qormod::ResetState();
    const int n = static_cast<int>(students.size());
    qormod::StudentCount = n;
    // Assigns new arrays of exactly n entries, so nothing of an earlier, larger class is left
    // behind the last student.
    for (auto* a : {&qormod::StudentSurname, &qormod::StudentUsed, &qormod::StudentGrade, &qormod::StudentGender,
                    &qormod::StudentID})
        *a = platform::Array<QString>(n);
    for (int i = 1; i <= n; ++i) {
        const Student& s = students.at(i - 1);
        qormod::StudentSurname(i) = QString::fromUtf8(s.surname);
        qormod::StudentUsed(i) = QString::fromUtf8(s.used);
        qormod::StudentGrade(i) = QString::fromUtf8(s.grade);
        qormod::StudentGender(i) = QString::fromUtf8(s.gender);
        qormod::StudentID(i) = QString::fromUtf8(s.id);
    }
    // The reset state gets its own table here; tests that call ResetState directly and then draw
    // do the same.
    qormod::tbl = qormod::New<table>();
}

// A class of three grade levels, a template, a student without grade and one without M/F.
const QList<Student> Mixed = {
    {"Lee", "Ann", "4", "F", "107"},       {"brown", "bob", "5", "m", "102"}, {"Adams", "Zoe", "K", "f", "103"},
    {"Template", "Four", "4", "M", "Tem4"}, {"Cole", "Dan", "", "M", "105"},   {"Dunn", "Sky", "5", "X", "106"},
};

// One row of the sorting table: the options as the user could set them and the names expected from
// them, top to bottom. A grade that is to be shown follows its name after a tilde, as in "Lee,
// Ann~4".
struct SortCase {
    const char* what;
    classlist::Arrangement arrangement;
    bool split, byGrades, showGrade, indent;
    QStringList names;
};

class Sorting : public testing::TestWithParam<SortCase> {};

TEST_P(Sorting, EveryStudentListedInOrder)
{
    SetClass(Mixed);
    const SortCase c = GetParam();
    QStringList grades = classlist::GradeLevels();
    std::stable_sort(grades.begin(), grades.end(), classlist::TextLess);
    // Two students in grade 5 give one level, and Cole's empty grade gives none. The digits sort
    // before the letter.
    ASSERT_EQ(grades, QStringList({"4", "5", "K"}));
    // SortOptions takes its flags in another order than SortCase holds them: byGrades, showGrade,
    // split, indent. They are all bool, so the compiler would accept a mix-up without a word.
    classlist::SortOptions o{c.arrangement, c.byGrades, c.showGrade, c.split, c.indent};
    QStringList names;
    for (const classlist::ListRow& r : classlist::VisibleRows(classlist::SortClass(o, grades), c.indent))
        names << r.name;
    EXPECT_EQ(names, c.names) << c.what;
}

using A = classlist::Arrangement;
// The flags in each row are split, byGrades, showGrade, indent. The first row has showGrade set
// but split off, and its names carry no grade. With split and byGrades on, the grades come as 4,
// 5, K, surnames run in order inside each, and Cole, who has no grade, ends the list. Indenting
// doesn't disturb the order: Ann stays first and Zoe last despite the three leading spaces. The
// template student is absent from every expected list.
INSTANTIATE_TEST_SUITE_P(
    Table, Sorting,
    testing::Values(
        SortCase{"surnames, letter case ignored", A::Surnames, false, true, true, false,
                 {"Adams, Zoe", "brown, bob", "Cole, Dan", "Dunn, Sky", "Lee, Ann"}},
        SortCase{"grouped by grade; no grade last", A::Surnames, true, true, true, false,
                 {"Lee, Ann~4", "brown, bob~5", "Dunn, Sky~5", "Adams, Zoe~K", "Cole, Dan"}},
        SortCase{"grades shown, one sequence", A::Surnames, true, false, true, false,
                 {"Adams, Zoe~K", "brown, bob~5", "Cole, Dan", "Dunn, Sky~5", "Lee, Ann~4"}},
        SortCase{"first names, girls indented", A::FirstNames, false, false, true, true,
                 {"   Ann Lee", "bob brown", "Dan Cole", "Sky Dunn", "   Zoe Adams"}},
        SortCase{"first names only, never grouped", A::FirstNamesOnly, true, true, true, false,
                 {"Ann", "bob", "Dan", "Sky", "Zoe"}}));

// Sorts with default options, which order by surname, and with no grade levels, which an ungrouped
// list doesn't need. Adams is stored with a small "f" and is indented all the same.
TEST(VisibleList, IdsAndIndentInPlace)
{
    SetClass(Mixed);
    const auto rows = classlist::VisibleRows(classlist::SortClass({}, {}), true);
    ASSERT_EQ(rows.size(), 5); // the template has no row
    EXPECT_EQ(rows.at(0).name, QStringLiteral("   Adams, Zoe"));
    EXPECT_EQ(rows.at(0).id, QStringLiteral("103"));
    // With the flag off, Indented strips an indent already there, so a row can be switched either
    // way from its present text without going back to the student's data.
    EXPECT_EQ(classlist::Indented(QStringLiteral("   Adams, Zoe"), QStringLiteral("F"), false),
              QStringLiteral("Adams, Zoe"));
    EXPECT_EQ(classlist::Indented(QStringLiteral("Dunn, Sky"), QStringLiteral("X"), true), QStringLiteral("Dunn, Sky"));
    // Grade levels that differ in case are one level.
    SetClass({{"A", "a", "k", "M", "1"}, {"B", "b", "K", "M", "2"}});
    // The spelling met first is the one kept: student 1 has "k", student 2 "K", and the level is
    // "k".
    EXPECT_EQ(classlist::GradeLevels(), QStringList({"k"}));
    // A class holding nothing but a template counts as having no students, although StudentCount
    // is 1.
    SetClass({{"Template", "t", "4", "M", "Tem1"}});
    EXPECT_FALSE(classlist::HasStudents());
}

// A subject row must remember the slot it came from, because empty slots give no row and the row
// number then differs from the slot. Here slots 2 and 4 are empty, so Math is the second row but
// keeps slot 3, and its grades have to be read from there.
TEST(Subjects, RowsKeepTheirSlotAndGradesComeFromIt)
{
    qormod::ResetState();
    qormod::CustomSubject(1) = QStringLiteral("Reading");
    qormod::CustomSubject(3) = QStringLiteral("Math");
    qormod::CustomSubject(5) = QStringLiteral("Art");
    const auto terms = classlist::SubjectRows(false);
    ASSERT_EQ(terms.size(), 3);
    EXPECT_EQ(terms.at(1).name, QStringLiteral("Math"));
    EXPECT_EQ(terms.at(1).slot, 3);
    // The final list differs from the term list: slot 1 appears as "Language Arts" instead of
    // Reading, Math in slot 3 has no row, and Art still carries slot 5.
    const auto finals = classlist::SubjectRows(true);
    ASSERT_EQ(finals.size(), 2);
    EXPECT_EQ(finals.at(0).name, QStringLiteral("Language Arts"));
    EXPECT_EQ(finals.at(0).slot, 1);
    EXPECT_EQ(finals.at(1).slot, 5);

    // Stored grades may be padded with spaces. "A " must lose its padding before the effort mark
    // is set four spaces after it, giving "A    G".
    Stugrades r;
    r.T1Grade(3) = QStringLiteral("A ");
    r.T1Effort(3) = QStringLiteral("G");
    r.T2Grade(3) = QStringLiteral("  ");
    r.T2Effort(3) = QStringLiteral(" ");
    r.FinalGrade(1) = QStringLiteral("B+");
    struct Case {
        int term, slot;
        bool effort;
        const char* cell;
    };
    // Terms 0 and 1 read the T1 and T2 fields, and 3 reads FinalGrade. Effort is passed on only
    // for terms 0 to 2, so the final grade prints as "B+" alone. A blank grade with a one-space
    // effort gives five spaces: nothing, the gap of four, and the stored space. Term 4 gives an
    // empty cell.
    for (const Case& c : {Case{0, 3, false, "A"}, Case{0, 3, true, "A    G"}, Case{1, 3, true, "     "},
                          Case{3, 1, true, "B+"}, Case{4, 3, true, ""}})
        EXPECT_EQ(classlist::GradeCell(r, c.term, c.slot, c.effort && c.term <= 2), QString::fromLatin1(c.cell))
            << c.term << " " << c.slot;

    // IDs of different length can still match: the last eight characters of 99ab345678 are those
    // of AB345678 when letter case is ignored. The result is an index counted from 1, which leaves
    // 0 free to mean that no record was found.
    platform::Array<Stugrades> records(2);
    records(1).GradesID = QStringLiteral("AB345678");
    records(2).GradesID = QStringLiteral("107");
    EXPECT_EQ(classlist::FindRecord(records, QStringLiteral("99ab345678")), 1);
    EXPECT_EQ(classlist::FindRecord(records, QStringLiteral("107")), 2);
    EXPECT_EQ(classlist::FindRecord(records, QStringLiteral("108")), 0);
}

TEST(PageTexts, MonthDateAndGrade)
{
    // The arguments run day, month, year, so 5, 3 is the fifth of March and not the third of May.
    EXPECT_EQ(classlist::DateText(5, 3, 2013), QStringLiteral("5-March-2013"));
    // Month numbers outside 1 to 12 give an empty text, tried here just below and just above the
    // range.
    EXPECT_EQ(classlist::Month(0), QString());
    EXPECT_EQ(classlist::Month(13), QString());
    QString name, grade;
    classlist::SplitGrade(QStringLiteral("Lee, Ann~K"), name, grade);
    EXPECT_EQ(name, QStringLiteral("Lee, Ann"));
    EXPECT_EQ(grade, QStringLiteral("K")); // a grade prints as stored
}

// The heading shared by the drawing tests. It leaves the teacher empty; the long-name cases of
// ListPages fill that in.
classlist::Header Division7()
{
    classlist::Header h;
    h.school = QStringLiteral("Hillside");
    h.year = QStringLiteral("2012 - 2013");
    h.division = QStringLiteral("7");
    h.room = QStringLiteral("12");
    h.grade = QStringLiteral("4 / 5");
    h.date = QStringLiteral("5-March-2013");
    return h;
}

// Makes n ticked rows whose texts can be worked out from their number: odd students are in grade
// 4, even ones in K, and the ID is 100 plus the number. Row 1 is "Student 1, Name~4" with ID 101,
// which is why the grade records in these tests carry the ID 101.
QList<classlist::ListRow> Rows(int n)
{
    QList<classlist::ListRow> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("Student %1, Name~%2").arg(i).arg(i % 2 ? "4" : "K"), QString::number(100 + i),
                     QStringLiteral("M"), true});
    return rows;
}

TEST(GridList, HeaderRowsNamesAndGrades)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    classlist::GridOptions o;
    o.header = Division7();
    o.rows = Rows(2);
    o.rows[1].name = QStringLiteral("Abercrombie-Fitzgerald, Maximilian~K");
    // The last field is the tick. This third row is unticked, so it must leave neither text nor
    // boxes on the page.
    o.rows.append({QStringLiteral("Unticked, Pupil"), QStringLiteral("200"), QStringLiteral("M"), false});
    EXPECT_EQ(classlist::MakeList(pages, o), 1);
    EXPECT_NE(g.findText(QStringLiteral("Hillside  -  2012 - 2013")), nullptr);
    EXPECT_NE(g.findText(QStringLiteral("Division 7")), nullptr);
    const auto* first = g.findText(QStringLiteral("01  Student 1, Name"));
    ASSERT_NE(first, nullptr);
    // Names start 2 points inside the name cell, whose left edge is at 50.
    EXPECT_EQ(first->x, 52);
    // A name wider than its room goes on under itself, whole, clear of the grade after it.
    const auto* wide = g.findText(QStringLiteral("02  Abercrombie-Fitzgerald,"));
    ASSERT_NE(wide, nullptr);
    // A second recorder serves only as a ruler. Given the font and size recorded for the name, it
    // measures text as it was drawn, without adding calls to the page under test.
    RecordingGraphics type;
    type.TextFont = wide->font;
    type.TextSize = wide->size;
    // 186 is where the grade stands, so the first line of the name must end before it.
    EXPECT_LT(wide->x + type.StringWidth(wide->text), 186);
    const auto* rest = g.findText(QStringLiteral("Maximilian"));
    ASSERT_NE(rest, nullptr);
    // The second line starts under the name itself, not under the row number: 52 plus the width of
    // "02  ".
    EXPECT_EQ(rest->x, 52 + type.StringWidth(QStringLiteral("02  ")));
    EXPECT_DOUBLE_EQ(rest->y, wide->y + type.TextHeight());
    const auto* k = g.findText(QStringLiteral("K"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->x, 186);
    EXPECT_EQ(g.findText(QStringLiteral("Unticked"), true), nullptr);
    // Top row, two students, bottom row: name cell and 8 boxes each.
    EXPECT_EQ(g.ofKind(RecordingGraphics::Kind::Rect).size(), 4u * 9u);
}

TEST(GridList, RowsBreakPagesAndTheBottomRowMovesOn)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    classlist::GridOptions o;
    o.header = Division7();
    o.rows = Rows(60);
    const int count = classlist::MakeList(pages, o);
    EXPECT_GE(count, 2);
    // The page number is part of the division line from the second page on, so this one text shows
    // both that the header was repeated and that it was counted.
    const auto* header2 = g.findText(QStringLiteral("Division 7      Page 2"));
    ASSERT_NE(header2, nullptr);
    EXPECT_TRUE(header2->bold);
    // No row reaches below the limit; every student has a numbered row.
    for (const auto& r : g.ofKind(RecordingGraphics::Kind::Rect))
        EXPECT_LE(r.y + r.h, 764.0 + 1) << r.page;
    EXPECT_NE(g.findText(QStringLiteral("60  Student 60, Name")), nullptr);
    // The bottom heading row (100 high) is drawn, on the last page.
    bool bottomRow = false;
    // The heading row is recognized by its height of 100 together with the left edge at 50, so the
    // other boxes of the same row don't count. The page must equal the returned page count, as a
    // bottom row left behind on an earlier page would be wrong.
    for (const auto& r : g.ofKind(RecordingGraphics::Kind::Rect))
        bottomRow = bottomRow || (r.h == 100 && r.page == count && r.x == 50);
    EXPECT_TRUE(bottomRow);

    // The ID list: five boxes of 74 points, the IDs over them.
    RecordingGraphics ids;
    // The options are used again with one student and the ID switch on; a separate recorder keeps
    // the grid's boxes out of the count below.
    printing::SurfacePages idPages(ids);
    o.rows = Rows(1);
    o.showID = true;
    classlist::MakeList(idPages, o);
    EXPECT_NE(ids.findText(QStringLiteral("  Student ID")), nullptr);
    const auto* id = ids.findText(QStringLiteral("  101"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->x, 200);
    int wide = 0;
    for (const auto& r : ids.ofKind(RecordingGraphics::Kind::Rect))
        wide += r.w == 74 ? 1 : 0;
    // Five boxes in each of three rows. The name cell has another width and isn't counted.
    EXPECT_EQ(wide, 15); // top row, one student, bottom row
}

TEST(GradeList, GradesUnderTheirSubjectsAcrossPages)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    classlist::GradeOptions o;
    o.header = Division7();
    o.term = 0;
    o.effort = true;
    // Slot 2 is skipped and Art is unticked, so only two columns are drawn, for slots 1 and 3.
    o.subjects = {{QStringLiteral("Reading"), 1, true}, {QStringLiteral("Math"), 3, true},
                  {QStringLiteral("Art"), 5, false}};
    o.rows = Rows(60);
    // Only student 1 has a record. The other 59 have none and must still get their rows.
    o.records = platform::Array<Stugrades>(1);
    o.records(1).GradesID = QStringLiteral("101");
    o.records(1).T1Grade(1) = QStringLiteral("A ");
    o.records(1).T1Effort(1) = QStringLiteral("G");
    // No listed subject uses slot 2, so this grade must not show up. If cells were filled by
    // column number instead of by slot, X would land under Math.
    o.records(1).T1Grade(2) = QStringLiteral("X ");
    o.records(1).T1Grade(3) = QStringLiteral("B-");
    o.records(1).T1Effort(3) = QStringLiteral("S");
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    const int count = classlist::MakeGradesList(pages, o);
    EXPECT_GE(count, 2);
    EXPECT_NE(g.findText(QStringLiteral("Division 7      Page 2")), nullptr);
    const auto* reading = g.findText(QStringLiteral("Reading"));
    const auto* math = g.findText(QStringLiteral("Math"));
    ASSERT_NE(reading, nullptr);
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("Art")), nullptr);
    // Slot 3's grade stands in the Math column, whatever the gap before it.
    const auto* a = g.findText(QStringLiteral("A    G"));
    const auto* b = g.findText(QStringLiteral("B-    S"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Together these place each cell in its column: the slot 1 grade begins left of the Math
    // heading, and the slot 3 grade more than 100 points right of the start of Reading.
    EXPECT_LT(a->x, math->x);
    EXPECT_GT(b->x, reading->x + 100);
    EXPECT_EQ(g.findText(QStringLiteral("X"), true), nullptr);
    // The grade list puts the grade in brackets after the name as one text, where the grid draws
    // it separately.
    EXPECT_NE(g.findText(QStringLiteral("Student 2, Name  (K)")), nullptr);
    for (const auto& s : g.ofKind(RecordingGraphics::Kind::String))
        EXPECT_LE(s.y, 764.0) << s.text.toStdString();
}

// The rows are 15 points where their text fits them: a class of 45 fills one Letter page,
// clear of the rules.
TEST(GradeList, AClassOf45FitsOnePageAtTheDefaultSize)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    classlist::GradeOptions o;
    o.header = Division7();
    o.subjects = {{QStringLiteral("Reading"), 1, true}, {QStringLiteral("Math"), 2, true}};
    // 45 rows of 15 points take 675 of Letter's 792 points, which leaves 117 for the headings and
    // margins. Rows only a few points taller would push the class onto a second page.
    o.rows = Rows(45);
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    EXPECT_EQ(classlist::MakeGradesList(pages, o), 1);
    EXPECT_NE(g.findText(QStringLiteral("Student 45, Name  (4)")), nullptr);
    qortest::ExpectPagesClear(g, qortest::PageCheck{18});
}

// The class lists as whole pages over what a teacher can choose: paper, every list font size,
// short or long names, every kind of list, the smallest, usual and largest row height.
enum class ListKind { Grid, IDs, FewSubjects, AllSubjects };

// One combination of choices for a whole printed list. The height is in points and picks the
// paper, while the row height is in millimetres, as the options take it.
struct ListCase {
    int pageHeight;
    int size;
    bool longNames;
    ListKind kind;
    int rowHeightMm;
};

// GoogleTest finds this function by its name and the argument's namespace, so it must stay in the
// namespace of ListCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.pageHeight << " high, " << c.size << " pt, " << (c.longNames ? "long" : "short") << " names, kind "
        << static_cast<int>(c.kind) << ", rows " << c.rowHeightMm << " mm";
}

// Builds names such as Letter_9pt_Short_Grid_5mm. GoogleTest requires them to be unique and made
// of letters, digits and underscores, so each field of the case has to appear. Any height other
// than 792 is called Legal, and a third paper would need its own word here.
std::string ListCaseName(const testing::TestParamInfo<ListCase>& info)
{
    const ListCase& c = info.param;
    // Indexed by the value of ListKind, so the words must keep the order of the enum.
    static const char* const kinds[] = {"Grid", "IDs", "FewSubjects", "AllSubjects"};
    return std::string(c.pageHeight == 792 ? "Letter" : "Legal") + "_" + std::to_string(c.size) + "pt"
           + (c.longNames ? "_Long_" : "_Short_") + kinds[static_cast<int>(c.kind)] + "_"
           + std::to_string(c.rowHeightMm) + "mm";
}

class ListPages : public testing::TestWithParam<ListCase> {};

TEST_P(ListPages, NothingOverlapsAndEveryMarkIsInsideThePrintableArea)
{
    const ListCase& c = GetParam();
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    classlist::Header h = Division7();
    // Seventy rows are enough to fill more than one page in every combination, which the page
    // counts below rely on.
    QList<classlist::ListRow> rows = Rows(70);
    // These texts strain the layout in different ways: accents above capitals, letters reaching
    // below the line, a name too long for one line, a two-digit grade, an indented name without a
    // grade, and a sixteen-digit ID. Row 0 keeps its ID of 101 and so still finds its grade
    // record.
    if (c.longNames) {
        h.school = QStringLiteral("Quigley-Pyatt Heights Community Elementary and Junior Secondary School");
        h.teacher = QStringLiteral("Mrs. Józefa Quigley-Pyatt");
        h.division = QStringLiteral("7/8 Pyjama");
        h.room = QStringLiteral("Gym 2");
        h.grade = QStringLiteral("Kgn / 1");
        h.date = QStringLiteral("17-September-2026");
        rows[0].name = QStringLiteral("Ångström-Pryce, Zoë~K");
        rows[3].name = QStringLiteral("Abercrombie-Fitzgerald-Montgomery, Maximilian Alexander~12");
        rows[5].name = QStringLiteral("   Quigley-Pyatt, Józefa Agnieszka");
        rows[7].id = QStringLiteral("1234567890123456");
    }
    RecordingGraphics g(612, c.pageHeight);
    printing::SurfacePages pages(g);
    if (c.kind == ListKind::Grid || c.kind == ListKind::IDs) {
        classlist::GridOptions o;
        o.header = h;
        o.rows = rows;
        o.font = QStringLiteral("Helvetica");
        o.size = c.size;
        o.fontSizeDef = c.size;
        o.rowHeightMm = c.rowHeightMm;
        o.extraRows = 5;
        o.showID = c.kind == ListKind::IDs;
        o.pageHeight = c.pageHeight;
        EXPECT_GE(classlist::MakeList(pages, o), 2);
        // IDs and their caption are set smaller, not cut, to fit their box.
        if (o.showID) {
            EXPECT_NE(g.findText(QStringLiteral("  Student ID")), nullptr);
            EXPECT_NE(g.findText(QStringLiteral("  ") + rows.at(7).id), nullptr);
        }
    } else {
        classlist::GradeOptions o;
        o.header = h;
        o.rows = rows;
        o.listSize = c.size;
        o.effort = true;
        o.rowHeightMm = c.rowHeightMm;
        const QStringList shortNames = {"Reading", "Math", "Art", "Music"};
        const QStringList longNames = {"Language Arts", "Mathematics", "Social Studies and Geography", "Science",
                                       "Physical and Health Education", "Fine Arts", "Music", "Français de base",
                                       "Information Technology", "Drama", "Applied Design, Skills and Technologies",
                                       "Career Education", "Personal Planning", "Library"};
        // 14 is also the length of longNames, which is read at slot - 1. A higher count would run
        // past its end.
        const int subjects = c.kind == ListKind::FewSubjects ? 4 : 14;
        o.records = platform::Array<Stugrades>(1);
        o.records(1).GradesID = QStringLiteral("101");
        for (int slot = 1; slot <= subjects; ++slot) {
            // The four short names repeat over the slots, so slot 5 is Reading again; the long
            // ones are all different.
            o.subjects.append({c.longNames ? longNames.at(slot - 1) : shortNames.at((slot - 1) % 4), slot, true});
            o.records(1).T1Grade(slot) = QStringLiteral("B+");
            o.records(1).T1Effort(slot) = QStringLiteral("G");
        }
        o.pageHeight = c.pageHeight;
        EXPECT_GE(classlist::MakeGradesList(pages, o), 2);
    }
    // Inside the widest margin printers commonly leave unprinted, a quarter inch; each page
    // holds more than its "Division ... Page n" header.
    qortest::PageCheck check{18};
    check.header = [](const RecordingGraphics::Call& h) { return h.text.startsWith(QLatin1String("Division ")); };
    // Every student's name and subject whole, however large the type.
    for (const classlist::ListRow& r : rows)
        check.names.append(r.name.section(QLatin1Char('~'), 0, 0).trimmed());
    for (const char* subject : {"Social Studies and Geography", "Physical and Health Education", "Information Technology",
                                "Applied Design, Skills and Technologies", "Personal Planning", "Language Arts"})
        check.whole.append(QString::fromUtf8(subject));
    qortest::ExpectPagesClear(g, check);
}

// A class whose names stand on one line at the size a name is read in takes no more pages of
// a grid or ID list than a class of short names: every name is set in one size, the list's or
// the largest smaller one that holds each of them on its line, and no row grows.
TEST_P(ListPages, NamesThatFitALineTakeNoMorePagesThanShortOnes)
{
    const ListCase& c = GetParam();
    // The test supplies its own names and draws grids and ID lists only, so the other kinds and
    // the long-name cases would merely repeat it. Of the 336 cases, 84 run.
    if (c.longNames || (c.kind != ListKind::Grid && c.kind != ListKind::IDs))
        GTEST_SKIP() << "one case per paper, size, list and row height";
    // Prints 70 students whose names repeat from the given list and returns the page count; the
    // drawing stays in g for later checks. Each call resets the module state, so the two runs
    // start alike and differ only in their names.
    const auto list = [&](const QStringList& names, RecordingGraphics& g) {
        qormod::ResetState();
        qormod::tbl = qormod::New<table>();
        QList<classlist::ListRow> rows = Rows(70);
        for (int i = 0; i < rows.size(); ++i)
            rows[i].name = names.at(i % names.size());
        classlist::GridOptions o;
        o.header = Division7();
        o.rows = rows;
        o.size = c.size;
        o.fontSizeDef = c.size;
        o.rowHeightMm = c.rowHeightMm;
        o.showID = c.kind == ListKind::IDs;
        o.pageHeight = c.pageHeight;
        printing::SurfacePages pages(g);
        return classlist::MakeList(pages, o);
    };
    RecordingGraphics shortNames(612, c.pageHeight), names(612, c.pageHeight);
    // The short names set the measure. The accented names must reach the same count, not merely
    // stay near it.
    const int fewest = list({QStringLiteral("Lee, Ann~K"), QStringLiteral("Cho, Ben~4")}, shortNames);
    const QStringList accented = {qortest::S("Ångström-Pryce, Zoë~K"), qortest::S("Ó Briain, Órla~4"),
                                  qortest::S("Épée-Young, Gérald~K"), QStringLiteral("Lee, Ann~4")};
    EXPECT_EQ(list(accented, names), fewest);
    // Collects the distinct type sizes, so a single entry means that one size was used throughout.
    QSet<double> sizes;
    for (const RecordingGraphics::Call& t : names.ofKind(RecordingGraphics::Kind::String))
        for (const QString& name : accented)
            if (t.text.contains(name.section(QLatin1Char('~'), 0, 0)))
                sizes.insert(t.size);
    EXPECT_EQ(sizes.size(), 1) << "the names are set in " << sizes.size() << " sizes";
    // The rows keep that size: the grade and the ID beside each name are set in it too.
    for (const RecordingGraphics::Call& t : names.ofKind(RecordingGraphics::Kind::String))
        if (t.text == QLatin1String("K") || t.text == QLatin1String("4") || t.text.startsWith(QLatin1String("  1")))
            sizes.insert(t.size);
    EXPECT_EQ(sizes.size(), 1) << "a row's texts are set in " << sizes.size() << " sizes";
    qortest::ExpectPagesClear(names, qortest::PageCheck{18});
}

// Builds every combination: 2 papers, 7 sizes, 2 name lengths, 4 kinds and 3 row heights make 336
// cases. The heights are Letter and Legal in points, 11 and 14 inches of 72.
std::vector<ListCase> ListCases()
{
    std::vector<ListCase> cases;
    for (const int height : {792, 1008})
        for (const int size : {9, 10, 11, 12, 14, 16, 18}) // every size the list font picker offers
            for (const bool longNames : {false, true})
                for (const ListKind kind : {ListKind::Grid, ListKind::IDs, ListKind::FewSubjects, ListKind::AllSubjects})
                    for (const int rowHeight : {5, 6, 20})
                        cases.push_back({height, size, longNames, kind, rowHeight});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ListPages, testing::ValuesIn(ListCases()), ListCaseName);

} // namespace
