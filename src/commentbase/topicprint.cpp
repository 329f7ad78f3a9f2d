#include "commentbase/topicprint.h"
#include "platform/graphics.h"
#include "printing/reportlayout.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <algorithm>
#include <cmath>

using platform::Graphics;

namespace commentbase {

namespace {

constexpr int LeftMargin = 28;
constexpr int TopMargin = 30;
// Where the text after the number starts, from the left margin: the tab stop.
constexpr int TabStop = 30;

QString Number(int i)
{
    return i <= 9 ? QStringLiteral("  ") + QString::number(i) : QString::number(i);
}

} // namespace

QString TopicHeader(const TopicPrint& o, int page)
{
    return o.base + QStringLiteral("  Topic: ") + o.topic + QStringLiteral("  - Page ") + QString::number(page);
}

CommentLine TopicCommentLine(int number, const QString& comment)
{
    const QString text = qormod::retrievequotes(comment);
    const QString bullet = qormod::BULLET;
    const QString numbered = Number(number) + QLatin1Char(' ') + bullet;
    if (!bullet.isEmpty() && text.startsWith(bullet)) {
        QString rest = text.mid(bullet.size());
        if (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        return {numbered, rest};
    }
    // An emphasis marker ("[b]", "[bi]") in front of a bullet stays in front of the number.
    for (int markerEnd : {3, 4}) {
        if (!bullet.isEmpty() && text.mid(markerEnd - 1, 2) == QLatin1Char(']') + bullet) {
            QString rest = text.mid(markerEnd + 1);
            if (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
            return {text.left(markerEnd + 1) + numbered, rest};
        }
    }
    return {Number(number), text};
}

int TopicNewPage(Graphics& g, int n, const TopicPrint& o)
{
    table& t = *qormod::tbl;
    t.OneCell(QStringLiteral("Page ") + QString::number(n) + QStringLiteral(" header info"), o.font, o.size, TopMargin,
              LeftMargin, 480);
    // A long header wraps in its cell in the page's size, as on page 1: its row holds every
    // line, so its page number is never cut off.
    const QString header = TopicHeader(o, n);
    g.TextFont = o.font;
    g.TextSize = o.size;
    g.Bold = true;
    const int line = qRound(g.StringHeight(QStringLiteral(" "), 20));
    t.rowheight = std::max(line, static_cast<int>(std::ceil(g.StringHeight(header, t.defwidth))));
    g.Bold = false;
    t.MakeTable(g);
    // Its lines keep a point of air between their ink; the row grows by what that moved them.
    const int moved = static_cast<int>(
        std::ceil(t.PrintToCell(header, 1, 1, true, false, false, QStringLiteral("left"), g, TextClearance)));
    t.rowheight += moved;
    t.tableheight += moved;
    t.bottom += moved;
    return moved;
}

int MakeTopicPages(printing::PageSource& source, const TopicPrint& o)
{
    int pages = 1;
    Graphics* g = &source.FirstPage();
    const double limit = o.pageHeight - 30;
    auto pageFont = [&] {
        g->TextFont = o.font;
        g->TextSize = o.size;
        g->Bold = false;
    };
    pageFont();
    const double lh = g->StringHeight(QStringLiteral(" "), 50);
    const double x = LeftMargin;
    const double w = o.pageWidth - 58;
    double y = TopMargin + lh;

    const QString first = TopicHeader(o, 1) + QLatin1Char('\r');
    g->Bold = true;
    const double moved = DrawLinesApart(*g, first, g->WrapLines(TopicHeader(o, 1), w), x, y, w, TextClearance);
    y += g->StringHeight(first, w) + moved;
    g->Bold = false;

    // A line whose baseline would fall below the limit starts a new page; one on it stays.
    auto room = [&] {
        if (y <= limit)
            return;
        g = &source.NextPage();
        ++pages;
        pageFont();
        const int moved = TopicNewPage(*g, pages, o);
        // A large font or a header wrapped onto a second line needs more room than the
        // usual gap: the text starts a blank line below the header, as on page 1.
        const table& t = *qormod::tbl;
        g->Bold = true;
        const double header = g->StringHeight(TopicHeader(o, pages) + QLatin1Char('\r'), t.defwidth);
        pageFont();
        y = std::max<double>(t.top + t.tableheight + 30, t.top + lh + header + moved);
    };
    for (int i = 1; i <= o.comments.size(); ++i) {
        const CommentLine line = TopicCommentLine(i, o.comments.at(i - 1));
        const double indent = qMax<double>(TabStop, g->StringWidth(line.prefix + QStringLiteral("  ")));
        const QStringList lines = g->WrapLines(line.text, w - indent);
        for (int k = 0; k < lines.size(); ++k) {
            room();
            if (k == 0)
                g->DrawString(line.prefix, x, y);
            g->DrawString(lines.at(k), x + indent, y);
            y += lh;
        }
    }
    return pages;
}

} // namespace commentbase
