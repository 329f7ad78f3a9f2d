/*
 * Draws small hand-made pages on a recording and checks which faults, if any, the page check finds
 * in them. A table pairs a drawing function with the fault it should cause, and one parameterized
 * test runs the table: it sets the type, lets the case draw, then passes the recording to
 * PageFaults. Many cases come in pairs on either side of a limit, one just clear and one just at
 * fault, so a change in the check's tolerances shows up here. Positions are in points, with a
 * text's y at its baseline, and many are computed from the recording's own font measures.
 */
#include "pagecheck.h"
#include "support/support.h"
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qortest::PageFaults;
using qortest::RecordingGraphics;

struct PageCase {
    // Becomes the test's name, so it must be unique in the table and hold only letters, digits and
    // underscores.
    const char* name;
    // Gets a recording already set to Times 11, so widths and heights measured inside it are those
    // of the type being drawn.
    std::function<void(RecordingGraphics&)> draw;
    const char* fault; // a part of the one fault expected, or null for clear pages
    // The drawings of a page's header: a text beginning "Page ".
    bool pageHeaders = false;
};

class PageCheckCases : public testing::TestWithParam<PageCase> {};

// A clear case must give an empty list. A faulty one must give exactly one fault, so a drawing
// that sets off a second, unintended fault fails too.
TEST_P(PageCheckCases, FindsWhatAReaderSees)
{
    const PageCase& c = GetParam();
    RecordingGraphics g;
    // The type has to be set before the case draws, as the cases place text by TextHeight,
    // StringWidth and TextDescent.
    g.TextFont = QStringLiteral("Times");
    g.TextSize = 11;
    c.draw(g);
    qortest::PageCheck check;
    // The names apply in every case, with or without one in its drawing. They bring accents, a
    // hyphen and particles.
    check.names = {qortest::S("Dr. Þórunn Ýrsa Guðmundsdóttir-Lapierre"), qortest::S("Zoë Ångström"),
                   QStringLiteral("Maria-Fernanda de la Cruz")};
    // Without a header test the check cannot tell a page holding only its header from one with
    // writing, so only the cases about headers set it.
    if (c.pageHeaders)
        check.header = [](const RecordingGraphics::Call& call) { return call.text.startsWith(QLatin1String("Page ")); };
    const QStringList faults = PageFaults(g, check);
    if (!c.fault) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        return;
    }
    // Stops the test here on an empty list, before first() is called on it.
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.first().contains(QLatin1String(c.fault))) << faults.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageCheckCases,
    testing::Values(
        PageCase{"LinesAtTheirOwnSpacing",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("One\nTwo\nThree"), 72, 100);
                     // Three lines from 100 take up three text heights, so the fourth baseline at
                     // 100 + 3 heights is exactly the next line and must not count as too close.
                     g.DrawString(QStringLiteral("Four"), 72, 100 + 3 * g.TextHeight());
                 },
                 nullptr},
        PageCase{"LineStartingTooClose",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Last topic line"), 72, 273.8);
                     // The baselines are 282.7 - 273.8 = 8.9 points apart, less than the 11 point
                     // type needs. The fault has to name the later text.
                     g.DrawString(QStringLiteral("Closing"), 72, 282.7);
                 },
                 "\"Closing\" ("},
        PageCase{"WrappedLinesCountEachLine",
                 [](RecordingGraphics& g) {
                     // The wrap width of 80 breaks this onto a second line, which is where the
                     // next text is drawn. A check that took the text as one line would miss the
                     // overlap.
                     g.DrawString(QStringLiteral("many words that wrap onto a second line here"), 72, 100, 80);
                     g.DrawString(QStringLiteral("next"), 72, 100 + g.TextHeight());
                 },
                 "overlaps"},
        PageCase{"SideBySideOnOneBaseline",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Name:"), 72, 100);
                     // The measured width includes the blank after the colon, which leaves a gap
                     // between the two texts.
                     g.DrawString(QStringLiteral("Ann"), 72 + g.StringWidth(QStringLiteral("Name: ")), 100);
                 },
                 nullptr},
        PageCase{"AWordDrawnInPiecesOfTwoStyles",
                 [](RecordingGraphics& g) {
                     const double maya = g.StringWidth(QStringLiteral("Maya"));
                     g.DrawString(QStringLiteral("Maya"), 72, 100);
                     g.Bold = true;
                     g.DrawString(QStringLiteral("reading"), 72 + maya, 100);
                     // Measured while Bold is still on, since the bold piece has its own width.
                     // Measured after the reset, the third piece would not start exactly where the
                     // second ends.
                     const double reading = g.StringWidth(QStringLiteral("reading"));
                     g.Bold = false;
                     g.DrawString(QStringLiteral("comprehension"), 72 + maya + reading, 100);
                 },
                 nullptr},
        PageCase{"APieceDrawnOverTheWordBefore",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Maya"), 72, 100);
                     g.Bold = true;
                     // Starts about two letters into the word already drawn, unlike the pieces
                     // above that only touch end to end.
                     g.DrawString(QStringLiteral("reading"), 72 + g.StringWidth(QStringLiteral("Ma")), 100);
                 },
                 "overlaps"},
        PageCase{"BlanksTakeNoRoom",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Left   "), 72, 100);
                     // Counted with their blanks the two texts overlap, as the first has three
                     // trailing ones and the second starts after the width of one. Only the
                     // visible letters may count.
                     g.DrawString(QStringLiteral("      Right"), 72 + g.StringWidth(QStringLiteral("Left ")), 100);
                 },
                 nullptr},
        PageCase{"TextInsideABox",
                 [](RecordingGraphics& g) {
                     g.DrawRect(60, 80, 200, 40);
                     g.DrawString(QStringLiteral("Legend"), 72, 100);
                 },
                 nullptr},
        PageCase{"TextOnShadingThatEndsAboveItsDescenders",
                 [](RecordingGraphics& g) {
                     // The shading ends at 88 + 13 = 101, one point below the baseline, so the g's
                     // reach past it. The edge of a filled area is not a line through the text.
                     g.FillRect(60, 88, 200, 13);
                     g.DrawString(QStringLiteral("Language Arts"), 72, 100);
                 },
                 nullptr},
        PageCase{"TextOnABoxEdge",
                 [](RecordingGraphics& g) {
                     // The box's top edge at 96 runs through the capitals, four points above their
                     // baseline.
                     g.DrawRect(60, 96, 200, 40);
                     g.DrawString(QStringLiteral("TEACHER:"), 72, 100);
                 },
                 "is crossed by the edge of box"},
        PageCase{"RuleUnderTheText",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Signature"), 72, 100);
                     // The rule lies exactly at the foot of the text, the closest it may come
                     // without crossing.
                     g.DrawLine(72, 100 + g.TextDescent(), 300, 100 + g.TextDescent());
                 },
                 nullptr},
        PageCase{"RuleThroughTheText",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Struck"), 72, 100);
                     g.DrawLine(60, 97, 300, 97);
                 },
                 "is crossed by line"},
        PageCase{"TextOverAPicture",
                 [](RecordingGraphics& g) {
                     // The image is empty: the place given to the picture, 60 to 110 both ways, is
                     // what counts. The text starts ten points inside it.
                     g.DrawPicture(QImage(), 60, 60, 50, 50);
                     g.DrawString(QStringLiteral("Heading"), 100, 80);
                 },
                 "touches picture"},
        PageCase{"TextRightOfAPictureWithTheLayoutsGap",
                 [](RecordingGraphics& g) {
                     g.DrawPicture(QImage(), 48, 42, 50, 50);
                     // The picture ends at 48 + 50 = 98, so a gap of two points is enough.
                     g.DrawString(QStringLiteral("WESTHAVEN SCHOOL BOARD"), 100, 55);
                 },
                 nullptr},
        PageCase{"TextTouchingAPicture",
                 [](RecordingGraphics& g) {
                     g.DrawPicture(QImage(), 48, 42, 50, 50);
                     // A tenth of a point inside the picture's right edge at 98 is already a
                     // fault.
                     g.DrawString(QStringLiteral("WESTHAVEN SCHOOL BOARD"), 97.9, 55);
                 },
                 "touches picture"},
        PageCase{"NestedAndAdjacentBoxes",
                 [](RecordingGraphics& g) {
                     g.DrawRect(50, 50, 200, 200);
                     g.DrawRect(60, 60, 50, 50);
                     // Shares the edge at x = 250 with the first box. The line below ends on that
                     // box's two sides, and neither meeting counts as a crossing.
                     g.DrawRect(250, 50, 100, 100);
                     g.DrawLine(50, 150, 250, 150);
                 },
                 nullptr},
        PageCase{"CrossingBoxes",
                 [](RecordingGraphics& g) {
                     g.DrawRect(50, 50, 100, 100);
                     // Each box has one corner inside the other, so neither holds the other and
                     // their edges cross.
                     g.DrawRect(100, 100, 100, 100);
                 },
                 "crosses"},
        PageCase{"BoxNearTheBottom",
                 [](RecordingGraphics& g) { g.DrawRect(50, 700, 100, 85); },
                 "leaves the printable area"},
        PageCase{"TextPastTheRightEdge",
                 [](RecordingGraphics& g) { g.DrawString(QStringLiteral("a line with no wrap width"), 500, 100); },
                 "leaves the printable area"},
        PageCase{"SamePlaceOnAnotherPage",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("First page"), 72, 100);
                     g.NextPage();
                     // The same position as on the first page, so marks may only be compared with
                     // those of their own page.
                     g.DrawString(QStringLiteral("Second page"), 72, 100);
                 },
                 nullptr},
        PageCase{"APageStartedAndLeftEmpty",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("First page"), 72, 100);
                     g.NextPage();
                     // Blanks leave no mark, so the page still counts as empty.
                     g.DrawString(QStringLiteral("   "), 72, 100);
                 },
                 "page 2: holds nothing"},
        PageCase{"APageHoldingOnlyItsHeader",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Page 1"), 72, 40);
                     g.DrawString(QStringLiteral("Last line"), 72, 700);
                     g.NextPage();
                     g.DrawString(QStringLiteral("Page 2"), 72, 40);
                     // An empty text adds nothing to the page, which leaves the header as its only
                     // content. The first page has a line of writing and must not be reported.
                     g.DrawString(QString(), 72, 100);
                 },
                 "page 2: holds nothing but its header", true},
        PageCase{"EveryPageWithTextBelowItsHeader",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Page 1"), 72, 40);
                     g.DrawString(QStringLiteral("First line"), 72, 100);
                     g.NextPage();
                     g.DrawString(QStringLiteral("Page 2"), 72, 40);
                     g.DrawString(QStringLiteral("Last line"), 72, 100);
                 },
                 nullptr, true},
        PageCase{"NameCutOnItsLine",
                 [](RecordingGraphics& g) {
                     g.DrawString(qortest::S("Principal: Dr. Þórunn Ýrsa Guðmundsdóttir-Lap…"), 72, 100);
                 },
                 "cuts the name"},
        PageCase{"NameCutOnItsSecondLine",
                 [](RecordingGraphics& g) {
                     // The line break falls inside the name, so the cut shows only when the lines
                     // are read together.
                     g.DrawString(qortest::S("Principal: Dr. Þórunn Ýrsa\nGuðmundsdóttir-Lap…"), 72, 100);
                 },
                 "cuts the name"},
        PageCase{"NameInCapitalsCutBeforeItsPageNumber",
                 [](RecordingGraphics& g) { g.DrawString(qortest::S("ZOË ÅNG… ... Page 2"), 72, 100); },
                 "cuts the name"},
        PageCase{"NamesWholeBesideACutText",
                 [](RecordingGraphics& g) {
                     g.DrawString(qortest::S("Principal: Dr. Þórunn Ýrsa\nGuðmundsdóttir-Lapierre"), 72, 100);
                     g.DrawString(qortest::S("ZOË ÅNGSTRÖM ... Page 2"), 72, 140);
                     // A cut text is no fault when it is none of the names. The two texts above
                     // hold their names whole, one over a line break and one in capitals.
                     g.DrawString(qortest::S("Applied Design, Skills and…"), 72, 180);
                 },
                 nullptr},
        // A name's lines set apart for their accents come as a text each.
        PageCase{"NameBrokenAfterAParticleOntoTheNextText",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Student: Maria-Fernanda de la"), 72, 100);
                     // The extra 0.6 points set this line slightly lower than plain spacing would,
                     // and it must still be read as the continuation of the name.
                     g.DrawString(QStringLiteral("Cruz"), 72, 100 + g.TextHeight() + 0.6);
                 },
                 "breaks the name Maria-Fernanda de la Cruz after a particle"},
        PageCase{"NameGoingOnBeforeItsParticlesOrBesideAnother",
                 [](RecordingGraphics& g) {
                     g.DrawString(QStringLiteral("Student: Maria-Fernanda"), 72, 100);
                     // Breaking before the particles keeps them with the surname, which is
                     // allowed.
                     g.DrawString(QStringLiteral("de la Cruz"), 72, 100 + g.TextHeight());
                     // A particle ending a text with another column's beside the line below, or
                     // a blank line below it, is no break.
                     g.DrawString(QStringLiteral("Maria-Fernanda de la"), 72, 200);
                     // One line down but at x = 300, so it belongs to another column and does not
                     // continue the name.
                     g.DrawString(QStringLiteral("Cruz"), 300, 200 + g.TextHeight());
                     // In the name's own column but two lines down, with a blank line between.
                     g.DrawString(QStringLiteral("Cruz"), 72, 200 + 2 * g.TextHeight());
                 },
                 nullptr}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
