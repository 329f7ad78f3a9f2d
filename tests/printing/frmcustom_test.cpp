/*
 * Opens the custom report settings window for different districts and stored class settings, works
 * its controls, and checks what reaches qormod and the class's Custom.txt. A test sets qormod
 * first, because the window takes its values from there on opening, and passes open() a function
 * that acts on the window and then closes it. The window edits its own copy: Save and Exit or the
 * grade-editing button moves that copy to memory and disk, while Escape drops it. Dialogs, page
 * set-ups and further modal windows are queued on script before the click that brings them up.
 */
#include "app/menubars.h"
#include "support/darkcheck.h"
#include "grades/frmgrades.h"
#include "grades/frmgradesimport.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "printing/frmcustom.h"
#include "customwindow_fixture.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include "settings/pagesetup.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using Button = platform::MessageDialog::Button;

// The item labels of Custom.txt, in file order.
const char* const kLabels[] = {
    "1-Use Custom Report Format?", "2-Default Format", "3-French Immersion", "4-Use AltSubHeading",
    "5-CustomAltSubHeading", "6-School", "7-Teacher", "8-Division", "9-Grade", "10-Term", "11-School Year",
    "12-Principal", "13-Subject1", "13-Subject2", "13-Subject3", "13-Subject4", "13-Subject5", "13-Subject6",
    "13-Subject7", "13-Subject8", "13-Subject9", "13-Subject10", "13-Subject11", "13-Subject12", "13-Subject13",
    "13-Subject14", "14-Report Text Font", "15-Report Text Font Size", "16-LACESL", "17-FenmarkCustomReportPaper",
    "18-ShowAdminSignatureLine", "19-LACESLTeacherTitle", "20-Which LACESL format", "21-CPW", "22-CommentStyle"};

// Custom.txt with these values (as written: "#TRUE#", or quoted Windows ANSI text).
QByteArray CustomFile(const std::vector<QByteArray>& values)
{
    // EXPECT, not ASSERT, since ASSERT macros need a function that returns void. A wrong count is
    // reported here and the loop below still stays within both lists.
    EXPECT_EQ(values.size(), std::size(kLabels));
    QByteArray file;
    // An item is its label, a carriage return, the value and another carriage return, with no line
    // feed. The values bring their own quotation marks or number signs.
    for (size_t i = 0; i < std::min(values.size(), std::size(kLabels)); ++i)
        file += QByteArray(kLabels[i]) + '\r' + values[i] + '\r';
    return file;
}

// ---- opening, by district

struct OpeningCase {
    // Goes into qormod::District before the window opens; the empty text stands for no district.
    const char* district;
    const char* title;
    // One character for each of the fourteen subject lines, first line first: L is a locked line,
    // a dot one that can be typed in.
    const char* locked;
    // The same order of lines: S is a visible line, a hyphen a hidden one.
    const char* shown;
    bool french; // the French boxes can be seen
};

class Opening : public CustomWindow, public testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, TitleLockedAndHiddenLinesAndFrenchBoxes)
{
    const OpeningCase c = GetParam();
    qormod::District = QString::fromLatin1(c.district);
    open([&](frmCustom& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(locked(w), QString::fromLatin1(c.locked));
        EXPECT_EQ(shown(w), QString::fromLatin1(c.shown));
        EXPECT_EQ(w.chkFrench(0)->isVisibleTo(&w), c.french);
        EXPECT_EQ(w.chkFrench(1)->isVisibleTo(&w), c.french);
        // The background has to follow the lock: grey 200 for a read-only line, white for one that
        // takes text.
        for (int i = 0; i <= 13; ++i)
            EXPECT_EQ(w.txtSubjects(i)->palette().color(QPalette::Base),
                      w.txtSubjects(i)->isReadOnly() ? QColor(200, 200, 200) : QColor(255, 255, 255));
        EXPECT_EQ(w.lblClass->text(), "Class: Room 7");
        EXPECT_EQ(w.cmdEditGrades->text(), "Edit Grades for students in Room 7");
        EXPECT_EQ(w.cmdCopy->text(), "Copy other Grades file into Room 7");
        EXPECT_EQ(w.fraGrades->title(), "Grades Utilities");
        EXPECT_FALSE(w.firsttime);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    // Opening and escaping alone must not create or fill Custom.txt.
    EXPECT_TRUE(custom().isEmpty());
}

TEST_F(CustomWindow, UnderADarkThemeEveryTextReads)
{
    // Set up before the window opens and kept until the test ends. Westhaven is a useful district
    // here because its opening mixes locked and free subject lines.
    const qortest::DarkDesktop dark;
    qormod::District = QStringLiteral("westhaven");
    open([&](frmCustom& w) {
        qortest::ExpectReadable(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Districts, Opening,
    testing::Values(
        OpeningCase{"fenmark", "Quorlane - Custom Report Settings (Fenmark)", "LLLLLLLLLLLLLL", "SSSSSSSSSSS---", false},
        OpeningCase{"westhaven", "Quorlane - Custom Report Settings (Westhaven)", "LLLLLLL.......", "SSSSSSSSSS----",
                    true},
        OpeningCase{"Pellow", "Quorlane - Custom Report Settings (Pellow)", "LLLLLLLLLL....", "SSSSSSSSSS----", false},
        OpeningCase{"pemra", "Quorlane - Custom Report Settings (P.E.M.R.A.)", "LLLL..........", "SSSSSSSSSS----",
                    false},
        OpeningCase{"hrna", "Quorlane - Custom Report Settings (H.R.N.A.)", "..............", "SSSSSSSSSS----", false},
        OpeningCase{"tvj", "Quorlane - Custom Report Settings (T.V.J.)", "LLLLL.........", "SSSSSSSSSS----", false},
        OpeningCase{"band", "Quorlane - Custom Band Report Settings (Westhaven)", "..............", "SSSSSSSSSSSSSS",
                    false},
        // The class is an intermediate one: Alderbrook shows its type and its subject lines.
        OpeningCase{"alderbrook", "Quorlane - Custom Report Settings (Alderbrook)", "..............",
                    "SSSSSSSSSSSSSS", true},
        OpeningCase{"kvb", "Quorlane - Custom Report Settings", "..............", "SSSSSSSSSSSSSS", false},
        OpeningCase{"", "Quorlane - Custom Report Settings", "..............", "SSSSSSSSSSSSSS", true}));

TEST_F(CustomWindow, DistrictCaptionsAndTheFixedSchools)
{
    // The district is read at opening, so it is set anew before each window in this test.
    // P.E.M.R.A. uses two report types and hides the third option.
    qormod::District = QStringLiteral("pemra");
    open([](frmCustom& w) {
        EXPECT_EQ(w.optDefault(0)->text(), "Grade K - 5 Progress Report");
        EXPECT_EQ(w.optDefault(1)->text(), "Grade 6 - 7 Progress Report");
        EXPECT_FALSE(w.optDefault(2)->isVisibleTo(&w));
        w.cmdCancel->click();
    });
    qormod::District = QStringLiteral("westhaven");
    open([](frmCustom& w) {
        EXPECT_EQ(w.optDefault(2)->text(), "LAC/ESL");
        EXPECT_TRUE(w.optDefault(2)->isVisibleTo(&w));
        EXPECT_TRUE(w.txtCustomheading->isVisibleTo(&w));
        EXPECT_TRUE(w.lblGrade4French->text().startsWith("Note: The report printout grades grid"));
        w.cmdCancel->click();
    });
    qormod::District = QStringLiteral("hrna");
    open([](frmCustom& w) {
        EXPECT_FALSE(w.txtAltSubHeading->isVisibleTo(&w));
        // The school name comes from the district's form description, not from the class, which
        // has none stored here.
        EXPECT_EQ(w.txtCustomData(0)->text(), printing::FormFor(QStringLiteral("hrna")).schoolName);
        w.cmdCancel->click();
    });
}

// Alderbrook prints primary reports with the school chosen in the start window, but a class
// keeps the school and type it has: saving an untouched window writes back what it showed.
TEST_F(CustomWindow, AlderbrookKeepsTheClassesOwnSchoolAndType)
{
    // The type and school stored for the class, then the school the window should show and whether
    // the choice of report type is visible.
    struct Case {
        const char* type;
        const char* school;
        const char* shownSchool;
        bool typeShown;
    };
    const Case cases[] = {
        {"Intermediate", "Maple Grove Elementary", "Maple Grove Elementary", true},
        {"Primary", "Maple Grove Elementary", "Maple Grove Elementary", false},
        {"Primary", "", "Alderbrook Elementary", false},
        {"", "", "Alderbrook Elementary", false},
    };
    qormod::District = QStringLiteral("alderbrook");
    qormod::AlderbrookSchool = QStringLiteral("Alderbrook Elementary");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.school);
        qormod::CustomDefault = QString::fromLatin1(c.type);
        qormod::CustomSchool = QString::fromLatin1(c.school);
        // Worked out before the window opens, because saving overwrites CustomDefault. An empty
        // type is expected to be saved as "Primary", as in the last case.
        const QString type = c.type[0] ? qormod::CustomDefault : QStringLiteral("Primary");
        open([&](frmCustom& w) {
            EXPECT_EQ(w.txtCustomData(0)->text(), c.shownSchool);
            EXPECT_TRUE(w.txtCustomData(0)->isEnabled());
            EXPECT_EQ(w.fraChooseReport->isVisible(), c.typeShown);
            if (c.typeShown) {
                EXPECT_TRUE(w.optDefault(printing::GenericOption(type))->isChecked());
            }
            // Nothing was edited, so the values saved are exactly those the opening filled in: a
            // stored school wins, and the start window's school fills an empty one.
            w.cmdSave->click();
        });
        EXPECT_EQ(qormod::CustomDefault, type);
        EXPECT_EQ(qormod::CustomSchool, c.shownSchool);
        const QByteArray file = custom();
        // Label and value are searched as one text, so the value cannot be found under a different
        // item.
        EXPECT_TRUE(file.contains("2-Default Format\r\"" + type.toLatin1() + "\"\r")) << file.toStdString();
        EXPECT_TRUE(file.contains(QByteArray("6-School\r\"") + c.shownSchool + "\"\r")) << file.toStdString();
    }
}

TEST_F(CustomWindow, TVJShowsTheFrenchBoxesOnlyForTheGradedTypes)
{
    qormod::District = QStringLiteral("tvj");
    open([](frmCustom& w) {
        EXPECT_FALSE(w.chkFrench(0)->isVisible());
        EXPECT_TRUE(w.txtAltSubHeading->isVisible());
        // Option 0 is the primary type, 1 the intermediate and 2 the custom one; the French boxes
        // come and go with the click on a type.
        w.optDefault(0)->click();
        EXPECT_TRUE(w.chkFrench(0)->isVisible());
        EXPECT_FALSE(w.fraIntermediate->isVisible());
        w.optDefault(2)->click();
        EXPECT_FALSE(w.chkFrench(0)->isVisible());
        EXPECT_FALSE(w.txtAltSubHeading->isVisible());
        // Focus moves to the heading because the type was clicked; the opening itself is not meant
        // to move it.
        EXPECT_TRUE(w.txtCustomheading->hasFocus()) << "chosen by the teacher";
        w.cmdCancel->click();
    });
}

// ---- school year and term

struct YearCase {
    // The date the replaced clock reports while the window opens.
    QDate today;
    // The class's stored school year; empty makes the window work one out from the date.
    const char* stored;
    const char* term;
    const char* year;
    const char* shownTerm;
};

class YearAndTerm : public CustomWindow, public testing::WithParamInterface<YearCase> {};

TEST_P(YearAndTerm, DefaultsAndTheStoredYearAreKeptOnSave)
{
    const YearCase c = GetParam();
    // Has to be in place before open(), since the default school year is derived from the clock.
    // The case is captured by value, so the clock does not depend on this function's local
    // variable.
    platform::SetClock([c] { return c.today; });
    qormod::CustomYear = QString::fromLatin1(c.stored);
    qormod::CustomTerm = QString::fromLatin1(c.term);
    open([&](frmCustom& w) {
        EXPECT_EQ(w.cboYear->currentText(), QString::fromLatin1(c.year));
        EXPECT_EQ(w.cboTerm->currentText(), QString::fromLatin1(c.shownTerm));
        EXPECT_EQ(qormod::CustomYear, QString::fromLatin1(c.stored)) << "nothing changes before a save";
        w.cmdSave->click();
    });
    // The save puts the shown year and term into the class, including those that were only
    // defaults on the screen.
    EXPECT_EQ(qormod::CustomYear, QString::fromLatin1(c.year));
    EXPECT_EQ(qormod::CustomTerm, QString::fromLatin1(c.shownTerm));
}

// A school year begins on 1 July: 30 June 2013 gives 2012 - 2013 and the next day 2013 - 2014. A
// stored year is kept whatever the date, even one twenty years back. An empty term shows as 1, and
// "x", which is no term, as 3.
INSTANTIATE_TEST_SUITE_P(Dates, YearAndTerm,
                         testing::Values(YearCase{QDate(2013, 6, 30), "", "", "2012 - 2013", "1"},
                                         YearCase{QDate(2013, 7, 1), "", "3", "2013 - 2014", "3"},
                                         YearCase{QDate(2026, 3, 1), "2019 - 2020", "2", "2019 - 2020", "2"},
                                         YearCase{QDate(2026, 3, 1), "2005 - 2006", "x", "2005 - 2006", "3"}));

// ---- report types and their lists

TEST_F(CustomWindow, FenmarkFormatsFillLockAndHideLines)
{
    qormod::District = QStringLiteral("fenmark");
    open([this](frmCustom& w) {
        EXPECT_TRUE(w.optFenmarkFormats(2)->isChecked());
        EXPECT_EQ(w.fraFenmarkFormats->x(), 15);
        EXPECT_EQ(w.optFenmarkFormats(0)->mapTo(&w, QPoint()).x(), 25);
        EXPECT_EQ(lines(w)[0], "Subject 1") << "the saved lines are shown";
        w.txtSubjects(12)->setText(QStringLiteral("typed"));
        w.optFenmarkFormats(3)->click();
        EXPECT_EQ(lines(w), printing::FenmarkIntermediateSubjects(true));
        EXPECT_EQ(locked(w), "LLLLLLLLLLLLLL");
        EXPECT_EQ(shown(w), "SSSSSSSSSSSSSS");
        w.optFenmarkFormats(2)->click();
        EXPECT_EQ(lines(w)[1], b("Reading"));
        EXPECT_EQ(lines(w)[12], "");
        // Clicking this format locks the eleven lines it fills and leaves the three hidden ones
        // free, whereas opening on it locks all fourteen.
        EXPECT_EQ(locked(w), "LLLLLLLLLLL...");
        EXPECT_EQ(shown(w), "SSSSSSSSSSS---");
        // Format 0 has no subject list. It frees the lines and hides their frame but does not
        // clear them, so the earlier texts are still there behind it.
        w.optFenmarkFormats(0)->click();
        EXPECT_EQ(locked(w), "..............");
        EXPECT_FALSE(w.fraIntermediate->isVisible());
        EXPECT_EQ(lines(w)[1], b("Reading")) << "texts stay";

        // For this format the heading decides whether subjects are printed, so the subject frame
        // stays hidden while the heading is empty.
        w.optFenmarkFormats(4)->click();
        EXPECT_TRUE(w.cboCustomHeading->isVisible());
        EXPECT_EQ(w.cboCustomHeading->count(), 2);
        EXPECT_EQ(w.cboCustomHeading->currentText(), "");
        EXPECT_FALSE(w.fraIntermediate->isVisible());
        // Typed in small letters and key by key: the heading is recognised without regard to case
        // and as soon as the text is complete, with no need to leave the field.
        QTest::keyClicks(w.cboCustomHeading->lineEdit(), QStringLiteral("intermediate resource room"));
        EXPECT_TRUE(w.fraIntermediate->isVisible());
        EXPECT_TRUE(w.fraGrades->isVisible());
        EXPECT_EQ(lines(w)[0], "Language Arts");
        EXPECT_EQ(locked(w), "LLLLLLLLLLL...");
        // The first heading in the list takes no subjects. The frame goes, the texts remain.
        w.cboCustomHeading->setCurrentIndex(0);
        EXPECT_FALSE(w.fraIntermediate->isVisible());
        EXPECT_EQ(lines(w)[0], "Language Arts");

        // This format offers more headings and adds the paper size, the page set-up button and the
        // field for the signature's title.
        w.optFenmarkFormats(5)->click();
        EXPECT_EQ(w.cboCustomHeading->count(), 4);
        EXPECT_TRUE(w.lblPaper->isVisible());
        EXPECT_EQ(w.lblPaper->text(), "Paper size: Letter");
        EXPECT_TRUE(w.cmdsetup->isVisible());
        EXPECT_TRUE(w.lblCustom(7)->isVisible());
        EXPECT_FALSE(w.lblCustom(3)->isVisible());
        EXPECT_TRUE(w.txtCustomData(5)->isVisible());
        leaveChanged(w);
    });
}

TEST_F(CustomWindow, FenmarkOpeningWithAnUnknownTypeAndWithSpecialPrograms)
{
    qormod::District = QStringLiteral("fenmark");
    // Fenmark has no type of this name, so the window falls back to Intermediate in its own
    // settings copy and leaves the stored name alone.
    qormod::CustomDefault = QStringLiteral("Custom");
    open([](frmCustom& w) {
        EXPECT_TRUE(w.optFenmarkFormats(2)->isChecked());
        EXPECT_EQ(w.settings.Default, "Intermediate");
        w.cmdCancel->click();
    });
    EXPECT_EQ(qormod::CustomDefault, "Custom") << "Escape keeps the module as it was";

    // The enrolling type is option 4, and its heading is kept in CustomAltSubHeading. "Primary
    // Resource Room" is one of the headings with subjects, so the frame must be visible at once.
    qormod::CustomDefault = QStringLiteral("CustomFenmarkEnrolling");
    qormod::CustomAltSubHeading = QStringLiteral("Primary Resource Room");
    open([](frmCustom& w) {
        EXPECT_TRUE(w.optFenmarkFormats(4)->isChecked());
        EXPECT_EQ(w.cboCustomHeading->currentText(), "Primary Resource Room");
        EXPECT_TRUE(w.fraIntermediate->isVisible());
        EXPECT_FALSE(w.cboCustomHeading->hasFocus()) << "the opening moves no focus";
        w.cmdSave->click();
    });
    // Saving the enrolling type stores Legal paper although the page set-up was not visited.
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Legal");
    EXPECT_EQ(qormod::CustomAltSubHeading, "Primary Resource Room");
    EXPECT_FALSE(qormod::CustomFrench);
}

TEST_F(CustomWindow, WesthavenFrenchListsAndTheSubHeadingBox)
{
    qormod::District = QStringLiteral("westhaven");
    open([this](frmCustom& w) {
        // The two French boxes exclude each other, though both can be off. The first brings a list
        // whose opening seven lines are locked, the second a list that can be edited throughout.
        w.chkFrench(0)->click();
        EXPECT_EQ(lines(w), printing::WesthavenSubjects(true));
        EXPECT_EQ(locked(w), "LLLLLLL.......");
        w.chkFrench(1)->click();
        EXPECT_FALSE(w.chkFrench(0)->isChecked());
        EXPECT_EQ(lines(w), printing::WesthavenSubjects(false));
        EXPECT_EQ(locked(w), "..............");
        EXPECT_TRUE(w.txtAltSubHeading->hasFocus());
        w.chkFrench(1)->click();
        EXPECT_EQ(lines(w), QStringList(14, QString())) << "clearing the box empties the lines";
        leaveChanged(w);
    });
    // The lines were filled and emptied in the window, yet the class still has its own subjects.
    EXPECT_EQ(qormod::CustomSubject(1), "Subject 1");
}

TEST_F(CustomWindow, OpeningRunsTheSavedTypesHandlerEvenWhenTheFormHasItSelected)
{
    // A fresh form has the intermediate type selected; its handler still brings in Pellow's list.
    qormod::District = QStringLiteral("pellow");
    open([this](frmCustom& w) {
        EXPECT_EQ(lines(w).mid(0, 10), printing::PellowIntermediateSubjects().mid(0, 10));
        EXPECT_EQ(lines(w)[10], "Subject 11");
        EXPECT_EQ(w.txtAltSubHeading->text(), "Kindergarten");
        w.cmdCancel->click();
    });
    EXPECT_EQ(qormod::CustomSubject(1), "Subject 1");
    EXPECT_EQ(qormod::CustomAltSubHeading, "") << "nothing reaches the module on Escape";
    // The third subject is what marks a list as Pellow's, compared without regard to case. With it
    // in place the handler must not refill the lines, so "Subject 1" survives the opening.
    qormod::CustomSubject(3) = QStringLiteral("SPEAKING/listening/viewing");
    open([this](frmCustom& w) {
        EXPECT_EQ(lines(w)[0], "Subject 1") << "a Pellow list already there is left alone";
        w.cmdCancel->click();
    });
}

TEST_F(CustomWindow, WesthavenLACESLRowsAndSavedFlags)
{
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDefault = QStringLiteral("Custom");
    qormod::LACESLtitle = QStringLiteral("Resource Teacher");
    // Stored as false, this selects format choice 1; choice 0 corresponds to true.
    qormod::WhichLACESLformat = false;
    qormod::ShowAdminSignatureLine = false;
    open([](frmCustom& w) {
        EXPECT_TRUE(w.optDefault(2)->isChecked());
        EXPECT_EQ(w.lblCustom(1)->text(), "Signature text:");
        EXPECT_FALSE(w.txtCustomData(3)->isVisible());
        EXPECT_TRUE(w.txtCustomData(5)->isVisible());
        EXPECT_EQ(w.txtCustomData(5)->text(), "Resource Teacher");
        EXPECT_TRUE(w.fraLACESLform->isVisible());
        EXPECT_TRUE(w.optLACESLformatChoice(1)->isChecked());
        // The principal's field depends on the format choice and the signature box as they were
        // saved, both off here.
        EXPECT_FALSE(w.txtCustomData(4)->isVisible()) << "neither table nor signature: no principal";
        w.chkDisplayPrincipalName->click();
        EXPECT_FALSE(w.txtCustomData(4)->isVisible()) << "the box alone does not bring it back";
        // Choosing the format with the table brings the principal back and hides the frame of the
        // other format.
        w.optLACESLformatChoice(0)->click();
        EXPECT_TRUE(w.txtCustomData(4)->isVisible());
        EXPECT_FALSE(w.fraLACESLform->isVisible());
        w.optLACESLformatChoice(1)->setChecked(true);
        w.cmdSave->click();
    });
    // The custom type in Westhaven is what sets this flag; the type is still saved as plain
    // "Custom".
    EXPECT_TRUE(qormod::LACESL);
    EXPECT_TRUE(qormod::ShowAdminSignatureLine);
    EXPECT_FALSE(qormod::WhichLACESLformat);
    EXPECT_EQ(qormod::CustomDefault, "Custom");
}

TEST_F(CustomWindow, TheSameFormElsewhereSavesNoLACESL)
{
    qormod::District = QStringLiteral("tvj");
    qormod::CustomDefault = QStringLiteral("Custom");
    // Starts as true so that the save has something to switch off; Westhaven's special rows do not
    // apply in this district.
    qormod::LACESL = true;
    qormod::WhichLACESLformat = true;
    qormod::CustomFrench = true;
    open([](frmCustom& w) {
        // Ticked, but the admin signature is stored off here all the same.
        w.chkDisplayPrincipalName->setChecked(true);
        w.cmdSave->click();
    });
    EXPECT_FALSE(qormod::LACESL);
    EXPECT_FALSE(qormod::ShowAdminSignatureLine);
    EXPECT_TRUE(qormod::WhichLACESLformat);
    EXPECT_TRUE(qormod::CustomFrench) << "the custom type keeps the French flags";
}

// ---- saving

TEST_F(CustomWindow, SaveWritesCustomTxtByteForByte)
{
    qormod::District = QStringLiteral("fenmark");
    // The class starts as primary so that the click on option 2 is a real change of type and
    // brings in the intermediate subjects.
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::CustomAltSubHeading = QStringLiteral("Old");
    open([](frmCustom& w) {
        w.optFenmarkFormats(2)->click();
        // The fields follow the items of the file: 0 is the school, 1 the teacher, 2 the division,
        // 3 the grade and 4 the principal.
        w.txtCustomData(0)->setText(QStringLiteral("Hillside"));
        w.txtCustomData(1)->setText(QStringLiteral("Mme B\u00e9langer"));
        w.txtCustomData(2)->setText(QStringLiteral("7"));
        w.txtCustomData(3)->setText(QStringLiteral("5"));
        w.txtCustomData(4)->setText(QStringLiteral("Mr. Chen"));
        // Rows count from 0, so row 2 is term 3.
        w.cboTerm->setCurrentIndex(2);
        w.cboYear->setCurrentIndex(w.cboYear->findText(QStringLiteral("2024 - 2025")));
        w.cmdSave->click();
    });
    // Byte B7 is the raised dot in the Windows ANSI character set, as E9 below is the accented e.
    // A hex escape goes on as long as hex digits follow; the space here and the l in the name end
    // it.
    const QByteArray dot = "\"\xb7   ";
    // The whole file is compared, so order, quotation marks and line ends count as well as values.
    // "Old" stays in item 5 although item 4 is off, and the last three subjects are written as
    // empty texts instead of being left out.
    EXPECT_EQ(custom(),
              CustomFile({"#TRUE#", "\"Intermediate\"", "#FALSE#", "#FALSE#", "\"Old\"", "\"Hillside\"",
                          "\"Mme B\xe9langer\"", "\"7\"", "\"5\"", "\"3\"", "\"2024 - 2025\"", "\"Mr. Chen\"",
                          "\"Language Arts\"", dot + "Reading\"", dot + "Writing\"", dot + "Oral Language\"",
                          "\"Mathematics\"", "\"Science\"", "\"Social Studies\"", "\"Physical Education\"",
                          "\"Core French Gr. 5-7\"", "\"Health and Career Ed.\"", "\"Fine Arts\"", "\"\"", "\"\"",
                          "\"\"", "\"Times\"", "\"10\"", "#FALSE#", "\"Letter\"", "#FALSE#", "\"\"", "#FALSE#",
                          "\"\"", "\"Para\""}));
}

// Escape, the Escape button and the close box ask before changed settings are dropped, and
// leave memory and disk as they were.
TEST_F(CustomWindow, EscapeAndCancelLeaveMemoryAndDiskAsTheyWere)
{
    const QString kLeave = QStringLiteral("Are you sure you want to Exit without saving changes?");
    qormod::District = QStringLiteral("pellow");
    // With no stored year the window shows a default one, and leaving must not let that default
    // slip into the class.
    qormod::CustomYear.clear();
    // A copy of the module's values taken before the first window, for comparison after the last.
    const qormod::State before = qormod::state;
    for (const qortest::WayOut way : qortest::kWaysOut) {
        open([this, way, kLeave](frmCustom& w) {
            // Changes a type, a box and a text, so that the three kinds of setting are at stake
            // when the window is left. In Pellow the type also refills subject lines.
            w.optDefault(0)->click();
            w.chkFrench(0)->setChecked(true);
            w.txtCustomData(0)->setFocus();
            w.txtCustomData(0)->selectAll();
            QTest::keyClicks(w.txtCustomData(0), QStringLiteral("Ray School"));
            // "Keep editing" keeps the window and what was typed; EXIT drops it.
            script.expectMessageDialog(kLeave, qortest::DialogScript::Button::Cancel);
            qortest::LeaveBy(&w, w.cmdCancel, way);
            EXPECT_TRUE(w.isVisible()) << qortest::WayOutName(way);
            EXPECT_EQ(w.txtCustomData(0)->text(), QStringLiteral("Ray School")) << qortest::WayOutName(way);
            script.expectMessageDialog(kLeave, qortest::DialogScript::Button::Action);
            qortest::LeaveBy(&w, w.cmdCancel, way);
        });
        EXPECT_TRUE(script.done()) << qortest::WayOutName(way);
    }
    // Nothing changed, each way out closes at once.
    for (const qortest::WayOut way : qortest::kWaysOut)
        open([way](frmCustom& w) {
            w.txtCustomData(0)->setFocus();
            qortest::LeaveBy(&w, w.cmdCancel, way);
        });
    EXPECT_TRUE(custom().isEmpty());
    EXPECT_EQ(qormod::CustomDefault, before.CustomDefault);
    EXPECT_EQ(qormod::CustomAltSubHeading, "");
    EXPECT_EQ(qormod::CustomYear, "");
    EXPECT_EQ(qormod::CustomSchool, "");
    EXPECT_FALSE(qormod::CustomFrench);
    // Choosing the primary type rewrites the window's subject lines, so the class's fourteen
    // subjects are compared one by one.
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(qormod::CustomSubject(k), before.CustomSubject(k));
}

// Return or Enter in a field, a box or an option saves and exits, as "Save and Exit" does: it is
// the window's default button. On a framed button they press that button.
TEST_F(CustomWindow, ReturnWhereNoButtonIsFramedSavesAndExits)
{
    // Functions instead of pointers, because each pass opens another window and the control has to
    // be looked up in that one.
    const std::function<QWidget*(frmCustom&)> controls[] = {
        [](frmCustom& w) { return w.txtCustomData(1); }, [](frmCustom& w) { return w.txtSubjects(13); },
        [](frmCustom& w) { return w.cboYear; }, [](frmCustom& w) { return w.optDefault(0); }};
    // Changes after every control, so the four passes use Return, Enter, Return, Enter.
    Qt::Key key = Qt::Key_Return;
    for (const auto& control : controls) {
        // Without this the file from the previous pass would satisfy the check even if this key
        // press saved nothing.
        QFile::remove(qormod::ClassPath + QStringLiteral("/Room 7/Custom.txt"));
        open([&](frmCustom& w) {
            w.txtCustomData(1)->setText(QStringLiteral("Ms Ray"));
            QWidget* at = control(w);
            // Qt gives keyboard focus to a widget in the active window, so the window is made
            // active before setFocus.
            QApplication::setActiveWindow(&w);
            at->setFocus(Qt::TabFocusReason);
            QTest::keyClick(at, key);
            // Checked inside the function, while the window object still exists: the key press
            // itself must have closed it.
            EXPECT_FALSE(w.isVisible()) << qortest::Describe(at);
        });
        EXPECT_TRUE(custom().contains("7-Teacher\r\"Ms Ray\"\r")) << custom().toStdString();
        key = key == Qt::Key_Return ? Qt::Key_Enter : Qt::Key_Return;
    }
    // On the framed Escape button Return leaves without saving.
    QFile::remove(qormod::ClassPath + QStringLiteral("/Room 7/Custom.txt"));
    open([](frmCustom& w) {
        QApplication::setActiveWindow(&w);
        w.cmdCancel->setFocus(Qt::TabFocusReason);
        // The framed button takes the key instead of the default button, so the teacher's name is
        // not saved and the file stays away.
        QTest::keyClick(w.cmdCancel, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(custom().isEmpty());
}

TEST_F(CustomWindow, PellowPrimaryAndCustomRewriteTheFirstTenSubjects)
{
    qormod::District = QStringLiteral("pellow");
    open([](frmCustom& w) {
        // Pellow's primary report has three fixed subjects. Saving writes them to subjects 1 to 3,
        // blanks 4 to 10 and leaves 11 onwards as the class had them.
        w.optDefault(0)->click();
        w.cmdSave->click();
    });
    EXPECT_EQ(qormod::CustomSubject(1), "Reading");
    EXPECT_EQ(qormod::CustomSubject(2), "Writing");
    EXPECT_EQ(qormod::CustomSubject(3), "Numeracy");
    for (int k = 4; k <= 10; ++k)
        EXPECT_EQ(qormod::CustomSubject(k), "");
    EXPECT_EQ(qormod::CustomSubject(11), "Subject 11");
    EXPECT_EQ(qormod::CustomDefault, "Primary");
    EXPECT_TRUE(custom().contains("13-Subject3\r\"Numeracy\"\r"));

    // Opens on the primary class just saved. The custom type has no subjects, so the first ten are
    // blanked, and its heading is stored as the alternative subheading.
    open([](frmCustom& w) {
        w.optDefault(2)->click();
        w.txtCustomheading->setText(QStringLiteral("Learning Support"));
        w.cmdSave->click();
    });
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(qormod::CustomSubject(k), "");
    EXPECT_EQ(qormod::CustomSubject(14), "Subject 14");
    EXPECT_EQ(qormod::CustomAltSubHeading, "Learning Support");
}

TEST_F(CustomWindow, ChangePageSizeKeepsTheChosenPaperForNonEnrolling)
{
    qormod::District = QStringLiteral("fenmark");
    qormod::CustomDefault = QStringLiteral("CustomFenmarkNonEnrolling");
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QPageLayout legal(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());
    open([&](frmCustom& w) {
        EXPECT_EQ(w.lblPaper->text(), "Paper size: Letter");
        // A refused size needs two answers: the layout itself and the reply to the problem
        // message. Action in that reply asks for the page set-up again.
        for (QPageSize::PageSizeId refused : {QPageSize::A4, QPageSize::Ledger}) {
            script.answerPageSetup(QPageLayout(QPageSize(refused), QPageLayout::Portrait, QMarginsF()));
            script.expectMessageDialog(QStringLiteral("There is a problem with your printer settings."),
                                       Button::Action, true);
        }
        script.answerPageSetup(legal);
        // One click uses up everything queued: A4 is refused, then Ledger, and Legal is accepted.
        // The answers therefore had to be queued beforehand and in this order.
        w.cmdsetup->click();
        EXPECT_EQ(w.lblPaper->text(), "Page size: Legal");
        EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Letter") << "not before a save";
        // Field 5 is the title for the signature and is saved as LACESLtitle.
        w.txtCustomData(5)->setText(QStringLiteral("ESL Teacher"));
        QTest::keyClicks(w.cboCustomHeading->lineEdit(), QStringLiteral("Learning Assistance"));
        w.cmdSave->click();
    });
    // Confirms that both problem messages came up, not merely that Legal was accepted in the end.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Legal");
    EXPECT_EQ(qormod::LACESLtitle, "ESL Teacher");
    EXPECT_EQ(qormod::CustomAltSubHeading, "Learning Assistance");
    EXPECT_EQ(qormod::CustomDefault, "CustomFenmarkNonEnrolling");
    EXPECT_TRUE(custom().contains("17-FenmarkCustomReportPaper\r\"Legal\"\r"));
}

TEST_F(CustomWindow, CancelInThePrinterProblemKeepsTheProgramAndThePageSetUp)
{
    qormod::District = QStringLiteral("fenmark");
    qormod::CustomDefault = QStringLiteral("CustomFenmarkNonEnrolling");
    qormod::PageSetup = qormod::New<QPageLayout>(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    open([&](frmCustom& w) {
        script.answerPageSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        // Cancel ends the round after one refused size, with no second page set-up.
        script.expectMessageDialog(QStringLiteral("There is a problem"), Button::Cancel, true);
        w.cmdsetup->click();
        EXPECT_TRUE(w.isVisible());
        // Heights are in points, 72 to the inch: Letter is 11 inches, 792 points, and Legal 14
        // inches, 1008 points.
        EXPECT_EQ(qRound(qormod::PageHeight(*qormod::PageSetup)), 792);
        EXPECT_TRUE(qormod::anons.startsWith("There is a problem"));
        // No layout at all, as when the page set-up is dismissed; label and paper stay as they
        // were.
        script.answerPageSetup(std::nullopt);
        w.cmdsetup->click();
        EXPECT_EQ(w.lblPaper->text(), "Paper size: Letter");
        script.answerPageSetup(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF()));
        w.cmdsetup->click();
        // An accepted paper changes the shared page set-up while the window is still open, so
        // Escape has to put the former one back.
        EXPECT_EQ(qRound(qormod::PageHeight(*qormod::PageSetup)), 1008);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(qRound(qormod::PageHeight(*qormod::PageSetup)), 792) << "Escape leaves the page set-up as it was";
    EXPECT_EQ(qormod::FenmarkCustomReportPaper, "Letter");
}

TEST_F(CustomWindow, EditGradesSavesAsSaveAndExitThenShowsTheGradeSheet)
{
    // A Westhaven LAC/ESL class turned intermediate: the grade button saves the LAC/ESL flag off.
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomDefault = QStringLiteral("Custom");
    qormod::LACESL = true;
    // One pupil is enough to enable grade editing. The arrays are read from element 1, so the
    // pupil's data goes there.
    qormod::StudentCount = 1;
    qormod::StudentID = platform::Array<QString>(1);
    qormod::StudentSurname = platform::Array<QString>(1);
    qormod::StudentUsed = platform::Array<QString>(1);
    qormod::StudentGrade = platform::Array<QString>(1);
    qormod::StudentID(1) = QStringLiteral("10000001");
    qormod::StudentSurname(1) = QStringLiteral("Adams");
    qormod::StudentUsed(1) = QStringLiteral("Xena");
    box.write(QStringLiteral("Classes/Room 7/Grades.rec"), QByteArray());
    // A leftover name, so that the check in the grade sheet can tell that the choice was cleared
    // before it opened.
    qormod::Student = QStringLiteral("Someone");
    open([&](frmCustom& w) {
        EXPECT_FALSE(w.cmdEditGrades->isVisible());
        w.optDefault(1)->click();
        EXPECT_TRUE(w.cmdEditGrades->isVisible());
        // The grade sheet is modal and holds up the click until it closes, so the function that
        // checks and closes it is registered first.
        script.onModal<frmgrades>([](frmgrades& g) {
            EXPECT_EQ(qormod::Student, "");
            EXPECT_EQ(g.lblStudentName->text(), "Adams, Xena");
            g.cmdDone->click();
        });
        w.cmdEditGrades->click();
        // Lets events still waiting after the click be handled before the saved state is examined.
        QApplication::processEvents();
        EXPECT_FALSE(qormod::LACESL) << "saved as Save and Exit saves";
        EXPECT_EQ(qormod::CustomDefault, "Intermediate");
        // The flag has to be off on disk too, since the class is now an intermediate one.
        EXPECT_TRUE(custom().contains("16-LACESL\r#FALSE#\r"));
        EXPECT_TRUE(w.isVisible());
        script.onModal<frmGradesImport>([](frmGradesImport& g) {
            EXPECT_TRUE(g.windowTitle().startsWith(QStringLiteral("Copy Grades.rec file from other class folder")));
            g.cmdExit->click();
        });
        w.cmdCopy->click();
        // A change made after the save: it must reach neither the class nor the file.
        w.optDefault(0)->click();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(qormod::CustomDefault, "Intermediate") << "Escape undoes no save, and saves nothing more";
    EXPECT_TRUE(custom().contains("2-Default Format\r\"Intermediate\"\r"));
}

TEST_F(CustomWindow, NoStudentsNoGradeEditing)
{
    // With no pupils the edit button is disabled, but grades can still be copied in from another
    // class.
    qormod::StudentCount = 0;
    open([](frmCustom& w) {
        EXPECT_FALSE(w.cmdEditGrades->isEnabled());
        EXPECT_TRUE(w.cmdCopy->isEnabled());
        w.cmdCancel->click();
    });
}

TEST_F(CustomWindow, ControlAndAltTogetherUnlockEveryLine)
{
    qormod::District = QStringLiteral("tvj");
    open([this](frmCustom& w) {
        // Replaces the source of the modifier keys, because a test holds no real keys down. It is
        // set before setFocus, as the keys are looked at when a subject line takes the focus.
        platform::Keyboard::SetModifierQuery([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
        w.txtSubjects(7)->setFocus();
        EXPECT_EQ(locked(w), "LLLLL.........") << "Control alone";
        w.txtCustomData(0)->setFocus();
        platform::Keyboard::SetModifierQuery([] { return Qt::ControlModifier | Qt::AltModifier; });
        w.txtSubjects(0)->setFocus();
        // One line taking the focus with both keys down frees all fourteen, and the background
        // turns white along with the lock.
        EXPECT_EQ(locked(w), "..............");
        EXPECT_EQ(w.txtSubjects(0)->palette().color(QPalette::Base), QColor(255, 255, 255));
        w.cmdCancel->click();
    });
}

TEST_F(CustomWindow, ClickingTheCustomHeadingChoosesTheCustomType)
{
    qormod::District = QStringLiteral("pellow");
    open([this](frmCustom& w) {
        EXPECT_TRUE(w.optDefault(1)->isChecked());
        // Focus alone selects the custom type; no click on its option is needed.
        w.txtCustomheading->setFocus();
        EXPECT_TRUE(w.optDefault(2)->isChecked());
        w.txtCustomheading->setText(QStringLiteral("typed"));
        // Moves the focus away and back to run the same step again, this time with the custom type
        // already chosen.
        w.txtCustomData(0)->setFocus();
        w.txtCustomheading->setFocus();
        EXPECT_EQ(w.txtCustomheading->text(), "typed") << "choosing again keeps what was typed";
        leaveChanged(w);
    });
}

TEST_F(CustomWindow, FormGeometryAndTheEditMenu)
{
    open([](frmCustom& w) {
        // The design is 509 high without a menu bar, and whatever the window has beyond that is
        // the bar's height. It varies with the platform's style, so it is measured here and added
        // to the vertical positions below.
        const int bar = w.height() - 509;
        EXPECT_GT(bar, 0) << "the menu bar sits above the design";
        EXPECT_EQ(w.width(), 640);
        // Mapped to the window, because the line lies inside a frame and its own position is
        // relative to that frame.
        EXPECT_EQ(w.txtSubjects(13)->mapTo(&w, QPoint()), QPoint(397, 369 + bar));
        EXPECT_EQ(w.cmdSave->geometry(), QRect(381, 453 + bar, 222, 24));
        EXPECT_EQ(w.cboYear->geometry(), QRect(262, 352 + bar, 90, 24));
        EXPECT_NE(FindMenuItem(w, QStringLiteral("EditSelectAll")), nullptr);
        EXPECT_NE(FindMenuItem(w, QStringLiteral("UntitledMenu0")), nullptr);
        EXPECT_TRUE(w.optLACESLformatChoice(0)->isChecked());
        w.cmdCancel->click();
    });
}

TEST_F(CustomWindow, ShowsTheWindowAsATeacherSeesIt)
{
    // Pictures are saved only if this variable names a folder; without it the test still opens the
    // windows and checks the captions.
    const QString out = qEnvironmentVariable("QOR_RENDER_DIR");
    // District and report type together decide which controls are visible, so the pairs cover
    // differing layouts.
    const std::pair<const char*, const char*> looks[] = {
        {"", "Intermediate"}, {"fenmark", "Intermediate"}, {"fenmark", "CustomFenmarkNonEnrolling"},
        {"westhaven", "Intermediate"}, {"westhaven", "Custom"}, {"pellow", "Custom"}};
    for (const auto& [district, type] : looks) {
        qormod::District = QString::fromLatin1(district);
        qormod::CustomDefault = QString::fromLatin1(type);
        open([&](frmCustom& w) {
            if (!out.isEmpty())
                w.grab().save(out + QStringLiteral("/frmcustom-%1-%2.png").arg(district, type));
            // Every caption fits its control.
            for (QLabel* l : w.findChildren<QLabel*>())
                if (l->isVisible() && !l->wordWrap()) {
                    // The text is measured as a single line, which is why labels that wrap are
                    // passed over. One pixel more than the width is tolerated.
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width() + 1)
                        << l->text().toStdString();
                }
            w.cmdCancel->click();
        });
    }
}

} // namespace
