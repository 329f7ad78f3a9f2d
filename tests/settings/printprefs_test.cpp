/*
 * Checks the print preferences file, the page set-ups kept in the profile and the question asked
 * when none is stored. Most tests write a QorPrefs.txt, call loadprefs and look at the format
 * values, or call SavePrefs and compare bytes. loadprefs also builds the three page set-ups from
 * the profile's strings; with no set-up string it shows a notice and the page set-up dialog, whose
 * answers must be scripted beforehand. The last test works on the text form of a page layout
 * alone.
 */
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "settings/qorini.h"
#include "settings_test.h"

using namespace settingstest;

namespace {

// Sizes are in points, so 612 by 792 is Letter. In the profile "^" stands where the text form has
// line breaks, which keeps a set-up on one line of Qor.ini.
const QString kLetterSetup = QStringLiteral("Quorlane page setup 1^paper 612 792^orientation portrait^margins 0 0 0 0");

QPageLayout Layout(QPageSize::PageSizeId id, QPageLayout::Orientation o = QPageLayout::Portrait)
{
    // The order is left, top, right, bottom. Sides and ends differ, so a mix-up between the two
    // would show.
    return QPageLayout(QPageSize(id), o, QMarginsF(18, 36, 18, 36), QPageLayout::Point);
}

} // namespace

// Starts with a fresh profile in memory and without a Qor.ini, so a test can tell from the file's
// existence whether it was written.
class PrintPrefs : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
        qormod::QorProfile->setupstring = kLetterSetup; // no page set-up question
    }
    void writePrefs(const QByteArray& bytes) { writeSettings(QStringLiteral("QorPrefs.txt"), bytes); }
    QByteArray readPrefs() { return readSettings(QStringLiteral("QorPrefs.txt")); }
    // A file of the fixture's first n lines.
    static QByteArray fixtureLines(int n)
    {
        QByteArray out;
        // CrLines takes the line ends off, so each is put back. An n beyond the last line gives
        // the whole fixture.
        for (const QByteArray& l : CrLines(qortest::fixture(QStringLiteral("settings/QorPrefs.txt"))).mid(0, n))
            out += l + '\r';
        return out;
    }
};

TEST_F(PrintPrefs, FixtureReadsAndWritesBackByteForByte)
{
    writePrefs(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    qormod::loadprefs();
    EXPECT_EQ(qormod::defprintformat, 2);
    EXPECT_EQ(qormod::FormatName(1), "Standard");
    EXPECT_EQ(qormod::FormatComment(1), "One line.");
    EXPECT_EQ(qormod::FormatName(2), "Two Lines");
    // A quoted description may run over several lines of the file; they are joined by "\r" in
    // memory.
    EXPECT_EQ(qormod::FormatComment(2), "First line\rsecond line");
    EXPECT_EQ(qormod::RptPaper(2), "Legal");
    EXPECT_DOUBLE_EQ(qormod::Mar1Top(2), 1.5);
    EXPECT_DOUBLE_EQ(qormod::Mar1Bottom(2), 1.25);
    EXPECT_DOUBLE_EQ(qormod::Mar2Top(2), 3);
    EXPECT_DOUBLE_EQ(qormod::Mar2Left(2), 0.5);
    EXPECT_DOUBLE_EQ(qormod::Mar2Right(2), 0);
    EXPECT_EQ(qormod::HdrFontFirst(2), "Helvetica");
    EXPECT_EQ(qormod::HdrSizeFirst(2), 16);
    EXPECT_EQ(qormod::NameFont(2), "Courier");
    EXPECT_EQ(qormod::RptFont(2), "Palatino");
    EXPECT_EQ(qormod::RptSize(2), 11);
    EXPECT_FALSE(qormod::RptTopicBold(2));
    EXPECT_TRUE(qormod::Page2a(2));
    EXPECT_EQ(qormod::BdrStyle(2), "Box");
    EXPECT_EQ(qormod::BdrLine(2), "2");
    EXPECT_EQ(qormod::FormatComment(3), "");
    EXPECT_EQ(qormod::BdrStyle(3), "Top line only");
    // An empty first line inside the quotes is part of the description and must not be skipped.
    EXPECT_EQ(qormod::FormatComment(4), "\rafter the break");
    EXPECT_EQ(qormod::BdrStyle(4), "Bottom line only");
    // Accented letters have to survive both ways, as the file is compared byte for byte below.
    EXPECT_EQ(qormod::FormatName(5), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(qormod::FormatComment(5), QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e"));
    EXPECT_EQ(qormod::FormatName(6), "Last");
    EXPECT_TRUE(qormod::Page2a(6));
    EXPECT_EQ(qormod::BdrLine(6), "1");
    EXPECT_TRUE(script.messages().isEmpty());

    // With the loaded file gone, the bytes compared next can come only from SavePrefs.
    QFile::remove(settingsFile(QStringLiteral("QorPrefs.txt")));
    qormod::SavePrefs();
    EXPECT_EQ(readPrefs(), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    EXPECT_EQ(platform::FolderItem(settingsFile(QStringLiteral("QorPrefs.txt"))).MacCreator(), "Qor2");
}

TEST_F(PrintPrefs, ShippedFileHoldsTheBuiltInFormats)
{
    // This copy lies in the program's folder, while readPrefs reads the one in the settings
    // folder.
    const QByteArray shipped = sandbox.read(QStringLiteral("QorPrefs.txt"));
    // Two lines at the top and 23 for each of the six formats: 2 + 6 * 23 = 140. A description of
    // several lines would add to that.
    EXPECT_EQ(CrLines(shipped).size(), 140);
    qormod::SetBuiltinFormats();
    qormod::SavePrefs();
    EXPECT_EQ(readPrefs(), shipped);
}

TEST_F(PrintPrefs, MissingFileFallsBackToTheBuiltInFormats)
{
    qormod::loadprefs();
    // A missing file is no error: the built-in formats are used without a message, and the three
    // page set-ups are still made.
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(qormod::defprintformat, 1);
    EXPECT_EQ(qormod::FormatName(1), "Standard");
    EXPECT_EQ(qormod::RptPaper(2), "Legal");
    EXPECT_EQ(qormod::RptSize(6), 12);
    EXPECT_FALSE(qormod::PageSetup.IsNil());
    EXPECT_FALSE(qormod::OVpagesetup.IsNil());
    EXPECT_FALSE(qormod::CBpagesetup.IsNil());
}

TEST_F(PrintPrefs, DefaultFormatOutsideOneToSixIsOne)
{
    const std::pair<QByteArray, int> cases[] = {{"6", 6}, {"3", 3}, {"7", 1}, {"0", 1}, {"-2", 1}, {"", 1}, {"abc", 1}};
    for (const auto& [line, expected] : cases) {
        QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
        // The second line of the file holds the number of the default format. Values outside 1 to
        // 6, and text that is no number, give 1.
        lines[1] = line;
        writePrefs(lines.join('\r') + '\r');
        qormod::loadprefs();
        EXPECT_EQ(qormod::defprintformat, expected) << line.toStdString();
    }
}

TEST_F(PrintPrefs, FlagsNumbersAndTextsReadByTheirRules)
{
    // Format 1's lines: 3 name, 4 description, 5 paper, 6..13 margins, 15 size, 22 and 23 flags.
    const std::pair<QByteArray, bool> flags[] = {{"1", true}, {"0", false}, {"2", false}, {"true", false}, {"", false}};
    for (const auto& [flag, expected] : flags) {
        QList<QByteArray> lines = CrLines(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
        lines[21] = flag;
        // A margin that is no number reads as 0.
        lines[5] = "letters";
        // The fraction of a size is cut off and not rounded: 12.9 gives 12.
        lines[14] = "12.9";
        // Quotes inside a quoted text are dropped, but do not end it early; otherwise the entries
        // after it would shift.
        lines[2] = "\"Say \"hi\" now\"";
        writePrefs(lines.join('\r') + '\r');
        qormod::loadprefs();
        EXPECT_EQ(qormod::RptTopicBold(1), expected) << flag.toStdString();
        EXPECT_DOUBLE_EQ(qormod::Mar1Top(1), 0);
        EXPECT_EQ(qormod::HdrSizeFirst(1), 12);
        EXPECT_EQ(qormod::FormatName(1), "Say hi now");
        EXPECT_EQ(qormod::FormatName(2), "Two Lines") << "later entries stay in place";
    }
}

TEST_F(PrintPrefs, TruncatedAndUnclosedFilesStopAtTheEnd)
{
    writePrefs(fixtureLines(10));
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(1), "Standard");
    EXPECT_DOUBLE_EQ(qormod::Mar1Right(1), 2);
    EXPECT_EQ(qormod::HdrFontFirst(1), "");
    EXPECT_EQ(qormod::FormatName(6), "");
    EXPECT_EQ(qormod::RptSize(6), 0);

    // A description whose closing quote never comes takes the rest of the file and no more.
    writePrefs("\"Quorlane4 Print Preferences\"\r1\r\"Name\"\r\"never closed\rline two\rline three\r");
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatComment(1), "never closed\rline two\rline three");
    EXPECT_EQ(qormod::FormatName(2), "");

    // An empty file is not treated like a missing one: the names stay empty and the built-in
    // formats are not used.
    writePrefs(QByteArray());
    qormod::loadprefs();
    EXPECT_EQ(qormod::defprintformat, 1);
    EXPECT_EQ(qormod::FormatName(1), "");
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(PrintPrefs, DescriptionsWithLineBreaksAndQuotesAreWrittenSafely)
{
    qormod::SetBuiltinFormats();
    // "\n" and "\r\n" are both written as the file's "\r", so this description takes three lines.
    qormod::FormatComment(1) = QStringLiteral("one\ntwo\r\nthree");
    // A quote at the end would stand next to the closing quote, so it is left out when the text is
    // written.
    qormod::FormatComment(2) = QStringLiteral("ends with a quote\"");
    // A name has to stay on one line; its line break becomes a blank.
    qormod::FormatName(3) = QStringLiteral("two\rlines");
    qormod::SavePrefs();
    // The 140 lines of the built-in formats and two more for the three-line description. The name
    // changed above adds none.
    EXPECT_EQ(CrLines(readPrefs()).size(), 142);
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatComment(1), "one\rtwo\rthree");
    EXPECT_EQ(qormod::FormatComment(2), "ends with a quote");
    EXPECT_EQ(qormod::FormatName(3), "two lines");
    EXPECT_EQ(qormod::FormatName(4), "Compact");
    EXPECT_EQ(qormod::BdrStyle(6), "None");
}

TEST_F(PrintPrefs, NameWithTheSeparatorIsACompletePath)
{
    const QString path = sandbox.programPath() + QStringLiteral("/Elsewhere.txt");
    // A name with a path separator is used as it is and not looked for in the settings folder.
    qormod::QorProfile->PrintPrefsFilename = path;
    qormod::SetBuiltinFormats();
    qormod::FormatName(1) = QStringLiteral("Moved");
    qormod::SavePrefs();
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Elsewhere.txt")));
    EXPECT_FALSE(settingsExists(QStringLiteral("QorPrefs.txt")));
    // Emptied so that "Moved" can come back only from the file.
    qormod::FormatName(1).clear();
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(1), "Moved");
}

TEST_F(PrintPrefs, FileNameIsMatchedWithoutLetterCase)
{
    // The profile asks for "QorPrefs.txt" and the file differs in one letter's case, which matters
    // on file systems that tell cases apart.
    writeSettings(QStringLiteral("Qorprefs.txt"), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(2), "Two Lines");
}

TEST_F(PrintPrefs, UnreadableFileIsReportedAndChangesNothing)
{
    // A folder with the file's name exists but cannot be read as a file. That takes the error
    // path, where the formats in memory are kept and no built-in ones are loaded.
    QDir().mkpath(settingsFile(QStringLiteral("QorPrefs.txt")));
    qormod::FormatName(1) = QStringLiteral("Kept");
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: LoadPrefs\n\n"), true);
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(1), "Kept");
    EXPECT_FALSE(qormod::PageSetup.IsNil());
}

TEST_F(PrintPrefs, WritingIntoAMissingFolderIsReported)
{
    qormod::QorProfile->PrintPrefsFilename = sandbox.programPath() + QStringLiteral("/NoFolder/QorPrefs.txt");
    // The folder is not created on the way; the save gives up with this message.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: SavePrefs\n\n"), true);
    qormod::SavePrefs();
    EXPECT_FALSE(sandbox.exists(QStringLiteral("NoFolder")));
}

TEST_F(PrintPrefs, StoredSetupsAreAppliedToThePageSetups)
{
    // The paper is stored upright, 612 by 1008 for Legal, with the orientation apart from it. The
    // four margins all differ, so a wrong order would show.
    qormod::QorProfile->setupstring =
        QStringLiteral("Quorlane page setup 1^paper 612 1008^orientation landscape^margins 10 20 30 40");
    qormod::QorProfile->OVsetupstring = kLetterSetup;
    qormod::QorProfile->CBsetupstring = QString();
    writePrefs(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    qormod::loadprefs();
    EXPECT_EQ(qormod::PageSetup->pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(qormod::PageSetup->orientation(), QPageLayout::Landscape);
    EXPECT_EQ(qormod::PageSetup->margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    EXPECT_EQ(qormod::OVpagesetup->pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(qormod::OVpagesetup->orientation(), QPageLayout::Portrait);
}

// ---- The page set-up asked for while none is stored

class PageSetupCheck : public PrintPrefs {
protected:
    void SetUp() override
    {
        PrintPrefs::SetUp();
        // Has to follow the base SetUp, which stores a Letter set-up to keep the question away.
        // Without it loadprefs asks.
        qormod::QorProfile->setupstring.clear();
        writePrefs(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    }
    // The calls of this and the next three helpers must stand in the order in which the windows
    // appear: the notice, the page set-up dialog, then the warning if the paper is refused.
    void expectNotice()
    {
        script.expectMsgBox(QStringLiteral("Quorlane needs your Page Setup information ...\rPlease select a default "
                                           "page size for Quorlane reports.\r\rYou should check all page size "
                                           "settings before printing."));
    }
    void choose(QPageSize::PageSizeId id)
    {
        script.answerPageSetup(Layout(id));
    }
    void cancelDialog()
    {
        // An empty optional stands for Cancel in the page set-up dialog.
        script.answerPageSetup(std::nullopt);
    }
    // The answer Action leads back to the page set-up dialog, while Cancel is the warning's QUIT
    // and ends the asking.
    void expectWarning(platform::MessageDialog::Button answer)
    {
        script.expectMessageDialog(QStringLiteral("There is a problem with your printer settings."), answer, true);
    }
};

TEST_F(PageSetupCheck, ChosenLegalIsStoredInAllThreeSetups)
{
    expectNotice();
    choose(QPageSize::Legal);
    qormod::loadprefs();
    const profile& p = *qormod::QorProfile;
    EXPECT_EQ(p.PaperSize, "Legal");
    EXPECT_TRUE(p.setupstring.startsWith(QStringLiteral("Quorlane page setup 1^paper 612 1008")));
    // A line break would split the entry in Qor.ini, which is read line by line.
    EXPECT_FALSE(p.setupstring.contains(u'\n'));
    EXPECT_EQ(p.OVsetupstring, p.setupstring);
    EXPECT_EQ(p.CBsetupstring, p.setupstring);
    EXPECT_EQ(qormod::CBpagesetup->pageSize().id(), QPageSize::Legal);
    const QList<QByteArray> ini = CrLines(readSettings(QStringLiteral("Qor.ini")));
    // Stops the test if lines are missing, since fixed positions are read next. Index 17 is the
    // 18th line.
    ASSERT_EQ(ini.size(), 48);
    EXPECT_EQ(ini[17], "Setup String==" + p.setupstring.toLatin1());
    EXPECT_EQ(ini[3], "Paper Size=Legal");
    EXPECT_EQ(readPrefs(), qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
}

TEST_F(PageSetupCheck, TwoQuotesCountAsNoSetup)
{
    // Two quote characters are not empty text, yet they must lead to the question as an empty
    // string does.
    qormod::QorProfile->setupstring = QStringLiteral("\"\"");
    expectNotice();
    choose(QPageSize::Letter);
    qormod::loadprefs();
    EXPECT_EQ(qormod::QorProfile->PaperSize, "Letter");
}

TEST_F(PageSetupCheck, UnsupportedSizeAsksAgain)
{
    expectNotice();
    // Ledger is as high as Letter, 792 points, but wider, so a test of the height alone would let
    // it pass. After each refusal Action opens the dialog again.
    for (QPageSize::PageSizeId refused : {QPageSize::A4, QPageSize::Ledger}) {
        choose(refused);
        expectWarning(platform::MessageDialog::Button::Action);
    }
    choose(QPageSize::Letter);
    qormod::loadprefs();
    EXPECT_EQ(qormod::QorProfile->PaperSize, "Letter");
    EXPECT_TRUE(qormod::QorProfile->setupstring.contains(QStringLiteral("paper 612 792")));
}

TEST_F(PageSetupCheck, QuitStillWritesBothFiles)
{
    expectNotice();
    choose(QPageSize::A4);
    expectWarning(platform::MessageDialog::Button::Cancel);
    QFile::remove(settingsFile(QStringLiteral("QorPrefs.txt")));
    writePrefs(qortest::fixture(QStringLiteral("settings/QorPrefs.txt")));
    qormod::loadprefs();
    EXPECT_TRUE(settingsExists(QStringLiteral("Qor.ini")));
    // QUIT leaves the refused A4 in the page set-up in memory; the next test shows that it does
    // not get into the saved settings.
    EXPECT_EQ(qormod::PageSetup->pageSize().id(), QPageSize::A4);
    EXPECT_EQ(qormod::QorProfile->CBsetupstring, qormod::QorProfile->setupstring);
}

// A refused paper never reaches the settings, whether QUIT follows or a Cancel after OK and a
// later save (the start window's Quit): the next start asks again.
TEST_F(PageSetupCheck, RefusedPaperIsNotKeptAndTheNextStartAsksAgain)
{
    const struct {
        const char* name;
        bool quit;
    } cases[] = {{"QUIT", true}, {"OK, then Cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each round, as the first one ends with Legal stored and would not ask
        // again.
        qormod::QorProfile = qormod::New<profile>();
        qormod::QorProfile->PrintPrefsFilename = QStringLiteral("QorPrefs.txt");
        // A known size to compare with: had the refused A4 been stored, "Letter" would no longer
        // be in Qor.ini.
        qormod::QorProfile->PaperSize = QStringLiteral("Letter");
        // No port would be set back to the school's at the next start, and told.
        qormod::QorProfile->defPort = 25;
        expectNotice();
        choose(QPageSize::A4);
        if (c.quit) {
            expectWarning(platform::MessageDialog::Button::Cancel);
        } else {
            expectWarning(platform::MessageDialog::Button::Action);
            // OK on the warning opens the dialog a second time, and this cancels that one.
            cancelDialog();
        }
        qormod::loadprefs();
        // The later save: it writes whatever the profile holds now, so a refused paper left there
        // would reach the file here.
        qormod::QoriniSaveItems();
        const QList<QByteArray> ini = CrLines(readSettings(QStringLiteral("Qor.ini")));
        ASSERT_EQ(ini.size(), 48);
        EXPECT_EQ(ini[3], "Paper Size=Letter");
        // Nothing after the second "=" means that no set-up is stored, and that is what makes the
        // next start ask.
        EXPECT_EQ(ini[4], "CBSetup String==");
        EXPECT_EQ(ini[17], "Setup String==");
        EXPECT_EQ(ini[31], "OVSetup String==");

        // Stands for the next start: the profile is read back from Qor.ini, and loadprefs finds no
        // set-up in it.
        qormod::QoriniGetItems();
        expectNotice();
        choose(QPageSize::Legal);
        qormod::loadprefs();
        EXPECT_EQ(qormod::QorProfile->PaperSize, "Legal");
        // Checked within the loop, so that a window that failed to appear in one round is not
        // taken for one of the next.
        EXPECT_TRUE(script.done());
    }
}

TEST_F(PageSetupCheck, CancelWritesOnlyThePrintPreferences)
{
    // Removes the fixture that SetUp wrote, so loadprefs falls back to the built-in formats and
    // the file found afterwards is a new one.
    QFile::remove(settingsFile(QStringLiteral("QorPrefs.txt")));
    expectNotice();
    cancelDialog();
    qormod::loadprefs();
    // Cancel stores no set-up, so Qor.ini is not written, and SetUp made none.
    EXPECT_FALSE(settingsExists(QStringLiteral("Qor.ini")));
    EXPECT_EQ(readPrefs(), sandbox.read(QStringLiteral("QorPrefs.txt"))) << "the built-in formats were written";
    EXPECT_EQ(qormod::QorProfile->setupstring, "");
}

TEST(PageSetupText, RoundTripsAndIgnoresWhatItCannotRead)
{
    // A4 is included because the text form has to carry sizes that the question refuses.
    for (const QPageLayout& layout : {Layout(QPageSize::Letter), Layout(QPageSize::Legal, QPageLayout::Landscape),
                                      Layout(QPageSize::A4)}) {
        const QString text = qormod::PageSetupString(layout);
        // These characters have a meaning in the files: "^" replaces line breaks, "=" separates
        // key and value, and quotes enclose texts.
        EXPECT_FALSE(text.contains(u'^') || text.contains(u'=') || text.contains(u'"'));
        QPageLayout back = qormod::DefaultPageSetup();
        qormod::SetPageSetupString(back, text);
        EXPECT_EQ(back.pageSize().id(), layout.pageSize().id());
        EXPECT_EQ(back.orientation(), layout.orientation());
        EXPECT_EQ(back.margins(QPageLayout::Point), layout.margins(QPageLayout::Point));
    }
    // The height is the page's as printed: a sideways page is as high as its paper is wide.
    const struct {
        // A paper name comes back only for upright Letter and Legal. Sideways Letter is 612 points
        // high and has none, and sideways Tabloid matches Letter's 792 but not its width.
        QPageLayout layout;
        double height;
        QString paper;
    } pages[] = {{Layout(QPageSize::Letter), 792, QStringLiteral("Letter")},
                 {Layout(QPageSize::Legal), 1008, QStringLiteral("Legal")},
                 {Layout(QPageSize::Letter, QPageLayout::Landscape), 612, QString()},
                 {Layout(QPageSize::Legal, QPageLayout::Landscape), 612, QString()},
                 {Layout(QPageSize::A4), 842, QString()},
                 // As high as Letter or Legal, but wider.
                 {Layout(QPageSize::Ledger), 792, QString()},
                 {Layout(QPageSize::Tabloid, QPageLayout::Landscape), 792, QString()},
                 {QPageLayout(QPageSize(QSizeF(700, 1008), QPageSize::Point), QPageLayout::Portrait, QMarginsF()),
                  1008, QString()}};
    for (const auto& p : pages) {
        EXPECT_EQ(qRound(qormod::PageHeight(p.layout)), p.height) << p.layout.pageSize().name().toStdString();
        EXPECT_EQ(qormod::PaperName(p.layout), p.paper) << p.layout.pageSize().name().toStdString();
    }
    const QPageLayout before = Layout(QPageSize::Legal);
    // The last two have a proper first line and then a size that is no number, negative or far too
    // large. The whole layout is compared, so nothing may be applied in part.
    for (const QString& bad : {QString(), QStringLiteral("\"\""), QStringLiteral("garbage"),
                               QStringLiteral("Quorlane page setup 1\npaper x y"),
                               QStringLiteral("Quorlane page setup 1\npaper -5 1e99")}) {
        QPageLayout l = before;
        qormod::SetPageSetupString(l, bad);
        EXPECT_EQ(l, before) << bad.toStdString();
    }
}
