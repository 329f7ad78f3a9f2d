// The button rows of the report print window and of the class list print window, each member
// clicked as the teacher clicks it.
#include "classlist_window_fixture.h"
#include "printeditor_fixture.h"
#include "print_window_fixture.h"
#include "printing/pdftools.h"
#include "support/focusins.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The windows' fixtures, in suites of their own.
class PrArrReportTest : public PrintWindow {};
class PrArrClassListTest : public ClassListWindow {};
class PrArrEditorTest : public PrintEditor {};

TEST_F(PrArrReportTest, EachFormatButtonPicksItsOwnFormat)
{
    openForStudent(Amy);
    for (const int i : { 1, 3, 4, 5, 6, 2 }) {
        SCOPED_TRACE(i);
        // A new format redraws at the next paint; the teacher's next click comes after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
        ASSERT_TRUE(w->optFormat(i)->isVisible() && w->optFormat(i)->isEnabled());
        // On the button itself: a short name leaves the middle of the control blank.
        QTest::mouseClick(w->optFormat(i), Qt::LeftButton, {}, QPoint(8, w->optFormat(i)->height() / 2));
        EXPECT_EQ(w->wf, i);
        EXPECT_EQ(qormod::PrintFormat, i);
    }
}

// The page buttons of the preview: 0 the page before, 1 the page after.
TEST_F(PrArrReportTest, EachPageButtonTurnsItsOwnWay)
{
    openForStudent(Amy);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->firsttime; }, qortest::kPatienceMs));
    // An opening text long enough for a second page.
    qormod::Shead = QStringList(120, QStringLiteral("A line of the opening text.")).join(QLatin1Char('\r'));
    w->DistrictPrint(0);
    // Its pages are counted between the window's events.
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->PagesCounted(); }));
    w->PgNo();
    ASSERT_GE(w->pages, 2);
    qortest::ExpectPageButtonsTurn(w->cmdbutton(0), w->cmdbutton(1), w->lblPageNo, w->pages);
}

// In a confirmed run, 1 passes the student by, 0 prints the report and goes on, 2 ends the run.
TEST_F(PrArrReportTest, EachConfirmButtonDoesItsOwnStep)
{
    openBatch();
    for (const char* name : { "Brown", "Lefevre", "Olsen" })
        row(rowOf(QString::fromLatin1(name)))->setCheckState(0, Qt::Checked);
    QTest::mouseClick(w->cmdbutton(4), Qt::LeftButton);
    ASSERT_EQ(w->lblStudent->text(), QStringLiteral("Zoe Brown"));
    qortest::FocusIns focus{ w->cmdConfirm(0), w->cmdConfirm(1), w->cmdConfirm(2) };

    QTest::mouseClick(w->cmdConfirm(1), Qt::LeftButton);
    EXPECT_EQ(w->lblStudent->text(), QStringLiteral("Amelie Lefevre"));
    const QString file = pdf(QStringLiteral("confirmed.pdf"));
    expectPdfTo(file);
    QTest::mouseClick(w->cmdConfirm(0), Qt::LeftButton);
    EXPECT_EQ(w->lblStudent->text(), QStringLiteral("Peter Olsen"));
    QTest::mouseClick(w->cmdConfirm(2), Qt::LeftButton);
    EXPECT_TRUE(w->cmdConfirm(0)->isHidden());
    EXPECT_FALSE(w->cmdbutton(4)->isHidden());
    EXPECT_TRUE(qormod::Student.isEmpty());
    EXPECT_EQ(focus.taken, 0) << "the buttons take no focus";
    const qortest::PdfInfo info = qortest::ReadPdf(file);
    ASSERT_EQ(info.pages.size(), 1);
    EXPECT_TRUE(info.pages.first().contains(QLatin1String("Amelie Lefevre")));
}

TEST_F(PrArrClassListTest, EachSortAndSelectButtonDoesItsOwn)
{
    open();
    QTest::mouseClick(w->optSort(1), Qt::LeftButton);
    EXPECT_EQ(names(), QStringList({ "Amy Lefevre", "Pete Olsen", "Zoe Brown" }));
    EXPECT_TRUE(w->chkSplit(1)->isEnabled());
    QTest::mouseClick(w->optSort(2), Qt::LeftButton);
    EXPECT_FALSE(w->chkSplit(1)->isEnabled()) << "first names only";
    QTest::mouseClick(w->optSort(0), Qt::LeftButton);
    EXPECT_EQ(names(), QStringList({ "Brown, Zoe", "Lefevre, Amy", "Olsen, Pete" }));
    EXPECT_TRUE(w->chkSplit(1)->isEnabled());

    auto ticked = [this] {
        int n = 0;
        for (int r = 0; r < w->lstvisible->topLevelItemCount(); ++r)
            n += w->lstvisible->topLevelItem(r)->checkState(0) == Qt::Checked;
        return n;
    };
    qortest::FocusIns focus{ w->cmdSelect(0), w->cmdSelect(1) };
    QTest::mouseClick(w->cmdSelect(1), Qt::LeftButton);
    EXPECT_EQ(ticked(), 0);
    QTest::mouseClick(w->cmdSelect(0), Qt::LeftButton);
    EXPECT_EQ(ticked(), 3);
    EXPECT_EQ(focus.taken, 0) << "the buttons take no focus";
}

TEST_F(PrArrClassListTest, EachPageButtonTurnsItsOwnWay)
{
    growClass(45);
    open();
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(w->pages, 2);
    qortest::ExpectPageButtonsTurn(w->cmdNextPage(0), w->cmdNextPage(1), w->lblpageno, w->pages);
}

// The format editor's buttons, one per format: each shows its own format.
TEST_F(PrArrEditorTest, EachFormatButtonShowsItsOwnFormat)
{
    open([](frmSR2_Print& w) {
        QStringList shown;
        for (const int i : { 2, 3, 4, 5, 6, 1 }) {
            SCOPED_TRACE(i);
            QTest::mouseClick(w.optFormat(i), Qt::LeftButton, {}, QPoint(4, 6));
            EXPECT_EQ(w.wf(), i);
            shown << w.txtN->text();
        }
        EXPECT_EQ(shown.last(), QStringLiteral("Standard"));
        EXPECT_EQ(shown.value(4), QStringLiteral("Last"));
        EXPECT_EQ(shown.value(1), QStringLiteral("Empty"));
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

} // namespace
