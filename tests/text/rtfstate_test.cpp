/*
 * Pins the defaults of RtfState, its reset to plain text, its copying, its choice of an encoding
 * and its decoding of bytes and code points. The encoding field ties the tests together:
 * SetEncoding turns a control word and its number into an encoding number, and Decode reads a byte
 * in the code page which that number selects. Both tables below rest on the same encoding numbers,
 * so a renumbering has to reach both. Each test builds its own state, and none depends on another
 * having run.
 */
#include "text/rtfstate.h"
#include <gtest/gtest.h>

TEST(RtfState, NewStateIsPlainSystemTwelveBlackInWindowsLatin1)
{
    const RtfState s;
    EXPECT_EQ(s.font, "System");
    EXPECT_EQ(s.textsize, 12);
    EXPECT_FALSE(s.bold || s.italic || s.underline || s.outline || s.shadow || s.capitals || s.smallcapitals);
    EXPECT_EQ(s.expanded, 0);
    EXPECT_EQ(s.foregroundcolor, QColor(0, 0, 0));
    EXPECT_EQ(s.backgroundcolor, QColor(0, 0, 0));
    // A document that names no character set is read as word processors read it.
    EXPECT_EQ(s.encoding, 1280);
    EXPECT_FALSE(s.strike || s.hidden || s.deleted);
    EXPECT_EQ(s.script, 0);
}

TEST(RtfState, SetPlainKeepsFontSizeColoursAndEncoding)
{
    RtfState s;
    s.font = "Arial";
    // The values set here differ from a new state's, 14 against 12 for the size, so a SetPlain
    // that reset too much or too little would show.
    s.textsize = 14;
    s.foregroundcolor = Qt::red;
    s.backgroundcolor = Qt::blue;
    s.encoding = 1282;
    s.bold = s.italic = s.underline = s.outline = s.shadow = s.capitals = s.smallcapitals = true;
    s.strike = s.hidden = s.deleted = true;
    s.script = 1;
    s.expanded = 2;
    s.SetPlain();
    EXPECT_EQ(s.font, "Arial");
    EXPECT_EQ(s.textsize, 14);
    EXPECT_EQ(s.foregroundcolor, QColor(Qt::red));
    EXPECT_EQ(s.backgroundcolor, QColor(Qt::blue));
    EXPECT_EQ(s.encoding, 1282);
    EXPECT_FALSE(s.bold || s.italic || s.underline || s.outline || s.shadow || s.capitals || s.smallcapitals);
    EXPECT_FALSE(s.strike || s.hidden || s.deleted);
    EXPECT_EQ(s.script, 0);
    EXPECT_EQ(s.expanded, 0);
}

TEST(RtfState, CloneSharesNothing)
{
    RtfState s;
    RtfState copy = s.Clone();
    copy.font = "Courier";
    copy.bold = true;
    EXPECT_EQ(s.font, "System");
    EXPECT_FALSE(s.bold);
}

namespace {

// The encoding is put to "before", the word is applied, and "after" must hold. Where a word has to
// change it the two differ; where they are equal, as 1282 and 1282 for "deflang", the word must
// leave the encoding alone.
struct EncodingCase {
    const char* name;
    int number;
    int before;
    int after;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// EncodingCase; a failure then names the word and its number.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name << ' ' << c.number; }

class SetEncoding : public ::testing::TestWithParam<EncodingCase> {};

} // namespace

TEST_P(SetEncoding, FollowsTheWord)
{
    const EncodingCase c = GetParam();
    RtfState s;
    s.encoding = c.before;
    s.SetEncoding(c.name, c.number);
    EXPECT_EQ(s.encoding, c.after);
}

// Two roads may lead to one encoding: "ansicpg" 1251 and "fcharset" 204 both give 1282. A code
// page without an encoding here, such as 437 or 850, keeps the one in force.
INSTANTIATE_TEST_SUITE_P(Table, SetEncoding, ::testing::Values(
    EncodingCase { "ANSI", 0, 0, 1280 }, EncodingCase { "Mac", 5, 1280, 0 }, EncodingCase { "pc", 0, 0, 1280 },
    EncodingCase { "pca", 0, 0, 1280 }, EncodingCase { "ansicpg", 1251, 0, 1282 },
    EncodingCase { "ansicpg", 1252, 0, 1280 }, EncodingCase { "ansicpg", 932, 0, 1056 },
    EncodingCase { "ansicpg", 1361, 0, 1296 }, EncodingCase { "ansicpg", 437, 1282, 1282 },
    EncodingCase { "ansicpg", 850, 0, 0 }, EncodingCase { "fcharset", 0, 0, 1280 },
    EncodingCase { "fcharset", 77, 1280, 0 }, EncodingCase { "fcharset", 136, 0, 2563 },
    // Every script's character set reads in its code page; the default and the symbol set, none.
    EncodingCase { "fcharset", 128, 1282, 1056 }, EncodingCase { "fcharset", 129, 0, 1058 },
    EncodingCase { "fcharset", 134, 0, 1057 }, EncodingCase { "fcharset", 161, 0, 1283 },
    EncodingCase { "fcharset", 162, 0, 1284 }, EncodingCase { "fcharset", 177, 0, 1285 },
    EncodingCase { "fcharset", 178, 0, 1286 }, EncodingCase { "fcharset", 186, 0, 1287 },
    EncodingCase { "fcharset", 204, 0, 1282 }, EncodingCase { "fcharset", 222, 0, 1053 },
    EncodingCase { "fcharset", 238, 0, 1281 }, EncodingCase { "fcharset", 1, 1282, 1282 },
    EncodingCase { "fcharset", 2, 1282, 1282 }, EncodingCase { "fcharset", -1, 1282, 1282 },
    EncodingCase { "deflang", 1033, 1282, 1282 }, EncodingCase { "other", 1, 1282, 1282 }));

namespace {

struct DecodeCase {
    int encoding;
    // Held as an int so that values above 127, such as 0xD2, stay positive whatever the sign of
    // char.
    int byte;
    char16_t expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.encoding << " byte " << c.byte; }

class Decode : public ::testing::TestWithParam<DecodeCase> {};

} // namespace

TEST_P(Decode, GivesTheCharacterOfTheCodePage)
{
    const DecodeCase c = GetParam();
    RtfState s;
    s.encoding = c.encoding;
    EXPECT_EQ(s.Decode(c.byte), QString(QChar(c.expected)));
}

// The same letter can sit at different bytes: U+0410 is 0xC0 in encoding 1282 but 0x80 in 1051.
INSTANTIATE_TEST_SUITE_P(CodePages, Decode, ::testing::Values(
    DecodeCase { 0, 213, u'\u2019' },    // Mac Roman right single quote
    DecodeCase { 0, 0xD2, u'\u201C' },
    DecodeCase { 1280, 147, u'\u201C' }, // Windows Latin 1
    DecodeCase { 1280, 233, u'\u00E9' },
    DecodeCase { 1280, 65, u'A' },
    DecodeCase { 1281, 0x9A, u'\u0161' }, // Windows Latin 2: s caron
    DecodeCase { 1282, 0xC0, u'\u0410' }, // Windows Cyrillic: A
    DecodeCase { 1283, 0xE1, u'\u03B1' }, // Windows Greek: alpha
    DecodeCase { 1285, 0xE0, u'\u05D0' }, // Windows Hebrew: alef
    DecodeCase { 1051, 0x80, u'\u0410' }, // DOS Russian
    DecodeCase { 1056, 0xB1, u'\uFF71' }  // Japanese half-width katakana, one byte
    ));

TEST(RtfState, DecodeUnicode)
{
    RtfState s;
    s.encoding = 1280;
    // 8217 is 0x2019 in decimal, the form in which RTF writes a code point.
    EXPECT_EQ(s.DecodeUnicode(8217), QString(QChar(0x2019)));
    EXPECT_EQ(s.DecodeUnicode(233), QString(QChar(0xE9)));
    s.encoding = 0;
    EXPECT_EQ(s.DecodeUnicode(65), "A");
    // Code points above 32767 arrive as negatives.
    EXPECT_EQ(s.DecodeUnicode(0x1F600), QString::fromUcs4(U"\U0001F600"));
    // A symbol font's private-use sign without its font: a bullet's.
    EXPECT_EQ(s.DecodeUnicode(-3913), QString(QChar(0x2022)));
    // Numbers beyond the last code point, 0x10FFFF, give the replacement character, and so does a
    // negative too low to be a wrapped 16-bit value.
    EXPECT_EQ(s.DecodeUnicode(0x7FFFFFFF), QString(QChar(0xFFFD)));
    EXPECT_EQ(s.DecodeUnicode(-2147483647 - 1), QString(QChar(0xFFFD)));
    // Zero adds no text at all, not a null character.
    EXPECT_EQ(s.DecodeUnicode(0), QString());
}
