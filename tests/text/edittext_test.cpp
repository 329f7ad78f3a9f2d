/*
 * Pins the behaviour of the text helpers, from placeholder and quote replacement to the term
 * comments and the heading file. Two tables feed parameterised tests, one run a row, while the RTF
 * helpers are checked on single strings. The file tests write exact bytes into a sandbox or read
 * them back from it, so line ends, quoting and the \r between lines count as much as the text.
 */
#include "../studentreport/reportfixture.h"
#include "studentreport/reportloader.h"
#include "text/edittext.h"
#include <gtest/gtest.h>

using namespace edittext;

namespace {

struct PlaceholderCase {
    // Goes in as Replace_txt's third argument. The rows show f and F taking the word after the
    // slash, and an empty value or X the word before it.
    const char* sex;
    const char* in;
    const char* out;
};

class ReplaceTxt : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(ReplaceTxt, FillsPlaceholders)
{
    const PlaceholderCase& c = GetParam();
    EXPECT_EQ(Replace_txt(QString::fromUtf8(c.in), QStringLiteral("Tom"), QString::fromLatin1(c.sex)),
              QString::fromUtf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceTxt,
    ::testing::Values(PlaceholderCase{"M", "[name] and [Name]", "Tom and Tom"},
                      PlaceholderCase{"f", "He/She said he/she", "She said she"},
                      PlaceholderCase{"F", "His/Her his/her him/her himself/herself boy/girl", "Her her her herself girl"},
                      PlaceholderCase{"", "He/She his/her boy/girl", "He his boy"},
                      PlaceholderCase{"X", "himself/herself", "himself"},
                      // Other cases and split placeholders stay.
                      PlaceholderCase{"F", "Him/Her [NAME] Boy/Girl", "Him/Her [NAME] Boy/Girl"},
                      PlaceholderCase{"F", "{\\rtf1 he/\\b she}", "{\\rtf1 he/\\b she}"}));

struct QuoteCase {
    const char* in;
    const char* out;
};

class ReplaceQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ReplaceQuotes, StraightBecomeCurly)
{
    EXPECT_EQ(replacequotes(QString::fromUtf8(GetParam().in), QStringLiteral("“"), QStringLiteral("”")),
              QString::fromUtf8(GetParam().out));
}

// A quote opens at the start of the text and after a blank, \n, \r or a closing curly quote; after
// a letter, a tab, a bracket or an opening curly quote it closes. So in a "" the first follows the
// blank and opens, and the second follows “ and closes.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceQuotes,
                         ::testing::Values(QuoteCase{"\"Hi\" she said", "“Hi” she said"},
                                           QuoteCase{"a \"b\" c", "a “b” c"},
                                           QuoteCase{"(\"c\")", "(”c”)"},
                                           QuoteCase{"a\t\"b", "a\t”b"},
                                           QuoteCase{"a \"\"", "a “”"},
                                           QuoteCase{"”\"", "”“"},
                                           QuoteCase{"a\n\"b\"", "a\n“b”"},
                                           QuoteCase{"a\r\"b", "a\r“b"},
                                           QuoteCase{"no quotes", "no quotes"}));

TEST(EditText, RtfIsFoundAnywhere)
{
    EXPECT_TRUE(IsRtf(QStringLiteral("x{\\rtf1 a}")));
    // A control word without the {\rtf opening does not make a text RTF.
    EXPECT_FALSE(IsRtf(QStringLiteral("\\b plain")));
}

TEST(EditText, RtfFileEscapesQuotesAndEndsWithOneLineEnd)
{
    // The blank after \ldblquote ends the control word and is no text: without it \ldblquotehi
    // would read as another word.
    EXPECT_EQ(RtfFileBytes(QByteArray("{\\rtf1 say \"hi\"}")), QByteArray("{\\rtf1 say \\ldblquote hi\\ldblquote }\r"));
}

// The quote's stand-in is a control word: letters after an escaped backslash are text, and a
// text that is not RTF has no control words.
TEST(EditText, StraightQuotesReadsOnlyTheControlWord)
{
    EXPECT_EQ(StraightQuotes(QStringLiteral("{\\rtf1 a \\\\ldblquote b \\ldblquote c\\\\\\ldblquote d}")),
              QStringLiteral("{\\rtf1 a \\\\ldblquote b \\u34\\'22c\\\\\\u34\\'22d}"));
    EXPECT_EQ(StraightQuotes(QStringLiteral("plain \\ldblquote x")), QStringLiteral("plain \\ldblquote x"));
}

TEST(EditText, ReadTextFile)
{
    qortest::Sandbox box;
    box.write(QStringLiteral("empty.txt"), QByteArray());
    box.write(QStringLiteral("q.rtf"), QByteArray("{\\rtf1 \\ldblquote x\\'e9}"));
    box.write(QStringLiteral("big.txt"), QByteArray(MaxTextFile + 1, 'a'));
    const auto file = [&box](const char* n) { return box.program().Child(QLatin1String(n)); };

    const Loaded empty = ReadTextFile(file("empty.txt"));
    EXPECT_TRUE(empty.text.isEmpty() && empty.error.isEmpty());
    // A file that is not there gives no error, just as an empty one does.
    EXPECT_TRUE(ReadTextFile(file("missing.txt")).error.isEmpty());
    EXPECT_EQ(ReadTextFile(file("q.rtf")).text, QStringLiteral("{\\rtf1 \\u34\\'22x\\'e9}"));
    const Loaded big = ReadTextFile(file("big.txt"));
    EXPECT_TRUE(big.text.isEmpty());
    EXPECT_EQ(big.error, QStringLiteral("The file big.txt is too large to be a comment text (over 5 MB). Nothing was loaded."));
}

TEST(EditText, TermComments)
{
    qortest::Sandbox box;
    // A title line, then six lines a student: the id, two more, the opening, one more, the
    // closing.
    box.write(QStringLiteral("Term1.txt"), QByteArray("\"Term1Comments\"\r"
                                                      "\"A1\"\r\"x\"\r\"y\"\r\"Open A\"\r\"z\"\r\"Close A\"\r"
                                                      "\"b2\"\r\"x\"\r\"y\"\r\"First!#Second\"\r\"z\"\r\"{\\rtf1 \\b c}\"\r"
                                                      "\"C3\"\r\"x\"\r"));
    const auto file = box.program().Child(QStringLiteral("Term1.txt"));
    // The file has b2: the id is found whatever its case, and !# in the stored text comes back as
    // a line break.
    const TermTexts b = GetTermComments(file, QStringLiteral("B2"));
    EXPECT_EQ(b.open, QStringLiteral("First\nSecond"));
    EXPECT_EQ(b.close, QStringLiteral("{\\rtf1 \\b c}"));
    // C3's lines stop after the first, so there is neither an opening nor a closing to give.
    const TermTexts cut = GetTermComments(file, QStringLiteral("C3"));
    EXPECT_TRUE(cut.open.isEmpty() && cut.close.isEmpty());
    EXPECT_TRUE(GetTermComments(file, QStringLiteral("D4")).open.isEmpty());
    EXPECT_TRUE(GetTermComments(box.program().Child(QStringLiteral("Term2.txt")), QStringLiteral("A1")).open.isEmpty());
}

// The heading file: bare and quoted forms, byte for byte, read the same.
TEST(HeadingFile, BytesAndReading)
{
    qortest::Sandbox box;
    const auto file = box.program().Child(QStringLiteral("Heading.txt"));
    studentreport::WriteHeadingFile(file, 0, QStringLiteral("Grade 5\nRoom 12"), false);
    EXPECT_EQ(box.read(QStringLiteral("Heading.txt")), QByteArray("0\rGrade 5\rRoom 12\r"));
    EXPECT_EQ(studentreport::ReadHeadingFile(file).text, QStringLiteral("Grade 5\nRoom 12"));
    EXPECT_EQ(file.MacCreator(), QStringLiteral("Qor2"));

    studentreport::WriteHeadingFile(file, 2, QStringLiteral("Grade 5\nRoom 12"), true);
    EXPECT_EQ(box.read(QStringLiteral("Heading.txt")), QByteArray("2\r\"Grade 5\rRoom 12\"\r"));
    const studentreport::Heading h = studentreport::ReadHeadingFile(file);
    EXPECT_EQ(h.format, 2);
    EXPECT_EQ(h.text, QStringLiteral("Grade 5\nRoom 12"));

    studentreport::WriteHeadingFile(file, 0, QString(), false);
    // An empty heading still gets a line of its own, blank or as a pair of quotes.
    EXPECT_EQ(box.read(QStringLiteral("Heading.txt")), QByteArray("0\r\r"));
    studentreport::WriteHeadingFile(file, 0, QString(), true);
    EXPECT_EQ(box.read(QStringLiteral("Heading.txt")), QByteArray("0\r\"\"\r"));
    EXPECT_EQ(studentreport::ReadHeadingFile(file).text, QString());

    // A format that is no number reads as 0, and \r\n ends a line as \r does.
    box.write(QStringLiteral("Heading.txt"), QByteArray("left\r\nA\r\n"));
    EXPECT_EQ(studentreport::ReadHeadingFile(file).format, 0);
    EXPECT_EQ(studentreport::ReadHeadingFile(file).text, QStringLiteral("A"));
    const auto missing = studentreport::ReadHeadingFile(box.program().Child(QStringLiteral("None.txt")));
    EXPECT_TRUE(missing.text.isEmpty() && missing.format == 0);
}

} // namespace
