/*
 * Draws a report card at fixed point positions offset by the origin in the options, then flows the
 * written report into the space between the title rule and the lower block. MakeReportFenmark2
 * picks the lower block from the report type and the gathered marks: legends with a grades table,
 * or a performance scale, each with its own closing part. The drawing functions share one table
 * through qormod::tbl and work out their position from the top and height the previous step left
 * there, so their order matters. Report type, term and the French flag are read from qormod
 * globals.
 */
#include "printing/fenmark.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/districtflow.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <algorithm>

using platform::Graphics;

namespace printing {

namespace {

bool isType(const char* type) { return platform::SameText(qormod::CustomDefault, QLatin1String(type)); }

bool nonEnrolling() { return isType("CustomFenmarkNonEnrolling"); }

bool specialProgramme() { return isType("CustomFenmarkEnrolling") || nonEnrolling(); }

// French immersion and special-programme titles take two lines.
bool twoLineTitle() { return qormod::CustomFrench || specialProgramme(); }

// Prints into whatever table qormod::tbl stands for at the moment, so the table has to be laid out
// with MakeTable first. Rows and columns count from 1.
void cell(Graphics& g, const QString& text, qint32 row, qint32 column, bool bold = false, const QString& align = Left)
{
    qormod::tbl->PrintToCell(text, row, column, bold, false, false, align, g);
}

// Empties the column widths for columns columns.
void clearWidths(table& tb, qint32 columns)
{
    // One element more than there are columns, because widths are indexed from 1. Columns the
    // caller then leaves unset fall back on the table's default width.
    tb.columns = columns;
    tb.colwidth = platform::Array<qint32>(columns + 1);
}

// Must stay in step with twoLineTitle(): the branches with a line break here are the ones it
// answers true for, and both the rule under the title and the start of the written report depend
// on it. A special programme is tested first, so with French set as well it shows its own
// subheading and no immersion line.
QString title()
{
    const QString gradeTerm = QStringLiteral("     GRADE ") + qormod::StudentGrade(qormod::WhichStudent)
                              + QStringLiteral("   Term ") + qormod::CustomTerm;
    if (specialProgramme())
        return QStringLiteral("SPECIAL PROGRAMS PROGRESS REPORT\n") + qormod::CustomAltSubHeading + gradeTerm;
    // Other types than the two the settings window stores print as a primary report.
    const QString report =
        isType("Intermediate") ? QStringLiteral("INTERMEDIATE PROGRESS REPORT") : QStringLiteral("PRIMARY PROGRESS REPORT");
    if (qormod::CustomFrench)
        return report + QStringLiteral("\nFrench Immersion Program") + gradeTerm;
    return report + gradeTerm;
}

// The logo, the enclosures box, the student data under the school's name, the title and its rule.
void heading(Graphics& g, qint32 X0, qint32 Y0)
{
    DrawDistrictLogo(g, qormod::FenmarkLogo, QStringLiteral("Unable to locate Fenmark Logo"), X0 + 58, Y0 + 42, 100, 56);

    if (!nonEnrolling()) {
        g.TextFont = Narrow;
        g.TextSize = 9;
        // The graphics object keeps its pen settings between calls, so each style the box text
        // depends on is set here.
        g.Bold = g.Italic = g.Underline = false;
        g.DrawRect(X0 + 494, Y0 + 40, 70, 54);
        g.DrawString(QStringLiteral(" ENCLOSURES\n___ LA\n___ ESL\n___ Speech\n___ IEP review"), X0 + 496, Y0 + 50);
    }

    table& tb = NextTable(QStringLiteral("Student data table"), 4, 2, Y0 + 30, X0 + 175, 150);
    tb.showlines = false;
    tb.header = true;
    tb.font = Arial;
    tb.fontsize = 9;
    tb.headerfont = Arial;
    tb.headerfontsize = 14;
    tb.headerfontbold = false;
    // The school's name stays on its line above the teacher's.
    FitHeader(tb, g, qormod::CustomSchool, 170 + 130 - 2);
    tb.rowheight = 0;
    // The columns add up to 300 points, and the header was fitted above to 2 points less. A change
    // to either width has to be made in that call too.
    tb.colwidth(1) = 170;
    tb.colwidth(2) = 130;
    tb.MakeTable(g);
    const qint32 i = qormod::WhichStudent;
    const QString id = QStringLiteral("Student District ID: ") + qormod::StudentID(i);
    const QString pen = QStringLiteral("Student PEN: ") + qormod::StudentPEN(i);
    const QString year = QStringLiteral("School Year: ") + qormod::CustomYear;
    // Row 1 gets no text in this branch. Division and year share row 2, the two student numbers
    // row 3, and the teacher stands alone in row 4; otherwise StaffRows is given row 2 to start
    // from and the student numbers move down to row 4.
    if (nonEnrolling()) {
        if (!qormod::LACESLdiv.isEmpty())
            cell(g, QStringLiteral("Division ") + qormod::LACESLdiv, 2, 1);
        cell(g, year, 2, 2);
        cell(g, id, 3, 1);
        cell(g, pen, 3, 2);
        cell(g, qormod::LACESLtitle + QStringLiteral(": ") + qormod::CustomTeacher, 4, 1);
    } else {
        StaffRows(tb, g, year, 2, tb.HeaderInkFoot(g));
        cell(g, id, 4, 1);
        cell(g, pen, 4, 2);
    }

    g.TextFont = Arial;
    g.TextSize = 12;
    g.Bold = true;
    g.DrawString(title(), X0 + 58, Y0 + 114);
    // The second title line moves the rule down by 16 points. The written report starts below it
    // at 134 or 146, so these offsets belong together with those given to the TextFlow.
    const qint32 rule = Y0 + (twoLineTitle() ? 132 : 116);
    g.DrawLine(X0 + 58, rule, X0 + 556, rule);
    g.Bold = false;
}

// The letter-grade and work-habit legends in their box on the right.
void legends(Graphics& g, qint32 X0, qint32 Y0)
{
    // Nine rows for eight lines of text: the first row stays empty and the lines start at row 2. A
    // line added to the list needs a row added here.
    table& tb = NextTable(QStringLiteral("Letter grades"), 9, 2, Y0 + 690, X0 + 350, 100);
    tb.showlines = false;
    tb.header = true;
    tb.font = Arial;
    tb.fontsize = 7;
    tb.headerfont = Narrow;
    tb.headerfontsize = 7;
    tb.headerfontbold = true;
    tb.headertext = QStringLiteral("LETTER GRADES AND DEFINITIONS IN RELATION TO LEARNING OUTCOMES");
    // One line of the legend font.
    tb.rowheight = 0;
    tb.colwidth(1) = 20;
    tb.colwidth(2) = 220;
    tb.MakeTable(g);
    // Prints code and meaning pairs downwards from row first. An empty code marks a line that
    // continues the meaning above, so its first column is left alone.
    const auto rows = [&](qint32 first, std::initializer_list<std::pair<const char*, const char*>> lines) {
        qint32 r = first;
        for (const auto& [code, meaning] : lines) {
            if (*code)
                cell(g, QString::fromLatin1(code), r, 1);
            cell(g, QString::fromLatin1(meaning), r, 2);
            ++r;
        }
    };
    rows(2, {{" A", "= Excellent or outstanding performance"},
             {" B", "= Very good performance"},
             {" C+", "= Good performance"},
             {" C", "= Satisfactory performance"},
             {" C-", "= Minimally acceptable performance"},
             {" I", "= In progress or Incomplete. No demonstration of minimally"},
             {"", "   acceptable performance in the report period"},
             {" **", "= Modified program: letter grades not assigned"}});

    // The new top has to be worked out before anything else changes, since it rests on the height
    // the last MakeTable left in the table. The same table object then serves for the next legend,
    // keeping its fonts and column widths.
    tb.top = tb.top + tb.tableheight + tb.rowheight;
    // Seven rows for the seven lines below, which start at row 1 this time.
    tb.rows = 7;
    tb.headertext = QStringLiteral("OPTIONAL LETTER GRADES - REQUIRING ADMINISTRATIVE APPROVAL");
    tb.MakeTable(g);
    rows(1, {{" F", "= No demonstration of minimally acceptable performance"},
             {"", "   in relation to learning outcomes for the course"},
             {" W", "= Student has withdrawn from the course"},
             {" SG", "= Standing granted. Acceptable level of performance"},
             {"", "   though normal requirements not completed"},
             {" TS", "= Transfer Standing, based on records from an institution other than "},
             {"", "   a school"}});

    tb.top = tb.top + tb.tableheight + tb.rowheight;
    tb.rows = 16;
    // One column replaces the two; its 240 points equal the former 20 + 220, so the legends stay
    // equally wide.
    clearWidths(tb, 1);
    tb.colwidth(1) = 240;
    tb.headertext = QStringLiteral("WORK HABITS");
    tb.MakeTable(g);
    // One entry per row: the list has to keep as many entries as tb.rows, because the loop below
    // reads it up to index 15. The bold rows 1, 6 and 12 are the three rating headings, so
    // inserting a line means moving those numbers as well.
    const char* const habits[] = {
        " GOOD (G)",
        " Responsibility:  all assignments turned in, on time for class, ready to",
        " work and learn",
        " Cooperation: works well with other students and teacher(s)",
        " Independence: self-directed learner, takes appropriate initiative",
        " SATISFACTORY (S)",
        " Responsibility:  all assignments usually completed, seldom late,",
        " usually ready to work and learn",
        " Cooperation: usually works well with other students and teacher(s)",
        " Independence: occasionally needs teacher direction to work",
        " independently",
        " NEEDS IMPROVEMENT (N)",
        " Responsibility:  many assignments incompleted, often late, frequently",
        " not ready to work and learn",
        " Cooperation: often does not work well with other students and teacher(s)",
        " Independence: frequently needs teacher direction to work independently",
    };
    for (qint32 r = 1; r <= 16; ++r)
        cell(g, QString::fromLatin1(habits[r - 1]), r, 1, r == 1 || r == 6 || r == 12);

    // The box holds the legends however tall a line of the face is.
    const qint32 foot = tb.top + tb.tableheight;
    // The box is 280 points high unless the last legend ends lower. With a foot at Y0 + 970 it
    // becomes 970 + 2 - 682 = 290 points, leaving 2 points under the text.
    g.DrawRect(X0 + 350, Y0 + 682, 242, std::max(280, foot + 2 - (Y0 + 682)));
}

// The grades table on the left: term and column headings, the Language Arts row and one row
// per further subject. Leaves the shared table on the subject rows.
void gradesTable(Graphics& g, qint32 X0, qint32 Y0, qint32 subjects, const GradeMatrix& marks)
{
    // The tables stacked from here on share one total width of 286 points: 104 + 3 * 52 + 26 for
    // the terms, 104 + 7 * 26 for the headings and subjects, 260 + 26 for Language Arts. Changing
    // one width breaks the vertical lines unless the others follow.
    table& tb = NextTable(QStringLiteral("grades"), 1, 5, Y0 + 682, X0 + 58, 26);
    tb.rowheight = 11;
    tb.showlines = true;
    tb.header = false;
    tb.font = Narrow;
    tb.fontsize = 10;
    tb.colwidth(1) = 104;
    // Each term spans two columns of the tables below, one for the grade and one for work habits,
    // hence twice the default 26.
    tb.colwidth(2) = tb.colwidth(3) = tb.colwidth(4) = 52;
    tb.MakeTable(g);
    const char* const terms[] = {"Subject ", "Term 1", "Term 2", "Term 3", "June"};
    for (qint32 c = 1; c <= 5; ++c)
        cell(g, QString::fromLatin1(terms[c - 1]), 1, c, false, Centre);

    // One point up, so that the top line of this row falls on the foot line of the row above
    // instead of doubling it.
    tb.top = tb.top + tb.tableheight - 1;
    tb.rows = 1;
    clearWidths(tb, 8);
    tb.colwidth(1) = 104;
    // Measured on a two-line sample because "Work Habits" is broken over two lines; the row thus
    // follows the real line height of the face, with 2 points to spare.
    tb.rowheight = qRound(g.StringHeight(QStringLiteral("W\nH"), 50)) + 2;
    tb.MakeTable(g);
    for (qint32 c = 2; c <= 6; c += 2) {
        cell(g, QStringLiteral("Grade "), 1, c, false, Centre);
        cell(g, QStringLiteral("Work\nHabits"), 1, c + 1);
    }
    cell(g, QStringLiteral("Final"), 1, 8, false, Centre);

    // One line of the marks' face, which the drawer switches to.
    tb.rowheight = 0;
    tb.name = QStringLiteral("marks");
    tb.top = tb.top + tb.tableheight;
    tb.rows = 1;
    clearWidths(tb, 2);
    // Covers the subject column and the six term columns, 104 + 6 * 26, so this row has room for a
    // final mark only.
    tb.colwidth(1) = 260;
    tb.MakeTable(g);
    // Shading comes before the text so that the subject's name is drawn on top of the grey.
    tb.ShadeCell(1, 1, g);
    cell(g, qormod::CustomFrench ? QStringLiteral("French Language Arts") : QStringLiteral("Language Arts"), 1, 1);
    // Column 7 of the marks is the final one, and for this subject it is printed in the third term
    // alone.
    if (qormod::CustomTerm == QLatin1String("3"))
        cell(g, marks[1][7], 1, 2, false, Centre);

    // Subject 1 is the Language Arts row; the others follow, one row each, below its foot
    // line (drawn a point higher, that line would run through its descenders).
    const qint32 rows = std::max(0, subjects - 1);
    tb.top = tb.top + tb.tableheight;
    tb.rows = rows;
    clearWidths(tb, 8);
    tb.colwidth(1) = 104;
    // With no subject or just one there is nothing to lay out. Height zero at the new top lets
    // gradedClosing add top and height as usual and land right under the Language Arts row.
    if (rows == 0) {
        tb.tableheight = 0;
        tb.bottom = tb.top;
        return;
    }
    tb.MakeTable(g);
    // Grey marks cells no mark is given in; only on rows that are there.
    const auto shade = [&](qint32 r, qint32 c) {
        if (r <= rows)
            tb.ShadeCell(r, c, g);
    };
    // Row r belongs to subject r + 1, so this greys the final mark of subjects 2 to 4.
    for (qint32 r = 1; r <= 3; ++r)
        shade(r, 8);
    // In French immersion row 4, subject 5, is grey from its name to the last term column and
    // keeps only its final cell open; subjects 6 to 8 have their final cell greyed.
    if (qormod::CustomFrench) {
        for (qint32 c = 1; c <= 7; ++c)
            shade(4, c);
        for (qint32 r = 5; r <= 7; ++r)
            shade(r, 8);
    }
    // Subject n goes to row n - 1 and mark c to column c + 1, as the name takes column 1:
    // marks[3][7] lands in row 2, column 8. This runs after the shading, so names and marks stay
    // visible on grey.
    for (qint32 n = 2; n <= subjects; ++n) {
        cell(g, QStringLiteral(" ") + qormod::CustomSubject(n), n - 1, 1);
        for (qint32 c = 1; c <= 7; ++c)
            cell(g, marks[n][c], n - 1, c + 1, false, Centre);
    }
}

// The performance scale: the levels in a row under its heading, three lines under each.
// Gives how far below the label row the grade assignment goes.
qint32 performanceScale(Graphics& g, qint32 X0, qint32 Y0)
{
    struct Level {
        const char* label;
        const char* grade[3];
        const char* plan[3];
    };
    // The lowest level has no plan wording, and its plan pointers are null. They are never read,
    // because a special programme starts at the second level.
    static const Level levels[] = {
        {"Not Yet Meeting Expectations",
         {"Work does not meet grade level expectation", "May be evidence of progress toward relevant learning outcomes",
          "Needs continuous support"},
         {}},
        {"Approaching Expectations",
         {"Work may be inconsistent, but meets grade level expectations at a minimum level",
          "Evidence of progress toward relevant learning outcomes", "Needs support in some areas"},
         {"Work may be inconsistent, but meets the expectations of the I.E.P./A.I.P. at a minimum level",
          "Evidence of progress toward relevant learning outcomes", "Needs support in some areas"}},
        {"Meeting Expectations",
         {"Work meets grade level expectations", "Evidence that relevant learning outcomes have been met",
          "Demonstrates proficient academic performance"},
         {"Work meets the expectations of the I.E.P./A.I.P.", "Evidence that relevant learning outcomes have been met",
          "Demonstrates proficient performance"}},
        {"Exceeding Expectations",
         {"Work exceeds grade level expectations",
          "Demonstrates superior performance and in depth understanding of learning outcomes",
          "Student may benefit from extra challenges"},
         {"Work exceeds the expectations of the I.E.P./A.I.P.", "Demonstrates outstanding performance",
          "Student may benefit from extra challenges"}},
    };
    const bool plan = specialProgramme();
    // Only a regular card whose grade has no K in it shows all four levels. Kindergarten and
    // special programmes drop the first, so first moves to 1 and the remaining three get wider
    // boxes.
    const bool four = !plan && !qormod::CustomGrade.contains(QLatin1Char('K'), Qt::CaseInsensitive);
    const qint32 first = four ? 0 : 1;
    const qint32 columns = four ? 4 : 3;
    const qint32 width = four ? 117 : 154;

    table& tb = NextTable(QStringLiteral("Performance Scale"), 1, columns, Y0 + 780, X0 + 60, width);
    tb.showlines = true;
    tb.header = true;
    tb.headertext = QStringLiteral("Performance Scale");
    tb.headerfont = Narrow;
    tb.headerfontsize = 11;
    tb.headerfontbold = false;
    tb.font = Narrow;
    tb.fontsize = 9;
    // Rows one line of the heading's face high, so the heading stays inside its box.
    g.TextFont = Narrow;
    g.TextSize = 11;
    g.Bold = false;
    tb.rowheight = qRound(g.StringHeight(QStringLiteral(" "), 20));
    tb.MakeTable(g);
    for (qint32 c = 1; c <= columns; ++c)
        cell(g, QString::fromLatin1(levels[first + c - 1].label), 1, c, true);

    const qint32 y = tb.top + tb.tableheight;
    // This face has to be set before the texts are measured: StringHeight below must work with the
    // font and size the texts are drawn in.
    g.TextFont = Narrow;
    g.TextSize = four ? 7 : 9;
    g.Bold = false;
    // Texts start 2 points inside their box, so the wrap width leaves 3 points free at the right
    // of a 117-point box and 2 in a 154-point one.
    const qint32 wrap = four ? 112 : 150;
    const QString bullet = QString(QChar(0xB7)) + QLatin1Char(' ');
    QStringList texts;
    // Two passes are needed: the first builds the texts and finds the tallest, the second draws
    // every box at that height. With four boxes and a tallest text of 74 points, each becomes 77
    // high instead of 70.
    qint32 boxHeight = four ? 70 : 60;
    for (qint32 c = 0; c < columns; ++c) {
        const char* const* lines = plan ? levels[first + c].plan : levels[first + c].grade;
        texts.append(bullet + QString::fromLatin1(lines[0]) + QLatin1Char('\n') + bullet + QString::fromLatin1(lines[1])
                     + QLatin1Char('\n') + bullet + QString::fromLatin1(lines[2]));
        // A box grows with a text that would run out of it.
        boxHeight = std::max(boxHeight, qRound(g.StringHeight(texts.last(), wrap)) + 3);
    }
    for (qint32 c = 0; c < columns; ++c) {
        const qint32 left = X0 + 60 + c * width;
        g.DrawRect(left, y, width, boxHeight);
        g.DrawString(texts.at(c), left + 2, y + 8, wrap);
    }
    // The grade assignment goes 10 points below the three-column boxes, right under the four.
    return boxHeight + (four ? 0 : 10);
}

// "Assigned to Grade ..." in one bold row at the shared table's top, in the face of the moment.
void assignmentLine(Graphics& g)
{
    // The caller sets tb.top beforehand and the left edge is inherited. MakeTable replaces
    // tb.tableheight, which gradedClosing then uses to place the attendance record below this
    // line.
    table& tb = *qormod::tbl;
    tb.rows = 1;
    clearWidths(tb, 1);
    tb.colwidth(1) = 280;
    tb.showlines = false;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 12;
    tb.MakeTable(g);
    // Unless both grade and year are known, the line is printed as blanks to be filled in by hand;
    // one value without the other is not shown.
    const QString line = qormod::PSRGrade.isEmpty() || qormod::PSRYear.isEmpty()
                             ? QStringLiteral("Assigned to Grade ______   June, ______")
                             : QStringLiteral("Assigned to Grade ") + qormod::PSRGrade + QStringLiteral("   June, ")
                                   + qormod::PSRYear;
    cell(g, line, 1, 1, true);
}

// The attendance record at the shared table's top and left: months Sep to Jun by calendar
// month, and the year's total.
void attendanceTable(Graphics& g, const AttendanceFigures& f)
{
    table& tb = *qormod::tbl;
    tb.rows = 3;
    // Only the label and total columns get a width of their own; the ten months take the default
    // of 24. That makes 20 + 10 * 24 + 28 = 288 points in all, which fits between the grades
    // table's left edge and the legend box.
    clearWidths(tb, 12);
    tb.colwidth(1) = 20;
    tb.colwidth(12) = 28;
    tb.defwidth = 24;
    tb.showlines = true;
    tb.font = Narrow;
    tb.fontsize = 9;
    tb.header = true;
    tb.headertext = QStringLiteral("Attendance Record");
    tb.headerfont = Narrow;
    tb.headerfontsize = 9;
    tb.headerfontbold = false;
    tb.MakeTable(g);
    static const char* const months[] = {"Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    for (qint32 c = 2; c <= 11; ++c)
        cell(g, QString::fromLatin1(months[c - 2]), 1, c, true, Centre);
    cell(g, QStringLiteral("Year"), 1, 12, true, Centre);
    cell(g, QStringLiteral("Abs"), 2, 1, true, Centre);
    cell(g, QStringLiteral("Lt"), 3, 1, true, Centre);
    for (qint32 c = 2; c <= 11; ++c) {
        // Columns run by school year, the figures by calendar month: column 2 reads month 9,
        // column 5 month 12, column 6 month 1 and column 11 month 6.
        const qint32 month = c <= 5 ? c + 7 : c - 5;
        cell(g, AttendanceFigure(f.absent.at(month)), 2, c, false, Centre);
        cell(g, AttendanceFigure(f.late.at(month)), 3, c, false, Centre);
    }
    // Index 0 holds the year's total. It is printed through Str, not through AttendanceFigure like
    // the months.
    cell(g, platform::Str(f.absent.at(0)), 2, 12, false, Centre);
    cell(g, platform::Str(f.late.at(0)), 3, 12, false, Centre);
    // The heading was switched on for this table only; the shared table must not carry it into
    // whatever is laid out next.
    tb.header = false;
}

void approvalNote(Graphics& g, qint32 x, qint32 y)
{
    // Only the size is set; font and weight come from the caller, and the size stays at 6
    // afterwards.
    g.TextSize = 6;
    g.DrawString(QStringLiteral("Approved by the Board of School Trustees, June, 2006"), x, y);
}

// Below the grades table: the grade assignment (third term), the attendance record and the
// signature lines.
void gradedClosing(Graphics& g, const ReportOptions& o)
{
    table& tb = *qormod::tbl;
    const qint32 X0 = o.originX, Y0 = o.originY;
    // Outside the third term the attendance record starts 24 points below the subject rows. In the
    // third term the assignment line comes first, 3 points below them, and the record follows 6
    // points under that line.
    if (qormod::CustomTerm != QLatin1String("3")) {
        tb.top = tb.top + tb.tableheight + 24;
    } else {
        tb.top = tb.top + tb.tableheight + 3;
        assignmentLine(g);
        tb.top = tb.top + tb.tableheight + 6;
    }
    // A null pointer means no attendance was asked for, and the signatures keep their fixed place
    // either way.
    if (o.attendance) {
        tb.name = QStringLiteral("int. Attendance table");
        attendanceTable(g, *o.attendance);
    }
    g.TextFont = Arial;
    g.TextSize = 9;
    g.Bold = false;
    g.DrawLine(X0 + 58, Y0 + 960, X0 + 198, Y0 + 960);
    g.DrawLine(X0 + 210, Y0 + 960, X0 + 340, Y0 + 960);
    // Both captions are one string, so the second one sits under its line only through the 30
    // spaces in this font and size. Another face would shift it.
    g.DrawString(QStringLiteral("Teacher's signature") + QString(30, QLatin1Char(' '))
                     + QStringLiteral("School Administrator's signature"),
                 X0 + 58, Y0 + 968);
    approvalNote(g, X0 + 58, Y0 + 976);
}

// Below the performance scale: the grade assignment (third term), the signature lines and,
// beside them, the attendance record.
void scaleClosing(Graphics& g, const ReportOptions& o, qint32 belowLabels)
{
    table& tb = *qormod::tbl;
    const qint32 X0 = o.originX, Y0 = o.originY;
    if (qormod::CustomTerm == QLatin1String("3")) {
        // The table still stands on the label row, so its height and the returned distance lead
        // past the boxes. At their least heights both layouts give the same 70 points: 70 for four
        // boxes, 60 + 10 for three.
        tb.top = tb.top + tb.tableheight + belowLabels;
        tb.header = false;
        assignmentLine(g);
    }
    g.TextFont = Arial;
    g.TextSize = 9;
    g.Bold = false;
    g.DrawLine(X0 + 58, Y0 + 910, X0 + 230, Y0 + 910);
    g.DrawLine(X0 + 58, Y0 + 940, X0 + 230, Y0 + 940);
    g.DrawString(nonEnrolling() ? qormod::CustomTeacher + QStringLiteral(", ") + qormod::LACESLtitle
                                : QStringLiteral("Teacher's signature"),
                 X0 + 58, Y0 + 918);
    g.DrawString(QStringLiteral("School Administrator's signature"), X0 + 58, Y0 + 948);
    approvalNote(g, X0 + 58, Y0 + 956);
    if (o.attendance) {
        // Placed absolutely, beside the signature lines, which end at X0 + 230. This also undoes
        // the position the assignment line may have left in the shared table.
        tb.top = Y0 + 904;
        tb.left = X0 + 240;
        attendanceTable(g, *o.attendance);
    }
}

} // namespace

QString FenmarkLegalWarning()
{
    return QStringLiteral("The Fenmark report card is laid out for Legal paper, but the page set-up is for Letter "
                          "paper: the lower part of the card (grades, performance scale, attendance and signatures) "
                          "will be cut off when it is printed. Choose Legal paper with Page Setup to print the whole "
                          "card.");
}

qint32 MakeReportFenmark2(PageSource& pages, const ReportOptions& o)
{
    return GuardedCard(o, "MakeReportFenmark2", [&]() -> qint32 {
        const qint32 subjects = LastSubject();
        const GradeMatrix marks = GatherGrades(subjects, o.grades);
        bool hasMarks = false;
        // Any mark that is not blank will do, and the first one found ends both loops. The bounds
        // are the fixed 14 subjects and 7 columns, whatever LastSubject returned, so GradeMatrix
        // has to be at least that large.
        for (qint32 n = 1; n <= 14 && !hasMarks; ++n)
            for (qint32 c = 1; c <= 7 && !hasMarks; ++c)
                hasMarks = !marks[n][c].trimmed().isEmpty();
        // An intermediate card gets the grades table even when it is empty, an enrolling one only
        // with at least one mark. Non-enrolling and primary cards show the performance scale
        // whatever marks were gathered.
        const bool graded = isType("Intermediate") || (isType("CustomFenmarkEnrolling") && hasMarks);

        // The card goes down to 976 points: on Letter paper its lower part is lost.
        if (qormod::PageSetup && qormod::PageHeight(*qormod::PageSetup) < 1008)
            Notice(FenmarkLegalWarning());

        // The notice does not stop the card: drawing goes on and a Letter page is simply cut off
        // at the foot.
        Graphics& g = pages.FirstPage();
        StartCard(g);
        const qint32 X0 = o.originX, Y0 = o.originY;
        heading(g, X0, Y0);
        if (graded) {
            legends(g, X0, Y0);
            gradesTable(g, X0, Y0, subjects, marks);
            gradedClosing(g, o);
        } else {
            // The scale is drawn while the argument is evaluated, before scaleClosing runs, and
            // its result tells the closing part how far down to go.
            scaleClosing(g, o, performanceScale(g, X0, Y0));
        }

        // The written report ends above the lower block: 6 points before the legend box at 682, or
        // 30 before the scale's label row at 780. Moving either block means moving this limit.
        const double bottom = Y0 + (graded ? 676 : 750);
        // The lower block has left its own small face in the graphics object, so every attribute
        // for the name line is set anew.
        g.TextFont = QStringLiteral("Times New Roman");
        g.TextSize = 16;
        g.Bold = true;
        g.Italic = g.Underline = false;
        TextFlow flow(pages, g, 1, o, {X0 + 58.0, Y0 + (twoLineTitle() ? 146.0 : 134.0), bottom, CardTextWidth(o)});
        StudentNameLine(flow, qormod::TempReportFont, platform::Val(qormod::TempReportFontSize));
        WrittenReportStyle style;
        style.topicTextsAsBlocks = false;
        style.breakNameAnyCase = true;
        flow.WrittenReport(style);
        // The result is the page the flow stands on once the whole text is out.
        return flow.Page();
    });
}

} // namespace printing
