/*
 * Drives the student report window over a class folder on disk and checks what it shows, what it
 * writes and which student the globals name afterwards. open() puts a student or the template into
 * the window w; clicks and keys then work it while script answers the dialogs, so an answer has to
 * be queued before the click that raises its dialog. Window and tests share the qormod globals:
 * setting Shead and clearing ExitSafe stands for unsaved typing, and WhichStudent, StFile and
 * anons tell the outcome. One parameterised test follows a comment base from its index file
 * through choosing and storing to the printed card.
 */
#include "classfolder/frmrevwarning2.h"
#include "support/a11ycheck.h"
#include "support/support.h"
#include "classfolder/frmsr1.h"
#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr2arename.h"
#include "classfolder/frmtem1.h"
#include "commentbase/frmcb1bimport.h"
#include "settings/repsettings.h"
#include "chooserfixture.h"
#include "printing/pdftools.h"
#include "reportfixture.h"
#include "reportwindow_fixture.h"
#include "settings/pagesetup.h"
#include "settings/printprefs.h"
#include "shared/inputbox.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QAccessible>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include "printing/frmreportprint.h"
#include <gtest/gtest.h>

using namespace studentreport;
using Button = platform::MessageDialog::Button;

namespace {

// The Exit button asks this text as it stands. Escape on the window asks it with a carriage return
// in front, so the test for that key adds one.
const QString kSaveQuestion = QStringLiteral("There have been changes made since this report was last saved.\r\r"
                                             "Do you want to save these changes before exiting?");

TEST_F(FrmSR2Test, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    open(Amy);
    EXPECT_GT(w->minimumHeight(), 300);
    EXPECT_GT(qortest::ExpectUsableWhenShrunk(w, w->centralWidget()), 10);
    // Inside the comment frame the topic list keeps room between its buttons.
    EXPECT_LT(w->lstTOPICS->geometry().bottom(), w->lblCount->y());
    // The check above would also hold for a list squeezed to nothing, so the list must keep some
    // height of its own as well.
    EXPECT_GT(w->lstTOPICS->height(), 20);
}

// However large the window, the two save buttons stay one row over the Exit button, as at
// the design size: side by side, no gap between them, inside the window.
TEST_F(FrmSR2Test, TheSaveButtonsStayOneRowAsTheWindowGrows)
{
    open(Amy);
    const QSize design = w->size();
    const QSize area = w->centralWidget()->size();
    // The first growth is zero, which checks the design size itself before the moderate and the
    // large window.
    for (const QSize grown : {QSize(0, 0), QSize(150, 40), QSize(900, 500)}) {
        w->resize(design + grown);
        // A resize reaches the layout through the event loop. Reading the buttons before the
        // central widget has grown by the same amount would measure the old layout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->centralWidget()->size() == area + grown; }, qortest::kPatienceMs));
        const QRect save = w->cmdSaveOnly->geometry();
        const QRect exit = w->cmdSaveExit->geometry();
        const QRect below = w->cmdcancel->geometry();
        // QRect::right() is left + width - 1, so touching buttons differ by one: a button at 10
        // with width 100 has right 109, and its neighbour starts at 110.
        EXPECT_EQ(exit.left(), save.right() + 1) << grown.width();
        EXPECT_EQ(exit.top(), save.top());
        EXPECT_FALSE(save.intersects(exit));
        EXPECT_EQ(save.left(), below.left());
        EXPECT_EQ(exit.right(), below.right());
        // save | exit is the smallest rectangle around both buttons, so one check keeps the whole
        // row inside the window.
        EXPECT_TRUE(w->centralWidget()->rect().contains(save | exit));
    }
}

TEST_F(FrmSR2Test, OpensOnTheLoadedStudent)
{
    open(Amy);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Student Report: Lefevre, Amy"));
    ASSERT_EQ(w->lstStudents->count(), 3); // the template is left out
    EXPECT_EQ(w->lstStudents->itemText(0), QStringLiteral("Brown, Zoe"));
    EXPECT_EQ(w->lstStudents->currentText(), QStringLiteral("Lefevre, Amy"));
    EXPECT_EQ(w->lblStName->text(), QStringLiteral("Amelie Lefevre"));
    // The two digits are the topic's checked comments: 00, 02 and 00 add up to the 2 that lblCount
    // shows below.
    EXPECT_EQ(rows(w->lstTOPICS), QStringList({QStringLiteral("00+: Reading"), QStringLiteral("02+: Writing"),
                                               QStringLiteral("00 -: Work Habits")}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2 checked comments"));
    EXPECT_EQ(w->cmdSHEAD->text(), QStringLiteral("* Edit Report Opening Comments"));
    EXPECT_EQ(w->cmdSFOOT->text(), QStringLiteral("Edit Report Closing Comments"));
    EXPECT_FALSE(w->cmdTerm3->isEnabled());
    EXPECT_TRUE(w->cmdGrades->isHidden());
    EXPECT_TRUE(w->cmdTemplate->isHidden());
    EXPECT_TRUE(w->fraLACESL->isHidden());
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(FrmSR2Test, NextSavesWithoutAskingAndWrapsAround)
{
    open(Amy);
    // Writing the global and clearing ExitSafe stands for an edit made in the opening comments. No
    // answer is queued for a save question, since moving to another student saves without one.
    qormod::Shead = QStringLiteral("Changed opening");
    qormod::ExitSafe = false;
    // The rows run by surname: Brown 0, Lefevre 1, Olsen 2. Next from Amy is therefore Pete, and
    // next from Pete has to wrap to row 0.
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_TRUE(f.read(QStringLiteral("10234567.stu")).contains("\"Changed opening\""));
    EXPECT_EQ(qormod::WhichStudent, int(Pete));
    EXPECT_EQ(w->lstStudents->currentText(), QStringLiteral("Olsen, Pete"));
    EXPECT_EQ(w->lblStName->text(), QStringLiteral("Peter Olsen"));
    EXPECT_TRUE(qormod::ExitSafe);
    // From the last row next comes to the first: Zoe, whose file holds a topic the base lacks.
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) { d.cmdContinue->click(); });
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Zoe));
    EXPECT_EQ(w->lstStudents->currentIndex(), 0);
    // And previous from the first row goes to the last.
    QTest::mouseClick(w->cmdNextStu(0), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Pete));
}

// The title names the open student, and a screen reader is told when previous or next
// changes it.
TEST_F(FrmSR2Test, TheTitleNamesTheStudentAndAChangeIsTold)
{
    open(Amy);
    qormod::ExitSafe = true;
    // Made after open(), so that the lists hold what the move to another student announces and not
    // what opening the window does.
    qortest::SpokenEvents spoken;
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Student Report: Olsen, Pete"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), w->windowTitle());
    EXPECT_FALSE(spoken.Of(QAccessible::NameChanged, w).isEmpty());
    EXPECT_EQ(spoken.Notices(), QStringList{"Olsen, Pete"}) << "a reader drops a change of name: the student is spoken";
    // A reader names the box by its label and speaks no value of it.
    const auto labels = QAccessible::queryAccessibleInterface(w->lstStudents)->relations(QAccessible::Label);
    // With no label relation, first() below would have nothing to return, so the test stops here
    // if the label is not tied to the box.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Student: Olsen, Pete"));
    // Without this the second list of notices would still hold "Olsen, Pete" from the first move.
    spoken.Clear();
    QTest::mouseClick(w->cmdNextStu(0), Qt::LeftButton);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quorlane - Student Report: Lefevre, Amy"));
    EXPECT_FALSE(spoken.Of(QAccessible::NameChanged, w).isEmpty());
    EXPECT_EQ(spoken.Notices(), QStringList{"Lefevre, Amy"});
}

// A student whose ID holds "Tem" (a temporary ID) is a student, not a template: previous and
// next reach that student like any other.
TEST_F(FrmSR2Test, NextReachesAStudentWithATemporaryID)
{
    QByteArray list = f.read(QStringLiteral("CList.txt"));
    // The new ID starts like the template's own ID, Tem1, but for the case of its letters. A test
    // for templates that looked for those letters anywhere in an ID, whatever their case, would
    // skip this student.
    list.replace("\"55512345\"", "\"TeMP5551\"");
    f.write(QStringLiteral("CList.txt"), list);
    // The report is found by the student's ID, so the file has to be renamed along with the entry
    // in the list; otherwise the move would end at a missing file.
    ASSERT_TRUE(QFile::rename(f.file(QStringLiteral("55512345.stu")).AbsolutePath(),
                              f.file(QStringLiteral("TeMP5551.stu")).AbsolutePath()));
    // The class list in memory was read before the edit, so it is loaded again before the window
    // opens on it.
    f.loadClassList();
    open(Amy);
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Pete));
    EXPECT_EQ(w->lblStName->text(), QStringLiteral("Peter Olsen"));
    // On to Zoe, whose file holds a topic the base lacks, and back.
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) { d.cmdContinue->click(); });
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    ASSERT_EQ(qormod::WhichStudent, int(Zoe));
    QTest::mouseClick(w->cmdNextStu(0), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Pete));
}

TEST_F(FrmSR2Test, PopUpOpensTheChosenStudentAndTellsNamesakesApart)
{
    QByteArray list = f.read(QStringLiteral("CList.txt"));
    // Pete's entry gets Amy's names but keeps its own ID, which gives two rows with the same text
    // for two different students.
    list.replace("\"Olsen\",\"Peter\",\"Pete\"", "\"Lefevre\",\"Amelie\",\"Amy\"");
    f.write(QStringLiteral("CList.txt"), list);
    f.loadClassList();
    open(Amy);
    ASSERT_EQ(w->lstStudents->itemText(1), w->lstStudents->itemText(2));
    const int first = w->lstStudents->currentIndex();
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_NE(w->lstStudents->currentIndex(), first);
    EXPECT_NE(qormod::WhichStudent, int(Amy)); // the second of the two, not the first again
    w->lstStudents->setCurrentIndex(first);
    // rowStudent ties a row to a student's index. A search by the row's text would find the first
    // namesake for both rows.
    EXPECT_EQ(qormod::WhichStudent, w->rowStudent.value(first));
}

TEST_F(FrmSR2Test, CancelledRemovalGoesBackToThePreviousStudentWhole)
{
    open(Amy);
    // The file goes while the class list still names Pete, so the window learns of the loss when
    // it tries to move to him.
    platform::FolderItem(f.file(QStringLiteral("55512345.stu"))).Delete();
    script.expectMessageDialog(QStringLiteral("The student file for Pete Olsen is missing."), Button::Cancel, true);
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    // The checks below read w, so the test ends here if the window has closed.
    ASSERT_FALSE(closed());
    EXPECT_EQ(qormod::WhichStudent, int(Amy));
    // Index, file name, list row and slot count have to agree again. With StFile left at Pete's
    // file, the window would show Amy while the globals named another student's report.
    EXPECT_EQ(qormod::StFile, QStringLiteral("10234567.stu"));
    EXPECT_EQ(w->lstStudents->currentText(), QStringLiteral("Lefevre, Amy"));
    EXPECT_EQ(qormod::SFilesUsed, 2);
}

TEST_F(FrmSR2Test, RemovalOfAMissingStudentReturnsToTheClassFolder)
{
    open(Amy);
    platform::FolderItem(f.file(QStringLiteral("55512345.stu"))).Delete();
    script.expectMessageDialog(QStringLiteral("The student file for Pete Olsen is missing."), Button::Action, true);
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(qormod::anons, QStringLiteral("refresh"));
    // The list held four entries, three students and the template; taking Pete out leaves three.
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 3);
}

TEST_F(FrmSR2Test, ExitAsksOnlyWithUnsavedChanges)
{
    open(Amy);
    QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(frmSR1::instance()->isVisible());
    // "refresh" in anons is what the removal, deletion and rename tests expect after the class
    // list has changed. A plain exit changes nothing, so it must not set the word.
    EXPECT_NE(qormod::anons, QStringLiteral("refresh"));
}

TEST_F(FrmSR2Test, ExitYesSavesAndNoDiscards)
{
    // The bytes before the edit, so that No can be shown to leave the whole file untouched and not
    // just the opening comments.
    const QByteArray before = f.read(QStringLiteral("10234567.stu"));
    open(Amy);
    qormod::Shead = QStringLiteral("Not kept");
    qormod::ExitSafe = false;
    // Cancel is this question's No: the window still closes and the edit is dropped. Escape at the
    // same question is a different answer, tested further down.
    script.expectMessageDialog(kSaveQuestion, Button::Cancel);
    QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), before);

    open(Amy);
    qormod::Shead = QStringLiteral("Kept");
    qormod::ExitSafe = false;
    script.expectMessageDialog(QStringLiteral("\r") + kSaveQuestion, Button::Action);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(f.read(QStringLiteral("10234567.stu")).contains("\"Kept\""));
}

// Rename with unsaved work asks first; Cancel, the default, keeps the window and the work.
TEST_F(FrmSR2Test, RenameWithUnsavedWorkAsksAndCancelKeepsIt)
{
    open(Amy);
    qormod::Shead = QStringLiteral("Typed, not saved");
    qormod::ExitSafe = false;
    script.expectMessageDialog(QStringLiteral("When the Rename is complete"), Button::Cancel, true);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->losesWork, platform::MessageDialog::Loses::OnAction)
        << "Continue drops the work: Return must not answer it";
    EXPECT_FALSE(closed());
    EXPECT_EQ(qormod::Shead, QStringLiteral("Typed, not saved"));
}

// Escape in Rename Student closes that window alone, as its Exit does.
TEST_F(FrmSR2Test, EscapeInRenameClosesOnlyThatWindow)
{
    open(Amy);
    script.onModal<frmSR2ARename>([](frmSR2ARename& d) {
        d.txtdata[0]->setFocus();
        // The key goes to the text field, as in real typing, and travels up from there. It has to
        // stop at the rename window, because Escape closes the report window too.
        QTest::keyClick(d.txtdata[0], Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_FALSE(closed());
    EXPECT_TRUE(w->isVisible());
}

// Save Report leaves the window as it was; a screen reader hears that the report was saved.
TEST_F(FrmSR2Test, SaveReportIsTold)
{
    open(Amy);
    w->show();
    qormod::Shead = QStringLiteral("Saved now");
    qormod::ExitSafe = false;
    qortest::SpokenEvents spoken;
    QTest::mouseClick(w->cmdSaveOnly, Qt::LeftButton);
    EXPECT_TRUE(qormod::ExitSafe);
    EXPECT_TRUE(f.read(QStringLiteral("10234567.stu")).contains("\"Saved now\""));
    EXPECT_EQ(spoken.Notices(), QStringList{"Report saved."});
}

// Escape at the save question, or its close box, is no "No": the window stays with its unsaved
// work, nothing written.
TEST_F(FrmSR2Test, EscapeAtTheSaveQuestionKeepsTheWork)
{
    const QByteArray before = f.read(QStringLiteral("10234567.stu"));
    open(Amy);
    w->show();
    qormod::Shead = QStringLiteral("Typed, not saved");
    qormod::ExitSafe = false;
    {
        // Inside this block real message boxes open in place of the scripted answers, since what
        // counts is how the box itself takes Escape and its close box. The script answers again
        // once the block ends.
        qortest::RealDialogs real;
        // This has to be set up before the key is sent: the box runs its own event loop, so the
        // keyClick that raises it does not return until the box has been closed.
        qortest::WhenModalShown([](QWidget* box) { QTest::keyClick(box->focusWidget(), Qt::Key_Escape); });
        // Sent to the topic list and not to the window, so the list must let Escape through to
        // raise the question.
        QTest::keyClick(w->lstTOPICS, Qt::Key_Escape);
        ASSERT_FALSE(closed());
        qortest::WhenModalShown([](QWidget* box) { box->close(); });
        QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
        ASSERT_FALSE(closed());
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(qormod::ExitSafe);
    EXPECT_EQ(qormod::Shead, QStringLiteral("Typed, not saved"));
    EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), before);
    // Then Yes saves as ever.
    script.expectMessageDialog(kSaveQuestion, Button::Action);
    QTest::mouseClick(w->cmdcancel, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(f.read(QStringLiteral("10234567.stu")).contains("\"Typed, not saved\""));
}

TEST_F(FrmSR2Test, FailedSaveKeepsTheWindowOpen)
{
    open(Amy);
    // The report file's place is taken by a folder: the save cannot replace it.
    platform::FolderItem(f.file(QStringLiteral("10234567.stu"))).Delete();
    QDir().mkpath(f.file(QStringLiteral("10234567.stu")).AbsolutePath());
    script.expectMsgBox(QStringLiteral("Unknown error: Quorlane - Student Report: SaveReport\n\n"), true);
    // Save and exit is two steps, and a failed save has to call off the second: closing would
    // throw away the work that could not be written.
    QTest::mouseClick(w->cmdSaveExit, Qt::LeftButton);
    EXPECT_FALSE(closed());
    // Cleared again so that Next has something to save. The move depends on that save, so its
    // failure must leave Amy open and WhichStudent unchanged.
    qormod::ExitSafe = false;
    script.expectMsgBox(QStringLiteral("Unknown error: Quorlane - Student Report: SaveReport\n\n"), true);
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    EXPECT_EQ(qormod::WhichStudent, int(Amy));
}

TEST_F(FrmSR2Test, DeleteRemovesFileAndListEntry)
{
    open(Amy);
    const QString question = QStringLiteral("\rWARNING! This student file will be moved to the Trash!\r\r"
                                            "Are you sure you want to delete this Student File?");
    // The deletion is tried three times: refused at the question, refused when no Trash can be
    // used, and carried through. The first two must leave the window, the file and the list as
    // they were.
    script.expectMessageDialog(question, Button::Cancel);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->explanation, QStringLiteral("Lefevre, Amy")) << "the question names the student";
    EXPECT_FALSE(closed());
    EXPECT_TRUE(f.exists(QStringLiteral("10234567.stu")));

    // Where no Trash can take the file, Cancel at the question that follows changes nothing.
    const QByteArray report = f.read(QStringLiteral("10234567.stu"));
    f.sandbox.withoutTrash();
    script.expectMessageDialog(question, Button::Action);
    script.expectMessageDialog(QStringLiteral("Quorlane cannot move the student file of Lefevre, Amy to the Trash"),
                               Button::Cancel, true);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(closed());
    EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), report);
    // Three students and the template: the list is not rewritten before it is settled that the
    // file can go.
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students.size(), 4);

    f.sandbox.withoutTrash(false);
    script.expectMessageDialog(question, Button::Action);
    script.expectMsgBox(QStringLiteral("The student file of Lefevre, Amy was moved to the Trash."));
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(f.exists(QStringLiteral("10234567.stu")));
    EXPECT_EQ(f.sandbox.trashed(), QStringList{"10234567.stu from Classes/Room12/10234567.stu"});
    // The Trash must receive the report byte for byte, so that a student deleted by mistake can be
    // brought back whole.
    EXPECT_EQ(qortest::readAll(f.sandbox.trashPath() + QStringLiteral("/files/10234567.stu")), report);
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    ASSERT_EQ(list.students.size(), 3);
    // Amy was the first entry, so the template moves up into her place. A size of three alone
    // would not show that the right entry went.
    EXPECT_EQ(list.students[0].ID, QStringLiteral("Tem1"));
    EXPECT_EQ(qormod::anons, QStringLiteral("refresh"));
    // Three entries are left, but one of them is the template, so the title counts two student
    // files.
    EXPECT_EQ(frmSR1::instance()->fraStudentFiles->title(), QStringLiteral("Room12: 2 student files"));
    EXPECT_TRUE(platform::FolderItem(qormod::CListPath).Child(QStringLiteral("Room12.txt")).Exists());
}

// A template is not a student file: deleting one leaves the class folder window's count at 3.
TEST_F(FrmSR2Test, DeletingATemplateLeavesTheStudentCount)
{
    open(Template);
    script.expectMessageDialog(QStringLiteral("\rWARNING! This student file will be moved to the Trash!\r\r"
                                              "Are you sure you want to delete this Student File?"),
                               Button::Action);
    script.expectMsgBox(QStringLiteral("The student file of Class Template was moved to the Trash."));
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(f.exists(QStringLiteral("Tem1.stu")));
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    // Three entries remain, as after Amy's deletion, but here each of them is a student, so the
    // title below says 3 and not 2.
    ASSERT_EQ(list.students.size(), 3);
    EXPECT_EQ(list.students[0].ID, QStringLiteral("10234567"));
    EXPECT_EQ(frmSR1::instance()->fraStudentFiles->title(), QStringLiteral("Room12: 3 student files"));
}

TEST_F(FrmSR2Test, DeleteThatCannotRewriteTheClassListKeepsTheReport)
{
    open(Amy);
    const QByteArray report = f.read(QStringLiteral("10234567.stu"));
    // A folder stands where the class list is written: the list cannot be replaced.
    platform::FolderItem(f.file(QStringLiteral("CList.txt"))).Delete();
    // mkpath makes a folder with the list's name. It is put there after open(), so the window
    // itself has already loaded from a good list.
    QDir().mkpath(f.file(QStringLiteral("CList.txt")).AbsolutePath());
    script.expectMessageDialog(QStringLiteral("\rWARNING! This student file will be moved to the Trash!\r\r"
                                              "Are you sure you want to delete this Student File?"),
                               Button::Action);
    script.expectMsgBox(QStringLiteral("Unknown error: Quorlane - Student Report: cmdDelete\n\n"), true);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    // A deletion touches two things, the file and the list entry. When the second cannot be done,
    // both must end as they began, or the list would name a student without a report.
    EXPECT_FALSE(closed());
    // The student is still listed, so the report stays.
    EXPECT_EQ(f.read(QStringLiteral("10234567.stu")), report);
}

// Types newID into the rename dialog and clicks OK.
static void RenameTo(frmSR2ARename& d, const QString& newID)
{
    d.txtdata[4]->setText(newID);
    QTest::mouseClick(d.cmdOK[0], Qt::LeftButton);
}

TEST_F(FrmSR2Test, RenameCarriesReportGradesAndSettingsToTheNewID)
{
    // A student's ID is kept in four places: the report's file name, the class list, the grades
    // record and the report settings. The last two are filled here, because a rename that missed
    // one would leave its data under an ID nobody has.
    f.write(QStringLiteral("Grades.rec"), QByteArray());
    qormod::RecordDB.redim(1);
    qormod::RecordDB(1).GradesID = QStringLiteral("10234567");
    // Saved to disk so that the rename has a stored record to change and the reload at the end has
    // something to read.
    qormod::SaveRecordDB();
    qormod::ReportSettings = qormod::New<RepSettings>();
    qormod::ReportSettings->redimAll(1);
    qormod::ReportSettings->StuID(1) = QStringLiteral("10234567");
    open(Amy);
    const QByteArray report = f.read(QStringLiteral("10234567.stu"));

    // Exit leaves everything and the report window open.
    script.onModal<frmSR2ARename>([](frmSR2ARename& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_FALSE(closed());
    EXPECT_TRUE(f.exists(QStringLiteral("10234567.stu")));

    // Another student's report file name is refused; a free one goes through.
    script.onModal<frmSR2ARename>([](frmSR2ARename& d) {
        // The ID has nine digits, yet it is refused over 55512345.stu: the leading 9 is not part
        // of the file name. Two different IDs can thus claim one file, so comparing IDs alone
        // would not find the clash.
        RenameTo(d, QStringLiteral("955512345"));
        // The refusal leaves the rename window open, so the second ID is typed into the same
        // window.
        RenameTo(d, QStringLiteral("34567890"));
    });
    script.expectMessageDialog(QStringLiteral("The report file of Pete Olsen is already called 55512345.stu."),
                               Button::Action, true);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_EQ(qormod::anons, QStringLiteral("refresh"));
    EXPECT_FALSE(qormod::IDNumberChanged);
    EXPECT_EQ(qormod::StFile, QStringLiteral("34567890.stu"));
    EXPECT_FALSE(f.exists(QStringLiteral("10234567.stu")));
    // The report moves to its new name with its content unchanged.
    EXPECT_EQ(f.read(QStringLiteral("34567890.stu")), report);
    EXPECT_TRUE(f.exists(QStringLiteral("55512345.stu")));
    const ClassList list = ReadClassList(f.file(QStringLiteral("CList.txt")));
    EXPECT_EQ(list.students[0].ID, QStringLiteral("34567890"));
    // Read again from disk, since the array in memory could hold the new ID without its ever
    // having been written.
    qormod::LoadRecordDB();
    EXPECT_EQ(qormod::RecordDB(1).GradesID, QStringLiteral("34567890"));
    EXPECT_EQ(qormod::ReportSettings->StuID(1), QStringLiteral("34567890"));
    EXPECT_TRUE(frmSR1::instance()->isVisible());
}

TEST_F(FrmSR2Test, RenameOntoAStrayFileKeepsTheOldID)
{
    open(Amy);
    // No entry in the class list owns this file, so a comparison with the other students' IDs
    // finds nothing. The clash shows only in the folder itself.
    f.write(QStringLiteral("34567890.stu"), QByteArrayLiteral("stray"));
    script.onModal<frmSR2ARename>([](frmSR2ARename& d) { RenameTo(d, QStringLiteral("34567890")); });
    script.expectMsgBox(QStringLiteral("A report file called 34567890.stu already belongs to another student"), true);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_TRUE(f.exists(QStringLiteral("10234567.stu")));
    EXPECT_EQ(f.read(QStringLiteral("34567890.stu")), QByteArrayLiteral("stray"));
    EXPECT_EQ(ReadClassList(f.file(QStringLiteral("CList.txt"))).students[0].ID, QStringLiteral("10234567"));
    // A rename that fails must leave the old ID everywhere, or the next save would go to a file
    // the class list does not know.
    EXPECT_EQ(qormod::StFile, QStringLiteral("10234567.stu"));
}

TEST_F(FrmSR2Test, PickingATopicGivesItASlotAndRebuildsTheList)
{
    open(Amy);
    script.onModal<frmSR3>([](frmSR3& d) { d.cmdCancel->click(); });
    // Rows count from zero, so row 2 is the third topic, Work Habits. Two slots were in use, so it
    // gets slot 3, and SfilNum(3) takes its file number, 7. The slot stays even though the chooser
    // is cancelled.
    clickTopic(2);
    EXPECT_EQ(qormod::SQ, 3);
    EXPECT_EQ(qormod::SQQ, 3);
    EXPECT_EQ(qormod::SfilNum(3), 7);
    EXPECT_EQ(qormod::anons, QStringLiteral("Work Habits"));
    EXPECT_EQ(rows(w->lstTOPICS).size(), 3);
    // Picked again it keeps its slot.
    script.onModal<frmSR3>([](frmSR3& d) { d.cmdCancel->click(); });
    clickTopic(2);
    EXPECT_EQ(qormod::SQQ, 3);
    // A second slot for the same topic would put it into the report twice, so the count has to
    // stay at 3.
    EXPECT_EQ(qormod::SFilesUsed, 3);
    // A topic whose comment file is gone says so.
    platform::FolderItem(qormod::CommentsPath).Child(QStringLiteral("Grade 4")).Child(QStringLiteral("1.txt")).Delete();
    script.expectMsgBox(QStringLiteral("Comment Base Topic File Missing: This topic file is missing or very badly "
                                       "damaged.\r\rNote: You may wish to delete this topic from this Comment Base."));
    // Reading is file number 1, the one just deleted. No chooser is queued, as the message takes
    // its place, yet SQQ still moves to Reading's slot.
    clickTopic(0);
    EXPECT_EQ(qormod::SQQ, 2);
}

// A comment base whose index holds its topics out of sequence, with a gap in the sequence or
// with a number twice (as a base received, imported or edited by hand may).
struct SequenceCase {
    const char* name;
    int reading, writing, workHabits; // their sequence numbers in Topics.txt
    QStringList order;                // the topics in report order
};

// GoogleTest finds this by the argument's type and prints the case name in its output; without it
// a failure would show the struct as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

// Built on the chooser's fixture, because the test works inside frmSR3 as well as in the report
// window.
class TopicSequence : public FrmSR3Test, public testing::WithParamInterface<SequenceCase> {};

// The report window lists every topic in sequence order; a click on a row, or Return on it,
// opens that row's topic; what is chosen there is stored under that topic, and the card prints
// the topics in the rows' order.
TEST_P(TopicSequence, EveryTopicIsListedOpenedStoredAndPrintedInTheRowsOrder)
{
    const SequenceCase& c = GetParam();
    // Each topic's file number and its second comment, the one chosen here.
    const QHash<QString, std::pair<int, QString>> topic = {
        {QStringLiteral("Reading"), {1, QStringLiteral("Reads chapter books on her own.")}},
        {QStringLiteral("Writing"), {2, QStringLiteral("Writes in full paragraphs.")}},
        {QStringLiteral("Work Habits"), {7, QStringLiteral("Hands work in on time.")}}};
    // A topic takes four lines: name, file number, sequence number and number of comments. With
    // the gap case Reading is written as "Reading", 1, 5, 2.
    f.sandbox.write(QStringLiteral("Comments/Grade 4/Topics.txt"),
                    QStringLiteral("Quorlane 2.0\r4\r3\r\"Reading\"\r1\r%1\r2\r\"Writing\"\r2\r%2\r5\r"
                                   "\"Work Habits\"\r7\r%3\r2\r#TRUE#\r#FALSE#\r#TRUE#\r")
                        .arg(c.reading).arg(c.writing).arg(c.workHabits).toLatin1());
    f.sandbox.write(QStringLiteral("Comments/Grade 4/1.txt"), "Reads aloud.\rReads chapter books on her own.\r");
    // The files must hold as many comments as the index says: two, five and two. In each of them
    // the second line is the text from the table above.
    f.sandbox.write(QStringLiteral("Comments/Grade 4/2.txt"), "A\rWrites in full paragraphs.\rC\rD\rE\r");
    f.sandbox.write(QStringLiteral("Comments/Grade 4/7.txt"), "Works hard.\rHands work in on time.\r");
    open(Amy);
    // Topic names in a row, readable where they differ.
    const auto joined = [](const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); };
    const std::string order = joined(c.order);
    const auto names = [&] {
        QStringList shown;
        // section() drops the count in front of the name: "00+: Reading" becomes "Reading". The
        // names can then be compared before and after comments are chosen, when the counts differ.
        for (const QString& row : rows(w->lstTOPICS))
            shown << row.section(QStringLiteral(": "), 1);
        return joined(shown);
    };
    ASSERT_EQ(names(), order);

    // The topic a chooser shows: its title and its second comment.
    const auto shown = [](frmSR3& d) {
        const QTreeWidgetItem* second = d.lstComments->topLevelItem(1);
        // A topic with fewer than two comments gives an empty text here, so the comparison fails
        // with a readable message and does not crash.
        return d.windowTitle() + QStringLiteral(" / ") + (second ? second->text(2) : QString());
    };
    const auto expected = [&topic](const QString& name) {
        return QStringLiteral("Edit Student Report: ") + name + QStringLiteral(" / ") + topic.value(name).second;
    };
    for (int r = 0; r < c.order.size(); ++r) {
        SCOPED_TRACE(c.order.at(r).toStdString());
        QString opened;
        chooseIn(r, [&](frmSR3& d) {
            opened = shown(d);
            // Amy's report already has two checked comments under Writing. Without clearing them
            // that row would not read 01, and the total would not come to 3.
            d.cmdClear->click();
            // Boxes count from zero, so 1 is the second comment, which the stored report below
            // gives as number 2.
            clickBox(d, 1);
            d.CMDok->click();
        });
        EXPECT_EQ(opened.toStdString(), expected(c.order.at(r)).toStdString());
        EXPECT_TRUE(rows(w->lstTOPICS).value(r).startsWith(QLatin1String("01"))) << rows(w->lstTOPICS).value(r).toStdString();
    }
    // Storing the choices must not reorder the rows; otherwise a later click would open another
    // topic than the one expected.
    EXPECT_EQ(names(), order);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("3 checked comments"));
    // By keys: the last row opens the last topic.
    QString byKeys;
    script.onModal<frmSR3>([&](frmSR3& d) {
        byKeys = shown(d);
        d.cmdCancel->click();
    });
    w->lstTOPICS->setFocus();
    QTest::keyClick(w->lstTOPICS, Qt::Key_End);
    QTest::keyClick(w->lstTOPICS, Qt::Key_Return);
    EXPECT_EQ(byKeys.toStdString(), expected(c.order.last()).toStdString());

    // View or Print stores the report, offers the topics as page breaks in the rows' order and
    // prints them so.
    qormod::SetBuiltinFormats();
    qormod::PrintFormat = 2;
    qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
    qormod::QorProfile->DefaultZoom = 1;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("card.pdf"));
    QStringList breaks;
    script.onModal<frmReportPrint>([&](frmReportPrint& d) {
        // The break list is read once firsttime has dropped, when the window has finished its
        // first pass.
        ASSERT_TRUE(qortest::WaitUntil([&d] { return !d.firsttime; }));
        // Starts at 1 because the first entry of the box is not a topic.
        for (int i = 1; i < d.cboBreak->count(); ++i)
            breaks << d.cboBreak->itemText(i);
        script.answerPrintDialog(platform::PrintTarget{QString(), pdf});
        // click() carries no modifiers of its own, so Shift is pressed on the native window, where
        // the application keeps track of it. It is released before Escape, so that key arrives
        // plain.
        QTest::keyPress(d.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        d.cmdbutton(4)->click();
        QTest::keyRelease(d.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(joined(breaks), order);

    QStringList stored;
    for (const stufile::Topic& t : stufile::read(f.read(QStringLiteral("10234567.stu"))).report.topics) {
        // The stored title has one character in front of the name; mid(1) takes it off, so that
        // the name matches the table.
        const QString name = t.title.mid(1);
        stored << name;
        EXPECT_EQ(t.fileNumber, topic.value(name).first) << name.toStdString();
        // first() must not be called on an empty list, so the test stops here unless exactly one
        // comment was stored.
        ASSERT_EQ(t.comments.size(), 1) << name.toStdString();
        EXPECT_EQ(t.comments.first().number, 2) << name.toStdString();
        EXPECT_EQ(t.comments.first().text.toStdString(), topic.value(name).second.toStdString());
    }
    EXPECT_EQ(joined(stored), order);

    // A comment may be broken over several lines on the card. simplified() turns line breaks and
    // runs of spaces into single spaces, so the text can be found as one string.
    const QString card = qortest::ReadPdf(pdf).pages.join(QLatin1Char(' ')).simplified();
    // indexOf gives -1 for a text that is missing, and -1 is not greater than -1, so the one
    // comparison below catches a missing first topic as well as topics printed out of order.
    qsizetype last = -1;
    for (const QString& name : c.order) {
        const qsizetype at = card.indexOf(topic.value(name).second);
        EXPECT_GT(at, last) << name.toStdString() << "\n" << card.toStdString();
        last = at;
    }
}

// Orders worked out from the numbers: with the gap Writing 1, Work Habits 3, Reading 5. Where
// Reading and Work Habits share 2, the one that stands first in the index comes first. The case
// names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bases, TopicSequence,
    testing::Values(SequenceCase{"OutOfSequence", 2, 1, 3, {"Writing", "Reading", "Work Habits"}},
                    SequenceCase{"WithAGap", 5, 1, 3, {"Writing", "Work Habits", "Reading"}},
                    SequenceCase{"WithANumberTwice", 2, 1, 2, {"Writing", "Reading", "Work Habits"}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(FrmSR2Test, TemplateModeHidesNavigation)
{
    open(Template);
    // The template is not among the rows, so there is no previous or next to go to. Rename is
    // greyed out but stays in view.
    EXPECT_TRUE(w->lstStudents->isHidden());
    EXPECT_TRUE(w->cmdNextStu(0)->isHidden());
    EXPECT_FALSE(w->cmdTemplate->isHidden());
    EXPECT_FALSE(w->cmdRename->isEnabled());
    EXPECT_EQ(w->cmdSaveOnly->text(), QStringLiteral("Save Template"));
    EXPECT_EQ(w->cmdSaveExit->text(), QStringLiteral("Save Template, then Exit"));
    EXPECT_EQ(w->fraEdReports->title(), QStringLiteral("Edit Template Comments"));
    EXPECT_EQ(w->cmdSHEAD->text(), QStringLiteral("* Edit Template Opening Comments"));
    // The placeholder stays in a template.
    EXPECT_EQ(qormod::Shead, QStringLiteral("Template opening for [name]"));
}

TEST_F(FrmSR2Test, TemplateButtonMakesStudentsFromTheTemplate)
{
    open(Template);
    // Exit in the options leaves the template open.
    script.onModal<frmTEM1>([](frmTEM1& d) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Report Template Options"));
        d.cmdW[3]->click();
    });
    w->cmdTemplate->click();
    EXPECT_FALSE(closed());
    // Tem marks the open window as a template, so it has to survive every way of backing out. It
    // may drop only when the new-student window is really about to open, as that handler checks
    // below.
    EXPECT_TRUE(qormod::Tem);
    // No class list file picked: the template stays open too.
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[2]->click(); });
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) { d.cmdExit->click(); });
    w->cmdTemplate->click();
    EXPECT_FALSE(closed());
    EXPECT_TRUE(qormod::Tem);

    f.sandbox.write(QStringLiteral("Clist/New6.txt"),
                    "\"Quorlane\"\r1\r\"88800001\",\"Ng\",\"Lan\",\"Lan\",\"F\",\"6\",\"\",\"\"\r");
    // The three handlers follow the order in which the windows open: the options, the choice of a
    // class list, then the new-student window.
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[2]->click(); });
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Adding new student files to class folder"));
        d.lstCB->setCurrentRow(0);
        d.cmdOK->click();
    });
    script.onModal<frmSR1A>([this](frmSR1A& d) {
        EXPECT_FALSE(qormod::Tem);
        // anons tells the new-student window where the names come from, and CLPath which list was
        // picked.
        EXPECT_EQ(qormod::anons, QStringLiteral("NewStudentFromTemplate-Classlist"));
        EXPECT_EQ(d.CLPath, f.sandbox.programPath() + QStringLiteral("/Clist/New6.txt"));
        ASSERT_EQ(d.lstMaster->topLevelItemCount(), 1);
        d.lstMaster->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d.cmdProceed->click();
    });
    w->cmdTemplate->click();
    EXPECT_TRUE(closed());
    // The word has done its work by now. Left in place it could be taken as an instruction by a
    // window opened later.
    EXPECT_TRUE(qormod::anons.isEmpty());
    EXPECT_TRUE(frmSR1::instance()->isVisible());
    EXPECT_TRUE(f.read(QStringLiteral("88800001.stu")).startsWith("\"NEWFROMTEMPLATE\""));
}

TEST_F(FrmSR2Test, TemplateButtonNamesTheTypedSourceForTheNewStudentWindow)
{
    open(Template);
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[0]->click(); });
    script.onModal<frmSR1A>([](frmSR1A& d) {
        EXPECT_FALSE(qormod::Tem);
        EXPECT_TRUE(d.fraNewStudent->title().startsWith(QStringLiteral("New Student(s) from Template")));
        EXPECT_TRUE(d.fraNewStudent->isVisibleTo(&d));
        // No class list is involved on this path, so Anons2 carries the source, and the window
        // shows the frame for typing a student in.
        EXPECT_EQ(qormod::Anons2, QStringLiteral("Manual"));
        d.reject();
    });
    w->cmdTemplate->click();
    // Saved or cancelled alike, the class folder window comes back.
    EXPECT_TRUE(closed());
    EXPECT_TRUE(qormod::anons.isEmpty());
}

TEST_F(FrmSR2Test, SpecialProgramsFieldsAreShownFilledAndSaved)
{
    // false leaves the teacher field txtLACESLct hidden while the frame around it shows; the
    // resize test passes true to have both.
    openSpecialPrograms(false);
    EXPECT_FALSE(w->fraLACESL->isHidden());
    EXPECT_EQ(w->txtLACESLdiv->text(), QStringLiteral("4B"));
    EXPECT_TRUE(w->txtLACESLct->isHidden());
    // The first line of the file holds name, division and teacher with ~ between them, so this
    // edit must change 4B to 5C and nothing beside it.
    w->txtLACESLdiv->setText(QStringLiteral("5C"));
    QTest::mouseClick(w->cmdSaveOnly, Qt::LeftButton);
    // The teacher field was not offered: the teacher read from the file stays.
    EXPECT_TRUE(f.read(QStringLiteral("55512345.stu")).startsWith("\"Pete Olsen~5C~J. Smith\"\r"));
}

TEST_F(FrmSR2Test, SpecialProgramsLayoutKeepsItsAnchorsAcrossResizesAndStudents)
{
    openSpecialPrograms(true);
    const QPoint frame = w->fraEdReports->pos();
    // A control's geometry counts from the corner of its frame. Moving it by the frame's position
    // gives window coordinates, in which the expected rectangles are written.
    const auto inWindow = [&](QWidget* c) { return c->geometry().translated(frame); };
    EXPECT_EQ(inWindow(w->cmdSHEAD), QRect(169, 165, 400, 20));
    EXPECT_EQ(inWindow(w->lstTOPICS), QRect(155, 192, 423, 198));
    const QSize design = w->size();
    const auto grownBy = [&](int width, int height) {
        w->resize(design + QSize(width, height));
        // The frame is 459 by 384 at the design size and takes up the full growth of the window,
        // so its size tells when the layout has caught up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->fraEdReports->size() == QSize(459 + width, 384 + height); }, qortest::kPatienceMs));
    };
    grownBy(100, 80);
    // The button stretches in width alone, 400 + 100 = 500, and keeps its height of 20. The list
    // stretches both ways: 423 + 100 = 523 and 198 + 80 = 278.
    EXPECT_EQ(inWindow(w->cmdSHEAD), QRect(169, 165, 500, 20));
    EXPECT_EQ(inWindow(w->lstTOPICS), QRect(155, 192, 523, 278));
    EXPECT_EQ(w->txtLACESLct->width(), 240);
    EXPECT_TRUE(w->fraLACESL->rect().contains(w->txtLACESLct->geometry()));
    // Moving to a student in the larger window lays the frame out for that size.
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) { d.cmdContinue->click(); });
    QTest::mouseClick(w->cmdNextStu(1), Qt::LeftButton);
    ASSERT_EQ(qormod::WhichStudent, int(Zoe));
    // The same rectangle as before the move. If changing student added the growth a second time,
    // the list would be 623 wide.
    EXPECT_EQ(inWindow(w->lstTOPICS), QRect(155, 192, 523, 278));
    // Sizes are counted from the design size, so zero goes back to it. The controls must return to
    // their first rectangles exactly, with nothing left over from growing.
    grownBy(0, 0);
    EXPECT_EQ(inWindow(w->cmdSHEAD), QRect(169, 165, 400, 20));
    EXPECT_EQ(inWindow(w->lstTOPICS), QRect(155, 192, 423, 198));
    EXPECT_EQ(w->txtLACESLct->width(), 140);
}

TEST_F(FrmSR2Test, ViewOrPrintRefusesADamagedReportAndAsksPemraForTheDate)
{
    open(Amy);
    // Any problem found in the file blocks the print window. No handler for it is queued here,
    // since the message is expected in its place.
    qormod::badtopicsfound = 1;
    script.expectMsgBox(QStringLiteral("Because of the problems found in this student's file"), true);
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);

    qormod::badtopicsfound = 0;
    qormod::District = QStringLiteral("PEMRA");
    script.onModal<InputBox>([](InputBox& d) {
        // The box opens with the heading already in use, so the user can edit it. What OK returns
        // is written to Heading.txt, as checked below.
        EXPECT_EQ(d.EditField1->text(), QStringLiteral("Brindle School\nJune"));
        d.EditField1->setText(QStringLiteral("June 27"));
        d.OKButton->click();
    });
    script.onModal<frmReportPrint>([](frmReportPrint& d) {
        // batch is false because a single report was asked for, and the title names that student.
        EXPECT_FALSE(d.batch);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorlane - Print/View Report Amelie Lefevre"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("0\r\"June 27\"\r"));
    EXPECT_EQ(qormod::anon, 0);
}

} // namespace
