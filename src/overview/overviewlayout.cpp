#include "overview/overviewlayout.h"
#include "overview/overviewfolder.h"
#include "platform/folderitem.h"
#include "platform/graphics.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "studentreport/reportloader.h"
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using platform::FolderItem;
using platform::Graphics;

namespace overview {

namespace {

int Points(double cm) { return static_cast<int>(cm * PointsPerCm); }

// A measured height in whole points. Rounded up: heights cut down add up, line after line,
// until one line's ink runs into the next.
int Whole(double height) { return static_cast<int>(std::ceil(height)); }

// The room kept between the foot of one text's ink and the top of the next.
constexpr double InkGap = 1;
// How far a table cell's baseline stands above one line height below the cell's top.
constexpr int CellRaise = 2;

// The style an entry's marker gives it, and the entry less that marker.
struct Entry {
    QString text;
    bool bold = false;
    bool italic = false;
    bool newPage = false;
    bool lineEnd = false; // an end of topic drawn as one line end
};

Entry Parse(const QString& line, bool blanks)
{
    Entry e;
    e.text = line;
    if (platform::SameText(line, QStringLiteral("EndTopic"))) {
        e.text.clear();
        e.lineEnd = blanks;
    } else if (line.contains(QLatin1String("[n]"))) {
        e.text.remove(QStringLiteral("[n]"));
        e.bold = e.newPage = true;
    } else if (line.contains(QLatin1String("[b]"))) {
        e.text.remove(QStringLiteral("[b]"));
        e.bold = true;
    } else if (line.contains(QLatin1String("[i]"))) {
        e.text.remove(QStringLiteral("[i]"));
        e.italic = true;
    } else if (line.contains(QLatin1String("[bi]"))) {
        e.text.remove(QStringLiteral("[bi]"));
        e.bold = e.italic = true;
    }
    return e;
}

void SetFont(Graphics& g, const QString& font, qint32 size)
{
    g.TextFont = font;
    g.TextSize = size;
}

class Run {
public:
    Run(printing::PageSource& pages, const LayoutInput& in) : pages(pages), in(in) {}

    LayoutResult Make()
    {
        const PrintFormat& f = in.format;
        r.PRX = Points(f.mar[3]);
        r.PRY = Points(f.mar[0]);
        bottom = in.pageHeight - Points(f.mar[1]);
        width = in.pageWidth - Points(f.mar[3]) - Points(f.mar[2]);
        g = &pages.FirstPage();
        g->ForeColor = Qt::black;
        int top = r.PRY;
        // The foot of the ink drawn above the text so far; none yet.
        double inkBottom = -std::numeric_limits<double>::infinity();
        if (in.logo)
            top = DrawLogo(top, inkBottom);
        y = top;
        if (in.heading && in.headingFound)
            DrawHeading(top, inkBottom);
        SetFont(*g, f.fnt[2], f.sze[2]);
        y = ClearOf(y, inkBottom);
        if (in.blanks)
            y += LineEndHeight();
        QList<Entry> entries;
        for (const QString& line : in.lines)
            entries.append(Parse(line, in.blanks));
        for (qsizetype i = 0; i < entries.size(); ++i)
            DrawEntry(entries.at(i), i + 1 < entries.size() ? &entries.at(i + 1) : nullptr);
        return r;
    }

private:
    int LineEndHeight() const { return Whole(g->TextHeight()); }

    int DrawLogo(int top, double& inkBottom)
    {
        const QImage& picture = in.logoPicture;
        if (picture.isNull() || picture.height() == 0)
            return top;
        const int left = r.PRX;
        const int right = in.pageWidth - Points(in.format.mar[2]);
        // The picture keeps its proportions at the height asked for, unless that makes it wider
        // than the room between the margins: then it is as wide as that room.
        double h = in.graphicHeight * PointsPerCm;
        double w = h > 0 ? picture.width() / (picture.height() / h) : 0;
        if (w > right - left) {
            w = std::max(0, right - left);
            h = picture.height() * w / picture.width();
        }
        double x;
        if (platform::SameText(in.graphicJust, QStringLiteral("Left")))
            x = left;
        else if (platform::SameText(in.graphicJust, QStringLiteral("Centre")))
            x = in.pageWidth / 2.0 - w / 2;
        else if (platform::SameText(in.graphicJust, QStringLiteral("Right")))
            x = right - w;
        else
            return top;
        // Uneven margins may put a centred logo past one of them.
        x = std::clamp(x, static_cast<double>(left), std::max<double>(left, right - w));
        g->DrawPicture(picture, static_cast<int>(x), r.PRY, static_cast<int>(w), static_cast<int>(h));
        if (h <= 0)
            return top;
        // What follows starts below the logo rather than over it.
        inkBottom = r.PRY + static_cast<int>(h);
        return r.PRY + static_cast<int>(h) + LogoGap;
    }

    // A line's baseline in the current font: baseline, or where its type would reach up into
    // ink ending at inkBottom, the first one clear below that ink.
    int ClearOf(int baseline, double inkBottom) const
    {
        if (baseline - g->TextAscent() >= inkBottom)
            return baseline;
        return Whole(inkBottom + InkGap + g->TextAscent());
    }

    void DrawHeading(int top, double& inkBottom)
    {
        static const char* const alignments[] = {"centre", "left", "right"};
        const QString alignment = in.headingFormat >= 0 && in.headingFormat <= 2
                                      ? QString::fromLatin1(alignments[in.headingFormat])
                                      : QString();
        qormod::TextFormat = in.headingFormat;
        r.headingRead = true;
        table& t = *qormod::tbl;
        // The heading cell stays between the margins.
        const int cellWidth = std::min(470, width);
        int lastTop = top;
        int lastAdvance = 0;
        for (int k = 1; k <= in.headingLines.size(); ++k) {
            const int role = k == 1 ? 0 : 1;
            SetFont(*g, in.format.fnt[role], in.format.sze[role]);
            const QString& line = in.headingLines.at(k - 1);
            int lineTop = k == 1 ? top : lastTop + lastAdvance;
            // The cell puts its baseline one line height less 2 below its top. A line whose type
            // would reach up into the line above (a larger size below a smaller one) starts lower.
            const int baseline = lineTop + LineHeight() - CellRaise;
            lineTop += ClearOf(baseline, inkBottom) - baseline;
            t.OneCell(QStringLiteral("Headerline ") + QString::number(k), in.format.fnt[role], in.format.sze[role],
                      lineTop, r.PRX, cellWidth);
            // The table keeps its row height from line to line, and on to the page headers,
            // raised to a line of the font where lower. A line wider than its cell wraps there
            // in its own size: its row alone holds every line, and the next heading line starts
            // below them.
            const int rowHeight = std::max(t.rowheight, LineHeight());
            const qsizetype lines = g->WrapLines(line, cellWidth).size();
            t.rowheight = lines > 1 ? std::max(rowHeight, Whole(g->StringHeight(line, cellWidth))) : rowHeight;
            t.MakeTable(*g);
            t.PrintToCell(line, 1, 1, false, false, false, alignment, *g);
            t.rowheight = rowHeight;
            lastTop = t.top;
            lastAdvance = t.tableheight;
            inkBottom = lastTop + LineHeight() - CellRaise + (lines - 1) * g->TextHeight() + g->TextDescent();
        }
        if (!in.headingLines.isEmpty())
            y = lastTop + 30 + (lastAdvance - t.rowheight);
    }

    // One line of the current font as a table cell measures it.
    int LineHeight() const { return qRound(g->StringHeight(QStringLiteral(" "), 20)); }

    void NewPage()
    {
        g = &pages.NextPage();
        g->ForeColor = Qt::black;
        r.pages += 1;
        table& t = *qormod::tbl;
        t.OneCell(QStringLiteral("Page ") + QString::number(r.pages) + QStringLiteral(" header info"),
                  QStringLiteral("Arial"), 12, r.PRY + 20, r.PRX + 110, 240);
        SetFont(*g, t.font, t.fontsize);
        t.MakeTable(*g);
        t.PrintToCell(QStringLiteral("Overview - Page ") + QString::number(r.pages), 1, 1, true, false, false,
                      QStringLiteral("left"), *g);
        // The header's descenders reach below its row; a large report text starts clear of them.
        const int baseline = t.top + LineHeight() - CellRaise;
        g->Bold = true;
        const double headerBottom = baseline + g->TextDescent();
        g->Bold = false;
        SetFont(*g, in.format.fnt[2], in.format.sze[2]);
        y = ClearOf(t.top + t.tableheight + 20, headerBottom);
    }

    // Blank room h high: on this page where it fits, else at the top of the page the next text
    // begins on, so that no page is begun that then holds nothing but its header.
    void Blank(int h)
    {
        if (blankDue < 0 && y + h <= bottom)
            y += h;
        else
            blankDue = std::max(blankDue, 0) + h;
    }

    // Begins the page a break waits for, with its blank room.
    void TakeDueBreak()
    {
        if (blankDue < 0)
            return;
        const int room = blankDue;
        blankDue = -1;
        NewPage();
        y += room;
    }

    int Height(const Entry& e) const
    {
        if (e.lineEnd)
            return LineEndHeight();
        return e.text.isEmpty() ? 0 : Whole(g->StringHeight(e.text, width));
    }

    void Style(const Entry& e)
    {
        g->Bold = e.bold;
        g->Italic = e.italic;
    }

    QStringList Lines(const Entry& e) const { return g->WrapLines(e.text, width); }

    int LineHeight(const QString& part) const
    {
        return Whole(g->StringHeight(part.isEmpty() ? QStringLiteral(" ") : part, width));
    }

    // The height of an entry's first line in its own style; the style is left as it was.
    int FirstLineHeight(const Entry& e)
    {
        if (e.lineEnd || e.text.isEmpty())
            return Height(e);
        const bool bold = g->Bold;
        const bool italic = g->Italic;
        Style(e);
        const QStringList lines = Lines(e);
        const int h = LineHeight(lines.isEmpty() ? QString() : lines.first());
        g->Bold = bold;
        g->Italic = italic;
        return h;
    }

    // A bold line over text is the text's title: it goes to the page where that text begins.
    static bool KeptWithNext(const Entry& e, const Entry* next)
    {
        return e.bold && !e.text.isEmpty() && next && !next->lineEnd && !next->text.isEmpty();
    }

    void DrawEntry(const Entry& e, const Entry* next)
    {
        // A page of its own, begun with its text; a break waiting for text is this one.
        if (e.newPage)
            blankDue = 0;
        if (e.text.trimmed().isEmpty()) {
            Blank(Height(e));
        } else {
            TakeDueBreak();
            Style(e);
            const int h = Height(e);
            const int kept = KeptWithNext(e, next) ? FirstLineHeight(*next) : 0;
            if (!e.newPage && y + h + kept > bottom && (kept > 0 || y + FirstLineHeight(e) > bottom)) {
                NewPage();
                Style(e);
            }
            if (y + h <= bottom) {
                g->DrawString(e.text, r.PRX, y, width);
                y += h;
            } else {
                // Text fills the page it begins on and goes on over as many pages as it needs.
                for (const QString& part : Lines(e)) {
                    const int lh = LineHeight(part);
                    if (part.trimmed().isEmpty() && (blankDue >= 0 || y + lh > bottom)) {
                        Blank(lh);
                        continue;
                    }
                    TakeDueBreak();
                    if (y + lh > bottom)
                        NewPage();
                    Style(e);
                    g->DrawString(part, r.PRX, y, width);
                    y += lh;
                }
            }
        }
        g->Bold = false;
        g->Italic = false;
    }

    printing::PageSource& pages;
    const LayoutInput& in;
    LayoutResult r;
    Graphics* g = nullptr;
    int bottom = 0;
    int width = 0;
    int y = 0;
    // The blank room the page a break waits for begins with; -1 when no break waits.
    int blankDue = -1;
};

} // namespace

PrintFormat FormatFromProfile()
{
    PrintFormat f;
    const auto& p = *qormod::QorProfile;
    f.fnt[0] = p.FontName0;
    f.fnt[1] = p.FontName1;
    f.fnt[2] = p.FontName2;
    f.sze[0] = p.FontSize0;
    f.sze[1] = p.FontSize1;
    f.sze[2] = p.FontSize2;
    f.mar[0] = p.Margins0;
    f.mar[1] = p.Margins1;
    f.mar[2] = p.Margins2;
    f.mar[3] = p.Margins3;
    return f;
}

QString HeadingMissingMessage()
{
    return QStringLiteral("The heading file for the ") + qormod::OFolder
        + QStringLiteral(" folder is either missing or empty.");
}

Problems GatherFiles(LayoutInput& in)
{
    Problems p;
    in.logoPicture = QImage();
    if (in.logo) {
        const auto& profile = *qormod::QorProfile;
        in.graphicJust = profile.GraphicJust;
        in.graphicHeight = profile.GraphicHeight;
        const FolderItem file(profile.GraphicPath);
        if (!profile.GraphicPath.isEmpty() && file.Exists() && !file.Directory()) {
            QImageReader reader(file.AbsolutePath());
            reader.setDecideFormatFromContent(true);
            in.logoPicture = reader.read();
        }
        p.logoMissing = in.logoPicture.isNull();
    }
    in.headingFound = false;
    in.headingLines.clear();
    if (in.heading) {
        const FolderItem folder = OpenFolder();
        const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(QStringLiteral("Heading.sov"));
        if (file.IsNull() || !file.Exists() || file.Directory()) {
            p.headingMissing = true;
        } else {
            const studentreport::Heading h =
                studentreport::ReadHeadingBytes(platform::ReadFileBytes(file, platform::SettingsFileMaxBytes));
            in.headingFound = true;
            in.headingFormat = h.format;
            in.headingLines = h.lines;
        }
    }
    return p;
}

LayoutResult MakeOview(printing::PageSource& pages, const LayoutInput& in)
{
    return Run(pages, in).Make();
}

QList<QImage> PreviewPages(const LayoutInput& in, double pixelsPerPoint, LayoutResult* result)
{
    printing::PreviewPages pages(in.pageWidth, in.pageHeight, pixelsPerPoint);
    const LayoutResult r = MakeOview(pages, in);
    if (result)
        *result = r;
    return pages.Take();
}

qint32 PrintPages(QPagedPaintDevice& device, LayoutInput in)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Point).size();
    in.pageWidth = qRound(paper.width());
    in.pageHeight = qRound(paper.height());
    platform::QPainterGraphics g(painter, in.pageWidth, in.pageHeight, &device);
    printing::SurfacePages pages(g);
    const LayoutResult r = MakeOview(pages, in);
    painter.end();
    return r.pages;
}

} // namespace overview
