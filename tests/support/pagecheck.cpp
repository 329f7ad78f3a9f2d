#include "pagecheck.h"
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qortest {

namespace {

using Call = RecordingGraphics::Call;
using Kind = RecordingGraphics::Kind;

struct Mark {
    enum Type { Text, Rule, Box, Picture, Fill } type;
    QRectF r;
    QString name; // the text, or what was drawn
};

QString Describe(const Mark& m)
{
    const QRectF& r = m.r;
    return QStringLiteral("%1 (%2,%3 to %4,%5)")
        .arg(m.name)
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// How far two ranges overlap; negative when apart.
double Overlap(double a0, double a1, double b0, double b1)
{
    return qMin(a1, b1) - qMax(a0, b0);
}

bool Cross(const QRectF& a, const QRectF& b, double tol)
{
    return Overlap(a.left(), a.right(), b.left(), b.right()) > tol
           && Overlap(a.top(), a.bottom(), b.top(), b.bottom()) > tol;
}

bool Inside(const QRectF& inner, const QRectF& outer, double tol)
{
    return inner.left() >= outer.left() - tol && inner.right() <= outer.right() + tol
           && inner.top() >= outer.top() - tol && inner.bottom() <= outer.bottom() + tol;
}

// A rule through the middle of a text line; a rule along its edge only touches it.
bool RuleThrough(const QRectF& rule, const QRectF& text, double tol)
{
    const QRectF inner = text.adjusted(tol, tol, -tol, -tol);
    return inner.isValid() && rule.left() < inner.right() && rule.right() > inner.left()
           && rule.top() < inner.bottom() && rule.bottom() > inner.top();
}

// Each line of a drawn text as the box of its ink (an underline included).
void AddText(const Call& c, std::vector<Mark>& marks)
{
    RecordingGraphics m;
    m.TextFont = c.font;
    m.TextSize = c.size;
    m.Bold = c.bold;
    m.Italic = c.italic;
    m.Underline = c.underline;
    // Glyph boxes come in whole pixels: measured at 16 times the size, they are exact to a
    // sixteenth of a point.
    constexpr double scale = 16;
    QFont big = m.CurrentFont();
    big.setPointSizeF(big.pointSizeF() * scale);
    const QFontMetricsF fm = platform::PointMetrics(big);
    const double step = m.TextHeight();
    const QStringList lines = m.WrapLines(c.text, c.w);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        qsizetype end = line.size();
        while (end > start && line.at(end - 1).isSpace())
            --end;
        if (start == end)
            continue;
        const QString ink = line.mid(start, end - start);
        const QPointF origin(c.x + m.StringWidth(line.left(start)), c.y + i * step);
        const QRectF glyphs = fm.tightBoundingRect(ink);
        QRectF box(glyphs.topLeft() / scale, glyphs.size() / scale);
        box.translate(origin);
        if (c.underline)
            box.setBottom(qMax(box.bottom(), origin.y() + (fm.underlinePos() + fm.lineWidth()) / scale));
        marks.push_back({Mark::Text, box, QLatin1Char('"') + ink + QLatin1Char('"')});
    }
}

void AddCall(const Call& c, std::vector<Mark>& marks)
{
    switch (c.kind) {
    case Kind::String:
        AddText(c, marks);
        break;
    case Kind::Line:
        marks.push_back({Mark::Rule, QRectF(QPointF(c.x, c.y), QPointF(c.w, c.h)).normalized(),
                         QStringLiteral("line")});
        break;
    case Kind::FillRect:
        marks.push_back({Mark::Fill, QRectF(c.x, c.y, c.w, c.h).normalized(), QStringLiteral("shading")});
        break;
    case Kind::Rect:
    case Kind::Oval:
        marks.push_back({Mark::Box, QRectF(c.x, c.y, c.w, c.h).normalized(), QStringLiteral("box")});
        break;
    case Kind::Picture:
        marks.push_back({Mark::Picture, QRectF(c.x, c.y, c.w, c.h).normalized(), QStringLiteral("picture")});
        break;
    case Kind::NextPage:
        break;
    }
}

// The edges of a box, as rules.
std::vector<QRectF> Edges(const QRectF& r)
{
    return {QRectF(r.topLeft(), r.topRight()), QRectF(r.bottomLeft(), r.bottomRight()),
            QRectF(r.topLeft(), r.bottomLeft()), QRectF(r.topRight(), r.bottomRight())};
}

// Why a and b clash, or nothing when they may stand together.
QString Clash(const Mark& a, const Mark& b, const PageCheck& check)
{
    const double tol = check.tolerance;
    // Shading lies under what is drawn on it; rules may cross.
    if (a.type == Mark::Fill || b.type == Mark::Fill || (a.type == Mark::Rule && b.type == Mark::Rule))
        return QString();
    if (a.type == Mark::Text && b.type == Mark::Text)
        return Cross(a.r, b.r, -check.clearance) ? QStringLiteral("overlaps") : QString();
    if (a.type == Mark::Text || b.type == Mark::Text) {
        const Mark& text = a.type == Mark::Text ? a : b;
        const Mark& other = a.type == Mark::Text ? b : a;
        switch (other.type) {
        case Mark::Rule:
            return RuleThrough(other.r, text.r, tol) ? QStringLiteral("is crossed by") : QString();
        case Mark::Picture:
            return Cross(text.r, other.r, -check.clearance) ? QStringLiteral("touches") : QString();
        default:
            for (const QRectF& edge : Edges(other.r))
                if (RuleThrough(edge, text.r, tol))
                    return QStringLiteral("is crossed by the edge of");
            return QString();
        }
    }
    // Rules may run through boxes and pictures (a table's grid); boxes and pictures may nest
    // or stand apart, but not cross.
    if (a.type == Mark::Rule || b.type == Mark::Rule)
        return QString();
    // A box's outline lies inside it: boxes one pen width into each other share a border.
    const double border = tol + 1;
    if (Cross(a.r, b.r, border) && !Inside(a.r, b.r, border) && !Inside(b.r, a.r, border))
        return QStringLiteral("crosses");
    return QString();
}

// The name of names that text holds cut short: its start (a word's start in the text), or
// all but its last letters, standing right before a "…" (or "..."); empty when there is none.
QString CutName(const QString& text, const QStringList& names)
{
    QString flat = text.simplified();
    const QChar ellipsis(0x2026);
    // Three dots right after a letter cut it; after a blank they stand between texts.
    flat.replace(QRegularExpression(QStringLiteral("(?<=\\S)\\.\\.\\.")), QString(ellipsis));
    for (qsizetype at = flat.indexOf(ellipsis); at >= 0; at = flat.indexOf(ellipsis, at + 1)) {
        const QString before = flat.left(at).trimmed();
        for (const QString& name : names)
            for (qsizetype kept = name.size() - 1; kept > 0; --kept) {
                const QString start = name.left(kept).trimmed();
                const qsizetype from = before.size() - start.size();
                if (!start.isEmpty() && before.endsWith(start, Qt::CaseInsensitive)
                    && (from == 0 || before.at(from - 1).isSpace()))
                    return name;
            }
    }
    return QString();
}

// The name of names that a line ending in end and the line next after it break right after a
// particle, a part of the name in small letters ("de", "la"), which belongs with what follows
// it; empty when none.
QString BrokenAfterParticle(const QString& end, const QString& next, const QStringList& names)
{
    const QString last = end.simplified();
    for (const QString& name : names) {
        const QStringList words = name.simplified().split(QLatin1Char(' '));
        for (qsizetype kept = 1; kept < words.size(); ++kept) {
            const QString head = QStringList(words.mid(0, kept)).join(QLatin1Char(' '));
            const QString tail = QStringList(words.mid(kept)).join(QLatin1Char(' '));
            if (words.at(kept - 1).at(0).isLower() && last.endsWith(head, Qt::CaseInsensitive)
                && next.simplified().startsWith(tail, Qt::CaseInsensitive))
                return name;
        }
    }
    return QString();
}

// A text as drawn: its lines, the baseline of its last one and its line height.
struct DrawnText {
    const Call* call;
    QStringList lines;
    double last;
    double step;
};

DrawnText Drawn(const Call& c)
{
    RecordingGraphics m;
    m.TextFont = c.font;
    m.TextSize = c.size;
    m.Bold = c.bold;
    m.Italic = c.italic;
    const QStringList lines = m.WrapLines(c.text, c.w);
    return {&c, lines, c.y + (lines.size() - 1) * m.TextHeight(), m.TextHeight()};
}

// Whether below starts on the line after above's last, in its column: a text going on there.
bool GoesOnBelow(const DrawnText& above, const DrawnText& below, double tol)
{
    const double drop = below.call->y - above.last;
    return std::abs(below.call->x - above.call->x) <= tol && drop > above.step / 2 && drop <= 1.5 * above.step;
}

// The name of names that text breaks between its lines right after a particle; empty when none.
QString NameBrokenAtParticle(const QStringList& lines, const QStringList& names)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString broken = BrokenAfterParticle(lines.at(i), lines.at(i + 1), names);
        if (!broken.isEmpty())
            return broken;
    }
    return QString();
}

// The name of names that text holds, whole or cut; empty when none.
QString NameIn(const QString& text, const QStringList& names)
{
    const QString flat = text.simplified();
    for (const QString& name : names)
        if (!name.isEmpty() && flat.contains(name.simplified(), Qt::CaseInsensitive))
            return name;
    return CutName(text, names);
}

// A text drawn on one line at the baseline of the call before, right where that text ends:
// the same word going on in another style, whose ink meets the ink before it.
bool GoesOn(const Call& c, const Call& before)
{
    if (c.kind != Kind::String || before.kind != Kind::String || c.page != before.page || c.y != before.y || c.w > 0
        || before.w > 0)
        return false;
    RecordingGraphics m;
    m.TextFont = before.font;
    m.TextSize = before.size;
    m.Bold = before.bold;
    m.Italic = before.italic;
    return std::abs(before.x + m.StringWidth(before.text) - c.x) < 0.01;
}

} // namespace

QStringList PageFaults(const RecordingGraphics& g, const PageCheck& check)
{
    std::map<int, std::vector<Mark>> pages;
    // Pages with a mark that is not part of their header.
    std::map<int, bool> filled;
    // Lines of writing by page.
    std::map<int, int> writingLines;
    // The texts drawn on each page, where a name may go on from one onto the next line.
    std::map<int, std::vector<DrawnText>> texts;
    QStringList faults;
    // The page and place of the one text mark the call before made.
    std::optional<std::pair<int, size_t>> lastText;
    for (const Call& c : g.calls) {
        // A text is looked at whole: a name may go on over its lines.
        const QString cut = c.kind == Kind::String ? CutName(c.text, check.names + check.whole) : QString();
        if (!cut.isEmpty())
            faults << QStringLiteral("page %1: \"%2\" cuts the name %3").arg(c.page).arg(c.text.simplified(), cut);
        if (c.kind == Kind::String) {
            const DrawnText text = Drawn(c);
            const QString broken = NameBrokenAtParticle(text.lines, check.names);
            if (!broken.isEmpty())
                faults << QStringLiteral("page %1: \"%2\" breaks the name %3 after a particle")
                              .arg(c.page)
                              .arg(c.text.simplified(), broken);
            // A name's lines drawn each on its own (set apart for their accents) break it as well.
            for (const DrawnText& other : texts[c.page]) {
                const bool below = GoesOnBelow(other, text, check.tolerance);
                if (!below && !GoesOnBelow(text, other, check.tolerance))
                    continue;
                const DrawnText& upper = below ? other : text;
                const DrawnText& lower = below ? text : other;
                const QString across = BrokenAfterParticle(upper.lines.last(), lower.lines.first(), check.names);
                if (!across.isEmpty())
                    faults << QStringLiteral("page %1: \"%2\" / \"%3\" breaks the name %4 after a particle")
                                  .arg(c.page)
                                  .arg(upper.call->text.simplified(), lower.call->text.simplified(), across);
            }
            if (!check.names.isEmpty())
                texts[c.page].push_back(text);
            const QString named = check.nameSize > 0 ? NameIn(c.text, check.names) : QString();
            const double size = c.size > 0 ? c.size : 12;
            if (!named.isEmpty() && size < check.nameSize)
                faults << QStringLiteral("page %1: \"%2\" prints the name %3 at %4 points")
                              .arg(c.page)
                              .arg(c.text.simplified(), named)
                              .arg(size);
        }
        std::vector<Mark>& marks = pages[c.page];
        const size_t before = marks.size();
        AddCall(c, marks);
        // A word drawn in pieces of several styles is one line's ink.
        const bool oneText = c.kind == Kind::String && marks.size() == before + 1;
        if (oneText && lastText && lastText->first == c.page && GoesOn(c, *(&c - 1))) {
            Mark& line = marks.at(lastText->second);
            line.r |= marks.back().r;
            line.name = line.name.chopped(1) + marks.back().name.mid(1);
            marks.pop_back();
        } else {
            lastText = oneText ? std::optional(std::pair(c.page, before)) : std::nullopt;
        }
        if (marks.size() > before && !(check.header && check.header(c)))
            filled[c.page] = true;
        if (check.writing && c.kind == Kind::String && check.writing(c))
            writingLines[c.page] += int(marks.size() - before);
    }
    if (check.writing && !writingLines.empty()) {
        const int first = writingLines.begin()->first;
        const int last = g.calls.empty() ? first : g.calls.back().page;
        for (int page = first + 1; page <= last; ++page)
            if (writingLines[page] == 0 && !pages[page].empty() && filled[page])
                faults << QStringLiteral("page %1: holds no writing, only its header and what closes the card").arg(page);
        // The page that can give the last one its lines: the last with writing before it.
        int giver = last - 1;
        while (giver > first && writingLines[giver] == 0)
            --giver;
        const int onLast = writingLines[last];
        if (last > first && onLast < check.lastLines
            && writingLines[giver] >= 2 * check.lastLines - onLast)
            faults << QStringLiteral("page %1: the last page holds %2 lines of writing, where page %3 has %4")
                          .arg(last)
                          .arg(onLast)
                          .arg(giver)
                          .arg(writingLines[giver]);
    }

    const QRectF printable = QRectF(0, 0, g.Width(), g.Height()).adjusted(check.margin, check.margin,
                                                                           -check.margin, -check.margin);
    for (const auto& [page, marks] : pages) {
        const QString where = QStringLiteral("page %1: ").arg(page);
        if (marks.empty())
            faults << where + QStringLiteral("holds nothing");
        else if (!filled[page])
            faults << where + QStringLiteral("holds nothing but its header");
        for (size_t i = 0; i < marks.size(); ++i) {
            if (!Inside(marks[i].r, printable, check.tolerance))
                faults << where + Describe(marks[i]) + QStringLiteral(" leaves the printable area");
            for (size_t j = 0; j < i; ++j) {
                // A text is named first: "... is crossed by line".
                const bool textFirst = marks[j].type == Mark::Text && marks[i].type != Mark::Text;
                const Mark& a = textFirst ? marks[j] : marks[i];
                const Mark& b = textFirst ? marks[i] : marks[j];
                const QString clash = Clash(a, b, check);
                if (!clash.isEmpty())
                    faults << where + Describe(a) + QLatin1Char(' ') + clash + QLatin1Char(' ') + Describe(b);
            }
        }
    }
    return faults;
}

const std::vector<NameSet>& NameSets()
{
    const auto s = [](const char* utf8) { return QString::fromUtf8(utf8); };
    static const std::vector<NameSet> sets = {
        {"ShortNames", s("Ann"), s("Lee"), s("Ann"), s("Mrs. Pugh-Gray"), s("Mr. Dunn"), s("Harbourview Elementary")},
        {"LongNames", s("Zoë Wilhelmina"), s("Ångström-Wawrzyniak McPryce"), s("Zoë"),
         s("Mrs. Józefa Ýrsa Quigley-Pyatte-Guðmundsdóttir"), s("Dr. Þórunn Ýrsa Guðmundsdóttir-Lapierre-Quigley"),
         s("École Élémentaire Jubilee Park-Quigley Heights")},
        {"ParticleNames", s("Maria-Fernanda"), s("de la Cruz"), s("Maria-Fernanda"),
         s("Mr. Jean-Baptiste van der Berg-Pyatte"), s("Dr. Ana Lucía de los Santos-Villanueva"),
         s("Harbourview Elementary")},
        {"AccentedNames", s("Zoë"), s("Ångström-Pryce"), s("Zoë"), s("Ms. Órla Pyatt-Quigley"),
         s("Mr. Gérald Épée-Young"), s("École Île-Verte")},
    };
    return sets;
}

void ExpectPagesClear(const RecordingGraphics& g, const PageCheck& check)
{
    const QStringList faults = PageFaults(g, check);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace qortest
