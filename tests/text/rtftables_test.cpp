/*
 * Checks the three tables in the head of an RTF document: fonts, colours and style sheet entries.
 * Each section has a helper that feeds a parser the bytes after the table's or entry's opening
 * words and can report where the stream stopped, which must be just behind the closing brace, so
 * that the text that follows is read from its first byte. Fonts and colours are also built by hand
 * and written back as RTF. A style entry instead keeps its control words and replays them through
 * a parser.
 */
#include "rtf_recorder.h"
#include "text/rtfcolor.h"
#include "text/rtffont.h"
#include "text/rtfstylesheet.h"
#include <gtest/gtest.h>

// ---- font table

namespace {

// The group passed in lacks "{\fonttbl" but holds the brace that closes it. The installed fonts
// are a fixed list, so the substitutes that getfont picks do not depend on the machine.
RtfFont readFonts(const QByteArray& group, qint64* position = nullptr, bool* closed = nullptr)
{
    RtfFont table;
    table.installedFonts = QStringList { "Times New Roman", "helvetica", "Geneva" };
    platform::BinaryStream in(group);
    const bool ok = table.parse(in);
    if (closed)
        *closed = ok;
    if (position)
        *position = in.Position();
    return table;
}

} // namespace

TEST(RtfFont, ReadsGroupedAndFlatTablesAlike)
{
    // The same two fonts come once in a group each and once in a row without groups. The "text"
    // added behind the table must stay unread, hence the check of the position against the table's
    // own size.
    for (const QByteArray& table :
         { QByteArray("{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss Helvetica;}}"),
           QByteArray("\\f0\\froman\\fcharset0 Times New Roman;\\f1\\fswiss Helvetica;}") }) {
        qint64 pos = 0;
        bool closed = false;
        RtfFont fonts = readFonts(table + "text", &pos, &closed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(pos, table.size());
        ASSERT_EQ(fonts.count(), 2);
        // Entries count from 1 and are apart from the font's own number: entry 1 holds \f0 here. A
        // font without \fcharset has the charset -1, which differs from a written 0.
        EXPECT_EQ(fonts.id[1], 0);
        EXPECT_EQ(fonts.charset[1], 0);
        EXPECT_EQ(fonts.family[1], "froman");
        EXPECT_EQ(fonts.name[1], "Times New Roman");
        EXPECT_EQ(fonts.id[2], 1);
        EXPECT_EQ(fonts.charset[2], -1);
        EXPECT_EQ(fonts.family[2], "fswiss");
        EXPECT_EQ(fonts.name[2], "Helvetica");
    }
}

TEST(RtfFont, NestedGroupsAndNames)
{
    // A panose group between the charset and the name is skipped whole.
    RtfFont a = readFonts("{\\f0\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman;}}");
    EXPECT_EQ(a.name[1], "Times New Roman");
    // An alternative-name group before the ";" leaves the name.
    RtfFont b = readFonts("{\\f3\\fswiss Arial{\\*\\falt Arimo};}}");
    EXPECT_EQ(b.name[1], "Arial");
    // Arial is not installed, so its family \fswiss decides: Helvetica, found although the
    // installed list has it in small letters.
    EXPECT_EQ(b.getfont(3), "Helvetica");
    // Two blanks after a word: the name keeps one.
    RtfFont c = readFonts("{\\f0\\froman  Times New Roman;}}");
    EXPECT_EQ(c.name[1], " Times New Roman");
    EXPECT_EQ(c.getfont(0), "System"); // no fallback "Times" installed
    // A name with an escape keeps its letter.
    RtfFont d = readFonts("{\\f0 Caf\\'e9 Sans;}}");
    EXPECT_EQ(d.name[1], QString::fromUtf8("Café Sans"));
    bool closed = true;
    // The brace here closes only the font's own group; the table's is missing, so parse reports
    // false.
    readFonts("{\\f0 Times;}", nullptr, &closed);
    EXPECT_FALSE(closed);
}

TEST(RtfFont, Lookups)
{
    // Number 0 is given twice, to find out which entry a lookup takes.
    RtfFont fonts = readFonts("{\\f0\\froman TIMES NEW ROMAN;}{\\f1\\fswiss Missing;}{\\f2\\fdecor Gone;}"
                              "{\\f0\\fnil Second;}}");
    EXPECT_EQ(fonts.getfont(0), "TIMES NEW ROMAN"); // installed in another case: as the table has it
    EXPECT_EQ(fonts.getfont(1), "Helvetica");
    EXPECT_EQ(fonts.getfont(2), "System");
    EXPECT_EQ(fonts.getfont(9), "System");
    // An unknown number gives charset 0, while a known font that names none gives -1.
    EXPECT_EQ(fonts.getcharset(9), 0);
    EXPECT_EQ(fonts.getcharset(1), -1);
    EXPECT_EQ(fonts.namefor(0), "TIMES NEW ROMAN"); // the first of two with one number
    // Names are compared without regard to case. A name not found gives 0, which is also the
    // number of a real font in this table.
    EXPECT_EQ(fonts.getid("gone"), 2);
    EXPECT_EQ(fonts.getid("nothing"), 0);
}

TEST(RtfFont, BuildsAndWritesATable)
{
    RtfFont fonts;
    EXPECT_EQ(fonts.getstring(), "{\\fonttbl}");
    // addfont numbers from 1 and takes the family from the name: Times is \froman, courier in
    // small letters \fmodern, and Geneva falls to \fnil.
    fonts.addfont("Times");
    fonts.addfont("Geneva");
    EXPECT_EQ(fonts.getstring(), "{\\fonttbl{\\f1\\froman Times;}{\\f2\\fnil Geneva;}}");
    RtfFont courier;
    courier.addfont("courier");
    EXPECT_EQ(courier.family[1], "fmodern");
    EXPECT_EQ(courier.id[1], 1);
    // The charset is written ahead of the family, whatever their order was when read, and only
    // where the font has one.
    EXPECT_EQ(readFonts("{\\f5\\fnil\\fcharset77 Geneva;}}").getstring(), "{\\fonttbl{\\f5\\fcharset77\\fnil Geneva;}}");
}

// ---- colour table

namespace {

RtfColor readColours(const QByteArray& group, qint64* position = nullptr)
{
    RtfColor table;
    platform::BinaryStream in(group);
    // Unlike the font table's, this parse also succeeds when the stream ends inside the table.
    // EXPECT is needed here, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(table.parse(in));
    if (position)
        *position = in.Position();
    return table;
}

} // namespace

TEST(RtfColor, ReadsEntriesWithCarriedComponents)
{
    qint64 pos = 0;
    RtfColor t = readColours(";\\red255\\green0\\blue0;}after", &pos);
    EXPECT_EQ(pos, 23);
    // The first ";" ends the empty entry 0, the second stores entry 1, and the closing brace
    // stores one more from the components carried over, so both are red.
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.getcolor(1), QColor(255, 0, 0));
    EXPECT_EQ(t.getcolor(2), QColor(255, 0, 0));
    for (int n : { 0, 3, -1 })
        EXPECT_EQ(t.getcolor(n), QColor(0, 0, 0));

    // Only green is written for entry 2; red 255 and blue 0 carry over from entry 1.
    EXPECT_EQ(readColours(";\\red255\\green0\\blue0;\\green255;}").getcolor(2), QColor(255, 255, 0));
    // What stands before the first ";" is not stored, but its red 10 carries into entry 1.
    EXPECT_EQ(readColours("\\red10;\\green20;}").getcolor(1), QColor(10, 20, 0)); // no empty first entry
    // A word without a number counts as 1.
    EXPECT_EQ(readColours(";\\red;}").getcolor(1), QColor(1, 0, 0));
    EXPECT_EQ(readColours(";{\\red255;}\\blue9;}").getcolor(1), QColor(0, 0, 9));
    // Components are held within 0 to 255: 999 becomes 255 and -5 becomes 0.
    EXPECT_EQ(readColours(";\\red999\\green-5\\blue2147483647;}").getcolor(1), QColor(255, 0, 255));
    EXPECT_EQ(readColours(";\\red5;\\red6").count(), 1); // the stream ends inside the table
    EXPECT_EQ(readColours("").count(), 0);
}

TEST(RtfColor, BuildsAndWritesATable)
{
    RtfColor t;
    EXPECT_EQ(t.getstring(), "{\\colortbl;}");
    t.addcolor(QColor(255, 0, 0));
    t.addcolor(QColor(0, 0, 255));
    t.addcolor(QColor(255, 0, 0));
    // Equal colours keep their separate places, and getid gives the first, 1 and not 3. An absent
    // colour gives 0, which getcolor reads as black.
    EXPECT_EQ(t.getid(QColor(255, 0, 0)), 1);
    EXPECT_EQ(t.getid(QColor(0, 255, 0)), 0);
    EXPECT_EQ(t.getstring(), "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}");
}

// ---- style sheet entries

namespace {

RtfStylesheet readEntry(const QByteArray& group, qint64* position = nullptr)
{
    RtfStylesheet entry;
    platform::BinaryStream in(group);
    entry.Parse(in);
    if (position)
        *position = in.Position();
    return entry;
}

} // namespace

TEST(RtfStylesheet, NewEntry)
{
    const RtfStylesheet e;
    EXPECT_EQ(e.id, 222);
    EXPECT_EQ(e.sbasedon, 222);
    EXPECT_EQ(e.snext, -1);
    EXPECT_TRUE(e.commands.empty());
    EXPECT_TRUE(e.label.isEmpty());
}

TEST(RtfStylesheet, ReadsNumberBaseWordsAndName)
{
    qint64 pos = 0;
    const QByteArray group = "\\s2\\sbasedon1\\snext2\\ql\\li720\\b\\fs28 heading 2;}";
    const RtfStylesheet e = readEntry(group + "x", &pos);
    EXPECT_EQ(pos, group.size());
    EXPECT_EQ(e.id, 2);
    EXPECT_EQ(e.sbasedon, 1);
    EXPECT_EQ(e.snext, 2);
    // The number, base and next style go to their own fields. The remaining words go to two lists
    // that run in step, so parameters[1], 720, belongs to "li"; a bare word gets 1.
    EXPECT_EQ(e.commands, (std::vector<QByteArray> { "ql", "li", "b", "fs" }));
    EXPECT_EQ(e.parameters, (std::vector<int> { 1, 720, 1, 28 }));
    EXPECT_EQ(e.label, "heading 2");

    const RtfStylesheet zero = readEntry("\\sbasedon0\\snext15 Normal;}");
    // A base of 0 is a real value and must not be taken for an entry without a base, which keeps
    // 222.
    EXPECT_EQ(zero.sbasedon, 0);
    EXPECT_EQ(zero.snext, 15);
    EXPECT_EQ(zero.id, 222);
}

TEST(RtfStylesheet, IgnorableParts)
{
    qint64 pos = 0;
    const QByteArray characterStyle = "\\*\\cs10\\b Strong;}";
    const RtfStylesheet skipped = readEntry(characterStyle + "rest", &pos);
    // A starred entry is dropped but still read to its closing brace, or the next entry would
    // start in the middle of it.
    EXPECT_EQ(pos, characterStyle.size());
    EXPECT_TRUE(skipped.commands.empty());
    EXPECT_EQ(skipped.id, 222);
    EXPECT_TRUE(skipped.label.isEmpty());

    const RtfStylesheet keyed = readEntry("\\s3\\b{\\*\\keycode \\shift\\ctrl n}\\i Keyed;}");
    EXPECT_EQ(keyed.commands, (std::vector<QByteArray> { "b", "i" }));
    EXPECT_EQ(keyed.label, "Keyed");

    const RtfStylesheet escaped = readEntry("\\s4 Caf\\'e9 style;}");
    EXPECT_EQ(escaped.commands, (std::vector<QByteArray> { "'" }));
    EXPECT_EQ(escaped.parameters, (std::vector<int> { 0xe9 }));
    EXPECT_EQ(escaped.label, "style"); // blanks outside the name are skipped

    // Binary data is passed over whole, braces in it included.
    const QByteArray binary = "\\s5\\bin3 }{;\\b Bin;}";
    const RtfStylesheet bin = readEntry(binary + "rest", &pos);
    EXPECT_EQ(pos, binary.size());
    EXPECT_EQ(bin.id, 5);
    EXPECT_EQ(bin.commands, (std::vector<QByteArray> { "b" }));
    EXPECT_EQ(bin.label, "Bin");
}

TEST(RtfStylesheet, ApplyReplaysThroughTheDispatch)
{
    OpenParser parser;
    RtfRecorder target;
    parser.currenttarget = &target;
    // Two words are kept, so the recorder counts two state changes; \s1 is not replayed. Font
    // sizes in RTF are half points, so \fs28 gives 14.
    readEntry("\\s1\\b\\fs28 Big;}").Apply(parser);
    EXPECT_TRUE(parser.CurrentState().bold);
    EXPECT_EQ(parser.CurrentState().textsize, 14);
    EXPECT_EQ(target.count("state"), 2);

    // An entry without formatting words replays nothing, so the count stays at 2.
    readEntry("\\s1 Empty;}").Apply(parser);
    EXPECT_EQ(target.count("state"), 2);
}
