#include "printing/tvj.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/districtflow.h"
#include "printing/westhaven.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <QPageLayout>
#include <algorithm>
#include <limits>

using platform::Graphics;

namespace printing {

namespace {

bool isType(const char* type) { return qormod::CustomDefault.compare(QLatin1String(type), Qt::CaseInsensitive) == 0; }

void cell(Graphics& g, const QString& text, qint32 row, qint32 column, bool bold = false, const QString& align = Left,
          bool underline = false)
{
    qormod::tbl->PrintToCell(text, row, column, bold, false, underline, align, g);
}

// The student's name, grade, division and teacher in a row; gives its foot.
qint32 studentData(Graphics& g, qint32 X0, qint32 Y0)
{
    table& tb = NextTable(QStringLiteral("Student data table"), 1, 4, Y0 + 110, X0 + 40, 80);
    tb.showlines = false;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 11;
    tb.rowheight = 0;
    tb.colwidth(1) = 150;
    tb.colwidth(3) = 60;
    tb.colwidth(4) = 190;
    tb.MakeTable(g);
    // Its particles are known by their small letters before the name is set in capitals.
    const QString studentLine = KeepNameParticles(qormod::Student).toUpper();
    const QString teacherLine = QStringLiteral("TEACHER: ") + qormod::CustomTeacher;
    // The child's name takes the largest size it fits, never smaller for the teacher's; the
    // teacher's is set no larger than it.
    const double size = tb.FitName(studentLine, 1, true, g).size;
    const qint32 student = tb.PrintName(studentLine, 1, 1, true, Left, g, -std::numeric_limits<double>::infinity(),
                                        nullptr, size);
    cell(g, QStringLiteral("GRADE: ") + qormod::CustomGrade, 1, 2, true);
    cell(g, QStringLiteral("DIV: ") + qormod::CustomDivision, 1, 3, true);
    const qint32 teacher = tb.PrintName(teacherLine, 1, 4, true, Left, g, -std::numeric_limits<double>::infinity(),
                                        nullptr, size);
    return tb.top + tb.tableheight + std::max(student, teacher);
}

// The grey header row and one row per subject slot up to the last named; gives the foot.
qint32 gradesTable(Graphics& g, qint32 X0, qint32 top, qint32 subjects, const GradeMatrix& marks)
{
    g.TextFont = Narrow;
    g.TextSize = 10;
    table& tb = NextTable(QStringLiteral("grades table"), 1, 5, top, X0 + 40, 80);
    tb.showlines = true;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 10;
    tb.colwidth(1) = 120;
    tb.colwidth(5) = 40;
    tb.rowheight = qRound(g.StringHeight(QStringLiteral("T\nG"), 50)) + 5;
    tb.MakeTable(g);
    for (qint32 c = 1; c <= 5; ++c)
        tb.ShadeCell(1, c, g);
    const QString effort = QStringLiteral("\n   Grade        Effort");
    cell(g, QStringLiteral("\nSUBJECT"), 1, 1, true);
    cell(g, QStringLiteral("           TERM 1") + effort, 1, 2);
    cell(g, QStringLiteral("            TERM 2") + effort, 1, 3);
    cell(g, QStringLiteral("           TERM 3") + effort, 1, 4);
    cell(g, QStringLiteral("    FINAL\n   GRADE"), 1, 5);

    const qint32 body = tb.top + tb.tableheight - 1;
    if (subjects == 0)
        return tb.top + tb.tableheight;
    NextTable(QStringLiteral("grades table"), subjects, 8, body, X0 + 40, 40);
    tb.colwidth(1) = 120;
    tb.colwidth(8) = 40;
    tb.rowheight = qRound(g.StringHeight(QStringLiteral("A"), 50)) + 4;
    tb.MakeTable(g);
    for (qint32 d = 1; d <= subjects; ++d) {
        cell(g, QStringLiteral(" ") + qormod::CustomSubject(d), d, 1);
        for (qint32 c = 1; c <= 7; ++c)
            cell(g, marks[d][c], d, c + 1, false, Centre);
    }
    tb.rowheight = 0;
    return tb.top + tb.tableheight;
}

// The grading-code and effort-code legends in their box beside the grades, from top; gives
// the box's foot.
qint32 legends(Graphics& g, qint32 X0, qint32 top)
{
    g.TextSize = 9;
    g.TextFont = Narrow;
    table& tb = NextTable(QStringLiteral("Grades Expl. Header"), 9, 2, top, X0 + 442, 20);
    tb.showlines = false;
    tb.header = false;
    tb.font = Narrow;
    tb.fontsize = 9;
    tb.rowheight = 0;
    tb.colwidth(2) = 85;
    tb.MakeTable(g);
    for (qint32 r = 1; r <= 9; ++r)
        for (qint32 c = 1; c <= 2; ++c)
            tb.ShadeCell(r, c, g);
    cell(g, QStringLiteral("  GRADING CODE  "), 1, 2, true, Left, true);
    const char* const codes[][2] = {{"  A", "= Excellent"},      {"  B", "= Very Good"},
                                    {"  C+", "= Good"},          {"  C", "= Satisfactory"},
                                    {"  C-", "= Minimally Acceptable"}, {"  I", "= Incomplete"},
                                    {"  M", "= Modified"},       {"  SG", "= Standing Granted"}};
    for (qint32 r = 2; r <= 9; ++r) {
        cell(g, QString::fromLatin1(codes[r - 2][0]), r, 1);
        cell(g, QString::fromLatin1(codes[r - 2][1]), r, 2);
    }

    NextTable(QStringLiteral("Work Habits Explanation Header"), 4, 2, tb.top + tb.tableheight + 1, X0 + 442, 20);
    tb.colwidth(2) = 85;
    tb.MakeTable(g);
    cell(g, QStringLiteral("  EFFORT CODE  "), 1, 2, true, Left, true);
    const char* const efforts[][2] = {{"  G", "= Good"}, {"  S", "= Satisfactory"}, {"  N", "= Needs Improvement"}};
    for (qint32 r = 2; r <= 4; ++r) {
        cell(g, QString::fromLatin1(efforts[r - 2][0]), r, 1);
        cell(g, QString::fromLatin1(efforts[r - 2][1]), r, 2);
    }
    // The box grows with the legends when a line of the face is taller than 12 points.
    const qint32 foot = tb.top + tb.tableheight;
    const qint32 height = std::max(158, foot + 1 - top);
    g.DrawRect(X0 + 442, top, tb.tablewidth + 1, height);
    return top + height;
}

// A topic's title as a grey band the width of the page, the title bold in it.
void titleBand(TextFlow& flow, const QString& title)
{
    Graphics& g = flow.g();
    const QString measured = qormod::TempReportBlanks ? title : QStringLiteral("\n") + title;
    g.Bold = true;
    flow.Fit(g.StringHeight(measured, flow.Frame().textWidth));
    Graphics& s = flow.g();
    s.Bold = true;
    const qint32 top =
        qRound(flow.y + (qormod::TempReportBlanks ? 0.0 : s.StringHeight(QStringLiteral("A"), 50)));
    table& tb = NextTable(QStringLiteral("topic name") + measured, 1, 1, top, qRound(flow.Frame().x), 515);
    tb.showlines = false;
    tb.header = false;
    tb.font = qormod::TempReportFont;
    tb.fontsize = qint32(platform::Val(qormod::TempReportFontSize));
    // One line of the report font, or as many as a long title wraps to.
    const qint32 oneLine = qRound(s.StringHeight(QStringLiteral(" "), 20));
    tb.rowheight = std::max(oneLine, qRound(s.StringHeight(title, 515 - 4)));
    tb.MakeTable(s);
    tb.ShadeCell(1, 1, s);
    tb.PrintToCell(title, 1, 1, true, false, false, Left, s);
    // The title's last line, on the baseline the cell gives it, may reach below the band.
    s.Bold = true;
    const QStringList lines = s.WrapLines(title, 515);
    const double lastBaseline = tb.top + oneLine - 2 + (lines.size() - 1) * s.TextHeight();
    const double titleFoot = lastBaseline + InkOf(s, lines.value(lines.size() - 1)).below;
    s.Bold = false;
    // The next line's baseline 10 points below the band, lower only where its ink would
    // reach into the band or come within a text's clearance of its title.
    const qint32 foot = tb.top + tb.tableheight;
    flow.y = foot + 10;
    flow.drawnTo = foot;
    flow.clearOf = ClearOf().Below(foot, InkClearance).Below(titleFoot, TextClearance);
}

// The attendance record, the third-term blocks and the signature lines.
void closingBlocks(TextFlow& flow, const ReportOptions& o)
{
    const double x = flow.Frame().x;
    if (o.attendance) {
        Graphics& g = flow.g();
        table& tb = NextTable(QStringLiteral("AttendanceTable"), 3, 12, qRound(flow.y), qRound(x), 43);
        tb.showlines = true;
        tb.font = Narrow;
        tb.fontsize = 9;
        tb.rowheight = 0;
        // The caption gets a band of its own, bold, in the table's face.
        tb.header = true;
        tb.headerfont = Narrow;
        tb.headerfontbold = true;
        tb.headerfontsize = 9;
        tb.headertext = QStringLiteral("Attendance Record - Student ID:") + qormod::StudentID(qormod::WhichStudent)
                        + QStringLiteral("  ") + qormod::Student;
        tb.MakeTable(g);
        static const char* const months[] = {"Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        for (qint32 m = 1; m <= 10; ++m)
            cell(g, QString::fromLatin1(months[m - 1]), 1, m + 1, true, Centre);
        cell(g, QStringLiteral("Total"), 1, 12, true, Centre);
        cell(g, QStringLiteral("Absent"), 2, 1, true, Centre);
        cell(g, QStringLiteral("Late"), 3, 1, true, Centre);
        const AttendanceFigures& f = *o.attendance;
        for (qint32 m = 1; m <= 10; ++m) {
            cell(g, AttendanceFigure(f.absent.at(m)), 2, m + 1, false, Centre);
            cell(g, AttendanceFigure(f.late.at(m)), 3, m + 1, false, Centre);
        }
        cell(g, platform::Str(f.absent.at(0)), 2, 12, false, Centre);
        cell(g, platform::Str(f.late.at(0)), 3, 12, false, Centre);
        tb.header = false;
        flow.y = tb.top + tb.tableheight;
    }
    flow.y += 20;

    if (qormod::CustomTerm == QLatin1String("3")) {
        if (isType("Primary")) {
            flow.Fit(72);
            Graphics& g = flow.g();
            g.TextFont = Arial;
            g.DrawLine(x, flow.y, x + 515, flow.y);
            flow.y += 12;
            g.TextSize = 9;
            g.Bold = true;
            g.DrawString(QStringLiteral("The following comment has been recorded on your child's permanent student record:"),
                         x, flow.y, 515);
            g.Bold = false;
            flow.y += 12;
            g.TextSize = 10;
            // A comment of many lines pushes the grade line down instead of running into it.
            const double comment = g.StringHeight(qormod::PSRComment1, 515);
            g.DrawString(qormod::PSRComment1, x, flow.y, 515);
            g.TextSize = 12;
            flow.y += std::max(0.0, comment + 16 - 28);
        }
        flow.y += 28;
        Graphics& before = flow.g();
        const double lineHeight = before.TextHeight();
        if (flow.Frame().bottom < flow.y + lineHeight) {
            const QString face = before.TextFont;
            const double size = before.TextSize;
            flow.NextReportPage();
            flow.g().TextFont = face;
            flow.g().TextSize = size;
        }
        flow.g().DrawString(WesthavenAssignmentLine(), x, flow.y, 500);
        flow.y += 20;
    }

    Graphics& g = flow.g();
    flow.Fit(2 * g.StringHeight(QStringLiteral("A"), 50));
    flow.g().TextSize = 9;
    table& tb = NextTable(QStringLiteral("Signature lines"), 2, 2, qRound(flow.y), o.originX + 58, 225);
    tb.showlines = false;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 9;
    tb.rowheight = 0;
    tb.MakeTable(flow.g());
    const QString rule(40, QLatin1Char('_'));
    cell(flow.g(), rule, 1, 1);
    cell(flow.g(), rule, 1, 2);
    cell(flow.g(), QStringLiteral("Teacher's Signature"), 2, 1);
    cell(flow.g(), QStringLiteral("Principal's Signature"), 2, 2);
}

} // namespace

QString TvjPageLine(Graphics& g, double room, double wider, qint32 page)
{
    const QString name = qormod::Student.toUpper();
    // The size and the cut are those of page 10's line on every page, whatever digits its
    // number has, so that the header looks the same on each.
    const QString widestNumber = QString::number(std::max(page, 10));
    const bool bold = g.Bold;
    const double size = g.TextSize;
    g.Bold = true;
    // Whether the whole line stands in width at the surface's size or smaller, down to
    // smallest; the surface is left at the size tried last.
    const auto fits = [&](double width, double smallest) {
        const QString line = name + QStringLiteral(" ... Page ") + widestNumber;
        g.TextSize = size;
        while (g.StringWidth(line) > width && g.TextSize > smallest)
            g.TextSize = std::max(smallest, g.TextSize - 0.5);
        return g.StringWidth(line) <= width;
    };
    // A cut name ends in its own ellipsis: the page number follows it without another.
    const QString after = QStringLiteral(" Page ") + QString::number(page);
    const QString line = fits(room, ReadableNameType) || fits(wider, ReadableNameType) || fits(wider, SmallestCellType)
                             ? name + QStringLiteral(" ... Page ") + QString::number(page)
                             : CutWithEllipsis(g, name, wider, QStringLiteral(" Page ") + widestNumber) + after;
    g.Bold = bold;
    return line;
}

qint32 MakeReportTVJ(PageSource& pages, const ReportOptions& o)
{
    return GuardedCard(o, "MakeReportTVJ", [&]() -> qint32 {
        const qint32 subjects = LastSubject();
        const GradeMatrix marks = GatherGrades(subjects, o.grades);

        Graphics& g = pages.FirstPage();
        StartCard(g);
        const qint32 X0 = o.originX, Y0 = o.originY;
        const double paperHeight =
            qormod::PageSetup ? qormod::PageSetup->fullRect(QPageLayout::Point).height() : 792.0;
        const double bottom = qRound(paperHeight) + Y0 - 50;

        DrawDistrictLogo(g, QStringLiteral("tvj.pct"), QStringLiteral("Unable to locate T.V.J. Logo"), X0 + 50, Y0 + 42,
                         50, 50);
        DrawTvjTitleBlock(g, Y0, X0, QStringLiteral("TERM ") + qormod::CustomTerm + QStringLiteral(", ") + qormod::CustomYear);
        const qint32 dataFoot = studentData(g, X0, Y0);
        // The writing starts below the lowest table or box of the heading.
        qint32 foot = dataFoot;
        if (isType("Intermediate")) {
            // The grades and the legends box keep clear of the descenders of the student's row.
            const qint32 below = dataFoot + 3;
            const qint32 grid = gradesTable(g, X0, below, subjects, marks);
            foot = std::max(grid, legends(g, X0, std::max(Y0 + 123, below)));
        }

        g.Bold = g.Italic = g.Underline = false;
        g.TextFont = qormod::TempReportFont;
        g.TextSize = platform::Val(qormod::TempReportFontSize);
        TextFlow flow(pages, g, 1, o,
                      {X0 + 40.0, foot + 10.0, bottom, CardTextWidth(o), double(foot), double(foot)});
        WrittenReportStyle style;
        style.topicTextsAsBlocks = false;
        style.title = titleBand;
        flow.WrittenReport(style);

        // Room for the attendance record.
        flow.Space(15);
        flow.g().TextFont = Narrow;
        flow.g().TextSize = 9;
        flow.Fit(4 * flow.g().StringHeight(QStringLiteral("A"), 50));
        flow.g().TextFont = Narrow;
        flow.g().TextSize = 9;
        closingBlocks(flow, o);
        return flow.Page();
    });
}

} // namespace printing
