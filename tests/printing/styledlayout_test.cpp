// A styled opening text on every card layout lays out as the report's editor shows it: its
// paragraphs aligned, lines broken only between words, a word longer than the line broken at
// the margin, blanks printed as blanks; and the topics printed in the report window's order.
#include "districtcards.h"
#include "pagecheck.h"
#include "printing/pdftools.h"
#include "printing/reportpages.h"
#include "printing/styledlines.h"
#include "shared/qormod.h"
#include "text/rtfform.h"
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QPageLayout>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <map>
#include <gtest/gtest.h>

namespace styledlayout {

using qortest::RecordingGraphics;
using Call = RecordingGraphics::Call;

struct Layout {
    const char* name;
    const char* district; // empty: the generic card
    const char* type;
};

const Layout Layouts[] = {
    {"Generic", "", "Intermediate"},
    {"WesthavenIntermediate", "Westhaven", "Intermediate"},
    {"WesthavenPrimary", "Westhaven", "Primary"},
    {"Alderbrook", "Alderbrook", "Primary"},
    {"TvjIntermediate", "TVJ", "Intermediate"},
    {"TvjPrimary", "TVJ", "Primary"},
    {"FenmarkGraded", "Fenmark", "Intermediate"},
    {"FenmarkScale", "Fenmark", "Primary"},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

// The wrap width of every layout's writing on Letter paper.
constexpr double TextWidth = 612 - 116;

// A word no line holds, as a pasted link is.
const QString LongWord = QStringLiteral("Wqxz").repeated(50);

QString Opening()
{
    return QStringLiteral("{\\rtf1\\ansi\\pard\\qr Ms. Okafor, Grade 4 Teacher\\par"
                          "\\pard\\qc Keep up the great work!\\par"
                          "\\pard\\qj Justa love of books has grown steadily this term, and she now chooses longer books "
                          "on her own, talks about the characters with her group, and writes short reports that show "
                          "she understands what she reads and why it matters, {\\b every} week of the term Justz\\par"
                          "\\pard ")
           + QStringLiteral("Maya{\\b reading}comprehension ").repeated(40)
           + QStringLiteral("\\par\\pard ") + LongWord
           + QStringLiteral("\\par\\pard Say a {\\b b} c {\\i d} e.\\par}");
}

// One printed line: its runs from left to right.
struct Line {
    int page;
    double y;
    std::vector<Call> runs;
    QString text() const
    {
        QString t;
        for (const Call& c : runs)
            t += c.text;
        return t;
    }
};

double widthOf(const Call& c, const QString& text)
{
    RecordingGraphics m;
    m.TextFont = c.font;
    m.TextSize = c.size;
    m.Bold = c.bold;
    m.Italic = c.italic;
    return m.StringWidth(text);
}

// Where a line's ink ends: its last run's end, without the blanks after it.
double inkEnd(const Line& l)
{
    for (auto r = l.runs.rbegin(); r != l.runs.rend(); ++r) {
        QString text = r->text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.isEmpty())
            return r->x + widthOf(*r, text);
    }
    return l.runs.empty() ? 0 : l.runs.front().x;
}

class StyledLayout : public qortest::DistrictCards, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override
    {
        DistrictCards::SetUp();
        const Layout& l = GetParam();
        qormod::Custom = *l.district != 0;
        qormod::District = QString::fromLatin1(l.district);
        qormod::CustomDefault = QString::fromLatin1(l.type);
        qormod::FenmarkLogo = QStringLiteral("FenmarkSD3a.pct");
        for (const char* name : {"Wht.pct", "alderbrook.pct", "tvj.pct", "FenmarkSD3a.pct"})
            logo(QLatin1String(name));
        for (int wf = 1; wf <= 6; ++wf) {
            qormod::RptFont(wf) = QStringLiteral("Times");
            qormod::RptSize(wf) = 11;
        }
        qormod::Shead = Opening();
    }

    // The lines of the writing (the report font) in the order they are printed.
    static std::vector<Line> writing(const RecordingGraphics& g)
    {
        std::map<std::pair<int, double>, std::vector<Call>> byLine;
        for (const Call& c : g.ofKind(Kind::String))
            if (c.font == QLatin1String("Times") && !c.text.isEmpty())
                byLine[{c.page, c.y}].push_back(c);
        std::vector<Line> lines;
        for (auto& [at, runs] : byLine) {
            std::sort(runs.begin(), runs.end(), [](const Call& a, const Call& b) { return a.x < b.x; });
            lines.push_back({at.first, at.second, runs});
        }
        return lines;
    }

    static const Line& lineWith(const std::vector<Line>& lines, const QString& text)
    {
        for (const Line& l : lines)
            if (l.text().contains(text))
                return l;
        ADD_FAILURE() << "no line with " << text.toStdString();
        static const Line none{};
        return none;
    }

    // The report printed to a PDF on Legal paper, which the Fenmark card asks for (the same
    // width as Letter), as its words.
    static QList<qortest::PdfWord> printed(const QString& pdf)
    {
        qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
        {
            QPdfWriter writer(pdf);
            writer.setPageLayout(*qormod::PageSetup);
            printing::PrintJob job(writer);
            EXPECT_GE(job.AddReport({}), 1);
        }
        return qortest::PdfWords(pdf);
    }

    static qortest::PdfWord word(const QList<qortest::PdfWord>& words, const QString& text)
    {
        for (const qortest::PdfWord& w : words)
            if (w.text == text)
                return w;
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
};

TEST_P(StyledLayout, TheOpeningTextLaysOutAsTheEditorShowsIt)
{
    RecordingGraphics g(612, 1008);
    draw(g);
    const std::vector<Line> lines = writing(g);
    // Every paragraph without an alignment of its own starts at the text's left edge.
    const Line& plain = lineWith(lines, QStringLiteral("Say a"));
    ASSERT_FALSE(plain.runs.empty());
    const double left = plain.runs.front().x;
    const double right = left + TextWidth;

    // The signature line ends at the right edge; the title's middle is the text's.
    EXPECT_NEAR(inkEnd(lineWith(lines, QStringLiteral("Ms. Okafor, Grade 4 Teacher"))), right, 0.01);
    const Line& centred = lineWith(lines, QStringLiteral("Keep up the great work!"));
    ASSERT_FALSE(centred.runs.empty());
    EXPECT_NEAR((centred.runs.front().x + inkEnd(centred)) / 2, left + TextWidth / 2, 0.01);

    // A justified paragraph's lines reach from edge to edge, its last line left as it is;
    // its words keep their blanks and their order.
    auto first = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.text().contains(QLatin1String("Justa")); });
    auto last = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.text().contains(QLatin1String("Justz")); });
    ASSERT_NE(first, lines.end());
    ASSERT_NE(last, lines.end());
    ASSERT_GE(last - first, 2);
    QString justified;
    for (auto l = first; l <= last; ++l) {
        EXPECT_NEAR(l->runs.front().x, left, 0.01);
        if (l != last) {
            EXPECT_NEAR(inkEnd(*l), right, 0.01) << l->text().toStdString();
        } else {
            EXPECT_LT(inkEnd(*l), right - 20);
        }
        justified += l->text();
    }
    EXPECT_TRUE(justified.contains(QLatin1String("what she reads and why it matters, every week")));
    EXPECT_TRUE(std::any_of(first, last + 1, [](const Line& l) {
        return std::any_of(l.runs.begin(), l.runs.end(), [](const Call& c) { return c.bold && c.text == QLatin1String("every"); });
    }));

    // A word whose styles change goes whole onto the next line; a word wider than a line is
    // broken at the margin; nothing reaches past the right edge.
    int wordLines = 0;
    int longWordLines = 0;
    QString longWord;
    static const QRegularExpression longWordLine(QStringLiteral("^[Wqxz]{3,}$"));
    for (const Line& l : lines) {
        const QString t = l.text().trimmed();
        if (t.contains(QLatin1String("reading")) || t.contains(QLatin1String("comprehension"))) {
            ++wordLines;
            EXPECT_TRUE(t.startsWith(QLatin1String("Maya"))) << t.toStdString();
            EXPECT_TRUE(t.endsWith(QLatin1String("comprehension"))) << t.toStdString();
            EXPECT_NEAR(l.runs.front().x, left, 0.01);
        }
        if (longWordLine.match(t).hasMatch()) {
            ++longWordLines;
            longWord += t;
            EXPECT_NEAR(l.runs.front().x, left, 0.01);
        }
        EXPECT_LE(inkEnd(l), right + 0.01) << t.toStdString();
    }
    EXPECT_GE(wordLines, 8);
    EXPECT_GE(longWordLines, 2);
    EXPECT_EQ(longWord.toStdString(), LongWord.toStdString());
    // Blanks beside a styled run are drawn with it.
    EXPECT_EQ(plain.text(), QStringLiteral("Say a b c d e."));
    // Nothing of it comes near anything else on its pages.
    qortest::ExpectPagesClear(g);
}

// The same text printed to a PDF reads and stands as the drawing does.
TEST_P(StyledLayout, TheOpeningTextPrintsSoInAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("styled.pdf"));
    const QList<qortest::PdfWord> words = printed(pdf);
    const auto word = [&](const QString& text) { return StyledLayout::word(words, text).box; };
    const QRectF say = word(QStringLiteral("Say"));
    const double left = say.left();
    EXPECT_NEAR(word(QStringLiteral("Teacher")).right() - left, TextWidth, 0.5);
    EXPECT_NEAR((word(QStringLiteral("Keep")).left() + word(QStringLiteral("work!")).right()) / 2 - left,
                TextWidth / 2, 0.5);
    // No line starts inside a word whose styles change; the long word's pieces stay inside
    // the text's width and make the word.
    static const QRegularExpression longWordPiece(QStringLiteral("^[Wqxz]{3,}$"));
    QString longWord;
    for (const qortest::PdfWord& w : words) {
        if (w.text.contains(QLatin1String("reading")) || w.text.contains(QLatin1String("comprehension"))) {
            EXPECT_EQ(w.text, QStringLiteral("Mayareadingcomprehension"));
            EXPECT_LE(w.box.right(), left + TextWidth + 0.5);
        }
        if (longWordPiece.match(w.text).hasMatch()) {
            longWord += w.text;
            EXPECT_LE(w.box.right(), left + TextWidth + 0.5);
        }
    }
    EXPECT_EQ(longWord.toStdString(), LongWord.toStdString());
    // The page's text, as copied or searched, has each blank.
    const qortest::PdfInfo info = qortest::ReadPdf(pdf);
    const QString text = info.pages.join(QString()).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("Say a b c d e."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("what she reads and why it matters, every week of the term Justz")))
        << text.toStdString();
}

// Struck, raised and lowered words keep their look on the card: the stroke through the words
// and the blanks between them, a superscript or subscript smaller, above or below the line, right
// after the letter before it. The PDF shows the stroke and reads the words.
const QString ScriptsOpening = QStringLiteral(
    "{\\rtf1\\ansi\\pard She said the goal {\\strike finish one book} changed; she learnt x{\\super 2} and "
    "H{\\sub 2}O and area{\\up6 3}.\\par}");

TEST_P(StyledLayout, StruckRaisedAndLoweredWordsKeepTheirLook)
{
    qormod::Shead = ScriptsOpening;
    RecordingGraphics g(612, 1008);
    draw(g);
    std::vector<Call> runs;
    for (const Call& c : g.ofKind(Kind::String))
        if (c.font == QLatin1String("Times") && !c.text.trimmed().isEmpty())
            runs.push_back(c);
    const auto run = [&](const QString& text) {
        for (const Call& c : runs)
            if (c.text == text)
                return c;
        ADD_FAILURE() << "no run " << text.toStdString();
        return Call{};
    };
    const Call struck = run(QStringLiteral("finish one book"));
    EXPECT_TRUE(struck.strike);
    for (const Call& c : runs)
        if (c.text != struck.text) {
            EXPECT_FALSE(c.strike) << c.text.toStdString();
        }
    const Call before = run(QStringLiteral(" changed; she learnt x"));
    EXPECT_EQ(before.y, struck.y);
    EXPECT_EQ(before.size, 11);
    std::vector<Call> figures;
    for (const Call& c : runs)
        if (c.text == QLatin1String("2") || c.text == QLatin1String("3"))
            figures.push_back(c);
    ASSERT_EQ(figures.size(), 3u);
    // x², H₂O and area³ in their order along the line.
    std::sort(figures.begin(), figures.end(), [](const Call& a, const Call& b) { return a.x < b.x; });
    EXPECT_NEAR(figures[0].x, before.x + widthOf(before, before.text), 0.01);
    EXPECT_LT(figures[0].y, struck.y - 2);
    EXPECT_GT(figures[1].y, struck.y + 1);
    EXPECT_EQ(figures[2].y, figures[0].y);
    for (const Call& c : figures)
        EXPECT_NEAR(c.size, 11 * printing::ScriptScale, 0.01) << c.text.toStdString();

    // The preview's pages, drawn aside first, are drawn alike.
    printing::RecordedPages recorded(612, 1008);
    printing::ReportOptions options;
    options.windowTitle = QStringLiteral("Print");
    printing::DrawReport(recorded, options);
    RecordingGraphics replayed(612, 1008);
    recorded.ReplayPage(struck.page, replayed);
    for (const Call& c : runs)
        if (c.page == struck.page) {
            const Call* again = replayed.findText(c.text);
            ASSERT_TRUE(again) << c.text.toStdString();
            if (c.text != QLatin1String("2")) {
                EXPECT_EQ(again->y, c.y) << c.text.toStdString();
            }
            EXPECT_EQ(again->size, c.size) << c.text.toStdString();
            EXPECT_EQ(again->strike, c.strike) << c.text.toStdString();
        }
}

TEST_P(StyledLayout, StruckWordsPrintStruckInAPdf)
{
    qormod::Shead = ScriptsOpening;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("scripts.pdf"));
    const QList<qortest::PdfWord> words = printed(pdf);
    const auto word = [&](const QString& text) { return StyledLayout::word(words, text); };
    const QString text = qortest::ReadPdf(pdf).pages.join(QString()).simplified();
    EXPECT_TRUE(text.contains(QLatin1String("the goal finish one book changed"))) << text.toStdString();
    // Ink runs unbroken from "finish" to "book" at some height of the line, over the blanks too,
    // and stops there: the blank before "changed" is blank at that height.
    const qortest::PdfWord finish = word(QStringLiteral("finish"));
    const qortest::PdfWord book = word(QStringLiteral("book"));
    const qortest::PdfWord changed = word(QStringLiteral("changed;"));
    const QList<QImage> pages = qortest::PdfPages(pdf);
    ASSERT_GE(pages.size(), finish.page);
    const QImage& page = pages.at(finish.page - 1);
    const auto inked = [&](int y, int x) { return page.constScanLine(y)[x] < 160; };
    const int blank = int((book.box.right() + changed.box.left()) / 2);
    int struck = 0;
    for (int y = int(finish.box.top()); y <= int(finish.box.bottom()); ++y) {
        bool unbroken = true;
        for (int x = int(std::ceil(finish.box.left() + 1)); x <= int(book.box.right() - 1) && unbroken; ++x)
            unbroken = inked(y, x);
        if (unbroken) {
            ++struck;
            EXPECT_FALSE(inked(y, blank)) << y;
        }
    }
    EXPECT_GE(struck, 1);
    // The raised figure stands right after its word, above its line, and is smaller.
    const qortest::PdfWord area = word(QStringLiteral("area"));
    const auto cube = std::find_if(words.begin(), words.end(), [&](const qortest::PdfWord& w) {
        return w.text == QLatin1String("3") && w.page == area.page && std::abs(w.box.left() - area.box.right()) < 1;
    });
    ASSERT_NE(cube, words.end());
    EXPECT_LT(cube->box.bottom(), area.box.bottom() - 2);
    EXPECT_LT(cube->box.height(), area.box.height() - 2);
}

// A long opening is read a piece at a time as the card reaches it: its lines are those of the
// whole text read at once, each run in its place.
TEST_P(StyledLayout, ALongOpeningPrintsTheLinesOfTheWholeText)
{
    // The opening's paragraphs again and again, some 30 pages of them.
    const QString paragraphs = Opening().mid(int(std::strlen("{\\rtf1\\ansi")), -1).chopped(1);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi")
                        + paragraphs.repeated(int(128 * 1024 / paragraphs.size()) + 1)
                        + QStringLiteral("}");
    qormod::Shead = rtf;
    RecordingGraphics g(612, 1008);
    draw(g);

    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf.toLatin1(), doc), QString());
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Times");
    m.TextSize = 11;
    std::vector<std::vector<std::pair<QString, double>>> expected;
    for (const printing::StyledLine& line : printing::LayoutStyledLines(m, doc, TextWidth)) {
        std::vector<std::pair<QString, double>> runs;
        for (const printing::StyledRun& r : line)
            if (!r.text.isEmpty())
                runs.emplace_back(r.text, r.x);
        if (!runs.empty())
            expected.push_back(runs);
    }
    const std::vector<Line> printed = writing(g);
    ASSERT_GT(expected.size(), 500u);
    const auto first = std::find_if(printed.begin(), printed.end(), [&](const Line& l) {
        return l.runs.front().text == expected.front().front().first;
    });
    ASSERT_GE(printed.end() - first, qsizetype(expected.size()));
    const double left = first->runs.front().x - expected.front().front().second;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Line& l = *(first + qsizetype(i));
        ASSERT_EQ(l.runs.size(), expected[i].size()) << "line " << i << ": " << l.text().toStdString();
        for (size_t r = 0; r < l.runs.size(); ++r) {
            ASSERT_EQ(l.runs[r].text, expected[i][r].first) << "line " << i;
            ASSERT_NEAR(l.runs[r].x, left + expected[i][r].second, 1e-6) << "line " << i;
        }
    }
}

// The cards print every topic by its sequence number, as the report window lists them,
// whatever order the comment base's index holds them in, with gaps or a number twice.
TEST_P(StyledLayout, TopicsPrintInTheReportWindowsOrder)
{
    const struct {
        int reading, habits;
        bool habitsFirst;
    } cases[] = {{2, 1, true}, {5, 3, true}, {1, 1, false}, {0, 1, false}};
    qormod::Shead.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading << ", " << c.habits);
        qormod::StopicSeq(1) = c.reading;
        qormod::StopicSeq(2) = c.habits;
        RecordingGraphics g;
        draw(g);
        const Call& reading = text(g, QStringLiteral("Reading"), true);
        const Call& habits = text(g, QStringLiteral("Work Habits of Ann"), true);
        const Call& readsDaily = text(g, QStringLiteral("Reads every day."), true);
        EXPECT_EQ(std::pair(habits.page, habits.y) < std::pair(reading.page, reading.y), c.habitsFirst);
        EXPECT_LT(std::pair(reading.page, reading.y), std::pair(readsDaily.page, readsDaily.y));
    }
}

// The lines of an RTF text at width, in 11-point Times.
QList<printing::StyledLine> LinesOf(const QString& rtf, double width)
{
    QTextDocument doc;
    EXPECT_EQ(RtfForm::Read(rtf.toLatin1(), doc), QString());
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Times");
    g.TextSize = 11;
    // The empty paragraph after the last paragraph end is left out.
    QList<printing::StyledLine> lines = printing::LayoutStyledLines(g, doc, width);
    lines.removeIf([](const printing::StyledLine& line) { return line.isEmpty(); });
    return lines;
}

double widthOf(const printing::StyledRun& r, const QString& text)
{
    RecordingGraphics m;
    m.TextFont = QStringLiteral("Times");
    m.TextSize = 11;
    m.Bold = r.bold;
    m.Italic = r.italic;
    return m.StringWidth(text);
}

QString textOf(const printing::StyledLine& line)
{
    QString t;
    for (const printing::StyledRun& r : line)
        t += r.text;
    return t;
}

double inkEnd(const printing::StyledLine& line)
{
    const printing::StyledRun& r = line.last();
    return r.x + widthOf(r, QString(r.text).remove(QRegularExpression(QStringLiteral(" +$"))));
}

TEST(StyledLines, EveryLineOfACentredParagraphIsCentred)
{
    const QList<printing::StyledLine> lines =
        LinesOf(QStringLiteral("{\\rtf1\\ansi\\qc ") + QStringLiteral("Well done this term. ").repeated(12) + QStringLiteral("\\par}"), 200);
    ASSERT_GE(lines.size(), 3);
    for (const printing::StyledLine& line : lines) {
        EXPECT_NEAR((line.first().x + inkEnd(line)) / 2, 100, 0.01) << textOf(line).toStdString();
        EXPECT_GT(line.first().x, 0);
    }
}

TEST(StyledLines, AJustifiedLineEndedByALineBreakKeepsItsBlanks)
{
    const QList<printing::StyledLine> lines = LinesOf(
        QStringLiteral("{\\rtf1\\ansi\\qj Reading: strong\\line ") + QStringLiteral("Writing grows week by week. ").repeated(6)
            + QStringLiteral("\\par}"),
        200);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(textOf(lines.at(0)), QStringLiteral("Reading: strong"));
    EXPECT_EQ(lines.at(0).size(), 1);
    EXPECT_NEAR(inkEnd(lines.at(1)), 200, 0.01);
    EXPECT_LT(inkEnd(lines.last()), 200);
}

// A long word after other words starts its own line, and is broken only where that line
// ends; a letter with its accent is never parted, and the word's styles stay with its letters.
TEST(StyledLines, AWordWiderThanTheLineBreaksAtTheMargin)
{
    const QString accented = QStringLiteral("e\u0301").repeated(60);
    const QList<printing::StyledLine> lines = LinesOf(
        QStringLiteral("{\\rtf1\\ansi See {\\b https://x.example/}") + QStringLiteral("\\u101e\\u769?").repeated(60) + QStringLiteral(" now\\par}"),
        120);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(textOf(lines.at(0)), QStringLiteral("See "));
    QString word;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const printing::StyledLine& line = lines.at(i);
        EXPECT_DOUBLE_EQ(line.first().x, 0);
        EXPECT_LE(inkEnd(line), 120.01) << textOf(line).toStdString();
        EXPECT_FALSE(textOf(line).startsWith(QChar(0x301))) << i;
        word += textOf(line);
    }
    EXPECT_EQ(word.toStdString(), (QStringLiteral("https://x.example/") + accented + QStringLiteral(" now")).toStdString());
    EXPECT_TRUE(lines.at(1).first().bold);
}

// A decimal stop sets each number's point where the editor sets it, one above the other; a
// number without a point starts on the stop.
TEST(StyledLines, ADecimalStopAlignsThePoints)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0\\fs22\\pard\\tqdec\\tx2880 Mark\\tab "
                                       "12.5\\par Total\\tab {\\b 100}.25\\par None\\tab 7\\par}");
    const QList<printing::StyledLine> lines = LinesOf(rtf, 400);
    ASSERT_EQ(lines.size(), 3);
    // Where each line's point stands, on the card and in the editor.
    const auto point = [](const printing::StyledLine& line) {
        double x = 0;
        for (const printing::StyledRun& r : line)
            if (r.text.contains(QLatin1Char('.')))
                x = r.x + widthOf(r, r.text.left(r.text.indexOf(QLatin1Char('.'))));
        return x;
    };
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf.toLatin1(), doc), QString());
    doc.setTextWidth(100000);
    doc.documentLayout();
    const double pointsPerPixel = 1 / RtfForm::PixelsPerPoint();
    for (int i = 0; i < 2; ++i) {
        const QTextBlock b = doc.findBlockByNumber(i);
        const double shown = b.layout()->lineAt(0).cursorToX(int(b.text().indexOf(QLatin1Char('.')))) * pointsPerPixel;
        EXPECT_NEAR(point(lines.at(i)), shown, 1) << i;
        EXPECT_NEAR(point(lines.at(i)), point(lines.at(0)), 0.01) << i;
    }
    EXPECT_EQ(lines.at(2).last().text, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(lines.at(2).last().x, 144);
}

// A list's levels keep their indents on the card as in the editor: the label at the first
// line's start, its text on the hanging indent, the lines after it there too, and the right
// indent kept.
TEST(StyledLines, AListKeepsItsIndents)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0\\fs22\\pard\\li720\\fi-360\\ri1440"
                                       "{\\listtext\\pard\\plain \\u8226\\'95\\tab}")
                        + QStringLiteral("Reads every night with her family. ").repeated(6)
                        + QStringLiteral("\\par\\pard\\li1080\\fi-360{\\listtext\\pard\\plain o\\tab}Chapter books\\par}");
    constexpr double Width = 300;
    const QList<printing::StyledLine> lines = LinesOf(rtf, Width);
    ASSERT_GE(lines.size(), 4);
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf.toLatin1(), doc), QString());
    doc.setTextWidth(Width * RtfForm::PixelsPerPoint());
    doc.documentLayout();
    const double pointsPerPixel = 1 / RtfForm::PixelsPerPoint();
    const QTextLayout& item = *doc.begin().layout();
    ASSERT_GE(item.lineCount(), 2);
    // The label, and the text after it.
    EXPECT_DOUBLE_EQ(lines.at(0).first().x, 18);
    EXPECT_NEAR(lines.at(0).first().x, item.lineAt(0).x() * pointsPerPixel, 0.01);
    EXPECT_TRUE(lines.at(0).at(1).text.startsWith(QLatin1String("Reads ")));
    EXPECT_NEAR(lines.at(0).at(1).x, item.lineAt(0).cursorToX(2) * pointsPerPixel, 0.01);
    EXPECT_DOUBLE_EQ(lines.at(0).at(1).x, 36);
    // The lines after it, within the right indent.
    EXPECT_NEAR(lines.at(1).first().x, item.lineAt(1).x() * pointsPerPixel, 0.01);
    qsizetype second = 1;
    for (; second < lines.size() && !textOf(lines.at(second)).contains(QLatin1String("Chapter")); ++second) {
        EXPECT_DOUBLE_EQ(lines.at(second).first().x, 36) << second;
        EXPECT_LE(inkEnd(lines.at(second)), Width - 72 + 0.01) << second;
    }
    ASSERT_LT(second, lines.size());
    EXPECT_DOUBLE_EQ(lines.at(second).first().x, 36);
    EXPECT_DOUBLE_EQ(lines.at(second).at(1).x, 54);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StyledLayout, testing::ValuesIn(Layouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace styledlayout
