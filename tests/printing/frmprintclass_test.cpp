#include "classlist_window_fixture.h"
#include "printing/classlist/frmlistfont.h"
#include "printing/classlist/frmprintclass.h"
#include "printing/pdftools.h"
#include "settings/pagesetup.h"
#include "shared/table.h"
#include "studentreport/reportfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Button = platform::MessageDialog::Button;

const QPageLayout Letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
const QPageLayout Legal(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF());

// "Show first names only" unticks "Sort by Grades" and disables "Show grade with student
// name"; either other order enables that box again and leaves "Sort by Grades" unticked.
TEST_F(ClassListWindow, FirstNamesOnlyDisablesTheGradeBesideTheName)
{
    open();
    for (const int other : {0, 1}) {
        w->chkSplit(0)->setChecked(true);
        w->optSort(2)->click();
        EXPECT_FALSE(w->chkSplit(1)->isEnabled()) << other;
        EXPECT_FALSE(w->chkSplit(0)->isChecked()) << other;
        EXPECT_TRUE(w->fraSplit->isHidden()) << other;
        w->optSort(other)->click();
        EXPECT_TRUE(w->chkSplit(1)->isEnabled()) << other;
        EXPECT_FALSE(w->chkSplit(0)->isChecked()) << other;
        EXPECT_FALSE(w->fraSplit->isHidden()) << other;
    }
}

TEST_F(ClassListWindow, OpensOnTheClassAndPrintsTheGrid)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Print Class List"));
    EXPECT_EQ(names(), QStringList({"Brown, Zoe", "Lefevre, Amy", "Olsen, Pete"}));
    EXPECT_EQ(w->lstvisible->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(w->lblNumber->text(), QStringLiteral("3 students"));
    EXPECT_EQ(w->txtCustomData(3)->text(), QStringLiteral("5"));
    EXPECT_TRUE(w->fraSplit->isHidden());
    EXPECT_EQ(w->cboColumns->currentText(), QStringLiteral("8"));
    EXPECT_EQ(w->ColNumber, 10);
    EXPECT_EQ(w->txtFontName->text(), QStringLiteral("Helvetica"));

    w->chkIndent->click(); // one grade level: the girls' names change in place
    EXPECT_EQ(names(), QStringList({"   Brown, Zoe", "   Lefevre, Amy", "Olsen, Pete"}));
    w->optSort(1)->click();
    EXPECT_EQ(names(), QStringList({"   Amy Lefevre", "Pete Olsen", "   Zoe Brown"}));

    w->cmdPrint->click();
    EXPECT_FALSE(w->fraPreview->isHidden());
    EXPECT_TRUE(w->FraData->isHidden());
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 1"));
    EXPECT_FALSE(w->cmdNextPage(1)->isEnabled());
    EXPECT_EQ(w->buffer.size(), 1);
    EXPECT_EQ(w->Canvas1->geometry().size(), QSize(306, 396));
    EXPECT_TRUE(w->vScroll->isHidden());
    w->LittleArrows1_Up();
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.6"));
    EXPECT_FALSE(w->vScroll->isHidden());
    EXPECT_EQ(w->hScroll->maximum(), 183);
    EXPECT_EQ(w->vScroll->maximum(), 237);
    w->Canvas1_MouseDown(50, 50);
    w->Canvas1_MouseDrag(50, 10); // up: the page moves up by 10
    EXPECT_EQ(w->vScroll->value(), 10);

    const qortest::PdfInfo pdf = qortest::ReadPdf(printToPdf(QStringLiteral("grid.pdf")));
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_EQ(pdf.pageSize, QStringLiteral("612 x 792 pts"));
    const QString page = pdf.pages.first();
    EXPECT_TRUE(page.contains(QLatin1String("Hillside School - 2012 - 2013")) || page.contains(QLatin1String("Hillside School")));
    EXPECT_TRUE(page.contains(QLatin1String("Division 7")));
    EXPECT_TRUE(page.contains(QLatin1String("01 Amy Lefevre")) || page.contains(QLatin1String("01  Amy Lefevre")));
    EXPECT_TRUE(page.contains(QLatin1String("Zoe Brown")));
    // Back at the settings.
    EXPECT_TRUE(w->fraPreview->isHidden());
    EXPECT_FALSE(w->FraData->isHidden());
    EXPECT_FALSE(w->FraGridSettings->isHidden());
}

TEST_F(ClassListWindow, PagesOfALongListAndANewPreviewStartsOnPageOne)
{
    const int n = 45;
    growClass(n);
    open();
    ASSERT_EQ(w->lstvisible->topLevelItemCount(), n - 1); // the template has no row
    w->cmdPrint->click();
    ASSERT_EQ(w->pages, 2);
    EXPECT_FALSE(w->cmdNextPage(0)->isEnabled());
    EXPECT_TRUE(w->cmdNextPage(1)->isEnabled());
    w->cmdNextPage(1)->click();
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 2/ 2"));
    EXPECT_TRUE(w->cmdNextPage(0)->isEnabled());
    EXPECT_FALSE(w->cmdNextPage(1)->isEnabled());
    w->LittleArrows1_Up();
    w->cmdClosePreview11(0)->click();
    EXPECT_TRUE(w->fraPreview->isHidden());
    w->cmdPrint->click();
    EXPECT_EQ(w->lblpageno->text(), QStringLiteral("Page 1/ 2"));
    EXPECT_EQ(w->txtscale->text(), QStringLiteral("0.6"));
}

TEST_F(ClassListWindow, NothingTickedAsksForStudentsFirst)
{
    open();
    w->cmdSelect(1)->click();
    script.expectMsgBox(QStringLiteral("Select student names first."));
    w->cmdPrint->click();
    EXPECT_TRUE(w->fraPreview->isHidden());
    EXPECT_FALSE(w->FraData->isHidden());
}

TEST_F(ClassListWindow, GradeListReadsItsOwnCopyOfTheGradeRecords)
{
    qormod::District = QStringLiteral("Westhaven");
    qormod::CustomDefault = QStringLiteral("intermediate");
    qormod::CustomSubject(1) = QStringLiteral("Reading");
    qormod::CustomSubject(3) = QStringLiteral("Math");
    // Amy: A with effort G in Reading, B- in Math (slot 3).
    QByteArray amy = "10234567";
    QByteArray t1 = QByteArray(28, ' ');
    t1.replace(0, 2, "A ");
    t1.replace(4, 2, "B-");
    QByteArray e1 = QByteArray(14, ' ');
    e1[0] = 'G';
    amy += t1 + e1 + QByteArray(162 - 8 - 28 - 14, ' ');
    f.write(QStringLiteral("Grades.rec"), amy + "\r");
    qormod::RecordDB = platform::Array<Stugrades>(1);
    qormod::RecordDB(1).GradesID = QStringLiteral("unsaved");

    open();
    EXPECT_EQ(w->cboTerm->count(), 5);
    w->OptMode(1)->click();
    EXPECT_FALSE(w->fraGradeSettings->isHidden());
    EXPECT_TRUE(w->FraGridSettings->isHidden());
    ASSERT_EQ(w->LstSubjects->topLevelItemCount(), 2);
    w->chkIncludeEffort->click();
    w->cmdPrint->click();
    const qortest::PdfInfo pdf = qortest::ReadPdf(printToPdf(QStringLiteral("grades.pdf")));
    ASSERT_EQ(pdf.pages.size(), 1);
    const QString page = pdf.pages.first();
    EXPECT_TRUE(page.contains(QLatin1String("Reading")));
    EXPECT_TRUE(page.contains(QLatin1String("Math")));
    EXPECT_TRUE(page.contains(QLatin1String("B-")));
    EXPECT_TRUE(page.contains(QLatin1String("Lefevre, Amy")));
    // The open class's records in memory are untouched.
    ASSERT_EQ(qormod::RecordDB.ubound(), 1);
    EXPECT_EQ(qormod::RecordDB(1).GradesID, QStringLiteral("unsaved"));

    // "Student ID Numbers" still chosen when coming back to the grades mode gives the ID list.
    w->cboTerm->setCurrentIndex(4);
    EXPECT_TRUE(w->ShowID);
    w->OptMode(0)->click();
    EXPECT_FALSE(w->ShowID);
    w->OptMode(1)->click();
    EXPECT_TRUE(w->ShowID);
}

// Effort marks fit eight subjects: a ninth tick, or the effort box ticked with nine or more, brings
// the message and takes the effort box's tick away; the subject ticks stay.
TEST_F(ClassListWindow, EffortMarksGoWithEightSubjectsAtMost)
{
    const QString tooMany =
        QStringLiteral("You have selected more than 8 subjects to show.  Effort marks cannot be shown.");
    qormod::District = QStringLiteral("Westhaven");
    qormod::CustomDefault = QStringLiteral("intermediate");
    for (int s = 1; s <= 10; ++s)
        qormod::CustomSubject(s) = QStringLiteral("Subject %1").arg(s);
    open();
    w->OptMode(1)->click();
    QTreeWidget* list = w->LstSubjects;
    ASSERT_EQ(list->topLevelItemCount(), 10);
    auto ticked = [list] {
        int n = 0;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            n += list->topLevelItem(r)->checkState(0) == Qt::Checked;
        return n;
    };
    // A click on the tick box of subject row r.
    auto clickTick = [list](int r) {
        const QModelIndex cell = list->model()->index(r, 0);
        list->scrollTo(cell);
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.rect = list->visualRect(cell);
        opt.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    };

    w->cmdClear->click();
    for (int r = 0; r < 8; ++r)
        clickTick(r);
    ASSERT_EQ(ticked(), 8);
    QTest::mouseClick(w->chkIncludeEffort, Qt::LeftButton);
    EXPECT_TRUE(w->chkIncludeEffort->isChecked()) << "eight subjects with effort marks";
    EXPECT_TRUE(script.messages().isEmpty());

    script.expectMsgBox(tooMany);
    clickTick(8);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(w->chkIncludeEffort->isChecked());
    EXPECT_EQ(ticked(), 9) << "the ninth subject stays ticked";

    for (int subjects : {9, 10}) {
        SCOPED_TRACE(subjects);
        if (ticked() < subjects)
            clickTick(subjects - 1);
        ASSERT_EQ(ticked(), subjects);
        script.expectMsgBox(tooMany);
        QTest::mouseClick(w->chkIncludeEffort, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(w->chkIncludeEffort->isChecked()) << "refused over eight subjects";
        EXPECT_EQ(ticked(), subjects);
    }

    // Back to eight: the effort box is taken again.
    clickTick(9);
    clickTick(8);
    ASSERT_EQ(ticked(), 8);
    QTest::mouseClick(w->chkIncludeEffort, Qt::LeftButton);
    EXPECT_TRUE(w->chkIncludeEffort->isChecked());
    EXPECT_EQ(script.messages(), QStringList(3, tooMany));
}

TEST_F(ClassListWindow, UnsupportedPaperReturnsWithTheEarlierSetUp)
{
    open();
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    script.answerPageSetup(a4)
        .expectMessageDialog(QStringLiteral("There is a problem with your printer settings."), Button::Action, true)
        .answerPageSetup(Legal);
    w->cmdSetup->click();
    EXPECT_EQ(w->PaperSize, QStringLiteral("Legal"));
    EXPECT_EQ(w->txtPaper->text(), QStringLiteral("Page size: Legal"));
    EXPECT_EQ(w->Canvas1->geometry().height(), 504);

    script.answerPageSetup(a4).expectMessageDialog(QStringLiteral("There is a problem"), Button::Cancel, true);
    w->cmdSetup->click();
    EXPECT_TRUE(frmPrintClass::exists());
    EXPECT_EQ(qRound(qormod::PageHeight(*qormod::PageSetup)), 1008);
}

TEST_F(ClassListWindow, ThePaperNamedIsThePaperPrintedOn)
{
    const struct {
        QPageLayout setup;
        QString label;
        QString gradesLabel;
        int previewHeight;
        QString size;
    } cases[] = {{Letter, "Page size: Letter", "Paper size: letter", 396, "612 x 792 pts"},
                 {Legal, "Page size: Legal", "Paper size: legal", 504, "612 x 1008 pts"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.toStdString());
        qormod::PageSetup = qormod::New<QPageLayout>(c.setup);
        open();
        EXPECT_EQ(w->txtPaper->text(), c.label);
        EXPECT_EQ(w->lblGradesInfo->text(), c.gradesLabel);
        w->cmdPrint->click();
        EXPECT_EQ(w->Canvas1->geometry().height(), c.previewHeight);
        EXPECT_EQ(qortest::ReadPdf(printToPdf(QStringLiteral("list.pdf"))).pageSize, c.size);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ClassListWindow, ASidewaysPageIsRefused)
{
    open();
    QPageLayout sideways = Legal;
    sideways.setOrientation(QPageLayout::Landscape);
    script.answerPageSetup(sideways)
        .expectMessageDialog(QStringLiteral("There is a problem with your printer settings."), Button::Action, true)
        .answerPageSetup(Letter);
    w->cmdSetup->click();
    EXPECT_EQ(w->txtPaper->text(), QStringLiteral("Page size: Letter"));
    EXPECT_EQ(qormod::PageSetup->orientation(), QPageLayout::Portrait);
}

TEST_F(ClassListWindow, FontPickerKeepsTheChoiceOnEscape)
{
    open();
    qormod::QorProfile->FontSizeDef = 13; // not offered: 12 is chosen
    script.onModal<frmListFont>([](frmListFont& d) {
        EXPECT_EQ(d.choosesize->currentText(), QStringLiteral("12"));
        EXPECT_EQ(d.Choosefont->currentText(), QStringLiteral("Helvetica"));
        d.choosesize->setCurrentIndex(d.choosesize->findText(QStringLiteral("16")));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    w->cmdFont->click();
    EXPECT_EQ(qormod::QorProfile->FontSizeDef, 16);
    EXPECT_EQ(w->txtFontSize->text(), QStringLiteral("16"));
}

// A failure while the picker opens (here the settings object is gone) is told, and the picker
// is shown with what it holds; leaving it stores what it shows.
TEST_F(ClassListWindow, FontPickerThatCannotReadTheSettingsSaysSoAndStillOpens)
{
    open();
    const auto settings = qormod::QorProfile;
    settings->FontNameDef = QStringLiteral("Times");
    qormod::QorProfile = nullptr;
    script.expectMsgBox(QStringLiteral("There is a problem accessing system fonts ... Exiting"));
    QString first;
    script.onModal<frmListFont>([&](frmListFont& d) {
        ASSERT_GT(d.Choosefont->count(), 0);
        first = d.Choosefont->itemText(0);
        EXPECT_EQ(d.Choosefont->currentIndex(), 0);
        EXPECT_EQ(d.choosesize->currentText(), QStringLiteral("12"));
        qormod::QorProfile = settings;
        d.cmddone->click();
    });
    w->cmdFont->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(settings->FontNameDef, first);
    EXPECT_EQ(settings->FontSizeDef, 12);
}

TEST_F(ClassListWindow, EscapeCloses)
{
    open();
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmPrintClass::exists());
}

} // namespace
