/*
 * Drives a print-format editor model without a window: a test puts values into the qormod
 * settings, calls Event_Open, then works the setters and compares the editor's public fields with
 * what was stored. The editor holds one format at a time as texts and list rows. Switching to
 * another format, save_format or Save moves that working copy back into qormod, while Save and
 * SaveAs go on to write the preferences file and Cancel reads it back. Event_Open has to succeed
 * before a pick of a format has an effect. Message boxes are queued on script before the call that
 * raises them.
 */
#include "platform/exceptions.h"
#include "printing/formateditor.h"
#include "printformats_fixture.h"
#include "settings/printprefs.h"
#include "settings/settings_test.h"
#include <map>

using printing::FormatEditor;
using namespace settingstest;

namespace {

// SetName and SetDescription both raise this text, but they count differently: a name brings one
// box for each mark removed, a description one box for the whole text.
const QString kQuoteMessage =
    QStringLiteral("Your text in this area may NOT contain quotation marks.\n\nThey will be removed when you click on OK.");

// The fonts the fixture's formats name, and one more that comes first.
const QStringList kFonts = {QStringLiteral("Avenir"), QStringLiteral("Courier"), QStringLiteral("Helvetica"),
                            QStringLiteral("Palatino"), QStringLiteral("Times")};

} // namespace

class Editor : public PrintFormats {
protected:
    // The font pop-ups store rows of this list, so its order matters: row 0, "Avenir", is what a
    // font name outside the list turns into.
    FormatEditor editor{kFonts};

    // Line n (from 1) of the print preferences file.
    QByteArray prefsLine(int n) const { return CrLines(prefs()).value(n - 1); }
    // Line k (from 1) of format i's 23 lines in the print preferences file.
    QByteArray formatLine(int i, int k) const
    {
        // Format 2's description and format 4's take two lines in the fixture.
        const auto twoLineDescriptions = [](int format, int item) {
            // Counts the extra lines that lie before the wanted one. Format 3 or 4 has one behind
            // it from format 2, format 5 has two; inside formats 2 and 4 the description is item
            // 2, so the shift starts at item 3.
            return (format > 2) + (format > 4) + ((format == 2 || format == 4) && item >= 3);
        };
        return prefsLine(2 + (i - 1) * 23 + k + twoLineDescriptions(i, k));
    }
};

TEST_F(Editor, OpensOnTheFormatInUseWithItsValues)
{
    // The format in use and the default differ on purpose, so isDefault has to come out false for
    // format 2.
    qormod::PrintFormat = 2;
    qormod::defprintformat = 5;
    editor.Event_Open();
    EXPECT_EQ(editor.wf, 2);
    // The flag is true until an opening has run to its end; an opening that throws leaves it true.
    EXPECT_FALSE(editor.first);
    EXPECT_FALSE(editor.isDefault);
    EXPECT_EQ(editor.captions.at(1), "1. Standard");
    EXPECT_EQ(editor.captions.at(2), "2. Two Lines");
    EXPECT_EQ(editor.captions.at(6), "6. Last");
    EXPECT_EQ(editor.name, "Two Lines");
    EXPECT_EQ(editor.description, "First line\rsecond line");
    EXPECT_EQ(editor.left1, "2");
    EXPECT_EQ(editor.top1, "1.5");
    EXPECT_EQ(editor.bottom1, "1.25");
    EXPECT_EQ(editor.top2, "3");
    EXPECT_EQ(editor.left2, "0.5") << "the later pages' stored sides, not the first page's";
    EXPECT_EQ(editor.right2, "0");
    EXPECT_TRUE(editor.legal);
    EXPECT_FALSE(editor.letter);
    EXPECT_EQ(editor.paper, "Page size: Legal");
    EXPECT_EQ(editor.fonts, kFonts);
    // Rows of kFonts: Helvetica, Helvetica, Courier and Palatino. The last entry belongs to the
    // report text, the first to the first page's header.
    EXPECT_EQ(editor.font, (std::array<int, 4>{2, 2, 1, 3}));
    EXPECT_EQ(FormatEditor::Sizes.at(editor.size.at(0)), "16");
    EXPECT_EQ(FormatEditor::Sizes.at(editor.size.at(3)), "11");
    EXPECT_FALSE(editor.topicBold);
    EXPECT_FALSE(editor.page2a) << "the manual-feed box is never loaded";
    EXPECT_EQ(FormatEditor::BorderStyles.at(editor.border), "Box");
    EXPECT_EQ(FormatEditor::LineWidths.at(editor.line), "2");
    // Top margins 1.5 and 3 differ: no border options.
    EXPECT_FALSE(editor.enabled.fraBorders);
    EXPECT_FALSE(editor.enabled.cboBdr);
    EXPECT_FALSE(editor.enabled.cboLine);
}

TEST_F(Editor, ValuesTheControlsCannotShowAreReplacedWhenStored)
{
    // None of the values set here has a matching row. The name and sizes fall to a fixed row, and
    // "letter" in lower case does not count as Letter, so Legal is shown.
    qormod::RptFont(1) = QStringLiteral("Zapf");
    qormod::RptSize(1) = 13;
    qormod::HdrSizeFirst(1) = 13;
    qormod::RptPaper(1) = QStringLiteral("letter");
    qormod::BdrStyle(1) = QStringLiteral("Wavy");
    qormod::Page2a(1) = true;
    // The stored sides differ, 1.5 against 2. Opening shows the stored 2 for later pages, and
    // storing then replaces it with 1.5.
    qormod::Mar1Left(1) = 1.5;
    qormod::Mar2Left(1) = 2;
    editor.Event_Open();
    EXPECT_EQ(editor.font.at(3), 0);
    EXPECT_EQ(FormatEditor::Sizes.at(editor.size.at(3)), "12");
    EXPECT_EQ(FormatEditor::Sizes.at(editor.size.at(0)), "24");
    EXPECT_EQ(editor.paper, "Page size: Legal");
    EXPECT_EQ(FormatEditor::BorderStyles.at(editor.border), "None") << "stays on the row it had";
    EXPECT_EQ(editor.left2, "2");

    // Storing turns rows back into values, so the replacements seen after the opening now land in
    // the settings, although nothing was edited.
    editor.save_format();
    EXPECT_EQ(qormod::RptFont(1), "Avenir");
    EXPECT_EQ(qormod::RptSize(1), 12);
    EXPECT_EQ(qormod::HdrSizeFirst(1), 24);
    EXPECT_EQ(qormod::RptPaper(1), "Legal");
    EXPECT_EQ(qormod::BdrStyle(1), "None");
    EXPECT_FALSE(qormod::Page2a(1));
    EXPECT_EQ(qormod::Mar2Left(1), 1.5) << "the later pages take the first page's sides";
    EXPECT_EQ(qormod::PrintFormat, 1);
}

TEST_F(Editor, SwitchingFormatsKeepsEditsAndMovesTheDefaultOnlyWhenTicked)
{
    editor.Event_Open();
    editor.optFormat_Action(4);
    editor.SetName(QStringLiteral("Renamed"));
    editor.isDefault = true;
    // Leaving format 4 is what stores it: the new name and the tick reach qormod here, and the
    // fields are then refilled from format 1, which is not the default.
    editor.optFormat_Action(1);
    EXPECT_EQ(qormod::defprintformat, 4);
    EXPECT_FALSE(editor.isDefault);
    EXPECT_EQ(qormod::FormatName(4), "Renamed");
    editor.optFormat_Action(4);
    EXPECT_EQ(editor.name, "Renamed");
    EXPECT_TRUE(editor.isDefault);
    editor.isDefault = false;
    editor.optFormat_Action(2);
    EXPECT_EQ(qormod::defprintformat, 4) << "unticking does not clear the default";
}

// One typed margin and its outcome. The field name is a key of the map in the test, so a name
// without an entry there makes at() throw.
struct MarginCase {
    const char* field;
    const char* typed;
    const char* shown;
    const char* label; // the later-page label the side fields copy into, or nullptr
};

class Margins : public Editor, public testing::WithParamInterface<MarginCase> {};

TEST_P(Margins, CappedWithoutMessage)
{
    const MarginCase& c = GetParam();
    editor.Event_Open();
    const QString field = QString::fromLatin1(c.field);
    const QString typed = QString::fromUtf8(c.typed);
    // Pairs a setter with the field it fills, which lets a case pick both by name and one test
    // body serve the four margins.
    const std::map<QString, std::pair<void (FormatEditor::*)(const QString&), QString FormatEditor::*>> fields = {
        {"left1", {&FormatEditor::SetLeft1, &FormatEditor::left1}},
        {"right1", {&FormatEditor::SetRight1, &FormatEditor::right1}},
        {"top1", {&FormatEditor::SetTop1, &FormatEditor::top1}},
        {"bottom2", {&FormatEditor::SetBottom2, &FormatEditor::bottom2}},
    };
    const auto [set, member] = fields.at(field);
    (editor.*set)(typed);
    EXPECT_EQ(editor.*member, QString::fromUtf8(c.shown));
    if (c.label) {
        // Here label is set for left1 and right1 alone, so whatever is not left1 is checked
        // against the right side's copy.
        EXPECT_EQ(field == QLatin1String("left1") ? editor.left2 : editor.right2, QString::fromUtf8(c.label));
    }
    EXPECT_TRUE(script.messages().isEmpty());
}

// Side margins stop at 9 and top and bottom margins at 18. A number above the limit is replaced by
// it, so "10" gives "9" and "18.5" gives "18", while the limit itself, a negative number, an empty
// text and texts such as "9cm" or "abc" stay as typed.
INSTANTIATE_TEST_SUITE_P(
    Fields, Margins,
    testing::Values(MarginCase{"left1", "10", "9", "9"}, MarginCase{"right1", "12", "9", "9"},
                    MarginCase{"left1", "9", "9", "9"}, MarginCase{"left1", "9cm", "9cm", "9cm"},
                    MarginCase{"left1", "-4", "-4", "-4"}, MarginCase{"right1", "", "", ""},
                    MarginCase{"top1", "18.5", "18", nullptr}, MarginCase{"top1", "18", "18", nullptr},
                    MarginCase{"bottom2", "99", "18", nullptr}, MarginCase{"top1", "abc", "abc", nullptr}));

TEST_F(Editor, BorderOptionsFollowTheTopAndBottomMargins)
{
    qormod::PrintFormat = 3; // margins all 2, "Top line only"
    editor.Event_Open();
    EXPECT_TRUE(editor.enabled.cboBdr);
    EXPECT_TRUE(editor.enabled.cboLine);

    // 20 against 18 switches them off, the cap to 18 brings them back.
    editor.SetTop2(QStringLiteral("18"));
    // The first page's top is still 2 here, so 2 against 18 already switches the options off.
    EXPECT_FALSE(editor.enabled.fraBorders);
    editor.SetTop1(QStringLiteral("20"));
    EXPECT_EQ(editor.top1, "18");
    EXPECT_TRUE(editor.enabled.fraBorders && editor.enabled.lblBdr && editor.enabled.cboBdr);

    // Compared as texts: 2 and 2.0 differ, and the format is stored without a border.
    editor.SetTop1(QStringLiteral("2"));
    editor.SetTop2(QStringLiteral("2.0"));
    EXPECT_FALSE(editor.enabled.cboBdr);
    EXPECT_FALSE(editor.enabled.lblLine);
    // Storing looks at whether the options are enabled, not just at the chosen row, so "Top line
    // only" is stored as "None" while the margins differ.
    editor.save_format();
    EXPECT_EQ(qormod::BdrStyle(3), "None");
    EXPECT_EQ(FormatEditor::BorderStyles.at(editor.border), "Top line only") << "the pop-up keeps its row";

    // A style set while the options are off leaves the line width alone.
    editor.SetBorder(0);
    editor.SetBorder(1);
    EXPECT_FALSE(editor.enabled.cboLine);

    // "None" switches the line width off; a margin edit that leaves both pairs equal
    // switches it on again.
    editor.SetTop2(QStringLiteral("2"));
    editor.SetBorder(0);
    EXPECT_TRUE(editor.enabled.cboBdr);
    EXPECT_FALSE(editor.enabled.cboLine);
    EXPECT_FALSE(editor.enabled.lblLine);
    // Bottom margins were 2 before this edit too. The setter compares the pairs again even when
    // the value stays the same, and that alone enables the line width.
    editor.SetBottom1(QStringLiteral("2"));
    EXPECT_TRUE(editor.enabled.cboLine);
    EXPECT_TRUE(editor.enabled.lblLine);
}

TEST_F(Editor, QuotesAreRefusedInTheNameAndTheDescription)
{
    qormod::PrintFormat = 3;
    editor.Event_Open();
    script.expectMsgBox(kQuoteMessage);
    editor.SetName(QStringLiteral("Plain\""));
    EXPECT_EQ(editor.name, "Plain");
    EXPECT_EQ(editor.captions.at(3), "3. Plain");

    // Two marks in the name, so two boxes have to be queued before the setter runs.
    script.expectMsgBox(kQuoteMessage).expectMsgBox(kQuoteMessage);
    editor.SetName(QStringLiteral("\"Big\" one"));
    EXPECT_EQ(editor.name, "Big one");
    EXPECT_EQ(editor.captions.at(3), "3. Big one");

    // Three marks in a description still raise a single box.
    script.expectMsgBox(kQuoteMessage);
    editor.SetDescription(QStringLiteral("a \"b\" c\""));
    EXPECT_EQ(editor.description, "a b c");

    editor.SetName(QString());
    EXPECT_EQ(editor.captions.at(3), "3. ");
    editor.SetName(QStringLiteral("Twenty characters!!"));
    // This text has 20 characters and is refused as a whole, not cut to 19; the name before it
    // stays.
    editor.SetName(QStringLiteral("Twenty characters!!!"));
    EXPECT_EQ(editor.name, "Twenty characters!!") << "the field holds 19 characters";
    // One, two and one boxes from the quotation marks; clearing the name and the refused long name
    // add none.
    EXPECT_EQ(script.messages().size(), 4);
}

TEST_F(Editor, NoFormatInUseStopsTheOpening)
{
    qormod::PrintFormat = 0;
    // The opening throws after the captions are filled and before the font list is, which is the
    // half-open state the next checks describe.
    EXPECT_THROW(editor.Event_Open(), platform::NilObjectException);
    EXPECT_TRUE(editor.first);
    EXPECT_TRUE(editor.fonts.isEmpty());
    EXPECT_EQ(editor.captions.at(1), "1. Standard");
    editor.optFormat_Action(2);
    EXPECT_EQ(editor.wf, 0) << "picking a format does nothing";
    EXPECT_EQ(qormod::FormatName(2), "Two Lines");
}

TEST_F(Editor, SaveWritesTheFileByteForByte)
{
    editor.Event_Open();
    // Saving right after opening must reproduce the fixture exactly, so loading and storing format
    // 1 may lose nothing in number or text form.
    editor.Save();
    EXPECT_EQ(prefs(), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));

    editor.optFormat_Action(2);
    editor.SetLeft1(QStringLiteral("1.5"));
    // Stores format 2 with its new left margin before format 5 is shown; Save then stores format 5
    // itself.
    editor.optFormat_Action(5);
    editor.SetName(QStringLiteral("Fifth"));
    editor.isDefault = true;
    qormod::anons = QStringLiteral("cancel");
    editor.Save();
    EXPECT_EQ(qormod::anons, "cancel") << "the window, not the model, answers its opener";
    EXPECT_EQ(prefsLine(2), "5");
    EXPECT_EQ(formatLine(2, 6), "1.5");
    EXPECT_EQ(formatLine(2, 10), "1.5") << "the later pages take the first page's left side";
    EXPECT_EQ(formatLine(2, 21), "0") << "the manual-feed flag is stored off";
    EXPECT_EQ(formatLine(2, 22), "\"None\"") << "top margins differ: no border";
    EXPECT_EQ(formatLine(5, 1), "\"Fifth\"");

    // Reads the written file back into qormod, which shows that the output is also valid input.
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(5), "Fifth");
    EXPECT_EQ(qormod::Mar1Left(2), 1.5);
}

TEST_F(Editor, CancelReadsTheFileBackAndSaysSo)
{
    editor.Event_Open();
    editor.optFormat_Action(2);
    editor.SetName(QStringLiteral("Changed"));
    editor.optFormat_Action(5);
    editor.SetName(QStringLiteral("Changed too"));
    // Moves the edits of format 5 into qormod as well, so Cancel has to undo two formats, neither
    // of them the one on show.
    editor.optFormat_Action(1);
    EXPECT_EQ(qormod::FormatName(2), "Changed");
    editor.Cancel();
    EXPECT_EQ(qormod::FormatName(2), "Two Lines");
    EXPECT_EQ(qormod::FormatName(5), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(qormod::anons, "cancel");
    EXPECT_EQ(prefs(), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
}

TEST_F(Editor, PageSetupOnlySaysThePaperCannotBeChosen)
{
    editor.Event_Open();
    script.expectMsgBox(QStringLiteral("Unsupported page size, please select letter or legal."));
    editor.PageSetup();
    EXPECT_EQ(editor.paper, "Page size: Letter");
}

TEST_F(Editor, SettingsFilesOfOtherNames)
{
    editor.Event_Open();
    editor.SetName(QStringLiteral("Elsewhere"));
    const QString other = sandbox.programPath() + QStringLiteral("/Other prefs.txt");
    // Saving under another name also makes that file the current preferences file.
    editor.SaveAs(platform::FolderItem(other));
    EXPECT_EQ(qormod::QorProfile->PrintPrefsFilename, other);
    // Index 2 is the third line, the name of format 1.
    EXPECT_EQ(CrLines(qortest::readAll(other)).value(2), "\"Elsewhere\"");
    EXPECT_EQ(prefs(), qortest::fixture(QStringLiteral("settings/QorPrefs.txt"))) << "the first file is left";
    EXPECT_EQ(editor.name, "Elsewhere");

    // The files this program writes load again, and so do those of the version before.
    qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
    qormod::loadprefs();
    // Refills the fields from the reloaded settings, so that "Elsewhere" below can come only from
    // LoadOther and not from the earlier edit.
    editor.gt_format();
    EXPECT_TRUE(editor.LoadOther(platform::FolderItem(other)));
    EXPECT_EQ(editor.name, "Elsewhere");
    EXPECT_EQ(qormod::QorProfile->PrintPrefsFilename, other);
    QByteArray older = qortest::fixture(QStringLiteral("settings/QorPrefs.txt"));
    // The older header differs in its number and in its small first letter; replace() matches
    // case, so the whole word is given.
    older.replace("Quorlane4", "quorlane3");
    const QString olderPath = sandbox.programPath() + QStringLiteral("/older.txt");
    qortest::writeFile(olderPath, older);
    EXPECT_TRUE(editor.LoadOther(platform::FolderItem(olderPath)));
    EXPECT_EQ(editor.name, "Standard");

    // Anything else is refused; a missing or empty file is passed over in silence.
    const QString wrong = sandbox.programPath() + QStringLiteral("/wrong.txt");
    // The program's name without a number is not accepted as a header.
    qortest::writeFile(wrong, "\"Quorlane\"\r2\r");
    script.expectMsgBox(QStringLiteral("This file is not a Quorlane Printer Setting file!"));
    EXPECT_FALSE(editor.LoadOther(platform::FolderItem(wrong)));
    const QString empty = sandbox.programPath() + QStringLiteral("/empty.txt");
    qortest::writeFile(empty, QByteArray());
    EXPECT_FALSE(editor.LoadOther(platform::FolderItem(empty)));
    EXPECT_FALSE(editor.LoadOther(platform::FolderItem(sandbox.programPath() + QStringLiteral("/none.txt"))));
    // Refused files leave the current file name at the last one that loaded.
    EXPECT_EQ(qormod::QorProfile->PrintPrefsFilename, olderPath);
}
