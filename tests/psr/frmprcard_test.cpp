// The PSR comment chooser and the Term 1 copy window, driven through their controls, and
// their openers in the report window and the class folder window.
#include "prcard_fixture.h"
#include "classfolder/clist.h"
#include "classfolder/frmsr1.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "psr/frmcopyterm1psr.h"
#include "psr/frmprcard.h"
#include "psr/psrcodes.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportfixture.h"
#include "studentreport/reportloader.h"
#include "studentreport/stufile.h"
#include "support/support.h"
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace studentreport;

namespace {

// This district shows grade and year without the tab panel. The year offered is the class's own,
// and OK stores what the two lists show.
TEST_F(PRCardTest, OpeningShowsTheStudentGradeAndYear)
{
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomTerm = QStringLiteral("3");
    show([](frmPRCard& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorlane - Permanent Student Record comment: Ann Lee"));
        EXPECT_EQ(d.lblI->text(), QStringLiteral("Check that the assigned grade and year are correct.  This text will "
                                                 "be printed on the student's Term 3 report."));
        EXPECT_EQ(d.cboGrade->currentText(), QStringLiteral("4"));
        EXPECT_EQ(d.CBOYear->currentText(), QStringLiteral("2027"));
        // The casts give the braced list one element type; a range-for cannot deduce it from a mix
        // of combo box and label pointers.
        for (QWidget* w : {static_cast<QWidget*>(d.cboGrade), static_cast<QWidget*>(d.CBOYear),
                           static_cast<QWidget*>(d.lblAssigned), static_cast<QWidget*>(d.lblJune)})
            EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(d.SSTab1->isVisible());
        EXPECT_EQ(d.height(), 480);
        // Entry 9 of the grade list is the blank "____", which is stored as it stands and not as
        // an empty string.
        d.cboGrade->setCurrentIndex(9);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(qormod::PSRGrade, QStringLiteral("____"));
    EXPECT_EQ(qormod::PSRYear, QStringLiteral("2027"));
    // OK leaves ExitSafe false; leaving by Escape, tested further down, sets it to true.
    EXPECT_FALSE(qormod::ExitSafe);
}

TEST_F(PRCardTest, ControlsStandAsDesignedUnlessThatWouldCutTheirText)
{
    fenmark(QStringLiteral("1"));
    show([](frmPRCard& d) {
        // A pop-up as tall as designed cuts nothing.
        EXPECT_EQ(d.cboGrade->geometry(), QRect(195, 69, 59, 36));
        EXPECT_EQ(d.CBOYear->geometry(), QRect(344, 69, 80, 36));
        // The two-line titles lose the foot of their second line's "g" in the designed 30 points.
        d.SSTab1->setValue(0);
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(d.lblTFenmark(2), &d, QRect(19, 221, 72, 30)));
        EXPECT_TRUE(qortest::ExpectDesignUnlessCut(d.lblTFenmark(5), &d, QRect(36, 311, 85, 30)));
        // Rows are numbered straight through the term pages, nine to a page, so row 2 of page 1 is
        // index 11 and row 5 of page 2 is index 23. Each page is brought to the front before its
        // titles are measured.
        for (int page : {1, 2}) {
            d.SSTab1->setValue(page);
            EXPECT_TRUE(qortest::ExpectDesignUnlessCut(d.lblTFenmark(9 * page + 2), &d, QRect(19, 220, 72, 30)));
            EXPECT_TRUE(qortest::ExpectDesignUnlessCut(d.lblTFenmark(9 * page + 5), &d, QRect(36, 311, 85, 30)));
        }
        d.cmdCancel->click();
    });
}

// The fixed controls still take part in OK: the grade K is stored again, and the class's 2027
// replaces the stored 2010. With no statements to choose from, PSRComment1 is left untouched.
TEST_F(PRCardTest, OutsideTerm3TheGradeAndYearAreShownButFixed)
{
    qormod::District = QStringLiteral("hrna");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    qormod::CustomTerm = QStringLiteral("2");
    qormod::PSRGrade = QStringLiteral("K");
    qormod::PSRYear = QStringLiteral("2010"); // the class's year is shown, not the stored one
    qormod::PSRComment1 = QStringLiteral("kept");
    show([](frmPRCard& d) {
        EXPECT_TRUE(d.lblI->text().isEmpty());
        EXPECT_FALSE(d.cboGrade->isEnabled());
        EXPECT_FALSE(d.CBOYear->isEnabled());
        EXPECT_EQ(d.cboGrade->currentText(), QStringLiteral("K"));
        EXPECT_EQ(d.height(), 100); // the short window
        EXPECT_FALSE(d.SSTab1->isVisible());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(qormod::PSRGrade, QStringLiteral("K"));
    EXPECT_EQ(qormod::PSRYear, QStringLiteral("2027"));
    EXPECT_EQ(qormod::PSRComment1, QStringLiteral("kept"));
}

// The window writes complete code lines to qormod when it opens, before the teacher decides
// anything. Escape therefore leaves the default lines behind, but neither the choice made in row 0
// nor the grade.
TEST_F(PRCardTest, EscapeStoresNothingButTheCompletedCodeLineStays)
{
    fenmark(QStringLiteral("1"));
    show([](frmPRCard& d) {
        EXPECT_TRUE(d.SSTab1->isVisible());
        EXPECT_EQ(choices(d), QVector<int>(psrcodes::AllCodes, -1));
        d.cboTFenmark(0)->setCurrentIndex(2);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(qormod::PSRComment3, psrcodes::DefaultLine3);
    EXPECT_EQ(qormod::PSRComment4, psrcodes::DefaultLine4);
    EXPECT_TRUE(qormod::PSRGrade.isEmpty());
    EXPECT_TRUE(qormod::ExitSafe);
}

TEST_F(PRCardTest, Term2TakesTheTerm1CodesCopiesAndStoresTheLine)
{
    fenmark(QStringLiteral("2"));
    qormod::PSRComment1 = QStringLiteral("old");
    // Each record is an ID and nine codes, ended by a carriage return. IDs match in either case of
    // letters and the first match wins, so AB12's codes are taken and the two later ab12 records,
    // one of them malformed, have no effect.
    sb.write(QStringLiteral("Classes/Room 2/T1PSR.txt"),
             "\"XY9\",\"999999999\"\r\"AB12\",\"12x4567AB\"\r\"ab12\",\"333333333\"\r\"ab12\",\"bad\"\r");
    show([](frmPRCard& d) {
        EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 12x4567AB TERM2 xxxxxxxxx"));
        EXPECT_EQ(d.SSTab1->value(), 1);
        // A code's character gives the list index: digits stand for themselves, A is 10, B is 11,
        // and x means no choice, or -1. Thus "12x4567AB" becomes 1, 2, -1, 4, 5, 6, 7, 10, 11.
        EXPECT_EQ(choices(d).mid(0, 9), QVector<int>({1, 2, -1, 4, 5, 6, 7, 10, 11}));
        // Term 1 is filled in for reading but cannot be changed in term 2.
        EXPECT_FALSE(d.cboTFenmark(0)->isEnabled());
        EXPECT_TRUE(d.cboTFenmark(9)->isEnabled());
        EXPECT_FALSE(d.cboTFenmark(12)->isEnabled()); // French rows of a class that is not French
        EXPECT_TRUE(d.cmdCopyTerm1->isEnabled());
        EXPECT_FALSE(d.cmdCopyTerm2->isEnabled());
        // A choice made before copying, to show that the copy overwrites it: the last row goes
        // from 3 to 11, the B of term 1.
        d.cboTFenmark(17)->setCurrentIndex(3);
        QTest::mouseClick(d.cmdCopyTerm1, Qt::LeftButton);
        EXPECT_EQ(choices(d).mid(9, 9), QVector<int>({1, 2, -1, 4, 5, 6, 7, 10, 11}));
        clickTitle(d.lblTFenmark(10)); // clears Writing, Term 2
        EXPECT_EQ(d.cboTFenmark(10)->currentIndex(), -1);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // Of the two x codes in the TERM2 block, the first comes from the title click on row 10 and
    // the second is the gap copied from term 1.
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 12x4567AB TERM2 1xx4567AB"));
    EXPECT_EQ(qormod::PSRComment4, psrcodes::DefaultLine4);
    // For Fenmark the choice is kept in the code lines, so OK empties the old free text in
    // PSRComment1.
    EXPECT_TRUE(qormod::PSRComment1.isEmpty());
}

// In term 2 the window looks in T1PSR.txt and in term 3 in T2PSR.txt, and it does so on opening.
// The stored line, the class type and the term together decide whether the file's codes are used;
// otherwise the line is kept, or completed with x codes when empty.
TEST_F(PRCardTest, EarlierCodesAreReadOnlyWhileTheStudentHasNone)
{
    const struct {
        const char *term, *type, *sub, *line3, *expected;
    } cases[] = {
        // A Term 1 choice already stored: the file is not read.
        {"2", "Primary", "", "TERM1 x1xxxxxxx TERM2 xxxxxxxxx", "TERM1 x1xxxxxxx TERM2 xxxxxxxxx"},
        // In the class only through its sub-heading: no file.
        {"2", "CustomFenmarkEnrolling", "Primary Resource Room", "", "TERM1 xxxxxxxxx TERM2 xxxxxxxxx"},
        {"1", "Primary", "", "", "TERM1 xxxxxxxxx TERM2 xxxxxxxxx"},
        {"3", "Primary", "", "", "TERM1 123456789 TERM2 987654321"},
    };
    sb.write(QStringLiteral("Classes/Room 2/T1PSR.txt"), "\"ab12\",\"555555555\"\r");
    // A T2PSR.txt record holds the whole comment 3 line with both terms, while a T1PSR.txt record
    // holds the nine term 1 codes alone. The differing digits show which file was used.
    sb.write(QStringLiteral("Classes/Room 2/T2PSR.txt"), "\"ab12\",\"TERM1 123456789 TERM2 987654321\"\r");
    for (const auto& c : cases) {
        // The case's own type, sub-heading and lines are set after this call so that they have the
        // last word over the common Fenmark settings.
        fenmark(QString::fromLatin1(c.term));
        qormod::CustomDefault = QString::fromLatin1(c.type);
        qormod::CustomAltSubHeading = QString::fromLatin1(c.sub);
        qormod::PSRComment3 = QString::fromLatin1(c.line3);
        qormod::PSRComment4 = QStringLiteral("TERM3 1xxxxxxxx FINAL 2xxxx");
        // Cancelling is enough, because the codes have already been read into qormod by the time
        // the window is shown.
        show([](frmPRCard& d) { d.cmdCancel_Action(); });
        EXPECT_EQ(qormod::PSRComment3, QString::fromLatin1(c.expected)) << c.term << " " << c.type;
        EXPECT_EQ(qormod::PSRComment4, QStringLiteral("TERM3 1xxxxxxxx FINAL 2xxxx"));
    }
}

// Kindergarten lists hold nine statements and start at code 1, so the index is the code less one:
// code 3 shows as index 2, and code 9 as index 8. The other grades use the digit itself as the
// index.
TEST_F(PRCardTest, KindergartenTerm3FrenchStoresItsOwnCodes)
{
    fenmark(QStringLiteral("3"));
    qormod::CustomFrench = true;
    student(QStringLiteral("K"));
    qormod::PSRComment3 = QStringLiteral("TERM1 1x3456789 TERM2 xxxxxxxxx");
    // Neither 0 nor A has a kindergarten statement. Both rows open without a choice, so OK turns
    // these codes into x.
    qormod::PSRComment4 = QStringLiteral("TERM3 xxxxxxxxx FINAL 0xxxA");
    show([](frmPRCard& d) {
        EXPECT_TRUE(d.kChild());
        EXPECT_EQ(d.cboTFenmark(0)->count(), 9);
        EXPECT_EQ(choices(d).mid(0, 9), QVector<int>({0, -1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(d.cboPSR(0)->currentIndex(), -1); // "0" names no kindergarten statement
        EXPECT_EQ(d.cboPSR(4)->currentIndex(), -1);
        EXPECT_EQ(d.SSTab1->value(), 2);
        EXPECT_FALSE(d.cboTFenmark(18)->isEnabled()); // French class, grade not 3
        EXPECT_FALSE(d.cboPSR(0)->isEnabled());
        EXPECT_TRUE(d.cboPSR(1)->isEnabled());
        EXPECT_TRUE(d.cmdCopyTerm2->isEnabled());
        d.SSTab1->setValue(3); // the teacher may look at every page
        EXPECT_EQ(d.SSTab1->value(), 3);
        // Index 8 is written back as code 9 in the second FINAL place, giving "x9xxx".
        d.cboPSR(1)->setCurrentIndex(8);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    // The term 1 codes survive the trip from code to list index and back unchanged.
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 1x3456789 TERM2 xxxxxxxxx"));
    EXPECT_EQ(qormod::PSRComment4, QStringLiteral("TERM3 xxxxxxxxx FINAL x9xxx"));
}

// An intermediate class has no statements to choose from here, so OK must not rebuild the code
// lines from empty rows, which would wipe the stored codes. The grade is still stored.
TEST_F(PRCardTest, FenmarkWithoutStatementsKeepsTheStoredLine)
{
    fenmark(QStringLiteral("3"));
    qormod::CustomDefault = QStringLiteral("Intermediate");
    qormod::PSRComment3 = QStringLiteral("TERM1 123456789 TERM2 123456789");
    qormod::PSRComment4 = QStringLiteral("TERM3 123456789 FINAL 12345");
    show([](frmPRCard& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 123456789 TERM2 123456789"));
    EXPECT_EQ(qormod::PSRComment4, QStringLiteral("TERM3 123456789 FINAL 12345"));
    EXPECT_EQ(qormod::PSRGrade, QStringLiteral("4"));
}

// The same IEP statement for both literacy and numeracy is refused. The first OK shows the message
// and leaves the window open; after numeracy is cleared, the second OK stores everything.
TEST_F(PRCardTest, HrnaPairIsCheckedBeforeAnythingIsStored)
{
    qormod::District = QStringLiteral("hrna");
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::CustomTerm = QStringLiteral("3");
    // Stored text is matched to the list without regard to case. It comes back from OK in the
    // list's own spelling, psrcodes::IEPComment.
    qormod::PSRComment1 = QStringLiteral("CONTINUES TO WORK TOWARDS THE GOALS OF THE IEP.");
    qormod::PSRComment2 = psrcodes::IEPComment;
    show([](frmPRCard& d) {
        EXPECT_EQ(d.SSTab1->value(), 3);
        EXPECT_EQ(d.lblPSRFenmark(0)->text(), QStringLiteral("Literacy:"));
        EXPECT_EQ(d.lblPSRFenmark(1)->text(), QStringLiteral("Numeracy:"));
        EXPECT_FALSE(d.cboPSR(2)->isEnabled());
        EXPECT_EQ(d.cboPSR(0)->currentIndex(), 8);
        EXPECT_EQ(d.cboPSR(1)->currentIndex(), 8);
        // In this district the statements stand on page 3 and the other pages cannot be kept open,
        // unlike Fenmark, where each page may be looked at.
        d.SSTab1->setValue(0); // the PSR page comes straight back
        EXPECT_EQ(d.SSTab1->value(), 3);
        d.cboGrade->setCurrentIndex(2);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The grade was changed just before the refused OK, so an empty PSRGrade proves that the
        // pair is checked before the first value is stored.
        EXPECT_TRUE(qormod::PSRGrade.isEmpty());
        clickTitle(d.lblPSRFenmark(1));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton); // numeracy becomes "no comment": accepted
    }, {QStringLiteral("Turbo School will not accept")});
    EXPECT_EQ(qormod::PSRComment1, psrcodes::IEPComment);
    EXPECT_EQ(qormod::PSRComment2, psrcodes::NoComment);
    EXPECT_EQ(qormod::PSRGrade, QStringLiteral("2"));
    EXPECT_FALSE(qormod::ExitSafe);
}

// Stored text that is not among the 16 entries leaves the list without a choice, and OK then
// replaces it with NoComment. The second row is disabled in this district, so PSRComment2 is not
// written.
TEST_F(PRCardTest, TvjStoresNoCommentWhenNoneIsChosen)
{
    qormod::District = QStringLiteral("tvj");
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::PSRComment1 = QStringLiteral("not in the list");
    qormod::PSRComment2 = QStringLiteral("left alone");
    show([](frmPRCard& d) {
        EXPECT_EQ(d.cboPSR(0)->count(), 16);
        EXPECT_EQ(d.cboPSR(0)->currentIndex(), -1);
        EXPECT_EQ(d.lblPSRFenmark(0)->text(), QStringLiteral("Language Arts:"));
        EXPECT_FALSE(d.cboPSR(1)->isEnabled());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(qormod::PSRComment1, psrcodes::NoComment);
    EXPECT_EQ(qormod::PSRComment2, QStringLiteral("left alone"));
}

// The codes stored for each term show on its page, and every page keeps what it shows
// inside the tab panel.
TEST_F(PRCardTest, EachPageShowsItsStoredCodesInsideThePanel)
{
    fenmark(QStringLiteral("2"));
    qormod::PSRComment3 = QStringLiteral("TERM1 12x4567AB TERM2 1xxxxxxxx");
    show([](frmPRCard& d) {
        // Both blocks are checked in one vector: rows 0 to 8 are term 1, and rows 9 to 17 are term
        // 2, where a single 1 is followed by eight empty rows.
        EXPECT_EQ(choices(d).mid(0, 18), QVector<int>({1, 2, -1, 4, 5, 6, 7, 10, 11, 1, -1, -1, -1, -1, -1, -1, -1, -1}));
        ASSERT_TRUE(d.SSTab1->isVisible());
        EXPECT_TRUE(d.rect().contains(d.SSTab1->geometry()));
        for (int page = 0; page < 4; ++page) {
            d.SSTab1->setValue(page);
            int shown = 0;
            // The search goes down through all levels. List pop-ups are windows of their own and
            // widgets of the other pages are hidden, so both are passed over.
            for (QWidget* w : d.SSTab1->findChildren<QWidget*>()) {
                if (w->isWindow() || !w->isVisible())
                    continue;
                ++shown;
                // A nested widget's position is relative to its own parent, so it is mapped to the
                // panel before the two rectangles are compared.
                const QRect at(w->mapTo(d.SSTab1, QPoint(0, 0)), w->size());
                EXPECT_TRUE(d.SSTab1->rect().contains(at))
                    << "page " << page << ": " << w->metaObject()->className() << " "
                    << w->objectName().toStdString() << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                    << at.height();
            }
            // Without a minimum count, a page that showed nothing would pass the loop above
            // unchecked.
            EXPECT_GT(shown, 5) << "page " << page;
        }
        d.cmdCancel->click();
    });
}

// ---- The Term 1 copy window

class CopyTerm1Test : public PRCardTest {};

// The chosen class's CList.txt gives the student IDs, and each student's .stu file gives the
// codes. The nine TERM1 codes are cut out of comment 3 and written to T1PSR.txt in the current
// class, Room 2, in the form the comment chooser reads on opening.
TEST_F(CopyTerm1Test, ChosenClassIsCopiedAndTheButtonHides)
{
    sb.write(QStringLiteral("Classes/Term 1/CList.txt"), "\"Quorlane\"\r1\r\"1004\",\"A\",\"B\",\"\",\"\",\"2\",\"\",\"\"\r");
    stufile::Report r;
    r.psrComment3 = QStringLiteral("TERM1 12x4567AB TERM2 xxxxxxxxx");
    sb.write(QStringLiteral("Classes/Term 1/1004.stu"), stufile::write(r));
    sb.write(QStringLiteral("Classes/Hidden.txt"), "");
    // Any value other than 88 will do here; the window sets 88 once the file has been written, and
    // that is how its caller can tell.
    qormod::anon = 5;
    script.onModal<frmCopyTerm1PSR>([](frmCopyTerm1PSR& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fenmark: Copy Term 1 PSR Comments"));
        EXPECT_TRUE(d.label1->text().startsWith(QStringLiteral("Fenmark Term 2 classes folders created")));
        QStringList rows;
        for (int i = 0; i < d.lstFolders->count(); ++i)
            rows << d.lstFolders->item(i)->text();
        // The list is sorted and shows plain files as well as folders, so "Term 1" is row 2.
        EXPECT_EQ(rows, QStringList({QStringLiteral("Hidden.txt"), QStringLiteral("Room 2"), QStringLiteral("Term 1")}));
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("OK"));
        d.lstFolders->setCurrentRow(2);
        EXPECT_EQ(d.cmdOK->text(), QStringLiteral("Get Term1 PSR data from Term 1"));
        qortest::SaveScreenshot(&d, QStringLiteral("frmcopyterm1psr"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    platform::ShowModal(*frmCopyTerm1PSR::instance());
    EXPECT_EQ(qormod::anon, 88);
    EXPECT_EQ(sb.read(QStringLiteral("Classes/Room 2/T1PSR.txt")), QByteArray("\"1004\",\"12x4567AB\"\r"));

    // Nothing chosen: the message, and no 88 since nothing was written.
    qormod::anon = 5;
    // With no row chosen there is no class list to open, so OK ends in the message and anon keeps
    // its 5.
    script.onModal<frmCopyTerm1PSR>([](frmCopyTerm1PSR& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    script.expectMsgBox(QStringLiteral("Cannot open Clist.txt file"));
    platform::ShowModal(*frmCopyTerm1PSR::instance());
    EXPECT_EQ(qormod::anon, 5);
    // Qt carries out deleteLater through a posted event. Without an event loop running here, that
    // event has to be delivered by hand before exists() can turn false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmCopyTerm1PSR::exists());
}

// ---- Openers

TEST(PRCardOpeners, ReportWindowTerm3ButtonStoresWhatTheReportSaves)
{
    ReportFixture f;
    qortest::DialogScript script;
    qormod::District = QStringLiteral("westhaven");
    qormod::CustomTerm = QStringLiteral("3");
    // The second year of the pair is the one stored, so the saved report has 2017.
    qormod::CustomYear = QStringLiteral("2016 - 2017");
    frmSR1::instance()->hide();
    // An assertion and not an expectation, since the steps below work on a loaded student.
    ASSERT_EQ(LoadStudent(Amy, LoadWarnings{}, QStringLiteral("test")), LoadOutcome::Loaded);
    frmSR2* w = frmSR2::instance();
    w->show();
    // The handler has to be in place before cmdTerm3_Action, which opens the chooser as a modal
    // window and does not return until it closes.
    script.onModal<frmPRCard>([](frmPRCard& d) {
        d.cboGrade->setCurrentIndex(5);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    w->cmdTerm3_Action();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::PSRGrade, QStringLiteral("5"));
    QTest::mouseClick(w->cmdSaveOnly, Qt::LeftButton);
    const stufile::Report saved = stufile::read(f.read(stufile::FileName(qormod::StudentID(Amy)))).report;
    EXPECT_EQ(saved.psrGrade, QStringLiteral("5"));
    EXPECT_EQ(saved.psrYear, QStringLiteral("2017"));
    // Both windows are shared instances that outlive the test body, so they are deleted here, and
    // pending deletions are then delivered, to leave nothing for the next test.
    delete frmSR2::instance();
    delete frmSR1::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
