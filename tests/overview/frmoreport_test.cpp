// The overview report window from the overview window: composing topics, options, the
// preview's pages and zoom, saving and loading Report.sov, the print format window, and
// leaving.
#include "app/frmstart.h"
#include "overview/frmoprfor.h"
#include "overview/frmoreport.h"
#include "overview/frmover.h"
#include "platform/keyboard.h"
#include "printing/pdftools.h"
#include "printing/previewpane.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support.h"
#include "oreport_fixture.h"
#include "support/a11ycheck.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using qortest::Rows;

namespace {

// Makes the program see Shift held for as long as the object lives. The destructor ends it even
// when a failed ASSERT leaves the test early. It sets an empty query and does not restore an
// earlier one, so two of these should not be nested.
class ShiftHeld {
public:
    ShiftHeld() { platform::Keyboard::SetModifierQuery([] { return Qt::KeyboardModifiers(Qt::ShiftModifier); }); }
    ~ShiftHeld() { platform::Keyboard::SetModifierQuery({}); }
};

} // namespace

TEST_F(OverviewReport, OpensOnTheFoldersTopicsWithAnEmptyReport)
{
    frmOReport* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Report Overview"));
    EXPECT_EQ(w->lblPath->text(), QStringLiteral("Overview Folder: Spring"));
    EXPECT_EQ(Rows(w->lstTopics), (QStringList{"Reading", "", "Math"}));
    EXPECT_TRUE(w->chkHeader->isEnabled());
    EXPECT_FALSE(w->chkLogo->isEnabled());
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.5"));
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 1"));
    // With a single page there is nowhere to turn, so both page buttons are off.
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    EXPECT_FALSE(w->cmdbutton(1)->isEnabled());
    EXPECT_FALSE(w->vScroll->isVisible());
    // A Letter page is 612 by 792 points; at the opening zoom of 0.5 that makes 306 by 396.
    EXPECT_EQ(w->Canvas1->geometry(), QRect(395, 50, 306, 396));
    EXPECT_EQ(w->report.rptmax, 50);
    // Even an empty report has one page image to show.
    EXPECT_EQ(w->buffer.size(), 1);
    EXPECT_EQ(w->format.sze[0], 18);
}

TEST_F(OverviewReport, TopicsAreAppendedOnceAndShiftStartsANewPage)
{
    frmOReport* w = Open();
    {
        // The inner block ends Shift after this one topic. If it lasted, Math below would start a
        // new page too and be stored with [n] instead of [b].
        ShiftHeld shift;
        pick(w, QStringLiteral("Reading"));
    }
    // The text is one entry although it holds a line break, so a topic still takes three lines.
    EXPECT_EQ(w->report.Lines(), (QStringList{"[n]Reading", "Reads well.\rEnjoys \u201Cnovels\u201D.", "EndTopic"}));
    EXPECT_EQ(Rows(w->lstTopics).first(), QStringLiteral("+ Reading"));
    // The first topic starts a new page as well, which leaves page 1 without topics and makes two
    // pages.
    EXPECT_EQ(w->pages, 2);
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 2"));
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(w->cmdbutton(1)->isEnabled());
    w->cmdbutton(1)->click();
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 2/ 2"));
    EXPECT_TRUE(w->cmdbutton(0)->isEnabled());
    EXPECT_FALSE(w->cmdbutton(1)->isEnabled());

    script.expectMsgBox(QStringLiteral("This Topic has already been inserted into the Report Overview."));
    // The mark is part of the row's text, so the topic has to be looked up with it.
    pick(w, QStringLiteral("+ Reading"));
    EXPECT_EQ(w->report.rptline, 3);
    pick(w, QStringLiteral("Math"));
    EXPECT_EQ(w->report.rpt(4), QStringLiteral("[b]Math"));
    // Math has no text, yet its empty line is kept so that the topic still takes three lines.
    EXPECT_EQ(w->report.rpt(5), QString());

    // Clearing empties the report; the shorter layout brings the page back within it.
    w->cmdClear->click();
    EXPECT_EQ(w->report.rptline, 0);
    EXPECT_EQ(Rows(w->lstTopics), (QStringList{"Reading", "", "Math"}));
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 1"));
    pick(w, QStringLiteral("Math"));
    EXPECT_EQ(w->report.rpt(1), QStringLiteral("[b]Math"));
}

TEST_F(OverviewReport, ATopicWithoutItsTextFileIsRefused)
{
    // This file belongs to the topic without a name, the one picked below by an empty string.
    QFile::remove(sb.programPath() + QStringLiteral("/Overview/Spring/9.sov"));
    frmOReport* w = Open();
    script.expectMsgBox(QStringLiteral("File Error"));
    pick(w, QString());
    EXPECT_EQ(w->report.rptline, 0);
    // A refused topic gets no plus mark, so it can be picked again.
    EXPECT_EQ(Rows(w->lstTopics).at(1), QString());
}

TEST_F(OverviewReport, SavesAndLoadsTheReportAndKeepsItWhenNoneIsSaved)
{
    // Clears away any saved report, so that the file's absence after the empty save is due to the
    // window.
    QFile::remove(sb.programPath() + QStringLiteral("/Overview/Spring/Report.sov"));
    frmOReport* w = Open();
    w->cmdR(1)->click(); // nothing to save: no file
    EXPECT_FALSE(sb.exists(QStringLiteral("Overview/Spring/Report.sov")));
    pick(w, QStringLiteral("Reading"));
    // A load that finds no file must leave the three lines already composed.
    script.expectMsgBox(QStringLiteral("File error: There is no overview file to load."));
    w->cmdR(0)->click();
    EXPECT_EQ(w->report.rptline, 3);

    w->cmdR(1)->click();
    // Each entry is put in quotes and ended with a carriage return. The curly quotes are written
    // as single bytes, 0x93 and 0x94, as in Windows-1252.
    EXPECT_EQ(sb.read(QStringLiteral("Overview/Spring/Report.sov")),
              QByteArray("\"[b]Reading\"\r\"Reads well.\rEnjoys \x93novels\x94.\"\r\"EndTopic\"\r"));
    w->cmdClear->click();
    w->cmdR(0)->click();
    // Loading splits at every carriage return, also at the one inside the text, so the three lines
    // saved come back as four.
    EXPECT_EQ(w->report.Lines(), (QStringList{"[b]Reading", "Reads well.", "Enjoys \u201Cnovels\u201D.", "EndTopic"}));
    // A load neither marks nor unmarks the list.
    EXPECT_EQ(Rows(w->lstTopics).first(), QStringLiteral("Reading"));
}

TEST_F(OverviewReport, ZoomStepsShowTheBarsAboveHalfSize)
{
    frmOReport* w = Open();
    // A child of a hidden window counts as not visible, so the scroll bar checks need the window
    // shown.
    w->show();
    // The steps from 0.5 are 0.6, 0.8 and 1. The fourth click checks that the zoom stops at 1; the
    // way down ends at 0.5 in the same manner.
    for (const char* expected : {"0.6", "0.8", "1", "1"}) {
        w->UpDownArrows1->up->click();
        EXPECT_EQ(w->txtscale->text(), QLatin1String(expected));
    }
    EXPECT_TRUE(w->vScroll->isVisible());
    EXPECT_TRUE(w->hScroll->isVisible());
    for (const char* expected : {"0.8", "0.6", "0.5", "0.5"}) {
        w->UpDownArrows1->down->click();
        EXPECT_EQ(w->txtscale->text(), QLatin1String(expected));
    }
    EXPECT_FALSE(w->vScroll->isVisible());
}

TEST_F(OverviewReport, TheHeadingOptionDrawsTheFoldersHeading)
{
    frmOReport* w = Open();
    // A copy, so it keeps the blank page when the window redraws its own image.
    const QImage blank = w->buffer.first();
    w->chkHeader->click();
    EXPECT_NE(w->buffer.first(), blank);
    EXPECT_EQ(qormod::TextFormat, 1);

    // A heading file gone since the opening is told once, not at every refresh.
    QFile::remove(sb.programPath() + QStringLiteral("/Overview/Spring/Heading.sov"));
    // One message is scripted for the two refreshes that follow, and the second click also puts
    // the option back.
    script.expectMsgBox(QStringLiteral("The heading file for the Spring folder is either missing or empty."));
    w->chkBlanks->click();
    w->chkBlanks->click();
}

TEST_F(OverviewReport, TheHeadingOptionNeedsAHeadingFileOfSixBytes)
{
    // "0", CR, two quotes and CR: an empty heading, 5 bytes; one character more makes 6.
    sb.write(QStringLiteral("Overview/Spring/Heading.sov"), "0\r\"\"\r");
    frmOReport* w = Open();
    EXPECT_FALSE(w->chkHeader->isEnabled());
    // A click on a disabled box has no effect, so the option stays off.
    w->chkHeader->click();
    EXPECT_FALSE(w->chkHeader->isChecked());
    w->cmdExit->click();
    // Deletes the closed window, so that the next opening builds a new one and looks at the new
    // heading file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    sb.write(QStringLiteral("Overview/Spring/Heading.sov"), "0\r\"A\"\r");
    over->cmdO2(1)->click();
    ASSERT_TRUE(frmOReport::exists());
    // The old pointer is no longer valid once the first window has been deleted.
    w = frmOReport::instance();
    EXPECT_TRUE(w->chkHeader->isEnabled());
    w->chkHeader->click();
    EXPECT_TRUE(w->chkHeader->isChecked());
}

TEST_F(OverviewReport, ExitAndEscapeBringTheOverviewWindowBack)
{
    frmOReport* w = Open();
    w->cmdExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOReport::exists());
    EXPECT_TRUE(over->isVisible());
    // Leaving the report must not lose the folder the overview window is working on.
    EXPECT_EQ(qormod::OFolder, QStringLiteral("Spring"));
    over->cmdO2(1)->click();
    ASSERT_TRUE(frmOReport::exists());
    QTest::keyClick(frmOReport::instance(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOReport::exists());
    EXPECT_TRUE(over->isVisible());
}

TEST_F(OverviewReport, ThePrintFormatWindowLoadsChecksAndSavesTheSettings)
{
    frmOReport* w = Open();
    script.onModal<frmOPrFor>([](frmOPrFor& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Report Overview Printer Settings"));
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(d.Choosefont(i)->currentText(), QStringLiteral("Times"));
        EXPECT_EQ(d.Choosesize(0)->currentText(), QStringLiteral("18"));
        EXPECT_EQ(d.Choosesize(1)->currentText(), QStringLiteral("14"));
        EXPECT_EQ(d.Choosesize(2)->currentText(), QStringLiteral("12"));
        EXPECT_EQ(d.Choosesize(0)->count(), 8);
        EXPECT_EQ(d.txtMar(0)->text(), QStringLiteral("2"));
        EXPECT_EQ(d.txtPaper->text(), QStringLiteral("Page size: Letter"));
        EXPECT_FALSE(d.Text1->isVisibleTo(&d));
        d.txtMar(2)->setText(QStringLiteral("15"));
        // A margin above the limit is cut to 12 as soon as it is set, before any saving.
        EXPECT_EQ(d.txtMar(2)->text(), QStringLiteral("12"));
        // Left and right are now 12 cm each. Together they make 24 cm, more than the 21.59 cm
        // width of Letter paper, so saving is refused and the window stays open.
        d.txtMar(3)->setText(QStringLiteral("12"));
        d.cmdSaveSettings->click();
        EXPECT_TRUE(d.isVisible());
        // 12 + 3.5 = 15.5 cm leaves about 6 cm for text, so the second save goes through.
        d.txtMar(3)->setText(QStringLiteral("3.5"));
        d.Choosesize(2)->setCurrentIndex(4);
        d.cmdSaveSettings->click();
    });
    script.expectMsgBox(QStringLiteral("The left and right margins together leave no room for the text.  Please make "
                                       "them smaller."));
    w->cmdPrinter->click();
    EXPECT_EQ(qormod::QorProfile->Margins2, 12);
    EXPECT_EQ(qormod::QorProfile->Margins3, 3.5);
    EXPECT_EQ(qormod::QorProfile->FontSize2, 14);
    // The open report takes over the new size without being reopened.
    EXPECT_EQ(w->format.sze[2], 14);
    const QByteArray ini = qortest::readAll(sb.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini"));
    EXPECT_TRUE(ini.contains("Font Size2=14\r")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("Margins3=3.5\r"));
}

// Tab goes through the margins as the teacher reads them; each is heard by the label beside it,
// and what is typed there is kept as that margin.
TEST_F(OverviewReport, EachMarginIsHeardByTheLabelBesideItAndKeptAsThatMargin)
{
    frmOReport* w = Open();
    script.onModal<frmOPrFor>([](frmOPrFor& d) {
        // focusWidget() reports a field only in the active window, so the dialog is made active
        // first.
        QApplication::setActiveWindow(&d);
        // Sets the focus once; the other three fields are reached by Tab alone.
        d.txtMar(0)->setFocus(Qt::TabFocusReason);
        // Listed in the order Tab visits them. The stored margins run differently: index 2 is the
        // right margin and index 3 the left, so the third value typed, 2.5, ends up in Margins3.
        const struct {
            const char* label;
            const char* typed;
        } margins[] = {{"Top Margin (cm)", "1"}, {"Bottom Margin", "1.5"}, {"Left Margin", "2.5"}, {"Right Margin", "3"}};
        for (const auto& m : margins) {
            QWidget* field = QApplication::focusWidget();
            ASSERT_TRUE(qobject_cast<QLineEdit*>(field));
            EXPECT_EQ(qortest::SpokenLabels(field), QString::fromLatin1(m.label));
            // Selects the old value so that the typing replaces it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromLatin1(m.typed));
            QTest::keyClick(field, Qt::Key_Tab);
        }
        d.cmdSaveSettings->click();
    });
    w->cmdPrinter->click();
    EXPECT_EQ(qormod::QorProfile->Margins0, 1);
    EXPECT_EQ(qormod::QorProfile->Margins1, 1.5);
    EXPECT_EQ(qormod::QorProfile->Margins2, 3) << "the right margin";
    EXPECT_EQ(qormod::QorProfile->Margins3, 2.5) << "the left margin";
}

TEST_F(OverviewReport, AnUnsupportedPaperIsRefusedWithoutQuittingAndLegalIsTaken)
{
    frmOReport* w = Open();
    const QString before = qormod::QorProfile->OVsetupstring;
    script.onModal<frmOPrFor>([](frmOPrFor& d) {
        // The two clicks take the page setups scripted below in turn: first A4, which is refused
        // and leaves Letter in place, then Legal.
        d.cmdSetup->click();
        EXPECT_EQ(d.txtPaper->text(), QStringLiteral("Page size: Letter"));
        d.cmdSetup->click();
        EXPECT_EQ(d.txtPaper->text(), QStringLiteral("Page size: Legal"));
        // The new paper brings its own margins: 18 points at the top are 0.635 cm, shown as .6
        // without a leading zero.
        EXPECT_EQ(d.txtMar(0)->text(), QStringLiteral(".6"));
        d.cmdCancel->click();
    });
    script.answerPageSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    script.expectMessageDialog(QStringLiteral("There is a problem with your printer settings."),
                               qortest::DialogScript::Button::Cancel, true);
    script.answerPageSetup(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF(28, 18, 28, 28)));
    w->cmdPrinter->click();
    // The paper is kept although the format window was left with Cancel.
    EXPECT_NE(qormod::QorProfile->OVsetupstring, before);
    EXPECT_EQ(qormod::QorProfile->Paper, QStringLiteral("Legal"));
    // Legal is 14 inches long, and 14 times 72 points is 1008.
    EXPECT_EQ(qRound(qormod::PageHeight(*qormod::OVpagesetup)), 1008);
    // Half of 1008 is 504. The taller canvas also starts higher up, at 5 instead of 50.
    EXPECT_EQ(w->Canvas1->geometry(), QRect(395, 5, 306, 504));
    // Page images hold two pixels to the point.
    EXPECT_EQ(w->buffer.first().height(), 1008 * 2);
    EXPECT_TRUE(qortest::readAll(sb.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini")).contains("Paper=Legal\r"));
}

TEST_F(OverviewReport, PrintsTheWholeReportWithoutAPrintDialog)
{
    // The report goes straight to a default printer if there is one, so a machine that has one
    // would print on paper.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up; the report would go to it";
    frmOReport* w = Open();
    pick(w, QStringLiteral("Reading"));
    {
        // Shift puts Math on a page of its own, which gives the two pages checked below.
        ShiftHeld shift;
        pick(w, QStringLiteral("Math"));
    }
    // With no printer set up the print dialog lets the teacher choose where it goes.
    const QString file = sb.programPath() + QStringLiteral("/overview.pdf");
    script.answerPrintDialog(platform::PrintTarget{QString(), file});
    w->cmdPrint(4)->click();
    const qortest::PdfInfo pdf = qortest::ReadPdf(file);
    ASSERT_EQ(pdf.pages.size(), 2);
    EXPECT_TRUE(pdf.pages.at(0).contains(QLatin1String("Enjoys")));
    EXPECT_TRUE(pdf.pages.at(1).contains(QLatin1String("Overview - Page 2")));
    EXPECT_TRUE(pdf.pages.at(1).contains(QLatin1String("Math")));
    // Printing goes through all the pages but leaves the preview on the one it showed.
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 2"));
}

TEST_F(OverviewReport, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    frmOReport* w = Open();
    // Without a real minimum height, shrinking would not test the layout.
    EXPECT_GT(w->minimumHeight(), 200);
    EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, w), 10);
}

TEST_F(OverviewReport, APreviewCutByASmallWindowGetsBarsThatReachThePagesEdges)
{
    frmOReport* w = Open();
    w->show();
    // The label holds placeholder text until the window has first laid out its pages; the checks
    // must wait for that.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->lblpageno->text().startsWith(QLatin1String("Label")); }));
    EXPECT_FALSE(w->vScroll->isVisible()); // the half page fits the designed canvas
    w->resize(w->minimumSize());
    QCoreApplication::processEvents();
    // Makes sure that the preview really is cut, or the bars would have no reason to appear.
    ASSERT_LT(w->Canvas1->height(), 396);
    EXPECT_TRUE(w->vScroll->isVisible());
    EXPECT_TRUE(w->hScroll->isVisible());
    // At zoom 0.5 the canvas shows twice its size in page points; the bars reach the rest.
    EXPECT_GE(w->vScroll->maximum(), 792 - 2 * w->Canvas1->height());
    // At 306 wide the canvas shows all 612 points and nothing is left to scroll; at 200 it shows
    // 400, and the bar must reach at least 212.
    EXPECT_GE(w->hScroll->maximum(), 612 - 2 * w->Canvas1->width());
}
