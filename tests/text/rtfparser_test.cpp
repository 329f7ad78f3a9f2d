#include "rtf_recorder.h"
#include "platform/exceptions.h"
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

// ---- the reading loop

TEST(RtfParser, EmptyInput)
{
    Parsed p("");
    EXPECT_EQ(p.target.events, QStringList({ "pre", "post" }));
    EXPECT_EQ(p.parser.StackDepth(), 1);
}

TEST(RtfParser, GroupsHandBackTheEnclosingState)
{
    Parsed simple("{\\rtf1 Hello}\r\n");
    EXPECT_EQ(simple.parser.rtfversion, 1);
    EXPECT_EQ(simple.target.text, "Hello");
    EXPECT_EQ(simple.target.count("post"), 1);
    EXPECT_EQ(simple.target.events.last(), "post");

    Parsed bold("{\\b abcd}efghi");
    EXPECT_EQ(bold.target.events,
              QStringList({ "pre", "state", "write:abcd", "state", "write:efghi", "post" }));
    EXPECT_TRUE(bold.target.states[0].bold);
    EXPECT_FALSE(bold.target.states[1].bold);
}

TEST(RtfParser, ClosingBraceAtBaseEndsTheParse)
{
    Parsed first("}text");
    EXPECT_EQ(first.target.events, QStringList({ "pre" }));
    Parsed extra("{a}}b");
    EXPECT_EQ(extra.target.text, "a");
    EXPECT_EQ(extra.target.count("post"), 0);
}

TEST(RtfParser, LineEndsNeverReachTheTarget)
{
    Parsed p("a\rb\nc\x03" "d\\par e\\line f");
    EXPECT_EQ(p.target.text, "abcd\re\rf");
}

TEST(RtfParser, BinarySkipsItsBytes)
{
    EXPECT_EQ(Parsed("a\\bin4 {}{}x").target.text, "ax");
    EXPECT_EQ(Parsed("a\\bin-4 xy").target.text, "axy");
    EXPECT_EQ(Parsed("a\\bin2147483647 xy").target.text, "a");
    EXPECT_EQ(Parsed("a\\bin99999999999999 xy").target.text, "a");
}

TEST(RtfParser, PreprocessFalseReadsNothing)
{
    RtfParser parser;
    RtfRecorder target;
    target.acceptPreprocess = false;
    platform::BinaryStream in("abc");
    parser.Parse(in, target);
    EXPECT_EQ(target.events, QStringList({ "pre" }));
    EXPECT_EQ(in.Position(), 0);
}

TEST(RtfParser, CancelKeepsWhatWasWritten)
{
    RtfParser parser;
    RtfRecorder target;
    int asked = 0;
    parser.userCancel = [&] { return ++asked == 4; };
    platform::BinaryStream in("abcdef");
    parser.Parse(in, target);
    EXPECT_EQ(target.text, "abc");
    EXPECT_EQ(target.events.last(), "post");
}

namespace {

struct Bar : RtfProgress {
    int maximum = -1;
    QList<int> values;
    void SetMaximum(int m) override { maximum = m; }
    void SetValue(int v) override { values << v; }
};

} // namespace

TEST(RtfParser, ProgressMovesByHundredths)
{
    for (int length : { 50, 250 }) {
        RtfParser parser;
        RtfRecorder target;
        Bar bar;
        parser.SetProgressBar(&bar);
        platform::BinaryStream in(QByteArray(length, 'x'));
        parser.Parse(in, target);
        EXPECT_EQ(bar.maximum, 100);
        if (length < 100)
            EXPECT_TRUE(bar.values.isEmpty());
        else
            EXPECT_EQ(bar.values.size(), 125); // a step of 2 bytes
    }
}

// ---- the dispatch

TEST(RtfParser, EveryWordHandsTheTargetAStateCopy)
{
    Parsed p("\\pard\\nosuchword12\\qc{\\*\\skipped x}\\b x");
    EXPECT_EQ(p.target.count("state"), 5);
    EXPECT_EQ(p.target.text, "x");
    // The copies are independent of later changes.
    EXPECT_FALSE(p.target.states[3].bold);
    EXPECT_TRUE(p.target.states[4].bold);
}

namespace {

struct WordCase {
    const char* rtf;
    QString text;
    std::function<bool(const RtfState&)> check;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.rtf; }

class ControlWords : public ::testing::TestWithParam<WordCase> {};

const auto any = [](const RtfState&) { return true; };

} // namespace

TEST_P(ControlWords, GiveTextAndState)
{
    const WordCase c = GetParam();
    Parsed p(QByteArray(c.rtf));
    EXPECT_EQ(p.target.text, c.text);
    EXPECT_TRUE(c.check(p.state()));
}

INSTANTIATE_TEST_SUITE_P(Formatting, ControlWords, ::testing::Values(
    WordCase { "\\b x", "x", [](const RtfState& s) { return s.bold; } },
    WordCase { "\\b\\b0", "", [](const RtfState& s) { return !s.bold; } },
    WordCase { "\\b\\b2", "", [](const RtfState& s) { return !s.bold; } },
    WordCase { "\\B", "", [](const RtfState& s) { return s.bold; } },
    WordCase { "\\i", "", [](const RtfState& s) { return s.italic; } },
    WordCase { "\\ul\\ul0", "", [](const RtfState& s) { return !s.underline; } },
    WordCase { "\\ul\\ulnone", "", [](const RtfState& s) { return !s.underline; } },
    WordCase { "\\uldb0", "", [](const RtfState& s) { return s.underline; } },
    WordCase { "\\uld", "", [](const RtfState& s) { return s.underline; } },
    WordCase { "\\ulw", "", [](const RtfState& s) { return s.underline; } },
    WordCase { "\\outl\\shad", "", [](const RtfState& s) { return s.outline && s.shadow; } },
    WordCase { "\\caps\\scaps", "", [](const RtfState& s) { return s.capitals && s.smallcapitals; } },
    WordCase { "\\fs24", "", [](const RtfState& s) { return s.textsize == 12; } },
    WordCase { "\\fs21", "", [](const RtfState& s) { return s.textsize == 10.5; } },
    WordCase { "\\fs", "", [](const RtfState& s) { return s.textsize == 0.5; } },
    WordCase { "\\expnd-4", "", [](const RtfState& s) { return s.expanded == -1; } },
    WordCase { "\\expnd", "", [](const RtfState& s) { return s.expanded == 0.25; } },
    WordCase { "\\b\\i\\fs28\\PLAIN", "", [](const RtfState& s) { return s.textsize == 14 && !s.bold && !s.italic; } },
    WordCase { "\\f2", "", [](const RtfState& s) { return s.font == "System" && s.encoding == 1280; } },
    WordCase { "{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\cb2", "",
               [](const RtfState& s) { return s.foregroundcolor == QColor(255, 0, 0) && s.backgroundcolor == QColor(255, 0, 0); } },
    // Struck, raised and lowered text keeps its look.
    WordCase { "\\strike x", "x", [](const RtfState& s) { return s.strike; } },
    WordCase { "\\strike\\strike0", "", [](const RtfState& s) { return !s.strike; } },
    WordCase { "\\striked1", "", [](const RtfState& s) { return s.strike; } },
    WordCase { "\\super", "", [](const RtfState& s) { return s.script == 1; } },
    WordCase { "\\sub", "", [](const RtfState& s) { return s.script == -1; } },
    WordCase { "\\super\\nosupersub", "", [](const RtfState& s) { return s.script == 0; } },
    WordCase { "\\up6", "", [](const RtfState& s) { return s.script == 1; } },
    WordCase { "\\dn4", "", [](const RtfState& s) { return s.script == -1; } },
    WordCase { "\\up6\\up0", "", [](const RtfState& s) { return s.script == 0; } },
    WordCase { "\\strike\\super\\v\\plain\\lang1033 x", "x",
               [](const RtfState& s) { return !s.strike && s.script == 0 && !s.hidden; } },
    // Hidden text and a tracked deletion are no text; an insertion is.
    WordCase { "kit{\\v Ipnnceoid} is", "kit is", any },
    WordCase { "Maya {\\deleted\\revauthdel1 rarely }{\\revised\\revauth1 always }reads", "Maya always reads", any },
    WordCase { "\\v a\\v0 b", "b", any },
    WordCase { "{\\deleted\\'e9\\u8220?\\tab\\emdash}x", "x", any },
    WordCase { "\\pard\\qc centred", "centred", any }));

INSTANTIATE_TEST_SUITE_P(Characters, ControlWords, ::testing::Values(
    WordCase { "\\emdash\\endash\\bullet", QString::fromUtf16(u"\u2014\u2013\u2022"), any },
    WordCase { "\\lquote\\rquote\\ldblquote\\rdblquote", QString::fromUtf16(u"\u2018\u2019\u201C\u201D"), any },
    WordCase { "a\\tab b", "a b", any },
    WordCase { "\\page\\sect\\column\\-\\:\\chpgn", "", any },
    // A section ends its paragraph, unless a paragraph mark did.
    WordCase { "clues.\\sect In maths", "clues.\rIn maths", any },
    WordCase { "clues.\\par\\sect\\sectd In maths", "clues.\rIn maths", any },
    // A paragraph of hidden or deleted text only is hidden whole; one with text shown keeps its mark.
    WordCase { "a\\par{\\v teacher note only}\\par b", "a\rb", any },
    WordCase { "a\\par{\\deleted gone}\\par{\\v x}b\\par c", "a\rb\rc", any },
    WordCase { "a{\\v note\\par}b", "ab", any },
    // A no-break space and hyphen are shown as such; wide spaces as spaces.
    WordCase { "\\~\\_\\emspace\\enspace\\qmspace", QString::fromUtf16(u"\u00A0\u2011   "), any },
    WordCase { "\\{\\}\\\\", "{}\\", any },
    // Table cells apart as a tab is written, each row its own paragraph, a cell's last paragraph
    // mark none.
    WordCase { "\\intbl a\\cell b\\par\\cell\\cell c\\cell\\row d", "a b  c\rd", any },
    // A backslash before a line end is a paragraph mark.
    WordCase { "a\\\r\nb\\\nc", "a\rb\rc", any },
    WordCase { "\\u8220\\'93", QString::fromUtf16(u"\u201C"), any },
    // One substitute follows each \u unless \uc says otherwise: a character, an escape
    // or a control word, never a brace.
    WordCase { "\\u8220?x", QString::fromUtf16(u"\u201Cx"), any },
    WordCase { "\\uc0\\u8220?", QString::fromUtf16(u"\u201C?"), any },
    WordCase { "\\uc0\\u945 \\uc0\\u946 .", QString::fromUtf16(u"\u03B1\u03B2."), any },
    WordCase { "\\uc2\\u8220\\'93\\'94x", QString::fromUtf16(u"\u201Cx"), any },
    WordCase { "\\uc2\\u8220\r\n??x", QString::fromUtf16(u"\u201Cx"), any },
    // The count belongs to the group that sets it.
    WordCase { "{\\uc0 a\\u8220 }\\u8221?x", QString::fromUtf16(u"a\u201C\u201Dx"), any },
    WordCase { "{\\uc2 \\u8220??}\\u8221?xy", QString::fromUtf16(u"\u201C\u201Dxy"), any },
    WordCase { "{\\u8220}x", QString::fromUtf16(u"\u201Cx"), any },
    WordCase { "\\u8220\\par x", QString::fromUtf16(u"\u201Cx"), any },
    WordCase { "\\u8220\\u8221", QString::fromUtf16(u"\u201C"), any },
    WordCase { "\\u-3913\\'b7", QString::fromUtf16(u"\u2022"), any },
    WordCase { "\\u55357\\'3f\\u56832\\'3f", QString::fromUcs4(U"\U0001F600"), any },
    WordCase { "\\u8220", QString::fromUtf16(u"\u201C"), any }));

// Every script as its font's character set gives it, in one-byte and two-byte code pages (a
// two-byte character's second byte may be a plain character), and the signs of the symbol fonts
// as the writer saw them.
INSTANTIATE_TEST_SUITE_P(Scripts, ControlWords, ::testing::Values(
    WordCase { "{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1 \\'83o\\'81[\\'83W\\'83\\'87\\'83\\'93",
               QString::fromUtf8("バージョン"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset134 SimSun;}}\\f1 \\'d6\\'d0\\'ce\\'c4", QString::fromUtf8("中文"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset136 MingLiU;}}\\f1 \\'a4\\'a4\\'a4\\'e5", QString::fromUtf8("中文"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset129 Batang;}}\\f1 \\'c7\\'d1\\'b1\\'b9", QString::fromUtf8("한국"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset161 Arial Greek;}}\\f1 \\'e1\\'e2", QString::fromUtf8("αβ"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset162 Arial Tur;}}\\f1 \\'f0\\'fe", QString::fromUtf8("ğş"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset177 David;}}\\f1 \\'f9\\'ec\\'e5\\'ed", QString::fromUtf8("שלום"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset178 Arial;}}\\f1 \\'d3\\'e1\\'c7\\'e3", QString::fromUtf8("سلام"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset186 Arial Baltic;}}\\f1 \\'e0\\'e8", QString::fromUtf8("ąč"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2",
               QString::fromUtf8("Привет"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset222 Tahoma;}}\\f1 \\'ca\\'c7\\'d1\\'ca\\'b4\\'d5", QString::fromUtf8("สวัสดี"), any },
    WordCase { "{\\fonttbl{\\f1\\fcharset238 Arial CE;}}\\f1 \\'e1rv\\'edzt\\'fbr\\'f5", QString::fromUtf8("árvíztűrő"), any },
    // The default font's script holds from the start.
    WordCase { "\\ansi\\deff1{\\fonttbl{\\f1\\fcharset204 Arial Cyr;}}\\'c0", QString::fromUtf8("А"), any },
    // A file naming no character set is Windows Latin 1.
    WordCase { "{\\rtf1 Well done\\'85 \\'93yes\\'94}", QString::fromUtf8("Well done… “yes”"), any },
    // Symbol's letters and signs, as bytes and as its private-use characters.
    WordCase { "{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Symbol;}}Angles {\\f2 abc} and {\\f2 \\'b7\\'b3\\'a5\\u61623\\'3f}",
               QString::fromUtf8("Angles αβχ and •≥∞•"), any },
    WordCase { "{\\fonttbl{\\f2\\fcharset2 Symbol;}}\\f2 \\'f0\\'60", QString::fromUtf8("••"), any },
    // Wingdings' bullets; a sign without a sound letter is a bullet.
    WordCase { "{\\fonttbl{\\f3\\fcharset2 Wingdings;}}\\f3 \\'a7\\'d8\\'fcn\\'41", QString::fromUtf8("▪➢✔■•"), any },
    WordCase { "{\\fonttbl{\\f3\\fnil Wingdings;}}\\f3 \\u61607\\'3f\\u61656\\'3f", QString::fromUtf8("▪➢"), any },
    // A list's bullet whose font is in the list table: Symbol's round one, Wingdings' square.
    WordCase { "{\\listtext\\pard\\plain \\u61623\\'3f\\tab}a\\par{\\listtext\\pard\\plain \\u61607\\'3f\\tab}b",
               QString::fromUtf8("• a\r▪ b"), any },
    // Symbol's letters stand in the font around them, whatever character set the table gives it.
    WordCase { "{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset0\\fprq0\\fttruetype Symbol;}}\\f0 Angles {\\f1 abc}", QString::fromUtf8("Angles αβχ"),
               [](const RtfState& s) { return s.symbolfont == RtfState::SymbolFont::None; } },
    // The Unicode part of a text given twice.
    WordCase { "[{\\upr{\\f0 G}{\\*\\ud{\\u915?}}}]", QString::fromUtf8("[Γ]"), any },
    WordCase { "{\\upr{G} {\\*\\ud {\\u915 ?}}}x", QString::fromUtf8("Γx"), any },
    WordCase { "{\\upr{G}{\\*\\bkmkstart u}}x", QString::fromUtf8("Gx"), any }));

INSTANTIATE_TEST_SUITE_P(Destinations, ControlWords, ::testing::Values(
    WordCase { "{\\*\\foo x}y", "y", any },
    // A field shows its result, never its instruction.
    WordCase { "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt B}}y", "By", any },
    WordCase { "{\\field{\\fldinst HYPERLINK x}{\\*\\fldrslt B}}y", "By", any },
    WordCase { "{\\header h}{\\footerr f}y", "y", any },
    WordCase { "{\\pict\\wmetafile8 0a0b}y", "y", any },
    WordCase { "{\\pict\\jpegblip 0a}y", "y", any },
    // A group passed over takes its formatting with it.
    WordCase { "{\\b a{\\*\\listtag0}}y", "ay", [](const RtfState& s) { return !s.bold; } },
    WordCase { "{\\i a{\\pict 0a}}y", "ay", [](const RtfState& s) { return !s.italic; } },
    WordCase { "{\\info{\\title T}{\\author A}}y", "y", any },
    WordCase { "{\\xe x}{\\tc t}{\\object o}y", "y", any },
    WordCase { "{\\stylesheet{\\s1 Name;}}y", "y", any }));

TEST(RtfParser, DatesAndTimes)
{
    const QLocale locale = QLocale::system();
    EXPECT_EQ(Parsed("\\chdate").target.text, locale.toString(QDate::currentDate(), QLocale::LongFormat));
    EXPECT_EQ(Parsed("\\chdpl").target.text, locale.toString(QDate::currentDate(), QLocale::LongFormat));
    EXPECT_EQ(Parsed("\\chdpa").target.text, locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_FALSE(Parsed("\\chtime").target.text.isEmpty());
}

TEST(RtfParser, HeaderWords)
{
    EXPECT_EQ(Parsed("\\rtf").parser.rtfversion, 1);
    EXPECT_EQ(Parsed("\\rtf1").parser.rtfversion, 1);
    EXPECT_EQ(Parsed("\\ansi").state().encoding, 1280);
    EXPECT_EQ(Parsed("\\ansi\\mac5").state().encoding, 0);
    EXPECT_EQ(Parsed("\\ansicpg1251").state().encoding, 1282);
    EXPECT_EQ(Parsed("\\ansicpg1251\\deflang1033").state().encoding, 1282);
}

TEST(RtfParser, FontTableSetsTheDefaultFont)
{
    Parsed p("{\\rtf1\\deff0{\\fonttbl{\\f0\\fnil Helvetica;}}x");
    EXPECT_EQ(p.parser.StackDepth(), 3); // the table's own group stays on the stack
    ASSERT_TRUE(p.parser.fonttable);
    EXPECT_EQ(p.state().font, p.parser.fonttable->getfont(0));

    // A default font the table lacks gives the name for a missing font.
    EXPECT_EQ(Parsed("\\deff7{\\fonttbl{\\f0 Helvetica;}}").state().font, "System");
    // A \deff after the table changes nothing.
    Parsed late("{\\fonttbl{\\f0 A;}{\\f3 B;}}\\deff3 ");
    EXPECT_EQ(late.state().font, late.parser.fonttable->getfont(0));
}

TEST(RtfParser, FontWordChoosesNameAndCodePage)
{
    Parsed p("\\ansi{\\fonttbl{\\f0\\fcharset204 Cyr;}{\\f1\\fcharset77 Mac;}{\\f2 NoSet;}}"
             "\\f0\\'c0\\f1\\'d2\\ansicpg1251\\f2\\'c0\\f9\\'c0");
    // Charset 204 is Cyrillic; 77 is Mac Roman; none leaves the encoding; a missing font is
    // charset 0 (Windows Latin 1).
    EXPECT_EQ(p.target.text, QString::fromUtf16(u"\u0410\u201C\u0410\u00C0"));
}

TEST(RtfParser, EscapesInSeveralCodePages)
{
    EXPECT_EQ(Parsed("\\ansi\\'93quoted\\'94 caf\\'e9").target.text, QString::fromUtf16(u"\u201Cquoted\u201D caf\u00E9"));
    EXPECT_EQ(Parsed("\\mac\\'d2x\\'d3 \\'8e").target.text, QString::fromUtf16(u"\u201Cx\u201D \u00E9"));
    EXPECT_EQ(Parsed("\\ansi\\ansicpg1250\\'9a\\'e8").target.text, QString::fromUtf16(u"\u0161\u010D"));
    EXPECT_EQ(Parsed("\\ansi\\ansicpg1253\\'e1\\'e2").target.text, QString::fromUtf16(u"\u03B1\u03B2"));
    EXPECT_EQ(Parsed("\\ansi\\ansicpg866\\'80").target.text, QString::fromUtf16(u"\u0410"));
    // Two-byte code pages: a lead byte waits for its second byte.
    EXPECT_EQ(Parsed("\\ansi\\ansicpg932\\'82\\'a0\\'82\\'a2").target.text, QString::fromUtf16(u"\u3042\u3044"));
    EXPECT_EQ(Parsed("\\ansi\\ansicpg936\\'d6\\'d0\\'ce\\'c4").target.text, QString::fromUtf16(u"\u4E2D\u6587"));
    EXPECT_EQ(Parsed("{\\fonttbl{\\f0\\fcharset136 B;}}\\f0\\'a4\\'a4").target.text, QString::fromUtf16(u"\u4E2D"));
    // Raw bytes of the document decode as its escapes do.
    EXPECT_EQ(Parsed("\\ansi\\ansicpg932 \x82\xa0" "a").target.text, QString::fromUtf16(u"\u3042a"));
    EXPECT_EQ(Parsed("\\ansi caf\xe9").target.text, QString::fromUtf16(u"caf\u00E9"));
    // A lead byte cut off by a control word is dropped.
    EXPECT_EQ(Parsed("\\ansi\\ansicpg932\\'82\\par x").target.text, "\rx");
}

TEST(RtfParser, ColourWithoutTableFails)
{
    for (const char* rtf : { "\\cf1 x", "\\cb1 x" }) {
        OpenParser parser;
        RtfRecorder target;
        platform::BinaryStream in(rtf);
        EXPECT_THROW(parser.Parse(in, target), platform::NilObjectException);
        EXPECT_EQ(target.count("post"), 0);
    }
}

TEST(RtfParser, UnclosedFontTableFails)
{
    OpenParser parser;
    RtfRecorder target;
    platform::BinaryStream in("{\\rtf1 a{\\fonttbl{\\f0 Times;}");
    EXPECT_THROW(parser.Parse(in, target), platform::NilObjectException);
    EXPECT_FALSE(parser.fonttable);
    EXPECT_EQ(target.text, "a");
}

TEST(RtfParser, UnclosedColourTableAndGroupsEndNormally)
{
    Parsed colours("{\\colortbl;\\red255;");
    EXPECT_TRUE(colours.parser.colortable);
    EXPECT_EQ(colours.target.count("post"), 1);
    Parsed groups("{{{{x");
    EXPECT_EQ(groups.target.text, "x");
    EXPECT_EQ(groups.target.count("post"), 1);
}

// ---- styles

TEST(RtfParser, StylesApplyTheirBaseFirst)
{
    Parsed p("{\\stylesheet{\\s1\\fs40 Base;}{\\s2\\sbasedon1\\b Child;}{\\s2\\i Dup;}}\\s2 x");
    EXPECT_TRUE(p.state().bold);
    EXPECT_FALSE(p.state().italic); // the first of two entries with one number
    EXPECT_EQ(p.state().textsize, 20);
    EXPECT_EQ(p.parser.stylesheets.size(), 3u);

    Parsed self("{\\stylesheet{\\s5\\sbasedon5\\b Self;}}\\s5\\s99 x");
    EXPECT_TRUE(self.state().bold);
    EXPECT_EQ(self.target.count("state"), 4); // stylesheet, b, s5, s99
}

TEST(RtfParser, BasedOnLoopsEnd)
{
    Parsed loop("{\\stylesheet{\\s1\\sbasedon2\\b A;}{\\s2\\sbasedon3\\i B;}{\\s3\\sbasedon1\\ul C;}}\\s1 x");
    EXPECT_TRUE(loop.state().bold && loop.state().italic && loop.state().underline);
    EXPECT_EQ(loop.target.text, "x");
}

namespace {

struct CountingTarget : RtfTarget {
    qint64 states = 0;
    QString text;
    void SetState(RtfState) override { ++states; }
    void Write(const QString& t) override { text += t; }
    bool Preprocess() override { return true; }
    bool Postprocess() override { return true; }
    void Export(RtfTarget&) override {}
};

} // namespace

TEST(RtfParser, ApplyingStylesStaysLinear)
{
    // A big style applied many times would replay 25 million words; the replay stops at a
    // budget tied to the length of the input.
    QByteArray words;
    for (int i = 0; i < 5000; ++i)
        words += "\\b\\i";
    QByteArray body;
    for (int i = 0; i < 5000; ++i)
        body += "\\s1";
    RtfParser parser;
    CountingTarget target;
    platform::BinaryStream in("{\\stylesheet{\\s1" + words + " Big;}}" + body + " x");
    parser.Parse(in, target);
    EXPECT_EQ(target.text, "x");
    EXPECT_GT(target.states, 100'000);
    EXPECT_LT(target.states, 2'000'000);
}

TEST(RtfParser, TestDumpsTheTables)
{
    Parsed p("{\\fonttbl{\\f1\\froman Times;}}{\\colortbl;\\red255\\green0\\blue10;}"
             "{\\stylesheet{\\s1\\b\\fs20 Head;}}");
    p.target.text.clear();
    p.parser.Test();
    EXPECT_EQ(p.target.text, "\r\rFonttable\r1 froman Times\r\r\rColortable\rFF000A\rFF000A\r"
                             "\r\rStylesheets\r1 Head1\rb\rfs\r\r\rEncoding ansi");
}

// ---- hostile input

TEST(RtfParser, DeepNestingIsCheap)
{
    const int depth = 200'000;
    Parsed p(QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + "y");
    EXPECT_EQ(p.target.text, "xy");
    EXPECT_FALSE(p.state().bold);
    Parsed open(QByteArray(depth, '{') + "{\\i z");
    EXPECT_EQ(open.parser.StackDepth(), depth + 2);
}

TEST(RtfParser, ManySkippedGroupsKeepTheTextFlowing)
{
    QByteArray rtf = "{\\rtf1";
    for (int i = 0; i < 100000; ++i)
        rtf += "{\\*\\x}";
    Parsed p(rtf + "{\\b a}b}");
    EXPECT_EQ(p.target.text, "ab");
    EXPECT_FALSE(p.target.states.back().bold);
}
