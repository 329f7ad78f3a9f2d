/*
 * Reads lines of RTF as word processors write them into a QTextDocument and compares the text, and
 * often the formatting, with what must be shown. A case passes through RtfForm::Read, then
 * RtfForm::Write, then Read again; the second document must show the same text, and a second Write
 * must give the same bytes. The tables of cases run through one test body, while files with 8-bit
 * text, a whole letter and date fields have tests of their own. The date test sets a program-wide
 * clock and must clear it again.
 */
#include "platform/clock.h"
#include "support/support.h"
#include "text/edittext.h"
#include "text/rtfform.h"
#include <QRegularExpression>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The document's text as the editor holds it: a line per paragraph, a line break inside one
// shown as "|", every other character as it is.
QString shownText(const QTextDocument& doc)
{
    // b.text() is a copy, so the replacement leaves the document alone. toPlainText would not do
    // here, because it turns no-break spaces into plain ones. An empty last paragraph shows as a
    // "\n" at the end of the joined text.
    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        paragraphs.append(b.text().replace(QChar::LineSeparator, u'|'));
    return paragraphs.join(u'\n');
}

// The text of every run that has the style.
QString styledText(const QTextDocument& doc, const std::function<bool(const QTextCharFormat&)>& styled)
{
    // The "/" behind each run keeps neighbours apart: "2/3/" means two runs, where "23/" would be
    // one.
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (styled(it.fragment().charFormat()))
                out += it.fragment().text() + u'/';
    return out;
}

// Builds the expected tab stops from the unit RTF uses. A twip is 1/1440 inch, and at 96 pixels to
// the inch 15 twips make a pixel, so \tx2268 becomes 151.2. Dividing by 15.0 keeps that fraction,
// which a division of ints would lose.
QList<QTextOption::Tab> stops(std::initializer_list<std::pair<int, QTextOption::TabType>> twips)
{
    QList<QTextOption::Tab> out;
    for (const auto& [at, type] : twips)
        out.append(QTextOption::Tab(at / 15.0, type));
    return out;
}

// One fault of words lost or added between a word processor and the editor: a line of RTF as
// LibreOffice, AbiWord or pandoc write it, the text the word processor shows for it, and what
// else must hold of the document read, and of the stored text read back.
struct WordsCase {
    const char* name;
    const char* rtf; // the body, inside "{\rtf1\ansi\ansicpg1252 ...}"
    // A tab stands between table cells, "\n" between paragraphs and "|" for a line break inside
    // one.
    const char* shown;
    // Left empty by cases in which the text says enough. It runs on the document read and again on
    // the reopened one, so it may only ask for what survives the store.
    std::function<void(const QTextDocument&)> check = {};
};

// Failures then show the case's name in place of the bytes of the struct.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class RtfWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(RtfWords, TheEditorHoldsWhatTheWordProcessorShows)
{
    const WordsCase& c = GetParam();
    // The blank after "\f0" ends that control word and is no part of the text. A case may bring a
    // font table of its own in its body.
    const QByteArray rtf = QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 ") + c.rtf + "}";
    QTextDocument doc;
    // Read returns the error as text, so an empty string means success; after a failure there is
    // no document worth comparing.
    ASSERT_EQ(RtfForm::Read(rtf, doc), QString());
    EXPECT_EQ(shownText(doc), QString::fromUtf8(c.shown));
    if (c.check)
        c.check(doc);
    // What the editor stores reads back as the same text and writes the same bytes.
    const QByteArray stored = RtfForm::Write(doc);
    QTextDocument reopened;
    ASSERT_EQ(RtfForm::Read(stored, reopened), QString());
    EXPECT_EQ(shownText(reopened), QString::fromUtf8(c.shown));
    if (c.check)
        c.check(reopened);
    // Writing has to settle after one round, or a text would change with each opening and saving
    // even if nobody edited it.
    EXPECT_EQ(RtfForm::Write(reopened), stored);
}

// These pick the runs that styledText collects. Bold is tested with ">=", so heavier weights count
// too.
const auto bold = [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; };
const auto italic = [](const QTextCharFormat& f) { return f.fontItalic(); };
const auto struck = [](const QTextCharFormat& f) { return f.fontStrikeOut(); };
const auto raised = [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; };
const auto lowered = [](const QTextCharFormat& f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; };

// One case for each way words were lost or added. A group marked with \* may be skipped by a
// reader that does not know it, but a starred field result or footnote holds text and has to be
// shown. Picture data, in contrast, must never show as text. In tables a cell's own last \par adds
// nothing, while a \par between two of its lines becomes a line break, so a row stays one
// paragraph.
INSTANTIATE_TEST_SUITE_P(
    Faults, RtfWords,
    ::testing::Values(
        WordsCase{"LinkKeepsItsWords",
                  "See the {\\field{\\*\\fldinst HYPERLINK \"https://x.example/\"}{\\fldrslt class blog}} today.",
                  "See the class blog today."},
        WordsCase{"LinkWithAStarredResult",
                  "See the {\\field{\\*\\fldinst {\\f0 HYPERLINK \"https://x.example/\"}}{\\*\\fldrslt{\\f0 class "
                  "blog}}} today.",
                  "See the class blog today."},
        WordsCase{"TableCellsApartAndRowsOnTheirLines",
                  "\\trowd\\cellx2000\\cellx4000\\intbl Subject\\cell Mark\\cell\\row\\trowd\\cellx2000\\cellx4000"
                  "\\intbl Reading\\cell B+\\cell\\row\\pard After.",
                  "Subject\tMark\nReading\tB+\nAfter.",
                  [](const QTextDocument& doc) {
                      // Each cell starts where the cell before it ends.
                      EXPECT_EQ(doc.begin().blockFormat().tabPositions(), stops({{2000, QTextOption::LeftTab}}));
                      // The row's stops belong to the row alone; \pard ends them for the paragraph
                      // behind the table.
                      EXPECT_TRUE(doc.lastBlock().blockFormat().tabPositions().isEmpty());
                  }},
        WordsCase{"TableCellsWithTheirOwnParagraphs",
                  "{\\trowd\\cellx4320\\cellx8640\\intbl{{\\pard\\intbl Subject\\par}\\cell}{{\\pard\\intbl Two\\par"
                  " lines\\par}\\cell}{{\\pard\\intbl\\par}\\cell}\\intbl\\row}{\\pard After.\\par}",
                  "Subject\tTwo|lines\t\nAfter.\n"},
        WordsCase{"PictureDataIsNoText",
                  "Before {\\pict\\pngblip\\picw2\\pich2 89504e470d0a1a0a} after {\\*\\shppict{\\pict\\pngblip 89504e}}"
                  "{\\nonshppict{\\pict\\wmetafile8 0100}} end.",
                  "Before  after  end."},
        WordsCase{"NoBreakSpacesHyphensAndWideSpaces",
                  "Ms.\\~Okafor ate ice\\_cream,\\emspace then\\enspace more\\qmspace here.",
                  "Ms.\u00a0Okafor ate ice\u2011cream, then more here."},
        WordsCase{"ASkippedGroupEndsItsFormatting",
                  "Her {\\b persistence{\\*\\listtag0}} in mathematics is {\\i remarkable{\\*\\bkmkstart x}}, every "
                  "night.",
                  "Her persistence in mathematics is remarkable, every night.",
                  [](const QTextDocument& doc) {
                      // The skipped group stands last inside the bold one, so two braces close in
                      // a row. If the reader took them for one, "in mathematics" and all behind it
                      // would be bold too.
                      EXPECT_EQ(styledText(doc, bold), QStringLiteral("persistence/"));
                      EXPECT_EQ(styledText(doc, italic), QStringLiteral("remarkable/"));
                  }},
        WordsCase{"AFontKeepsItsNameBeforeAnAlternate",
                  "{\\fonttbl{\\f1\\froman Liberation Serif{\\*\\falt Times New Roman};}}\\f1 Serif text",
                  "Serif text",
                  [](const QTextDocument& doc) {
                      // The alternate name sits between the font's name and its ";". It must
                      // neither replace the name nor be added to it.
                      EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontFamilies().toStringList(),
                                QStringList{QStringLiteral("Liberation Serif")});
                  }},
        WordsCase{"FootnotesFollowTheText",
                  "every night.{\\super\\chftn}{\\*\\footnote\\chftn\\~\\pard {\\pard Assessed in March.\\par}} Next."
                  "\\par\\qr Last.{\\super\\chftn}{\\footnote\\pard\\plain{\\chftn}{\\tab By {\\b Ms} O.}}",
                  "every night.1 Next.\nLast.2\n1\u00a0Assessed in March.\n2\tBy Ms O.",
                  [](const QTextDocument& doc) {
                      // Notes are numbered by \chftn in the order they occur and set behind the
                      // last paragraph. Formatting inside a note has to come along, here the bold
                      // "Ms".
                      EXPECT_EQ(styledText(doc, bold), QStringLiteral("Ms/"));
                      // A note is set as a paragraph of its own, whatever the text's last one was.
                      EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                                Qt::AlignLeft);
                      // There are four paragraphs, two of text and two notes, so two steps back
                      // from the last one lies "Last.2", which must keep its \qr.
                      EXPECT_EQ(doc.lastBlock().previous().previous().blockFormat().alignment()
                                    & Qt::AlignHorizontal_Mask,
                                Qt::AlignRight);
                  }},
        WordsCase{"NoteMarkTakesASpaceBeforeTheNote",
                  "Seen.{\\super\\chftn{\\*\\footnote \\chftn\\pard\\plain {Assessed.}\\par}}",
                  "Seen.1\n1 Assessed."},
        WordsCase{"ANoteLeftOpenStillFollowsTheText", "Seen.{\\super\\chftn}}\\footnote Open note", "Seen.1\nOpen note"},
        WordsCase{"TabStopsAreRead",
                  "\\pard\\tx2268 Reading:\\tab B+\\par Mathematics:\\tab A\\par\\pard\\tqr\\tx5000\\tqc\\tx3000 a\\tab "
                  "b\\tab c\\par\\pard None",
                  "Reading:\tB+\nMathematics:\tA\na\tb\tc\nNone",
                  [](const QTextDocument& doc) {
                      const QList<QTextOption::Tab> marks = stops({{2268, QTextOption::LeftTab}});
                      EXPECT_EQ(doc.begin().blockFormat().tabPositions(), marks);
                      // The second paragraph has no \tx of its own: stops last over \par until
                      // \pard clears them.
                      EXPECT_EQ(doc.begin().next().blockFormat().tabPositions(), marks);
                      // \tqr and \tqc each shape only the next \tx. The stops keep the order of
                      // the file, 5000 before 3000, and are not sorted.
                      EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().tabPositions(),
                                stops({{5000, QTextOption::RightTab}, {3000, QTextOption::CenterTab}}));
                      EXPECT_TRUE(doc.lastBlock().blockFormat().tabPositions().isEmpty());
                      const QByteArray stored = RtfForm::Write(doc);
                      // The bytes are checked as well as the document, because another program
                      // reads the stop from them; the blank at the end makes sure that no further
                      // word follows.
                      EXPECT_TRUE(stored.contains("\\pard\\ql\\tx2268 ")) << stored.toStdString();
                      EXPECT_TRUE(stored.contains("\\pard\\ql\\tqr\\tx5000\\tqc\\tx3000 ")) << stored.toStdString();
                  }},
        WordsCase{"StruckRaisedAndLoweredTextKeepsItsLook",
                  "the goal {\\loch\\strike\\loch finish one book} changed; x{\\super 2}, H{\\sub 2}O, area{\\up6 3}"
                  "{\\dn4 n}.",
                  "the goal finish one book changed; x2, H2O, area3n.",
                  [](const QTextDocument& doc) {
                      EXPECT_EQ(styledText(doc, struck), QStringLiteral("finish one book/"));
                      EXPECT_EQ(styledText(doc, raised), QStringLiteral("2/3/"));
                      EXPECT_EQ(styledText(doc, lowered), QStringLiteral("2/n/"));
                  }},
        WordsCase{"SymbolFontsShowTheirLettersInTheTextsFont",
                  "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
                  "\\f0 Angles {\\f1 abc}, {\\f1 \\'b7}{\\f2 \\'a7\\'d8} and {\\listtext\\pard\\plain \\u61623\\'3f\\tab}x",
                  "Angles αβχ, •▪➢ and •\tx",
                  [](const QTextDocument& doc) {
                      for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                          for (auto it = b.begin(); !it.atEnd(); ++it)
                              EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList(),
                                        QStringList{QStringLiteral("Arial")})
                                  << it.fragment().text().toStdString();
                  }},
        WordsCase{"ListTextIsShown",
                  "{\\listtext\\pard\\plain \\u8226\\'95\\tab}Reads\\par{\\*\\pn\\pnlvlblt{\\pntxtb x}}{\\pntext 2."
                  "\\tab}Asks",
                  "\u2022\tReads\n2.\tAsks"}));

// Text from a file with 8-bit characters reaches the editor in the file's code page, whatever
// the characters: Windows quotes are no question marks, another code page's letters no
// Windows letters.
TEST(RtfWordsFile, EightBitTextIsReadInTheFilesCodePage)
{
    qortest::Sandbox box;
    // A hex escape in a C++ string takes every hex digit that follows. In these lines a blank,
    // another escape or a letter beyond f comes next; a letter from a to f would need the string
    // split.
    const struct {
        QByteArray bytes;
        QString shown;
    } files[] = {
        {"{\\rtf1\\ansi caf\xe9 and \x93quoted\x94 \x80 5}", QString::fromUtf8("café and “quoted” € 5")},
        {"{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8\xe2\xe5\xf2 \x93\xe4\x94}", QString::fromUtf8("Привет “д”")},
    };
    for (const auto& f : files) {
        box.write(QStringLiteral("eight.rtf"), f.bytes);
        const edittext::Loaded loaded = edittext::ReadTextFile(box.program().Child(QStringLiteral("eight.rtf")));
        ASSERT_TRUE(loaded.error.isEmpty());
        QTextDocument doc;
        // The file arrives as text, and BytesOf turns it back into the bytes Read expects. The
        // code page is named inside the RTF itself, so the first step must not lose what the bytes
        // were: 0x93 is a quote in both files, but 0xE4 is a Cyrillic letter only under
        // \ansicpg1251.
        ASSERT_EQ(RtfForm::Read(RtfForm::BytesOf(loaded.text), doc), QString());
        EXPECT_EQ(doc.toPlainText(), f.shown);
    }
    // A character no code page byte stands for still reaches the editor.
    QTextDocument doc;
    // \ansi alone means Windows Latin 1, which has neither Greek letters nor emoji, so BytesOf has
    // to carry them some other way than as one byte.
    ASSERT_EQ(RtfForm::Read(RtfForm::BytesOf(QString::fromUtf8("{\\rtf1\\ansi φιλία 😀}")), doc), QString());
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("φιλία 😀"));
}

// A letter made in LibreOffice with a text box, decimal stops, a list of two levels and a
// nested table of signatories: every word where the word processor shows it, kept by the store.
TEST(RtfWordsFile, ALetterWithABoxAListAndANestedTableKeepsItsWords)
{
    const QByteArray rtf = qortest::fixture(QStringLiteral("text/producers/libreoffice-boxes.rtf"));
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read(rtf, doc), QString());
    // LibreOffice writes a blank before each list label.
    const QString shown = QString::fromUtf8(
        "Dear family, this term Maya worked hard.\nBefore \nGoal: read twenty books.\nafter.\nReading:\t12.5\n"
        "Writing:\t100.25\n \u2022\tReads every night with her family and talks about what she reads with her group "
        "at school\n \u25e6\tChapter books\n \u2022\tAsks good questions\nSigned:|Ann Lee\tBo Park\tCy Diaz\n"
        "Principal\tTeacher\tParent\nSee you in June.\n");
    // Compared as std::string, so that a failure prints readable words.
    EXPECT_EQ(shownText(doc).toStdString(), shown.toStdString());
    // Paragraph 4, counted from 0, is "Reading:" with 12.5. Without a stop, value(0) gives a
    // default left tab, so the check fails and does not crash as at(0) could.
    EXPECT_EQ(doc.findBlockByNumber(4).blockFormat().tabPositions().value(0).type, QTextOption::DelimiterTab);
    // Paragraph 7 is "Chapter books" on the second list level; its indent of 1080 twips is 72
    // pixels.
    EXPECT_DOUBLE_EQ(doc.findBlockByNumber(7).blockFormat().leftMargin(), 1080 / 15.0);
    QTextDocument reopened;
    ASSERT_EQ(RtfForm::Read(RtfForm::Write(doc), reopened), QString());
    EXPECT_EQ(shownText(reopened).toStdString(), shown.toStdString());
    EXPECT_EQ(RtfForm::Write(reopened), RtfForm::Write(doc));
}

// Text that stands apart from the flow (text boxes, nested tables, fields without a result)
// and paragraph forms beside it, as LibreOffice, Word and AbiWord write them.
INSTANTIATE_TEST_SUITE_P(
    StandingApart, RtfWords,
    ::testing::Values(
        WordsCase{"ATextBoxShowsItsTextWhereItStands",
                  "Before {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpwr3{\\sp{\\sn shapeType}{\\sv 202}}"
                  "{\\sp{\\sn fFilled}{\\sv 0}}{\\shptxt \\pard\\plain\\f0 Box {\\b text}\\par Its second line\\par}}"
                  "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext\\pard Box text\\par Its second line\\par}}}}after."
                  "\\par{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt Alone}}}\\par Last",
                  "Before \nBox text\nIts second line\nafter.\nAlone\nLast",
                  [](const QTextDocument& doc) { EXPECT_EQ(styledText(doc, bold), QStringLiteral("text/")); }},
        WordsCase{"AFramesParagraphsShowWhereTheyStand",
                  "Before\\par\\pard\\phmrg\\posxc\\posyt\\absw2000\\dxfrtext180\\pvpara Framed note\\par\\pard After",
                  "Before\nFramed note\nAfter"},
        WordsCase{"AnOldDrawingObjectShowsItsText",
                  "Note:{\\*\\do\\dobxcolumn\\dobypara\\dodhgt8192\\dptxbx\\dptxlrtb{\\dptxbxtext\\pard\\plain Well "
                  "done\\par}\\dpx0\\dpy0\\dpxsize2000\\dpysize1000}{\\*\\do\\dobxcolumn\\dpline\\dpx0}Next.",
                  "Note:\nWell done\nNext."},
        WordsCase{"APictureShapeStaysOut",
                  "A {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 89504e}}}}{\\shprslt{\\*\\shppict{\\pict"
                  "\\pngblip 89504e}}}} B",
                  "A  B"},
        WordsCase{"NestedTableRowsStayApart",
                  "\\trowd\\cellx4000\\cellx9000\\pard\\intbl\\itap1 Signed:\\par\\pard\\intbl\\itap2 Ann Lee\\nestcell "
                  "Bo Park\\nestcell Cy Diaz\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\cellx3000"
                  "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap2 Principal\\nestcell Teacher\\nestcell Parent"
                  "\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\cellx3000\\nestrow}{\\nonesttables"
                  "\\par}\\pard\\intbl\\itap1 \\cell\\pard\\intbl\\itap1 June\\cell\\row\\pard After.",
                  "Signed:|Ann Lee\tBo Park\tCy Diaz\nPrincipal\tTeacher\tParent\n\tJune\nAfter.",
                  [](const QTextDocument& doc) {
                      // The nested rows stop where their cells end, the outer row where its own do.
                      EXPECT_EQ(doc.begin().blockFormat().tabPositions(),
                                stops({{1000, QTextOption::LeftTab}, {2000, QTextOption::LeftTab}}));
                      // Paragraph 2 is what remains of the outer row: a tab for the first cell,
                      // whose text already stands above, then "June". The row ends its cells at
                      // 4000 and 9000, but the last end starts no further cell and so gives no
                      // stop.
                      EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().tabPositions(),
                                stops({{4000, QTextOption::LeftTab}}));
                  }},
        WordsCase{"ANestedTableAtTheEndOfItsRowAddsNoEmptyLine",
                  "\\trowd\\cellx9000\\pard\\intbl\\itap2 Ann\\nestcell Bo\\nestcell{\\*\\nesttableprops\\trowd"
                  "\\cellx3000\\cellx6000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1 \\cell\\row\\pard After.",
                  "Ann\tBo\nAfter."},
        WordsCase{"AFieldWithoutAResultThatGivesNoDateShowsNothing",
                  "page {\\field{\\*\\fldinst PAGE}} of {\\field{\\*\\fldinst {NUMPAGES}}{\\fldrslt 2}}.",
                  "page  of 2."},
        WordsCase{"DecimalStopsAreRead",
                  "\\pard\\tqdec\\tx3000\\tx5000 Reading\\tab 12.5\\tab B\\par",
                  "Reading\t12.5\tB\n",
                  [](const QTextDocument& doc) {
                      const QList<QTextOption::Tab> read = doc.begin().blockFormat().tabPositions();
                      // Stops the check before at(0) and at(1), which must not be called on a
                      // shorter list.
                      ASSERT_EQ(read.size(), 2);
                      EXPECT_EQ(read.at(0).type, QTextOption::DelimiterTab);
                      EXPECT_EQ(read.at(0).delimiter, QChar(u'.'));
                      // \tqdec holds only for the stop that follows it, so the one at 5000 is an
                      // ordinary left stop again.
                      EXPECT_EQ(read.at(1).type, QTextOption::LeftTab);
                      EXPECT_TRUE(RtfForm::Write(doc).contains("\\tqdec\\tx3000\\tx5000 "));
                  }},
        WordsCase{"AListKeepsItsIndents",
                  "\\pard\\li720\\ri0\\lin720\\rin0\\fi-360{\\listtext\\pard\\plain \\u8226\\'95\\tab}Reads every "
                  "night\\par\\pard\\qc\\fi-360\\li1080\\ri360\\tx1440{\\listtext\\pard\\plain\\f0 o\\tab}Chapter books"
                  "\\par\\pard Done",
                  "\u2022\tReads every night\no\tChapter books\nDone",
                  [](const QTextDocument& doc) {
                      const QTextBlockFormat first = doc.begin().blockFormat();
                      EXPECT_DOUBLE_EQ(first.leftMargin(), 720 / 15.0);
                      EXPECT_DOUBLE_EQ(first.textIndent(), -360 / 15.0);
                      EXPECT_DOUBLE_EQ(first.rightMargin(), 0);
                      // The hanging indent is the label's stop; stops count from where the first
                      // line starts, as the editor measures them.
                      EXPECT_EQ(first.tabPositions(), stops({{360, QTextOption::LeftTab}}));
                      // A label written after its paragraph's form leaves the form as it was.
                      const QTextBlockFormat second = doc.findBlockByNumber(1).blockFormat();
                      EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                      EXPECT_DOUBLE_EQ(second.leftMargin(), 1080 / 15.0);
                      EXPECT_DOUBLE_EQ(second.rightMargin(), 360 / 15.0);
                      // The first line starts at 1080 - 360 = 720 twips. Counted from there, the
                      // label's stop at the margin is 1080 - 720 = 360, and the written \tx1440
                      // becomes 1440 - 720 = 720.
                      EXPECT_EQ(second.tabPositions(), stops({{360, QTextOption::LeftTab}, {720, QTextOption::LeftTab}}));
                      EXPECT_DOUBLE_EQ(doc.lastBlock().blockFormat().leftMargin(), 0);
                      // Writing has to add the start of the first line back, or the stops would
                      // move left with each save: 360 + 360 gives \tx720 for the first item, and
                      // 720 + 360 and 720 + 720 give \tx1080 and \tx1440 for the second. A right
                      // indent of 0 is left out.
                      const QByteArray stored = RtfForm::Write(doc);
                      EXPECT_TRUE(stored.contains("\\pard\\ql\\li720\\fi-360\\tx720 ")) << stored.toStdString();
                      EXPECT_TRUE(stored.contains("\\pard\\qc\\li1080\\fi-360\\ri360\\tx1080\\tx1440 "))
                          << stored.toStdString();
                  }},
        WordsCase{"AStarWithoutItsBackslashHidesItsGroup",
                  "Her{*\\bkmkstart name} name{*\\shpinst{\\sp{\\sn a}{\\sv b}}} is kept.",
                  "Her name is kept."}));

// A date or time field written without a result, as AbiWord writes them, shows the date or
// time it gives, fixed when read: the store keeps that text.
TEST(RtfWordsFields, ADateOrTimeFieldWithoutAResultShowsItsValue)
{
    // A fixed day, a Thursday, makes the dates below the same on every run.
    platform::SetClock([] { return QDate(2026, 3, 5); });
    // The lambda returns the text, so it has to use EXPECT; ASSERT would need a void return.
    const auto read = [](const char* body) {
        QTextDocument doc;
        EXPECT_EQ(RtfForm::Read(QByteArray("{\\rtf1\\ansi ") + body + "}", doc), QString());
        return doc.toPlainText();
    };
    // Four backslashes in the source are two in the RTF, which stand for the single one of the
    // field's \@ switch. PAGE has no value to give here, so nothing shows before the full stop.
    EXPECT_EQ(read("Written on {\\field{\\*\\fldinst DATE \\\\@ \"dd/MM/yyyy\"}}, page {\\field{\\*\\fldinst PAGE}}."),
              QStringLiteral("Written on 05/03/2026, page ."));
    // The field's name may be in small letters and its instruction in a group of its own; the
    // MERGEFORMAT switch adds nothing to the date.
    EXPECT_EQ(read("{\\field{\\*\\fldinst {\\f0 date \\\\@ \"dddd d MMMM yyyy\" \\\\* MERGEFORMAT}}}"),
              QStringLiteral("Thursday 5 March 2026"));
    // Without a \@ picture the date takes the form year-month-day.
    EXPECT_EQ(read("{\\field{\\*\\fldinst DATE}}"), QStringLiteral("2026-03-05"));
    // A result written is shown as written.
    EXPECT_EQ(read("{\\field{\\*\\fldinst DATE}{\\fldrslt 1 May}}"), QStringLiteral("1 May"));
    // The clock set above gives a day but no time, so only the shape of the time can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^at \\d\\d:\\d\\d\\.$"))
                    .match(read("at {\\field{\\*\\fldinst TIME \\\\@ \"HH:mm\"}}."))
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d [AP]M$"))
                    .match(read("{\\field{\\*\\fldinst TIME \\\\@ \"h:mm AM/PM\"}}"))
                    .hasMatch());
    // The dates of the text itself come from its information group; a date it lacks shows nothing.
    const char* info = "{\\info{\\creatim\\yr2025\\mo9\\dy2\\hr8\\min5}{\\revtim\\yr2026\\mo1\\dy15\\hr16\\min40}}";
    // \creatim feeds CREATEDATE and \revtim feeds SAVEDATE. The group has no print time, so
    // PRINTDATE shows nothing. The joined string lives until read has returned, so its c_str()
    // stays valid for the call.
    EXPECT_EQ(read((std::string(info) + "Made {\\field{\\*\\fldinst CREATEDATE \\\\@ \"d MMMM yyyy\"}}, saved "
                    "{\\field{\\*\\fldinst SAVEDATE}}, printed {\\field{\\*\\fldinst PRINTDATE}}.")
                       .c_str()),
              QStringLiteral("Made 2 September 2025, saved 2026-01-15, printed ."));
    // The store keeps the date as text.
    QTextDocument doc;
    ASSERT_EQ(RtfForm::Read("{\\rtf1\\ansi On {\\field{\\*\\fldinst DATE \\\\@ \"d MMM\"}}}", doc), QString());
    // The fixed day is taken away before the stored text is read back. Had the store kept a field,
    // it would now be worked out anew and not give "5 Mar".
    platform::SetClock({});
    QTextDocument reopened;
    ASSERT_EQ(RtfForm::Read(RtfForm::Write(doc), reopened), QString());
    EXPECT_EQ(reopened.toPlainText(), QStringLiteral("On 5 Mar"));
}

} // namespace
