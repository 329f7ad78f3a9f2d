#include "printing/westhaven.h"
#include "districtcards.h"
#include "pagecheck.h"
#include "printing/pdftools.h"
#include "printing/reportdata.h"
#include "printing/reportpages.h"
#include "recording_graphics.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include "support/support.h"
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qortest::RecordingGraphics;
using Call = RecordingGraphics::Call;
using Kind = RecordingGraphics::Kind;

const QStringList WesthavenCardSubjects = {"English Language Arts", "Mathematics", "Social Studies", "Science",
                                           "Physical Education",    "Core French", "Health and Careers Education",
                                           "Fine Arts",             "Music",       "Drama",
                                           "Information Technology", "Library"};

double textHeight(const QString& font, double size, bool bold = false)
{
    RecordingGraphics m;
    m.TextFont = font;
    m.TextSize = size;
    m.Bold = bold;
    return m.TextHeight();
}

// A Westhaven class of 12 subjects, two students (Ann Lee in grade 4, Ben Cho in grade 5),
// Ann's grades and a written report of two topics.
// The shared district test class with this district's own set-up: logo, report type, the year
// as Westhaven writes it, 12 subjects, Ben in grade 5 and Ann's grade record.
class Westhaven : public qortest::DistrictCards {
protected:
    void SetUp() override
    {
        DistrictCards::SetUp();
        logo(QStringLiteral("Wht.pct"));
        qormod::District = QStringLiteral("westhaven");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::CustomYear = QStringLiteral("2025-2026");
        for (int i = 0; i < WesthavenCardSubjects.size(); ++i)
            qormod::CustomSubject(i + 1) = WesthavenCardSubjects.at(i);
        qormod::StudentGrade(2) = QStringLiteral("5");
        Stugrades ann;
        ann.GradesID = QStringLiteral("12345678");
        ann.T1Grade(1) = QStringLiteral("C+");
        ann.T1Effort(1) = QStringLiteral("G");
        ann.FinalGrade(1) = QStringLiteral("A ");
        ann.T2Grade(8) = QStringLiteral("B ");
        qormod::RecordDB.append(ann);
    }
};

// ---- page 1 of the intermediate card

TEST_F(Westhaven, IntermediateHeadingAndSchoolData)
{
    RecordingGraphics g;
    draw(g);
    const qint32 h = line(QStringLiteral("Arial"), 10);
    const Call& school = text(g, QStringLiteral("Harbourview Elementary"));
    EXPECT_EQ(school.y, 66 + h - 2);
    EXPECT_EQ(school.size, 18);
    EXPECT_FALSE(school.bold);
    struct Cell {
        const char* text;
        double x, y;
    };
    for (const Cell& c : {Cell{"Teacher(s): Ms. Rao", 192, 66.0 + 2 * h - 2}, Cell{"Principal: Mr. Dunn", 192, 66.0 + 3 * h - 2},
                          Cell{"Grade 4/5   Division 7", 422, 66.0 + 2 * h - 2},
                          Cell{"School Year: 2025-2026", 422, 66.0 + 3 * h - 2}}) {
        const Call& cell = text(g, QString::fromLatin1(c.text));
        EXPECT_EQ(cell.x, c.x) << c.text;
        EXPECT_EQ(cell.y, c.y) << c.text;
        EXPECT_EQ(cell.size, 10) << c.text;
    }
    const Call& board = text(g, QStringLiteral("WESTHAVEN SCHOOL BOARD"));
    EXPECT_EQ(board.x, 58);
    EXPECT_EQ(board.y, 140);
    EXPECT_TRUE(board.bold);
    EXPECT_EQ(board.size, 14);
    const auto pictures = g.ofKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w, pictures[0].page), std::make_tuple(58.0, 42.0, 70.0, 1));
    EXPECT_EQ(std::tie(pictures[1].x, pictures[1].y, pictures[1].w, pictures[1].page), std::make_tuple(48.0, 42.0, 50.0, 2));
}

struct HeadingCase {
    const char* what;
    const char* school; // empty: the class's
    const char* teacher;
    const char* principal;
    const char* student;
    bool french;
    // What stands lower than its place: the school data's rows, the board's name, the title
    // and the grid below them.
    bool rows, board, title, grid;
};

// A failing case is named, not dumped as bytes.
void PrintTo(const HeadingCase& c, std::ostream* out) { *out << c.what; }

class HeadingAir : public Westhaven, public testing::WithParamInterface<HeadingCase> {};

// No text of the intermediate card's first page comes within a point of another, however long
// the names: a text that would moves down as far as keeps it clear, and what would then come
// nearer to it moves with it; all else keeps its place.
TEST_P(HeadingAir, EveryTextKeepsAPointClearOfTheNext)
{
    const HeadingCase& c = GetParam();
    if (*c.school)
        qormod::CustomSchool = qortest::S(c.school);
    qormod::CustomTeacher = qortest::S(c.teacher);
    qormod::CustomPrincipal = qortest::S(c.principal);
    qormod::Student = qortest::S(c.student);
    qormod::CustomFrench = c.french;
    RecordingGraphics g;
    draw(g);
    RecordingGraphics first(g.Width(), g.Height());
    for (const Call& call : g.calls)
        if (call.page == 1)
            first.calls.push_back(call);
    qortest::PageCheck check;
    check.clearance = 1;
    check.names = {qormod::CustomTeacher, qormod::CustomPrincipal, qormod::Student};
    qortest::ExpectPagesClear(first, check);

    const qint32 h = line(QStringLiteral("Arial"), 10);
    const double board = text(g, QStringLiteral("WESTHAVEN SCHOOL BOARD")).y;
    const double title = text(g, QStringLiteral("INTERMEDIATE "), true).y;
    const double grid = onPage(g, 1, Kind::Rect).at(0).y;
    EXPECT_EQ(text(g, QStringLiteral("Grade 4/5   Division 7")).y > 66 + 2 * h - 2, c.rows);
    EXPECT_EQ(board > 140, c.board);
    EXPECT_EQ(title > 156, c.title);
    EXPECT_EQ(grid > 200, c.grid);
    // One above the other, the two names are set in one size.
    EXPECT_EQ(text(g, QStringLiteral("Teacher(s): "), true).size, text(g, QStringLiteral("Principal: "), true).size);
    // What moves with the text above it keeps its distance from it.
    EXPECT_EQ(title - board, 156 - 140);
    if (c.grid) {
        EXPECT_EQ(grid - title, 200 - 156);
    }
}

// The school's name set smaller over a teacher and a principal on two lines each (at 10
// points); co-teachers and a principal with a vice-principal on three (at 9) over a student's
// name set smaller, and under a title on two lines in French immersion; a teacher's name its
// line holds only at 9 points over a short principal's. The grade and the year stand on the
// first line of the name beside them.
INSTANTIATE_TEST_SUITE_P(
    NameLengths, HeadingAir,
    testing::Values(
        HeadingCase{"ShortNames", "", "Ms. Rao", "Mr. Dunn", "Ann Lee", false, false, false, false, false},
        HeadingCase{"ShortNamesFrench", "", "Mrs. Pugh-Gray", "Mr. Dunn", "Ann Lee", true, false, false, false, false},
        HeadingCase{"TeacherSetSmaller", "", "Mr. Jean-Baptiste van der Berg-Quigley", "Mr. Dunn", "Ann Lee", false,
                    false, false, false, false},
        HeadingCase{"TwoLines", "École Élémentaire Jubilee Park-Quigley Heights",
                    "Mrs. Józefa Ýrsa Quigley-Pyatte-Guðmundsdóttir", "Dr. Þórunn Ýrsa Guðmundsdóttir-Lapierre-Quigley",
                    "Zoë Wilhelmina Ångström-Wawrzyniak McPryce", false, true, false, false, false},
        HeadingCase{"ThreeLines", "École Élémentaire Jubilee Park-Quigley Heights Ångström-Wawrzyniak McPryce",
                    "Mrs. Józefa Quigley-Pyatte, Mr. Jean-Baptiste van der Berg and Ms. Priya Raghunathan-Okafor "
                    "(Learning Support)",
                    "Dr. Þórunn Guðmundsdóttir-Lapierre, with Mr. Samuel Okonkwo-Whitfield as Vice-Principal for this term",
                    "Zoë Wilhelmina Ångström-Wawrzyniak McPryce Quigley-Pyatte-Guðmundsdóttir", false, true, true, true,
                    false},
        HeadingCase{"ThreeLinesFrench", "École Élémentaire Jubilee Park-Quigley Heights Ångström-Wawrzyniak McPryce",
                    "Mrs. Józefa Quigley-Pyatte, Mr. Jean-Baptiste van der Berg and Ms. Priya Raghunathan-Okafor "
                    "(Learning Support)",
                    "Dr. Þórunn Guðmundsdóttir-Lapierre, with Mr. Samuel Okonkwo-Whitfield as Vice-Principal for this term",
                    "Zoë Wilhelmina Ångström-Wawrzyniak McPryce Quigley-Pyatte-Guðmundsdóttir", true, true, true, true,
                    true}),
    [](const testing::TestParamInfo<HeadingCase>& info) { return std::string(info.param.what); });

struct TitleCase {
    const char* type;
    bool french;
    int student;
    const char* title; // with the name on its last line
    double x, y;
};

class Titles : public Westhaven, public testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, TitleUsesTheStudentsGradeAndTheTerm)
{
    const TitleCase c = GetParam();
    qormod::CustomDefault = QString::fromLatin1(c.type);
    qormod::CustomFrench = c.french;
    student(c.student);
    RecordingGraphics g;
    draw(g);
    const Call& title = text(g, QString::fromLatin1(c.title));
    EXPECT_EQ(title.x, c.x);
    EXPECT_EQ(title.y, c.y);
    EXPECT_EQ(title.size, 16);
    EXPECT_TRUE(title.bold);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, Titles,
    testing::Values(
        TitleCase{"Intermediate", false, 1, "INTERMEDIATE PROGRESS REPORT       GRADE 4   Term 2\nAnn Lee", 58, 156},
        TitleCase{"intermediate", true, 2,
                  "INTERMEDIATE FRENCH IMMERSION\nPROGRESS REPORT         GRADE 5   Term 2\nBen Cho", 58, 156},
        TitleCase{"Primary", false, 1, "PRIMARY PROGRESS REPORT     GRADE 4   Term 2", 100, 75},
        TitleCase{"PRIMARY", true, 2, "PRIMARY FRENCH IMMERSION\nPROGRESS REPORT     GRADE 5   Term 2", 100, 75}));

TEST_F(Westhaven, OtherReportTypesGetTheHeadingOnly)
{
    qormod::CustomDefault = QStringLiteral("Custom");
    RecordingGraphics g;
    EXPECT_EQ(draw(g), 1);
    EXPECT_EQ(g.pages(), 1);
    EXPECT_NE(g.findText(QStringLiteral("INTERMEDIATE PROGRESS REPORT"), true), nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("Term One")), nullptr);
}

TEST_F(Westhaven, GradesTableDropsCoreFrenchForAGradeFourStudentOnly)
{
    const qint32 h = line(QStringLiteral("Arial"), 10);
    const qint32 r2 = qRound(3 * textHeight(QStringLiteral("Arial"), 10)) + 2;
    const qint32 r3 = qRound(textHeight(QStringLiteral("Arial"), 10)) + 4;
    const double rows = 200 + h + r2; // top of the subject rows
    RecordingGraphics g;
    draw(g);
    // The three ruled tables share their left edge and width.
    const auto rects = onPage(g, 1, Kind::Rect);
    ASSERT_GE(rects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].x, 76);
        EXPECT_EQ(rects[i].w, 460);
    }
    EXPECT_EQ(rects[0].y, 200);
    EXPECT_EQ(rects[1].y, 200 + h);
    EXPECT_EQ(rects[2].y, rows);
    EXPECT_EQ(rects[2].h, 11 * r3); // twelve subjects, Core French left out

    const Call& term = text(g, QStringLiteral("Term One"));
    EXPECT_TRUE(term.bold);
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Arial");
    m.TextSize = 10;
    // Centred by its width in the regular face, as the table drawer measures before bold.
    EXPECT_EQ(term.x, static_cast<qint32>(236 + 40 - m.StringWidth(QStringLiteral("Term One")) / 2));
    EXPECT_EQ(text(g, QStringLiteral("  Work\n Habits/\n  Effort")).x, 278);

    EXPECT_EQ(g.findText(QStringLiteral(" Core French")), nullptr);
    struct Row {
        const char* name;
        int row;
    };
    for (const Row& r : {Row{" English Language Arts", 1}, Row{" Physical Education", 5},
                         Row{" Health and Careers Ed.", 6}, Row{" Fine Arts", 7}, Row{" Library", 11}}) {
        const Call& c = text(g, QString::fromLatin1(r.name));
        EXPECT_EQ(c.x, 78) << r.name;
        EXPECT_EQ(c.y, rows + (r.row - 1) * r3 + h - 2) << r.name;
    }
    const Call& mark = text(g, QStringLiteral("C+"));
    EXPECT_EQ(mark.x, static_cast<qint32>(256 - m.StringWidth(QStringLiteral("C+")) / 2));
    EXPECT_EQ(mark.y, rows + h - 2);
    EXPECT_EQ(text(g, QStringLiteral("  A ")).x, static_cast<qint32>(506 - m.StringWidth(QStringLiteral("  A ")) / 2));
    // Fine Arts' term-two mark moved up with its row.
    EXPECT_EQ(text(g, QStringLiteral("B ")).y, rows + 6 * r3 + h - 2);
    const Call& note = text(g, QStringLiteral("See Structured Written Comment"), true);
    EXPECT_EQ(note.font, QStringLiteral("Arial Narrow"));
    EXPECT_EQ(note.y, rows + 11 * r3 + line(QStringLiteral("Arial Narrow"), 9) - 2);

    // Ben is in grade 5: every subject keeps its row.
    student(2);
    RecordingGraphics ben;
    draw(ben);
    EXPECT_EQ(onPage(ben, 1, Kind::Rect)[2].h, 12 * r3);
    EXPECT_EQ(text(ben, QStringLiteral(" Core French")).y, rows + 5 * r3 + h - 2);
    // Ben has no grade record: an empty grid with only the two blanks of the final column.
    const auto count = [](const RecordingGraphics& r, const QString& t) {
        return std::count_if(r.calls.begin(), r.calls.end(), [&](const Call& c) { return c.text == t; });
    };
    EXPECT_EQ(count(g, QStringLiteral("C+")), 2); // the grid and the legend
    EXPECT_EQ(count(ben, QStringLiteral("C+")), 1);
    EXPECT_NE(ben.findText(QStringLiteral("  ")), nullptr);
}

// The legends follow the spacing of the card below a grid of up to nine subjects, and
// always start below the grid, the frame ending by 768, however many subjects there are.
class Legends : public Westhaven, public testing::WithParamInterface<int> {};

TEST_P(Legends, StandBelowTheGrid)
{
    const int subjects = GetParam();
    for (int i = 1; i <= 14; ++i)
        qormod::CustomSubject(i) = i <= subjects ? QStringLiteral("Subject %1").arg(i) : QString();
    RecordingGraphics g;
    draw(g);
    const qint32 h = line(QStringLiteral("Arial"), 10);
    const qint32 s = line(QStringLiteral("Arial"), 9);
    const double foot = text(g, QStringLiteral("See Structured Written Comment"), true).y + 2;
    const double t1 = text(g, QStringLiteral("MINISTRY APPROVED LETTER GRADES"), true).y - h + 2;
    const double t2 = text(g, QStringLiteral("SG")).y - 7 * h - s + 2;
    const double t3 = text(g, QStringLiteral("WORKS HABITS/EFFORT")).y - s + 2;
    const double t4 = text(g, QStringLiteral("= Needs Improvement")).y - s + 2;
    const auto rects = onPage(g, 1, Kind::Rect);
    const Call& frame = rects.back();
    EXPECT_EQ(frame.x, 50);
    EXPECT_EQ(frame.w, 486);
    EXPECT_EQ(frame.h, 110);
    EXPECT_GE(t1, foot + 6);
    EXPECT_LE(frame.y + frame.h, 768);
    if (subjects <= 9) {
        EXPECT_EQ(t1, 410);
        EXPECT_EQ(t2, t1 + h + 20);
        EXPECT_EQ(t3, t2 + 9 * h + 20);
        EXPECT_EQ(t4, t3 + 2 * h + 10);
        EXPECT_EQ(frame.y, t4 + h + 30);
    } else {
        EXPECT_GT(t2, t1 + h);
        EXPECT_GT(t3, t2 + 9 * h);
        EXPECT_GE(t4, t3 + 2 * h);
        EXPECT_GE(frame.y, t4 + h);
    }
    // The final-term box and its signature lines stay inside the frame.
    const Call& box = text(g, QStringLiteral("FINAL TERM"));
    EXPECT_TRUE(box.bold);
    EXPECT_EQ(box.x, 60);
    EXPECT_GT(box.y, frame.y);
    const Call& labels = *std::find_if(g.calls.begin(), g.calls.end(), [](const Call& c) {
        return c.page == 1 && c.text.startsWith(QLatin1String("Teacher's Signature"));
    });
    EXPECT_LT(labels.y, frame.y + frame.h);
}

INSTANTIATE_TEST_SUITE_P(SubjectCounts, Legends, testing::Values(0, 9, 10, 12, 14));

struct AssignmentCase {
    const char* term;
    const char* grade;
    const char* year;
    const char* line;
};

class Assignment : public testing::TestWithParam<AssignmentCase> {};

TEST_P(Assignment, FilledInTheThirdTermOnly)
{
    const AssignmentCase c = GetParam();
    qormod::state = qormod::State{};
    qormod::CustomTerm = QString::fromLatin1(c.term);
    qormod::PSRGrade = QString::fromLatin1(c.grade);
    qormod::PSRYear = QString::fromLatin1(c.year);
    EXPECT_EQ(printing::WesthavenAssignmentLine(), QString::fromLatin1(c.line));
}

INSTANTIATE_TEST_SUITE_P(Terms, Assignment,
                         testing::Values(AssignmentCase{"3", "7", "2014", "Assigned to Grade 7   June, 2014"},
                                         AssignmentCase{"2", "7", "2014", "Assigned to Grade ______   June, ______"},
                                         AssignmentCase{"3 ", "7", "2014", "Assigned to Grade ______   June, ______"},
                                         AssignmentCase{"3", "7", "", "Assigned to Grade ______   June, ______"},
                                         AssignmentCase{"3", "", "2025", "Assigned to Grade ______   June, ______"}));

// ---- page 2: signature lines, header and attendance

TEST_F(Westhaven, PageTwoSignaturesHeaderAndAttendance)
{
    printing::AttendanceFigures f;
    f.absent.fill(0);
    f.late.fill(0);
    f.absent[9] = 2.5;  // September
    f.absent[1] = -1;   // January without a figure
    f.absent[7] = 99;   // July never shows
    f.absent[0] = 0;
    f.late[6] = 12;     // June
    f.late[0] = 3;
    printing::ReportOptions o;
    o.attendance = f;
    RecordingGraphics g;
    draw(g, o);
    const qint32 a9 = line(QStringLiteral("Arial"), 9);
    const qint32 a12 = line(QStringLiteral("Arial"), 12);
    const qint32 a16 = line(QStringLiteral("Arial"), 16);
    const qint32 n9 = line(QStringLiteral("Arial Narrow"), 9);

    const auto page2 = onPage(g, 2);
    const auto at = [&](const QString& t) -> const Call& {
        for (const Call& c : page2)
            if (c.text == t)
                return c;
        ADD_FAILURE() << "not on page 2: " << t.toStdString();
        static const Call none = [] {
            Call c{};
            c.kind = Kind::String;
            return c;
        }();
        return none;
    };
    const QString rule = QString(40, '_') + QString(13, ' ') + QString(40, '_');
    const QString labels = QStringLiteral("Teacher's Signature") + QString(61, ' ')
                           + QStringLiteral("Principal's / Vice-Principal's Signature");
    EXPECT_EQ(at(rule).y, 710 + a9 - 2);
    EXPECT_EQ(at(rule).x, 60);
    EXPECT_EQ(at(labels).y, 710 + a12 + a9 - 2);
    EXPECT_EQ(at(labels).size, 9);

    const Call& board = at(QStringLiteral("WESTHAVEN SCHOOL BOARD     "));
    EXPECT_EQ(board.y, 40 + a12 - 2);
    EXPECT_TRUE(board.bold);
    const Call& structured = at(QStringLiteral("STRUCTURED WRITTEN"));
    EXPECT_EQ(structured.x, 102);
    EXPECT_EQ(structured.y, 40 + a12 + a16 - 2);
    EXPECT_EQ(structured.size, 16);
    EXPECT_TRUE(structured.bold);
    EXPECT_EQ(at(QStringLiteral("REPORT - Term 2")).y, structured.y + a12);

    const Call& caption = at(QStringLiteral("Attendance Record - Student ID:10012345678"));
    EXPECT_EQ(caption.y, 40 + n9 - 2);
    EXPECT_FALSE(caption.bold);
    EXPECT_EQ(caption.font, QStringLiteral("Arial"));
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Arial Narrow");
    m.TextSize = 9;
    // Columns: 20 points, ten of 24, 28 for the year, from x 300.
    struct Figure {
        const char* text;
        int column, row;
    };
    for (const Figure& c : {Figure{"Sep", 2, 1}, Figure{"Jun", 11, 1}, Figure{"Year", 12, 1}, Figure{"2.5", 2, 2},
                            Figure{"--", 6, 2}, Figure{"12", 11, 3}, Figure{"3", 12, 3}}) {
        const double left = c.column == 1 ? 300 : c.column == 12 ? 300 + 20 + 240 : 300 + 20 + (c.column - 2) * 24;
        const double width = c.column == 1 ? 20 : c.column == 12 ? 28 : 24;
        bool found = false;
        for (const Call& call : page2)
            if (call.text == QLatin1String(c.text) && call.y == 40 + n9 + (c.row - 1) * n9 + n9 - 2) {
                EXPECT_EQ(call.x, static_cast<qint32>(left + width / 2 - m.StringWidth(call.text) / 2)) << c.text;
                found = true;
            }
        EXPECT_TRUE(found) << c.text;
    }
    EXPECT_EQ(g.findText(QStringLiteral("99")), nullptr);
    // The year total prints as stored, 0 included.
    EXPECT_EQ(std::count_if(page2.begin(), page2.end(), [](const Call& c) { return c.text == QLatin1String("0"); }),
              1 + 8 + 9); // the year's absences, the other months

    // eSIS figures are captioned without an ID; no figures, no table.
    qormod::eSISAttendance = true;
    RecordingGraphics esis;
    draw(esis, o);
    EXPECT_NE(esis.findText(QStringLiteral("Attendance Record")), nullptr);
    RecordingGraphics none;
    draw(none);
    EXPECT_EQ(none.findText(QStringLiteral("Sep")), nullptr);
    EXPECT_NE(none.findText(QStringLiteral("STRUCTURED WRITTEN")), nullptr);
}

TEST(WesthavenFigures, MonthFigures)
{
    EXPECT_EQ(printing::WesthavenMonthFigure(-1), QStringLiteral("--"));
    EXPECT_EQ(printing::WesthavenMonthFigure(0), QStringLiteral("0"));
    EXPECT_EQ(printing::WesthavenMonthFigure(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(printing::WesthavenMonthFigure(12), QStringLiteral("12"));
}

// ---- written comments

TEST_F(Westhaven, CommentsRunOnOverContinuationPagesWithNothingLost)
{
    QString longOpening;
    for (int i = 1; i <= 90; ++i)
        longOpening += QStringLiteral("Sentence %1 of a long opening. ").arg(i);
    qormod::Shead = longOpening;
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many.append(QStringLiteral("Comment %1").arg(i));
    topics({many, {QStringLiteral("[b]Works well with others.")}});
    qormod::Sopen(1) = QStringLiteral("Opening of reading \xB7 with a bullet");
    RecordingGraphics g;
    const qint32 pages = draw(g);
    EXPECT_EQ(pages, g.pages());
    ASSERT_GE(pages, 3);

    const Call& name = text(g, QStringLiteral("Ann Lee"));
    EXPECT_EQ(std::tie(name.x, name.y, name.page), std::make_tuple(58.0, 105.0, 2));
    EXPECT_EQ(name.font, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(name.bold);
    // Every word of the long opening text is drawn, in the report font.
    QString drawn;
    for (const Call& c : g.ofKind(Kind::String))
        if (c.text.contains(QLatin1String("Sentence")))
            drawn += c.text;
    for (int i = 1; i <= 90; ++i)
        EXPECT_TRUE(drawn.contains(QStringLiteral("Sentence %1 of").arg(i))) << i;
    EXPECT_EQ(text(g, QStringLiteral("Sentence 1 of"), true).font, QStringLiteral("Times"));
    for (int i = 1; i <= 40; ++i)
        EXPECT_NE(g.findText(QStringLiteral("Comment %1").arg(i)), nullptr);
    // Topic opening texts print plain, bullets made big.
    EXPECT_EQ(text(g, QStringLiteral("Opening of reading \u2022 with a bullet")).x, 58);

    // Nothing runs below the comments' bottom, and each further page has its header.
    const double lh = textHeight(QStringLiteral("Times"), 11);
    for (const Call& c : g.ofKind(Kind::String)) {
        if (c.page >= 2 && c.font == QLatin1String("Times")) {
            EXPECT_LE(c.y, 676) << c.text.toStdString();
        }
    }
    for (int p = 3; p <= pages; ++p) {
        const Call& head = text(g, QStringLiteral("Page %1: Ann Lee").arg(p));
        EXPECT_EQ(head.page, p);
        const auto pictures = onPage(g, p, Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w), std::make_tuple(58.0, 36.0, 50.0));
    }
    EXPECT_NE(g.findText(QStringLiteral("Structured Written Report - Term  2")), nullptr);
    const Call& bold = text(g, QStringLiteral("Works well with others."));
    EXPECT_TRUE(bold.bold);
    const Call& title = text(g, QStringLiteral("Work Habits of Ann"));
    EXPECT_TRUE(title.bold);
    (void)lh;
}

// An opening text of count short lines, "Line 1" to "Line <count>".
QString lines(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("Line %1").arg(i);
    return out.join(QLatin1Char('\n'));
}

// The page-2 name stands at 105 where its letters are clear of the logo above it (its foot at
// 92); where they would reach it, the name's type stands below the logo.
TEST_F(Westhaven, ThePageTwoNameMovesOnlyWhereItsLettersWouldReachTheLogo)
{
    for (const char* student : {"Ann Lee", "Zoë Ångström-Pryce"}) {
        SCOPED_TRACE(student);
        qormod::Student = qortest::S(student);
        RecordingGraphics g;
        draw(g);
        const Call& name = text(g, qormod::Student);
        ASSERT_EQ(name.page, 2);
        const double top = ink(name).top();
        if (qormod::Student == QLatin1String("Ann Lee")) {
            EXPECT_EQ(name.y, 105);
            EXPECT_GT(top, 92 + 2);
        } else {
            // The ring of the Å would reach into the logo at 105.
            EXPECT_LT(top - (name.y - 105), 92);
            RecordingGraphics face;
            face.TextFont = name.font;
            face.TextSize = name.size;
            face.Bold = true;
            EXPECT_DOUBLE_EQ(name.y, 92 + face.TextAscent());
            EXPECT_GE(top, 92.25);
        }
    }
}

// After a page break the writing goes on 20 points below the header's table (a styled text
// by its top edge one line higher); only where the letters of its first line would reach the
// logo beside the table (its foot at 86) does its type stand below the logo.
TEST_F(Westhaven, ContinuationPagesGoOnBelowTheHeaderTableClearOfTheLogo)
{
    qormod::Sfoot.clear();
    for (const bool styled : {false, true}) {
        if (styled) {
            qormod::Shead = numbered(QStringLiteral("Sentence %1 of a long opening. "), 400).join(QString());
            topics({});
        } else {
            qormod::Shead.clear();
            topics({numbered(QStringLiteral("Comment %1 tells how the term went, what was learned in class and "
                                            "at home, and what comes next for the student."),
                             70)});
        }
        for (const int size : {11, 18, 24}) {
            SCOPED_TRACE(std::string(styled ? "styled " : "plain ") + std::to_string(size));
            qormod::TempReportFontSize = QString::number(size);
            RecordingGraphics g;
            const int pages = draw(g);
            ASSERT_GE(pages, 4);
            const double table = qormod::tbl->top + qormod::tbl->tableheight;
            RecordingGraphics face;
            face.TextFont = QStringLiteral("Times");
            face.TextSize = size;
            const double given =
                styled ? std::max(table + 20 - face.TextHeight(), table) + face.TextAscent() : table + 20;
            for (int p = 3; p <= pages; ++p) {
                const std::vector<Call> strings = onPage(g, p);
                const Call* first = nullptr;
                for (const Call& c : strings)
                    if (c.font == QLatin1String("Times") && !c.text.trimmed().isEmpty() && (!first || c.y < first->y))
                        first = &c;
                ASSERT_NE(first, nullptr);
                const double top = ink(*first).top();
                EXPECT_GE(top, 86.25) << p;
                // Where the letters would stand at the given place.
                if (top - (first->y - given) >= 86.5) {
                    EXPECT_DOUBLE_EQ(first->y, given) << p;
                } else {
                    EXPECT_DOUBLE_EQ(first->y, 86 + face.TextAscent()) << p;
                }
            }
        }
    }
}

TEST_F(Westhaven, BlankLinesPastThePageFootStartNoPageOfTheirOwn)
{
    qormod::Sfoot.clear();
    topics({});
    // How many lines page 2 holds, and where page 3's writing starts.
    qormod::Shead = lines(60);
    RecordingGraphics all;
    draw(all);
    int full = 0;
    while (text(all, QStringLiteral("Line %1").arg(full + 1)).page == 2)
        ++full;
    const Call& next = text(all, QStringLiteral("Line %1").arg(full + 1));
    ASSERT_EQ(next.page, 3);

    // Blank lines at the end of a full page lead to nothing: no page holding only its header.
    qormod::Shead = lines(full) + QStringLiteral("\n\n\n");
    RecordingGraphics blanks;
    EXPECT_EQ(draw(blanks), 2);
    EXPECT_EQ(blanks.pages(), 2);

    // Followed by text, the blank lines (the opening's three and the one before the closing)
    // stand at the top of the next page as before; a closing of three lines makes a last page
    // that keeps its own.
    qormod::Sfoot = QStringLiteral("Have a good summer.\nSee you in September.\nRest well.");
    RecordingGraphics closing;
    EXPECT_EQ(draw(closing), 3);
    const Call& summer = text(closing, QStringLiteral("Have a good summer."));
    EXPECT_EQ(summer.page, 3);
    EXPECT_DOUBLE_EQ(summer.y, next.y + 4 * textHeight(QStringLiteral("Times"), 11));
}

TEST_F(Westhaven, ACommentTallerThanAPageStartsOnANewPageWithItsTitle)
{
    qormod::Sfoot.clear();
    QString tall;
    for (int i = 1; i <= 200; ++i)
        tall += QStringLiteral("Part %1 of one long comment. ").arg(i);
    topics({{tall}});
    RecordingGraphics g;
    draw(g);
    const Call& title = text(g, QStringLiteral("Reading"));
    const Call& first = text(g, QStringLiteral("Part 1 of"), true);
    EXPECT_EQ(first.page, title.page);
    EXPECT_DOUBLE_EQ(first.y, title.y + textHeight(QStringLiteral("Times"), 11));
    // Every part is drawn, below the title and over the pages after it.
    EXPECT_NE(g.findText(QStringLiteral("of one long comment."), true), nullptr);
    const QString drawn = drawnText(g, QStringLiteral("Times"));
    for (int i = 1; i <= 200; ++i)
        EXPECT_TRUE(drawn.contains(QStringLiteral("Part %1 of").arg(i))) << i;
}

TEST_F(Westhaven, PrimaryPageOne)
{
    qormod::CustomDefault = QStringLiteral("Primary");
    printing::AttendanceFigures f{};
    printing::ReportOptions o;
    o.attendance = f;
    RecordingGraphics g;
    EXPECT_EQ(draw(g, o), 1);
    const qint32 p = line(QStringLiteral("Arial"), 9);
    const auto pictures = g.ofKind(Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::tie(pictures[0].x, pictures[0].y, pictures[0].w), std::make_tuple(48.0, 42.0, 50.0));
    struct Drawn {
        const char* text;
        double x, y, size;
        bool bold;
    };
    for (const Drawn& d : {Drawn{"WESTHAVEN SCHOOL BOARD", 100, 55, 14, false},
                           Drawn{"Number of Pages  _____", 400, 55, 11, false},
                           Drawn{"Harbourview Elementary", -1, 100.0 + p - 2, 12, true},
                           Drawn{"Teacher(s): Ms. Rao", 50, 100.0 + 3 * p - 2, 9, false},
                           Drawn{"Principal: Mr. Dunn", 50, 100.0 + 4 * p - 2, 9, false},
                           Drawn{"Grade 4/5   Division 7", 200, 100.0 + 3 * p - 2, 9, false},
                           Drawn{"Year: 2025-2026", 200, 100.0 + 4 * p - 2, 9, false},
                           Drawn{"Attendance Record - Student ID:10012345678", -1, 100.0 + p - 2, 9, true},
                           Drawn{"Ann Lee", 58, 165, 16, true}}) {
        const Call& c = text(g, QString::fromLatin1(d.text));
        if (d.x >= 0) {
            EXPECT_EQ(c.x, d.x) << d.text;
        }
        EXPECT_EQ(c.y, d.y) << d.text;
        EXPECT_EQ(c.size, d.size) << d.text;
        EXPECT_EQ(c.bold, d.bold) << d.text;
    }
    const auto ruleAt = [&](double y) {
        for (const Call& l : g.ofKind(Kind::Line))
            if (l.x == 48 && l.y == y && l.w == 588 && l.h == y)
                return true;
        return false;
    };
    EXPECT_TRUE(ruleAt(150));
    EXPECT_FALSE(ruleAt(675)); // no final-term line before the third term
    const QString rule = QString(40, '_') + QString(16, ' ') + QString(40, '_');
    EXPECT_EQ(text(g, rule).y, 713 + p - 2);
    EXPECT_NE(g.findText(QStringLiteral("Teacher's Signature") + QString(64, ' '), true), nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("STRUCTURED WRITTEN")), nullptr);
}

TEST_F(Westhaven, PrimaryThirdTermKeepsCommentsAboveTheFinalTermLine)
{
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::CustomTerm = QStringLiteral("3");
    qormod::PSRGrade = QStringLiteral("2");
    qormod::PSRYear = QStringLiteral("2025");
    QStringList many;
    for (int i = 1; i <= 70; ++i)
        many.append(QStringLiteral("Comment %1").arg(i));
    topics({many});
    // At 8 pt the first line of page 2 would end between 670 and 676 on page 1.
    for (const int size : {11, 8}) {
        qormod::TempReportFontSize = QString::number(size);
        RecordingGraphics g;
        const qint32 pages = draw(g);
        EXPECT_GE(pages, 2);
        const Call& placed = text(g, QStringLiteral("Assigned to Grade 2   June, 2025"));
        EXPECT_EQ(std::tie(placed.x, placed.y, placed.size), std::make_tuple(48.0, 688.0, 12.0));
        const auto lines = g.ofKind(Kind::Line);
        ASSERT_EQ(lines.size(), 2u); // no attendance table
        EXPECT_EQ(std::tie(lines[1].x, lines[1].y, lines[1].w), std::make_tuple(48.0, 675.0, 588.0));
        const double lh = textHeight(QStringLiteral("Times"), size);
        RecordingGraphics m;
        m.TextFont = QStringLiteral("Times");
        m.TextSize = size;
        double pageOneFoot = 0;
        for (const Call& c : g.ofKind(Kind::String)) {
            if (c.text.startsWith(QLatin1String("Comment "))) {
                EXPECT_LE(c.y + m.TextDescent(), 670 + 0.001) << size << " pt: " << c.text.toStdString();
                if (c.page == 1)
                    pageOneFoot = std::max(pageOneFoot, c.y + m.TextDescent());
            }
        }
        // Page 1 is filled down to 670: one more line would pass it.
        EXPECT_GT(pageOneFoot + lh, 670) << size << " pt";
        if (size == 8) {
            EXPECT_LE(pageOneFoot + lh, 676);
        }
        EXPECT_EQ(text(g, QStringLiteral("Page 2: Ann Lee")).page, 2);
    }
}

// ---- one drawing for preview and print

TEST_F(Westhaven, PrintMovesEveryPositionByThePageOrigin)
{
    for (const char* type : {"Intermediate", "Primary"}) {
        qormod::CustomDefault = QString::fromLatin1(type);
        printing::ReportOptions shifted;
        shifted.originX = 18;
        shifted.originY = 12;
        RecordingGraphics a, b;
        draw(a);
        draw(b, shifted);
        ASSERT_EQ(a.calls.size(), b.calls.size()) << type;
        for (size_t i = 0; i < a.calls.size(); ++i) {
            const Call& p = a.calls[i];
            const Call& q = b.calls[i];
            ASSERT_EQ(p.text, q.text);
            if (p.kind == Kind::NextPage)
                continue;
            EXPECT_EQ(q.x, p.x + 18) << p.text.toStdString();
            EXPECT_EQ(q.y, p.y + 12) << p.text.toStdString();
            if (p.kind == Kind::Line) {
                EXPECT_EQ(q.w, p.w + 18);
                EXPECT_EQ(q.h, p.h + 12);
            }
        }
    }
}

TEST_F(Westhaven, EveryRedrawIsTheSame)
{
    // What an earlier drawing left in the shared table or on the surface changes nothing.
    RecordingGraphics first;
    draw(first);
    qormod::tbl->rowheight = 40;
    qormod::tbl->headerfont.clear();
    RecordingGraphics second;
    second.TextFont = QStringLiteral("Courier");
    second.TextSize = 30;
    draw(second);
    ASSERT_EQ(first.calls.size(), second.calls.size());
    for (size_t i = 0; i < first.calls.size(); ++i) {
        EXPECT_EQ(first.calls[i].text, second.calls[i].text);
        EXPECT_EQ(first.calls[i].y, second.calls[i].y);
    }
}

TEST_F(Westhaven, MissingLogoIsToldOncePerWindow)
{
    QFile::remove(qormod::QorPath + QStringLiteral("Graphics/Wht.pct"));
    QSet<QString> told;
    printing::ReportOptions o;
    o.notices = &told;
    script.expectMsgBox(QStringLiteral("Unable to locate Westhaven Logo"));
    for (int redraw = 0; redraw < 3; ++redraw) {
        RecordingGraphics g;
        draw(g, o);
        EXPECT_TRUE(g.ofKind(Kind::Picture).empty());
        EXPECT_NE(g.findText(QStringLiteral("STRUCTURED WRITTEN")), nullptr);
    }
    EXPECT_TRUE(script.done());
}

TEST_F(Westhaven, AFailureIsToldAndNothingOfTheCardIsPrinted)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        printing::PrintJob job(writer);
        EXPECT_GE(job.AddReport({}), 2);
        const qint32 sheets = job.Sheets();
        // Ben's grade is missing from the class list: his card breaks off after it began.
        student(2);
        qormod::StudentGrade.redim(1);
        script.expectMsgBox(QStringLiteral("Out of Bounds: : MakeReportWesthavenInt\n\n"), true);
        EXPECT_EQ(job.AddReport({}), 0);
        EXPECT_TRUE(job.Failed());
        EXPECT_EQ(job.Sheets(), sheets);
        student(1);
        EXPECT_EQ(job.AddReport({}), 0); // the job takes no further card
    }
    const qortest::PdfInfo info = qortest::ReadPdf(pdf);
    EXPECT_FALSE(info.pages.join(QString()).contains(QLatin1String("Ben Cho")));
}

TEST_F(Westhaven, PreviewPagesAreLetterWhateverThePaper)
{
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    const QList<QImage> pictures = printing::DrawPreview({}, 1008, 1.0);
    ASSERT_GE(pictures.size(), 2);
    EXPECT_EQ(pictures.first().size(), QSize(612, 792));
    if (qEnvironmentVariableIsSet("QOR_SHOTS"))
        for (int i = 0; i < pictures.size(); ++i)
            pictures.at(i).save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/westhaven_preview_%1.png").arg(i + 1));
}

// ---- a batch to one PDF

TEST_F(Westhaven, BatchToOnePdf)
{
    QStringList many;
    for (int i = 1; i <= 60; ++i)
        many.append(QStringLiteral("Comment number %1 about the term.").arg(i));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(600);
        printing::PrintJob job(writer);
        // Ann: a French immersion intermediate card of 14 subjects with attendance and long
        // comments; Ben: the primary card of the same class.
        qormod::CustomFrench = true;
        qormod::CustomSubject(13) = QStringLiteral("Band");
        qormod::CustomSubject(14) = QStringLiteral("French Language Arts");
        qormod::Shead = QStringLiteral("{\\rtf1\\ansi {\\b A good term} for Ann, \\i with styles \\i0 kept.\\par}");
        printing::ReportOptions o;
        printing::AttendanceFigures f{};
        f.absent[10] = 1.5;
        o.attendance = f;
        topics({many, {QStringLiteral("Works well with others.")}});
        EXPECT_EQ(job.AddReport(o), 3);
        student(2);
        qormod::CustomDefault = QStringLiteral("Primary");
        topics({{QStringLiteral("Reads with care.")}});
        EXPECT_EQ(job.AddReport({}), 1);
        EXPECT_EQ(job.Sheets(), 4);
    }
    const qortest::PdfInfo info = qortest::ReadPdf(pdf);
    EXPECT_EQ(info.pageSize, QStringLiteral("612 x 792 pts"));
    ASSERT_EQ(info.pages.size(), 4);
    const auto has = [&](int page, const char* t) { return info.pages.at(page).contains(QLatin1String(t)); };
    EXPECT_TRUE(has(0, "MINISTRY APPROVED LETTER GRADES"));
    EXPECT_TRUE(has(0, "Health and Careers Ed."));
    EXPECT_TRUE(has(0, "INTERMEDIATE FRENCH IMMERSION"));
    EXPECT_TRUE(has(0, "French Language Arts"));
    EXPECT_TRUE(has(1, "STRUCTURED WRITTEN"));
    EXPECT_TRUE(has(1, "Attendance Record - Student ID:10012345678"));
    EXPECT_TRUE(has(1, "A good term for Ann, with styles kept."));
    EXPECT_TRUE(has(1, "Comment number 1 about"));
    EXPECT_TRUE(has(2, "Page 3: Ann Lee"));
    EXPECT_TRUE(has(2, "Comment number 60 about"));
    EXPECT_TRUE(has(3, "PRIMARY FRENCH IMMERSION"));
    EXPECT_TRUE(has(3, "Reads with care."));
    EXPECT_FALSE(has(3, "Ann Lee"));
    if (qEnvironmentVariableIsSet("QOR_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("QOR_KEEP_PDF"));
}

} // namespace
