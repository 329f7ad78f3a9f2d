#include "printing/westhaven.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/districtflow.h"
#include "printing/reportdata.h"
#include "shared/qormod.h"
#include "shared/stugrades.h"
#include "shared/table.h"
#include <QPageLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using platform::Graphics;
using platform::InkReach;

namespace printing {

namespace {

const QString Logo = QStringLiteral("wht.pct");
const QString LogoMissing = QStringLiteral("Unable to locate Westhaven Logo");
const QString Board = QStringLiteral("WESTHAVEN SCHOOL BOARD");

const QString IntermediateRule =
    QString(40, QLatin1Char('_')) + QString(13, QLatin1Char(' ')) + QString(40, QLatin1Char('_'));
const QString PrimaryRule = QString(40, QLatin1Char('_')) + QString(16, QLatin1Char(' ')) + QString(40, QLatin1Char('_'));
QString signatureLabels(int blanks)
{
    return QStringLiteral("Teacher's Signature") + QString(blanks, QLatin1Char(' '))
           + QStringLiteral("Principal's / Vice-Principal's Signature");
}

// Where the card is drawn: its pages, the surface of the current page and the page origin.
struct Card {
    PageSource& pages;
    const ReportOptions& o;
    Graphics* g;
    qint32 X0;
    qint32 Y0;

    Card(PageSource& pages, const ReportOptions& o)
        : pages(pages), o(o), g(&pages.FirstPage()), X0(o.originX), Y0(o.originY)
    {
        StartCard(*g);
    }

    table& t() { return *qormod::tbl; }

    table& grid(const QString& name, qint32 rows, qint32 columns, qint32 top, qint32 left, qint32 defwidth)
    {
        return NextTable(name, rows, columns, top, left, defwidth);
    }

    void cell(const QString& text, qint32 row, qint32 column, bool bold = false, const QString& align = Left)
    {
        t().PrintToCell(text, row, column, bold, false, false, align, *g);
    }

    void logo(double x, double y, double size) { DrawDistrictLogo(*g, Logo, LogoMissing, X0 + x, Y0 + y, size, size); }

    // Every text of the written comments wraps at the page set-up's width less 116 points.
    double textWidth() const { return CardTextWidth(o); }

    // The attendance record: Sep to Jun and the year's total, when the figures are in; gives
    // its foot (top without figures).
    qint32 attendanceTable(qint32 top, bool boldCaption)
    {
        if (!o.attendance)
            return Y0 + top;
        table& tb = grid(QStringLiteral("AttendanceTable"), 3, 12, Y0 + top, X0 + 300, 24);
        tb.colwidth(1) = 20;
        tb.colwidth(12) = 28;
        tb.showlines = true;
        tb.font = QStringLiteral("Arial Narrow");
        tb.fontsize = 9;
        tb.header = true;
        tb.headertext = qormod::eSISAttendance ? QStringLiteral("Attendance Record")
                                               : QStringLiteral("Attendance Record - Student ID:")
                                                     + qormod::StudentID(qormod::WhichStudent);
        tb.headerfontsize = 9;
        tb.headerfontbold = boldCaption;
        tb.MakeTable(*g);
        static const char* const months[] = {"Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        for (qint32 c = 2; c <= 11; ++c)
            cell(QString::fromLatin1(months[c - 2]), 1, c, false, Centre);
        cell(QStringLiteral("Year"), 1, 12, false, Centre);
        cell(QStringLiteral("Abs"), 2, 1, false, Centre);
        cell(QStringLiteral("Lt"), 3, 1, false, Centre);
        const AttendanceFigures& f = *o.attendance;
        for (qint32 c = 2; c <= 11; ++c) {
            const qint32 month = c <= 5 ? c + 7 : c - 5;
            cell(WesthavenMonthFigure(f.absent.at(month)), 2, c, false, Centre);
            cell(WesthavenMonthFigure(f.late.at(month)), 3, c, false, Centre);
        }
        cell(platform::Str(f.absent.at(0)), 2, 12, false, Centre);
        cell(platform::Str(f.late.at(0)), 3, 12, false, Centre);
        return tb.top + tb.tableheight;
    }

    // The student's name and the written comments from (58, top) on the page being drawn,
    // page number page; the name goes lower only where its ink would come near what is drawn
    // above it (clear).
    qint32 comments(qint32 page, qint32 top, qint32 pageBottom, const ClearOf& clear)
    {
        Graphics& s = *g;
        s.TextFont = QStringLiteral("Times New Roman");
        s.TextSize = 16;
        s.Bold = true;
        const double nameLine =
            InkClearBaseline(s, Y0 + top, clear, s.WrapLines(qormod::Student, textWidth()).value(0));
        TextFlow flow(pages, s, page, o, {X0 + 58.0, nameLine, double(pageBottom), textWidth()});
        StudentNameLine(flow, qormod::TempReportFont, platform::Val(qormod::TempReportFontSize));
        WrittenReportStyle style;
        style.topicTextsAsBlocks = false;
        flow.WrittenReport(style);
        return flow.Page();
    }
};

QString studentGrade() { return qormod::StudentGrade(qormod::WhichStudent); }

// How low the ink of text drawn at baseline y in the surface's font and style reaches.
double inkFoot(const Graphics& g, const QString& text, double y)
{
    InkReach ink(g);
    ink.DrawString(text, 0, y, 0);
    return ink.bottom;
}

// Where a text (or a rule) set at y, its ink reaching above points over it, stands below ink
// reaching down to foot: at y where its ink stays TextClearance clear of foot there; else
// it moves down with what stands above it, which moved by moved points, keeping their
// distance, and further, to a whole point, where that does not keep it clear.
double placeBelow(double y, double above, double foot, double moved)
{
    const double clear = std::ceil(foot + TextClearance + above);
    return y >= clear ? y : std::max(y + moved, clear);
}

// The rows of the school data on s: the teacher's and the principal's names beside the grade
// and the year; the rows as a whole keep clear of the school's name above them.
void schoolRows(table& tb, Graphics& s)
{
    StaffRows(tb, s, QStringLiteral("School Year: ") + qormod::CustomYear, 1, -std::numeric_limits<double>::infinity());
}

// How far down the title and the student's name reach, and how far they moved down from
// their place.
struct HeadingFoot {
    double ink;
    double moved;
};

// The school data, the board's name and the report title with the student's name. Each
// stands at its place unless its ink would come within TextClearance of what stands above
// it (an accent under a descender, a name on more lines); then it moves down as far as keeps
// it clear, and what would then come nearer to it moves with it.
HeadingFoot intermediateHeading(Card& c)
{
    Graphics& g = *c.g;
    table& tb = c.grid(QStringLiteral("School data table"), 2, 2, c.Y0 + 66, c.X0 + 190, 150);
    tb.showlines = false;
    tb.header = true;
    tb.font = Arial;
    tb.fontsize = 10;
    tb.headerfont = Arial;
    tb.headerfontsize = 18;
    tb.headerfontbold = false;
    // The school's name stays on its line above the teacher's.
    FitHeader(tb, g, qormod::CustomSchool, 230 + 150 - 2);
    tb.colwidth(1) = 230;
    tb.MakeTable(g);
    // The rows measured aside first tell how far they move down below the school's name.
    const table laid = tb;
    InkReach rows(g);
    schoolRows(tb, rows);
    tb = laid;
    const double drop = std::max(0.0, std::ceil(tb.HeaderInkFoot(g) + TextClearance - rows.top));
    tb.top += qint32(drop);
    schoolRows(tb, g);

    g.TextFont = Arial;
    g.TextSize = 14;
    g.Bold = true;
    const double board = placeBelow(c.Y0 + 140, InkOf(g, Board).above, rows.bottom + drop, 0);
    g.DrawString(Board, c.X0 + 58, board);
    const double boardFoot = inkFoot(g, Board, board);
    const QString gradeTerm = studentGrade() + QStringLiteral("   Term ") + qormod::CustomTerm;
    const QString title = qormod::CustomFrench ? QStringLiteral("INTERMEDIATE FRENCH IMMERSION\nPROGRESS REPORT         GRADE ")
                                                     + gradeTerm
                                               : QStringLiteral("INTERMEDIATE PROGRESS REPORT       GRADE ") + gradeTerm;
    g.TextSize = 16;
    const double titleLine =
        placeBelow(c.Y0 + 156, InkOf(g, g.WrapLines(title, 0).value(0)).above, boardFoot, board - (c.Y0 + 140));
    // A name too long for the page's width is set smaller on its line, or cut.
    const CellText name = FitCellText(g, qormod::Student, c.textWidth(), qRound(g.TextHeight()));
    double foot = 0;
    if (name.size == g.TextSize) {
        const QString block = title + QLatin1Char('\n') + qormod::Student;
        g.DrawString(block, c.X0 + 58, titleLine);
        foot = inkFoot(g, block, titleLine);
    } else {
        g.DrawString(title, c.X0 + 58, titleLine);
        const double nameLine = titleLine + g.WrapLines(title, 0).size() * g.TextHeight();
        g.TextSize = name.size;
        const QString line = name.lines.join(QLatin1Char(' '));
        g.DrawString(line, c.X0 + 58, nameLine);
        foot = inkFoot(g, line, nameLine);
    }
    g.Bold = false;
    return {foot, titleLine - (c.Y0 + 156)};
}

// The grid of marks by subject and term from top, with its note; gives the grid's foot.
qint32 gradesTable(Card& c, qint32 top, qint32 lastSubject, const GradeMatrix& marks)
{
    Graphics& g = *c.g;
    table& tb = c.grid(QStringLiteral("grades table"), 1, 5, top, c.X0 + 76, 80);
    tb.showlines = true;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 10;
    tb.colwidth(1) = 160;
    tb.colwidth(5) = 60;
    tb.MakeTable(g);
    const char* const heads[] = {"Subject ", "Term One", "Term Two", "Term Three", "Final"};
    for (qint32 col = 1; col <= 5; ++col)
        c.cell(QString::fromLatin1(heads[col - 1]), 1, col, true, Centre);

    const auto eightColumns = [&](qint32 rows) {
        tb.top = tb.top + tb.tableheight;
        tb.rows = rows;
        tb.columns = 8;
        tb.colwidth = platform::Array<qint32>(9);
        tb.defwidth = 40;
        tb.colwidth(1) = 160;
        tb.colwidth(8) = 60;
    };
    eightColumns(1);
    tb.rowheight = qRound(g.StringHeight(QStringLiteral("W\nH\nE"), 50)) + 2;
    tb.MakeTable(g);
    const QString letter = QStringLiteral(" Letter\n Grade");
    const QString habits = QStringLiteral("  Work\n Habits/\n  Effort");
    for (qint32 col = 2; col <= 7; ++col)
        c.cell(col % 2 == 0 ? letter : habits, 1, col);
    c.cell(QStringLiteral("    Letter\n    Grade"), 1, 8);
    tb.rowheight = 0;

    // A grade-4 student outside French immersion takes no Core French: its row is left out
    // and the subjects below it move up.
    const bool dropCoreFrench = platform::Val(studentGrade()) == 4 && !qormod::CustomFrench;
    const auto dropped = [&](qint32 i) {
        return dropCoreFrench && platform::SameText(qormod::CustomSubject(i), QStringLiteral("Core French"));
    };
    qint32 rows = 0;
    for (qint32 i = 1; i <= lastSubject; ++i)
        if (!dropped(i))
            ++rows;
    eightColumns(rows);
    tb.rowheight = qRound(g.StringHeight(QStringLiteral("A"), 50)) + 4;
    tb.MakeTable(g);
    qint32 r = 0;
    for (qint32 i = 1; i <= lastSubject; ++i) {
        if (dropped(i))
            continue;
        ++r;
        const QString name = qormod::CustomSubject(i);
        // The full name would wrap onto the row below.
        c.cell(platform::SameText(name, QStringLiteral("Health and Careers Education"))
                   ? QStringLiteral(" Health and Careers Ed.")
                   : QStringLiteral(" ") + name,
               r, 1);
        for (qint32 col = 1; col <= 7; ++col)
            c.cell(marks[i][col], r, col + 1, false, Centre);
    }
    tb.rowheight = 0;

    c.grid(QStringLiteral("table footer: See Structured ..."), 1, 1, tb.top + tb.tableheight, tb.left, 450);
    tb.showlines = false;
    tb.font = QStringLiteral("Arial Narrow");
    tb.fontsize = 9;
    tb.MakeTable(g);
    c.cell(QStringLiteral("See Structured Written Comment if an asterisk (*) has been assigned.        NM = no mark "
                          "is assigned this term."),
           1, 1);
    g.TextSize = 10;
    g.TextFont = Arial;
    return tb.top + tb.tableheight;
}

// The legends of the letter grades and the work habits, and the frame of the final-term
// box; gives the frame's top.
qint32 legends(Card& c, qint32 gridFoot)
{
    Graphics& g = *c.g;
    // Below the grid however many subjects it has; with many subjects the gaps between the
    // legends shrink so the frame stays where the card's layout ends (768).
    const qint32 h = qRound(g.StringHeight(QStringLiteral(" "), 20));
    const qint32 t1 = std::max(c.Y0 + 410, gridFoot + 6);
    const double gaps = 20 + 20 + 10 + 30;
    const double room = c.Y0 + 768 - (t1 + 13 * h + 110);
    const double factor = room >= gaps ? 1.0 : std::max(0.0, room / gaps);
    const auto gap = [&](int points) { return qint32(points * factor); };

    table& tb = c.grid(QStringLiteral("Grades Expl. Header"), 1, 1, t1, c.X0 + 58, 450);
    tb.font = Arial;
    tb.fontsize = 10;
    tb.showlines = false;
    tb.MakeTable(g);
    c.cell(QStringLiteral("MINISTRY APPROVED LETTER GRADES") + QString(39, QLatin1Char(' '))
               + QStringLiteral("Number of pages _____"),
           1, 1, true);
    g.TextSize = 9;

    c.grid(QStringLiteral("Grades Explanation"), 9, 2, tb.top + tb.tableheight + gap(20), c.X0 + 58, 30);
    tb.fontsize = 9;
    tb.colwidth(2) = 440;
    tb.MakeTable(g);
    const char* const letters[] = {"A", "B", "C+", "C", "C-", "I", "F", "SG"};
    for (qint32 r = 1; r <= 8; ++r)
        c.cell(QString::fromLatin1(letters[r - 1]), r, 1, true);
    const char* const meanings[] = {
        "Excellent or outstanding performance",
        "Very good performance",
        "Good performance",
        "Satisfactory performance",
        "Minimally acceptable performance",
        "(In progress or Incomplete)  Not demonstrating minimally acceptable performance",
        "(Failed or Failing)  Has not demonstrated or is not demonstrating minimally acceptable performance",
        "Standing Granted.  Although completion of normal requirements is not possible, a sufficient level of",
        "performance has been attained to warrant the granting of standing.  * For final reports only.",
    };
    for (qint32 r = 1; r <= 9; ++r)
        c.cell(QString::fromLatin1(meanings[r - 1]), r, 2);

    c.grid(QStringLiteral("Work Habits Explanation Header"), 2, 1, tb.top + tb.tableheight + gap(20), c.X0 + 58, 465);
    tb.MakeTable(g);
    c.cell(QStringLiteral("WORKS HABITS/EFFORT"), 1, 1, true);
    c.cell(QStringLiteral("These symbols report the student's progress in each subject in relation to his/her own "
                          "work habits and effort."),
           2, 1);

    c.grid(QStringLiteral("Work Habits Explanation"), 1, 6, tb.top + tb.tableheight + gap(10), c.X0 + 58, 100);
    tb.colwidth(1) = tb.colwidth(3) = tb.colwidth(5) = 30;
    tb.MakeTable(g);
    c.cell(QStringLiteral("G"), 1, 1, true);
    c.cell(QStringLiteral("S"), 1, 3, true);
    c.cell(QStringLiteral("N"), 1, 5, true);
    c.cell(QStringLiteral("= Good"), 1, 2);
    c.cell(QStringLiteral("= Satisfactory"), 1, 4);
    c.cell(QStringLiteral("= Needs Improvement"), 1, 6);

    const qint32 frameTop = tb.top + tb.tableheight + gap(30);
    g.DrawRect(c.X0 + 50, frameTop, 486, 110);
    g.TextFont = Arial;
    g.TextSize = 12;
    return frameTop;
}

// The signature rule and labels at top, in the table's font of the moment.
void signatureLines(Card& c, const QString& name, qint32 top, qint32 left, const QString& rule, const QString& labels)
{
    table& tb = c.grid(name, 2, 1, top, left, 450);
    tb.showlines = false;
    tb.font = Arial;
    tb.fontsize = 9;
    tb.MakeTable(*c.g);
    c.cell(rule, 1, 1);
    c.cell(labels, 2, 1);
}

void finalTermBox(Card& c, qint32 frameTop)
{
    table& tb = c.grid(QStringLiteral("Final Term box"), 3, 1, frameTop + 10, c.X0 + 58, 450);
    tb.showlines = false;
    tb.font = Arial;
    tb.fontsize = 12;
    tb.MakeTable(*c.g);
    c.cell(QStringLiteral("FINAL TERM"), 1, 1, true);
    c.cell(WesthavenAssignmentLine(), 3, 1);
    c.g->TextSize = 9;
    signatureLines(c, QStringLiteral("Signature lines"), tb.top + tb.tableheight + 20, c.X0 + 58, IntermediateRule,
                   signatureLabels(61));
}

// Page 2 of the intermediate card: its signature lines, logo and header; gives what the
// writing below them keeps clear of.
ClearOf pageTwo(Card& c)
{
    c.g = &c.pages.NextPage();
    Graphics& g = *c.g;
    g.ForeColor = Qt::black;
    g.TextFont = Arial;
    g.TextSize = 9;
    g.Bold = g.Italic = g.Underline = false;
    signatureLines(c, QStringLiteral("P. 2 Signature lines"), c.Y0 + 710, c.X0 + 58, IntermediateRule,
                   signatureLabels(61));
    c.logo(48, 42, 50);

    table& tb = c.grid(QStringLiteral("Page 2 header info"), 2, 1, c.Y0 + 40, c.X0 + 100, 200);
    tb.showlines = false;
    tb.header = true;
    tb.headertext = Board + QStringLiteral("     ");
    tb.headerfont = Arial;
    tb.headerfontsize = 12;
    tb.headerfontbold = true;
    tb.font = Arial;
    tb.fontsize = 16;
    tb.MakeTable(g);
    c.cell(QStringLiteral("STRUCTURED WRITTEN"), 1, 1, true);
    c.cell(QStringLiteral("REPORT - Term ") + qormod::CustomTerm, 2, 1, true);
    return ClearOf().Below(c.Y0 + 42 + 50, TextClearance).Below(tb.top + tb.tableheight, InkClearance);
}

} // namespace

QString WesthavenAssignmentLine()
{
    if (qormod::CustomTerm == QLatin1String("3") && !qormod::PSRGrade.isEmpty() && !qormod::PSRYear.isEmpty())
        return QStringLiteral("Assigned to Grade ") + qormod::PSRGrade + QStringLiteral("   June, ") + qormod::PSRYear;
    return QStringLiteral("Assigned to Grade ______   June, ______");
}

QString WesthavenMonthFigure(double value) { return AttendanceFigure(value); }

qint32 MakeReportWesthavenInt(PageSource& pages, const ReportOptions& o)
{
    return GuardedCard(o, "MakeReportWesthavenInt", [&]() -> qint32 {
        const qint32 lastSubject = LastSubject();
        const GradeMatrix marks = GatherGrades(lastSubject, o.grades);

        Card c(pages, o);
        c.logo(58, 42, 70);
        const HeadingFoot heading = intermediateHeading(c);
        if (!platform::SameText(qormod::CustomDefault, QStringLiteral("Intermediate")))
            return 1;
        c.g->TextFont = Arial;
        c.g->TextSize = 10;
        // The grid's rules keep clear of a heading moved down.
        const qint32 grid = qint32(placeBelow(c.Y0 + 200, 0, heading.ink, heading.moved));
        const qint32 foot = gradesTable(c, grid, lastSubject, marks);
        finalTermBox(c, legends(c, foot));
        ClearOf header = pageTwo(c);
        const qint32 attendance = c.attendanceTable(40, false);
        return c.comments(2, 105, c.Y0 + 676, header.Below(attendance, InkClearance));
    });
}

qint32 MakeReportWesthavenPri(PageSource& pages, const ReportOptions& o)
{
    return GuardedCard(o, "MakeReportWesthavenPri", [&]() -> qint32 {
        Card c(pages, o);
        qint32 pageBottom = c.Y0 + 676;
        c.logo(48, 42, 50);
        Graphics& g = *c.g;
        g.TextFont = QStringLiteral("arial");
        g.TextSize = 14;
        g.DrawString(Board, c.X0 + 100, c.Y0 + 55, 300);
        g.TextSize = 11;
        g.DrawString(QStringLiteral("Number of Pages  _____"), c.X0 + 400, c.Y0 + 55, 200);
        g.TextSize = 16;
        g.Bold = true;
        const QString gradeTerm = studentGrade() + QStringLiteral("   Term ") + qormod::CustomTerm;
        g.DrawString(qormod::CustomFrench
                         ? QStringLiteral("PRIMARY FRENCH IMMERSION\nPROGRESS REPORT     GRADE ") + gradeTerm
                         : QStringLiteral("PRIMARY PROGRESS REPORT     GRADE ") + gradeTerm,
                     c.X0 + 100, c.Y0 + 75, 450);
        g.Bold = false;

        table& tb = c.grid(QStringLiteral("School data table"), 3, 2, c.Y0 + 100, c.X0 + 48, 130);
        tb.showlines = false;
        tb.header = true;
        tb.headerfont = Arial;
        tb.headerfontsize = 12;
        tb.headerfontbold = true;
        // The school's name stays on its line, clear of the attendance record beside it.
        const double centre = 48 + (150 + 130) / 2.0;
        FitHeader(tb, g, qormod::CustomSchool, o.attendance ? 2 * (300 - centre) - 4 : 150 + 130 - 2);
        tb.font = Arial;
        tb.fontsize = 9;
        tb.colwidth(1) = 150;
        tb.MakeTable(g);
        StaffRows(tb, g, QStringLiteral("Year: ") + qormod::CustomYear, 2, tb.HeaderInkFoot(g));
        const qint32 schoolFoot = tb.top + tb.tableheight;

        // The rule under the heading stays clear of the school data.
        const qint32 rule = std::max(c.Y0 + 150, schoolFoot + 2);
        const qint32 foot = std::max({schoolFoot, c.attendanceTable(100, true), rule});
        g.DrawLine(c.X0 + 48, rule, c.X0 + 588, rule);

        if (qormod::CustomTerm == QLatin1String("3") && !qormod::LACESL) {
            pageBottom = c.Y0 + 670;
            g.TextFont = Arial;
            g.DrawLine(c.X0 + 48, c.Y0 + 675, c.X0 + 588, c.Y0 + 675);
            g.TextSize = 12;
            g.DrawString(WesthavenAssignmentLine(), c.X0 + 48, c.Y0 + 688, 500);
        }
        tb.header = false;
        signatureLines(c, QStringLiteral("Signature lines"), c.Y0 + 713, c.X0 + 48, PrimaryRule, signatureLabels(64));
        return c.comments(1, 165, pageBottom, ClearOf().Below(foot, InkClearance));
    });
}

} // namespace printing
