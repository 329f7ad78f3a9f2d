/*
 * Drives the student list of the class folder window and the buttons around it, then compares what
 * the list shows, what the qormod globals hold and what stands in the class's files. The tests
 * start from a class of three students and a "Class Template" row. Answers to dialogs are queued
 * in the script before the step that opens them, because a modal dialog holds up the click until
 * it closes. The qormod globals are shared by the windows, so several tests set them by hand
 * before acting.
 */
#include "classfolder/frmrevwarning2.h"
#include "classfolder/frmsr1.h"
#include "commentbase/frmbtchi.h"
#include "classfolder/frmsr1a.h"
#include "sr1_students_fixture.h"
#include "support/keyboardwalk.h"
#include "classfolder/frmtem1.h"
#include "commentbase/frmcb1bimport.h"
#include "printing/frmcustom.h"
#include "shared/inputbox.h"
#include "studentreport/frmsr2.h"
#include "studentreport/reportfixture.h"
#include "text/frmsr12_edtext.h"
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include "printing/frmreportprint.h"
#include <gtest/gtest.h>

using Button = platform::MessageDialog::Button;

namespace {

TEST_F(StudentFilesPanel, PickingAStudentOpensTheReportWindow)
{
    ASSERT_EQ(rows(), QStringList({QStringLiteral("Brown, Zoe"), QStringLiteral("Class Template"),
                                   QStringLiteral("Lefevre, Amy"), QStringLiteral("Olsen, Pete")}));
    pick(QStringLiteral("Lefevre, Amy"));
    ASSERT_TRUE(frmSR2::exists());
    EXPECT_TRUE(frmSR2::instance()->isVisible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(qormod::Tem);
    // The number is not the list row: "Lefevre, Amy" stands at row 2, counting from 0 with the
    // template row among the students, yet WhichStudent is 1.
    EXPECT_EQ(qormod::WhichStudent, 1);
    EXPECT_TRUE(qormod::ExitSafe);
    // Leaving the report window brings the class folder window back.
    QTest::mouseClick(frmSR2::instance()->cmdcancel, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
}

// The report window asks for a reload by "refresh"; the class folder window's own timer, every
// half second and running while the window is hidden, reloads the list.
TEST_F(StudentFilesPanel, ADeleteInTheReportWindowIsListedByTheWindowsTimer)
{
    pick(QStringLiteral("Lefevre, Amy"));
    ASSERT_TRUE(frmSR2::exists());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    EXPECT_FALSE(w->Timer1->isSingleShot());
    script.expectMessageDialog(QStringLiteral("\rWARNING! This student file will be moved to the Trash!"), Button::Action,
                               true);
    script.expectMsgBox(QStringLiteral("The student file of Lefevre, Amy was moved to the Trash."));
    QTest::mouseClick(frmSR2::instance()->cmdDelete, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    // The wait runs the event loop, without which Timer1 could not fire; checked straight after
    // the click, the list might still hold the old row.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rows().contains(QStringLiteral("Lefevre, Amy")); }, qortest::kPatienceMs));
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Brown, Zoe"), QStringLiteral("Class Template"),
                                   QStringLiteral("Olsen, Pete")}));
    // The request is spent once the list is reloaded; left standing, it would be there for the
    // next tick to find again.
    EXPECT_EQ(qormod::anons, QString());
}

// The Delete key in the student list deletes the student it stands on after the question, which
// names the student; No keeps every file. No report window opens.
TEST_F(StudentFilesPanel, TheDeleteKeyDeletesTheStudentAfterTheQuestion)
{
    // Qt gives keyboard focus only within the active window, so the window is made active before
    // the list asks for focus.
    QApplication::setActiveWindow(w);
    w->lstFiles->setFocus();
    // NoUpdate makes the row current without selecting it, so the key has to go by the current
    // item and not by the selection.
    w->lstFiles->setCurrentRow(rows().indexOf(QStringLiteral("Lefevre, Amy")), QItemSelectionModel::NoUpdate);
    const QString question = QStringLiteral("\rWARNING! This student file will be moved to the Trash!\r\r"
                                            "Are you sure you want to delete this Student File?");
    script.expectMessageDialog(question, Button::Cancel);
    QTest::keyClick(w->lstFiles, Qt::Key_Delete);
    // Asserted and not just expected, as the next line reads through the pointer.
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->explanation, QStringLiteral("Lefevre, Amy"));
    EXPECT_TRUE(rows().contains(QStringLiteral("Lefevre, Amy")));
    EXPECT_TRUE(f.file(QStringLiteral("10234567.stu")).Exists());

    script.expectMessageDialog(question, Button::Action);
    script.expectMsgBox(QStringLiteral("The student file of Lefevre, Amy was moved to the Trash."));
    QTest::keyClick(w->lstFiles, Qt::Key_Delete);
    EXPECT_FALSE(frmSR2::exists());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Brown, Zoe"), QStringLiteral("Class Template"),
                                   QStringLiteral("Olsen, Pete")}));
    EXPECT_FALSE(f.file(QStringLiteral("10234567.stu")).Exists());
    // The student must leave the class list file too; gone from the window alone, the row would
    // come back at the next reading.
    EXPECT_FALSE(f.read(QStringLiteral("CList.txt")).contains("Lefevre"));
    // Lefevre stood at row 2 of rows 0 to 3; with that row gone Olsen moves up from 3 to 2 and
    // becomes the current item.
    EXPECT_EQ(w->lstFiles->currentItem()->text(), QStringLiteral("Olsen, Pete")) << "the list stays where the student stood";
}

// A template goes through the same report window as a student; Tem and StFile tell the two apart,
// Tem being false after a student is picked.
TEST_F(StudentFilesPanel, ATemplateRowOpensTheTemplate)
{
    pick(QStringLiteral("Class Template"));
    EXPECT_TRUE(qormod::Tem);
    EXPECT_EQ(qormod::StFile, QStringLiteral("Tem1.stu"));
    ASSERT_TRUE(frmSR2::exists());
    EXPECT_FALSE(frmSR2::instance()->cmdTemplate->isHidden());
}

// The warning comes up before the report window for this student, so cancelling has to leave the
// class folder window showing, which a completed pick hides.
TEST_F(StudentFilesPanel, CancelledTopicWarningOpensNothing)
{
    script.onModal<frmRevWarning2>([](frmRevWarning2& d) { d.cmdCancel->click(); });
    pick(QStringLiteral("Brown, Zoe"));
    EXPECT_FALSE(frmSR2::exists());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StudentFilesPanel, MissingReportCanBeRemovedFromTheList)
{
    // The file is removed behind the window's back, so the list still offers a student whose
    // report no longer exists.
    platform::FolderItem(f.file(QStringLiteral("55512345.stu"))).Delete();
    script.expectMessageDialog(QStringLiteral("The student file for Pete Olsen is missing."), Button::Cancel, true);
    pick(QStringLiteral("Olsen, Pete"));
    // Cancel keeps the row, three students and the template making 4, so the same pick can ask
    // again below.
    EXPECT_EQ(rows().size(), 4);
    script.expectMessageDialog(QStringLiteral("The student file for Pete Olsen is missing."), Button::Action, true);
    pick(QStringLiteral("Olsen, Pete"));
    EXPECT_FALSE(frmSR2::exists());
    EXPECT_EQ(rows(), QStringList({QStringLiteral("Brown, Zoe"), QStringLiteral("Class Template"),
                                   QStringLiteral("Lefevre, Amy")}));
}

TEST_F(StudentFilesPanel, NewStudentTypedByHandJoinsTheList)
{
    script.onModal<frmTEM1>([](frmTEM1& d) {
        EXPECT_FALSE(qormod::Tem);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("New Student Options"));
        d.cmdW[0]->click();
    });
    script.onModal<frmSR1A>([](frmSR1A& d) {
        EXPECT_EQ(qormod::anons, QStringLiteral("NewStudentOnly-Manual"));
        const QStringList values = {QStringLiteral("Ng"), QStringLiteral("Lan"), QStringLiteral("Lan"),
                                    QStringLiteral("5"), QStringLiteral("88800001")};
        // The fields run in the order of the values: the first two give the row "Ng, Lan" and the
        // fifth names the file, 88800001.stu.
        for (int i = 0; i < 5; ++i)
            d.txtData[i]->setText(values[i]);
        d.optFemale->click();
        d.lstCBases[0]->setCurrentRow(0);
        d.cmdSAVE->click();
    });
    // A leftover true from an opened template: the options dialog above expects false, so the
    // button has to clear it before the dialog shows.
    qormod::Tem = true;
    w->cmdNewStudent->click();
    EXPECT_TRUE(rows().contains(QStringLiteral("Ng, Lan")));
    // The title counts students only: three and the new one make 4, while the template row is left
    // out.
    EXPECT_EQ(w->fraStudentFiles->title(), QStringLiteral("Room12: 4 student files"));
    EXPECT_TRUE(f.exists(QStringLiteral("88800001.stu")));
    // Exit in the options opens nothing.
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[3]->click(); });
    w->cmdNewStudent->click();
    // A class list file is picked first; leaving the picker opens nothing.
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[2]->click(); });
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) {
        EXPECT_EQ(qormod::anon, 5);
        d.cmdExit->click();
    });
    w->cmdNewStudent->click();
    EXPECT_TRUE(script.done());
}

TEST_F(StudentFilesPanel, BatchButtonsWakeWhenAnEmptyClassGetsAStudent)
{
    // The second field is the number of students, here 0, with no student records after it.
    f.write(QStringLiteral("CList.txt"), "\"Quorlane\"\r0\r");
    // The file was changed beneath the window, so the list is read again before the buttons can
    // reflect the empty class.
    ASSERT_EQ(w->ListFolders(), frmSR1::ListOutcome::Read);
    EXPECT_FALSE(w->cmdBtchPrint->isEnabled());
    EXPECT_FALSE(w->cmdBatchImport->isEnabled());
    script.onModal<frmTEM1>([](frmTEM1& d) { d.cmdW[0]->click(); });
    script.onModal<frmSR1A>([](frmSR1A& d) {
        const QStringList values = {QStringLiteral("Ng"), QStringLiteral("Lan"), QStringLiteral("Lan"),
                                    QStringLiteral("5"), QStringLiteral("88800001")};
        for (int i = 0; i < 5; ++i)
            d.txtData[i]->setText(values[i]);
        d.optFemale->click();
        d.lstCBases[0]->setCurrentRow(0);
        d.cmdSAVE->click();
    });
    w->cmdNewStudent->click();
    // This class has no template row either, so the new student is the only row.
    ASSERT_EQ(rows(), QStringList({QStringLiteral("Ng, Lan")}));
    EXPECT_TRUE(w->cmdBtchPrint->isEnabled());
    EXPECT_TRUE(w->cmdBatchImport->isEnabled());
}

TEST_F(StudentFilesPanel, BatchImportNeedsStudents)
{
    // Only the count is changed and the rows stay listed, so the refusal has to come from
    // StudentCount. The action is called directly, which works whether or not the button is
    // enabled.
    qormod::StudentCount = 0;
    script.expectMsgBox(QStringLiteral("Batch import not possible - There are no students in this class."));
    w->cmdBatchImport_Action();
}

TEST_F(StudentFilesPanel, BatchImportOpensOnTheOpenClass)
{
    script.onModal<frmBtchI>([](frmBtchI& b) {
        EXPECT_FALSE(b.FraTo->isHidden());
        EXPECT_EQ(b.txttocbase->toPlainText(), QStringLiteral("Grade 4\n"));
        // Names come first name first, each ended by a line feed, without the template and not in
        // the order of the list, which begins with Brown.
        EXPECT_EQ(b.txtToStudents->toPlainText(), QStringLiteral("Amy Lefevre\nPete Olsen\nZoe Brown\n"));
        b.cmdExit->click();
    });
    QTest::mouseClick(w->cmdBatchImport, Qt::LeftButton);
    EXPECT_TRUE(script.done());
}

// The star in the caption marks a heading that has text. It is worked out afresh when the editor
// closes, even by Cancel, so a file changed in between is noticed.
TEST_F(StudentFilesPanel, HeadingButtonCaptionFollowsTheHeadingFile)
{
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& ed) { ed.cmdCancel->click(); });
    w->cmdHeaderEdit_Action();
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("* Edit the Report Heading Text"));
    // A quoted empty text: the file exists and has its fields, but the heading counts as empty and
    // the star goes.
    f.write(QStringLiteral("Heading.txt"), QByteArray("0\r\"\"\r"));
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& ed) { ed.cmdCancel->click(); });
    w->cmdHeaderEdit_Action();
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit the Report Heading Text"));
    // The editor writes the class heading bare.
    script.onModal<frmSR12_EdText>([](frmSR12_EdText& ed) {
        ed.txtLeft->setPlainText(QStringLiteral("Room 12"));
        ed.cmdOK->click();
    });
    w->cmdHeaderEdit_Action();
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("0\rRoom 12\r"));
    // Text without quotes counts as a heading as well, so the caption check must take both the
    // quoted and the bare form.
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("* Edit the Report Heading Text"));
}

// The button serves two editors and its caption decides which one opens, so rewording the caption
// changes what the button does. The caption is left alone after Cancel, with no star added.
TEST_F(StudentFilesPanel, CustomHeadingButtonOpensTheCustomSettings)
{
    w->cmdHeaderEdit->setText(QStringLiteral("Edit Custom Report Data"));
    script.onModal<frmCustom>([](frmCustom& d) {
        EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("Quorlane - Custom Report Settings")));
        d.cmdCancel->click();
    });
    w->cmdHeaderEdit_Action();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(w->cmdHeaderEdit->text(), QStringLiteral("Edit Custom Report Data"));
}

TEST_F(StudentFilesPanel, SortOrderRelistsTheStudents)
{
    QTest::mouseClick(w->OptFlip(1), Qt::LeftButton);
    // The choice is kept in the profile as well as shown, and the first row turns from "Brown,
    // Zoe" into "Amy Lefevre".
    EXPECT_EQ(qormod::QorProfile->ClassListDisplay, QStringLiteral("Firstname"));
    EXPECT_EQ(rows().first(), QStringLiteral("Amy Lefevre"));
}

// Tab and Shift+Tab into "Sort by" stop on the option chosen, whichever it is.
TEST_F(StudentFilesPanel, TabAndShiftTabIntoSortByStopOnTheOptionChosen)
{
    // Option 1 goes first and then 0, so a tab stop fixed on either option would fail one of the
    // rounds.
    for (const int chosen : {1, 0}) {
        QTest::mouseClick(w->OptFlip(chosen), Qt::LeftButton);
        ASSERT_TRUE(w->OptFlip(chosen)->isChecked());
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(std::string(backward ? "Shift+Tab" : "Tab") + " with option " + std::to_string(chosen));
            // Each walk starts from the folder list, so both directions are measured from the same
            // place.
            w->lstFolders->setFocus(Qt::MouseFocusReason);
            const QList<QWidget*> reached = qortest::TabWalk(w, backward).reached;
            EXPECT_TRUE(reached.contains(w->OptFlip(chosen)));
            // The option not chosen must be passed over; 1 - chosen turns 0 into 1 and 1 into 0.
            EXPECT_FALSE(reached.contains(w->OptFlip(1 - chosen)));
        }
    }
}

TEST_F(StudentFilesPanel, PSRExportButtonFollowsTheCustomSettings)
{
    qormod::District = QStringLiteral("fenmark");
    qormod::CustomDefault = QStringLiteral("Primary");
    qormod::CustomTerm = QStringLiteral("2");
    // Setting the globals does not touch the button; this call reads them and puts the term, here
    // 2, into the caption.
    w->CheckPSRbuttonText();
    EXPECT_EQ(w->cmdExportPSR->text(), QStringLiteral("Export Term 2 Performance Comments"));
    EXPECT_TRUE(w->cmdExportPSR->isEnabled());
}

TEST_F(StudentFilesPanel, BatchPrintAsksPemraForTheDate)
{
    qormod::District = QStringLiteral("pemra");
    // Cancelling the date stops the batch print: no print window is scripted for this run, and the
    // heading file must keep its old text.
    script.onModal<InputBox>([](InputBox& d) { d.CancelButton->click(); });
    w->cmdBtchPrint_Action();
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("0\r\"Brindle School\rJune\"\r"));
    script.onModal<InputBox>([](InputBox& d) {
        d.EditField1->setText(QStringLiteral("June 27"));
        d.OKButton->click();
    });
    script.onModal<frmReportPrint>([](frmReportPrint& d) {
        EXPECT_TRUE(d.batch);
        // The date has to be in HeaderText by the time the print window opens, not just after it
        // closes.
        EXPECT_EQ(qormod::HeaderText, QStringLiteral("June 27"));
        d.cmdExit_Action();
    });
    w->cmdBtchPrint_Action();
    // The typed date replaces the whole heading, school name included, and is written in quotes,
    // unlike the text saved by the heading editor.
    EXPECT_EQ(f.read(QStringLiteral("Heading.txt")), QByteArray("0\r\"June 27\"\r"));
    EXPECT_EQ(qormod::anon, 1);
}

} // namespace
