#include "shared/table.h"
#include <algorithm>
#include "platform/graphics.h"
#include "platform/strings.h"
#include "platform/messages.h"
#include <QColor>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <cmath>
#include <limits>

using namespace platform;

namespace {

// One line of the context's current font, in whole points.
qint32 lineHeight(const Graphics& g) { return qRound(g.StringHeight(QStringLiteral(" "), 20)); }

// How far a cell's first baseline stands above the foot of a line from its row's top.
// How far a name on more lines than its row's one is set below the row's top.
constexpr qint32 NameLinesDrop = 1;

qint32 baselineDrop(const table& t) { return SameText(t.name, QStringLiteral("grades")) ? 0 : 2; }

// How far a header's baseline stands above the foot of its line.
constexpr qint32 HeaderDrop = 2;

} // namespace

void table::OneCell(const QString& tableName, const QString& cellFont, qint32 size, qint32 cellTop, qint32 cellLeft,
                    qint32 width)
{
    name = tableName;
    columns = 1;
    rows = 1;
    showlines = false;
    header = false;
    font = cellFont;
    fontsize = size;
    top = cellTop;
    left = cellLeft;
    colwidth = Array<qint32>(columns + 1);
    defwidth = width;
}

void table::MakeTable(Graphics& g)
{
    if (rowheight < lineHeight(g)) {
        g.TextFont = font;
        g.TextSize = fontsize;
        rowheight = lineHeight(g);
    }
    tableheight = rowheight * rows;
    bottom = top + tableheight;
    for (qint32 i = 1; i <= columns; ++i)
        if (colwidth(i) == 0)
            colwidth(i) = defwidth;
    tablewidth = 0;
    for (qint32 i = 1; i <= columns; ++i)
        tablewidth += colwidth(i);
    toowide = g.Width() < tablewidth;
    if (toowide) {
        MsgBox(QStringLiteral("Table ") + name + QStringLiteral(" is too wide - adjust columns"));
        return;
    }
    right = left + tablewidth;

    if (header) {
        qint32 h = 0;
        if (!headerfont.isEmpty()) {
            g.Bold = headerfontbold;
            g.TextFont = headerfont;
            g.TextSize = headerfontsize;
            h = rowheight;
        }
        // A header wider than the table is wrapped as a cell is, each line centred, so it
        // never runs past the edges; its row grows by a line for each line added.
        const QStringList lines = g.StringWidth(headertext) > tablewidth ? g.WrapLines(headertext, tablewidth)
                                                                        : QStringList{headertext};
        const qint32 more = lineHeight(g);
        const qint32 firstBaseline = top + h - HeaderDrop;
        h += more * static_cast<qint32>(lines.size() - 1);
        if (showlines)
            g.DrawRect(left, top, tablewidth, h);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double x = left + tablewidth / 2.0 - g.StringWidth(lines.at(i)) / 2.0;
            g.DrawString(lines.at(i), static_cast<qint32>(x), firstBaseline + more * static_cast<qint32>(i));
        }
        g.Bold = false;
        top += h;
        bottom += h;
        g.TextFont = font;
        g.TextSize = fontsize;
        tableheight = bottom - top;
    }

    if (showlines) {
        g.DrawRect(left, top, tablewidth, tableheight);
        for (qint32 i = 1; i <= rows - 1; ++i)
            g.DrawLine(left, top + i * rowheight, right - 1, top + i * rowheight);
        qint32 x = left;
        for (qint32 i = 1; i <= columns - 1; ++i) {
            x += colwidth(i);
            g.DrawLine(x, top, x, bottom - 1);
        }
    }
}

double table::HeaderBaseline() const { return top - HeaderDrop; }

double table::FirstRowBaseline(const Graphics& g) const { return top + lineHeight(g) - baselineDrop(*this); }

double table::HeaderInkFoot(Graphics& g) const
{
    const platform::KeepTextStyle kept(g);
    g.Bold = headerfontbold;
    g.TextFont = headerfont;
    g.TextSize = headerfontsize;
    return HeaderBaseline() + platform::InkOf(g, headertext).below;
}

namespace {

const QString Ellipsis = QString(QChar(0x2026));

// How many lines of the context's current font a row of the given height holds, at least
// one; a row made as high as some lines, rounded to a whole point, holds them.
qint32 linesInRow(const Graphics& g, qint32 rowheight)
{
    return std::max<qint32>(1, static_cast<qint32>(std::floor((rowheight + 0.5) / g.TextHeight())));
}

double widest(const Graphics& g, const QStringList& lines)
{
    double w = 0;
    for (const QString& line : lines)
        w = std::max(w, g.StringWidth(line));
    return w;
}

} // namespace

double DrawLinesApart(Graphics& g, const QString& text, const QStringList& lines, double x, double y, double wrapWidth,
                      double air)
{
    QList<double> drops;
    double drop = 0;
    if (air > 0 && lines.size() > 1) {
        double foot = -1e9; // of the ink above
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const platform::Ink ink = InkOf(g, lines.at(i));
            const double baseline = y + i * g.TextHeight();
            if (ink.above > 0 || ink.below > 0) {
                drop = std::max(drop, foot + air + ink.above - baseline);
                foot = baseline + drop + ink.below;
            }
            drops.append(drop);
        }
    }
    if (drop == 0) {
        g.DrawString(text, x, y, wrapWidth);
        return 0;
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        g.DrawString(lines.at(i), x, y + i * g.TextHeight() + drops.at(i), wrapWidth);
    return drop;
}

namespace {

// Whether lines stand inside a cell room wide that holds kept lines.
bool fitsCell(const Graphics& g, const QStringList& lines, double room, qint32 kept)
{
    return lines.size() <= kept && widest(g, lines) <= room;
}

// The first kept lines, the last of them ending in an ellipsis that stands for what is left
// out, all no wider than room.
QStringList cutToCell(const Graphics& g, const QStringList& lines, double room, qint32 kept)
{
    QStringList out = lines.mid(0, kept);
    if (lines.size() <= kept && widest(g, out) <= room)
        return out;
    // The last line takes as much of the rest as fits before the ellipsis.
    out.last() = CutWithEllipsis(g, QStringList(lines.mid(kept - 1)).join(QLatin1Char(' ')), room);
    return out;
}

} // namespace

QString CutWithEllipsis(const Graphics& g, QString text, double room, const QString& tail)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.toEnd();
    while (!text.isEmpty() && g.StringWidth(text.trimmed() + Ellipsis + tail) > room) {
        const qsizetype previous = graphemes.toPreviousBoundary();
        text.truncate(std::max<qsizetype>(0, previous));
    }
    text = text.trimmed();
    return g.StringWidth(text + Ellipsis + tail) <= room ? text + Ellipsis : QString();
}

namespace {

// text set smaller in half points, down to smallest, until it stands in room on the lines
// kept(g) gives at its size; cut at smallest where it does not.
template <typename Kept>
CellText fitText(Graphics& g, const QString& text, double room, Kept kept, double smallest = SmallestCellType)
{
    const double size = g.TextSize;
    CellText fitted{g.WrapLines(text, room), size > 0 ? size : 12};
    smallest = std::min(smallest, fitted.size);
    while (!fitsCell(g, fitted.lines, room, kept(g)) && fitted.size > smallest) {
        fitted.size = std::max(smallest, fitted.size - 0.5);
        g.TextSize = fitted.size;
        fitted.lines = g.WrapLines(text, room);
    }
    fitted.cut = !fitsCell(g, fitted.lines, room, kept(g));
    if (fitted.cut)
        fitted.lines = cutToCell(g, fitted.lines, room, kept(g));
    g.TextSize = size;
    return fitted;
}

} // namespace

CellText FitCellText(Graphics& g, const QString& text, double room, qint32 height)
{
    return fitText(g, text, room, [height](const Graphics& s) { return linesInRow(s, height); });
}

void FitHeader(table& t, Graphics& g, const QString& text, double room)
{
    const platform::KeepTextStyle keep(g);
    g.TextFont = t.headerfont;
    g.TextSize = t.headerfontsize;
    g.Bold = t.headerfontbold;
    const CellText fitted = FitCellText(g, text, room, qRound(g.TextHeight()));
    t.headertext = fitted.lines.join(QLatin1Char(' '));
    t.headerfontsize = static_cast<qint32>(fitted.size);
}

double table::PrintToCell(const QString& text, qint32 row, qint32 column, bool bold, bool italic, bool underline,
                          const QString& alignment, Graphics& g, double air, double cap)
{
    return printCell(text, row, column, bold, italic, underline, alignment, g, 0, air, cap);
}

double table::printCell(const QString& text, qint32 row, qint32 column, bool bold, bool italic, bool underline,
                        const QString& alignment, Graphics& g, double clear, double air, double cap)
{
    if (toowide)
        return 0;
    qint32 x0 = left;
    for (qint32 i = 0; i <= column - 1; ++i)
        x0 += colwidth(i);
    const qint32 w = colwidth(column);
    const bool right = SameText(alignment, QStringLiteral("right"));
    const bool centre = SameText(alignment, QStringLiteral("centre")) || SameText(alignment, QStringLiteral("center"));
    const auto baseline = [&] { return FirstRowBaseline(g) + (row - 1) * rowheight; };
    // A text is placed by its width in plain type, whatever its style.
    const double plainWidth = g.StringWidth(text);
    if (bold)
        g.Bold = true;
    if (italic)
        g.Italic = true;
    if (underline)
        g.Underline = true;
    // Inside the cell's rules, 2 points clear of the left one for a text set left and of the
    // right one for a text set right, and clear points more of the next column.
    const double room = w - 2 - clear;
    double drop = 0;
    if (room <= 0 || (cap >= g.TextSize && fitsCell(g, g.WrapLines(text, w), room, linesInRow(g, rowheight)))) {
        const double textWidth = std::min<double>(plainWidth, room);
        qint32 x;
        if (right)
            x = static_cast<qint32>(x0 + w - 2 - textWidth);
        else if (centre)
            x = static_cast<qint32>(x0 + w / 2.0 - textWidth / 2.0);
        else
            x = x0 + 2;
        drop = DrawLinesApart(g, text, air > 0 ? g.WrapLines(text, w) : QStringList(), x, baseline(), w, air);
    } else {
        // Too wide or too tall for its cell: it never runs into a neighbour. Its first line
        // stays on the baseline it had, where the row holds it, so smaller type rises no
        // higher in the row than the full size would; one line always stays there.
        const double size = g.TextSize;
        g.TextSize = std::min(size, cap);
        const CellText fitted = FitCellText(g, text, room, rowheight);
        g.TextSize = size;
        const double fullBaseline = baseline();
        g.TextSize = fitted.size;
        const double rowTop = top + (row - 1) * rowheight;
        const double lowest = rowTop + rowheight - (fitted.lines.size() - 1) * g.TextHeight() - g.TextDescent();
        const double y = fitted.lines.size() == 1 ? fullBaseline
                                                  : std::max(std::min(fullBaseline, lowest), rowTop + g.TextAscent());
        const double textWidth = widest(g, fitted.lines);
        double x;
        if (right)
            x = x0 + w - 2 - textWidth;
        else if (centre)
            x = x0 + w / 2.0 - textWidth / 2.0;
        else
            x = x0 + 2;
        drop = DrawLinesApart(g, fitted.lines.join(QLatin1Char('\n')), fitted.lines, std::floor(x), y, 0, air);
        g.TextSize = size;
    }
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    return drop;
}

qint32 table::PrintName(const QString& text, qint32 row, qint32 column, bool bold, const QString& alignment,
                        Graphics& g, double inkAbove, NamePlace* placed, double cap)
{
    qint32 drop = 0;
    double inkFoot = 0;
    qint32 lineDrop = 0;
    if (std::isfinite(inkAbove) || placed) {
        // The name measured aside first tells how far it moves down.
        const table laid = *this;
        InkReach ink(g);
        printName(text, row, column, bold, alignment, ink, lineDrop, cap);
        *this = laid;
        if (std::isfinite(ink.top) && std::isfinite(inkAbove))
            drop = std::max(0, static_cast<qint32>(std::ceil(inkAbove + TextClearance - ink.top)));
        inkFoot = ink.bottom + drop;
    }
    top += drop;
    const qint32 below = printName(text, row, column, bold, alignment, g, lineDrop, cap);
    top -= drop;
    if (placed)
        *placed = {drop + lineDrop, inkFoot};
    return below + drop;
}

void table::PrintBeside(const QString& text, qint32 row, qint32 column, const NamePlace& name, const QString& alignment,
                        Graphics& g)
{
    top += name.lineDrop;
    PrintToCell(text, row, column, false, false, false, alignment, g);
    top -= name.lineDrop;
}

double table::nameClear(qint32 column, const Graphics& g) const
{
    // A blank's width of air before the next column's text.
    return column < columns ? g.StringWidth(QStringLiteral(" ")) : 0;
}

NameFit table::FitName(const QString& text, qint32 column, bool bold, Graphics& g, double cap) const
{
    const platform::KeepTextStyle kept(g);
    g.Bold = bold;
    const double room = colwidth(column) - 2 - nameClear(column, g);
    const QString name = KeepNameParticles(text);
    if (toowide || room <= 0)
        return {{name}, g.TextSize, true};
    g.TextSize = std::min<double>(g.TextSize, cap);
    const CellText line =
        fitText(g, name, room, [this](const Graphics& s) { return linesInRow(s, rowheight); }, ReadableNameType);
    if (!line.cut)
        return {line.lines, line.size, true};
    // Two lines where the row's line does not hold it; as many as it takes where two do not.
    CellText lines = fitText(g, name, room, [](const Graphics&) { return 2; }, ReadableNameType);
    if (lines.cut) {
        g.TextSize = lines.size;
        lines.lines = g.WrapLines(name, room);
    }
    return {lines.lines, lines.size, false};
}

qint32 table::printName(const QString& text, qint32 row, qint32 column, bool bold, const QString& alignment,
                        Graphics& g, qint32& lineDrop, double cap)
{
    lineDrop = 0;
    const QString name = KeepNameParticles(text);
    const NameFit fit = FitName(text, column, bold, g, cap);
    // Drawn at the size fitted, where a grown row would hold larger lines than they.
    cap = fit.size;
    const bool wasBold = g.Bold;
    g.Bold = bold;
    const double clear = nameClear(column, g);
    qint32 needed = rowheight;
    if (!fit.inRow) {
        // The first line on the row's baseline (as PrintToCell places it), the others below it
        // with their descenders.
        const double firstBaseline = lineHeight(g) - baselineDrop(*this);
        const double size = g.TextSize;
        g.TextSize = fit.size;
        // A point of air above the lines, where the descenders of what stands above the row reach.
        const double foot = NameLinesDrop + firstBaseline + (fit.lines.size() - 1) * g.TextHeight() + g.TextDescent();
        needed = std::max(rowheight, static_cast<qint32>(std::ceil(std::max(foot, fit.lines.size() * g.TextHeight()))));
        g.TextSize = size;
    }
    g.Bold = wasBold;
    if (needed == rowheight)
        return static_cast<qint32>(
            std::ceil(printCell(name, row, column, bold, false, false, alignment, g, clear, TextClearance, cap)));
    // The row, grown to hold the lines, as a row of its own.
    lineDrop = NameLinesDrop;
    const qint32 tableTop = top;
    const qint32 height = rowheight;
    top += (row - 1) * rowheight + NameLinesDrop;
    rowheight = needed - NameLinesDrop;
    // Lines set apart for the air between their ink take the row down with them.
    const double drop = printCell(name, 1, column, bold, false, false, alignment, g, clear, TextClearance, cap);
    top = tableTop;
    rowheight = height;
    return needed + static_cast<qint32>(std::ceil(drop)) - height;
}

QString KeepNameParticles(QString text)
{
    qsizetype word = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            continue;
        // A word in small letters after another word, with one after it: "de", "la", "van".
        if (i > word && word > 0 && text.at(word).isLower() && i + 1 < text.size() && !text.at(i + 1).isSpace())
            text[i] = QChar(0xA0);
        word = i + 1;
    }
    return text;
}

void table::ShadeCell(qint32 row, qint32 column, Graphics& g)
{
    if (toowide)
        return;
    qint32 x = left + 1;
    for (qint32 i = 0; i <= column - 1; ++i)
        x += colwidth(i);
    const qint32 y = top + (row - 1) * rowheight + 1;
    g.ForeColor = QColor(190, 190, 190);
    if (showlines)
        g.FillRect(x, y, colwidth(column) - 2, rowheight - 2);
    else
        g.FillRect(x, y, colwidth(column), rowheight);
    g.ForeColor = QColor(0, 0, 0);
}

void table::Reset(Graphics& g)
{
    columns = 4;
    defwidth = 100;
    font = QStringLiteral("Arial");
    fontsize = 12;
    header = false;
    headerfont = QStringLiteral("Arial");
    headerfontsize = 14;
    headerfontbold = true;
    headertext = QString();
    rowheight = lineHeight(g);
    rows = 4;
    showlines = true;
    name = QStringLiteral("Default Table");
}
