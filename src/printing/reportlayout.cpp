#include "printing/reportlayout.h"
#include "printing/districtflow.h"
#include "printing/alderbrook.h"
#include "printing/fenmark.h"
#include "printing/tvj.h"
#include "printing/westhaven.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "text/rtfform.h"
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRectF>
#include <QtMath>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>

using platform::Graphics;

namespace printing {

Graphics& SurfacePages::FirstPage() { return g; }

Graphics& SurfacePages::NextPage()
{
    g.NextPage();
    return g;
}

Generator ChooseGenerator()
{
    if (!qormod::Custom)
        return Generator::Generic;
    const QString district = qormod::District.toLower();
    if (district == QLatin1String("fenmark"))
        return qormod::LACESL ? Generator::None : Generator::Fenmark2;
    if (district == QLatin1String("westhaven")) {
        if (qormod::LACESL)
            return Generator::None;
        return qormod::CustomDefault.compare(QLatin1String("primary"), Qt::CaseInsensitive) == 0
                   ? Generator::WesthavenPri
                   : Generator::WesthavenInt;
    }
    if (district == QLatin1String("alderbrook"))
        return Generator::Alderbrook;
    if (district == QLatin1String("tvj"))
        return Generator::TVJ;
    return Generator::None;
}

PageCounter CountPages(qint32 page, qint32 pages)
{
    PageCounter c;
    c.text = QStringLiteral("Page %1/ %2").arg(page).arg(pages);
    if (pages == 1)
        return c;
    c.previous = page != 1;
    c.next = page != pages;
    c.pellowWarning = pages > 2 && qormod::District.compare(QLatin1String("pellow"), Qt::CaseInsensitive) == 0;
    return c;
}

PageCounter CountingPages(qint32 page)
{
    PageCounter c;
    c.text = QStringLiteral("Page %1").arg(page);
    c.previous = page != 1;
    c.next = true;
    return c;
}

QString PellowWarningText()
{
    const QString twoCr = QStringLiteral("\r\r");
    return QStringLiteral("Warning: This report is more than two pages.") + twoCr
           + QStringLiteral("You can try 'Remove Blank Lines' to save some lines,") + twoCr
           + QStringLiteral("or you may need to reduce the number of selected comments.");
}

namespace {

// Removes every copy of marker (any case); true when there was one.
bool takeMarker(QString& field, const QString& marker)
{
    if (!field.contains(marker, Qt::CaseInsensitive))
        return false;
    field.remove(marker, Qt::CaseInsensitive);
    return true;
}

// The report print window makes the shared table when it opens; a layout drawn without
// the window makes it here.
table& sharedTable()
{
    if (!qormod::tbl)
        qormod::tbl = qormod::New<table>();
    return *qormod::tbl;
}

} // namespace

QList<CommentField> CommentFields(const QStringList& comments)
{
    QString joined;
    for (const QString& comment : comments) {
        if (comment.startsWith(QLatin1Char('~')))
            joined += QLatin1Char(' ') + comment.mid(1);
        else
            joined += QLatin1Char('\r') + comment;
    }
    QList<CommentField> fields;
    if (joined.isEmpty())
        return fields;
    const QStringList pieces = joined.split(QLatin1Char('\r'));
    for (int j = 0; j < pieces.size(); ++j) {
        CommentField f{pieces.at(j)};
        if (f.text.contains(QLatin1String("[x]"), Qt::CaseInsensitive))
            break;
        if (takeMarker(f.text, QStringLiteral("[b]")))
            f.bold = true;
        else if (takeMarker(f.text, QStringLiteral("[i]")))
            f.italic = true;
        else if (takeMarker(f.text, QStringLiteral("[bi]")))
            f.bold = f.italic = true;
        if (j > 0 && f.text.isEmpty())
            f.text = QStringLiteral("\n");
        f.text = BigBullets(f.text);
        fields.append(f);
    }
    return fields;
}

namespace {

// Sets up the shared table for one header table of a continuation page: columns and rows,
// no grid, the cell font, its place, and every column width but those given taking defwidth.
table& headerTable(const QString& name, qint32 columns, bool header, qint32 fontsize, qint32 top, qint32 left,
                   qint32 defwidth)
{
    table& t = sharedTable();
    t.name = name;
    t.columns = columns;
    t.rows = 1;
    t.showlines = false;
    t.header = header;
    t.font = QStringLiteral("Arial");
    t.fontsize = fontsize;
    t.top = top;
    t.left = left;
    t.defwidth = defwidth;
    t.colwidth = platform::Array<qint32>(columns + 1);
    return t;
}

// The TVJ continuation header's term line.
void drawTvjTitle(Graphics& g, qint32 top, qint32 left)
{
    const QString type = qormod::CustomDefault;
    QString term;
    if (type.compare(QLatin1String("primary"), Qt::CaseInsensitive) == 0)
        term = QStringLiteral("(Grades K - 3) FOR TERM ");
    else if (type.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        term = QStringLiteral("FOR TERM ");
    else
        term = QStringLiteral("(Grades 4 - 7) FOR TERM ");
    DrawTvjTitleBlock(g, top, left, term + qormod::CustomTerm);
}

// Prints the line naming page and the student (pageLine gives it for a page number) into t's
// one cell, its ink clear of inkAbove. A line too long for the cell runs on to the writing's
// right edge, as nothing stands beside it, so that a long name keeps one line at the header's
// size. Every page's line takes the form page 10's takes (its size, and its lines broken after
// the same words), whatever digits its number has (up to 99), so that the header looks the
// same on each. Gives how far it moves the header's foot down.
qint32 pageNameLine(Graphics& g, table& t, qint32 page, const std::function<QString(qint32)>& pageLine, qint32 left,
                    double inkAbove)
{
    const QString line = pageLine(page);
    const QString widest = pageLine(std::max(page, 10));
    const platform::Array<qint32> widths = t.colwidth;
    if (g.StringWidth(widest) > t.colwidth(1) - 2)
        t.colwidth(1) = std::max(t.colwidth(1), left + g.Width() - 58 - t.left);
    const NameFit form = t.FitName(widest, 1, false, g);
    // The lines differ only in the number, which stands on the first.
    QStringList lines = form.lines;
    lines.first() = KeepNameParticles(line).left(lines.first().size() - (widest.size() - line.size()));
    const qint32 below =
        t.PrintName(lines.join(QLatin1Char('\n')), 1, 1, false, QStringLiteral("left"), g, inkAbove, nullptr, form.size);
    t.colwidth = widths;
    return below;
}

// Gives what the writing below the header keeps clear of: its last table and its logo.
ClearOf drawHeader(Graphics& g, qint32 page, qint32 top, qint32 left, qint32 wf)
{
    const QString n = QString::number(page);
    const QString pageName = QStringLiteral("Page ") + n + QStringLiteral(" header info");
    const auto pageLine = [](qint32 number) {
        return QStringLiteral("Page ") + QString::number(number) + QStringLiteral(": ") + qormod::Student;
    };
    const QString onPage = pageLine(page);
    const QString termHeading = QStringLiteral("Term  ") + qormod::CustomTerm;
    const QString district = qormod::District.toLower();
    const bool westhaven = district == QLatin1String("westhaven");
    const bool alderbrook = district == QLatin1String("alderbrook");
    const bool fenmark = district == QLatin1String("fenmark");
    const bool tvj = district == QLatin1String("tvj");

    if (!qormod::Custom) {
        table& t = headerTable(pageName, 1, true, 12, top + 54, left + 110, 400);
        t.headerfont = QStringLiteral("Arial");
        t.headerfontsize = 14;
        t.headertext = QStringLiteral("Elementary Report");
        t.MakeTable(g);
        // Accents reaching up toward the header's descenders move the line, and what
        // follows, down a point of air clear of them.
        t.top += HeaderClearDrop(g, t, {onPage}, TextClearance);
        // Set as small as page 10's line needs on every page, so that the header looks the same on each.
        const double size = FitCellText(g, pageLine(std::max(page, 10)), t.colwidth(1) - 2, t.rowheight).size;
        t.PrintToCell(onPage, 1, 1, false, false, false, QStringLiteral("center"), g, 0, size);
        g.Bold = g.Italic = g.Underline = false;
        g.TextFont = qormod::RptFont(wf);
        g.TextSize = qormod::RptSize(wf);
        return ClearOf().Below(t.top + t.tableheight, InkClearance);
    }
    // Other districts draw no continuation header.
    if (!westhaven && !alderbrook && !fenmark && !tvj)
        return ClearOf().Below(sharedTable().top + sharedTable().tableheight, InkClearance);
    // The logo's box is kept clear whether or not its picture could be drawn.
    double logoFoot = 0;

    if (westhaven || alderbrook) {
        logoFoot = top + 36 + 50;
        if (westhaven)
            DrawDistrictLogo(g, QStringLiteral("Wht.pct"), QStringLiteral("Unable to locate Westhaven Logo"), left + 58,
                             top + 36, 50, 50);
        else
            DrawDistrictLogo(g, QStringLiteral("alderbrook.pct"), QStringLiteral("Unable to locate Alderbrook Logo"),
                             left + 58, top + 36, 50, 50);
        table& t = headerTable(pageName, 1, true, 12, top + 54, left + 110, 240);
        t.headerfont = QStringLiteral("Arial");
        t.headerfontsize = 14;
        t.headertext = QStringLiteral("Structured Written Report - ") + termHeading;
        t.MakeTable(g);
        // A name on two lines, or accents reaching up toward the heading's descenders, move
        // the header's foot down.
        t.top += pageNameLine(g, t, page, pageLine, left, t.HeaderInkFoot(g));
    } else if (fenmark) {
        logoFoot = top + 58 + 28;
        DrawDistrictLogo(g, qormod::FenmarkLogo, QStringLiteral("Unable to locate Fenmark Logo"), left + 58, top + 58,
                         50, 28);
        table& t = headerTable(pageName, 1, false, 14, top + 54, left + 112, 260);
        const QString heading = qormod::CustomDefault + QStringLiteral(" Progress Report - ") + termHeading;
        // A heading that wraps (a long report type) gets the lines it needs, so the line
        // below never runs into it.
        g.Bold = g.Italic = g.Underline = false;
        g.TextFont = t.font;
        g.TextSize = t.fontsize;
        t.rowheight = std::max(qRound(g.StringHeight(QStringLiteral(" "), 20)),
                               qRound(g.StringHeight(heading, t.defwidth)));
        t.MakeTable(g);
        platform::InkReach headingInk(g);
        t.PrintToCell(heading, 1, 1, false, false, false, QStringLiteral("left"), headingInk);
        t.PrintToCell(heading, 1, 1, false, false, false, QStringLiteral("left"), g);
        // The second table sits right below the first, one line of its own face high.
        t.fontsize = 12;
        t.rowheight = 0;
        t.top = t.top + t.tableheight;
        t.colwidth = platform::Array<qint32>(t.columns + 1);
        t.MakeTable(g);
        t.top += pageNameLine(
            g, t, page, [&](qint32 n) { return QStringLiteral("Student Report - ") + pageLine(n); }, left,
            headingInk.bottom);
    } else {
        logoFoot = top + 42 + 50;
        DrawDistrictLogo(g, QStringLiteral("tvj.pct"), QStringLiteral("Unable to locate T.V.J. Logo"), left + 50,
                         top + 42, 50, 50);
        drawTvjTitle(g, top, left);
        table& t = headerTable(QStringLiteral("Student data table P2"), 4, false, 10, top + 110, left + 40, 80);
        t.colwidth(1) = 150;
        t.colwidth(3) = 60;
        t.colwidth(4) = 190;
        t.MakeTable(g);
        // The row's other cells stand empty on a further page: a name too long for the line's
        // own cell may take the row's whole width. Set right, the line ends where its own cell
        // would end it.
        const platform::KeepTextStyle kept(g);
        const QString line = TvjPageLine(g, t.colwidth(4) - 2, t.tablewidth - 2, page);
        const platform::Array<qint32> widths = t.colwidth;
        for (qint32 c = 1; c <= 3; ++c)
            t.colwidth(c) = 0;
        t.colwidth(4) = t.tablewidth;
        t.PrintToCell(line, 1, 4, true, false, false, QStringLiteral("right"), g);
        t.colwidth = widths;
    }
    g.Bold = g.Italic = g.Underline = false;
    g.TextFont = qormod::TempReportFont;
    g.TextSize = platform::Val(qormod::TempReportFontSize);
    const table& t = sharedTable();
    return ClearOf().Below(t.top + t.tableheight, InkClearance).Below(logoFoot, TextClearance);
}

} // namespace

void DrawTvjTitleBlock(Graphics& g, qint32 top, qint32 left, const QString& termLine)
{
    const QString type = qormod::CustomDefault;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 14;
    g.Bold = true;
    g.Underline = true;
    g.DrawString(QStringLiteral("T A R N V A L E  C H R I S T I A N  A C A D E M Y"), left + 140, top + 57, 400);
    g.Underline = false;
    g.TextSize = 9;
    g.DrawString(TvjAddressLine(), left + 150, top + 68, 400);
    g.TextSize = 12;
    const bool custom = type.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0;
    const QString reportType = custom ? qormod::CustomAltSubHeading : type;
    g.DrawString(QStringLiteral("STUDENT EVALUATION - ") + reportType.toUpper() + QStringLiteral(" REPORT"), left + 155,
                 top + 85, 400);
    g.DrawString(termLine, left + 250, top + 98, 350);
    g.Bold = false;
}

QString& TvjAddressLine()
{
    static QString line;
    return line;
}

ClearOf NewPage(Graphics& g, qint32 page, qint32 top, qint32 left, qint32 wf, const QString& windowTitle)
{
    try {
        return drawHeader(g, page, top, left, wf);
    } catch (const std::exception& e) {
        // The page goes on with the header as far as it got.
        qormod::ShowError(windowTitle + QStringLiteral(": NewPage"), e);
    }
    const table& t = sharedTable();
    return ClearOf().Below(t.top + t.tableheight, InkClearance);
}

namespace {

void drawBorder(Graphics& g, const ReportOptions& o)
{
    const QString style = qormod::BdrStyle(o.wf);
    if (style == QLatin1String("None"))
        return;
    g.PenHeight = static_cast<int>(platform::Val(qormod::BdrLine(o.wf)));
    const int w = g.Width();
    const int h = g.Height();
    const QString s = style.toLower();
    const bool topLine = s == QLatin1String("top line only") || s == QLatin1String("top and bottom lines");
    const bool bottomLine = s == QLatin1String("bottom line only") || s == QLatin1String("top and bottom lines");
    if (s == QLatin1String("box"))
        g.DrawRect(o.originX + 30, o.originY + 30, w - 60, h - 60);
    if (topLine)
        g.DrawLine(o.originX + 30, o.originY + 30, w - 30, o.originY + 30);
    if (bottomLine)
        g.DrawLine(o.originX + 30, h - 30, w - 30, h - 30);
}

// The heading's lines as the table prints them: the first as its header, the others in rows,
// each wider than the column wrapped into rows of its own (inside the cell's margins), so no
// line runs past the page's edges or over the next one.
struct HeadingLines {
    QString first;
    QStringList rows;
};
constexpr qint32 HeadingColumn = 500;

HeadingLines headingLines(Graphics& g, qint32 wf)
{
    const QStringList lines = QString(qormod::HeaderText).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n'));
    const platform::KeepTextStyle keep(g);
    g.TextFont = qormod::HdrFont(wf);
    g.TextSize = qormod::HdrSize(wf);
    g.Bold = false;
    HeadingLines out{lines.first(), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (g.StringWidth(lines.at(i)) > HeadingColumn)
            out.rows << g.WrapLines(lines.at(i), HeadingColumn - 4);
        else
            out.rows << lines.at(i);
    }
    return out;
}

// The heading's lines as drawn: the span across the page their text takes, the top of the
// first line's type and the foot of the last line's.
struct HeadingInk {
    double left;
    double right;
    double top;
    double bottom;
};

HeadingInk headingInk(Graphics& g, const ReportOptions& o, const HeadingLines& lines)
{
    const platform::KeepTextStyle keep(g);
    const double left = o.originX + 50;
    // The header line is centred over the column, wrapped at its width.
    g.TextFont = qormod::HdrFontFirst(o.wf);
    g.TextSize = qormod::HdrSizeFirst(o.wf);
    g.Bold = true;
    double half = std::min<double>(g.StringWidth(lines.first), HeadingColumn) / 2;
    HeadingInk ink{left + HeadingColumn / 2.0 - half, left + HeadingColumn / 2.0 + half, 0, 0};
    const double ascent = g.TextAscent();
    const double descent = g.TextDescent();
    // A header line wider than the column wraps, a line of its own type lower each time.
    const double headerMore = qRound(g.StringHeight(QStringLiteral(" "), 20))
                              * (g.WrapLines(lines.first, HeadingColumn).size() - 1);
    // Its baseline comes at least one row of the table's font, less 2, below the table's top;
    // each further line a row lower.
    g.TextFont = qormod::HdrFont(o.wf);
    g.TextSize = qormod::HdrSize(o.wf);
    g.Bold = false;
    const double rowHeight = qRound(g.StringHeight(QStringLiteral(" "), 20));
    const double baseline = o.originY + 55 + rowHeight - 2 + headerMore;
    ink.top = baseline - headerMore - ascent;
    const bool rowsPrinted = qormod::TextFormat >= 0 && qormod::TextFormat <= 2 && !lines.rows.isEmpty();
    ink.bottom = rowsPrinted ? baseline + rowHeight * lines.rows.size() + g.TextDescent() : baseline + descent;
    if (qormod::TextFormat >= 0 && qormod::TextFormat <= 2)
        for (const QString& row : lines.rows) {
            const double w = std::min<double>(g.StringWidth(row), HeadingColumn - 2);
            if (qormod::TextFormat == 1) {
                ink.left = std::min(ink.left, left + 2);
                ink.right = std::max(ink.right, left + 2 + w);
            } else if (qormod::TextFormat == 2) {
                ink.left = std::min(ink.left, left + HeadingColumn - 2 - w);
                ink.right = std::max(ink.right, left + HeadingColumn - 2);
            } else {
                ink.left = std::min(ink.left, left + HeadingColumn / 2.0 - w / 2);
                ink.right = std::max(ink.right, left + HeadingColumn / 2.0 + w / 2);
            }
        }
    return ink;
}

// The logo of the graphic settings and the box it is drawn in.
struct HeadLogo {
    QImage picture;
    QRectF box;
    enum Anchor { Left, Right, Centre } anchor;
};

// The logo read and placed as the graphic settings say; nothing when it is placed nowhere, or
// when it cannot be found (the teacher is told so, once: see Notice).
std::optional<HeadLogo> findLogo(Graphics& g, const ReportOptions& o)
{
    const profile& p = *qormod::QorProfile;
    const QImage picture(p.GraphicPath);
    if (!QFile::exists(p.GraphicPath) || picture.isNull()) {
        Notice(QStringLiteral(
            "The graphic could not be found and will not be included.  Please check your graphic settings."));
        return std::nullopt;
    }
    const qint32 lh = p.GraphicHeight * 36;
    const qint32 lw = qint32(qint64(picture.width()) * lh / picture.height());
    const QString just = p.GraphicJust.toLower();
    if (just == QLatin1String("left"))
        return HeadLogo{picture, QRectF(o.originX + 48, o.originY + 42, 50, 50), HeadLogo::Left};
    if (just == QLatin1String("right"))
        return HeadLogo{picture, QRectF(g.Width() - lw - 78, o.originY + 42, lw, lh), HeadLogo::Right};
    if (just == QLatin1String("centre"))
        return HeadLogo{picture, QRectF(g.Width() / 2 - lw / 2, o.originY + 42, lw, lh), HeadLogo::Centre};
    return std::nullopt;
}

// The logo's box scaled down, in proportion and about its anchor, to span no more than from
// left to right across the page.
QRectF fitAcross(const HeadLogo& logo, double left, double right)
{
    const QRectF& b = logo.box;
    double room = 0;
    switch (logo.anchor) {
    case HeadLogo::Left:
        room = right - std::max(b.left(), left);
        break;
    case HeadLogo::Right:
        room = std::min(b.right(), right) - left;
        break;
    case HeadLogo::Centre:
        room = 2 * std::min(b.center().x() - left, right - b.center().x());
        break;
    }
    const double scale = b.width() > 0 ? std::clamp(room / b.width(), 0.0, 1.0) : 0.0;
    const QSizeF size = b.size() * scale;
    switch (logo.anchor) {
    case HeadLogo::Left:
        return QRectF(QPointF(std::max(b.left(), left), b.top()), size);
    case HeadLogo::Right:
        return QRectF(QPointF(std::min(b.right(), right) - size.width(), b.top()), size);
    case HeadLogo::Centre:
        return QRectF(QPointF(b.center().x() - size.width() / 2, b.top()), size);
    }
    return b;
}

// A logo stays inside the border, this far from each side of the page.
constexpr double LogoInset = 36;
// Room kept between a logo and the text beside or below it.
constexpr double LogoGap = 6;

// Scales the logo into the room it has across the page. Where it would run into the heading
// (ink), it goes beside it where it keeps most of its size there, else above it; gives how far
// the heading must move down to clear it (0 where it stays).
double placeLogo(HeadLogo& logo, const Graphics& g, const ReportOptions& o, const std::optional<HeadingInk>& ink)
{
    const double pageLeft = o.originX + LogoInset;
    const double pageRight = o.originX + g.Width() - LogoInset;
    const QRectF above = fitAcross(logo, pageLeft, pageRight);
    if (!ink || !above.intersects(QRectF(QPointF(ink->left, ink->top), QPointF(ink->right, ink->bottom)))) {
        logo.box = above;
        return 0;
    }
    if (logo.anchor != HeadLogo::Centre) {
        const QRectF beside = logo.anchor == HeadLogo::Left ? fitAcross(logo, pageLeft, ink->left - LogoGap)
                                                         : fitAcross(logo, ink->right + LogoGap, pageRight);
        if (beside.width() >= 0.75 * above.width()) {
            logo.box = beside;
            return 0;
        }
    }
    logo.box = above;
    return std::max(0.0, above.bottom() + LogoGap - ink->top);
}

// Whether box meets the name drawn at the flow's line in the surface's font, or the first line
// of the writing below it: its type reaches no higher than a line above the baseline after the
// name, nor above the name's foot.
bool reachesName(Graphics& g, const TextFlow& f, const ReportOptions& o, const QRectF& box)
{
    const platform::KeepTextStyle keep(g);
    const FlowFrame& frame = f.Frame();
    double widest = 0;
    for (const QString& line : g.WrapLines(qormod::Student, frame.textWidth))
        widest = std::max(widest, g.StringWidth(line));
    const double next = f.y + g.StringHeight(qormod::Student, frame.textWidth);
    const double foot = next - g.TextHeight() + g.TextDescent();
    const QRectF name(QPointF(frame.x, f.y - g.TextAscent()), QPointF(frame.x + widest, foot));
    g.Bold = false;
    g.TextFont = qormod::RptFont(o.wf);
    g.TextSize = qormod::RptSize(o.wf);
    const double top = std::max(foot, next - g.TextHeight());
    const QRectF writing(QPointF(frame.x, top), QPointF(frame.x + 2 + frame.textWidth, frame.bottom));
    return box.intersects(name) || box.intersects(writing);
}

void drawHeading(TextFlow& f, const ReportOptions& o, const HeadingLines& lines, double drop)
{
    Graphics& g = f.g();
    table& t = *qormod::tbl;
    const qint32 wf = o.wf;
    t.name = QStringLiteral("Header table");
    t.columns = 1;
    t.rows = static_cast<qint32>(lines.rows.size()) + 1;
    t.showlines = false;
    t.header = true;
    t.font = qormod::HdrFont(wf);
    t.fontsize = qormod::HdrSize(wf);
    t.headerfont = qormod::HdrFontFirst(wf);
    t.headerfontsize = qormod::HdrSizeFirst(wf);
    t.headerfontbold = true;
    t.top = o.originY + 55 + qCeil(drop);
    t.left = o.originX + 50;
    t.headertext = lines.first;
    t.colwidth = platform::Array<qint32>(t.columns + 1);
    t.defwidth = HeadingColumn;
    const qint32 top = t.top;
    t.MakeTable(g);
    // The lines a wrapped header line adds push the table's rows, and the name, down.
    const qint32 headerGrowth = std::max(0, t.top - top - (t.headerfont.isEmpty() ? 0 : t.rowheight));
    static const char* const alignments[] = {"center", "left", "right"};
    if (qormod::TextFormat >= 0 && qormod::TextFormat <= 2)
        for (qint32 row = 1; row <= lines.rows.size(); ++row)
            t.PrintToCell(lines.rows.at(row - 1), row, 1, false, false, false,
                          QString::fromLatin1(alignments[qormod::TextFormat]), g);
    f.y += qCeil(drop) + t.tableheight + headerGrowth + 50;
}

} // namespace

qint32 MakeReport(PageSource& pages, const ReportOptions& o)
{
    sharedTable();
    Graphics& g = pages.FirstPage();
    TextFlow f(pages, g, 1, o, {o.originX + 58.0, o.originY + 30.0, o.originY + 750.0, o.pageWidth - 116.0});
    drawBorder(g, o);
    std::optional<HeadLogo> logo = o.logo ? findLogo(g, o) : std::nullopt;
    std::optional<HeadingLines> heading;
    if (!qormod::HeaderText.isEmpty())
        heading = headingLines(g, o.wf);
    // The logo takes the room it has inside the border, clear of the heading: beside it, or
    // above it with the heading moved down.
    double drop = 0;
    if (logo) {
        drop = placeLogo(*logo, g, o, heading ? std::optional(headingInk(g, o, *heading)) : std::nullopt);
        if (!logo->box.isEmpty())
            g.DrawPicture(logo->picture, logo->box.x(), logo->box.y(), logo->box.width(), logo->box.height());
    }
    if (heading)
        drawHeading(f, o, *heading, drop);

    g.TextFont = qormod::NameFont(o.wf);
    g.TextSize = qormod::NameSize(o.wf);
    g.Bold = true;
    // A name or writing that would run into the logo goes, with all below it, a line below the
    // logo.
    if (logo && reachesName(g, f, o, logo->box))
        f.y = std::max(f.y, logo->box.bottom() + g.TextHeight());
    StudentNameLine(f, qormod::RptFont(o.wf), qormod::RptSize(o.wf));

    f.WrittenReport(WrittenReportStyle{});
    return f.Page();
}

qint32 DrawReport(PageSource& pages, const ReportOptions& options)
{
    const NoticeScope notices(options.notices);
    const Generator generator = ChooseGenerator();
    if (generator == Generator::None) {
        platform::MsgBox(NoLayoutMessage());
        return 0;
    }
    return DrawBalanced(pages, [&](PageSource& card) -> qint32 {
        switch (generator) {
        case Generator::Generic:
            return MakeReport(card, options);
        case Generator::WesthavenPri:
            return MakeReportWesthavenPri(card, options);
        case Generator::WesthavenInt:
            return MakeReportWesthavenInt(card, options);
        case Generator::Alderbrook:
            return MakeReportAlderbrook(card, options);
        case Generator::TVJ:
            return MakeReportTVJ(card, options);
        case Generator::Fenmark2:
            return MakeReportFenmark2(card, options);
        case Generator::None:
            break;
        }
        return 0;
    });
}

QString NoLayoutMessage()
{
    if (ChooseGenerator() != Generator::None)
        return QString();
    const QString district = platform::Titlecase(qormod::District.trimmed());
    const QString generic = QStringLiteral(" Turn off the custom report format of this class in the class folder "
                                           "window to print the report in the standard layout.");
    if (district.isEmpty())
        return QStringLiteral("This class uses the custom report format, but no school district is set, so there is "
                              "no report card layout and this report cannot be shown or printed.")
               + generic;
    if (qormod::LACESL && (platform::SameText(district, QStringLiteral("westhaven"))
                           || platform::SameText(district, QStringLiteral("fenmark"))))
        return QStringLiteral("There is no report card layout for the LAC/ESL report of the ") + district
               + QStringLiteral(" format, so this report cannot be shown or printed.");
    return QStringLiteral("There is no custom report card layout for the ") + district
           + QStringLiteral(" district, so this report cannot be shown or printed.") + generic;
}

bool LayoutReady()
{
    const QString problem = NoLayoutMessage();
    if (problem.isEmpty())
        return true;
    platform::MsgBox(problem);
    return false;
}

} // namespace printing
