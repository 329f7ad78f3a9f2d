#pragma once
// The written part of a report card, laid out down its pages: the report's opening text,
// each topic in print order (title, topic opening text, chosen comments, topic closing
// text) and the report's closing text. The generic report and every district layout draw
// their comments through this one flow, in the preview and on the printer alike:
//
// - Every text is measured in the font it is drawn in, at the flow's text width, before it
//   is drawn. A line fits on the page while its foot (its baseline plus the font's descent)
//   stays at or above `bottom`. A title or a comment whose last line would not fit moves
//   whole to the next page; one whose foot is exactly at `bottom` stays; one taller than
//   a whole page starts on a new page and goes on over as many further pages as it needs.
//   The report's opening and closing texts and a topic's own opening and closing texts
//   fill the page they start on and go on over the page break line by line. Nothing with
//   ink is ever clipped or left out. A topic's title moves to the next page with its topic
//   when the first part of its text (the first line, or the whole first comment) would not
//   fit under it.
// - A page is started only for something with ink. Blank lines that do not fit above the
//   bottom wait, and go at the top of the next page once a line with ink follows them (as
//   many as leave it room); at the end of the report they are left out, and those that end
//   the writing on its page give way to what closes the card when that would not fit below
//   them.
// - Plain paragraphs (titles, comment lines, line texts) start at x with their first
//   baseline at y. Styled blocks (stored opening and closing texts, plain or RTF) keep their
//   bold, italic and underline runs and their paragraphs' alignment, wrap as the editor does
//   (styledlines.h), take the surface's font, size and black, and start 2
//   points right of x with their top edge one line above y, but never above the foot of the
//   line or table before them (`drawnTo`). The first line of a text, and the first on a
//   page, moves down only where its ink would come nearer to what is drawn above it
//   (`clearOf`: a name line, a title band, a header and its logo) than that asks, a point
//   below a text or a picture, whatever their sizes; then its type stands clear below that.
// - A page break ends the page, has NewPage (reportlayout.h) draw the district's
//   continuation header on the next one and goes on 20 points below that header's table,
//   lower only where the ink of the first line would come within a point of its logo. Bold and italic of
//   the text that caused the break are set again on the new page.
//
// - A card's last page holds at least LastPageLines lines of its writing when the page before
//   can give them and keep as many: a first drawing that ends on a page of a line or two, or
//   on a page of nothing but what closes the card (its attendance and signatures below the
//   writing), is drawn again with that page's writing ending higher (PageEnds, DrawBalanced).
// - A topic split over the break onto a card's last page is drawn again moved whole to that
//   page, and printed so when that costs no page (DrawBalanced).
//
// A layout starts with StartCard, draws its first page(s) with NextTable and DrawDistrictLogo,
// sets the start position, the bottom limit and the text width in a FlowFrame,
// draws its own first page(s), sets the font of the name line and the report font itself,
// and hands the rest to WrittenReport. District layouts that draw a topic's own opening and
// closing texts as plain paragraphs (no RTF) say so in WrittenReportStyle.
#include "printing/reportlayout.h"
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <functional>

class table;

namespace platform {
class Graphics;
}

namespace printing {

// The fonts and cell alignments the district cards draw with.
inline const QString Arial = QStringLiteral("Arial");
inline const QString Narrow = QStringLiteral("Arial Narrow");
inline const QString Left = QStringLiteral("left");
inline const QString Centre = QStringLiteral("centre");

struct FlowFrame {
    double x = 58;        // left edge of plain paragraphs, page origin included
    double y = 0;         // baseline of the next text's first line
    double bottom = 676;  // the lowest a text may reach on any page
    double textWidth = 496; // wrap width of every text
    // The foot of the line or table the layout drew last above the writing on the first
    // page: a styled block's top edge stays below it.
    double drawnTo = -1e9;
    // Everything the layout drew above the writing (a logo, a box, a label): the writing's
    // ink keeps clear of it.
    ClearOf clearOf = {};
};

class TextFlow;

// The fewest lines of writing a card's last page holds when the page before has them to give.
constexpr qint32 LastPageLines = 3;

// How a card's writing ends its pages, shared by the drawing of a card and its flow.
struct PageEnds {
    // The writing of page `page` ends above `bottom` (page 0: every page ends at the frame's
    // bottom).
    qint32 page = 0;
    double bottom = 0;
    // Set by the flow: the last page holds fewer than LastPageLines lines of writing, or none
    // while what closes the card stands on it.
    bool shortLastPage = false;
    // Set by the flow: the page ends that give the last page its lines, page 0 when no page
    // can give them.
    qint32 givingPage = 0;
    double givingBottom = 0;
    // The topic (its place in the print order, from 1) whose title starts a page: one the card
    // split over the break onto its last page, moved whole to it; 0 for none.
    qint32 wholeTopic = 0;
    // Set by the flow: the topic begun below other writing and split over the break onto the
    // last page, 0 when there is none.
    qint32 splitTopic = 0;
};

// Draws a card through draw on pages: aside first; again with the topic split onto its last
// page moved whole to it, kept when that takes no more pages; again with the page ends its flow
// asks for when its last page is short and that drawing mends it in no more pages; then the
// best drawing on pages. Gives its page count. What the first drawing told the teacher the
// others do not tell again.
qint32 DrawBalanced(PageSource& pages, const std::function<qint32(PageSource&)>& draw);

struct WrittenReportStyle {
    // The generic report draws a topic's opening and closing texts as styled blocks; the
    // Westhaven, TVJ and Fenmark layouts print them as plain paragraphs (one stored as RTF
    // still prints styled, never as its source).
    bool topicTextsAsBlocks = true;
    // The page-break topic is compared with "[name]" filled in any letter case (Fenmark).
    bool breakNameAnyCase = false;
    // Draws a topic's title (its placeholders filled) in place of the bold paragraph.
    std::function<void(TextFlow&, const QString&)> title;
};

class TextFlow {
public:
    // Goes on from g, page number page of source (the layout drew that page's top part).
    TextFlow(PageSource& source, platform::Graphics& g, qint32 page, const ReportOptions& options,
             const FlowFrame& frame);
    // Tells the card's drawing (DrawBalanced) how its last page came out.
    ~TextFlow();
    TextFlow(const TextFlow&) = delete;
    TextFlow& operator=(const TextFlow&) = delete;

    platform::Graphics& g() const { return *graphics; }
    qint32 Page() const { return page; }
    const FlowFrame& Frame() const { return frame; }
    double y;
    // The foot of the last line or box drawn on the current page: a styled block's top edge
    // stays below it.
    double drawnTo;
    // What is drawn above the writing on the current page (a header, a logo, a name, a title
    // band): the ink of the next line keeps clear of it.
    ClearOf clearOf;

    // Ends the page and starts the next one below its continuation header and its logo.
    void NextReportPage();
    // Makes room for height points: a new page when they do not fit above the bottom.
    void Fit(double height);
    // Leaves points of room below what is drawn; at the top of the next page when blank
    // lines wait to go there.
    void Space(double points);
    // One plain text at x, wrapped at the text width, in the surface's font and the given
    // style; an empty text takes no room. With split it goes on over a page break line by
    // line, else it moves whole.
    void PlainParagraph(const QString& text, bool bold = false, bool italic = false, bool split = false);
    // A stored text, RTF when it holds "{\rtf" (any case), else plain; it goes on over a page
    // break line by line.
    void StyledBlock(const QString& text);
    // A topic's chosen comments as CommentFields gives them, one paragraph each.
    void MarkedLines(const QList<CommentField>& comments);
    // The opening text, the topics and the closing text of the current student.
    void WrittenReport(const WrittenReportStyle& style);

private:
    // A blank line (or a layout's room) that did not fit above the bottom. It starts no page
    // of its own: it waits for the next line with ink and then goes at the top of the new
    // page, as it would have, so that no page is started only to stay empty.
    struct Carried {
        enum Kind { PlainLine, StyledLine, Room } kind;
        double height;
        double ascent = 0;
        double descent = 0;
        qint32 block = 0; // the styled block it belongs to
    };

    // Places lines 0 up while has(i) holds (asked in order, so lines may be made as they
    // are reached) at the line height of the surface's font; inked(i) tells whether line i
    // leaves any ink, foot(i, at) how low line i reaches when placed at line position at on
    // the current page. A block that does not fit moves to a new page, and is broken
    // between lines only when it is taller than a page or when moving it would leave its
    // title alone; a split block goes on to the next page at the first line that does not
    // fit. Blank lines past the bottom are carried (line describes them). style sets the
    // block's text state again after a page break.
    template <typename Has, typename Inked, typename Foot, typename Style, typename Draw>
    void place(const Has& has, bool split, const Carried& line, const Inked& inked, const Foot& foot,
               const Style& style, const Draw& drawLine);
    // Starts the next page below its continuation header and its logo.
    void startPage();
    // The bottom of the writing on the page begun: the frame's, or the page ends' for their page.
    void pageBegun();
    // Starts the page the carried lines wait for and puts them at its top, as many as leave
    // room for what follows them to reach need points below its line position.
    void placeCarried(double need);
    // The baseline of a line of styled block at line position line, whose top edge rises one
    // line above it but never above the line or table before the block on its page; the first
    // on a page keeps the ink of its runs (inkAbove: how far it reaches above the baseline)
    // clear of what is drawn above.
    double styledBaseline(qint32 block, double line, double height, double ascent,
                          const std::function<double()>& inkAbove);
    // How far such a line's top edge rises above its line position, without keeping it.
    double styledRise(qint32 block, double line, double height, double ascent,
                      const std::function<double()>& inkAbove) const;
    // How far below its first line position the first part of a topic's text reaches: the
    // first line of a text that goes on over a page break, or the whole of a first comment,
    // which moves whole.
    double firstPartReach(const QString& opening, const QList<CommentField>& comments);

    PageSource& source;
    const ReportOptions& o;
    platform::Graphics* graphics;
    qint32 page;
    FlowFrame frame;
    // How far the text a title keeps with it reaches below the line after the title (the
    // next block's) or below the room Fit is asked for: the first part of the title's text.
    double keep = 0;
    // The page is ended: the next line with ink starts a new one, with the carried lines
    // at its top.
    bool ended = false;
    QList<Carried> carried;
    // Lines with ink placed on the current page.
    qint32 inkedLines = 0;
    // The page ends the card is drawn with (DrawBalanced), and the frame's own bottom.
    PageEnds* ends;
    double frameBottom;
    qint32 firstPage;
    // Where each line of writing with ink was placed, by page: its foot, which its fit was
    // judged by. Lines placed once the writing is done are not writing.
    struct Placed {
        double foot;
    };
    QHash<qint32, QList<Placed>> writing;
    bool writingDone = false;
    // Where the blank lines after the last line with ink on the page begin, and, once the
    // writing is done, how far those that end it reach.
    double blankFrom;
    double trailingBlanks = 0;
    // The last thing placed is a topic's title that began its page's writing.
    bool titleAlone = false;
    // The page of the first line with ink placed since the topic being drawn began (0: none yet),
    // and the last topic begun below other writing that went on to a later page: how far it
    // reached down the page it began on, and its line height.
    qint32 firstInkPage = 0;
    struct Split {
        qint32 topic = 0;
        qint32 from = 0;
        qint32 to = 0;
        double height = 0;
        double line = 0;
    } split;
    // Styled blocks begun, and the rise of the one being drawn on its current page.
    qint32 styledBlocks = 0;
    struct Rise {
        qint32 block = 0;
        qint32 page = 0;
        double by = 0;
    } rise;
};

// Starts drawing a card: the surface's text state as on a new page (Helvetica 12, plain,
// black) and a fresh shared table drawer, so that every drawing of a card comes out the
// same, whatever the window or the print job drew before it.
void StartCard(platform::Graphics& g);

// Sets up the shared table drawer (qormod::tbl) for a layout's next table: its name, size and
// place, every column width emptied (MakeTable gives those still 0 defwidth). Fonts, lines,
// header and row height carry over from the table before, as the layouts rely on.
table& NextTable(const QString& name, qint32 rows, qint32 columns, qint32 top, qint32 left, qint32 defwidth);

// The staff rows of a district's heading table tb: "Teacher(s): " and the teacher with the grade
// and division beside it (row), "Principal: " and the principal with year beside it (the row
// below). A name on two lines moves the rows below it down; the teacher's ink stays clear of
// inkAbove, the principal's accents of the teacher's descenders; the column beside keeps in
// line with each name's first line; both names are set in one size.
void StaffRows(table& tb, platform::Graphics& g, const QString& year, qint32 row, double inkAbove);

// Bullets of stored texts as printed: every qormod::BULLET becomes qormod::BigBULLET.
QString BigBullets(QString text);

// A topic name with its name placeholders ("[name]", "[Name]"; with anyCase every spelling)
// filled with the student's common name, as the page-break topic is compared.
QString TopicWithName(QString topic, bool anyCase = false);

// Draws a district logo from the program's Graphics folder (name found in any letter case),
// scaled into its box. A missing picture, or one that cannot be read, draws nothing and
// tells the teacher missing (through Notice). The name is a plain file name: one that would
// lead out of the Graphics folder counts as missing.
void DrawDistrictLogo(platform::Graphics& g, const QString& file, const QString& missing, double x, double y,
                      double w, double h);

// Messages a layout gives while drawing (a missing logo) are told once per scope: the
// print window keeps one set for all its redraws and printing, so a teacher who scrolls
// the preview is not asked to close the same message again and again. Without a scope
// every message is shown.
class NoticeScope {
public:
    explicit NoticeScope(QSet<QString>* shown);
    ~NoticeScope();
    NoticeScope(const NoticeScope&) = delete;
    NoticeScope& operator=(const NoticeScope&) = delete;

private:
    QSet<QString>* previous;
};
void Notice(const QString& text);

// The highest subject slot (1 to 14) with a name, 0 when none has one.
qint32 LastSubject();

// The current student's marks by subject slot 1 to 14, as the grade tables print them:
// term 1 grade and effort, term 2 grade and effort, term 3 grade and effort, and the final
// grade after two spaces (columns 1 to 7). Without subjects no record is looked up and
// every mark is empty; a student without a record gets empty marks.
using GradeMatrix = std::array<std::array<QString, 8>, 15>;
GradeMatrix GatherGrades(qint32 lastSubject, GradeLookup* windowGrades);

// An attendance figure as printed: "--" for a month without a figure, else the number.
QString AttendanceFigure(double value);

// The wrap width of a district card's written comments: the page set-up's paper width
// less 116 points (the options' page width when there is no page set-up).
double CardTextWidth(const ReportOptions& options);

// How many points the first row of t must move down for the ink of texts, in the surface's
// font and style, to stand clearance points clear of the ink of the header MakeTable drew
// above it; 0 when it does.
qint32 HeaderClearDrop(platform::Graphics& g, const table& t, const QStringList& texts, double clearance);

// The baseline of line in the surface's font and style: y, unless its ink (its glyphs as
// drawn) would reach above clear's ink line; then low enough for its type to stand below
// clear's foot and its ink below that line.
double InkClearBaseline(const platform::Graphics& g, double y, const ClearOf& clear, const QString& line);

// Draws the student's name at the flow's position in the surface's font and style, wrapped at
// the text width, then sets the surface to the report font (plain) and the flow one name line
// lower, where the first line of the writing keeps its ink a text's clearance below the name's.
void StudentNameLine(TextFlow& flow, const QString& reportFont, double reportSize);

void ReportCardFailure(const ReportOptions& options, const char* method, const std::exception& e);

// Runs a layout's drawing of one card. A failure is told with the window's title and the
// layout's name and gives 0 pages, so a print job drops the card begun.
template <typename Draw>
qint32 GuardedCard(const ReportOptions& options, const char* method, const Draw& draw)
{
    try {
        return draw();
    } catch (const std::exception& e) {
        ReportCardFailure(options, method, e);
        return 0;
    }
}

} // namespace printing
