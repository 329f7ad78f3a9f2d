// The files of an overview folder byte for byte: the topic list, topic texts, the heading
// and the saved report.
#include "overview/sovfiles.h"
#include "shared/qormod.h"
#include "studentreport/reportloader.h"
#include "support.h"
#include <gtest/gtest.h>

using overview::OListEntry;

namespace {

QByteArray Fixture(const char* name) { return qortest::fixture(QStringLiteral("overview/Spring/") + QLatin1String(name)); }

// These curly quotes belong to the text and must survive reading, unlike the straight quotes,
// which are file syntax and are dropped.
const QString Novels = QStringLiteral("Enjoys \u201Cnovels\u201D.");

} // namespace

TEST(OListFile, FixtureReadsAndWritesBackByteForByte)
{
    const QList<OListEntry> entries = overview::ReadOList(Fixture("OList.sov"));
    // The middle entry has a number but no name, and reading keeps it in its place.
    const QList<OListEntry> expected = {{QStringLiteral("Reading"), 3}, {QString(), 9}, {QStringLiteral("Math"), 7}};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(overview::WriteOList(entries, true), Fixture("OList.sov"));
    // With false the unnamed entry is left out together with its number 9; with true it is
    // written, which the byte-for-byte match above depends on.
    EXPECT_EQ(overview::WriteOList(entries, false), QByteArray("QorOverview\r\"Reading\"\r3\r\"Math\"\r7\r"));
    EXPECT_EQ(overview::WriteOList({}, true), QByteArray("QorOverview\r"));
}

struct OListCase {
    const char* bytes;
    QList<OListEntry> entries;
};

class OListReading : public ::testing::TestWithParam<OListCase> {};

TEST_P(OListReading, ReadsPairsToTheEnd)
{
    // The QByteArray is built from a C string and ends at the first zero byte, so a case can't
    // contain one.
    EXPECT_EQ(overview::ReadOList(QByteArray(GetParam().bytes)), GetParam().entries);
}

// The first line is skipped whatever it says, and CR, LF and CR LF all end a line. Quotes inside a
// name go too, so "A"b" reads as Ab. A number is taken from the leading digits: 12abc gives 12, x2
// gives 0, and 99999999999 stops at the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, OListReading,
    ::testing::Values(OListCase{"", {}}, OListCase{"QorOverview\r", {}}, OListCase{"Anything\n", {}},
                      // A name line that ends the file has number 0; so has a line without a number.
                      OListCase{"QorOverview\r\"Art\"", {{QStringLiteral("Art"), 0}}},
                      OListCase{"QorOverview\r\"Art\"\rx2\r", {{QStringLiteral("Art"), 0}}},
                      OListCase{"QorOverview\r\n\"A\"b\"\r\n12abc\r\n", {{QStringLiteral("Ab"), 12}}},
                      OListCase{"QorOverview\n\"\xe9t\xe9\"\n4\n", {{QStringLiteral("\u00e9t\u00e9"), 4}}},
                      OListCase{"QorOverview\r\"Big\"\r99999999999\r", {{QStringLiteral("Big"), 2147483647}}}));

TEST(TopicTextFile, FixtureReadsWithCurlyQuotesAndWritesBack)
{
    const QString text = overview::ReadTopicText(Fixture("3.sov"));
    EXPECT_EQ(text, QStringLiteral("Reads well.\r") + Novels);
    EXPECT_EQ(overview::WriteTopicText(text), Fixture("3.sov"));
    // A line feed in the text is written as a carriage return, so both forms give the same bytes.
    EXPECT_EQ(overview::WriteTopicText(QStringLiteral("Reads well.\n") + Novels), Fixture("3.sov"));
    EXPECT_EQ(overview::ReadTopicText(Fixture("7.sov")), QString());
    // Empty text is still written as a pair of quotes, not as an empty file.
    EXPECT_EQ(overview::WriteTopicText(QString()), QByteArray("\"\""));
}

TEST(TopicTextFile, ReadingJoinsLinesDropsQuotesAndOneFinalBreak)
{
    EXPECT_EQ(overview::ReadTopicText("\"line1\nline2\""), QStringLiteral("line1\rline2"));
    EXPECT_EQ(overview::ReadTopicText("\"He said \"hi\" twice\""), QStringLiteral("He said hi twice"));
    // The closing quote stands on a third line that reads as empty, so both breaks lie inside the
    // text and are kept.
    EXPECT_EQ(overview::ReadTopicText("\"two\r\r\""), QStringLiteral("two\r\r"));
    EXPECT_EQ(overview::ReadTopicText(""), QString());
}

TEST(ReportFile, FixtureReadsLineByLineAndWritesBack)
{
    const QStringList lines = overview::ReadReport(Fixture("Report.sov"));
    // Each entry here is a single paragraph, which is why this list survives the round trip
    // unchanged.
    EXPECT_EQ(lines, (QStringList{"[b]Reading", "Reads well.", Novels, "EndTopic"}));
    EXPECT_EQ(overview::WriteReport(lines), Fixture("Report.sov"));
    EXPECT_TRUE(overview::ReadReport(QByteArray()).isEmpty());
}

TEST(ReportFile, ParagraphsComeBackAsLinesOfTheirOwn)
{
    const QStringList two = {"[b]Art", "First.\rSecond.", "EndTopic"};
    // An entry is quoted as a whole, with its inner break left as it is. Reading splits at every
    // break, so three entries come back as four lines.
    EXPECT_EQ(overview::WriteReport(two), QByteArray("\"[b]Art\"\r\"First.\rSecond.\"\r\"EndTopic\"\r"));
    EXPECT_EQ(overview::ReadReport(overview::WriteReport(two)), (QStringList{"[b]Art", "First.", "Second.", "EndTopic"}));
    // The blank paragraph and the empty last entry both come back as empty lines, whereas an empty
    // file gives no lines at all.
    const QStringList gap = {"[b]Art", "First.\n\nSecond.", "EndTopic", ""};
    EXPECT_EQ(overview::ReadReport(overview::WriteReport(gap)),
              (QStringList{"[b]Art", "First.", "", "Second.", "EndTopic", ""}));
}

TEST(HeadingFile, OverviewHeadingLinesAndTheEmptyHeading)
{
    const studentreport::Heading h = studentreport::ReadHeadingBytes(Fixture("Heading.sov"));
    EXPECT_EQ(h.format, 1);
    EXPECT_EQ(h.lines, (QStringList{"Grade 5 Overview", "Spring Term"}));
    // The first line of the file is the format number; text holds the remaining lines joined with
    // line feeds, and HeadingBytes takes it in that form.
    EXPECT_EQ(h.text, QStringLiteral("Grade 5 Overview\nSpring Term"));
    EXPECT_EQ(studentreport::HeadingBytes(1, h.text, true), Fixture("Heading.sov"));
    EXPECT_EQ(studentreport::HeadingBytes(0, QString(), true), QByteArray("0\r\"\"\r"));
    EXPECT_TRUE(studentreport::ReadHeadingBytes("2\r").lines.isEmpty());
    EXPECT_EQ(studentreport::ReadHeadingBytes("2\r").format, 2);
    // A quoted empty line counts as one empty heading line, which differs from a file that ends
    // after the format and has none.
    EXPECT_EQ(studentreport::ReadHeadingBytes("0\r\"\"\r").lines, QStringList{QString()});
}
