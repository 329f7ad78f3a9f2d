#include "shared/table.h"
#include "recording_graphics.h"
#include "support/support.h"
#include <limits>
#include <gtest/gtest.h>

namespace {

using qortest::RecordingGraphics;
using Kind = RecordingGraphics::Kind;

// A table set up as the builders do: fields, then colwidth 0..columns+1 all 0.
table makeTable(int columns, int rows, int rowheight = 15)
{
    table t;
    t.name = QStringLiteral("test");
    t.columns = columns;
    t.rows = rows;
    t.top = 100;
    t.left = 36;
    t.font = QStringLiteral("Arial");
    t.fontsize = 10;
    t.showlines = true;
    t.defwidth = 50;
    t.rowheight = rowheight;
    t.colwidth = platform::Array<qint32>(columns + 1);
    return t;
}

int lineHeight(RecordingGraphics& g) { return qRound(g.StringHeight(QStringLiteral(" "), 20)); }

TEST(Table, DrawsFrameAndRules)
{
    RecordingGraphics g;
    table t = makeTable(3, 4);
    t.colwidth(2) = 80;
    t.MakeTable(g);
    EXPECT_EQ(t.tablewidth, 180);
    EXPECT_EQ(t.right, 216);
    EXPECT_EQ(t.tableheight, 60);
    EXPECT_EQ(t.bottom, 160);
    EXPECT_EQ(t.colwidth(1), 50);

    const auto rects = g.ofKind(Kind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 36);
    EXPECT_EQ(rects[0].y, 100);
    EXPECT_EQ(rects[0].w, 180);
    EXPECT_EQ(rects[0].h, 60);
    const auto lines = g.ofKind(Kind::Line);
    ASSERT_EQ(lines.size(), 3u + 2u);
    // row rules from left to right - 1
    EXPECT_EQ(lines[0].x, 36);
    EXPECT_EQ(lines[0].y, 115);
    EXPECT_EQ(lines[0].w, 215);
    EXPECT_EQ(lines[2].y, 145);
    // column rules from top to bottom - 1
    EXPECT_EQ(lines[3].x, 86);
    EXPECT_EQ(lines[3].y, 100);
    EXPECT_EQ(lines[3].h, 159);
    EXPECT_EQ(lines[4].x, 166);
}

TEST(Table, OneRowOneColumnAndNoLines)
{
    RecordingGraphics g;
    table t = makeTable(1, 1);
    t.MakeTable(g);
    EXPECT_EQ(g.ofKind(Kind::Rect).size(), 1u);
    EXPECT_TRUE(g.ofKind(Kind::Line).empty());

    RecordingGraphics g2;
    table u = makeTable(3, 3);
    u.showlines = false;
    u.header = true;
    u.headerfont = QStringLiteral("Arial");
    u.headertext = QStringLiteral("Head");
    u.MakeTable(g2);
    u.ShadeCell(1, 1, g2);
    u.PrintToCell(QStringLiteral("x"), 1, 1, false, false, false, QStringLiteral("left"), g2);
    EXPECT_TRUE(g2.ofKind(Kind::Rect).empty());
    EXPECT_TRUE(g2.ofKind(Kind::Line).empty());
    EXPECT_EQ(g2.texts(), QStringList({"Head", "x"}));
    EXPECT_EQ(g2.ofKind(Kind::FillRect).size(), 1u);
}

TEST(Table, TooWideTableIsReportedAndNotDrawn)
{
    RecordingGraphics fits(150, 792);
    table t = makeTable(3, 2);
    t.MakeTable(fits);
    EXPECT_FALSE(fits.calls.empty());

    RecordingGraphics narrow(149, 792);
    table u = makeTable(3, 2);
    u.name = QStringLiteral("grades");
    u.right = 7;
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Table grades is too wide - adjust columns"));
    u.MakeTable(narrow);
    EXPECT_TRUE(u.toowide);
    EXPECT_EQ(u.right, 7);
    EXPECT_EQ(u.top, 100);
    // The builder's cells land nowhere rather than at the places of a table never drawn.
    u.ShadeCell(1, 1, narrow);
    u.PrintToCell(QStringLiteral("A"), 1, 1, false, false, false, QStringLiteral("left"), narrow);
    EXPECT_TRUE(narrow.calls.empty());

    // The same table made again where it fits draws as any other.
    RecordingGraphics wide(612, 792);
    u.MakeTable(wide);
    EXPECT_FALSE(u.toowide);
    u.PrintToCell(QStringLiteral("A"), 1, 1, false, false, false, QStringLiteral("left"), wide);
    EXPECT_EQ(wide.texts(), QStringList{"A"});
}

TEST(Table, HeaderRowMovesTheBody)
{
    RecordingGraphics g;
    table t = makeTable(2, 4);
    t.header = true;
    t.headerfont = QStringLiteral("Arial");
    t.headerfontsize = 14;
    t.headerfontbold = true;
    t.headertext = QStringLiteral("Attendance");
    t.MakeTable(g);
    const auto rects = g.ofKind(Kind::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].y, 100);
    EXPECT_EQ(rects[0].h, 15);
    const RecordingGraphics::Call* head = g.findText(QStringLiteral("Attendance"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->y, 113);
    EXPECT_TRUE(head->bold);
    EXPECT_EQ(head->size, 14);
    EXPECT_EQ(t.top, 115);
    EXPECT_EQ(t.tableheight, 60);
    EXPECT_EQ(t.bottom, 175);
    EXPECT_FALSE(g.Bold);
    EXPECT_EQ(g.TextFont, QStringLiteral("Arial"));
    EXPECT_EQ(g.TextSize, 10);
}

TEST(Table, HeaderWithoutFontTakesNoRoom)
{
    RecordingGraphics g;
    table t = makeTable(2, 4);
    t.header = true;
    t.headertext = QStringLiteral("Title");
    t.MakeTable(g);
    const RecordingGraphics::Call* head = g.findText(QStringLiteral("Title"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->y, 98);
    EXPECT_EQ(t.top, 100);
    EXPECT_EQ(g.ofKind(Kind::Rect)[0].h, 0); // the header box has no height
}

TEST(Table, FreshTableTakesItsRowHeightFromItsFont)
{
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 30;
    table t = makeTable(2, 2, 0);
    t.fontsize = 9;
    t.MakeTable(g);
    RecordingGraphics h;
    h.TextFont = QStringLiteral("Arial");
    h.TextSize = 9;
    EXPECT_EQ(t.rowheight, lineHeight(h));
    EXPECT_EQ(g.TextSize, 9);
}

TEST(Table, CellTextAlignment)
{
    RecordingGraphics g;
    table t = makeTable(3, 2);
    t.colwidth(1) = 40;
    t.colwidth(2) = 60;
    t.colwidth(3) = 80;
    t.MakeTable(g);
    const double w = g.StringWidth(QStringLiteral("Text"));
    const int h = lineHeight(g);
    struct Case {
        const char* align;
        int x;
    } cases[] = {{"left", 138},
                 {"RIGHT", static_cast<int>(136 + 80 - 2 - w)},
                 {"Centre", static_cast<int>(136 + 40 - w / 2)},
                 {"center", static_cast<int>(136 + 40 - w / 2)},
                 {"other", 138}};
    for (const Case& c : cases) {
        g.calls.clear();
        t.PrintToCell(QStringLiteral("Text"), 2, 3, false, false, false, QString::fromLatin1(c.align), g);
        ASSERT_EQ(g.calls.size(), 1u);
        EXPECT_EQ(g.calls[0].x, c.x) << c.align;
        EXPECT_EQ(g.calls[0].y, 100 + 15 + h - 2) << c.align;
        EXPECT_EQ(g.calls[0].w, 80) << c.align;
    }
    EXPECT_LE(136 + 80 - 2 - w, 214);

    // A text wider than its cell stays inside it, however it is aligned.
    const QString wide = QStringLiteral("A heading much wider than its cell");
    ASSERT_GT(g.StringWidth(wide), 80);
    for (const char* align : {"left", "right", "centre"}) {
        g.calls.clear();
        t.PrintToCell(wide, 2, 3, false, false, false, QString::fromLatin1(align), g);
        ASSERT_EQ(g.calls.size(), 1u);
        RecordingGraphics m;
        m.TextSize = g.calls[0].size;
        EXPECT_GE(g.calls[0].x, 136) << align;
        EXPECT_LE(g.calls[0].x + m.StringWidth(g.calls[0].text), 216) << align;
    }
}

TEST(Table, GradesTablesSitTwoPointsLower)
{
    RecordingGraphics g;
    table t = makeTable(2, 2);
    t.MakeTable(g);
    t.PrintToCell(QStringLiteral("a"), 1, 1, false, false, false, QStringLiteral("left"), g);
    t.name = QStringLiteral("GRADES");
    t.PrintToCell(QStringLiteral("b"), 1, 1, false, false, false, QStringLiteral("left"), g);
    EXPECT_EQ(g.findText(QStringLiteral("b"))->y - g.findText(QStringLiteral("a"))->y, 2);
}

TEST(Table, StylesAreSetForTheCellThenSwitchedOff)
{
    RecordingGraphics g;
    table t = makeTable(2, 2);
    t.MakeTable(g);
    g.Italic = true;
    t.PrintToCell(QStringLiteral("a"), 1, 1, true, false, true, QStringLiteral("left"), g);
    const RecordingGraphics::Call* a = g.findText(QStringLiteral("a"));
    EXPECT_TRUE(a->bold);
    EXPECT_TRUE(a->italic); // a false flag leaves the style as it was
    EXPECT_TRUE(a->underline);
    EXPECT_FALSE(g.Bold);
    EXPECT_FALSE(g.Italic);
    EXPECT_FALSE(g.Underline);
}

TEST(Table, ShadingAndColumnZeroOffset)
{
    RecordingGraphics g;
    table t = makeTable(2, 3);
    t.colwidth(0) = 10;
    t.MakeTable(g);
    EXPECT_EQ(g.ofKind(Kind::Line).back().x, 86); // rules ignore column 0
    t.ShadeCell(2, 2, g);
    auto fills = g.ofKind(Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 36 + 10 + 50 + 1);
    EXPECT_EQ(fills[0].y, 100 + 15 + 1);
    EXPECT_EQ(fills[0].w, 48);
    EXPECT_EQ(fills[0].h, 13);
    EXPECT_EQ(g.ForeColor, QColor(0, 0, 0));

    t.showlines = false;
    t.ShadeCell(1, 1, g);
    fills = g.ofKind(Kind::FillRect);
    EXPECT_EQ(fills[1].x, 36 + 10 + 1);
    EXPECT_EQ(fills[1].y, 101);
    EXPECT_EQ(fills[1].w, 50);
    EXPECT_EQ(fills[1].h, 15);

    t.PrintToCell(QStringLiteral("t"), 1, 1, false, false, false, QStringLiteral("left"), g);
    EXPECT_EQ(g.findText(QStringLiteral("t"))->x, 36 + 10 + 2);
}

// A cell's text and the cell it goes in.
struct CellCase {
    const char* what;
    const char* text;
    int width;       // of the cell's column
    int rowheight;   // 0: one line of the table's font
    const char* align;
    bool bold;
    bool cut;        // the text does not fit even in the smallest type
};

// A failing case is named, not dumped as bytes.
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.what; }

class CellFitting : public testing::TestWithParam<CellCase> {};

// Whatever its length, a cell's text is drawn inside its cell: no line wider than the cell
// less its 2-point margin, no more lines than the row holds, its first baseline inside the
// row. A text too long for its cell is set smaller, down to 7 points, and what still does
// not fit is cut, ending in an ellipsis.
TEST_P(CellFitting, TheTextStaysInsideItsCell)
{
    const CellCase& c = GetParam();
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 11;
    table t = makeTable(3, 3, c.rowheight);
    t.fontsize = 11;
    t.colwidth(1) = 40;
    t.colwidth(2) = c.width;
    t.MakeTable(g);
    const QString text = QString::fromUtf8(c.text);
    g.calls.clear();
    t.PrintToCell(text, 2, 2, c.bold, false, false, QString::fromLatin1(c.align), g);
    EXPECT_EQ(g.TextSize, 11) << "the context keeps its size";

    ASSERT_EQ(g.calls.size(), 1u);
    const RecordingGraphics::Call& drawn = g.calls[0];
    RecordingGraphics m;
    m.TextFont = drawn.font;
    m.TextSize = drawn.size;
    m.Bold = drawn.bold;
    EXPECT_EQ(drawn.bold, c.bold);
    EXPECT_GE(drawn.size, 7);
    const QStringList lines = m.WrapLines(drawn.text, drawn.w);
    const double x0 = 36 + 40, rowTop = 100 + t.rowheight;
    for (const QString& line : lines) {
        EXPECT_GE(drawn.x, x0) << line.toStdString();
        EXPECT_LE(drawn.x + m.StringWidth(line), x0 + c.width) << line.toStdString();
    }
    EXPECT_LE(lines.size() * m.TextHeight(), t.rowheight + 0.5);
    EXPECT_GT(drawn.y, rowTop);
    EXPECT_LE(drawn.y, rowTop + t.rowheight);

    const QString shown = lines.join(QLatin1Char(' '));
    const QString ellipsis(QChar(0x2026));
    if (c.cut) {
        ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
        const QString kept = shown.chopped(1);
        EXPECT_TRUE(text.simplified().startsWith(kept)) << kept.toStdString();
        EXPECT_FALSE(kept.isEmpty());
        // An accent is never parted from its letter.
        EXPECT_FALSE(kept.back().isMark() || kept.back().isHighSurrogate());
        EXPECT_EQ(drawn.size, 7);
    } else {
        EXPECT_EQ(shown, text.simplified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellFitting,
    testing::Values(
        CellCase{"LongTeacherSetSmaller", "Teacher(s): Mrs. Józefa Quigley-Pyatt", 180, 0, "left", false, false},
        CellCase{"LongBoldNameSetSmaller", "TEACHER: Mrs. Józefa Quigley-Pyatt", 190, 0, "left", true, false},
        CellCase{"RightAlignedAccentedName", "Zoë Ångström-Pryce", 80, 0, "right", false, false},
        CellCase{"CentredAccentedName", "Zoë Ångström-Pryce", 80, 0, "centre", true, false},
        CellCase{"WrapsOnInATwoLineRow", "Teacher(s): Mrs. Józefa Quigley-Pyatt and Mr. Ó Briain", 120, 26, "left",
                 false, false},
        CellCase{"CutInANarrowCell", "Teacher(s): Mrs. Józefa Quigley-Pyatt", 60, 0, "left", false, true},
        CellCase{"CutRightAligned", "Principal: Dr. Bartholomew Fitzgerald-Montgomery", 70, 0, "right", false, true},
        CellCase{"CutBeforeACombiningAccent", "Zoe\u0308 Zoe\u0308 Zoe\u0308 Zoe\u0308 Zoe\u0308 Zoe\u0308 Zoe\u0308",
                 56, 0, "left", false, true},
        CellCase{"CutAfterTwoLines", "A school name so long that even two lines of the smallest type cannot hold it all",
                 90, 26, "centre", false, true},
        CellCase{"TooManyLinesForTheRow", "First line\nSecond line\nThird line", 120, 0, "left", false, true}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.what); });

// A person's name in a row of one line: kept on the line where its cell's type (down to 9
// points) holds it there a blank clear of the next column, else on two lines at the largest
// size down to 9 that holds them whole, or on as many as it needs at 9, never cut; the row
// grown by as much as they reach below it, its lines a point below the row's top.
TEST(Table, PrintNameKeepsANameWholeAndReadable)
{
    struct Case {
        const char* text;
        int width;
        int lines;  // as drawn
        bool grows; // the row
    };
    for (const Case& c : {Case{"Principal: Mr. Dunn", 150, 1, false},
                          Case{"Principal: Dr. Þórunn Ýrsa", 150, 1, false},
                          Case{"Principal: Dr. Þórunn Ýrsa Guðmundsdóttir", 150, 2, true},
                          Case{"Principal: Dr. Þórunn Ýrsa Guðmundsdóttir-Lapierre-Quigley", 150, 2, true},
                          Case{"Principal: Dr. Þórunn Ýrsa Guðmundsdóttir-Lapierre-Quigley", 70, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.text);
        RecordingGraphics g;
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 9;
        table t = makeTable(2, 3, 0);
        t.showlines = false;
        t.fontsize = 9;
        t.colwidth(1) = c.width;
        t.MakeTable(g);
        const int row = t.rowheight;
        g.calls.clear();
        const QString text = qortest::S(c.text);
        const qint32 grown = t.PrintName(text, 2, 1, false, QStringLiteral("left"), g);
        EXPECT_EQ(t.rowheight, row) << "the table keeps its rows";
        EXPECT_EQ(t.top, 100);
        EXPECT_EQ(grown > 0, c.grows);
        // One text, or a text a line each where accents set its lines apart.
        ASSERT_FALSE(g.calls.empty());
        RecordingGraphics m;
        m.TextFont = g.calls[0].font;
        m.TextSize = g.calls[0].size;
        QStringList lines;
        double lastBaseline = 0;
        for (const RecordingGraphics::Call& drawn : g.calls) {
            EXPECT_EQ(drawn.size, 9);
            const QStringList own = m.WrapLines(drawn.text, drawn.w);
            // A blank's width clear of the next column.
            for (const QString& line : own)
                EXPECT_LE(drawn.x + m.StringWidth(line), 36 + c.width - m.StringWidth(QStringLiteral(" "))) << line.toStdString();
            lines += own;
            lastBaseline = drawn.y + (own.size() - 1) * m.TextHeight();
        }
        EXPECT_EQ(lines.size(), c.lines);
        // The first line on the row's own baseline (a point lower in a grown row), the last with
        // its descenders in the grown row.
        EXPECT_NEAR(g.calls[0].y, 100 + row + lineHeight(g) - 2 + (c.grows ? 1 : 0), 0.5);
        EXPECT_LE(lastBaseline + m.TextDescent(), 100 + 2 * row + grown + 0.5);
        // Every letter shown; a word wider than the cell alone goes on over its lines.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    }
}

// A name given a smaller size to share with the names beside it is set in it (FitName tells
// it first) on the row's own baseline, on the lines it breaks itself where it does; a larger
// cap changes nothing.
TEST(Table, PrintNameKeepsToTheSizeItShares)
{
    struct Case {
        const char* text;
        double cap;
        double size; // as drawn
        int lines;
    };
    for (const Case& c : {Case{"Principal: Mr. Dunn", 9, 9, 1}, Case{"Principal: Mr. Dunn", 12, 10, 1},
                          Case{"Principal: Dr. Þórunn Ýrsa Guðmundsdóttir", 9.5, 9.5, 2},
                          Case{"Principal:\nMr. Dunn", 9.5, 9.5, 2}}) {
        const QString text = qortest::S(c.text);
        SCOPED_TRACE(text.toStdString() + " at most " + std::to_string(c.cap));
        RecordingGraphics g;
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 10;
        table t = makeTable(2, 3, 0);
        t.showlines = false;
        t.colwidth(1) = 150;
        t.MakeTable(g);
        const NameFit fit = t.FitName(text, 1, false, g, c.cap);
        EXPECT_EQ(fit.size, c.size);
        EXPECT_EQ(fit.lines.size(), c.lines);
        const double baseline = t.FirstRowBaseline(g) + t.rowheight;
        g.calls.clear();
        t.PrintName(text, 2, 1, false, QStringLiteral("left"), g, -std::numeric_limits<double>::infinity(), nullptr,
                    c.cap);
        ASSERT_FALSE(g.calls.empty());
        RecordingGraphics m;
        m.TextFont = g.calls[0].font;
        m.TextSize = g.calls[0].size;
        qsizetype lines = 0;
        for (const RecordingGraphics::Call& drawn : g.calls) {
            EXPECT_EQ(drawn.size, c.size);
            lines += m.WrapLines(drawn.text, drawn.w).size();
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_NEAR(g.calls[0].y, baseline + (c.lines > 1 ? 1 : 0), 0.5);
    }
}

// A name's particles stay with what follows them; its first word and a last one do not.
TEST(Table, KeepNameParticlesJoinsEachParticleToTheNextWord)
{
    const QChar nb(0xA0);
    EXPECT_EQ(KeepNameParticles(QStringLiteral("Maria-Fernanda de la Cruz")),
              QStringLiteral("Maria-Fernanda de") + nb + QStringLiteral("la") + nb + QStringLiteral("Cruz"));
    EXPECT_EQ(KeepNameParticles(QStringLiteral("Teacher(s): Mr. Jean van der Berg")),
              QStringLiteral("Teacher(s): Mr. Jean van") + nb + QStringLiteral("der") + nb + QStringLiteral("Berg"));
    EXPECT_EQ(KeepNameParticles(QStringLiteral("de Vries")), QStringLiteral("de Vries"));
    EXPECT_EQ(KeepNameParticles(QStringLiteral("Ann Lee")), QStringLiteral("Ann Lee"));
}

// A header that must keep to its row: a long one is set smaller, or cut, on one line no wider
// than its room; a short one keeps its text and size.
TEST(Table, FitHeaderKeepsTheHeaderOnOneLine)
{
    struct Case {
        const char* text;
        double room;
        bool smaller;
        bool cut;
    };
    for (const Case& c : {Case{"Harbourview Elementary", 280, false, false},
                          Case{"École Élémentaire Jubilee Park-Quigley Heights", 240, true, false},
                          Case{"Harbourview-Quigley Elementary and Junior Secondary School of the Northern Valley", 220,
                               true, true}}) {
        SCOPED_TRACE(c.text);
        RecordingGraphics g;
        table t = makeTable(2, 3);
        t.headerfont = QStringLiteral("Arial");
        t.headerfontsize = 12;
        t.headerfontbold = true;
        FitHeader(t, g, QString::fromUtf8(c.text), c.room);
        EXPECT_EQ(g.TextFont, QStringLiteral("Helvetica")) << "the surface keeps its font";
        EXPECT_EQ(t.headerfontsize < 12, c.smaller);
        EXPECT_GE(t.headerfontsize, 7);
        EXPECT_EQ(t.headertext.endsWith(QChar(0x2026)), c.cut);
        if (!c.cut) {
            EXPECT_EQ(t.headertext, QString::fromUtf8(c.text));
        }
        g.TextFont = t.headerfont;
        g.TextSize = t.headerfontsize;
        g.Bold = true;
        EXPECT_LE(g.StringWidth(t.headertext), c.room);
    }
}

// A text that fits its cell is drawn as it always was: in the context's type, wrapped at the
// cell's width, placed by its plain width.
TEST(Table, ATextThatFitsIsDrawnAsBefore)
{
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 10;
    table t = makeTable(2, 2, 30);
    t.colwidth(1) = 100;
    t.MakeTable(g);
    g.calls.clear();
    const int h = lineHeight(g);
    t.PrintToCell(QStringLiteral("Mrs. Pugh-Gray"), 1, 1, true, false, false, QStringLiteral("right"), g);
    t.PrintToCell(QStringLiteral("two lines of text that wrap"), 2, 1, false, false, false, QStringLiteral("left"), g);
    ASSERT_EQ(g.calls.size(), 2u);
    const RecordingGraphics::Call& name = g.calls[0];
    EXPECT_EQ(name.x, static_cast<int>(36 + 100 - 2 - g.StringWidth(QStringLiteral("Mrs. Pugh-Gray"))));
    EXPECT_EQ(name.y, 100 + h - 2);
    EXPECT_EQ(name.w, 100);
    EXPECT_EQ(name.size, 10);
    const RecordingGraphics::Call& wrapped = g.calls[1];
    EXPECT_EQ(wrapped.text, QStringLiteral("two lines of text that wrap"));
    EXPECT_EQ(wrapped.x, 38);
    EXPECT_EQ(wrapped.y, 130 + h - 2);
    EXPECT_EQ(wrapped.w, 100);
    EXPECT_EQ(wrapped.size, 10);
    EXPECT_EQ(g.WrapLines(wrapped.text, wrapped.w).size(), 2);
}

TEST(Table, MissingColumnWidthIsOutOfBounds)
{
    RecordingGraphics g;
    table t = makeTable(2, 2);
    t.colwidth = platform::Array<qint32>(1);
    EXPECT_THROW(t.MakeTable(g), platform::OutOfBoundsException);
}

TEST(Table, ResetPutsTheDefaults)
{
    RecordingGraphics g;
    table t = makeTable(3, 3);
    t.top = 40;
    t.Reset(g);
    EXPECT_EQ(t.columns, 4);
    EXPECT_EQ(t.defwidth, 100);
    EXPECT_EQ(t.font, QStringLiteral("Arial"));
    EXPECT_EQ(t.fontsize, 12);
    EXPECT_FALSE(t.header);
    EXPECT_EQ(t.headerfont, QStringLiteral("Arial"));
    EXPECT_EQ(t.headerfontsize, 14);
    EXPECT_TRUE(t.headerfontbold);
    EXPECT_EQ(t.rowheight, lineHeight(g));
    EXPECT_EQ(t.rows, 4);
    EXPECT_TRUE(t.showlines);
    EXPECT_EQ(t.name, QStringLiteral("Default Table"));
    EXPECT_EQ(t.top, 40);
}

} // namespace
