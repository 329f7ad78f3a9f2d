/*
 * Checks how a topic is printed: how a comment splits into a numbered prefix and its text, and how
 * comments and bold headers fall on the pages. The page tests fill a TopicPrint and pass it to
 * MakeTopicPages, which draws through SurfacePages onto a RecordingGraphics. They then read the
 * recorded strings back for page, position, size and weight. ResetState comes first in each test,
 * followed by the globals the test needs: a new table for the pages, the bullet for the line
 * prefixes.
 */
#include "commentbase/topicprint.h"
#include "printing/reportlayout.h"
#include "pagecheck.h"
#include "recording_graphics.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

using qortest::RecordingGraphics;

TEST(TopicLines, NumberBulletAndMarker)
{
    qormod::ResetState();
    qormod::BULLET = QString(QChar(0x00B7));
    const QString b = qormod::BULLET;
    struct Case {
        int n;
        QString comment, prefix, text;
    };
    // Numbers below 10 get two spaces in front. A leading bullet moves from the text into the
    // prefix, after the number, and a space behind it is dropped. With a marker before the bullet,
    // both also open the prefix: "[b]", bullet, "  4 ", bullet, then the text "Bold". A marker
    // without a bullet stays in the text, as case 6 shows.
    const QList<Case> cases = {
        {1, QStringLiteral("Reads well."), QStringLiteral("  1"), QStringLiteral("Reads well.")},
        {10, QStringLiteral("Reads well."), QStringLiteral("10"), QStringLiteral("Reads well.")},
        {2, b + QStringLiteral(" Neat work"), QStringLiteral("  2 ") + b, QStringLiteral("Neat work")},
        {3, b + QStringLiteral("Neat"), QStringLiteral("  3 ") + b, QStringLiteral("Neat")},
        {4, QStringLiteral("[b]") + b + QStringLiteral(" Bold"), QStringLiteral("[b]") + b + QStringLiteral("  4 ") + b,
         QStringLiteral("Bold")},
        {5, QStringLiteral("[bi]") + b + QStringLiteral("Both"),
         QStringLiteral("[bi]") + b + QStringLiteral("  5 ") + b, QStringLiteral("Both")},
        {6, QStringLiteral("[b]No bullet"), QStringLiteral("  6"), QStringLiteral("[b]No bullet")},
    };
    for (const Case& c : cases) {
        const commentbase::CommentLine l = commentbase::TopicCommentLine(c.n, c.comment);
        EXPECT_EQ(l.prefix, c.prefix) << c.comment.toStdString();
        EXPECT_EQ(l.text, c.text) << c.comment.toStdString();
    }
}

// Builds a print job with the default font, size and paper. Each comment carries its own number,
// counted from 1, so a test can tell which one it finds: the comment at index 49 reads "Comment
// 50".
commentbase::TopicPrint Topic(int comments)
{
    commentbase::TopicPrint o;
    o.base = QStringLiteral("Grade 4");
    o.topic = QStringLiteral("Reading");
    for (int i = 1; i <= comments; ++i)
        o.comments << QStringLiteral("Comment %1 about the reading of the term.").arg(i);
    return o;
}

TEST(TopicPages, OnePageWithItsHeader)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    // A topic without comments still prints one page, carrying its header.
    EXPECT_EQ(commentbase::MakeTopicPages(pages, Topic(0)), 1);
    const auto* header = g.findText(QStringLiteral("Grade 4  Topic: Reading  - Page 1\r"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->bold);
    EXPECT_EQ(header->x, 28);
    EXPECT_EQ(g.pages(), 1);
}

TEST(TopicPages, CommentsBreakAtTheLimitAndALongOneContinues)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    commentbase::TopicPrint o = Topic(50);
    QString longComment;
    for (int i = 0; i < 120; ++i)
        longComment += QStringLiteral("word%1 ").arg(i);
    // The 45th of 50 comments becomes 120 words, far enough down its page that it has to run over
    // the break.
    o.comments[44] = longComment.trimmed();
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    const int count = commentbase::MakeTopicPages(pages, o);
    // The number returned must agree with the pages really drawn.
    EXPECT_EQ(count, g.pages());
    EXPECT_GE(count, 2);
    const auto* header2 = g.findText(QStringLiteral("Grade 4  Topic: Reading  - Page 2"));
    ASSERT_NE(header2, nullptr);
    EXPECT_TRUE(header2->bold);
    EXPECT_EQ(header2->page, 2);
    // Nothing is drawn below the bottom limit, and the long comment runs onto the next page.
    int firstPage = 0, lastPage = 0;
    for (const auto& s : g.ofKind(RecordingGraphics::Kind::String)) {
        // On a page 792 high this puts the lowest allowed y at 762.
        EXPECT_LE(s.y, 792 - 30) << s.text.toStdString();
        // "word" occurs in the long comment alone; neither the header nor the other comments
        // contain it.
        if (s.text.contains(QLatin1String("word"))) {
            // Pages count from 1, so 0 means not seen yet. The first page found is kept, while the
            // last is overwritten by every later piece.
            firstPage = firstPage ? firstPage : s.page;
            lastPage = s.page;
        }
    }
    EXPECT_EQ(lastPage, firstPage + 1);
    // The last page carries comments, not only its header.
    const auto strings = g.ofKind(RecordingGraphics::Kind::String);
    // The strings are kept in the order drawn, so the last one shows what the final page ends
    // with.
    EXPECT_EQ(strings.back().page, count);
    EXPECT_TRUE(strings.back().text.contains(QLatin1String("Comment 50")));
}

TEST(TopicPages, ALongHeaderWrapsWholeInThePageSizeOnEveryPage)
{
    qormod::ResetState();
    qormod::tbl = qormod::New<table>();
    commentbase::TopicPrint o = Topic(80);
    o.size = 18;
    o.topic = QStringLiteral("Reading, writing, speaking and listening in every subject of the term");
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    ASSERT_GE(commentbase::MakeTopicPages(pages, o), 2);
    // Its page number is never cut off, nor its type made smaller than on page 1.
    const auto strings = g.ofKind(RecordingGraphics::Kind::String);
    // The first bold string on a page is its header: the comments of this job have no bold marker.
    for (const int page : {1, 2}) {
        const RecordingGraphics::Call* header = nullptr;
        for (const auto& c : strings)
            if (c.page == page && c.bold && !header)
                header = &c;
        ASSERT_NE(header, nullptr) << page;
        // Both sides are simplified so that line ends and runs of spaces do not matter, while
        // every word and the page number must still be there.
        EXPECT_EQ(header->text.simplified().toStdString(), commentbase::TopicHeader(o, page).simplified().toStdString());
        EXPECT_EQ(header->size, 18);
        // Makes sure the names are long enough to wrap at this size; a header on one line would
        // prove nothing here.
        EXPECT_GT(g.WrapLines(header->text, header->w).size(), 1) << "wrapped";
    }
}

// How far below its header's last baseline each page's writing starts, by page.
std::map<int, double> GapsBelowHeader(RecordingGraphics& g, const commentbase::TopicPrint& o)
{
    // Finds each page's gap as the y of its first plain string less the y of the header's last
    // line. That last line is worked out, not recorded: a header of three lines at y has its foot
    // at y + 2 * TextHeight. The header must be drawn before the writing, or headerFoot gives 0
    // for the page, and a comment in bold would be taken for a header.
    std::map<int, double> headerFoot, gaps;
    // WrapLines and TextHeight depend on the font set on g, so it gets the job's font and size, in
    // bold as the headers are drawn.
    g.TextFont = o.font;
    g.TextSize = o.size;
    g.Bold = true;
    for (const auto& s : g.ofKind(RecordingGraphics::Kind::String)) {
        if (s.bold)
            headerFoot[s.page] = s.y + (g.WrapLines(s.text.trimmed(), s.w).size() - 1) * g.TextHeight();
        else if (!gaps.count(s.page))
            gaps[s.page] = s.y - headerFoot[s.page];
    }
    // Only Bold is put back; the font and size stay as set here.
    g.Bold = false;
    return gaps;
}

TEST(TopicPages, AHeaderWhoseLinesMoveApartKeepsTheBlankLineBelowIt)
{
    // Accents reaching up to the line above move it; the same names unaccented, as wide, do not.
    const QString base = QStringLiteral("Mrs. Józefa Quigley-Pyatt's Grade 4/5 Comments, Quigley-Pyatt Heights");
    const QString topic = QStringLiteral("Zoë Ångström-Pryce: Reading, Writing, Speaking and Listening in Every Subject of the Term");
    for (const int size : {12, 14, 16, 18}) {
        // Indexed by accented: 0 holds the plain names, 1 the accented ones.
        std::map<int, double> gaps[2];
        int pageCount[2] = {};
        for (const bool accented : {false, true}) {
            qormod::ResetState();
            qormod::tbl = qormod::New<table>();
            // Larger type gets fewer comments, 100 at 12 pt and 66 at 18 pt, which still fill at
            // least two pages.
            commentbase::TopicPrint o = Topic(1200 / size);
            o.size = size;
            // Only the accented letters change, so both headers have the same words and differ in
            // height alone.
            o.base = accented ? base : QString(base).replace(QStringLiteral("ó"), QStringLiteral("o"));
            o.topic = accented ? topic
                               : QString(topic).replace(QStringLiteral("ë"), QStringLiteral("e"))
                                     .replace(QStringLiteral("Å"), QStringLiteral("A"))
                                     .replace(QStringLiteral("ö"), QStringLiteral("o"));
            RecordingGraphics g;
            printing::SurfacePages pages(g);
            pageCount[accented] = commentbase::MakeTopicPages(pages, o);
            gaps[accented] = GapsBelowHeader(g, o);
        }
        // The taller header may push the last line onto a page more.
        ASSERT_GE(pageCount[false], 2) << size;
        // The plain run sets the pages compared, as the accented one may have a page more. The
        // 0.01 allows for rounding.
        for (int page = 1; page <= pageCount[false]; ++page)
            EXPECT_GE(gaps[true][page], gaps[false][page] - 0.01) << size << " pt, page " << page;
    }
}

// Page 1's header is measured as it is drawn, in bold: where bold type wraps onto a line more
// than plain would, the writing still starts a blank line below it.
TEST(TopicPages, TheWritingStartsABlankLineBelowTheFirstPagesHeaderAtEverySize)
{
    for (const int size : {9, 10, 11, 12, 14, 16, 18, 24}) {
        qormod::ResetState();
        qormod::tbl = qormod::New<table>();
        commentbase::TopicPrint o = Topic(3);
        o.size = size;
        o.base = QStringLiteral("Mrs. Józefa Quigley-Pyatt's Grade 4/5 Comments, Quigley-Pyatt Heights");
        o.topic = QStringLiteral("Zoë Ångström-Pryce: Reading, Writing, Speaking and Listening in Every Subject of the Term");
        RecordingGraphics g;
        printing::SurfacePages pages(g);
        commentbase::MakeTopicPages(pages, o);
        g.TextFont = o.font;
        g.TextSize = size;
        // The height of a single line in the job's font and size, measured in plain type before
        // GapsBelowHeader turns bold on.
        const double line = g.StringHeight(QStringLiteral(" "), 50);
        // Two line heights from the header's last baseline to the first comment's leave one line
        // blank between them.
        EXPECT_GE(GapsBelowHeader(g, o)[1], 2 * line - 0.01) << size << " pt";
    }
}

// The topic pages over what a teacher can choose: paper, every size of the font window, short
// or long names, with long and bulleted comments.
struct TopicCase {
    int pageHeight;
    int size;
    bool longNames;
};

// GoogleTest calls this to describe a case in its output, such as "792 high, 9 pt, short names".
// It finds the function through the parameter's type, so it has to stay in the namespace of
// TopicCase.
void PrintTo(const TopicCase& c, std::ostream* os)
{
    *os << c.pageHeight << " high, " << c.size << " pt, " << (c.longNames ? "long" : "short") << " names";
}

class TopicPageTable : public testing::TestWithParam<TopicCase> {};

TEST_P(TopicPageTable, NothingOverlapsAndEveryMarkIsInsideThePrintableArea)
{
    const TopicCase& c = GetParam();
    const QString b = QString(QChar(0x00B7));
    qormod::ResetState();
    qormod::BULLET = b;
    qormod::tbl = qormod::New<table>();
    // Smaller type needs more comments to fill two pages: 106 at 9 pt, 65 at 24 pt.
    commentbase::TopicPrint o = Topic(40 + 600 / c.size);
    o.size = c.size;
    o.pageHeight = c.pageHeight;
    if (c.longNames) {
        o.base = QStringLiteral("Mrs. Józefa Quigley-Pyatt's Grade 4/5 Comments, Quigley-Pyatt Heights");
        o.topic = QStringLiteral("Zoë Ångström-Pryce: Reading, Writing, Speaking and Listening in Every Subject of the Term");
    }
    // Every third comment is made long. The index alternates between even and odd (0, 3, 6, 9), so
    // bold bulleted comments take turns with plain bulleted ones. The repeat applies to the
    // sentence alone, so the bullet appears once.
    for (int i = 0; i < o.comments.size(); i += 3)
        o.comments[i] = (i % 2 ? b + QStringLiteral(" ") : QStringLiteral("[b]") + b)
                        + QStringLiteral("Zoë's reading grew; she jumps quickly to the page that pleases her. ").repeated(4);
    // The recording page takes the same height as o.pageHeight; were the two to differ, the marks
    // would be checked against the wrong paper.
    RecordingGraphics g(612, c.pageHeight);
    printing::SurfacePages pages(g);
    EXPECT_GE(commentbase::MakeTopicPages(pages, o), 2);
    // Inside the widest margin printers commonly leave unprinted, a quarter inch, and with a
    // point of air between the ink of any two lines (a wrapped header's accents included).
    qortest::ExpectPagesClear(g, qortest::PageCheck{18, 1});
}

// Two paper heights, eight sizes and two kinds of names make 32 cases.
std::vector<TopicCase> TopicCases()
{
    std::vector<TopicCase> cases;
    for (const int height : {792, 1008})
        for (const int size : {9, 10, 11, 12, 14, 16, 18, 24})
            for (const bool longNames : {false, true})
                cases.push_back({height, size, longNames});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, TopicPageTable, testing::ValuesIn(TopicCases()),
                         [](const testing::TestParamInfo<TopicCase>& info) {
                             // GoogleTest wants a different name for every case, made of letters,
                             // digits and underscores, for example Letter_9pt_Short.
                             const TopicCase& c = info.param;
                             return std::string(c.pageHeight == 792 ? "Letter_" : "Legal_") + std::to_string(c.size)
                                    + (c.longNames ? "pt_Long" : "pt_Short");
                         });

} // namespace
