// The overview pages on the recording surface: logo, heading, page headers, markers and page
// breaks; and once printed to a PDF read back with pdftotext.
#include "overview/overviewlayout.h"
#include "overview/printformat.h"
#include "printing/pdftools.h"
#include "printing/reportlayout.h"
#include "pagecheck.h"
#include "recording_graphics.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "support.h"
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

using overview::LayoutInput;
using qortest::RecordingGraphics;

namespace {

class OverviewLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::tbl = std::make_shared<table>();
        in.format.fnt[0] = QStringLiteral("Times");
        in.format.fnt[1] = QStringLiteral("Times");
        in.format.fnt[2] = QStringLiteral("Times");
        in.format.sze[0] = 18;
        in.format.sze[1] = 14;
        in.format.sze[2] = 12;
        for (double& m : in.format.mar)
            m = 2;
    }

    overview::LayoutResult make(RecordingGraphics& g)
    {
        printing::SurfacePages pages(g);
        return overview::MakeOview(pages, in);
    }

    // Height of text as the layout measures it, in its font.
    int height(const QString& text, double size = 12, bool bold = false)
    {
        RecordingGraphics probe;
        probe.TextFont = QStringLiteral("Times");
        probe.TextSize = size;
        probe.Bold = bold;
        return static_cast<int>(std::ceil(probe.StringHeight(text, 500)));
    }

    // Inside the widest margin printers commonly leave unprinted, a quarter inch; each page
    // holds more than its "Overview - Page n" header.
    static qortest::PageCheck pageCheck()
    {
        qortest::PageCheck check{18};
        check.header = [](const RecordingGraphics::Call& h) { return h.text.startsWith(QLatin1String("Overview - Page")); };
        return check;
    }

    LayoutInput in;
};

} // namespace

TEST_F(OverviewLayout, TopicsFlowFromTheMarginsInTheReportFont)
{
    in.lines = {"[b]Reading", "Reads well.", "EndTopic", "[b]Math", "Adds.", "EndTopic"};
    RecordingGraphics g;
    const overview::LayoutResult r = make(g);
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(r.PRX, 56);
    EXPECT_EQ(r.PRY, 56);
    EXPECT_EQ(g.texts(), (QStringList{"Reading", "Reads well.", "Math", "Adds."}));
    const auto* title = g.findText(QStringLiteral("Reading"));
    EXPECT_EQ(title->x, 56);
    EXPECT_EQ(title->y, 56);
    EXPECT_EQ(title->w, 500);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->font, QStringLiteral("Times"));
    EXPECT_EQ(title->size, 12);
    const auto* text = g.findText(QStringLiteral("Reads well."));
    EXPECT_FALSE(text->bold);
    EXPECT_EQ(text->y, 56 + height(QStringLiteral("Reading"), 12, true));
    // Without blank lines an end of topic takes no room.
    EXPECT_EQ(g.findText(QStringLiteral("Math"))->y, text->y + height(QStringLiteral("Reads well.")));
}

TEST_F(OverviewLayout, BlankLinesFollowEachTopicWhenAsked)
{
    in.blanks = true;
    in.lines = {"[b]Reading", "Reads well.", "endtopic", "[b]Math"};
    RecordingGraphics g;
    make(g);
    const int line = height(QStringLiteral("x"));
    EXPECT_EQ(g.findText(QStringLiteral("Reading"))->y, 56 + line);
    EXPECT_EQ(g.findText(QStringLiteral("Math"))->y, g.findText(QStringLiteral("Reads well."))->y + line + line);
    EXPECT_FALSE(g.texts().contains(QStringLiteral("endtopic")));
}

TEST_F(OverviewLayout, MarkersStyleTheirEntryAndOnlyTheFirstIsRemoved)
{
    in.lines = {"[b][i]both", "[i]slanted", "[bi]strong", "plain [n]break"};
    RecordingGraphics g;
    make(g);
    const auto* both = g.findText(QStringLiteral("[i]both"));
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->bold);
    EXPECT_FALSE(both->italic);
    EXPECT_TRUE(g.findText(QStringLiteral("slanted"))->italic);
    const auto* strong = g.findText(QStringLiteral("strong"));
    EXPECT_TRUE(strong->bold && strong->italic);
    const auto* brk = g.findText(QStringLiteral("plain break"));
    EXPECT_TRUE(brk->bold);
    EXPECT_EQ(brk->page, 2);
}

TEST_F(OverviewLayout, ANewPageMarkerStartsPageTwoUnderItsHeader)
{
    in.lines = {"[n]Reading", "Reads well.", "EndTopic"};
    RecordingGraphics g;
    const overview::LayoutResult r = make(g);
    EXPECT_EQ(r.pages, 2);
    const auto* header = g.findText(QStringLiteral("Overview - Page 2"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->page, 2);
    EXPECT_EQ(header->x, 56 + 110 + 2);
    EXPECT_EQ(header->font, QStringLiteral("Arial"));
    EXPECT_EQ(header->size, 12);
    EXPECT_TRUE(header->bold);
    EXPECT_EQ(header->w, 240);
    const table& t = *qormod::tbl;
    EXPECT_EQ(t.top, 56 + 20);
    const auto* title = g.findText(QStringLiteral("Reading"));
    EXPECT_EQ(title->page, 2);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->y, t.top + t.tableheight + 20);
}

// The table keeps its row height: heading lines, and the page headers after them, stand a row
// of the tallest heading line apart.
TEST_F(OverviewLayout, HeadingLinesAndPageHeadersKeepTheTablesRowHeight)
{
    const auto row = [](const QString& font, double size) {
        RecordingGraphics probe;
        probe.TextFont = font;
        probe.TextSize = size;
        return qRound(probe.StringHeight(QStringLiteral(" "), 20));
    };
    in.lines = {"[b]Reading", "Reads well.", "EndTopic", "[n]Math", "Adds.", "EndTopic"};
    in.heading = true;
    in.headingFound = true;
    in.headingLines = {"Grade 5 Overview", "Spring Term", "Room 12"};
    RecordingGraphics g;
    EXPECT_EQ(make(g).pages, 2);
    qortest::ExpectPagesClear(g);
    const auto* spring = g.findText(QStringLiteral("Spring Term"));
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("Room 12"))->y - spring->y, row(QStringLiteral("Times"), 18));
    // Page 2's header row is as high as the heading's first line, the text 20 below it.
    const auto* math = g.findText(QStringLiteral("Math"));
    ASSERT_EQ(math->page, 2);
    EXPECT_EQ(math->y, 56 + 20 + row(QStringLiteral("Times"), 18) + 20);

    // A window opened anew has a new table.
    qormod::tbl = std::make_shared<table>();
    in.heading = false;
    RecordingGraphics plain;
    make(plain);
    EXPECT_EQ(plain.findText(QStringLiteral("Math"))->y, 56 + 20 + row(QStringLiteral("Arial"), 12) + 20);
}

// A blank line that does not fit at a page's foot waits for the next text: it never begins a
// page of its own, and a page's first topic begins below it.
TEST_F(OverviewLayout, NoPageIsBegunThatHoldsOnlyItsHeader)
{
    in.blanks = true;
    in.format.sze[2] = 24;
    const int line = height(QStringLiteral("x"), 24);
    const QString text = QStringLiteral("Reads with care and talks about what was read.");
    bool blankAtTheFoot = false;
    for (int filler = 0; filler <= 30; ++filler) {
        for (const bool more : {false, true}) {
            SCOPED_TRACE(testing::Message() << filler << " lines before" << (more ? ", a page of its own after" : ""));
            in.lines.clear();
            for (int n = 1; n <= filler; ++n)
                in.lines << QStringLiteral("line %1").arg(n);
            in.lines << QStringLiteral("[b]Reading") << text << QStringLiteral("EndTopic");
            if (more)
                in.lines << QStringLiteral("[n]Math") << QStringLiteral("Adds.") << QStringLiteral("EndTopic");
            RecordingGraphics g;
            const overview::LayoutResult r = make(g);
            qortest::ExpectPagesClear(g, pageCheck());
            const auto* reading = g.findText(text);
            ASSERT_NE(reading, nullptr);
            // The blank line after the text did not fit on its page.
            const bool atFoot = reading->y + height(text, 24) + line > 736;
            blankAtTheFoot = blankAtTheFoot || atFoot;
            EXPECT_EQ(r.pages, reading->page + (more ? 1 : 0));
            if (more) {
                EXPECT_EQ(g.findText(QStringLiteral("Math"))->page, reading->page + 1);
            }
        }
    }
    EXPECT_TRUE(blankAtTheFoot);

    // With a topic after it, the blank line begins that topic's page.
    const int fit = (736 - 56) / line;
    in.lines.clear();
    for (int n = 1; n < fit; ++n)
        in.lines << QStringLiteral("line %1").arg(n);
    in.lines << QStringLiteral("EndTopic") << QStringLiteral("[b]Math") << QStringLiteral("Adds.");
    RecordingGraphics g;
    EXPECT_EQ(make(g).pages, 2);
    const auto* math = g.findText(QStringLiteral("Math"));
    EXPECT_EQ(math->page, 2);
    in.lines = {QStringLiteral("[n]Math")};
    RecordingGraphics top;
    make(top);
    EXPECT_EQ(math->y, top.findText(QStringLiteral("Math"))->y + line);
}

TEST_F(OverviewLayout, EntriesMoveWholeToTheNextPageAndLongOnesGoOnOver)
{
    const int line = height(QStringLiteral("x"));
    // Line n of a page stands at 56 + (n - 1) * line; what fits ends by 736.
    const int fit = (736 - 56) / line;
    for (int n = 1; n <= fit; ++n)
        in.lines << QStringLiteral("line %1").arg(n);
    in.lines << QStringLiteral("two\nlines");
    RecordingGraphics g;
    EXPECT_EQ(make(g).pages, 2);
    EXPECT_EQ(g.findText(QStringLiteral("line %1").arg(fit))->page, 1);
    EXPECT_EQ(g.findText(QStringLiteral("two\nlines"))->page, 2);

    // An entry taller than a page: no line falls below the bottom margin.
    in.lines = {QStringLiteral("word ").repeated(3000)};
    RecordingGraphics g2;
    const overview::LayoutResult r = make(g2);
    EXPECT_GE(r.pages, 3);
    for (const auto& call : g2.ofKind(RecordingGraphics::Kind::String))
        EXPECT_LE(call.y + line, 736 + line) << call.text.left(20).toStdString();
    for (const auto& call : g2.ofKind(RecordingGraphics::Kind::String))
        EXPECT_LE(call.y, 736);
}

TEST_F(OverviewLayout, AnEntryEndingExactlyAtTheBottomLimitStaysOnItsPage)
{
    // The page is cut so that the entries end exactly at its bottom limit; with one more line
    // before them, the last entry no longer fits.
    struct Case {
        const char* what;
        QStringList last; // the entries that end at the limit
        const char* moved; // what goes to page 2 when a line more comes first
    };
    const Case cases[] = {
        {"one line", {"last"}, "last"},
        {"a text of two lines", {"two\nlines"}, "lines"},
        {"a title and its text", {"[b]Title", "Text"}, "Title"},
    };
    for (const Case& c : cases) {
        for (const bool oneMore : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (oneMore ? ", one line more" : ""));
            in.lines.clear();
            int used = 0;
            for (int n = 1; n <= 5; ++n) {
                in.lines << QStringLiteral("line %1").arg(n);
                used += height(in.lines.last());
            }
            for (const QString& entry : c.last)
                used += entry.startsWith(QLatin1String("[b]")) ? height(entry.mid(3), 12, true) : height(entry);
            in.pageHeight = 56 + used + 56;
            if (oneMore)
                in.lines.prepend(QStringLiteral("line 0"));
            in.lines << c.last;
            RecordingGraphics g(612, in.pageHeight);
            EXPECT_EQ(make(g).pages, oneMore ? 2 : 1);
            const auto* moved = g.findText(QString::fromLatin1(c.moved), true);
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(moved->page, oneMore ? 2 : 1);
            EXPECT_EQ(g.findText(QStringLiteral("line 5"))->page, 1);
            // A text that fits is drawn whole.
            if (!oneMore) {
                EXPECT_NE(g.findText(QString(c.last.last()).remove(QStringLiteral("[b]"))), nullptr);
            }
        }
    }
}

TEST_F(OverviewLayout, ATextFillsThePageItBeginsOnAndItsTitleStaysWithIt)
{
    // Large report text under a heading: the first topic's text is longer than the room left.
    in.format.sze[2] = 24;
    in.heading = true;
    in.headingFound = true;
    in.headingLines = {"Grade 5 Overview", "Room 12"};
    const QString text = QStringLiteral("Reads with care and talks about what was read. ").repeated(60);
    in.lines = {"[b]Reading", text, "EndTopic", "[b]Math", text, "EndTopic"};
    RecordingGraphics g;
    const overview::LayoutResult r = make(g);
    const int line = height(QStringLiteral("x"), 24);
    std::vector<RecordingGraphics::Call> body;
    for (const auto& c : g.ofKind(RecordingGraphics::Kind::String))
        if (c.size == 24)
            body.push_back(c);
    ASSERT_GE(body.size(), 3u);
    // The title, then at once its text, on page 1.
    EXPECT_EQ(body.at(0).text, QStringLiteral("Reading"));
    EXPECT_EQ(body.at(0).page, 1);
    EXPECT_EQ(body.at(1).page, 1);
    EXPECT_EQ(body.at(1).y, body.at(0).y + height(QStringLiteral("Reading"), 24, true));
    for (int page = 1; page < r.pages; ++page) {
        double last = 0;
        for (const auto& c : body)
            if (c.page == page)
                last = std::max(last, c.y);
        // Each full page is filled to its bottom limit (less a title moved on with its text),
        // and no line passes it.
        EXPECT_GT(last + 3 * line, 736) << "page " << page;
        EXPECT_LE(last + line, 736) << "page " << page;
    }
    // No title ends a page: the line after each title is on the title's page.
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        if (body.at(i).bold) {
            EXPECT_EQ(body.at(i + 1).page, body.at(i).page) << body.at(i).text.toStdString();
        }
    }

    // A title with room for itself only moves to the page of its text.
    const int fit = (736 - 56) / line;
    in.heading = false;
    in.lines.clear();
    for (int n = 1; n < fit; ++n)
        in.lines << QStringLiteral("line %1").arg(n);
    in.lines << QStringLiteral("[b]Math") << QStringLiteral("Adds.");
    RecordingGraphics g2;
    EXPECT_EQ(make(g2).pages, 2);
    EXPECT_EQ(g2.findText(QStringLiteral("line %1").arg(fit - 1))->page, 1);
    EXPECT_EQ(g2.findText(QStringLiteral("Math"))->page, 2);
    EXPECT_EQ(g2.findText(QStringLiteral("Adds."))->page, 2);
}

TEST_F(OverviewLayout, HeadingLinesUseTheirRolesAndAlignWithinTheirCell)
{
    in.heading = true;
    in.headingFound = true;
    in.headingFormat = 0;
    in.headingLines = {"Grade 5 Overview", "Spring Term"};
    in.lines = {"[b]Reading"};
    RecordingGraphics g;
    const overview::LayoutResult r = make(g);
    EXPECT_TRUE(r.headingRead);
    EXPECT_EQ(qormod::TextFormat, 0);
    const auto* first = g.findText(QStringLiteral("Grade 5 Overview"));
    const auto* second = g.findText(QStringLiteral("Spring Term"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size, 18);
    EXPECT_EQ(second->size, 14);
    RecordingGraphics probe;
    probe.TextFont = QStringLiteral("Times");
    probe.TextSize = 18;
    EXPECT_EQ(first->x, static_cast<int>(56 + 235 - probe.StringWidth(QStringLiteral("Grade 5 Overview")) / 2));
    const table& t = *qormod::tbl;
    EXPECT_EQ(t.name, QStringLiteral("Headerline 2"));
    EXPECT_EQ(g.findText(QStringLiteral("Reading"))->y, t.top + 30);
    EXPECT_GT(second->y, first->y);

    in.headingFormat = 1;
    RecordingGraphics left;
    make(left);
    EXPECT_EQ(left.findText(QStringLiteral("Spring Term"))->x, 56 + 2);
    in.headingFormat = 7;
    RecordingGraphics other;
    make(other);
    EXPECT_EQ(other.findText(QStringLiteral("Spring Term"))->x, 56 + 2);
}

TEST_F(OverviewLayout, AWrappedHeadingLinePushesTheNextDown)
{
    in.heading = true;
    in.headingFound = true;
    in.headingLines = {QStringLiteral("A very long heading line ").repeated(4), "Next"};
    RecordingGraphics g;
    make(g);
    const auto* first = g.findText(in.headingLines.first());
    const auto* next = g.findText(QStringLiteral("Next"));
    RecordingGraphics probe;
    probe.TextFont = QStringLiteral("Times");
    probe.TextSize = 18;
    // It wraps whole in its own size; its second line stands one line below the first, the
    // next heading line below that.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size, 18);
    EXPECT_GT(next->y, first->y + probe.TextHeight());
}

TEST_F(OverviewLayout, TheLogoStandsByItsPlacementAndTheTextBelowIt)
{
    in.logo = true;
    in.logoPicture = QImage(200, 100, QImage::Format_RGB32);
    in.graphicHeight = 3;
    in.lines = {"[b]Reading"};
    struct Case {
        const char* just;
        int x;
    } cases[] = {{"Left", 56}, {"centre", 306 - 84}, {"RIGHT", 612 - 56 - 168}};
    for (const Case& c : cases) {
        in.graphicJust = QLatin1String(c.just);
        RecordingGraphics g;
        make(g);
        const auto pictures = g.ofKind(RecordingGraphics::Kind::Picture);
        ASSERT_EQ(pictures.size(), 1u) << c.just;
        EXPECT_EQ(pictures.at(0).x, c.x) << c.just;
        EXPECT_EQ(pictures.at(0).y, 56);
        EXPECT_EQ(pictures.at(0).w, 168);
        EXPECT_EQ(pictures.at(0).h, 84);
        EXPECT_EQ(g.findText(QStringLiteral("Reading"))->y, 56 + 84 + overview::LogoGap);
    }
    in.graphicJust = QStringLiteral("Middle");
    RecordingGraphics none;
    make(none);
    EXPECT_TRUE(none.ofKind(RecordingGraphics::Kind::Picture).empty());
    EXPECT_EQ(none.findText(QStringLiteral("Reading"))->y, 56);
}

TEST_F(OverviewLayout, LegalPagesAreMeasuredFromTheirOwnBottom)
{
    const int line = height(QStringLiteral("x"));
    for (int n = 1; n <= (736 - 56) / line + 3; ++n)
        in.lines << QStringLiteral("line %1").arg(n);
    RecordingGraphics letter;
    EXPECT_EQ(make(letter).pages, 2);
    in.pageHeight = 1008;
    RecordingGraphics legal(612, 1008);
    EXPECT_EQ(make(legal).pages, 1);
}

TEST_F(OverviewLayout, PrintsAFixtureOverviewToPdf)
{
    qortest::Sandbox sb;
    in.lines = {"[b]Reading", "Reads well.", "EndTopic", "[n]Math", "Adds and subtracts.", "EndTopic"};
    in.heading = true;
    in.headingFound = true;
    in.headingLines = {"Grade 5 Overview"};
    const QString file = sb.programPath() + QStringLiteral("/overview.pdf");
    {
        QPdfWriter pdf(file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        EXPECT_EQ(overview::PrintPages(pdf, in), 2);
    }
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    EXPECT_EQ(info.pageSize, QStringLiteral("612 x 792 pts"));
    ASSERT_EQ(info.pages.size(), 2);
    EXPECT_TRUE(info.pages.at(0).contains(QLatin1String("Grade 5 Overview")));
    EXPECT_TRUE(info.pages.at(0).contains(QLatin1String("Reads well.")));
    EXPECT_FALSE(info.pages.at(0).contains(QLatin1String("Math")));
    EXPECT_TRUE(info.pages.at(1).contains(QLatin1String("Overview - Page 2")));
    EXPECT_TRUE(info.pages.at(1).contains(QLatin1String("Adds and subtracts.")));
}

TEST_F(OverviewLayout, TheLogoAndHeadingAreReadBeforeDrawing)
{
    qortest::Sandbox sb;
    qormod::QorProfile = std::make_shared<profile>();
    qormod::OverPath = sb.programPath() + QStringLiteral("/Overview");
    sb.copyFixture(QStringLiteral("overview/Spring"), QStringLiteral("Overview/Spring"));
    qormod::OFolder = QStringLiteral("Spring");
    in.logo = true;
    in.heading = true;
    overview::Problems p = overview::GatherFiles(in);
    EXPECT_TRUE(p.logoMissing);
    EXPECT_FALSE(p.headingMissing);
    EXPECT_EQ(in.headingFormat, 1);
    EXPECT_EQ(in.headingLines, (QStringList{"Grade 5 Overview", "Spring Term"}));

    // A picture is read by its content, whatever its name; anything else is no picture.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString file = sb.programPath() + QStringLiteral("/Graphics/logo.pct");
    QDir().mkpath(sb.programPath() + QStringLiteral("/Graphics"));
    ASSERT_TRUE(logo.save(file, "PNG"));
    qormod::QorProfile->GraphicPath = file;
    qormod::QorProfile->GraphicJust = QStringLiteral("Right");
    qormod::QorProfile->GraphicHeight = 2;
    qormod::OFolder = QStringLiteral("Gone");
    p = overview::GatherFiles(in);
    EXPECT_FALSE(p.logoMissing);
    EXPECT_EQ(in.logoPicture.size(), QSize(40, 20));
    EXPECT_EQ(in.graphicJust, QStringLiteral("Right"));
    EXPECT_TRUE(p.headingMissing);
    EXPECT_FALSE(in.headingFound);
    EXPECT_EQ(overview::HeadingMissingMessage(),
              QStringLiteral("The heading file for the Gone folder is either missing or empty."));
    sb.write(QStringLiteral("Graphics/logo.pct"), "not a picture");
    EXPECT_TRUE(overview::GatherFiles(in).logoMissing);
}

namespace {

// The whole pages of an overview over what a teacher can choose: paper, the three text sizes,
// short or long heading and topic names, a logo of any shape and placement, long topics.
enum class Logo { None, Normal, Wide, Tall };

struct SizeCase {
    int top, text, report; // the heading's first line, its further lines, the report text
};

struct PageCase {
    int pageHeight;
    SizeCase sizes;
    bool longNames;
    Logo logo;
    const char* placement;
    bool blanks;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.pageHeight << " high, sizes " << c.sizes.top << "/" << c.sizes.text << "/" << c.sizes.report
        << (c.longNames ? ", long names" : ", short names") << ", logo " << static_cast<int>(c.logo) << " "
        << c.placement << (c.blanks ? ", blank lines" : "");
}

std::string CaseName(const testing::TestParamInfo<PageCase>& info)
{
    const PageCase& c = info.param;
    static const char* const logos[] = {"NoLogo", "Normal", "Wide", "Tall"};
    return std::string(c.pageHeight == 792 ? "Letter" : "Legal") + "_" + std::to_string(c.sizes.top) + "_"
           + std::to_string(c.sizes.text) + "_" + std::to_string(c.sizes.report) + (c.longNames ? "_Long" : "_Short")
           + "_" + logos[static_cast<int>(c.logo)] + c.placement + (c.blanks ? "_Blanks" : "");
}

class OverviewPages : public OverviewLayout, public testing::WithParamInterface<PageCase> {};

TEST_P(OverviewPages, NothingOverlapsAndEveryMarkIsInsideThePrintableArea)
{
    const PageCase& c = GetParam();
    in.pageHeight = c.pageHeight;
    in.format.sze[0] = c.sizes.top;
    in.format.sze[1] = c.sizes.text;
    in.format.sze[2] = c.sizes.report;
    in.heading = true;
    in.headingFound = true;
    in.blanks = c.blanks;
    const QString topic = c.longNames ? QStringLiteral("Zoë Ångström-Pryce: Reading, Writing, Speaking and Listening in Every Subject")
                                      : QStringLiteral("Reading");
    in.headingLines = c.longNames ? QStringList{QStringLiteral("Quigley-Pyatt Heights Community Elementary and Junior Secondary School"),
                                                QStringLiteral("Mrs. Józefa Quigley-Pyatt's Grade 5 Overview, Spring Term"),
                                                QStringLiteral("Room 12")}
                                  : QStringList{QStringLiteral("Hillside"), QStringLiteral("Spring")};
    // Two to three pages of text whatever its size.
    const QString text =
        QStringLiteral("Reads with care, and says plainly what a page gave. ").repeated(2 + 3000 / (c.sizes.report * c.sizes.report));
    for (int t = 1; t <= 6; ++t)
        in.lines << (t == 4 ? QStringLiteral("[n]%1 %2").arg(topic).arg(t) : QStringLiteral("[b]%1 %2").arg(topic).arg(t))
                 << text + QStringLiteral("\n\nA second paragraph, quietly typed.") << QStringLiteral("EndTopic");
    if (c.logo != Logo::None) {
        static const QSize shapes[] = {{}, {200, 120}, {1600, 80}, {80, 1600}};
        in.logo = true;
        in.logoPicture = QImage(shapes[static_cast<int>(c.logo)], QImage::Format_RGB32);
        in.logoPicture.fill(Qt::gray);
        in.graphicJust = QString::fromLatin1(c.placement);
        in.graphicHeight = 5; // the tallest the graphic settings offer
    }
    RecordingGraphics g(612, c.pageHeight);
    EXPECT_GE(make(g).pages, 2);
    qortest::ExpectPagesClear(g, OverviewLayout::pageCheck());
    EXPECT_EQ(g.ofKind(RecordingGraphics::Kind::Picture).size(), c.logo == Logo::None ? 0u : 1u);
    // No title stands alone at the foot of a page: the text after it begins on its page.
    const auto strings = g.ofKind(RecordingGraphics::Kind::String);
    for (size_t i = 0; i + 1 < strings.size(); ++i) {
        if (strings.at(i).text.startsWith(topic) && strings.at(i).bold) {
            EXPECT_EQ(strings.at(i + 1).page, strings.at(i).page) << strings.at(i).text.toStdString();
        }
    }
}

std::vector<PageCase> PageCases()
{
    // Every size the print format offers, the usual one, and headings far from the text's size.
    const SizeCase sizes[] = {{9, 9, 9},    {10, 10, 10}, {11, 11, 11}, {12, 12, 12}, {14, 14, 14}, {16, 16, 16},
                              {18, 18, 18}, {24, 24, 24}, {18, 14, 12}, {9, 9, 24},   {24, 24, 9},  {24, 9, 12}};
    struct LogoCase {
        Logo logo;
        const char* placement;
    };
    const LogoCase logos[] = {{Logo::None, ""},          {Logo::Normal, "Left"}, {Logo::Normal, "Centre"},
                              {Logo::Normal, "Right"}, {Logo::Wide, "Centre"}, {Logo::Tall, "Right"}};
    std::vector<PageCase> cases;
    for (const int height : {792, 1008})
        for (const SizeCase& s : sizes)
            for (const bool longNames : {false, true})
                for (const LogoCase& l : logos)
                    for (const bool blanks : {false, true})
                        cases.push_back({height, s, longNames, l.logo, l.placement, blanks});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, OverviewPages, testing::ValuesIn(PageCases()), CaseName);

} // namespace
