/*
 * Drives the topic print window through its own buttons, boxes and scroll bars and compares what
 * it shows with the shared settings in qormod and with the PDF it writes. All tests but the last
 * call open(), which leaves the window in w; the last reaches it through the topic utilities.
 * Dialogs and message boxes are answered by script, so an answer has to be queued before the click
 * that needs it. Letter is 612 by 792 points and Legal 612 by 1008, so at zoom 0.5 the half page
 * is 306 by 396 or 306 by 504.
 */
#include "cb_print_fixture.h"
#include "support/darkcheck.h"
#include "commentbase/frmcb4.h"
#include "commentbase/frmtopicutils.h"
#include "printing/pdftools.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include "keyboardwalk.h"
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both layouts have zero margins, so tests that pass them to the window differ in paper size
// alone.
const QPageLayout Letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
const QPageLayout Legal(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());

TEST_F(TopicPrintWindow, OpensOnTheTopicWithTheStoredSettings)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Comment Base: Grade 4"));
    EXPECT_EQ(w->lblPrintBase->text(), QStringLiteral("Topic: Reading"));
    EXPECT_EQ(w->ChooseFont->currentText(), QStringLiteral("Times"));
    EXPECT_EQ(w->Choosesize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(qormod::QorProfile->FontSize, 12);
    // "letter" is Letter: no handler ran, the word stays.
    EXPECT_TRUE(w->optLetter->isChecked());
    EXPECT_EQ(qormod::QorProfile->PaperSize, QStringLiteral("letter"));
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.5"));
    EXPECT_EQ(w->Canvas1->geometry(), QRect(375, 50, 306, 396));
    // Later checks need a second page: with a single one the next button could not be enabled on
    // page 1.
    ASSERT_GE(w->pages, 2);
    EXPECT_EQ(w->buffer.size(), w->pages);
    EXPECT_EQ(w->lblPageNo->text(), QStringLiteral("Page 1/ %1").arg(w->pages));
    EXPECT_FALSE(w->cmdbutton(0)->isEnabled());
    EXPECT_TRUE(w->cmdbutton(1)->isEnabled());

    // A larger window gives the preview the room; the buttons keep to the bottom left.
    const QRect print = w->cmdPrint->geometry();
    // The canvas grows by 100 both ways, from 306 by 396 to 406 by 496, while the print button
    // keeps its size and moves down by the same 100.
    w->resize(800, 650);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Canvas1->geometry(), QRect(375, 50, 406, 496));
    EXPECT_EQ(w->cmdPrint->geometry(), print.translated(0, 100));
}

TEST_F(TopicPrintWindow, UnderADarkThemeThePageNumberReads)
{
    // Made before open() and kept in a named variable, so it lives while the window is built and
    // while it is checked.
    const qortest::DarkDesktop dark;
    open();
    qortest::ExpectReadable(w);
}

TEST_F(TopicPrintWindow, TabReachesItsButtonsAndAScreenReaderNamesItsBoxesAndPageButtons)
{
    open();
    const qortest::FocusWalk walk = qortest::TabWalk(w);
    // cmdbutton(0) is missing here because it is disabled on page 1, and Tab skips disabled
    // widgets.
    for (QWidget* button : {w->cmdSetup, w->cmdPrint, w->cmdExit, w->cmdbutton(1)})
        EXPECT_TRUE(walk.reached.contains(button)) << qortest::Describe(button);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->cmdbutton(0))->text(QAccessible::Name), QStringLiteral("Previous page"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w->cmdbutton(1))->text(QAccessible::Name), QStringLiteral("Next page"));
    for (auto [box, label] : {std::pair{w->ChooseFont, "Font:"}, std::pair{w->Choosesize, "Size:"}}) {
        QStringList labels;
        // The accessible name is looked up through the label relation, so a label that merely
        // stands beside the box without being tied to it fails. With the stored settings the first
        // text sought is "Font: Times".
        for (const auto& [other, relation] : QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        // The label is spoken with the box's value.
        EXPECT_TRUE(labels.contains(QString::fromLatin1(label) + QLatin1Char(' ') + box->currentText()))
            << labels.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(TopicPrintWindow, ShrunkAsFarAsItGoesNothingOverlapsAndACutPreviewScrolls)
{
    open();
    EXPECT_GT(w->minimumWidth(), 300);
    EXPECT_GT(w->minimumHeight(), 300);
    EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, w), 10);
    EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, w->fraSettings), 3);
    qortest::SaveScreenshot(w, QStringLiteral("frmCB4-smallest"));
    // The half page at zoom 0.5 is 306 by 396: where the canvas is smaller, a bar reaches the rest.
    const bool cut = w->Canvas1->width() < 306 || w->Canvas1->height() < 396;
    EXPECT_EQ(w->Canvas1->width() < 306, !w->hScroll->isHidden());
    EXPECT_EQ(w->Canvas1->height() < 396, !w->vScroll->isHidden());
    // Without this the two comparisons above would also pass with the whole half page in view and
    // both bars hidden, and no scrolling would have been tested.
    EXPECT_TRUE(cut);
}

TEST_F(TopicPrintWindow, PagingZoomAndAShorterLayoutKeepThePageInRange)
{
    open();
    const int pages = w->pages;
    // From page 1, pages - 1 clicks reach the last page. The two left over fall on a disabled
    // button, which ignores click(), so the page number must not run past the end.
    for (int i = 0; i < pages + 1; ++i)
        w->cmdbutton(1)->click();
    EXPECT_EQ(w->CurrentPage(), pages);
    EXPECT_FALSE(w->cmdbutton(1)->isEnabled());
    w->UpDownArrows1_Up();
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.6"));
    EXPECT_FALSE(w->vScroll->isHidden());
    EXPECT_EQ(w->vScroll->maximum(), 237);
    EXPECT_EQ(w->vScroll->value(), 4); // the bars start at 4
    // Dragging up by 50 moves the bar from 4 to 34, so the picture follows the mouse and lower
    // parts come into view.
    w->Canvas1_MouseDown(100, 100);
    w->Canvas1_MouseDrag(100, 50);
    EXPECT_EQ(w->vScroll->value(), 34);
    EXPECT_EQ(w->CurrentPage(), pages);

    // A smaller size makes fewer pages: the last one shows.
    w->Choosesize->setCurrentIndex(0);
    EXPECT_EQ(qormod::QorProfile->FontSize, 9);
    EXPECT_LT(w->pages, pages);
    EXPECT_EQ(w->CurrentPage(), w->pages);
    // A settings file with content in either place is enough; what it holds is not compared.
    EXPECT_TRUE(qortest::readAll(sandbox.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini")).size() > 0
                || qortest::readAll(qormod::QorPath + QStringLiteral("Qor.ini")).size() > 0);
}

TEST_F(TopicPrintWindow, PrintsEveryPageToThePdf)
{
    open();
    const QString file = out.filePath(QStringLiteral("topic.pdf"));
    script.answerPrintDialog(platform::PrintTarget{QString(), file});
    // Remembered to show at the end that printing leaves the preview on the page it was on.
    const int page = w->CurrentPage();
    w->cmdPrint->click();
    const qortest::PdfInfo pdf = qortest::ReadPdf(file);
    // An assertion rather than an expectation, because the lines below index into the page list.
    ASSERT_EQ(pdf.pages.size(), w->pages);
    EXPECT_EQ(pdf.pageSize, QStringLiteral("612 x 792 pts"));
    // Text read back from a PDF may differ in its blanks, so both spacings of the line are
    // accepted.
    EXPECT_TRUE(pdf.pages.first().contains(QLatin1String("Grade 4 Topic: Reading - Page 1"))
                || pdf.pages.first().contains(QLatin1String("Grade 4  Topic: Reading  - Page 1")));
    EXPECT_TRUE(pdf.pages.at(1).contains(QLatin1String("Page 2")));
    EXPECT_TRUE(pdf.pages.last().contains(QLatin1String("Comment 60")));
    EXPECT_EQ(w->CurrentPage(), page);
}

TEST_F(TopicPrintWindow, ThePaperShownIsThePaperPrintedOn)
{
    // The stored word is shared with the report window and may name the other paper.
    const struct {
        QPageLayout setup;
        QString word;
        bool letter;
        QString size;
    } cases[] = {{Letter, QStringLiteral("Legal"), true, QStringLiteral("612 x 792 pts")},
                 {Legal, QStringLiteral("Letter"), false, QStringLiteral("612 x 1008 pts")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.toStdString());
        // Layout and word are replaced before open(), so that the window starts from the
        // contradiction.
        qormod::CBpagesetup = qormod::New<QPageLayout>(c.setup);
        qormod::QorProfile->PaperSize = c.word;
        open();
        EXPECT_EQ(w->optLetter->isChecked(), c.letter);
        EXPECT_EQ(w->optLegal->isChecked(), !c.letter);
        const QString file = out.filePath(QStringLiteral("topic.pdf"));
        script.answerPrintDialog(platform::PrintTarget{QString(), file});
        w->cmdPrint->click();
        EXPECT_EQ(qortest::ReadPdf(file).pageSize, c.size);
        w->close();
        // Deferred deletes wait for an event loop, which this loop never enters. Sending them here
        // clears a closed window before the next round opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TopicPrintWindow, PageSetupRefusesASidewaysPage)
{
    open();
    for (const QPageLayout& paper : {Letter, Legal}) {
        QPageLayout sideways = paper;
        sideways.setOrientation(QPageLayout::Landscape);
        // A refused page brings the message and then the setup dialog again, so one click uses up
        // three answers. The empty one stands for Cancel and ends the round.
        script.answerPageSetup(sideways)
            .expectMsgBox(QStringLiteral("Unsupported page size, please select letter or legal."))
            .answerPageSetup(std::nullopt);
        w->cmdSetup->click();
        EXPECT_EQ(qormod::CBpagesetup->orientation(), QPageLayout::Portrait);
        EXPECT_TRUE(w->optLetter->isChecked());
        // The setup string is still empty, so a refused page leaves nothing behind in the profile.
        EXPECT_TRUE(qormod::QorProfile->CBsetupstring.isEmpty());
    }
}

TEST_F(TopicPrintWindow, PageSetupRefusesOtherPaperAndACancelKeepsTheAcceptedOne)
{
    open();
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // Here the second dialog is answered with Legal, which is accepted and ends the loop.
    script.answerPageSetup(a4)
        .expectMsgBox(QStringLiteral("Unsupported page size, please select letter or legal."))
        .answerPageSetup(Legal);
    w->cmdSetup->click();
    EXPECT_TRUE(w->optLegal->isChecked());
    EXPECT_EQ(qormod::QorProfile->PaperSize, QStringLiteral("Legal"));
    EXPECT_FALSE(qormod::QorProfile->CBsetupstring.isEmpty());
    EXPECT_FALSE(qormod::QorProfile->CBsetupstring.contains(QLatin1Char('\n')));
    // Legal at zoom 0.5 is 1008 x 0.5 = 504 high. The canvas also moves up, from 50 to 5, to make
    // room for it.
    EXPECT_EQ(w->Canvas1->geometry(), QRect(375, 5, 306, 504));
    // The page pictures are kept at PictureResolution times the paper's points, whatever the zoom.
    EXPECT_EQ(w->buffer.first().height(), 1008 * frmCB4::PictureResolution);

    // A cancel after a refusal must fall back to the Legal page accepted above, not to the Letter
    // page the window opened with.
    script.answerPageSetup(a4)
        .expectMsgBox(QStringLiteral("Unsupported page size, please select letter or legal."))
        .answerPageSetup(std::nullopt);
    w->cmdSetup->click();
    EXPECT_EQ(qRound(qormod::PageHeight(*qormod::CBpagesetup)), 1008);
}

TEST_F(TopicPrintWindow, TheTopicUtilitiesPrintButtonOpensItAndClosingDeletesTheScratchFile)
{
    sandbox.write(QStringLiteral("PrSCRatch"), "x");
    // Queued first, because cmdPrint_Action() returns only after the print window has been closed
    // by the Escape below.
    script.onModal<frmCB4>([](frmCB4& d) {
        EXPECT_EQ(d.lblPrintBase->text(), QStringLiteral("Topic: Reading"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    frmTopicUtils::instance()->cmdPrint_Action();
    EXPECT_FALSE(sandbox.exists(QStringLiteral("PrSCRatch")));
    delete frmTopicUtils::instance(); // close() only hides it: the next test would find it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
