/*
 * Checks whole report cards by drawing them on a RecordingGraphics, which keeps each text, line,
 * rectangle and picture with its place, font and page, and then asking that record where things
 * landed. The Report fixture resets the program-wide state and sets plain fonts, topics() fills
 * the comment base and the report slots together, and draw() returns the number of pages. Logo and
 * DistrictHeader build on Report for pictures and for district continuation headers. Positions are
 * in points on a page of 612 by 792, with y growing downwards.
 */
#include "printing/reportlayout.h"
#include "printing/districtflow.h"
#include "pagecheck.h"
#include "recording_graphics.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include "support/support.h"
#include "text/rtfform.h"
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qortest::RecordingGraphics;
using Kind = RecordingGraphics::Kind;
using printing::Generator;

// ---- dispatch and page counter

struct DispatchCase {
    bool custom;
    const char* district;
    const char* type;
    bool laceSL;
    Generator expected;
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ChoosesOneGenerator)
{
    const DispatchCase c = GetParam();
    // The choice is made from program-wide values, so each case starts from a fresh state and
    // cannot inherit the district or flags of the one before.
    qormod::state = qormod::State{};
    qormod::Custom = c.custom;
    qormod::District = QString::fromLatin1(c.district);
    qormod::CustomDefault = QString::fromLatin1(c.type);
    qormod::LACESL = c.laceSL;
    EXPECT_EQ(printing::ChooseGenerator(), c.expected);
}

// With Custom off even westhaven gets the generic card. With it on, district and type match in any
// case of letters, and Westhaven's primary card needs the type to be just "primary": "Primary
// Resource Room" goes to the intermediate one. The LAC/ESL flag leaves westhaven and fenmark
// without a generator, but not alderbrook or tvj.
INSTANTIATE_TEST_SUITE_P(
    Districts, Dispatch,
    testing::Values(DispatchCase{false, "westhaven", "primary", false, Generator::Generic},
                    DispatchCase{true, "WESTHAVEN", "PRIMARY", false, Generator::WesthavenPri},
                    DispatchCase{true, "westhaven", "Intermediate", false, Generator::WesthavenInt},
                    DispatchCase{true, "westhaven", "Primary Resource Room", false, Generator::WesthavenInt},
                    DispatchCase{true, "westhaven", "primary", true, Generator::None},
                    DispatchCase{true, "fenmark", "", false, Generator::Fenmark2},
                    DispatchCase{true, "fenmark", "", true, Generator::None},
                    DispatchCase{true, "alderbrook", "", true, Generator::Alderbrook},
                    DispatchCase{true, "tvj", "", true, Generator::TVJ},
                    DispatchCase{true, "band", "", false, Generator::None},
                    DispatchCase{true, "pellow", "", false, Generator::None}));

struct CounterCase {
    int page, pages;
    const char* district;
    const char* text;
    bool previous, next, warning;
};

class Counter : public testing::TestWithParam<CounterCase> {};

TEST_P(Counter, LabelButtonsAndWarning)
{
    const CounterCase c = GetParam();
    qormod::state = qormod::State{};
    qormod::District = QString::fromLatin1(c.district);
    const printing::PageCounter p = printing::CountPages(c.page, c.pages);
    EXPECT_EQ(p.text, QString::fromLatin1(c.text));
    EXPECT_EQ(p.previous, c.previous);
    EXPECT_EQ(p.next, c.next);
    EXPECT_EQ(p.pellowWarning, c.warning);
}

// The text has a blank after the stroke, as in "Page 1/ 2". Previous is off on the first page and
// next is off on the last, so a card of one page has neither. Pellow gets no warning on page 2 of
// 2 but does on page 3 of 3, and the district's name matches in any case.
INSTANTIATE_TEST_SUITE_P(Pages, Counter,
                         testing::Values(CounterCase{1, 1, "", "Page 1/ 1", false, false, false},
                                         CounterCase{1, 2, "", "Page 1/ 2", false, true, false},
                                         CounterCase{2, 2, "pellow", "Page 2/ 2", true, false, false},
                                         CounterCase{2, 3, "", "Page 2/ 3", true, true, false},
                                         CounterCase{3, 3, "Pellow", "Page 3/ 3", true, false, true},
                                         CounterCase{10, 12, "", "Page 10/ 12", true, true, false}));

TEST(PageCounter, PellowWarningText)
{
    EXPECT_EQ(printing::PellowWarningText(),
              QStringLiteral("Warning: This report is more than two pages.\r\rYou can try 'Remove Blank Lines' to "
                             "save some lines,\r\ror you may need to reduce the number of selected comments."));
}

// ---- comment fields

struct FieldsCase {
    QStringList comments;
    QStringList texts; // printed fields; "B:" / "I:" / "BI:" prefixes give the style
};

// Folds the style into the text, so that comparing two lists of strings checks words and styles at
// once. A plain field gets no prefix.
QString describe(const printing::CommentField& f)
{
    const QString style = f.bold && f.italic ? QStringLiteral("BI:") : f.bold ? QStringLiteral("B:")
                                               : f.italic                     ? QStringLiteral("I:")
                                                                              : QString();
    return style + f.text;
}

class Fields : public testing::TestWithParam<FieldsCase> {};

TEST_P(Fields, JoinMarkersAndBlankLines)
{
    qormod::state = qormod::State{};
    // The mark typed in comments and the one printed in its place: "-* point" comes out as "●
    // point".
    qormod::BULLET = QStringLiteral("-*");
    qormod::BigBULLET = QStringLiteral("●");
    QStringList got;
    for (const auto& f : printing::CommentFields(GetParam().comments))
        got.append(describe(f));
    EXPECT_EQ(got, GetParam().texts);
}

// A comment that starts with a tilde joins the field before it after a blank, so "A" and "~B" give
// "A B". With nothing before it, it joins the empty opening field, and "~A" gives " A". A comment
// that contains [X] ends the list: neither it nor the "C" after it is printed. A style marker
// counts at the start of a comment, while the [i] further on in bold text stays as typed. An empty
// comment between two others becomes a line break.
INSTANTIATE_TEST_SUITE_P(
    Comments, Fields,
    testing::Values(FieldsCase{{}, {}},
                    FieldsCase{{"A", "~B"}, {"", "A B"}},
                    FieldsCase{{"~A", "B"}, {" A", "B"}},
                    FieldsCase{{"A", "stop [X] here", "C"}, {"", "A"}},
                    FieldsCase{{"[B]bold and [i] kept"}, {"", "B:bold and [i] kept"}},
                    FieldsCase{{"[i]it"}, {"", "I:it"}},
                    FieldsCase{{"[bi]both"}, {"", "BI:both"}},
                    FieldsCase{{"A", "", "C"}, {"", "A", "\n", "C"}},
                    FieldsCase{{"-* point"}, {"", "● point"}}));

// ---- drawn reports

// "<prefix> 1" to "<prefix> n".
QStringList Numbered(const QString& prefix, int n)
{
    QStringList texts;
    for (int i = 1; i <= n; ++i)
        texts.append(prefix + QLatin1Char(' ') + QString::number(i));
    return texts;
}

class Report : public testing::Test {
protected:
    void SetUp() override
    {
        qormod::state = qormod::State{};
        // Drawing a header leaves its position, width, rows and name in this shared table, and the
        // tests read them from it afterwards. Each test therefore starts with a new one.
        qormod::tbl = qormod::New<table>();
        qormod::Student = QStringLiteral("Ann Lee");
        qormod::StudentCommon = QStringLiteral("Ann");
        qormod::StudentUsed.redim(1);
        qormod::StudentUsed(1) = QStringLiteral("Ann");
        qormod::WhichStudent = 1;
        // All six formats are filled alike, so the fonts do not depend on which format a drawing
        // uses. The border is off in each until a test turns it on.
        for (int wf = 1; wf <= 6; ++wf) {
            qormod::NameFont(wf) = QStringLiteral("Times");
            qormod::NameSize(wf) = 14;
            qormod::RptFont(wf) = QStringLiteral("Helvetica");
            qormod::RptSize(wf) = 10;
            qormod::HdrFontFirst(wf) = QStringLiteral("Arial");
            qormod::HdrSizeFirst(wf) = 16;
            qormod::HdrFont(wf) = QStringLiteral("Arial");
            qormod::HdrSize(wf) = 12;
            qormod::BdrStyle(wf) = QStringLiteral("None");
            qormod::BdrLine(wf) = QStringLiteral("1");
        }
    }

    // Topics 1..n of the comment base, each filling report slot k with the given comments.
    void topics(const QList<QStringList>& commentsPerTopic)
    {
        // The program's arrays count from 1 and the given lists from 0, so topic i takes element i
        // - 1 and its first comment lands in place 1.
        const int n = static_cast<int>(commentsPerTopic.size());
        qormod::TopicCount = n;
        for (auto* a : {&qormod::Stopic, &qormod::Sopen, &qormod::Sclose, &qormod::STopicAlt})
            a->redim(n);
        for (auto* a : {&qormod::StopicFile, &qormod::StopicSeq, &qormod::SfilNum})
            a->redim(n);
        qormod::STOPICPRINT.redim(n);
        qormod::RptTopicMax = n;
        for (int i = 1; i <= n; ++i) {
            qormod::Stopic(i) = QStringLiteral("Topic %1").arg(i);
            // StopicFile here and SfilNum below get the same number, 101 for the first topic,
            // which ties a topic of the comment base to its slot in the report. A test that
            // changes one must change the other to keep the comments under their topic.
            qormod::StopicFile(i) = 100 + i;
            qormod::StopicSeq(i) = i;
            qormod::STOPICPRINT(i) = true;
            qormod::SfilNum(i) = 100 + i;
            const QStringList& c = commentsPerTopic.at(i - 1);
            qormod::Scomments(i) = static_cast<qint32>(c.size());
            for (int j = 0; j < c.size(); ++j)
                qormod::SComtxt(i)(j + 1) = c.at(j);
        }
    }

    // Goes straight to MakeReport, the generic card, without the choice by district that
    // DrawReport makes and without the second drawing that DrawBalanced may ask for. The result is
    // the number of pages.
    qint32 draw(RecordingGraphics& g, printing::ReportOptions o = {})
    {
        printing::SurfacePages pages(g);
        return printing::MakeReport(pages, o);
    }

    // The height of one line in the report font set by SetUp. It is measured on a separate
    // recorder, so the font of the one under test is not disturbed.
    double reportLine()
    {
        RecordingGraphics m;
        m.TextFont = QStringLiteral("Helvetica");
        m.TextSize = 10;
        return m.TextHeight();
    }
};

TEST_F(Report, NameSitsBelowTheHeadingTable)
{
    RecordingGraphics plain;
    EXPECT_EQ(draw(plain), 1);
    const auto* name = plain.findText(QStringLiteral("Ann Lee"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->y, 30);
    EXPECT_EQ(name->x, 58);
    EXPECT_TRUE(name->bold);
    EXPECT_EQ(name->font, QStringLiteral("Times"));

    // Three heading lines with an unknown alignment: only the first prints, the table
    // still takes the height of its rows.
    qormod::HeaderText = QStringLiteral("Hill School\rRoom 4\rTerm 2");
    qormod::TextFormat = 3;
    RecordingGraphics headed;
    draw(headed);
    EXPECT_NE(headed.findText(QStringLiteral("Hill School")), nullptr);
    EXPECT_EQ(headed.findText(QStringLiteral("Room 4")), nullptr);
    // The name moves down by the height of the table and a further 50 points from its place at 30
    // without a heading. The table counts three rows here although two of them print nothing.
    EXPECT_EQ(headed.findText(QStringLiteral("Ann Lee"))->y, 30 + qormod::tbl->tableheight + 50);
    EXPECT_EQ(qormod::tbl->rows, 3);

    qormod::TextFormat = 1;
    RecordingGraphics left;
    draw(left);
    // The heading's column starts at 50 and the text of a cell stands 2 points inside its edge.
    EXPECT_EQ(left.findText(QStringLiteral("Room 4"))->x, 50 + 2);
}

TEST_F(Report, LongHeadingLinesWrapWithinTheColumn)
{
    const QString longLine = QStringLiteral("Hillcrest Elementary and Middle School of the Northern Valley District, "
                                            "Department of Intermediate Studies and Student Services");
    for (const int format : {0, 1, 2}) {
        qormod::HeaderText = longLine + QStringLiteral("\r") + longLine + QStringLiteral("\rRoom 4");
        qormod::TextFormat = format;
        RecordingGraphics g;
        draw(g);
        const auto* name = g.findText(QStringLiteral("Ann Lee"));
        ASSERT_NE(name, nullptr);
        QList<double> baselines;
        QString drawn;
        for (const auto& c : g.ofKind(Kind::String)) {
            // The heading is whatever was drawn above the name. Texts from the name downwards
            // belong to the card itself and are left out.
            if (c.y >= name->y)
                continue;
            // Each line is measured in the font it was recorded with, on a separate recorder. The
            // column runs from 50 to 550, and 2 points are allowed at either side.
            RecordingGraphics m;
            m.TextFont = c.font;
            m.TextSize = c.size;
            m.Bold = c.bold;
            EXPECT_GE(c.x, 50 - 2) << c.text.toStdString();
            EXPECT_LE(c.x + m.StringWidth(c.text), 550 + 2) << c.text.toStdString();
            EXPECT_FALSE(baselines.contains(c.y)) << "two lines on one baseline: " << c.text.toStdString();
            baselines << c.y;
            drawn += c.text + QLatin1Char(' ');
        }
        // Every word is printed, each line once.
        EXPECT_EQ(drawn.count(QStringLiteral("Services")), 2) << format;
        EXPECT_EQ(drawn.count(QStringLiteral("Room 4")), 1) << format;
        // Three lines went in, so more than three baselines show that the long ones were wrapped
        // and not squeezed or cut.
        EXPECT_GT(baselines.size(), 3) << format;
    }
}

TEST_F(Report, BorderStyles)
{
    // Slot 1 alone is changed, which is the format that the default options draw with.
    qormod::BdrStyle(1) = QStringLiteral("box");
    qormod::BdrLine(1) = QStringLiteral("3");
    RecordingGraphics box;
    draw(box);
    ASSERT_EQ(box.ofKind(Kind::Rect).size(), 1u);
    const auto r = box.ofKind(Kind::Rect).front();
    EXPECT_EQ(r.x, 30);
    // The box keeps 30 points from each edge of the page, so 60 come off both the width and the
    // height.
    EXPECT_EQ(r.w, 612 - 60);
    EXPECT_EQ(r.h, 792 - 60);
    // The line setting reaches the height of the pen, 3 here, while its width stays at 1.
    EXPECT_EQ(box.PenHeight, 3);
    EXPECT_EQ(box.PenWidth, 1);

    qormod::BdrStyle(1) = QStringLiteral("Top and Bottom lines");
    RecordingGraphics lines;
    draw(lines);
    const auto l = lines.ofKind(Kind::Line);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].y, 30);
    EXPECT_EQ(l[1].y, 792 - 30);
}

TEST_F(Report, ContinuationHeaderOnEveryFurtherPage)
{
    RecordingGraphics g;
    // Page 2 with both page offsets at zero, so the positions checked below are the header's own.
    printing::NewPage(g, 2, 0, 0, 1);
    const auto* head = g.findText(QStringLiteral("Elementary Report"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->size, 14);
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Arial");
    m.TextSize = 14;
    // The table starts at 110 and is 400 wide, so its middle is at 310. Half the width of the text
    // to the left of that is where a centred line begins.
    EXPECT_NEAR(head->x, 110 + 200 - m.StringWidth(QStringLiteral("Elementary Report")) / 2, 1); // centred
    EXPECT_EQ(qormod::tbl->left, 110);
    EXPECT_EQ(qormod::tbl->defwidth, 400);
    EXPECT_EQ(qormod::tbl->name, QStringLiteral("Page 2 header info"));
    EXPECT_NE(g.findText(QStringLiteral("Page 2: Ann Lee")), nullptr);
    // After the header the surface must be back in the report font and no longer bold, because the
    // rest of the card goes on with whatever the header leaves set.
    EXPECT_EQ(g.TextFont, QStringLiteral("Helvetica"));
    EXPECT_EQ(g.TextSize, 10);
    EXPECT_FALSE(g.Bold);
}

TEST_F(Report, BlocksThatDoNotFitMoveWholeBelowTheContinuationHeader)
{
    QStringList many = Numbered(QStringLiteral("Comment"), 75);
    // Index 70 is comment 71. It is styled so that a comment moved to the second page can be
    // checked for its font and slant as well as its place.
    many[70] = QStringLiteral("[i]Comment 71");
    topics({many});
    RecordingGraphics g;
    const qint32 pages = draw(g);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(g.pages(), 2);
    const double lh = reportLine();
    const RecordingGraphics::Call* lastOnFirst = nullptr;
    const RecordingGraphics::Call* firstOnSecond = nullptr;
    // Goes through the record in drawing order. On page 1 each comment replaces the one before,
    // which leaves the last; on page 2 the first is kept. The blank after "Comment" belongs to the
    // prefix and keeps other texts out.
    for (const auto& c : g.calls)
        if (c.kind == Kind::String && c.text.startsWith(QLatin1String("Comment "))) {
            if (c.page == 1)
                lastOnFirst = &c;
            else if (!firstOnSecond)
                firstOnSecond = &c;
        }
    ASSERT_TRUE(lastOnFirst && firstOnSecond);
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Helvetica");
    m.TextSize = 10;
    // The last line's foot stands above the bottom; the next one's would have passed it.
    EXPECT_LE(lastOnFirst->y + m.TextDescent(), 750);
    EXPECT_GT(lastOnFirst->y + lh + m.TextDescent(), 750);
    // The shared table still holds the header of page 2, the last one drawn, so its foot can be
    // worked out here. The first comment's baseline stands 20 points below it.
    EXPECT_EQ(firstOnSecond->y, qormod::tbl->top + qormod::tbl->tableheight + 20);
    EXPECT_NE(g.findText(QStringLiteral("Page 2: Ann Lee")), nullptr);
    const auto* italic = g.findText(QStringLiteral("Comment 71"));
    EXPECT_EQ(italic->page, 2);
    EXPECT_TRUE(italic->italic);
    EXPECT_EQ(italic->font, QStringLiteral("Helvetica"));
}

TEST_F(Report, TopicChoiceTitlesAndPageBreakTopic)
{
    topics({{"first"}, {}, {"third"}, {"fourth"}});
    qormod::Stopic(1) = QStringLiteral("Reading for [name]");
    // This switch hides the title alone: "Topic 3" is not drawn, but its comment "third" still is.
    qormod::STOPICPRINT(3) = false;
    qormod::StopicSeq(4) = 0; // a number below every other's: printed first
    RecordingGraphics g;
    printing::ReportOptions o;
    o.breakTopic = QStringLiteral("topic 2"); // empty topic: no page break either
    EXPECT_EQ(draw(g, o), 1);
    const auto* title = g.findText(QStringLiteral("Reading for Ann"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(g.findText(QStringLiteral("Topic 2")), nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("Topic 3")), nullptr);
    EXPECT_NE(g.findText(QStringLiteral("third")), nullptr);
    const auto* fourth = g.findText(QStringLiteral("fourth"));
    ASSERT_NE(fourth, nullptr);
    EXPECT_LT(fourth->y, title->y);

    // The break topic is compared with the title as it prints, where [name] has become Ann, and in
    // any case of letters. The stored title, "Reading for [name]", would not match it.
    o.breakTopic = QStringLiteral("READING FOR ANN");
    RecordingGraphics broken;
    EXPECT_EQ(draw(broken, o), 2);
    EXPECT_EQ(broken.findText(QStringLiteral("Reading for Ann"))->page, 2);
}

TEST_F(Report, IgnoringTheCommentBaseTakesTitlesFromTheFile)
{
    topics({{"one"}, {"two"}});
    qormod::TopicCount = 9; // the comment base is not consulted
    qormod::SFilesUsed = 2;
    // The first letter of a title in the report file tells whether it prints, and the rest is the
    // title. "TMaths" prints Maths; "fArt" prints no title, though the comment below it still
    // appears. Either case of the letter is read.
    qormod::STopicAlt(1) = QStringLiteral("TMaths");
    qormod::STopicAlt(2) = QStringLiteral("fArt");
    qormod::StopicSeq(1) = 0;
    printing::ReportOptions o;
    o.ignoreCBase = true;
    // A title from the comment base. The titles now come from the file, so this matches none of
    // them and the card stays on one page.
    o.breakTopic = QStringLiteral("Topic 1");
    RecordingGraphics g;
    EXPECT_EQ(draw(g, o), 1);
    EXPECT_NE(g.findText(QStringLiteral("Maths")), nullptr);
    EXPECT_EQ(g.findText(QStringLiteral("Art")), nullptr);
    EXPECT_NE(g.findText(QStringLiteral("two")), nullptr);
    EXPECT_EQ(qormod::TopicCount, 9);
}

TEST_F(Report, StyledTextsKeepBoldAndTakeTheReportFont)
{
    // The text asks for Courier at 20 points, as \fs40 counts half points, and for red on one
    // word. Of all this just the bold is kept: the card draws in its own Helvetica 10 and in
    // black, so that outside text fits the rest of the report.
    qormod::Shead = QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Courier;}}{\colortbl;\red255\green0\blue0;})"
                                   R"(\f0\fs40 Plain \cf1\b Strong\b0  end\par})");
    qormod::Sfoot = QStringLiteral("Goodbye");
    RecordingGraphics g;
    draw(g);
    const auto* strong = g.findText(QStringLiteral("Strong"), true);
    ASSERT_NE(strong, nullptr);
    EXPECT_TRUE(strong->bold);
    EXPECT_EQ(strong->font, QStringLiteral("Helvetica"));
    EXPECT_EQ(strong->size, 10);
    EXPECT_EQ(g.ForeColor, QColor(Qt::black));
    const auto* plain = g.findText(QStringLiteral("Plain"), true);
    EXPECT_FALSE(plain->bold);
    EXPECT_EQ(plain->x, 60);

    // The closing text gets a blank line above it unless blank lines are removed.
    const double kept = g.findText(QStringLiteral("Goodbye"))->y;
    // The same card is drawn again with blank lines removed. Everything above the closing is
    // unchanged, so the difference in its place is exactly the one blank line.
    qormod::TempReportBlanks = true;
    RecordingGraphics tight;
    draw(tight);
    EXPECT_DOUBLE_EQ(kept - tight.findText(QStringLiteral("Goodbye"))->y, reportLine());
}

// What the editor shows of a styled text: each piece between tabs, in order, with its place
// along its line in points and the part of its width set on its stop.
struct ShownPiece {
    QString text;
    bool bold;
    double x;
    bool afterTab;
    double width = 0;
    double anchor = 0; // the part of the width set on the stop: a right stop's 1, a centre's 0.5
    double size = 12;  // the editor's size of its text
};

QList<ShownPiece> EditorPieces(const QString& rtf)
{
    QTextDocument document;
    EXPECT_EQ(RtfForm::Read(rtf.toLatin1(), document), QString());
    document.setTextWidth(100000); // every paragraph one line, as on the card
    document.documentLayout();
    // The editor lays text out in pixels and the card in points. On a screen of 96 dots to the
    // inch one pixel is 72 / 96 = 0.75 of a point.
    const double pointsPerPixel = 72 / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QList<ShownPiece> pieces;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextLine line = b.layout()->lineAt(0);
        // Text set against a right or centre stop: the part of its width on the stop.
        const auto anchorAfter = [&](qsizetype tab) {
            // x is where the tab itself begins, and the first stop beyond it is the one the tab
            // runs to. With no such stop in the paragraph a default stop applies, which sets text
            // by its start, hence the 0 at the end.
            const double x = line.cursorToX(int(tab));
            for (const QTextOption::Tab& stop : b.blockFormat().tabPositions())
                if (stop.position > x)
                    return stop.type == QTextOption::RightTab ? 1.0 : stop.type == QTextOption::CenterTab ? 0.5 : 0.0;
            return 0.0;
        };
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            qsizetype at = f.position() - b.position();
            const QStringList parts = f.text().split(QLatin1Char('\t'));
            for (int i = 0; i < parts.size(); ++i) {
                // The parts after the first follow a tab because the split was made there. The
                // first part may do so too, when the fragment before it ended in a tab and the
                // style changed just after, so the character before it in the block is looked at.
                const bool afterTab = i > 0 || (at > 0 && b.text().at(at - 1) == QLatin1Char('\t'));
                if (!parts.at(i).isEmpty())
                    pieces.append({parts.at(i), f.charFormat().fontWeight() >= QFont::Bold,
                                   line.cursorToX(int(at)) * pointsPerPixel, afterTab,
                                   (line.cursorToX(int(at + parts.at(i).size())) - line.cursorToX(int(at)))
                                       * pointsPerPixel,
                                   afterTab ? anchorAfter(at - 1) : 0.0, f.charFormat().fontPointSize()});
                // Steps over the part and the one tab behind it. In "ab<tab>c" the first part
                // starts at 0 and the next at 2 + 1 = 3.
                at += parts.at(i).size() + 1;
            }
        }
    }
    return pieces;
}

// Styled text from outside prints as the editor shows it: every letter and style, the text
// after a tab on the editor's stop whatever the sizes of the text and the report (a bold label
// and its value never touch), the text between tabs at the report's size, a tab never drawn.
TEST_F(Report, StyledTextPrintsAsTheEditorShowsIt)
{
    // Just the list lines are taken from the stored file. They are no document by themselves, so
    // they get a header with a font table in front and a closing brace behind.
    QString bullets = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 \\fswiss Helvetica;}}\n");
    for (const QByteArray& line : qortest::fixture(QStringLiteral("text/pandoc-report.rtf")).split('\n'))
        if (line.contains("\\bullet"))
            bullets += QString::fromLatin1(line) + QLatin1Char('\n');
    bullets += QLatin1Char('}');
    // The block's own stops too: left ones as the marks LibreOffice and AbiWord write, right
    // and centre ones.
    const QString stops = QStringLiteral("{\\rtf1\\ansi\\pard\\tx2268 Reading:\\tab B+\\par Mathematics:\\tab A\\par"
                                         "\\pard\\tx600\\tx5000 Long enough words:\\tab past\\tab there\\par"
                                         "\\pard\\tqr\\tx5000 Name\\tab {\\b Mark}\\par\\pard\\tqc\\tx4000 a\\tab centred\\par}");
    struct Case {
        QString rtf;
        double reportSize;
    };
    // RTF gives tab stops in twentieths of a point and font sizes in halves: \tx5000 is 250 points
    // and \fs22 is 11 points. The last two cases use text of another size than the card, where a
    // stop that was scaled along with the text would be found out.
    const Case cases[] = {
        {QStringLiteral("{\\rtf1\\ansi Name:\\tab Ann\\par Mark:\\tab A\\par}"), 10},
        {stops, 10},
        {QStringLiteral("{\\rtf1\\ansi a\\tab b {\\b c} d\\par}"), 10},
        {bullets, 10},
        // 11-point text on a 12-point card: the editor's stop, not one scaled to the card's size.
        {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs22 {\\b Ofvgwgy:}\\tab Kdwbimghv\\par Wdxbspg\\tab Hm\\par}"), 12},
        // 12-point text on an 11-point card: a word ending just past a stop goes on to the next.
        {QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 Abcdefghij\\tab next\\tab {\\b last}\\par}"), 11},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rtf.toStdString());
        qormod::Shead = test.rtf;
        for (int wf = 1; wf <= 6; ++wf)
            qormod::RptSize(wf) = test.reportSize;
        RecordingGraphics g;
        draw(g);
        const QList<ShownPiece> shown = EditorPieces(test.rtf);
        ASSERT_FALSE(shown.isEmpty());
        // The card draws other texts before this one, such as the student's name. The comparison
        // starts at the first text equal to the first piece, and from there both lists run in step
        // once empty texts are left out.
        const auto first = std::find_if(g.calls.begin(), g.calls.end(), [&](const RecordingGraphics::Call& c) {
            return c.kind == Kind::String && c.text == shown.first().text;
        });
        ASSERT_NE(first, g.calls.end());
        std::vector<RecordingGraphics::Call> printed;
        std::copy_if(first, g.calls.end(), std::back_inserter(printed), [](const RecordingGraphics::Call& c) {
            return c.kind == Kind::String && !c.text.isEmpty();
        });
        ASSERT_GE(printed.size(), size_t(shown.size()));
        // Where the text after the last tab starts, on the card and in the editor.
        double printedFrom = 0;
        double shownFrom = 0;
        // After a tab the place itself must agree. Other text is compared by its distance from the
        // last tab's text, scaled from the editor's size to the card's: 24 points along in
        // 12-point text is 24 * 10 / 12 = 20 on a 10-point card.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const RecordingGraphics::Call& c = printed.at(size_t(i));
            const ShownPiece& piece = shown.at(i);
            EXPECT_EQ(c.text, piece.text) << i;
            EXPECT_EQ(c.bold, piece.bold) << i;
            // StringWidth measures in the recorder's current font, so it is set to that of the
            // recorded text first.
            g.TextFont = c.font;
            g.TextSize = c.size;
            g.Bold = c.bold;
            if (piece.afterTab) {
                // On the editor's stop: the text's start on a left stop, its end on a right one,
                // its middle on a centre one.
                const double anchor = piece.anchor;
                // The card's text starts at 60, which is taken off to compare with the editor's
                // line. Widths differ between the two whenever the sizes do, so each side adds its
                // own width times the anchor. With an anchor of 1 that compares the right ends,
                // although the two starts may lie apart.
                EXPECT_NEAR(c.x - 60 + anchor * g.StringWidth(c.text), piece.x + anchor * piece.width, 0.01) << i;
                printedFrom = c.x - 60;
                shownFrom = piece.x;
            } else {
                // A piece to the left of the last tab's text can only stand on a new line, so both
                // starting points go back to the left edge.
                if (piece.x < shownFrom) // a line of its own
                    printedFrom = shownFrom = 0;
                // Text between tabs may differ by the faces' hinting.
                EXPECT_NEAR(c.x - 60 - printedFrom, (piece.x - shownFrom) * test.reportSize / piece.size, 2) << i;
            }
        }
        for (const RecordingGraphics::Call& c : g.calls)
            EXPECT_FALSE(c.text.contains(QLatin1Char('\t'))) << c.text.toStdString();
    }
}

TEST_F(Report, TextTallerThanAPageGoesOnOverTheNextPages)
{
    const QStringList lines = Numbered(QStringLiteral("Line"), 150);
    qormod::Shead = lines.join(QLatin1Char('\n'));
    RecordingGraphics g;
    // It starts right below the name and goes on over the next pages line by line.
    EXPECT_EQ(draw(g), 3);
    EXPECT_EQ(g.findText(QStringLiteral("Line 1"))->page, 1);
    for (int i = 1; i <= 150; ++i) {
        const auto* c = g.findText(QStringLiteral("Line %1").arg(i));
        ASSERT_NE(c, nullptr) << i;
        // No line of the opening may have its baseline below 750, where the room for text ends, on
        // whichever page it stands.
        EXPECT_LE(c->y, 750);
    }
}

TEST_F(Report, ABalancedDrawingThatNeedsMorePagesIsNotTaken)
{
    // An opening whose card ends with a page of one line.
    int lines = 40;
    // How many lines fill a page depends on the font's height, so the number is searched for. Two
    // pages with the last line but one still on page 1 mean that the final line stands alone on
    // page 2. The limit of 200 ends the search if there is no such number.
    for (;; ++lines) {
        ASSERT_LT(lines, 200) << "no opening ends its card with a page of one line";
        qormod::Shead = Numbered(QStringLiteral("First"), lines).join(QLatin1Char('\n'));
        RecordingGraphics g;
        if (draw(g) == 2 && g.findText(QStringLiteral("First %1").arg(lines - 1))->page == 1)
            break;
    }
    // The card's drawing is tried again for that short page; this second drawing takes a page
    // more (its own last page full), which no balancing is worth: the first drawing is printed.
    const QString second = Numbered(QStringLiteral("Second"), 3 * lines).join(QLatin1Char('\n'));
    {
        // First makes sure of the longer text by itself: it must take more than two pages, and the
        // line two before its end must be on the last page, so that page holds at least three
        // lines. The first text is put back afterwards, since DrawBalanced has to start with it.
        qormod::Shead = second;
        RecordingGraphics g;
        const qint32 pages = draw(g);
        ASSERT_GT(pages, 2);
        ASSERT_EQ(g.findText(QStringLiteral("Second %1").arg(3 * lines - 2))->page, pages);
        qormod::Shead = Numbered(QStringLiteral("First"), lines).join(QLatin1Char('\n'));
    }
    int drawings = 0;
    RecordingGraphics g;
    printing::SurfacePages pages(g);
    const printing::ReportOptions o;
    // DrawBalanced may run this more than once for one card. Changing the text on the second run
    // is how the test makes that drawing come out longer than the first.
    const qint32 drawn = printing::DrawBalanced(pages, [&](printing::PageSource& card) {
        if (++drawings == 2)
            qormod::Shead = second;
        return printing::MakeReport(card, o);
    });
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(drawn, 2);
    EXPECT_NE(g.findText(QStringLiteral("First %1").arg(lines)), nullptr);
    // The refused drawing must leave no trace on the surface, so none of its lines may be found
    // next to those of the first.
    EXPECT_EQ(g.findText(QStringLiteral("Second 1")), nullptr);
}

// A topic split over the break onto the card's last page moves whole to it where that costs no
// page, and stays split where the last page has no room for what moving it brings.
TEST_F(Report, ASplitTopicMovesWholeOnlyWhereThatCostsNoPage)
{
    const QStringList points = Numbered(QStringLiteral("Point"), 3);
    const printing::ReportOptions o;
    // Draws the same card as draw() does, but through DrawBalanced. Comparing the two shows what
    // balancing moved.
    const auto balanced = [&](RecordingGraphics& g) {
        printing::SurfacePages pages(g);
        return printing::DrawBalanced(pages, [&](printing::PageSource& card) { return printing::MakeReport(card, o); });
    };
    const auto pageOf = [](const RecordingGraphics& g, const QString& text) { return g.findText(text)->page; };
    // A first topic long enough that the points' topic, drawn as it comes, splits over the break.
    QStringList first;
    // Lengthens the first topic until a drawing without balancing leaves point 1 on page 1 and
    // point 3 on page 2. The number depends on the height of the lines, so it is found by trying.
    for (int n = 40;; ++n) {
        ASSERT_LT(n, 200) << "no first topic splits the next over the break";
        first = Numbered(QStringLiteral("Comment"), n);
        topics({first, points});
        RecordingGraphics g;
        if (draw(g) == 2 && pageOf(g, QStringLiteral("Point 1")) == 1 && pageOf(g, QStringLiteral("Point 3")) == 2)
            break;
    }
    {
        RecordingGraphics g;
        EXPECT_EQ(balanced(g), 2);
        // The title has to move with its points; left behind, it would stand at the foot of page 1
        // with nothing under it.
        for (const QString& text : {QStringLiteral("Topic 2"), QStringLiteral("Point 1"), QStringLiteral("Point 3")})
            EXPECT_EQ(pageOf(g, text), 2) << text.toStdString();
    }
    // A third topic that fills the last page: the points' topic moved would take a page more.
    QStringList third;
    // Finds the longest third topic that still leaves the card at two pages. The round that needs
    // a third page ends the loop before it is stored, so if 8 remarks are too many, third keeps 7.
    for (int m = 1;; ++m) {
        ASSERT_LT(m, 200);
        topics({first, points, Numbered(QStringLiteral("Remark"), m)});
        RecordingGraphics g;
        if (draw(g) > 2)
            break;
        third = Numbered(QStringLiteral("Remark"), m);
    }
    // The loop ended with the topic that was too long still in the program's state, so the one
    // that fits is put back before drawing.
    topics({first, points, third});
    RecordingGraphics g;
    EXPECT_EQ(balanced(g), 2);
    EXPECT_EQ(pageOf(g, QStringLiteral("Point 1")), 1);
    EXPECT_EQ(pageOf(g, QStringLiteral("Point 3")), 2);
}

TEST_F(Report, ALongClosingGoesOnOverThePageBreakLineByLine)
{
    const QStringList comments = Numbered(QStringLiteral("Comment"), 40);
    topics({comments});
    const QStringList lines = Numbered(QStringLiteral("Closing line"), 30);
    // Forty comments and thirty closing lines do not fit on one page together. A closing moved as
    // one block would leave the rest of page 1 empty, so its first line is expected there and its
    // last on page 2.
    qormod::Sfoot = lines.join(QLatin1Char('\n'));
    RecordingGraphics g;
    EXPECT_EQ(draw(g), 2);
    // The closing starts right after the comments, and its rest follows the continuation header.
    EXPECT_EQ(g.findText(QStringLiteral("Comment 40"))->page, 1);
    EXPECT_EQ(g.findText(QStringLiteral("Closing line 1"))->page, 1);
    const auto* last = g.findText(QStringLiteral("Closing line 30"));
    EXPECT_EQ(last->page, 2);
    qortest::ExpectPagesClear(g);
    const auto* header = g.findText(QStringLiteral("Page 2: Ann Lee"));
    ASSERT_NE(header, nullptr);
    for (int i = 1; i <= 30; ++i) {
        const auto* c = g.findText(QStringLiteral("Closing line %1").arg(i));
        ASSERT_NE(c, nullptr) << i;
        EXPECT_LE(c->y, 750);
        // The continuation header stands on page 2, so just the closing lines on that page are
        // compared with its place. A smaller y on page 1 says nothing about it.
        if (c->page == 2) {
            EXPECT_GT(c->y, header->y);
        }
    }
}

TEST_F(Report, PrintsToPdf)
{
    topics({{"Reads well.", "~Writes neatly."}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The block ends the painter and then the writer, in the reverse order of their making,
        // which finishes the file. pdftotext below must not read it before that.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 72 dots to the inch and without margins one unit of the painter is one point, so the
        // 612 by 792 given below covers the Letter page exactly.
        writer.setResolution(72);
        QPainter painter(&writer);
        platform::QPainterGraphics g(painter, 612, 792, &writer);
        printing::SurfacePages pages(g);
        printing::MakeReport(pages, {});
    }
    QProcess p;
    // Needs the pdftotext program on the search path. The dash sends the text to standard output
    // instead of a file.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(qortest::kPatienceMs));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QLatin1String("Ann Lee"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Topic 1")));
    EXPECT_TRUE(text.contains(QLatin1String("Reads well. Writes neatly.")));
}

} // namespace

namespace {

// Adds nothing to Report; the tests make their own profile and picture files.
class Logo : public Report {};

TEST_F(Logo, PlacedByJustificationAndMissingFileSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage(200, 100, QImage::Format_RGB32).save(path);
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->GraphicPath = path;
    qormod::QorProfile->GraphicHeight = 2;
    printing::ReportOptions o;
    o.logo = true;

    struct Case {
        const char* just;
        double x, y, w, h;
    };
    // A height setting of 2 gives 72 points, and the 200 by 100 picture keeps its shape at 144 by
    // 72. On the right it ends at 390 + 144 = 534, and in the centre its middle is at 234 + 72 =
    // 306, half of 612. On the left it gets a box of 50 by 50 instead, whatever its shape. The
    // words match in any case of letters.
    for (const Case c : {Case{"Right", 390, 42, 144, 72}, Case{"centre", 234, 42, 144, 72}, Case{"LEFT", 48, 42, 50, 50}}) {
        qormod::QorProfile->GraphicJust = QString::fromLatin1(c.just);
        RecordingGraphics g;
        draw(g, o);
        const auto pics = g.ofKind(Kind::Picture);
        ASSERT_EQ(pics.size(), 1u) << c.just;
        EXPECT_EQ(pics[0].x, c.x) << c.just;
        EXPECT_EQ(pics[0].y, c.y);
        EXPECT_EQ(pics[0].w, c.w);
        EXPECT_EQ(pics[0].h, c.h);
    }

    qormod::QorProfile->GraphicPath = dir.filePath(QStringLiteral("gone.png"));
    {
        // The script lives for this block alone. The drawing after it asks for no logo and so has
        // no message to be answered.
        qortest::DialogScript script;
        script.expectMsgBox(QStringLiteral(
            "The graphic could not be found and will not be included.  Please check your graphic settings."));
        RecordingGraphics g;
        draw(g, o);
        EXPECT_TRUE(g.ofKind(Kind::Picture).empty());
    }
    o.logo = false; // no logo asked for: no message either
    RecordingGraphics g;
    draw(g, o);
}

TEST_F(Logo, WithoutAHeadingTheNameAndTextStartBelowIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage(200, 100, QImage::Format_RGB32).save(path);
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->GraphicPath = path;
    qormod::QorProfile->GraphicHeight = 2;
    // Without a heading no table pushes the name down, so whatever room it has below the logo was
    // made for the logo.
    qormod::HeaderText.clear();
    qormod::Shead = QStringLiteral("A good term for Ann.");
    topics({{QStringLiteral("Reads every day.")}});
    printing::ReportOptions o;
    o.logo = true;
    for (const char* just : {"left", "centre", "right"}) {
        SCOPED_TRACE(just);
        qormod::QorProfile->GraphicJust = QString::fromLatin1(just);
        RecordingGraphics g;
        draw(g, o);
        qortest::ExpectPagesClear(g);
        const auto pics = g.ofKind(Kind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        const auto* name = g.findText(QStringLiteral("Ann Lee"));
        ASSERT_NE(name, nullptr);
        // The name is 14 points high and is placed by its baseline, so 14 less is about the top of
        // its letters. That must lie below the foot of the picture, which is at 42 + 72 = 114, or
        // at 42 + 50 = 92 on the left.
        EXPECT_GT(name->y - 14, pics[0].y + pics[0].h);
    }
}

// Where the logo meets neither the name nor the writing below it, both stand where they stand
// without a logo; where it would meet either, the name goes a line below the logo and the
// writing follows it.
TEST_F(Logo, TheNameAndWritingMoveOnlyWhereTheLogoWouldMeetThem)
{
    QTemporaryDir dir;
    qormod::QorProfile = qormod::New<profile>();
    for (int wf = 1; wf <= 6; ++wf) {
        qormod::NameSize(wf) = 11;
        qormod::RptFont(wf) = QStringLiteral("Times");
        qormod::RptSize(wf) = 11;
    }
    qormod::Shead = QStringLiteral("A good term for Ann.");
    topics({{QStringLiteral("Reads every day.")}});
    // Measures the name's line as it is drawn, in bold Times at 11 points. This is the distance
    // expected between the logo's foot and the name when the name has to move.
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Times");
    m.TextSize = 11;
    m.Bold = true;
    const double nameLine = m.TextHeight();

    const QString threeLines = QStringLiteral("Harbourview Elementary\r2025 - 2026\rReport on Learning");
    struct Case {
        const char* what;
        QString heading;
        QSize picture;
        const char* just;
        int height;
        QRectF box;
        bool moves;
    };
    // Each step of the height setting is 36 points, so 3 gives 108. A 200 by 120 picture is then
    // 180 wide and starts at 534 - 180 = 354. The tall one, 80 by 1600, would be 72 * 80 / 1600 =
    // 3.6 wide and is cut to 3, so it starts at 531. The two on the left have the fixed box of 50
    // by 50.
    const Case cases[] = {
        {"right of the name, beside the heading", threeLines, {200, 120}, "Right", 2, {414, 42, 120, 72}, false},
        {"a tall one right of the name", threeLines, {80, 1600}, "Right", 2, {531, 42, 3, 72}, false},
        {"reaching down into the writing", QStringLiteral("Hill School"), {200, 120}, "Right", 3, {354, 42, 180, 108}, true},
        {"over the name below a short heading", QStringLiteral("Hill School"), {200, 120}, "Left", 2, {48, 42, 50, 50}, true},
        {"without a heading", QString(), {200, 120}, "Left", 2, {48, 42, 50, 50}, true},
        {"without a heading, right", QString(), {200, 120}, "Right", 2, {414, 42, 120, 72}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("logo%1x%2.png").arg(c.picture.width()).arg(c.picture.height()));
        QImage(c.picture, QImage::Format_RGB32).save(path);
        qormod::QorProfile->GraphicPath = path;
        qormod::QorProfile->GraphicJust = QString::fromLatin1(c.just);
        qormod::QorProfile->GraphicHeight = c.height;
        qormod::HeaderText = c.heading;
        qormod::TextFormat = 0;
        // The card without the logo is the measure for the cases that must not move, so it is
        // drawn with the same heading and fonts.
        RecordingGraphics plain;
        draw(plain);
        RecordingGraphics g;
        printing::ReportOptions o;
        o.logo = true;
        draw(g, o);
        qortest::ExpectPagesClear(g);
        const auto pics = g.ofKind(Kind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(QRectF(pics[0].x, pics[0].y, pics[0].w, pics[0].h), c.box);
        const auto* name = g.findText(QStringLiteral("Ann Lee"));
        const auto* opening = g.findText(QStringLiteral("A good term for Ann."));
        ASSERT_TRUE(name && opening);
        if (c.moves) {
            // With the logo on the left its foot is at 42 + 50 = 92, and the name's baseline
            // stands one line of the name below that.
            EXPECT_DOUBLE_EQ(name->y, c.box.bottom() + nameLine);
            EXPECT_GT(opening->y, name->y);
        } else {
            EXPECT_EQ(name->y, plain.findText(QStringLiteral("Ann Lee"))->y);
            EXPECT_EQ(opening->y, plain.findText(QStringLiteral("A good term for Ann."))->y);
        }
    }
}

// A logo beside the heading keeps its size while it stays clear of the heading's text, and is
// scaled to stand beside it, with room between, where it would run into it.
TEST_F(Logo, BesideTheHeadingItShrinksOnlyWhereItWouldMeetIt)
{
    QTemporaryDir dir;
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->GraphicJust = QStringLiteral("Right");
    qormod::QorProfile->GraphicHeight = 2;
    qormod::HeaderText = QStringLiteral("Harbourview Elementary and Middle School");
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Arial");
    m.TextSize = 16;
    m.Bold = true;
    // The heading's first line is centred over the column from 50 to 550.
    const double inkRight = 300 + m.StringWidth(qormod::HeaderText) / 2;
    // With 3 the left edge of the picture stands that far to the right of the heading's end, and
    // with -3 that far inside it. The two widths differ by about 6 points, yet just the second has
    // to shrink.
    for (const double apart : {3.0, -3.0}) {
        SCOPED_TRACE(apart);
        // A picture 72 high is drawn at its own size, its right edge at 534.
        const int width = qRound(534 - inkRight - apart);
        const QString path = dir.filePath(QStringLiteral("logo%1.png").arg(width));
        QImage(width, 72, QImage::Format_RGB32).save(path);
        qormod::QorProfile->GraphicPath = path;
        RecordingGraphics g;
        printing::ReportOptions o;
        o.logo = true;
        draw(g, o);
        qortest::ExpectPagesClear(g);
        const auto pics = g.ofKind(Kind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        // The right edge stays at 534 in both rounds, so a picture that shrinks gives way on its
        // left side, towards the edge of the page.
        EXPECT_EQ(pics[0].x + pics[0].w, 534);
        if (apart > 0) {
            EXPECT_EQ(pics[0].w, width);
            EXPECT_EQ(pics[0].h, 72);
        } else {
            // A shrunk picture keeps at least 6 points from the heading, more than the 3 that were
            // enough to leave the other one alone.
            EXPECT_GE(pics[0].x, inkRight + 6);
            EXPECT_LT(pics[0].h, 72);
        }
    }
}

} // namespace

namespace {

// Continuation headers of the district formats, with their logos in the program's Graphics folder.
class DistrictHeader : public Report {
protected:
    qortest::Sandbox sandbox;
    qortest::DialogScript script;

    void SetUp() override
    {
        // This starts from a fresh state, so it has to run before the settings below, which it
        // would otherwise wipe out.
        Report::SetUp();
        qormod::QorPath = sandbox.programPath() + QStringLiteral("/");
        qormod::Custom = true;
        qormod::CustomTerm = QStringLiteral("2");
        qormod::CustomDefault = QStringLiteral("Intermediate");
        qormod::TempReportFont = QStringLiteral("Times");
        qormod::TempReportFontSize = QStringLiteral("11");
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
    }
    // A logo in the program's Graphics folder, or in the school's settings folder's.
    void logo(const QString& name, bool school = false) const
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The data is PNG although the names end in .pct, since a picture is read by its content.
        // At three times as wide as high, it also shows whether a box keeps the picture's shape.
        QImage(30, 10, QImage::Format_RGB32).save(&buffer, "PNG");
        if (school)
            qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Graphics/") + name, png);
        else
            sandbox.write(QStringLiteral("Graphics/") + name, png);
    }
    // The header of page n printed with the page offsets top 20 and left 10.
    RecordingGraphics header(const QString& district, qint32 n = 2)
    {
        qormod::District = district;
        RecordingGraphics g;
        // Bold is turned on beforehand as a mark: a header that was drawn must have turned it off
        // again, and a district without a header must have left it on.
        g.Bold = true;
        printing::NewPage(g, n, 20, 10, 1, QStringLiteral("Print"));
        return g;
    }
    // District headers end in the font chosen for the student, Times 11 from SetUp, and not in the
    // format's own Helvetica 10 as the generic header does.
    static void expectReportFont(const RecordingGraphics& g)
    {
        EXPECT_EQ(g.TextFont, QStringLiteral("Times"));
        EXPECT_EQ(g.TextSize, 11);
        EXPECT_FALSE(g.Bold || g.Italic || g.Underline);
    }
};

TEST_F(DistrictHeader, WesthavenAndAlderbrookHaveALogoAndTheTermHeading)
{
    // No logo has been written yet, so the message comes first; the heading and the page line must
    // be drawn all the same.
    script.expectMsgBox(QStringLiteral("Unable to locate Westhaven Logo"));
    RecordingGraphics west = header(QStringLiteral("WESTHAVEN"), 12);
    EXPECT_TRUE(west.ofKind(Kind::Picture).empty());
    const auto* heading = west.findText(QStringLiteral("Structured Written Report - Term  2"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->size, 14);
    const auto* cell = west.findText(QStringLiteral("Page 12: Ann Lee"));
    ASSERT_NE(cell, nullptr);
    // The left page offset of 10, the table's own 110 and 2 points inside the cell.
    EXPECT_EQ(cell->x, 10 + 110 + 2) << "left-aligned";
    EXPECT_EQ(qormod::tbl->name, QStringLiteral("Page 12 header info"));
    EXPECT_EQ(qormod::tbl->defwidth, 240);
    expectReportFont(west);

    logo(QStringLiteral("ALDERBROOK.pct"));
    RecordingGraphics alder = header(QStringLiteral("alderbrook"));
    const auto pics = alder.ofKind(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    // The page offsets, 10 from the left and 20 from the top, are added to the logo's own place at
    // 58 and 36.
    EXPECT_EQ(pics[0].x, 10 + 58);
    EXPECT_EQ(pics[0].y, 20 + 36);
    EXPECT_EQ(pics[0].w, 50);
    EXPECT_EQ(pics[0].h, 50) << "the logo fills its box whatever its shape";
    EXPECT_NE(alder.findText(QStringLiteral("Page 2: Ann Lee")), nullptr);
}

TEST_F(DistrictHeader, TheSchoolsLogoInItsSettingsFolderStandsInForTheProgramFolders)
{
    // The program folder has a file of this name that cannot be read as a picture. The one picture
    // drawn must therefore come from the school's folder, and no message is expected.
    sandbox.write(QStringLiteral("Graphics/wht.pct"), "not a picture");
    logo(QStringLiteral("wht.pct"), true);
    EXPECT_EQ(header(QStringLiteral("westhaven")).ofKind(Kind::Picture).size(), 1u);
}

TEST_F(DistrictHeader, FenmarkDrawsTwoTablesOneBelowTheOther)
{
    script.expectMsgBox(QStringLiteral("Unable to locate Fenmark Logo"));
    RecordingGraphics g = header(QStringLiteral("fenmark"));
    const auto* first = g.findText(QStringLiteral("Intermediate Progress Report - Term  2"));
    const auto* second = g.findText(QStringLiteral("Student Report - Page 2: Ann Lee"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size, 14);
    EXPECT_EQ(first->x, 10 + 112 + 2);
    EXPECT_GT(second->y, first->y);
    // The shared table serves both tables in turn and holds the second by now, with its size of
    // 12; the first was drawn at 14.
    EXPECT_EQ(qormod::tbl->fontsize, 12);
    expectReportFont(g);

    logo(QStringLiteral("FenmarkSD3a.pct"));
    RecordingGraphics withLogo = header(QStringLiteral("fenmark"));
    const auto pics = withLogo.ofKind(Kind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].y, 20 + 58);
    EXPECT_EQ(pics[0].w, 50);
    // The box is 50 by 28 whatever the picture: this one, 30 by 10, would be about 17 high if its
    // shape were kept.
    EXPECT_EQ(pics[0].h, 28);
}

TEST_F(DistrictHeader, TvjTitleBlockAndStudentTable)
{
    logo(QStringLiteral("tvj.pct"));
    // With the type "Custom" the title takes the alternative heading, in capitals, and the term
    // line names no grades. With primary and intermediate, further down, the type itself is in the
    // title and the term line starts with the grades, K - 3 or 4 - 7.
    qormod::CustomDefault = QStringLiteral("Custom");
    qormod::CustomAltSubHeading = QStringLiteral("Intermediate Resource Room");
    RecordingGraphics custom = header(QStringLiteral("tvj"));
    EXPECT_EQ(custom.ofKind(Kind::Picture).at(0).x, 10 + 50);
    const auto* school = custom.findText(QStringLiteral("T A R N V A L E  C H R I S T I A N  A C A D E M Y"));
    ASSERT_NE(school, nullptr);
    EXPECT_TRUE(school->underline && school->bold);
    EXPECT_EQ(school->x, 10 + 140);
    EXPECT_EQ(school->y, 20 + 57);
    const auto* evaluation = custom.findText(QStringLiteral("STUDENT EVALUATION - INTERMEDIATE RESOURCE ROOM REPORT"));
    ASSERT_NE(evaluation, nullptr);
    EXPECT_FALSE(evaluation->underline);
    EXPECT_EQ(evaluation->size, 12);
    EXPECT_NE(custom.findText(QStringLiteral("FOR TERM 2")), nullptr);
    const auto* cell = custom.findText(QStringLiteral("ANN LEE ... Page 2"));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->bold);
    EXPECT_EQ(cell->size, 10);
    EXPECT_EQ(qormod::tbl->name, QStringLiteral("Student data table P2"));
    EXPECT_EQ(qormod::tbl->top, 20 + 110);
    EXPECT_EQ(qormod::tbl->colwidth(2), 80) << "column 2 takes the default width";
    EXPECT_EQ(qormod::tbl->colwidth(4), 190);
    expectReportFont(custom);

    qormod::CustomDefault = QStringLiteral("PRIMARY");
    RecordingGraphics primary = header(QStringLiteral("tvj"));
    EXPECT_NE(primary.findText(QStringLiteral("STUDENT EVALUATION - PRIMARY REPORT")), nullptr);
    EXPECT_NE(primary.findText(QStringLiteral("(Grades K - 3) FOR TERM 2")), nullptr);
    qormod::CustomDefault = QStringLiteral("Intermediate");
    script.expectMsgBox(QStringLiteral("Unable to locate T.V.J. Logo"));
    sandbox.write(QStringLiteral("Graphics/tvj.pct"), QByteArray());
    QFile::remove(sandbox.programPath() + QStringLiteral("/Graphics/tvj.pct"));
    // With the logo gone the title block still prints; the message is all that is added.
    RecordingGraphics other = header(QStringLiteral("tvj"));
    EXPECT_NE(other.findText(QStringLiteral("(Grades 4 - 7) FOR TERM 2")), nullptr);
}

TEST_F(DistrictHeader, OtherKeysDrawNothingAndAnUnreadableLogoCountsAsMissing)
{
    // A header that is drawn gives the table a name of its own, so finding this one afterwards
    // shows that no header table was started for these districts.
    qormod::tbl->name = QStringLiteral("left alone");
    for (const char* key : {"band", "pellow", "hrna", "pemra"}) {
        RecordingGraphics g = header(QString::fromLatin1(key));
        EXPECT_TRUE(g.calls.empty()) << key;
        EXPECT_TRUE(g.Bold) << "the surface is untouched";
    }
    EXPECT_EQ(qormod::tbl->name, QStringLiteral("left alone"));

    // A picture the platform cannot read (a Mac PICT logo) is a missing logo: the header goes on.
    sandbox.write(QStringLiteral("Graphics/Wht.pct"), "not a picture");
    script.expectMsgBox(QStringLiteral("Unable to locate Westhaven Logo"));
    RecordingGraphics g = header(QStringLiteral("westhaven"));
    EXPECT_TRUE(g.ofKind(Kind::Picture).empty());
    EXPECT_NE(g.findText(QStringLiteral("Structured Written Report - Term  "), true), nullptr);
}

TEST_F(DistrictHeader, DistrictReportsGoToTheirGenerators)
{
    qormod::District = QStringLiteral("Alderbrook");
    // Makes the arrays long enough for index 1, the student in use, before the district's report
    // is drawn.
    for (auto* a : {&qormod::StudentSurname, &qormod::StudentFirstname, &qormod::StudentGrade})
        a->redim(qormod::WhichStudent);
    script.expectMsgBox(QStringLiteral("Unable to locate Alderbrook Logo"));
    {
        RecordingGraphics a;
        printing::SurfacePages pages(a);
        EXPECT_EQ(printing::DrawReport(pages, {}), 1);
        EXPECT_NE(a.findText(QStringLiteral("Structured Written Comments")), nullptr);
    }
    RecordingGraphics g;
    // One surface serves the next three drawings. The first two have no layout to draw: they show
    // a message, return 0 pages and must leave the record empty, which is checked before the third
    // one draws on it.
    printing::SurfacePages pages(g);

    qormod::District = QStringLiteral("westhaven");
    qormod::LACESL = true;
    script.expectMsgBox(QStringLiteral("There is no report card layout for the LAC/ESL report of the Westhaven format, "
                                       "so this report cannot be shown or printed."));
    EXPECT_EQ(printing::DrawReport(pages, {}), 0);

    qormod::District = QStringLiteral("band");
    qormod::LACESL = false;
    script.expectMsgBox(QStringLiteral("There is no custom report card layout for the Band district"), true);
    EXPECT_EQ(printing::DrawReport(pages, {}), 0);
    EXPECT_TRUE(g.calls.empty());

    // With Custom off the band district gets the generic card, so the same surface now has the
    // name on one page.
    qormod::Custom = false;
    EXPECT_EQ(printing::DrawReport(pages, {}), 1);
    EXPECT_NE(g.findText(QStringLiteral("Ann Lee")), nullptr);
}

} // namespace
