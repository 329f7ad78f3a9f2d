#include "printing/alderbrook.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "printing/districtflow.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <algorithm>

using platform::Graphics;

namespace printing {

namespace {

// Gives the foot of its last line.
double heading(Graphics& g, qint32 X0, qint32 Y0)
{
    g.TextFont = Arial;
    g.Bold = false;
    struct Line {
        const char* text;
        double size;
        bool italic;
        qint32 x, y, width;
    };
    for (const Line& l : {Line{"BOARD OF EDUCATION", 10, false, 100, 57, 300}, Line{"ALDERBROOK", 20, false, 100, 75, 300},
                          Line{"SCHOOL DISTRICT 97", 10, false, 100, 85, 300},
                          Line{"Structured Written Comments", 24, false, 50, 120, 350},
                          Line{"Parents may wish to keep this form with their records.", 11, true, 50, 134, 300}}) {
        g.TextSize = l.size;
        g.Italic = l.italic;
        g.DrawString(QString::fromLatin1(l.text), X0 + l.x, Y0 + l.y, l.width);
    }
    const double foot = Y0 + 134 + g.TextDescent();
    g.Italic = false;
    return foot;
}

// Three empty boxes with a shadow from top down, filled in by hand on the printed form; gives
// their foot.
double planBoxes(Graphics& g, qint32 X0, qint32 top)
{
    const char* const labels[] = {"Individual Education Plan (IEP)", "Annual Education Plan (AIP)", "Student Learning Plan"};
    g.TextSize = 10;
    for (qint32 k = 0; k < 3; ++k) {
        g.ForeColor = Qt::black;
        g.FillRect(X0 + 425, top + 1 + 11 * k, 10, 10);
        g.ForeColor = Qt::white;
        g.FillRect(X0 + 424, top + 11 * k, 10, 10);
        g.ForeColor = Qt::black;
        g.DrawRect(X0 + 424, top + 11 * k, 10, 10);
        g.DrawString(QString::fromLatin1(labels[k]), X0 + 442, top + 9 + 11 * k, 180);
    }
    return std::max<double>(top + 1 + 22 + 10, top + 9 + 22 + g.TextDescent());
}

// Gives the block's foot.
double dataBlock(Graphics& g, qint32 X0, qint32 Y0)
{
    table& tb = NextTable(QStringLiteral("School data table"), 5, 1, Y0 + 48, X0 + 400, 180);
    tb.showlines = false;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 11;
    tb.headerfont = Arial;
    tb.headerfontbold = true;
    tb.headerfontsize = 11;
    tb.rowheight = 0;
    tb.colwidth(1) = 180;
    tb.MakeTable(g);
    const qint32 i = qormod::WhichStudent;
    const QString left = QStringLiteral("left");
    // A name on two lines moves the rows below it down.
    tb.top += tb.PrintName(qormod::StudentSurname(i) + QStringLiteral(", ") + qormod::StudentFirstname(i), 1, 1, true,
                           left, g);
    tb.PrintToCell(QStringLiteral("Grade ") + qormod::StudentGrade(i) + QStringLiteral("   Year ") + qormod::CustomYear,
                   2, 1, false, false, false, left, g);
    tb.top += tb.PrintName(QStringLiteral("Teacher(s): ") + qormod::CustomTeacher, 3, 1, false, left, g);
    tb.PrintToCell(qormod::CustomSchool, 4, 1, false, false, false, left, g);
    tb.PrintToCell(AlderbrookReportPeriod(qormod::CustomTerm, qormod::CustomYear), 5, 1, false, false, false, left, g);
    return tb.top + tb.tableheight;
}

void initialsLines(Graphics& g, qint32 X0, qint32 Y0)
{
    table& tb = NextTable(QStringLiteral("Signature lines"), 2, 3, Y0 + 713, X0 + 48, 170);
    tb.showlines = false;
    tb.header = false;
    tb.font = Arial;
    tb.fontsize = 9;
    // Measured in its own 9 points, not in the row height the data block left.
    tb.rowheight = 0;
    tb.MakeTable(g);
    const QString left = QStringLiteral("left"), centre = QStringLiteral("centre"), right = QStringLiteral("right");
    tb.PrintToCell(QString(14, QLatin1Char('_')), 1, 1, false, false, false, left, g);
    tb.PrintToCell(QString(25, QLatin1Char('_')), 1, 2, false, false, false, centre, g);
    tb.PrintToCell(QString(14, QLatin1Char('_')), 1, 3, false, false, false, right, g);
    tb.PrintToCell(QStringLiteral("Teacher's Initials"), 2, 1, false, true, false, left, g);
    tb.PrintToCell(QStringLiteral("Date"), 2, 2, false, true, false, centre, g);
    tb.PrintToCell(QStringLiteral("Principal's Initials"), 2, 3, false, true, false, right, g);
}

} // namespace

QString AlderbrookReportPeriod(const QString& term, const QString& year)
{
    switch (qint32(platform::Val(term))) {
    case 1:
        return QStringLiteral("Report period ending Nov. ") + year.left(4);
    case 2:
        return QStringLiteral("Report period ending Mar. ") + year.right(4);
    case 3:
        return QStringLiteral("Report period ending June. ") + year.right(4);
    default:
        return QString();
    }
}

// The form is always the primary report of its district; the class's report type is left
// as the teacher set it.
qint32 MakeReportAlderbrook(PageSource& pages, const ReportOptions& o)
{
    return GuardedCard(o, "MakeReportAlderbrook", [&]() -> qint32 {
        Graphics& g = pages.FirstPage();
        StartCard(g);
        const qint32 X0 = o.originX, Y0 = o.originY;
        DrawDistrictLogo(g, QStringLiteral("alderbrook.pct"), QStringLiteral("Unable to locate Alderbrook Logo"), X0 + 48,
                         Y0 + 42, 50, 50);
        const double headingFoot = heading(g, X0, Y0);
        // The plan boxes stand at 116, lower where a name on two lines makes the data block
        // above them longer.
        const double dataFoot = dataBlock(g, X0, Y0);
        const double boxesFoot = planBoxes(g, X0, std::max<qint32>(Y0 + 116, dataFoot + 3));
        initialsLines(g, X0, Y0);

        g.Bold = g.Italic = g.Underline = false;
        g.TextFont = qormod::TempReportFont;
        g.TextSize = platform::Val(qormod::TempReportFontSize);
        // The writing starts at 165, lower only where the ink of a large report font would
        // reach up near the heading, the plan boxes' labels or the data block.
        FlowFrame frame{X0 + 58.0, Y0 + 165.0, Y0 + 676.0, CardTextWidth(o)};
        frame.clearOf.Below(headingFoot, TextClearance).Below(boxesFoot, TextClearance).Below(dataFoot, InkClearance);
        TextFlow flow(pages, g, 1, o, frame);
        flow.WrittenReport(WrittenReportStyle{});
        return flow.Page();
    });
}

} // namespace printing
