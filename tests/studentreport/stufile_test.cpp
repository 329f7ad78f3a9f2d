/*
 * Checks the student report format byte by byte: read() turns a file into a Report, write() turns
 * it back, and the tests compare both directions with fixture files and hand-written bytes. Lines
 * end in a carriage return; longer texts are quoted and may span lines, while numbers and comment
 * texts stand unquoted on one line. Writing may tidy a value, so the property tested throughout is
 * that bytes once written read and write back unchanged. The helpers for lines, names and numbers
 * are also tested alone.
 */
#include "platform/textstream.h"
#include "studentreport/stufile.h"
#include "support/support.h"
#include "text/rtfform.h"
#include <gtest/gtest.h>

using namespace stufile;

namespace {

QByteArray cp1252(const char* text) { return QByteArray(text); }

TEST(StuFile, MinimalFileReadsAndWritesBackByteForByte)
{
    const QByteArray bytes = qortest::fixture(QStringLiteral("studentreport/minimal.stu"));
    const ReadResult r = read(bytes);
    EXPECT_TRUE(r.errorText.isEmpty());
    EXPECT_EQ(r.report.nameLine, QStringLiteral("Ann Lee"));
    EXPECT_EQ(r.report.cbVersion, 4);
    ASSERT_EQ(r.report.topics.size(), 1);
    const Topic& t = r.report.topics[0];
    EXPECT_EQ(t.fileNumber, 3);
    EXPECT_EQ(t.title, QStringLiteral("TMath"));
    ASSERT_EQ(t.comments.size(), 1);
    EXPECT_EQ(t.comments[0].number, 2);
    EXPECT_EQ(t.comments[0].text, QStringLiteral("Ann adds well."));
    // Comparing bytes also fixes the quoting and line ends, which the field checks above can't
    // show.
    EXPECT_EQ(write(r.report), bytes);
}

// A text runs to the first line ending with a quote (or the end of the file); what follows
// is read as the next value.
TEST(StuFile, QuotedTextsEndAtTheirClosingQuote)
{
    // Straight quotes are dropped and a line end inside a text becomes \n. A lone quote on the
    // first line opens the text without closing it: in "\"\r\"\rx" the second line closes it, so
    // the text is "\n" and x is left for the next value.
    const struct {
        const char* bytes;
        const char* text;
        const char* after; // the next line
    } cases[] = {
        {"\"\"\rx", "", "x"},
        {"\"one line\"\rx", "one line", "x"},
        {"\"say \"hi\"\"\rx", "say hi", "x"},
        {"no opening\"\rx", "no opening", "x"},
        {"\"two\rlines\"\rx", "two\nlines", "x"},
        {"\"three\r\rlines\"\rx", "three\n\nlines", "x"},
        {"\"\rstarts with a break\"\rx", "\nstarts with a break", "x"},
        {"\"\r\"\rx", "\n", "x"},
        {"\"never closed\rrest", "never closed\nrest", ""},
        {"\"", "", ""},
        {"last line", "last line", ""},
    };
    for (const auto& c : cases) {
        LineReader in{QByteArray(c.bytes)};
        EXPECT_EQ(in.quotedText(), QString::fromLatin1(c.text)) << c.bytes;
        // Reading on from the same reader shows where the text stopped; past the end of the file
        // it gives an empty string.
        EXPECT_EQ(in.next(), QString::fromLatin1(c.after)) << c.bytes;
    }
}

TEST(StuFile, MultiLineTextsCurlyQuotesAndAppendMarkRoundTrip)
{
    const QByteArray bytes = qortest::fixture(QStringLiteral("studentreport/full.stu"));
    const Report r = read(bytes).report;
    EXPECT_EQ(r.psrComment3, QStringLiteral("TERM1 xxAxxxxxx TERM2 xxxxxxxxx"));
    EXPECT_EQ(r.head, QStringLiteral("{\\rtf1 opening\nsecond line\nthird line}"));
    EXPECT_EQ(r.foot, QString());
    ASSERT_EQ(r.topics.size(), 2);
    // Here the opening quote stands alone on its line and must not be taken for the closing one.
    EXPECT_EQ(r.topics[0].open, QStringLiteral("\nbegins with a line end"));
    EXPECT_EQ(r.topics[0].comments[0].text, QString::fromUtf8("Amy writes \u201cclearly\u201d."));
    EXPECT_EQ(r.topics[0].comments[1].text, QStringLiteral("~and with care."));
    EXPECT_TRUE(r.topics[1].comments.isEmpty());
    EXPECT_EQ(r.topics[1].close, QStringLiteral("Keep reading."));
    // The curly quotes are the Windows ANSI bytes 147 and 148 in the file.
    EXPECT_TRUE(write(r).contains(QByteArray("\x93" "clearly" "\x94")));
    EXPECT_EQ(write(r), bytes);
}

TEST(StuFile, WriterKeepsEveryValueOnItsLines)
{
    Report r;
    r.nameLine = QStringLiteral("Ann \"Lee\"");
    r.head = QStringLiteral("one\r\ntwo\nthree \"quoted\"");
    Topic t;
    t.fileNumber = 2;
    t.title = QStringLiteral("TMath");
    t.comments.append(Comment{5, QStringLiteral("line\nbreak")});
    r.topics.append(t);
    const QByteArray bytes = write(r);
    // Quotes inside a plain text are dropped, since one at the end of a line would close the text
    // too early when read.
    EXPECT_TRUE(bytes.startsWith("\"Ann Lee\"\r0\r"));
    // Both \r\n and \n become the file's single \r.
    EXPECT_TRUE(bytes.contains("\"one\rtwo\rthree quoted\"\r"));
    // A comment text has just one line, so its line end becomes a space; otherwise "break" would
    // be read as the next value.
    EXPECT_TRUE(bytes.contains("\r5\rline break\r"));
    const Report back = read(bytes).report;
    EXPECT_EQ(back.head, QStringLiteral("one\ntwo\nthree quoted"));
    // The values read back differ from those put in, but tidying them a second time changes
    // nothing.
    EXPECT_EQ(write(back), bytes);
}

// A straight quote in styled text (one standing in after a Unicode character, one in the
// text, one ending a line) is stored so that the text reads the same; plain texts lose theirs.
TEST(StuFile, StyledTextReadsTheSameOnceStored)
{
    // Compares texts as the reader sees them, because storing may change the RTF source. Read
    // returns an error text, empty on success.
    const auto shown = [](const QString& rtf) {
        QTextDocument document;
        EXPECT_EQ(RtfForm::Read(rtf.toLatin1(), document), QString());
        return document.toPlainText();
    };
    const QString rtf = QStringLiteral("{\\rtf1\\ansi a \\u8220\"word\\u8221\" next \"q\"\n\\par end}");
    const QString text = QString::fromUtf8("a \u201cword\u201d next \"q\"\nend");
    ASSERT_EQ(shown(rtf), text);
    Report r;
    r.head = rtf;
    r.foot = rtf;
    Topic t;
    t.fileNumber = 1;
    t.title = QStringLiteral("TMath");
    t.open = rtf;
    t.close = rtf;
    t.comments.append(Comment{1, QStringLiteral("Ann \"reads\".")});
    r.topics.append(t);
    const QByteArray bytes = write(r);
    const Report back = read(bytes).report;
    ASSERT_EQ(back.topics.size(), 1);
    for (const QString& stored : {back.head, back.foot, back.topics[0].open, back.topics[0].close})
        EXPECT_EQ(shown(stored), text);
    // Comment texts are not quoted in the file, so they can keep their straight quotes.
    EXPECT_EQ(back.topics[0].comments[0].text, QStringLiteral("Ann \"reads\"."));
    EXPECT_EQ(write(back), bytes);
}

TEST(StuFile, EmptyReportIsHeaderOnly)
{
    Report r;
    r.nameLine = QStringLiteral("Ann Lee");
    r.cbVersion = 7;
    const QByteArray bytes = write(r);
    // Empty texts still take a quoted line each, so that the values after them keep their places.
    EXPECT_EQ(bytes, cp1252("\"Ann Lee\"\r7\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r"));
    EXPECT_TRUE(read(bytes).report.topics.isEmpty());
}

TEST(StuFile, TruncatedFileGivesWhatItHolds)
{
    const QByteArray full = qortest::fixture(QStringLiteral("studentreport/full.stu"));
    // Every cut, anywhere, reads without failing and never gives more than the file holds.
    for (int n = 0; n <= full.size(); ++n) {
        const Report r = read(full.left(n)).report;
        EXPECT_LE(r.topics.size(), 2) << n;
        // A cut can fall inside a value, so the result is not compared with the cut bytes; what
        // was read must only be stable once written.
        const QByteArray again = write(r);
        EXPECT_EQ(write(read(again).report), again) << n;
    }
    const Report cut = read(qortest::fixture(QStringLiteral("studentreport/truncated.stu"))).report;
    ASSERT_EQ(cut.topics.size(), 2);
    // The cut falls inside "Keep reading.", and a text that is never closed runs to the end of the
    // file.
    EXPECT_EQ(cut.topics[1].close, QStringLiteral("Keep r"));
}

TEST(StuFile, CountLargerThanCommentsEndsAtTheEnd)
{
    const Report r = read(qortest::fixture(QStringLiteral("studentreport/bigcount.stu"))).report;
    ASSERT_EQ(r.topics.size(), 1);
    ASSERT_EQ(r.topics[0].comments.size(), 1);
    EXPECT_EQ(r.topics[0].comments[0].text, QStringLiteral("Only one comment here."));
    // Lines that read as 0 are passed over where a comment number is expected.
    const Report skip = read(QByteArray("\"A\"\r1\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r\"\"\r"
                                        "3\r\"TX\"\r\"\"\r1\r0\rx\r6\rSix.\r\"\"\r"))
                           .report;
    // The count is 1. The lines "0" and "x" both read as 0 and are skipped, so 6 becomes the
    // number and "Six." its text, and neither skipped line uses up the count.
    ASSERT_EQ(skip.topics[0].comments.size(), 1);
    EXPECT_EQ(skip.topics[0].comments[0].number, 6);
}

struct NameCase {
    const char* line;
    bool templateMade;
    const char* division;
    const char* teacher;
};

class NameLine : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLine, MarkerAndDivisionSplit)
{
    const NameCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    EXPECT_EQ(IsTemplateMade(line), c.templateMade);
    const NameParts parts = SplitNameLine(line);
    EXPECT_EQ(parts.division, QString::fromUtf8(c.division));
    EXPECT_EQ(parts.teacher, QString::fromUtf8(c.teacher));
}

// The marker is recognised in either case. With two ~ the middle part is the division and the last
// the teacher; with a single ~, as in "Ann Lee~Smith", what follows is the teacher and the
// division is empty.
INSTANTIATE_TEST_SUITE_P(StuFile, NameLine,
                         ::testing::Values(NameCase{"NEWFROMTEMPLATE~4B~J. Smith", true, "4B", "J. Smith"},
                                           NameCase{"newfromtemplate", true, "", ""},
                                           NameCase{"Ann Lee~Smith", false, "", "Smith"},
                                           NameCase{"Ann Lee~~", false, "", ""},
                                           NameCase{"Ann Lee", false, "", ""}));

TEST(StuFile, FileNameKeepsTheLastEightCharacters)
{
    // Twelve digits lose their first four, while shorter IDs stay whole. Different IDs can
    // therefore share a file name.
    EXPECT_EQ(FileName(QStringLiteral("123456789012")), QStringLiteral("56789012.stu"));
    EXPECT_EQ(FileName(QStringLiteral("12345")), QStringLiteral("12345.stu"));
    EXPECT_EQ(FileName(QStringLiteral("Tem3")), QStringLiteral("Tem3.stu"));
}

TEST(StuFile, NumbersReadAsTheirLeadingDigits)
{
    EXPECT_EQ(NumberOf(QStringLiteral("12abc")), 12);
    EXPECT_EQ(NumberOf(QStringLiteral("")), 0);
    EXPECT_EQ(NumberOf(QStringLiteral("\"x\"")), 0);
    // A value too large for an int stops at the largest one instead of wrapping round.
    EXPECT_EQ(NumberOf(QStringLiteral("99999999999999")), 2147483647);
}

// Number lines are read straight from their bytes when they are plain digits: every line
// must give what the general reading gives.
TEST(StuFile, NumberLinesReadAsTheGeneralReadingDoes)
{
    // The values sit around the edges of the direct reading: nine digits, which fit an int, ten
    // digits, which may or may not, then signs, spaces, trailing letters, quotes, an empty line
    // and a byte outside ASCII.
    const QList<QByteArray> lines{"7",  "007", "-0", "-12",         "999999999", "1234567890", "-2147483648",
                                  "99999999999999", "9999999999", "-", "",   "+5", " 5",          "5 ",        "12abc",
                                  "1.9", "&H1F", "\xe9", "\"3\"", "-999999999", "2147483647"};
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r";
    LineReader in(file);
    // One reader runs through the whole file, so a line read to the wrong length would also upset
    // those after it.
    for (const QByteArray& line : lines)
        EXPECT_EQ(in.number(), NumberOf(platform::Decode(line, platform::Encoding::WindowsANSI))) << line.constData();
}

} // namespace
