// Font metrics in points, font name mapping, line wrapping, drawing on a preview image
// or a PDF printer, and the recording surface tests use.
#include "platform/graphics.h"
#include "recording_graphics.h"
#include "support/support.h"

#include <algorithm>
#include <atomic>
#include <QFontMetricsF>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Graphics;
using qortest::RecordingGraphics;

// Checks how Graphics measures, wraps and draws text, using a RecordingGraphics where nothing need
// be painted and a QPainterGraphics over a QImage or a QPrinter where it must be. The tests set
// the public text state (font, size, weight, slant) and then call a measuring or drawing method,
// so each result depends on the settings made before it. Drawings are judged by their pixels or
// file bytes, read once the painter's block has closed. WrapLines is also compared with a slow
// reference wrapper, and its cost is held down by a count of characters kept in a replaced
// QFontMetricsF method.
TEST(GraphicsMetrics, OneUnitIsOnePoint)
{
    // Liberation Sans has the advance widths of Helvetica / Arial: "W" is 1933 and a blank
    // 569 of 2048 units to the em, so at 12 points "W" is 11.33 and a blank 3.33 points wide.
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Helvetica");
    g.TextSize = 12;
    EXPECT_NEAR(g.StringWidth(QStringLiteral("W")), 12 * 1933 / 2048.0, 0.05);
    EXPECT_NEAR(g.StringWidth(QStringLiteral(" ")), 12 * 569 / 2048.0, 0.05);
    EXPECT_NEAR(g.TextAscent(), 12 * 1854 / 2048.0, 0.1);
    EXPECT_NEAR(g.TextAscent() + g.TextDescent(), 12 * (1854 + 434) / 2048.0, 0.1);
    // The line height is bounded on both sides: at 12 points ascent and descent add up to about
    // 13.4, and 1.25 times the size gives 15.
    EXPECT_GE(g.TextHeight(), g.TextAscent() + g.TextDescent());
    EXPECT_LT(g.TextHeight(), 12 * 1.25);
}

TEST(GraphicsMetrics, WidthGrowsWithTextSizeAndWeight)
{
    RecordingGraphics g;
    const QString text = QStringLiteral("Report Card for Term 1");
    for (const QString& family : {QStringLiteral("Arial"), QStringLiteral("Times New Roman"), QStringLiteral("Courier")}) {
        g.TextFont = family;
        g.Bold = false;
        g.TextSize = 10;
        const double at10 = g.StringWidth(text);
        const double height10 = g.TextHeight();
        EXPECT_GT(at10, 0) << family.toStdString();
        EXPECT_GT(g.StringWidth(text + QStringLiteral("s")), at10) << family.toStdString();
        g.TextSize = 20;
        // The tolerance is taken from the 10 point width, so the doubled width may be off by half
        // a percent at most.
        EXPECT_NEAR(g.StringWidth(text), 2 * at10, 0.01 * at10) << family.toStdString();
        EXPECT_NEAR(g.TextHeight(), 2 * height10, 0.02 * height10) << family.toStdString();
        g.TextSize = 0; // the default size, 12
        // The expected factor is 12 / 10, the default size over the size measured first.
        EXPECT_NEAR(g.StringWidth(text), 1.2 * at10, 0.01 * at10) << family.toStdString();
    }
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 12;
    const double regular = g.StringWidth(text);
    g.Bold = true;
    EXPECT_GT(g.StringWidth(text), regular);
    // Courier is fixed-pitch: every character is as wide as the next.
    g.TextFont = QStringLiteral("Courier");
    // Bold is still set from the Arial check, so this covers the bold face at 12 points.
    EXPECT_DOUBLE_EQ(g.StringWidth(QStringLiteral("iiii")), g.StringWidth(QStringLiteral("WWWW")));
}

TEST(GraphicsMetrics, MapFamilyTable)
{
    // The rows cover the kinds of lookup: a known name, the same name in another case ("arial"), a
    // Liberation family that maps to itself, and an unknown name that falls back to Liberation
    // Sans.
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"Helvetica", "Liberation Sans"},      {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},          {"Geneva", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},        {"Lucida Grande", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times", "Liberation Serif"},         {"Times New Roman", "Liberation Serif"},
        {"New York", "Liberation Serif"},      {"Palatino", "Liberation Serif"},
        {"Courier", "Liberation Mono"},        {"Courier New", "Liberation Mono"},
        {"Monaco", "Liberation Mono"},         {"Liberation Serif", "Liberation Serif"},
        {"liberation mono", "Liberation Mono"}, {"No Such Font 123", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Graphics::MapFamily(QString::fromUtf8(c.name)), QString::fromUtf8(c.family)) << c.name;

    // The mapped family is the one actually used.
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Times");
    g.Italic = true;
    // QFontInfo reports the font Qt really found, not the one asked for, so this also fails when
    // the mapped family is not installed.
    EXPECT_EQ(QFontInfo(g.CurrentFont()).family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(QFontInfo(g.CurrentFont()).italic());
}

TEST(GraphicsMetrics, FontNamesOfferTheNamesTheLayoutsUse)
{
    const QStringList names = platform::FontNames();
    // A count of exactly 1 asks that the name be offered and that it not be offered twice, as
    // could happen when a name is both built in and installed.
    for (const char* name : {"Times", "Helvetica", "Arial", "Courier", "Palatino", "Liberation Serif"})
        EXPECT_EQ(names.count(QString::fromLatin1(name)), 1) << name;
    for (const QString& installed : QFontDatabase::families())
        EXPECT_TRUE(names.contains(installed)) << installed.toStdString();
    // The strict comparison checks two things at once: the list is sorted without regard to case,
    // and no two neighbours differ only by case, since "Arial" and "arial" would compare as 0.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LT(names.at(i - 1).compare(names.at(i), Qt::CaseInsensitive), 0);
}

TEST(GraphicsWrap, LineEndsOfEveryKindStartNewLines)
{
    RecordingGraphics g;
    const QStringList expected{QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("E")};
    // "\r\n" has to count as one line end. Taken as two it would give W, an empty line, H, an
    // empty line and E: five lines instead of three.
    for (const QString& eol : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        const QString text = QStringLiteral("W") + eol + QStringLiteral("H") + eol + QStringLiteral("E");
        EXPECT_EQ(g.WrapLines(text, 50), expected);
        // A width of 0 turns off wrapping at blanks, but line ends in the text still split it.
        EXPECT_EQ(g.WrapLines(text, 0), expected);
        EXPECT_DOUBLE_EQ(g.StringHeight(text, 50), 3 * g.TextHeight());
    }
    // A blank is one line; a trailing line end adds an empty one.
    EXPECT_DOUBLE_EQ(g.StringHeight(QStringLiteral(" "), 20), g.TextHeight());
    EXPECT_EQ(g.WrapLines(QStringLiteral("Heading\r"), 400), (QStringList{QStringLiteral("Heading"), QString()}));
}

TEST(GraphicsWrap, WordsWrapWithinTheWidth)
{
    RecordingGraphics g;
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 10;
    const QString text = QStringLiteral("Jamie reads with expression and understands what he reads. "
                                        "He is encouraged to read a wider range of books at home.");
    const double width = 150;
    const QStringList lines = g.WrapLines(text, width);
    // At least three lines are needed for the checks below to see a line that both starts and ends
    // at a wrap.
    ASSERT_GT(lines.size(), 2);
    for (const QString& line : lines) {
        EXPECT_LE(g.StringWidth(line), width) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
    }
    // Nothing is lost: the lines joined by blanks give the text back.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
    // Each line is as full as it can be: the next word would not have fitted.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        // The first word of the following line is the one that was pushed down. The last line has
        // no follower, so the loop stops one short of it.
        const QString nextWord = lines[i + 1].section(QLatin1Char(' '), 0, 0);
        EXPECT_GT(g.StringWidth(lines[i] + QLatin1Char(' ') + nextWord), width);
    }
    EXPECT_DOUBLE_EQ(g.StringHeight(text, width), lines.size() * g.TextHeight());
    // Without a wrap width the text stays on one line.
    EXPECT_EQ(g.WrapLines(text, 0), QStringList{text});
}

TEST(GraphicsWrap, WordWiderThanTheWidthIsBrokenBetweenCharacters)
{
    RecordingGraphics g;
    const QString word = QStringLiteral("Supercalifragilistic");
    const QStringList lines = g.WrapLines(QStringLiteral("A ") + word, 40);
    // One line for "A" and at least two for the word, or the word would not have been broken at
    // all.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("A"));
    // The pieces are joined with nothing between them, so a hyphen added at a break or a character
    // dropped there would show.
    EXPECT_EQ(lines.mid(1).join(QString()), word);
    for (const QString& line : lines)
        EXPECT_LE(g.StringWidth(line), 40) << line.toStdString();
}

namespace {

// The breaking rule stated plainly: each candidate line is measured whole.
QStringList wrapMeasuringEachLineWhole(const Graphics& g, const QString& text, double width)
{
    QStringList lines;
    QString plain = text;
    // The pair is replaced first. If the lone "\r" went first, "\r\n" would become two line ends
    // and add an empty line.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        QString line;
        bool first = true;
        // Set once a wrap has happened in this paragraph and kept until its end. It tells an empty
        // line left over by a wrap from one that stands in the text.
        bool afterBreak = false;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            // The first word is taken unmeasured; if it is too wide, the loop further down cuts
            // it.
            if (first) {
                line = word;
                first = false;
            } else {
                // Splitting at blanks gives an empty word for each extra blank, so "a  b" is a,
                // empty, b, and joining restores both blanks. At the start of a paragraph the
                // blank is kept as an indent, but on an empty line after a wrap the word goes in
                // without one.
                const QString candidate = (afterBreak && line.isEmpty()) ? word : line + QLatin1Char(' ') + word;
                if (g.StringWidth(candidate) <= width) {
                    line = candidate;
                } else {
                    // The blank between the two words goes to neither line, so a wrapped line does
                    // not begin with it.
                    lines << line;
                    line = word;
                    afterBreak = true;
                }
            }
            // A single character is kept even if it is wider than the width; cutting it further
            // would never end.
            while (line.size() > 1 && g.StringWidth(line) > width) {
                // The cut starts one character short of the whole line and moves back until the
                // piece fits, but not below 1. Each pass therefore removes at least one character
                // and leaves at least one, so the loop ends.
                qsizetype n = line.size() - 1;
                while (n > 1 && g.StringWidth(line.left(n)) > width)
                    --n;
                lines << line.left(n);
                // The rest stays the current line, so the next words may still join it.
                line = line.mid(n);
                afterBreak = true;
            }
        }
        // Blanks at the end that wrapped onto a line of their own add no line. An empty paragraph
        // has seen no wrap and does add one, which is why "Heading\r" gives two lines.
        if (!(afterBreak && line.isEmpty()))
            lines << line;
    }
    return lines;
}

} // namespace

// Lines are filled word by word without measuring the whole line each time; they come out
// exactly as when every candidate line is measured whole, kerning and all.
TEST(GraphicsWrap, LinesAreThoseOfMeasuringEachLineWhole)
{
    // These hold cases where the width of a line need not be the sum of its parts: kerning,
    // accents that combine with the letter before, right-to-left words, and a character that takes
    // two UTF-16 units.
    const QString texts[] = {
        QStringLiteral("Jamie reads with expression and understands what he reads. He is encouraged to read a "
                       "wider range of books at home, and to talk about them with the family."),
        // Letters kerned against the blank beside them, at the ends of words.
        QStringLiteral("AVA T. Y. W. LT. Ta Te To Va Yo \"A\" 'Y' 7. 1/4 P. F. AT&T YAY Wa We LY L' V. A"),
        QStringLiteral("Tabs\tinside\t a line,  double  blanks,   a soft\u00ADhyphen and a line\u2028separator"),
        QStringLiteral("Cafe\u0301 e\u0301te\u0301 \u0301x na\u00EFve; Supercalifragilisticexpialidocious and "
                       "Pneumonoultramicroscopicsilicovolcanoconiosis\r\n second paragraph  "),
        QStringLiteral("\u00C9l\u00E8ve fran\u00E7ais: \u00AB tr\u00E8s bien \u00BB, \u0152uvre \u2014 l\u2019ann\u00E9e "
                       "\u65E5\u672C\u8A9E \u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC\u05D5\u05DD \U0001F600 end"),
    };
    RecordingGraphics g;
    for (const QString& family : {QStringLiteral("Helvetica"), QStringLiteral("Times"), QStringLiteral("Courier")})
        for (const double size : {9.0, 12.0, 17.0})
            for (const bool bold : {false, true}) {
                g.TextFont = family;
                g.TextSize = size;
                g.Bold = bold;
                // Each text is tried at 37 widths, from 15 to 411 in steps of 11, so the same
                // words are cut between characters at the narrow end and wrapped whole at the wide
                // end. The assertion stops the test at the first difference.
                for (const QString& text : texts)
                    for (double width = 15; width < 420; width += 11)
                        ASSERT_EQ(g.WrapLines(text, width), wrapMeasuringEachLineWhole(g, text, width))
                            << family.toStdString() << " " << size << (bold ? " bold" : "") << " width " << width
                            << ": " << text.toStdString();
            }
}

namespace {

// This total only grows and is not reset between tests, so a reader takes its value before and
// after and uses the difference.
std::atomic<qint64> measuredCharacters{0};

} // namespace

// Every text measured, counted by its characters, then measured as Qt measures it.
qreal QFontMetricsF::horizontalAdvance(const QString& text, int length) const
{
    // A negative length is Qt's way of asking for the whole string, so the string's own size is
    // counted then.
    measuredCharacters += length < 0 ? text.size() : length;
    using Measure = qreal (*)(const QFontMetricsF*, const QString&, int);
    // The mangled name must stay that of this very method, const and with these parameter types,
    // or the lookup will not lead to Qt's code. It is done once, on the first call. Calling the
    // method by its ordinary name here would come back to this definition and recurse without end.
    static const auto measure = qortest::NextDefinition<Measure>("_ZNK13QFontMetricsF17horizontalAdvanceERK7QStringi");
    return measure(this, text, length);
}

// Filling a line costs in proportion to its words, not to their square: the characters
// measured stay within a few times the text's own, however long the line or paragraph.
TEST(GraphicsWrap, ALongLineMeasuresInProportionToItsWords)
{
    RecordingGraphics g;
    // Repeated words could be served from remembered widths, while words that are each their own
    // could not, so both are tried. The width of 1e7 keeps even 6000 words on one line, and 300
    // forces many wraps.
    for (const int words : {150, 1500, 6000})
        for (const bool distinct : {false, true})
            for (const double width : {1e7, 300.0}) {
                QStringList list;
                for (int i = 0; i < words; ++i)
                    list << (distinct ? QStringLiteral("w%1").arg(i) : QStringLiteral("word%1").arg(i % 10));
                const QString text = list.join(QLatin1Char(' '));
                const qint64 before = measuredCharacters;
                const QStringList lines = g.WrapLines(text, width);
                const qint64 measured = measuredCharacters - before;
                if (width > 1e6) {
                    EXPECT_EQ(lines.size(), 1);
                }
                // For 1500 words such as "word7" the text has 8999 characters, which allows 35996
                // measured. Measuring every candidate line whole would take about 6.75 million, so
                // a return to that method fails clearly.
                EXPECT_LE(measured, 4 * text.size()) << words << " words" << (distinct ? ", each its own" : "")
                                                     << ", width " << width << ": " << measured << " characters measured";
            }
    // The count sees a measurement.
    const qint64 before = measuredCharacters;
    g.StringWidth(QStringLiteral("measured once"));
    // The string has 13 characters. If the counter stood still, the upper bounds above would hold
    // without proving anything.
    EXPECT_EQ(measuredCharacters - before, 13);
}

// ---- Drawing on a preview image ----

namespace {

// The bounding box of the pixels that are not white.
QRect InkBox(const QImage& image)
{
    // A new QRect is null, and uniting it with the first coloured pixel gives just that pixel; an
    // all-white image therefore returns a null box. The comparison includes alpha, so a
    // transparent pixel counts as ink too.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    // As with any QRect, right() and bottom() name the last column and row inside the box, not the
    // ones after it.
    return box;
}

} // namespace

TEST(PreviewImage, IsWhiteAndSizedToTheScale)
{
    const QImage legal = platform::NewPreviewImage(612, 1008, 0.5);
    EXPECT_EQ(legal.size(), QSize(306, 504));
    EXPECT_TRUE(legal.hasAlphaChannel());
    // No ink means that each pixel is opaque white, although the image has an alpha channel.
    EXPECT_TRUE(InkBox(legal).isNull());
    EXPECT_EQ(platform::NewPreviewImage(612, 792).size(), QSize(612, 792));
}

TEST(PreviewImage, StringIsDrawnOnItsBaselineAtTheScale)
{
    const double scale = 0.5;
    QImage image = platform::NewPreviewImage(612, 792, scale);
    double width = 0;
    double ascent = 0;
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&image);
        // The page size is given in points, although the image is only 306 by 396 pixels.
        platform::QPainterGraphics g(painter, 612, 792);
        EXPECT_EQ(g.Width(), 612);
        EXPECT_EQ(g.Height(), 792);
        g.TextFont = QStringLiteral("Helvetica");
        g.TextSize = 24;
        g.Bold = true;
        g.DrawString(QStringLiteral("HELLO"), 100, 200);
        // Both measures are in points and are kept for use after the block, where they are
        // multiplied by the scale to compare with pixels.
        width = g.StringWidth(QStringLiteral("HELLO"));
        ascent = g.TextAscent();
    }
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isNull());
    // Capitals stand on the baseline and reach about 0.72 em above it.
    EXPECT_NEAR(ink.left(), 100 * scale, 2);
    EXPECT_NEAR(ink.right(), (100 + width) * scale, 3);
    EXPECT_NEAR(ink.bottom(), 200 * scale, 1.5);
    // The capitals' top is expected at (200 - 17.28) * 0.5, about row 91, and their foot at row
    // 100.
    EXPECT_NEAR(ink.top(), (200 - 0.72 * 24) * scale, 2);
    EXPECT_GT(ink.top(), (200 - ascent) * scale - 1);
}

TEST(PreviewImage, WrappedStringTakesFollowingLines)
{
    QImage image = platform::NewPreviewImage(612, 792);
    double lineHeight = 0;
    {
        QPainter painter(&image);
        platform::QPainterGraphics g(painter, 612, 792);
        g.TextFont = QStringLiteral("Arial");
        g.TextSize = 10;
        lineHeight = g.TextHeight();
        // The drawing below depends on each word taking a line of its own, so that is made sure of
        // first.
        ASSERT_EQ(g.WrapLines(QStringLiteral("Mmm Mmm Mmm"), 30).size(), 3);
        g.DrawString(QStringLiteral("Mmm Mmm Mmm"), 50, 100, 30);
    }
    const QRect ink = InkBox(image);
    // The y given to DrawString is the baseline of the first line, so the third line stands two
    // line heights below it.
    EXPECT_NEAR(ink.bottom(), 100 + 2 * lineHeight, 1.5);
    EXPECT_LE(ink.right(), 50 + 30 + 1);
}

TEST(PreviewImage, ShapesUseTheForeColorAndStayInsideTheirRectangle)
{
    QImage image = platform::NewPreviewImage(612, 792, 2);
    {
        QPainter painter(&image);
        platform::QPainterGraphics g(painter, 612, 792);
        g.ForeColor = QColor(200, 0, 0);
        g.FillRect(10, 10, 20, 20);
        g.ForeColor = Qt::blue;
        g.DrawRect(100, 100, 50, 30);
        g.DrawLine(300, 10, 300, 60);
    }
    EXPECT_EQ(image.pixel(40, 40), qRgb(200, 0, 0));   // (20, 20) in points
    EXPECT_EQ(image.pixel(20, 20), qRgb(200, 0, 0));   // the corner (10, 10)
    EXPECT_EQ(image.pixel(61, 40), qRgb(255, 255, 255)); // just past x = 30
    // The outline lies inside the rectangle: 1 point wide at 2 pixels per point.
    EXPECT_EQ(image.pixel(201, 250), qRgb(0, 0, 255));
    // The rectangle runs from 100 to 150 points across, which is pixel columns 200 to 299. Column
    // 198 is just outside on the left and 301 just outside on the right.
    EXPECT_EQ(image.pixel(198, 250), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(250, 250), qRgb(255, 255, 255)); // hollow
    EXPECT_EQ(image.pixel(299, 250), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(301, 250), qRgb(255, 255, 255));
    // The copied part, columns 500 to 699, holds only the line at x = 300 points, column 600; the
    // two rectangles end well to its left.
    const QRect ink = InkBox(image.copy(500, 0, 200, 200));
    EXPECT_EQ(ink.top(), 20);
    // From 10 to 60 points at scale 2 is rows 20 to 119, both included. A line drawn with ends
    // reaching past its end points would make the box taller.
    EXPECT_EQ(ink.bottom(), 119);
}

TEST(PdfPrinter, NextPageStartsANewPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        // The painter is declared after the printer and so is destroyed before it. Both are gone
        // at the end of the block, which completes the PDF before it is read back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter painter(&printer);
        platform::QPainterGraphics g(painter, 612, 792, &printer);
        g.DrawString(QStringLiteral("Page one"), 72, 72);
        g.NextPage();
        g.DrawString(QStringLiteral("Page two"), 72, 72);
        g.NextPage();
        g.DrawString(QStringLiteral("Page three"), 72, 72);
    }
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // /Count in a PDF page tree gives the number of pages: three strings with two NextPage calls
    // between them make 3.
    EXPECT_TRUE(bytes.contains("/Count 3")) << "page tree of " << bytes.size() << " bytes";
}

// ---- RecordingGraphics ----

TEST(RecordingGraphics, RecordsEachCallWithItsTextStateAndPage)
{
    RecordingGraphics g(612, 1008);
    EXPECT_EQ(g.Width(), 612);
    EXPECT_EQ(g.Height(), 1008);
    g.TextFont = QStringLiteral("Times New Roman");
    g.TextSize = 14;
    g.Bold = true;
    g.DrawString(QStringLiteral("Westhaven School"), 36, 50);
    g.Bold = false;
    g.Italic = true;
    g.DrawLine(36, 60, 576, 60);
    g.NextPage();
    g.TextFont = QStringLiteral("Arial");
    g.TextSize = 10;
    g.Italic = false;
    g.DrawString(QStringLiteral("Page 2 text"), 40, 72, 200);

    // Two strings, one line and one page change make four; setting the font, size or style records
    // nothing.
    ASSERT_EQ(g.calls.size(), 4u);
    EXPECT_EQ(g.texts(), (QStringList{QStringLiteral("Westhaven School"), QStringLiteral("Page 2 text")}));
    EXPECT_EQ(g.pages(), 2);

    const RecordingGraphics::Call* title = g.findText(QStringLiteral("Westhaven School"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 36);
    EXPECT_EQ(title->y, 50);
    // The font is recorded by the name the caller set, not by the Liberation family it maps to.
    EXPECT_EQ(title->font, QStringLiteral("Times New Roman"));
    EXPECT_EQ(title->size, 14);
    EXPECT_TRUE(title->bold);
    EXPECT_FALSE(title->italic);
    EXPECT_EQ(title->page, 1);

    const RecordingGraphics::Call* second = g.findText(QStringLiteral("2 text"), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->w, 200);
    EXPECT_EQ(second->page, 2);
    // Without the second argument the whole text has to match, so a part of "Page 2 text" finds
    // nothing.
    EXPECT_EQ(g.findText(QStringLiteral("2 text")), nullptr);

    const auto lines = g.ofKind(RecordingGraphics::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // For a line, w and h hold the end point (576, 60), not the extent, which would be 540 by 0.
    EXPECT_EQ(lines[0].w, 576);
    EXPECT_EQ(lines[0].h, 60);
    // Lines carry the text state as well; Italic was set just before this one was drawn.
    EXPECT_TRUE(lines[0].italic);
    EXPECT_EQ(g.ofKind(RecordingGraphics::Kind::NextPage).size(), 1u);
}

TEST(RecordingGraphics, MeasuresLikeThePrintedPage)
{
    RecordingGraphics recording;
    QImage image = platform::NewPreviewImage(612, 792);
    QPainter painter(&image);
    platform::QPainterGraphics printed(painter, 612, 792);
    // The casts give both pointers one type, which the braced list needs. Going through the base
    // class gives both surfaces the same settings.
    for (Graphics* g : {static_cast<Graphics*>(&recording), static_cast<Graphics*>(&printed)}) {
        g->TextFont = QStringLiteral("Arial");
        g->TextSize = 9;
        g->Underline = true;
    }
    const QString text = QStringLiteral("Attendance: 3 days absent, 1 late");
    // Layout checked on the recording surface holds for the painted page only if both measure
    // alike, so the widths are compared as equal and not merely as near.
    EXPECT_DOUBLE_EQ(recording.StringWidth(text), printed.StringWidth(text));
    EXPECT_DOUBLE_EQ(recording.StringHeight(text, 80), printed.StringHeight(text, 80));
}
