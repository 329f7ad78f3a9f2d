#include "printing/styledlines.h"
#include "platform/graphics.h"
#include "text/rtfform.h"
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

using platform::Graphics;

namespace printing {

namespace {

struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int script = 0;
    bool operator==(const Style&) const = default;
};

StyledRun runOf(const QString& text, const Style& style, double x)
{
    return {text, style.bold, style.italic, style.underline, x, style.strike, style.script};
}

int scriptOf(const QTextCharFormat& f)
{
    return f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
        : f.verticalAlignment() == QTextCharFormat::AlignSubScript   ? -1
                                                                      : 0;
}

// What a paragraph is made of, in order: pieces of text, each up to and with the blank after
// it (one without that blank goes on as one word with the piece after it), tabs and line breaks.
struct Item {
    enum Kind { Piece, Tab, LineBreak } kind;
    Style style;
    QString text;
    // A tab: the distance between the editor's default stops and the paragraph's own stops, in
    // points.
    double stop = 0;
    QList<QTextOption::Tab> ownStops {};
};

bool endsWord(const Item& item) { return item.kind != Item::Piece || item.text.endsWith(QLatin1Char(' ')); }

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The block's items; its own stops from the editor's pixels. A stop stands where the editor
// puts it, whatever the sizes of the text and the page.
QList<Item> itemsOf(const QTextBlock& b, double stopPoints)
{
    QList<QTextOption::Tab> own = b.blockFormat().tabPositions();
    for (QTextOption::Tab& s : own)
        s.position /= RtfForm::PixelsPerPoint();
    QList<Item> items;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const QTextCharFormat f = frag.charFormat();
        const Style style{f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline(), f.fontStrikeOut(),
                          scriptOf(f)};
        QString text = frag.text();
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (int p = 0; p < parts.size(); ++p) {
            if (p > 0)
                items.append({Item::LineBreak, style, QString()});
            const QStringList pieces = parts.at(p).split(QLatin1Char('\t'));
            for (int t = 0; t < pieces.size(); ++t) {
                if (t > 0)
                    items.append({Item::Tab, style, QString(), stopPoints, own});
                const QStringList words = pieces.at(t).split(QLatin1Char(' '));
                for (int w = 0; w < words.size(); ++w)
                    items.append({Item::Piece, style,
                                  words.at(w) + (w + 1 < words.size() ? QStringLiteral(" ") : QString())});
            }
        }
    }
    return items;
}

} // namespace

// Lays out one paragraph after another into lines, in the text state the surface had when it
// began.
class StyledLines::Breaker {
public:
    Breaker(Graphics& g, double width)
        : g(g), width(width), font(g.TextFont), size(g.TextSize), underline(g.Underline)
    {
    }

    // Lays out paragraph b, leaving the surface's text state as it found it.
    void Paragraph(const QTextBlock& b)
    {
        const QString wasFont = std::exchange(g.TextFont, font);
        const double wasSize = std::exchange(g.TextSize, size);
        const bool wasUnderline = std::exchange(g.Underline, underline);
        const bool wasBold = g.Bold;
        const bool wasItalic = g.Italic;
        // The editor's indents, from its pixels; its first line's start never left of the text.
        const QTextBlockFormat form = b.blockFormat();
        const double points = RtfForm::PixelsPerPoint();
        left = std::clamp(form.leftMargin() / points, 0.0, width);
        firstStart = std::clamp(left + form.textIndent() / points, 0.0, width);
        limit = std::max(left, width - std::max(form.rightMargin() / points, 0.0));
        Paragraph(itemsOf(b, RtfForm::DefaultTabPoints), form.alignment());
        g.TextFont = wasFont;
        g.TextSize = wasSize;
        g.Underline = wasUnderline;
        g.Bold = wasBold;
        g.Italic = wasItalic;
    }

    QList<StyledLine> lines;

private:
    void Paragraph(const QList<Item>& items, Qt::Alignment alignment)
    {
        align = alignment & Qt::AlignHorizontal_Mask;
        lines.append(StyledLine());
        x = start = firstStart;
        justifyFrom = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = items.at(i);
            if (item.kind == Item::LineBreak) {
                newLine(false);
            } else if (item.kind == Item::Tab) {
                tab(items, i);
            } else {
                // A word is the pieces up to the next blank, whatever their styles.
                qsizetype last = i;
                while (!endsWord(items.at(last)) && last + 1 < items.size() && items.at(last + 1).kind == Item::Piece)
                    ++last;
                word(items, i, last);
                i = last;
            }
        }
        finish(false);
    }

    double widthOf(const QString& text, const Style& style)
    {
        g.Bold = style.bold;
        g.Italic = style.italic;
        g.TextSize = style.script != 0 ? size * ScriptScale : size;
        return g.StringWidth(text);
    }

    // Where the runs of the current line end.
    double lineEnd()
    {
        const StyledLine& line = lines.last();
        return line.isEmpty() ? start : line.last().x + widthOf(line.last().text, styleOf(line.last()));
    }

    static Style styleOf(const StyledRun& r) { return {r.bold, r.italic, r.underline, r.strike, r.script}; }

    void newLine(bool wrapped)
    {
        finish(wrapped);
        lines.append(StyledLine());
        x = start = left;
        justifyFrom = 0;
    }

    // Where the text after the tab items[i] starts, as the editor places it: at the paragraph's
    // next own stop past the line's text (a right or centre stop sets the text up to the next
    // tab or line break against it, a decimal stop its text through the decimal point, less half
    // the character after it, as the editor does; without a point there, it is a left stop),
    // else at the next default stop.
    double nextTabStop(const QList<Item>& items, qsizetype i)
    {
        // The editor measures stops from where the line starts.
        const Item& item = items.at(i);
        const double drawn = lineEnd() - start;
        for (const QTextOption::Tab& own : item.ownStops) {
            if (own.position <= drawn)
                continue;
            if (own.type == QTextOption::LeftTab)
                return start + own.position;
            double after = 0;
            bool delimited = false;
            for (qsizetype k = i + 1; k < items.size() && items.at(k).kind == Item::Piece && !delimited; ++k) {
                const Item& piece = items.at(k);
                const qsizetype at = own.type == QTextOption::DelimiterTab ? piece.text.indexOf(own.delimiter) : -1;
                if (at < 0) {
                    after += widthOf(piece.text, piece.style);
                    continue;
                }
                delimited = true;
                after += widthOf(piece.text.left(at + 1), piece.style);
                const bool last = at + 1 == piece.text.size();
                if (!last)
                    after -= widthOf(piece.text.mid(at + 1, 1), piece.style) / 2;
                else if (k + 1 < items.size() && items.at(k + 1).kind == Item::Piece)
                    after -= widthOf(items.at(k + 1).text.left(1), items.at(k + 1).style) / 2;
            }
            if (own.type == QTextOption::DelimiterTab && !delimited)
                return start + own.position;
            return start + std::max(drawn, own.position - (own.type == QTextOption::CenterTab ? after / 2 : after));
        }
        return start + (std::floor(drawn / item.stop) + 1) * item.stop;
    }

    void tab(const QList<Item>& items, qsizetype i)
    {
        const Item& item = items.at(i);
        const double next = nextTabStop(items, i);
        if (next > limit) {
            newLine(true);
            return;
        }
        lines.last().append(runOf(QString(), item.style, next));
        justifyFrom = lines.last().size() - 1;
        x = next;
    }

    // Puts text on the current line, in the run before when it has the style.
    void add(const QString& text, const Style& style)
    {
        StyledLine& line = lines.last();
        if (line.isEmpty() || !(styleOf(line.last()) == style))
            line.append(runOf(QString(), style, lineEnd()));
        line.last().text += text;
        x += widthOf(text, style);
    }

    // The pieces first to last, one word: on the current line when it has room for the word's
    // ink, else on the next; broken at the margin where the whole line cannot hold it.
    void word(const QList<Item>& items, qsizetype first, qsizetype last)
    {
        double ink = 0;
        for (qsizetype k = first; k <= last; ++k) {
            const Item& p = items.at(k);
            ink += widthOf(k < last ? p.text : k == first ? p.text.trimmed() : withoutTrailingBlanks(p.text), p.style);
        }
        if (x > start && x + ink > limit)
            newLine(true);
        if (x + ink <= limit) {
            for (qsizetype k = first; k <= last; ++k)
                add(items.at(k).text, items.at(k).style);
            return;
        }
        for (qsizetype k = first; k <= last; ++k)
            breakAtMargin(items.at(k));
    }

    // A piece of a word wider than the line: as many of its characters on each line as it
    // holds, at least one on a line of its own.
    void breakAtMargin(const Item& p)
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, p.text);
        qsizetype from = 0;
        while (from < p.text.size()) {
            characters.setPosition(from);
            qsizetype end = from;
            for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
                if (x + widthOf(withoutTrailingBlanks(p.text.mid(from, next - from)), p.style) > limit) {
                    if (end == from && x == start)
                        end = next;
                    break;
                }
                end = next;
            }
            if (end == from) {
                newLine(true);
                continue;
            }
            add(p.text.mid(from, end - from), p.style);
            from = end;
            if (from < p.text.size())
                newLine(true);
        }
    }

    // Places the current line by its paragraph's alignment; wrapped: a line the paragraph
    // goes on after, which a justified paragraph stretches to the width.
    void finish(bool wrapped)
    {
        StyledLine& line = lines.last();
        // Blanks at the end of a line hang past the margin.
        qsizetype inkRun = line.size() - 1;
        while (inkRun >= 0 && withoutTrailingBlanks(line.at(inkRun).text).isEmpty())
            --inkRun;
        if (inkRun < 0)
            return;
        const StyledRun& r = line.at(inkRun);
        const QString inkText = withoutTrailingBlanks(r.text);
        const double room = limit - (r.x + widthOf(inkText, styleOf(r)));
        if (room <= 0)
            return;
        if (align & Qt::AlignRight || align & Qt::AlignHCenter) {
            const double shift = align & Qt::AlignRight ? room : room / 2;
            for (StyledRun& run : line)
                run.x += shift;
        } else if (align & Qt::AlignJustify && wrapped) {
            justify(line, inkRun, inkText.size(), room);
        }
    }

    // Widens the blanks of the line after its last tab, up to its ink's end, to take up room:
    // each word drawn at its place, with the blank after it.
    void justify(StyledLine& line, qsizetype inkRun, qsizetype inkLength, double room)
    {
        qsizetype blanks = 0;
        for (qsizetype i = justifyFrom; i <= inkRun; ++i)
            blanks += (i < inkRun ? line.at(i).text : line.at(i).text.left(inkLength)).count(QLatin1Char(' '));
        if (blanks == 0)
            return;
        const double each = room / double(blanks);
        StyledLine spread(line.begin(), line.begin() + justifyFrom);
        double shift = 0;
        for (qsizetype i = justifyFrom; i < line.size(); ++i) {
            const StyledRun& run = line.at(i);
            const qsizetype widened = i < inkRun ? run.text.size() : i == inkRun ? inkLength : 0;
            const auto piece = [&](qsizetype start, qsizetype length) {
                spread.append(runOf(run.text.mid(start, length), styleOf(run),
                                    run.x + widthOf(run.text.left(start), styleOf(run)) + shift));
            };
            qsizetype start = 0;
            for (qsizetype c = 0; c < widened; ++c)
                if (run.text.at(c) == QLatin1Char(' ')) {
                    piece(start, c + 1 - start);
                    shift += each;
                    start = c + 1;
                }
            if (start < run.text.size() || start == 0)
                piece(start, -1);
        }
        line = spread;
    }

    Graphics& g;
    const double width;
    const QString font;
    const double size;
    const bool underline;
    Qt::Alignment align;
    // The paragraph's indents: where its lines start (its first line at firstStart) and end.
    double left = 0;
    double firstStart = 0;
    double limit = 0;
    // Where the current line starts, and how far along it its words reach, blanks included, as
    // they are measured one by one.
    double start = 0;
    double x = 0;
    // The first run of the current line a justified paragraph may widen: the one after its
    // last tab.
    qsizetype justifyFrom = 0;
};

QList<StyledLine> LayoutStyledLines(Graphics& g, const QTextDocument& doc, double width)
{
    StyledLines lines(g, doc, width);
    QList<StyledLine> all;
    for (qsizetype i = 0; lines.Has(i); ++i)
        all.append(lines.at(i));
    g.Bold = g.Italic = false;
    return all;
}

StyledLines::StyledLines(Graphics& g, const QTextDocument& doc, double width, std::function<bool()> readOn)
    : breaker(std::make_unique<Breaker>(g, width)), doc(doc), readOn(std::move(readOn)), lines(breaker->lines)
{
}

StyledLines::~StyledLines() = default;

bool StyledLines::Has(qsizetype i)
{
    while (i >= lines.size()) {
        const int whole = readOn ? doc.blockCount() - 1 : doc.blockCount();
        if (laidOut < whole) {
            breaker->Paragraph(doc.findBlockByNumber(laidOut++));
            continue;
        }
        if (!readOn)
            break;
        if (!readOn())
            readOn = nullptr;
    }
    return i < lines.size();
}

} // namespace printing
