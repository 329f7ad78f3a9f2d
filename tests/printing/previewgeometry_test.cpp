/*
 * Checks the arithmetic behind a print preview: canvas and bar rectangles, zoom steps, scroll
 * ranges, drag steps and page buttons. Tables of cases hold the expected results as plain numbers,
 * and parameterized fixtures or loops pass the inputs to the functions in printing and compare
 * what comes back. Only the zoom test carries a value from one step to the next; the other checks
 * start from fresh arguments, so their cases can be reordered or extended freely.
 */
#include "printing/previewgeometry.h"
#include <QList>
#include <gtest/gtest.h>

namespace {

using printing::PreviewSize;

// Only the canvas and placardTop are tabled, because the test derives the other edges from them.
// The height is the paper's in points, 792 for Letter and 1008 for Legal.
struct SizeCase {
    bool batch;
    const char* zoom;
    double height;
    QRect canvas;
    int placardTop;
};

class PreviewSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PreviewSizes, CanvasAndBarsFollowModeZoomAndPaper)
{
    const SizeCase c = GetParam();
    const printing::PreviewGeometry g = PreviewSize(c.batch, QString::fromLatin1(c.zoom), c.height);
    EXPECT_EQ(g.canvas, c.canvas);
    // The bars start one pixel clear of the canvas: 395 + 306 + 1 = 702 in the first case.
    // QRect::right() would give 700, since it returns left + width - 1.
    const int placardLeft = c.canvas.left() + c.canvas.width() + 1;
    EXPECT_EQ(g.placard, QRect(placardLeft, c.placardTop, 16, 16));
    EXPECT_EQ(g.vScroll, QRect(placardLeft, c.canvas.top(), 16, c.canvas.height() + 2));
    EXPECT_EQ(g.hScroll, QRect(c.canvas.left(), c.placardTop, c.canvas.width() + 1, 16));
}

// For Letter and Legal the canvas is half the paper height at any zoom, 396 or 504, and placardTop
// follows as 50 + 396 + 1 = 447. Batch keeps the width at 306. Otherwise the width is the zoom
// times 612, so 0.8 gives 489.6, rounded to 490, up to a limit of 520 that 0.9 already passes with
// 550.8.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewSizes,
    testing::Values(SizeCase{true, "0.6", 792, QRect(395, 50, 306, 396), 447},
                    SizeCase{true, "1", 1008, QRect(395, 5, 306, 504), 510},
                    SizeCase{false, "0.5", 792, QRect(180, 50, 306, 396), 447},
                    SizeCase{false, "0.6", 792, QRect(180, 50, 367, 396), 447},
                    SizeCase{false, "0.8", 1008, QRect(180, 5, 490, 504), 510},
                    SizeCase{false, "1", 792, QRect(180, 50, 520, 396), 447},
                    SizeCase{false, "0.9", 792, QRect(180, 50, 520, 396), 447},
                    // A4 and other papers take the Letter geometry.
                    SizeCase{false, "1", 842, QRect(180, 50, 520, 396), 447}));

TEST(Zoom, StepsUpAndDownBetweenHalfAndWhole)
{
    // The first entry is the starting value, so the loop begins at 1. The repeated last entry
    // checks that a further step stays at the limit.
    const QList<double> up = {0.5, 0.6, 0.8, 1, 1};
    double s = 0.5;
    for (int i = 1; i < up.size(); ++i) {
        s = printing::ZoomUp(s);
        EXPECT_DOUBLE_EQ(s, up.at(i));
    }
    const QList<double> down = {1, 0.8, 0.6, 0.5, 0.5};
    // s is not reset: it enters at the 1 where the upward loop ended.
    for (int i = 1; i < down.size(); ++i) {
        s = printing::ZoomDown(s);
        EXPECT_DOUBLE_EQ(s, down.at(i));
    }
    // A stored default between the steps.
    EXPECT_EQ(printing::ZoomText(printing::ZoomUp(0.7)), QStringLiteral("0.9"));
    // A step of 0.2 from 0.7 lands exactly on the lower limit, while from 0.6 it would reach 0.4
    // and is held at 0.5.
    EXPECT_DOUBLE_EQ(printing::ZoomDown(0.7), 0.5);
    EXPECT_EQ(printing::ZoomText(printing::ZoomDown(1.0)), QStringLiteral("0.8"));
    EXPECT_EQ(printing::ZoomText(1.0), QStringLiteral("1"));
}

struct ScrollCase {
    double scale;
    bool batch;
    bool vertical, horizontal;
    int vMax, hMax;
};

class Scrolls : public testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolls, BarsByZoomAndMode)
{
    const ScrollCase c = GetParam();
    const int width = c.batch ? 306 : 367;
    const printing::ScrollBars s = printing::ScrollRule(c.scale, c.batch, width, 396);
    EXPECT_EQ(s.vertical, c.vertical);
    EXPECT_EQ(s.horizontal, c.horizontal);
    // A maximum is compared only when its bar shows, so the zeros beside a false in the table are
    // never checked.
    if (c.vertical) {
        EXPECT_EQ(s.vMax, c.vMax);
    }
    if (c.horizontal) {
        EXPECT_EQ(s.hMax, c.hMax);
    }
}

// Maxima are rounded here: 0.6 * 396 = 237.6 gives 238, and 0.6 * 306 = 183.6 gives 184. Outside
// batch the horizontal bar comes only at full size, with a maximum of 100 that does not follow the
// width.
INSTANTIATE_TEST_SUITE_P(Table, Scrolls,
                         testing::Values(ScrollCase{0.5, false, false, false, 0, 0},
                                         ScrollCase{0.5, true, false, false, 0, 0},
                                         ScrollCase{0.6, false, true, false, 238, 0},
                                         ScrollCase{0.8, false, true, false, 317, 0},
                                         ScrollCase{0.6, true, true, true, 238, 184},
                                         ScrollCase{1.0, false, true, true, 396, 100}));

TEST(Pan, FixedStepFollowsTheHand)
{
    // Only the direction of the move counts: 190 pixels and 1 pixel both give -30.
    EXPECT_EQ(printing::PanDelta(10, 200), -30);
    EXPECT_EQ(printing::PanDelta(10, 11), -30);
    EXPECT_EQ(printing::PanDelta(50, 20), 30);
    EXPECT_EQ(printing::PanDelta(20, 20), 0);
}

} // namespace

namespace {

struct HalfCase {
    int left;
    double height;
    QRect canvas;
    int placardTop;
};

class HalfPageSizes : public testing::TestWithParam<HalfCase> {};

TEST_P(HalfPageSizes, HalfAPageWithTheBarsAlongItsEdges)
{
    const HalfCase c = GetParam();
    const printing::PreviewGeometry g = printing::HalfPageSize(c.left, c.height);
    EXPECT_EQ(g.canvas, c.canvas);
    EXPECT_EQ(g.placard, QRect(c.left + 307, c.placardTop, 16, 16));
    EXPECT_EQ(g.vScroll, QRect(c.left + 307, c.canvas.top(), 16, c.canvas.height() + 2));
    EXPECT_EQ(g.hScroll, QRect(c.left, c.placardTop, 307, 16));
}

INSTANTIATE_TEST_SUITE_P(Table, HalfPageSizes,
                         testing::Values(HalfCase{365, 792, QRect(365, 50, 306, 396), 447},
                                         HalfCase{375, 1008, QRect(375, 5, 306, 504), 510},
                                         // A4 is laid out as Letter.
                                         HalfCase{375, 842, QRect(375, 50, 306, 396), 447}));

TEST(HalfPageScroll, BothBarsAboveHalfWithTheFractionDropped)
{
    // hMax comes before vMax here, the reverse of ScrollCase, and a swapped pair would still
    // compile.
    struct Case {
        double scale;
        bool shown;
        int hMax, vMax;
    };
    // Repeated subtraction leaves a value slightly off 0.6, which must still give the same bars.
    // The fraction is cut, not rounded as in ScrollRule: 183.6 gives 183 and 237.6 gives 237.
    const double sixth = 1.0 - 0.2 - 0.2; // as the zoom arrows reach 0.6
    for (const Case& c : {Case{0.5, false, 0, 0}, Case{0.6, true, 183, 237}, Case{sixth, true, 183, 237},
                          Case{0.8, true, 244, 316}, Case{1.0, true, 306, 396}}) {
        const printing::ScrollBars s = printing::HalfPageScrollRule(c.scale, QSize(306, 396));
        EXPECT_EQ(s.vertical, c.shown) << c.scale;
        EXPECT_EQ(s.horizontal, c.shown) << c.scale;
        EXPECT_EQ(s.hMax, c.hMax) << c.scale;
        EXPECT_EQ(s.vMax, c.vMax) << c.scale;
    }
}

TEST(PageButtons, LabelAndButtonsAtEachEndOfTheRange)
{
    struct Case {
        int page, pages;
        const char* text;
        bool previous, next;
    };
    for (const Case& c : {Case{1, 1, "Page 1/ 1", false, false}, Case{1, 3, "Page 1/ 3", false, true},
                          Case{2, 3, "Page 2/ 3", true, true}, Case{3, 3, "Page 3/ 3", true, false}}) {
        const printing::PageButtons b = printing::PageLabel(c.page, c.pages);
        EXPECT_EQ(b.text, QString::fromLatin1(c.text));
        EXPECT_EQ(b.previous, c.previous) << c.text;
        EXPECT_EQ(b.next, c.next) << c.text;
    }
    // A layout that made fewer pages shows its last page; no pages still shows page 1.
    EXPECT_EQ(printing::ClampPage(5, 3), 3);
    EXPECT_EQ(printing::ClampPage(0, 3), 1);
    // The lower limit has to win over the page count, or an empty layout would give page 0.
    EXPECT_EQ(printing::ClampPage(2, 0), 1);
    // The third argument replaces the default step of 30.
    EXPECT_EQ(printing::PanDelta(10, 200, 10), -10);
    EXPECT_EQ(printing::PanDelta(200, 10, 10), 10);
}

TEST(CoverPage, BarsShowWhereTheCanvasHidesPartOfThePage)
{
    using printing::ScrollBars;
    const QSizeF letter(612, 792);
    struct Case {
        const char* what;
        ScrollBars rule;
        QSize canvas;
        double scale;
        ScrollBars expected;
    };
    // Maxima are in page points. At 0.5 a 200 by 300 canvas covers 400 by 600 points, leaving 792
    // - 600 = 192 down and 612 - 400 = 212 across. At 0.6 the page is 367.2 pixels wide against
    // 367, too little to bring a horizontal bar.
    const Case cases[] = {
        // The whole page fits: the rule's bars stand.
        {"half page at 0.5", {}, QSize(306, 396), 0.5, {}},
        {"report canvas at 0.6, a fraction short", {true, false, 238, 0}, QSize(367, 396), 0.6, {true, false, 238, 0}},
        // A window made smaller: both bars, reaching what is hidden.
        {"shrunk at 0.5", {}, QSize(200, 300), 0.5, {true, true, 192, 212}},
        // The rule's maxima stand where they reach further.
        {"design at 1", {true, true, 396, 306}, QSize(306, 396), 1.0, {true, true, 396, 306}},
        {"shrunk at 1", {true, true, 200, 150}, QSize(150, 200), 1.0, {true, true, 592, 462}},
    };
    for (const Case& c : cases) {
        const ScrollBars s = printing::CoverPage(c.rule, letter, c.canvas, c.scale);
        EXPECT_EQ(s.vertical, c.expected.vertical) << c.what;
        EXPECT_EQ(s.horizontal, c.expected.horizontal) << c.what;
        EXPECT_EQ(s.vMax, c.expected.vMax) << c.what;
        EXPECT_EQ(s.hMax, c.expected.hMax) << c.what;
    }
}

} // namespace
