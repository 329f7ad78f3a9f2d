/*
 * Tests the small readers beneath the RTF parser, which take a control word, a label or a whole
 * unwanted group from a stream, along with the hex and character helpers. Most stream tests check
 * the position as well as the value, because the next read starts where the last one stopped: a
 * byte too many or too few would spoil what follows.
 */
#include "text/rtfmodule.h"
#include <gtest/gtest.h>

using namespace RtfModule;

namespace {

struct CommandCase {
    const char* input; // what follows the backslash
    const char* word;
    // 77 is a marker: a row that still shows it means the call left the parameter alone, as it
    // does for one-character signs. A word of letters without a number gives 1, and a minus
    // without digits gives 0.
    int param;         // with 77 as the parameter before the call
    int consumed;      // bytes read
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the type; a failure
// then shows the input text.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class ParseCommand : public ::testing::TestWithParam<CommandCase> {};

} // namespace

TEST_P(ParseCommand, ReadsWordParameterAndDelimiter)
{
    const CommandCase c = GetParam();
    platform::BinaryStream in(QByteArray(c.input));
    QByteArray word;
    int param = 77;
    RtfParseCommand(in, word, param);
    EXPECT_EQ(word, QByteArray(c.word));
    EXPECT_EQ(param, c.param);
    EXPECT_EQ(in.Position(), c.consumed);
}

// Only a blank is swallowed as delimiter: "fs24 text" takes 2 letters, 2 digits and the blank, 5
// bytes, while "par\r" stops at 3. After an apostrophe the value ends at the first character that
// is no hex digit, so "9z" is 9 and "g1" is 0.
INSTANTIATE_TEST_SUITE_P(Table, ParseCommand, ::testing::Values(
    CommandCase { "b0\\", "b", 0, 2 },            // the backslash is given back
    CommandCase { "fs24 text", "fs", 24, 5 },     // the blank belongs to the word
    CommandCase { "par\r", "par", 1, 3 },
    CommandCase { "li-360 ", "li", -360, 7 },
    CommandCase { "u8364?", "u", 8364, 5 },
    CommandCase { "'e9x", "'", 233, 3 },
    CommandCase { "'E9", "'", 233, 3 },
    CommandCase { "'g1", "'", 0, 3 },
    CommandCase { "'9z", "'", 9, 3 },
    CommandCase { "'}\\", "'", 0, 3 },            // the two characters are taken whatever they are
    CommandCase { "'a", "'", 10, 2 },             // the input ends after one
    CommandCase { "~x", "~", 77, 1 },
    CommandCase { "{", "{", 77, 1 },
    CommandCase { "}", "}", 77, 1 },
    CommandCase { "\\", "\\", 77, 1 },
    CommandCase { "*\\x", "*", 77, 1 },
    CommandCase { "5x", "5", 77, 1 },
    CommandCase { " x", " ", 77, 1 },
    CommandCase { "x12-5", "x", 12, 3 },          // a minus after the digits is given back
    CommandCase { "u8212- full", "u", 8212, 5 },
    CommandCase { "x-", "x", 0, 2 },
    CommandCase { "x--5 ", "x", 0, 2 },
    CommandCase { "B", "B", 1, 1 },
    CommandCase { "", "", 1, 0 },
    CommandCase { "fs", "fs", 1, 2 },
    CommandCase { "fs12", "fs", 12, 4 },
    // Parameters past 32 bits are held at the nearest 32-bit value.
    CommandCase { "fs99999999999999999999 ", "fs", 2147483647, 23 },
    CommandCase { "fs-99999999999999999999 ", "fs", -2147483647 - 1, 24 },
    CommandCase { "fs2147483648 ", "fs", 2147483647, 13 }));

// A plain test, registered apart from the table's cases, which run as Table/ParseCommand.
TEST(ParseCommand, ReadsLongWordsAndRunsWhole)
{
    const QByteArray letters(100000, 'a');
    const QByteArray digits(100000, '7');
    platform::BinaryStream in(letters + digits + " x");
    QByteArray word;
    int param = 0;
    RtfParseCommand(in, word, param);
    EXPECT_EQ(word, letters);
    EXPECT_EQ(param, 2147483647);
    // 100000 letters, 100000 digits and the blank: the digits are read to their end even after the
    // value has reached its limit.
    EXPECT_EQ(in.Position(), 200001);
}

TEST(ParseLabel, StopsAtSemicolonBraceOrBackslash)
{
    platform::BinaryStream a("Times New Roman;}");
    EXPECT_EQ(RtfParseLabel(a), QByteArray("Times New Roman"));
    // 15 letters and blanks plus the semicolon, which is swallowed, unlike a brace or backslash.
    EXPECT_EQ(a.Position(), 16);

    platform::BinaryStream b("Arial}");
    EXPECT_EQ(RtfParseLabel(b), QByteArray("Arial"));
    EXPECT_EQ(b.Position(), 5); // the brace is given back

    platform::BinaryStream c(";rest");
    EXPECT_EQ(RtfParseLabel(c), QByteArray());
    EXPECT_EQ(c.Position(), 1);

    platform::BinaryStream d("Name\\'e9");
    EXPECT_EQ(RtfParseLabel(d), QByteArray("Name"));
    EXPECT_EQ(d.Position(), 4);
}

TEST(IgnoreGroup, StopsAfterItsOwnClosingBrace)
{
    // Nested groups, escaped braces, an escape that stands for a brace, and binary data
    // holding braces.
    const QByteArray group = "a{b{c}}\\{\\}\\'7d\\bin4 }}}}x}";
    // The stream starts just after the group's opening brace, so the last brace of group is the
    // one that closes it. The four bytes after \bin4 and its blank are skipped uncounted.
    platform::BinaryStream in(group + "after");
    RtfIgnoreGroup(in);
    EXPECT_EQ(in.Position(), group.size());

    platform::BinaryStream open("{{never closed");
    RtfIgnoreGroup(open);
    EXPECT_TRUE(open.EndOfFile());

    platform::BinaryStream huge("\\bin2147483647 }");
    RtfIgnoreGroup(huge);
    // The byte count runs past the input and takes the closing brace as data, so reading ends at
    // the end of the stream.
    EXPECT_TRUE(huge.EndOfFile());

    platform::BinaryStream negative("\\bin-5 }x");
    RtfIgnoreGroup(negative);
    // A negative count skips nothing: 7 bytes of word and blank, then the closing brace.
    EXPECT_EQ(negative.Position(), 8);
}

TEST(Hex2, GivesAtLeastTwoDigits)
{
    EXPECT_EQ(Hex2(0), "00");
    EXPECT_EQ(Hex2(15), "0F");
    EXPECT_EQ(Hex2(16), "10");
    EXPECT_EQ(Hex2(255), "FF");
    // Two digits are a minimum, not a width: larger values are not cut.
    EXPECT_EQ(Hex2(4096), "1000");
}

TEST(CharacterClasses, LettersAndNumbers)
{
    EXPECT_TRUE(RtfIsAlpha('a'));
    EXPECT_TRUE(RtfIsAlpha('Z'));
    // A byte above ASCII is no letter, so it cannot become part of a control word.
    EXPECT_FALSE(RtfIsAlpha('\xe9'));
    EXPECT_FALSE(RtfIsAlpha('1'));
    EXPECT_TRUE(RtfIsNumeric('0'));
    // The minus counts as numeric because it can begin a parameter, as in "li-360".
    EXPECT_TRUE(RtfIsNumeric('-'));
    EXPECT_FALSE(RtfIsNumeric('a'));
}
