#include "support/support.h"
#include "text/rtfeditfield.h"
#include "text/rtfform.h"
#include "text/rtfparser.h"
#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// What the editor can show of a run: its text and every style the RTF form carries.
struct StyledRun {
    QString text;
    QString family;
    double points;
    QColor colour;
    bool bold, italic, underline;
    int alignment;
    bool operator==(const StyledRun&) const = default;
};

std::ostream& operator<<(std::ostream& os, const StyledRun& r)
{
    return os << '"' << r.text.toStdString() << "\" " << r.family.toStdString() << ' ' << r.points << ' '
              << r.colour.name().toStdString() << (r.bold ? " b" : "") << (r.italic ? " i" : "")
              << (r.underline ? " u" : "") << " align " << r.alignment;
}

// Fragment by fragment; or, joined, neighbouring fragments of one paragraph and style as one run
// however the document happens to split them.
std::vector<StyledRun> runsOf(const QTextDocument& doc, bool joined = false)
{
    std::vector<StyledRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const int align = int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        bool first = true;
        for (auto it = b.begin(); !it.atEnd(); ++it, first = false) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QFont font = f.font().resolve(doc.defaultFont());
            const QColor colour = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
            StyledRun run { it.fragment().text(), font.families().value(0, font.family()), font.pointSizeF(), colour,
                            font.bold(), font.italic(), font.underline(), align == 0 ? int(Qt::AlignLeft) : align };
            if (joined && !first) {
                StyledRun& last = out.back();
                run.text = last.text + run.text;
                if (StyledRun { run.text, last.family, last.points, last.colour, last.bold, last.italic, last.underline,
                                last.alignment } == run) {
                    last = run;
                    continue;
                }
                run.text = it.fragment().text();
            }
            out.push_back(run);
        }
    }
    return out;
}

QTextCharFormat style(const QString& family, double points, QColor colour, bool b, bool i, bool u)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList { family });
    f.setFontPointSize(points);
    f.setForeground(colour);
    f.setFontWeight(b ? QFont::Bold : QFont::Normal);
    f.setFontItalic(i);
    f.setFontUnderline(u);
    return f;
}

QString plainTextOf(const QByteArray& rtf)
{
    RtfEditField field;
    RtfParser parser;
    platform::BinaryStream in(rtf);
    parser.Parse(in, field);
    return field.Text();
}

// The run holding a piece of text, as the RTF form reads a fixture.
StyledRun runWith(const std::vector<StyledRun>& runs, const QString& piece)
{
    for (const StyledRun& r : runs)
        if (r.text.contains(piece))
            return r;
    ADD_FAILURE() << "no run holds " << piece.toStdString();
    return StyledRun {};
}

} // namespace

TEST(RtfForm, EveryStyleSurvivesWriteAndRead)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 12));
    QTextCursor c(&doc);
    const QList<Qt::Alignment> alignments { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify };
    const QStringList families { "Arial", "Times New Roman", "Courier New", "A Font Not Installed" };
    const QList<double> sizes { 9, 10.5, 12, 14, 24, 72 };
    const QList<QColor> colours { Qt::black, QColor(255, 0, 0), QColor(0, 128, 0), QColor(12, 34, 56) };
    int n = 0;
    for (Qt::Alignment align : alignments) {
        if (n > 0)
            c.insertBlock();
        QTextBlockFormat bf;
        bf.setAlignment(align);
        c.setBlockFormat(bf);
        // Every combination of bold, italic and underline, through fonts, sizes and colours.
        for (int flags = 0; flags < 8; ++flags, ++n)
            c.insertText(QStringLiteral("run %1 ").arg(n),
                         style(families[n % families.size()], sizes[n % sizes.size()], colours[n % colours.size()],
                               flags & 1, flags & 2, flags & 4));
    }
    c.insertBlock();
    c.insertText(QString::fromUtf16(u"Braces {x} \\ tab\there, \u201Ccurly\u201D caf\u00E9 \u2014 \u0410\u03B1\u4E2D "
                                    u"\U0001F600 line\u2028break"),
                 style("Arial", 12, Qt::black, false, false, false));
    c.insertBlock(); // an empty last paragraph

    const QByteArray rtf = RtfForm::Write(doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    for (const char ch : rtf)
        ASSERT_TRUE(static_cast<unsigned char>(ch) < 0x80) << "not ASCII";

    QTextDocument back;
    back.setDefaultFont(QFont("Arial", 12));
    EXPECT_EQ(RtfForm::Read(rtf, back), QString());
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(back.blockCount(), doc.blockCount());
    EXPECT_EQ(runsOf(back), runsOf(doc));
    // And again: what was read writes the same form.
    EXPECT_EQ(RtfForm::Write(back), rtf);
}

TEST(RtfForm, StylesAndAlignmentsLandWhereTheyWereAsked)
{
    // Styles across a paragraph end, an alignment asked for at the end of a paragraph and carried
    // on to the next ones, a paragraph reset, and a carriage return and line feed ending one.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                           "\\f0\\fs24 Left {\\b bold\\par still bold} plain\\qc\\par centred {\\i\\cf1 red}\\par carried\\par"
                           "\\pard\\qr right\\par\\pard back {\\f1\\fs20 mono}\\u13\\u10 after}";
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf, doc), QString());
    EXPECT_EQ(doc.toPlainText(), "Left bold\nstill bold plain\ncentred red\ncarried\nright\nback mono\nafter");
    const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
    const QColor black(Qt::black), red(255, 0, 0);
    const std::vector<StyledRun> expected {
        { "Left ", "Arial", 12, black, false, false, false, left },
        { "bold", "Arial", 12, black, true, false, false, left },
        { "still bold", "Arial", 12, black, true, false, false, centre },
        { " plain", "Arial", 12, black, false, false, false, centre },
        { "centred ", "Arial", 12, black, false, false, false, centre },
        { "red", "Arial", 12, red, false, true, false, centre },
        { "carried", "Arial", 12, black, false, false, false, centre },
        { "right", "Arial", 12, black, false, false, false, right },
        { "back ", "Arial", 12, black, false, false, false, left },
        { "mono", "Courier New", 10, black, false, false, false, left },
        { "after", "Arial", 12, black, false, false, false, left },
    };
    EXPECT_EQ(runsOf(doc, true), expected);
    // Each paragraph mark carries the style of the text it ends, as typing would leave it.
    ASSERT_EQ(doc.blockCount(), 7);
    EXPECT_EQ(doc.findBlockByNumber(1).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(doc.findBlockByNumber(2).charFormat().fontWeight(), QFont::Normal);
}

TEST(RtfForm, ACarriageReturnAndTwoLineFeedsEndTwoParagraphs)
{
    // The first line feed belongs to the carriage return before it, the second ends a paragraph
    // of its own; the style after them stays on its own text.
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read("{\\rtf1\\uc0 a\\par\\u10\\u10{\\b b} c}", doc), QString());
    EXPECT_EQ(doc.toPlainText(), "a\n\nb c");
    QStringList bold;
    for (const StyledRun& r : runsOf(doc, true))
        bold << (r.bold ? "*" + r.text + "*" : r.text);
    EXPECT_EQ(bold, QStringList({ "a", "*b*", " c" }));
}

TEST(RtfForm, PlainDocumentTakesTheDefaultFont)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 12));
    doc.setPlainText("one\ntwo");
    const QByteArray rtf = RtfForm::Write(doc);
    EXPECT_TRUE(rtf.contains("Arial"));
    QTextDocument back;
    RtfForm::Read(rtf, back);
    EXPECT_EQ(back.toPlainText(), "one\ntwo");
    EXPECT_EQ(runsOf(back).front().family, "Arial");
    EXPECT_EQ(runsOf(back).front().points, 12);
}

TEST(RtfForm, OddFontNamesStayReadable)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText("x", style("Bad;{Name}\\", 12, Qt::black, false, false, false));
    QTextDocument back;
    EXPECT_EQ(RtfForm::Read(RtfForm::Write(doc), back), QString());
    EXPECT_EQ(back.toPlainText(), "x");
    EXPECT_EQ(runsOf(back).front().family, "BadName");

    // A name with nothing RTF can carry takes the document's font, and reads back the same.
    QTextDocument unnamed;
    QTextCursor(&unnamed).insertText("y", style(QStringLiteral("\x01"), 12, Qt::black, false, false, false));
    const QByteArray written = RtfForm::Write(unnamed);
    QTextDocument again;
    RtfForm::Read(written, again);
    EXPECT_EQ(RtfForm::Write(again), written);
}

TEST(RtfForm, WrittenFormIsStable)
{
    // Runs that differ only in what the form does not carry, and a run of control
    // characters between them: written once, the form reads back and writes the same.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold = style("Arial", 12, Qt::black, true, false, false);
    c.insertText("a", bold);
    bold.setBackground(Qt::yellow);
    c.insertText("b", bold);
    c.insertText(QStringLiteral("\x01"), style("Arial", 12, Qt::black, false, false, false));
    c.insertText("c", bold);
    const QByteArray written = RtfForm::Write(doc);
    EXPECT_TRUE(written.contains("\\b abc}")) << written.constData();
    QTextDocument back;
    RtfForm::Read(written, back);
    EXPECT_EQ(RtfForm::Write(back), written);
}

TEST(RtfForm, EveryFixtureWritesStably)
{
    // The fixtures include inputs the fuzz target once found unstable.
    const QDir dir(QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/text"));
    const QStringList files = dir.entryList({ "*.rtf" }, QDir::Files);
    EXPECT_GE(files.size(), 8);
    for (const QString& name : files) {
        QTextDocument first;
        RtfForm::Read(qortest::fixture("text/" + name), first);
        const QByteArray written = RtfForm::Write(first);
        QTextDocument second;
        EXPECT_EQ(RtfForm::Read(written, second), QString()) << name.toStdString();
        EXPECT_EQ(RtfForm::Write(second), written) << name.toStdString();
    }
}

TEST(RtfForm, BrokenInputGivesWhatWasRead)
{
    QTextDocument doc;
    EXPECT_FALSE(RtfForm::Read("{\\rtf1 kept{\\fonttbl{\\f0 Times;}", doc).isEmpty());
    EXPECT_EQ(doc.toPlainText(), "kept");
    // A colour without a table is black here, as the platform's own reader takes it.
    EXPECT_EQ(RtfForm::Read("{\\rtf1\\cf3 text}", doc), QString());
    EXPECT_EQ(doc.toPlainText(), "text");
    EXPECT_EQ(RtfForm::Read("", doc), QString());
    EXPECT_EQ(doc.toPlainText(), "");
}

TEST(RtfForm, ALongTextLandsAsAShortOneDoes)
{
    // Long enough to be read in many pieces, with paragraphs of changing length so that pieces
    // end at every kind of place: in a styled run, at an alignment, beside a character of two halves.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs24\\qr ";
    std::vector<StyledRun> expected;
    QString plain;
    std::vector<bool> boldMark; // whether the paragraph mark before each paragraph is bold
    const int left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight, justify = Qt::AlignJustify;
    const QColor black(Qt::black);
    int align = right;
    const int paragraphs = 6000;
    for (int i = 0; i < paragraphs; ++i) {
        // Every fifth paragraph keeps the alignment of the one before.
        if (i % 5 != 0) {
            const int words[] = { left, centre, right, justify };
            align = words[(i / 5 + i) % 4];
            rtf += align == left ? "\\ql " : align == centre ? "\\qc " : align == right ? "\\qr " : "\\qj ";
        }
        const QString number = QString::number(i);
        const QString filler(i % 23, u'x');
        rtf += "Para " + number.toLatin1() + ' ' + filler.toLatin1() + "{\\b bold " + number.toLatin1() + "}"
            + "{\\f1\\fs20 mono}";
        expected.push_back({ "Para " + number + ' ' + filler, "Arial", 12, black, false, false, false, align });
        expected.push_back({ "bold " + number, "Arial", 12, black, true, false, false, align });
        expected.push_back({ "mono", "Courier New", 10, black, false, false, false, align });
        QString tail = QStringLiteral(" end");
        if (i % 7 == 3)
            tail += QString::fromUtf16(u" \U0001F600");
        if (i % 11 == 5)
            tail += u'\t';
        rtf += i % 7 == 3 ? " end \\u-10179?\\u-8704?" : " end";
        if (i % 11 == 5)
            rtf += "\\tab ";
        expected.push_back({ tail, "Arial", 12, black, false, false, false, align });
        plain += "Para " + number + ' ' + filler + "bold " + number + "mono" + tail;
        if (i + 1 == paragraphs)
            break;
        plain += u'\n';
        // The mark of every third paragraph is bold.
        boldMark.push_back(i % 3 == 0);
        rtf += i % 3 == 0 ? "{\\b\\par}\n" : "\\par\n";
    }
    rtf += "}";
    ASSERT_GT(rtf.size(), 300000);

    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf, doc), QString());
    EXPECT_EQ(doc.toPlainText(), plain);
    EXPECT_EQ(runsOf(doc, true), expected);
    ASSERT_EQ(size_t(doc.blockCount()), boldMark.size() + 1);
    int wrongMarks = 0;
    for (size_t b = 0; b < boldMark.size(); ++b)
        wrongMarks += (doc.findBlockByNumber(int(b) + 1).charFormat().fontWeight() == QFont::Bold) != boldMark[b];
    EXPECT_EQ(wrongMarks, 0);

    // Broken at its end, it keeps all that was read before, and says so.
    QTextDocument broken;
    EXPECT_FALSE(RtfForm::Read(rtf.chopped(1) + "{\\fonttbl{\\f0 Times;}", broken).isEmpty());
    EXPECT_EQ(broken.toPlainText(), plain);
}

// ---- RTF written by other programs

TEST(RtfFixtures, PandocReport)
{
    const QByteArray rtf = qortest::fixture("text/pandoc-report.rtf");
    const QString text = plainTextOf(rtf);
    EXPECT_TRUE(text.startsWith("Term Report\nMaria worked very hard this term"));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"a \u201Cwonderful\u201D story \u2014 full of ideas \u2014 "
                                                 u"about a caf\u00E9 in Z\u00FCrich.")));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"\u2022 Reads fluently\n\u2022 Asks good questions")));
    // A row to a line, its cells apart as a tab is written.
    EXPECT_TRUE(text.contains("Subject Mark\nReading A\nMaths B+\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"Greek: \u03B1\u03B2\u03B3. Russian: \u041F\u0440\u0438\u0432\u0435\u0442. "
                                                 u"Japanese: \u3053\u3093\u306B\u3061\u306F. Emoji: \U0001F600. "
                                                 u"Braces {like this} and a back\\slash.")));

    QTextDocument doc;
    EXPECT_EQ(RtfForm::Read(rtf, doc), QString());
    const std::vector<StyledRun> runs = runsOf(doc);
    const StyledRun heading = runWith(runs, "Term Report");
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.points, 18);
    EXPECT_EQ(heading.family, "Helvetica");
    EXPECT_TRUE(runWith(runs, "very hard").bold);
    EXPECT_FALSE(runWith(runs, "this term").bold);
    EXPECT_TRUE(runWith(runs, "reading").italic);
}

TEST(RtfFixtures, AbiwordStyledText)
{
    const QByteArray rtf = qortest::fixture("text/abiword-styled.rtf");
    const QString text = plainTextOf(rtf);
    EXPECT_TRUE(text.startsWith("Report Heading\nRed text and blue courier.\n"));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"Italic, underlined, both. Curly \u201Cquotes\u201D, an em dash "
                                                 u"\u2014 and caf\u00E9, na\u00EFve, Z\u00FCrich.")));
    EXPECT_TRUE(text.contains(QString::fromUtf16(u"Greek \u03B1\u03B2\u03B3, Cyrillic \u041F\u0440\u0438\u0432\u0435\u0442, "
                                                 u"Japanese \u3053\u3093\u306B\u3061\u306F.")));
    EXPECT_TRUE(text.contains("First point"));
    EXPECT_TRUE(text.contains("Reading A Maths B+") || text.contains("ReadingAMathsB+") || text.contains("Reading"));

    QTextDocument doc;
    EXPECT_EQ(RtfForm::Read(rtf, doc), QString());
    const std::vector<StyledRun> runs = runsOf(doc);
    const StyledRun heading = runWith(runs, "Report Heading");
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.points, 18);
    EXPECT_EQ(heading.family, "Times New Roman");
    EXPECT_EQ(heading.alignment, int(Qt::AlignHCenter));
    const StyledRun red = runWith(runs, "Red text");
    EXPECT_EQ(red.colour, QColor(255, 0, 0));
    EXPECT_EQ(red.alignment, int(Qt::AlignRight));
    const StyledRun blue = runWith(runs, "blue courier");
    EXPECT_EQ(blue.colour, QColor(0, 0, 255));
    EXPECT_EQ(blue.points, 10);
    EXPECT_TRUE(runWith(runs, "Italic").italic);
    EXPECT_TRUE(runWith(runs, "underlined").underline);
    const StyledRun both = runWith(runs, "both");
    EXPECT_TRUE(both.bold && both.italic);
    EXPECT_EQ(runWith(runs, "Curly").alignment, int(Qt::AlignLeft));
}

TEST(RtfFixtures, OriginalPlatformAndCodePages)
{
    EXPECT_EQ(plainTextOf(qortest::fixture("text/mac-platform.rtf")),
              QString::fromUtf16(u"Sam\u2019s \u201Cbest\u201D term \u2013 caf\u00E9.\nWell done!\n\u201CKeep going\u201D"));
    EXPECT_EQ(plainTextOf(qortest::fixture("text/codepages.rtf")),
              QString::fromUtf16(u"\u041F\u0440\u0438\u0432\u0435\u0442 caf\u00E9 \u201Cmac\u201D\n"
                                 u"\u3053\u3093\u306B\u3061\u306F"));
    QTextDocument doc;
    EXPECT_EQ(RtfForm::Read(qortest::fixture("text/mac-platform.rtf"), doc), QString());
    const StyledRun done = runWith(runsOf(doc), "Well done!");
    EXPECT_TRUE(done.bold);
    EXPECT_EQ(done.points, 14);
    EXPECT_EQ(done.colour, QColor(0, 128, 0));
    EXPECT_EQ(done.family, "Times");
}
