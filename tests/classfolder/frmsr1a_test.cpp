/*
 * Drives the window that adds students to a class folder, frmSR1A, through its own widgets and
 * compares the files it writes byte for byte. The mode comes from the qormod globals, above all
 * anons or Tem, which have to be set before frmSR1A::instance() builds the window. A test then
 * fills fields or ticks rows, chooses a comment base and clicks the button that saves. Dialogs are
 * queued in script before the action that raises them. CopyTemplateFrame adds other class folders
 * to copy templates from.
 */
#include "sr1a_fixture.h"
#include "support/a11ycheck.h"
#include "classfolder/frmsr1a.h"
#include "platform/textstream.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Follows one typed student from the empty form to the files. Save opens up only when the five
// texts, the gender and the comment base are all there, and the window closes once the student is
// written.
TEST_F(NewStudentWindow, TypedStudentIsSavedOnceTheEntriesAreComplete)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    EXPECT_TRUE(w->fraNewStudent->isVisibleTo(w));
    EXPECT_EQ(w->lstCBases[0]->count(), 2);
    // The spaces around the name are there to be trimmed: the class list below holds "Lee".
    w->txtData[0]->setText(QStringLiteral(" Lee "));
    w->txtData[1]->setText(QStringLiteral("Ann Marie"));
    // The focus handler is called directly, so the window need not be shown or active. It fills
    // the name used (field 2) from the first names (field 1), since field 2 is still empty.
    w->txtData_GotFocus(2);
    EXPECT_EQ(w->txtData[2]->text(), QStringLiteral("Ann Marie"));
    w->txtData[2]->setText(QStringLiteral("Ann"));
    w->txtData[3]->setText(QStringLiteral("5"));
    w->txtData[4]->setText(QStringLiteral("100001"));
    // All five texts are in by now, but the gender and the comment base are missing, and either
    // one missing is to keep Save disabled.
    EXPECT_FALSE(w->cmdSAVE->isEnabled());
    w->optFemale->click();
    chooseCBase(w, QStringLiteral("Grade5"));
    ASSERT_TRUE(w->cmdSAVE->isEnabled());
    w->cmdSAVE->click();
    // A class list is a heading, the number of students and one row for each, every record ended
    // by a bare carriage return. The row does not follow the order of the fields: field 4 (the ID)
    // comes first, then fields 0, 1 and 2, the gender, field 3, field 5 (the PEN, empty here) and
    // the comment base.
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Lee\",\"Ann Marie\",\"Ann\",\"F\",\"5\",\"\",\"Grade5\"\r");
    // The student file opens with the name used and the last name. The 12 bytes compared are the
    // quoted name (9), a carriage return, the 7 and another carriage return.
    EXPECT_EQ(classFile(QStringLiteral("100001.stu")).left(12), "\"Ann Lee\"\r7\r");
    EXPECT_FALSE(w->isVisible());
    // Saving also leaves an identical copy of the list in the Clist folder, under the name of the
    // class.
    EXPECT_EQ(sandbox.read(QStringLiteral("Clist/7A.txt")), classFile(QStringLiteral("CList.txt")));
}

// Letters the class's files cannot hold (they hold the Windows character set) are stored as the
// nearest letter, and the teacher is told at the save which, and as what.
TEST_F(NewStudentWindow, LettersTheFilesCannotHoldAreToldAtTheSave)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    w->txtData[0]->setText(QStringLiteral("Tāne"));
    w->txtData[1]->setText(QStringLiteral("Ōtautahi José"));
    w->txtData[2]->setText(QStringLiteral("Ōta"));
    w->txtData[3]->setText(QStringLiteral("5"));
    w->txtData[4]->setText(QStringLiteral("100001"));
    w->optFemale->click();
    chooseCBase(w, QStringLiteral("Grade5"));
    // é is not in the message because the Windows character set has it; it is stored as the single
    // byte E9. Ō was typed in two fields, 1 and 2, but is reported once.
    script.expectMsgBox(QStringLiteral("Quorlane's files hold only the letters of the Windows character set (Western "
                                       "European), so these were stored as the nearest letter: ā as a, Ō as O. They "
                                       "show so the next time this is opened."));
    w->cmdSAVE->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Tane\",\"Otautahi Jos\xE9\",\"Ota\",\"F\",\"5\",\"\",\"Grade5\"\r");
    EXPECT_FALSE(w->isVisible());
}

// A field holding only spaces counts as empty: Save stays disabled, whichever field it is.
// The PEN (field 5) may be left empty.
TEST_F(NewStudentWindow, AFieldOfOnlySpacesKeepsSaveDisabled)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    const QString entries[] = {QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("Ann"), QStringLiteral("5"),
                               QStringLiteral("100001")};
    w->optFemale->click();
    chooseCBase(w, QStringLiteral("Grade5"));
    // Each of fields 0 to 4 is blanked in turn while the others stay complete, so a disabled Save
    // can only come from that field.
    for (int blank = 0; blank <= 4; ++blank) {
        for (int i = 0; i <= 4; ++i)
            w->txtData[i]->setText(entries[i]);
        // Asserted first, for if Save were disabled already, the checks with spaces would pass
        // without showing anything.
        ASSERT_TRUE(w->cmdSAVE->isEnabled()) << "complete but for the PEN";
        for (const QString& spaces : {QStringLiteral(" "), QStringLiteral("   ")}) {
            w->txtData[blank]->setText(spaces);
            EXPECT_FALSE(w->cmdSAVE->isEnabled()) << "field " << blank << " of " << spaces.size() << " spaces";
        }
        // Filling the field again has to bring Save back, which shows that the state is worked out
        // anew at each change of text.
        w->txtData[blank]->setText(entries[blank]);
        EXPECT_TRUE(w->cmdSAVE->isEnabled()) << "field " << blank << " filled again";
    }
}

TEST_F(NewStudentWindow, AnUnsafeIdIsRefusedAndTheWindowStays)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    // Any text will do for the other fields. The ID in field 4 is replaced just below by one that
    // would lead out of the class folder if it were used as a file name.
    for (int i = 0; i < 5; ++i)
        w->txtData[i]->setText(QStringLiteral("x"));
    w->txtData[4]->setText(QStringLiteral("../x"));
    w->optMale->click();
    chooseCBase(w, QStringLiteral("Grade5"));
    script.expectMsgBox(QStringLiteral("The Student ID, ../x, cannot name a student file."), true);
    w->cmdSAVE->click();
    // The refusal comes before anything is written: the window stays, so the ID can be corrected,
    // and no class list appears.
    EXPECT_TRUE(frmSR1A::exists());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));
}

TEST_F(NewStudentWindow, NewTemplateIsNamedAndSaved)
{
    // With Tem set, the window opens on a choice of actions, and its title and Save button change
    // only once the first choice is clicked.
    qormod::Tem = true;
    frmSR1A* w = frmSR1A::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Create a New Student File"));
    w->cmdNew[0]->click();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Create a Student Template File: •Template"));
    EXPECT_EQ(w->cmdSAVE->text(), QString::fromUtf8("2. SAVE •Template"));
    EXPECT_TRUE(w->fraNewStudent->isVisibleTo(w));
    EXPECT_FALSE(w->txtData[0]->isVisibleTo(w));
    // A template has no name fields to fill, so the comment base is the one entry Save waits for.
    EXPECT_FALSE(w->cmdSAVE->isEnabled());
    chooseCBase(w, QStringLiteral("Grade6"));
    w->cmdSAVE->click();
    // The template takes the ID Tem0 and has its name where a student's last name stands. The
    // bullet is the single byte 95 in the file, though the window shows it as a Unicode character.
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"Grade6\"\r");
    // The name used is empty, so only the space that would follow it is left before the template's
    // name. That makes 12 bytes with the quotes, and 15 with the two carriage returns and the 3.
    EXPECT_EQ(classFile(QStringLiteral("Tem0.stu")).left(15), "\" \x95Template\"\r3\r");
}

TEST_F(NewStudentWindow, DivisionTicksItsRowsAndProceedAddsThem)
{
    sandbox.copyFixture(QStringLiteral("classfolder/Master.dat"), QStringLiteral("Master.dat"));
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    qormod::anons = QStringLiteral("NewStudentOnly-Schoolwide");
    frmSR1A* w = frmSR1A::instance();
    ASSERT_EQ(w->lstMaster->topLevelItemCount(), 3);
    EXPECT_EQ(w->cboSelectDiv->count(), 2);
    EXPECT_FALSE(w->cmdProceed->isEnabled());
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 0"));
    w->cboSelectDiv->setCurrentIndex(1);
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 1"));
    // Index 1 was set first so that this is a real change: QComboBox signals nothing when it is
    // given the index it already has.
    w->cboSelectDiv->setCurrentIndex(0);
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 2"));
    EXPECT_TRUE(w->cmdProceed->isEnabled());
    // A row unticked by hand leaves the count at once, from 2 to 1, and the student it stands for
    // is left out of the list written below.
    w->lstMaster->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: 1"));
    chooseCBase(w, QStringLiteral("Grade5"), 1);
    // The master file has these names in capitals; with this box ticked they are stored as Smith
    // and John Paul.
    w->chkMixed->setChecked(true);
    w->cmdProceed->click();
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"100001\",\"Smith\",\"John Paul\",\"John\",\"M\",\"7\",\"111\",\"Grade5\"\r");
    // A student added from a list gets a file that starts with this marker, where a typed
    // student's file starts with the name. The marker in quotes is 17 bytes, and the two carriage
    // returns and the 7 make 20.
    EXPECT_EQ(classFile(QStringLiteral("100001.stu")).left(20), "\"NEWFROMTEMPLATE\"\r7\r");
}

TEST_F(NewStudentWindow, TypedIdInUseNamesBothStudentsAndChangesNothing)
{
    const QByteArray clist = "\"Quorlane\"\r1\r\"a100\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r";
    // The class has to exist both on disk and in the qormod globals: the file is compared
    // afterwards to show it is untouched, and StudentCount is checked as well.
    sandbox.write(QStringLiteral("Classes/7A/CList.txt"), clist);
    LoadClassListIntoModule(ParseClassList(clist));
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    // The ID differs from the existing a100 in its case and in the spaces around it, and still
    // counts as the same. It has to, as two files whose names differ only in case cannot stand
    // side by side on many file systems.
    const char* typed[] = {"Lee", "Ann Marie", "Ann", "5", " A100 "};
    for (int i = 0; i < 5; ++i)
        w->txtData[i]->setText(QString::fromUtf8(typed[i]));
    w->optFemale->click();
    chooseCBase(w, QStringLiteral("Grade5"));
    // The message gives the ID as the class has it, a100, and not as it was typed.
    script.expectMsgBox(QStringLiteral("The new student, Ann Lee, and the existing student, Alan Ray, both have the "
                                       "same student ID number (a100). Identical student IDs are not allowed."));
    w->cmdSAVE->click();
    EXPECT_TRUE(frmSR1A::exists());
    // The field keeps the typed capital and loses only the spaces, ready for the teacher to
    // correct.
    EXPECT_EQ(w->txtData[4]->text(), QStringLiteral("A100"));
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")), clist);
    EXPECT_EQ(qormod::StudentCount, 1);
    EXPECT_EQ(qormod::anon, 0);
}

// A class list row whose ID the class has (in other letters) is refused with the ID as the class
// has it; with nobody added the class list is still written, and the report settings saved.
TEST_F(NewStudentWindow, ClassListIdInUseIsNamedAsTheClassHasItAndTheListIsStillWritten)
{
    // This list has a line feed after each carriage return, unlike those the window writes. The
    // check on CList.txt below expects bare carriage returns, so it passes only if the file really
    // was written again.
    const QByteArray clist = "\"Quorlane\"\r\n1\r\n\"a100\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r\n";
    sandbox.write(QStringLiteral("Classes/7A/CList.txt"), clist);
    LoadClassListIntoModule(ParseClassList(clist));
    sandbox.write(QStringLiteral("Clist/Room9.txt"),
                  "\"Quorlane\"\r1\r\"A100\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"\"\r");
    qormod::anons = QStringLiteral("NewStudentOnly-Classlist");
    // In this mode Anons2 carries the full path of the class list to read the students from.
    qormod::Anons2 = sandbox.programPath() + QStringLiteral("/Clist/Room9.txt");
    frmSR1A* w = frmSR1A::instance();
    chooseCBase(w, QStringLiteral("Grade5"), 1);
    // Ticks every row, here the single one, which together with the comment base enables Proceed.
    w->cmdSelect[0]->click();
    ASSERT_TRUE(w->cmdProceed->isEnabled());
    // The existing student is named here by the name used, Al; the message for a typed student
    // gives the first names, Alan.
    script.expectMsgBox(QStringLiteral("The Student ID, a100, is already in use for Al Ray.\n"
                                       "Identical Student IDs are not allowed. This student file will not be created."));
    w->cmdProceed->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::StudentCount, 1);
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"a100\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"Grade5\"\r");
    EXPECT_TRUE(classFile(QStringLiteral("ReportSettings.ini")).contains("a100"));
    // The refused row must not leave a student file behind under its own spelling of the ID.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/A100.stu")));
}

TEST_F(NewStudentWindow, ProceedWithTheMasterFileGoneSaysSoAndAddsNobody)
{
    sandbox.copyFixture(QStringLiteral("classfolder/Master.dat"), QStringLiteral("Master.dat"));
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    qormod::anons = QStringLiteral("NewStudentOnly-Schoolwide");
    frmSR1A* w = frmSR1A::instance();
    w->cboSelectDiv->setCurrentIndex(1);
    ASSERT_TRUE(w->cmdProceed->isEnabled());
    chooseCBase(w, QStringLiteral("Grade5"), 1);
    // The file goes only after the rows were listed and ticked. Proceed opens it again and does
    // not work from the rows alone, so it has to cope with the file having disappeared in between.
    QFile::remove(sandbox.programPath() + QStringLiteral("/Master.dat"));
    script.expectMsgBox(QStringLiteral("Cannot open Schoolwide Data File for reading."));
    w->cmdProceed->click();
    EXPECT_TRUE(frmSR1A::exists());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));
    // Neither the files nor the count in memory may change when the master file cannot be read.
    EXPECT_EQ(qormod::StudentCount, 0);
}

TEST_F(NewStudentWindow, DesignedFramesAndCaptions)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    // These positions and sizes are the designed ones, read before the window is shown or resized.
    EXPECT_EQ(w->size(), QSize(607, 457));
    EXPECT_EQ(w->fraNewStudent->geometry(), QRect(15, 47, 572, 388));
    EXPECT_EQ(w->fraNewFromSchoolwide->geometry(), QRect(8, 447, 594, 393));
    EXPECT_FALSE(w->fraNewFromSchoolwide->isVisibleTo(w));
    EXPECT_EQ(w->txtData[0]->geometry(), QRect(152, 26, 264, 20));
    EXPECT_EQ(w->lblNew[5]->text(), QStringLiteral("6. Student ID"));
    EXPECT_EQ(w->txtData[4]->maxLength(), 9);
    EXPECT_FALSE(w->cmdNew[0]->isVisibleTo(w));
    EXPECT_EQ(w->lblMessage2->text(), QStringLiteral("Note: This new student file will be located in the 7A class folder."));
    EXPECT_EQ(w->lblCBase[0]->text(), QStringLiteral("Comments Base: Not Selected"));
    EXPECT_TRUE(w->lstCBases[0]->isVisibleTo(w));
    // The frames grow with the window.
    w->show();
    // The window grows by 100 each way and the frame takes all of it: 572 + 100 = 672 wide and 388
    // + 100 = 488 high, with its corner still at 15, 47. It is shown first because Qt holds back
    // the resize event of a hidden window.
    w->resize(707, 557);
    EXPECT_EQ(w->fraNewStudent->geometry(), QRect(15, 47, 672, 488));
    EXPECT_EQ(w->cmdNew[2]->geometry(), QRect(602, 8, 96, 24));
}

TEST_F(NewStudentWindow, ReturnInThePenFieldWorksTheGenderButtons)
{
    // The mode is in small letters here, and the typed-student frame still opens, so its case must
    // not matter.
    qormod::anons = QStringLiteral("newstudentonly-manual");
    frmSR1A* w = frmSR1A::instance();
    EXPECT_TRUE(w->fraNewStudent->isVisibleTo(w));
    w->show();
    // QApplication::focusWidget() gives a widget only while one of the application's windows is
    // active, so the focus checks below depend on this call.
    QApplication::setActiveWindow(w);
    w->txtData[5]->setFocus();
    QTest::keyClicks(w->txtData[5], QStringLiteral("77"));
    QTest::keyClick(w->txtData[5], Qt::Key_Enter); // the keypad's Enter is not Return
    EXPECT_FALSE(w->optMale->isChecked() || w->optFemale->isChecked());
    // Return steps through three states: the first press chooses male, the second female, and the
    // third clears both and moves on to the comment bases. Until then the focus stays in the PEN
    // field. qormod::Sex follows each choice.
    QTest::keyClick(w->txtData[5], Qt::Key_Return);
    EXPECT_TRUE(w->optMale->isChecked());
    EXPECT_EQ(qormod::Sex, QStringLiteral("M"));
    EXPECT_TRUE(w->optMale->font().bold());
    EXPECT_EQ(QApplication::focusWidget(), w->txtData[5]);
    QTest::keyClick(w->txtData[5], Qt::Key_Return);
    EXPECT_TRUE(w->optFemale->isChecked());
    EXPECT_EQ(qormod::Sex, QStringLiteral("F"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtData[5]);
    QTest::keyClick(w->txtData[5], Qt::Key_Return);
    EXPECT_FALSE(w->optMale->isChecked() || w->optFemale->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), w->lstCBases[0]);
    EXPECT_EQ(w->txtData[5]->text(), QStringLiteral("77")) << "Return types nothing";
    // The handler answers false for a key it has no use for, leaving an ordinary letter to the
    // field.
    EXPECT_FALSE(w->txtData_KeyDown(0, QStringLiteral("a")));
}

// "8. Choose a Comment Base" browses with the keys and takes the base on Return, as the other
// lists open their row.
TEST_F(NewStudentWindow, TheCommentBaseListTakesTheBaseOnReturn)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    w->show();
    QApplication::setActiveWindow(w);
    QListWidget* bases = w->lstCBases[0];
    // The caption is kept before any key is pressed; a caption that differs from it is how the
    // check below notices that a base was taken.
    const QString none = w->lblCBase[0]->text();
    qortest::ExpectKeysOnlyBrowse(bases, [w, none] { return w->lblCBase[0]->text() != none; });
    QTest::keyClick(bases, Qt::Key_Home);
    QTest::keyClick(bases, Qt::Key_Return);
    EXPECT_EQ(w->lblCBase[0]->text(), QStringLiteral("Comment Base:\n") + bases->item(0)->text());
    QTest::keyClick(bases, Qt::Key_Down);
    // In this list the keypad's Enter takes the base just as Return does, unlike in the text
    // fields.
    QTest::keyClick(bases, Qt::Key_Enter);
    EXPECT_EQ(w->lblCBase[0]->text(), QStringLiteral("Comment Base:\n") + bases->item(1)->text());
}

TEST_F(NewStudentWindow, ReturnMovesThroughTheFieldsInTheirOrder)
{
    qormod::anons = QStringLiteral("newstudentonly-manual");
    frmSR1A* w = frmSR1A::instance();
    w->show();
    QApplication::setActiveWindow(w);
    w->txtData[0]->setFocus();
    QTest::keyClicks(w->txtData[0], QStringLiteral("Lee"));
    // Field 2 is left alone on purpose. It has to be empty when the loop below enters it, for only
    // then is it filled with the first names.
    w->txtData[1]->setFocus();
    QTest::keyClicks(w->txtData[1], QStringLiteral("Ann"));
    w->txtData[0]->setFocus();
    QTest::keyClick(w->txtData[0], Qt::Key_Enter); // the keypad's Enter is not Return
    EXPECT_EQ(QApplication::focusWidget(), w->txtData[0]);
    // Five presses lead from field 0 to field 5, the PEN. Return there works the gender buttons
    // instead, so the loop stops before it.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w->txtData[i], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->txtData[i + 1]) << "from field " << i;
    }
    EXPECT_EQ(w->txtData[2]->text(), QStringLiteral("Ann")) << "the name used starts as the first names";
    EXPECT_EQ(w->txtData[0]->text(), QStringLiteral("Lee")) << "Return types nothing";
}

TEST_F(NewStudentWindow, LeavingAFieldRemovesStraightQuotesAfterOneMessage)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    // There are four straight quotes, and all go after a single message. The curly ones stay, as
    // only the straight quote encloses the fields in the class's files.
    w->txtData[0]->setText(QString::fromUtf8("O\"Ne\"il \"“x”"));
    script.expectMsgBox(QStringLiteral("Your text in this area may NOT contain quotation marks."), true);
    w->txtData_LostFocus(0);
    EXPECT_EQ(w->txtData[0]->text(), QString::fromUtf8("ONeil “x”"));
    // A name typed into the name-used field stays.
    w->txtData[1]->setText(QStringLiteral("Frederick William"));
    w->txtData[2]->setText(QStringLiteral("Fred"));
    // The same handler that fills an empty name used must not replace one that is already there:
    // Fred stays, and does not become Frederick William.
    w->txtData_GotFocus(2);
    EXPECT_EQ(w->txtData[2]->text(), QStringLiteral("Fred"));
}

TEST_F(NewStudentWindow, FromTheTemplateTheCommentBaseIsFixed)
{
    qormod::anons = QStringLiteral("NewStudentFromTemplate-Manual");
    // In a mode that starts from a template, the comment base is taken from this global, so there
    // is no list to choose from and the caption names it at once.
    qormod::CommentBase = QStringLiteral("Grade6");
    frmSR1A* w = frmSR1A::instance();
    // Opening the window uses up the mode. It has to be set again before another window is opened,
    // as the tests that open several do.
    EXPECT_TRUE(qormod::anons.isEmpty());
    EXPECT_EQ(w->fraNewStudent->title(), QStringLiteral("New Student(s) from Template: 7A"));
    EXPECT_EQ(w->lblCBase[0]->text(), QStringLiteral("Comment Base: Grade6"));
    EXPECT_FALSE(w->lstCBases[0]->isVisibleTo(w));
    EXPECT_EQ(w->NewCommentBase, QStringLiteral("Grade6"));
}

TEST_F(NewStudentWindow, TemplateModeOffersThreeChoicesAndRefusesCopyingIntoAFullClass)
{
    qormod::Tem = true;
    frmSR1A* w = frmSR1A::instance();
    EXPECT_FALSE(w->fraNewStudent->isVisibleTo(w));
    EXPECT_EQ(w->cmdNew[0]->text(), QStringLiteral("Create New Template"));
    EXPECT_EQ(w->cmdNew[1]->text(), QStringLiteral("Copy Template(s)"));
    EXPECT_TRUE(w->cmdNew[1]->isEnabled()); // no master file needed
    // The count is raised only after the window has opened, so the test for an empty class has to
    // be made at the click.
    qormod::StudentCount = 1;
    script.expectMsgBox(QStringLiteral("You may copy Template files into only an empty Class Folder."));
    w->show();
    w->cmdNew[1]->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(NewStudentWindow, TemplateModeFitsItsChoicesThenGivesEachFrameItsRoom)
{
    // Both choices start from the small window with only its buttons, since each has to enlarge it
    // for its own frame.
    for (int choice : {0, 1}) {
        qormod::Tem = true;
        frmSR1A* w = frmSR1A::instance();
        w->show();
        // Lets the pending layout and resize events run, so that the sizes read next are the
        // settled ones.
        QCoreApplication::processEvents();
        // The three buttons and a margin below them like the one above, nothing more.
        EXPECT_EQ(w->height(), w->cmdNew[0]->geometry().bottom() + 1 + w->cmdNew[0]->y());
        EXPECT_EQ(w->width(), 607);
        for (QPushButton* b : w->cmdNew) {
            EXPECT_TRUE(w->rect().contains(b->geometry()));
        }
        w->cmdNew[choice]->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), QSize(607, 457));
        // Grown downwards from the middle of the screen, it was moved up to stay on it.
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
            << w->frameGeometry().y() << "+" << w->frameGeometry().height();
        QGroupBox* frame = choice == 0 ? w->fraNewStudent : w->fraCopyTemplate;
        ASSERT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->y(), 47);
        EXPECT_TRUE(w->rect().contains(frame->geometry()));
        EXPECT_GE(frame->height(), 388);
        // The minimum must lie below the opening height, so the window can still be made smaller,
        // but above 200, so the frame is not squeezed down to the height of the button row.
        EXPECT_LT(w->minimumHeight(), 457);
        EXPECT_GT(w->minimumHeight(), 200);
        // The window is a single shared instance, so this one has to go before the next round can
        // open a new one in its first state.
        delete w;
    }
}

TEST_F(NewStudentWindow, SchoolwideModeWithoutMasterFileSaysSoAndListsNothing)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Schoolwide");
    // The message comes twice during the opening, so both have to be queued before instance() is
    // called.
    script.expectMsgBox(QStringLiteral("School master file NOT FOUND!"))
        .expectMsgBox(QStringLiteral("School master file NOT FOUND!"));
    frmSR1A* w = frmSR1A::instance();
    EXPECT_TRUE(w->fraNewFromSchoolwide->isVisibleTo(w));
    EXPECT_EQ(w->lstMaster->topLevelItemCount(), 0);
    // This button needs the master file here, while in template mode it copies templates and works
    // without one.
    EXPECT_FALSE(w->cmdNew[1]->isEnabled());
    // Without this, the next call of instance() would not build a window that reads the new mode.
    delete w;
    // From the template the division list looks for the file too.
    qormod::anons = QStringLiteral("NewStudentFromTemplate-Schoolwide");
    // Three messages this time, one more than before; script.done() at the end shows that all of
    // them came.
    for (int i = 0; i < 3; ++i)
        script.expectMsgBox(QStringLiteral("School master file NOT FOUND!"));
    w = frmSR1A::instance();
    EXPECT_EQ(w->cboSelectDiv->count(), 0);
    EXPECT_TRUE(script.done());
}

TEST_F(NewStudentWindow, ClassListRowsAreTickedAllAtOnceAndAddedFromTheTemplate)
{
    sandbox.copyFixture(QStringLiteral("classfolder/CList.txt"), QStringLiteral("Clist/Room9.txt"));
    qormod::anons = QStringLiteral("NewStudentFromTemplate-Classlist");
    qormod::Anons2 = sandbox.programPath() + QStringLiteral("/Clist/Room9.txt");
    qormod::CommentBase = QStringLiteral("Grade6");
    qormod::CBVersion = 3;
    frmSR1A* w = frmSR1A::instance();
    qormod::Anons2.clear(); // read at opening only
    EXPECT_EQ(w->fraNewFromSchoolwide->title(), QStringLiteral("Create new student files based on the template, 7A"));
    EXPECT_EQ(w->lblClInstr[0]->text(), QStringLiteral("Select the student(s) to be added to this class folder."));
    EXPECT_TRUE(w->lstMaster->isEnabled());
    EXPECT_FALSE(w->lstCBases[1]->isVisibleTo(w));
    const int rows = w->lstMaster->topLevelItemCount();
    // With a single row, ticking all at once would look the same as ticking one.
    ASSERT_GT(rows, 1);
    w->cmdSelect[0]->click();
    EXPECT_EQ(w->lblNumStudents->text(), QStringLiteral("Number of students selected: ") + QString::number(rows));
    w->cmdSelect[1]->click();
    EXPECT_FALSE(w->cmdProceed->isEnabled());
    // Only this row is ticked when Proceed is clicked, which is why the class list below counts 1
    // student.
    w->lstMaster->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w->cmdProceed->isEnabled());
    w->chkMixed->click();
    EXPECT_EQ(w->chkMixed->text(), QStringLiteral("Apply 'Mixed Case feature' to student names WHEN FILES ARE SAVED"));
    w->cmdProceed->click();
    // The closed window may be hidden or already deleted. exists() has to be asked first, because
    // w must not be followed once the window is gone.
    EXPECT_FALSE(frmSR1A::exists() && w->isVisible());
    EXPECT_TRUE(classFile(QStringLiteral("CList.txt")).startsWith("\"Quorlane\"\r1\r"));
}

TEST_F(NewStudentWindow, TemplateFromTheMasterFileRefillsInMixedCase)
{
    sandbox.copyFixture(QStringLiteral("classfolder/Master.dat"), QStringLiteral("Master.dat"));
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    qormod::District = QStringLiteral("FENMARK");
    qormod::anons = QStringLiteral("NewStudentFromTemplate-Schoolwide");
    frmSR1A* w = frmSR1A::instance();
    EXPECT_TRUE(w->chkMixed->isChecked());
    // The same master file gives only 3 rows when students are added without the template.
    ASSERT_EQ(w->lstMaster->topLevelItemCount(), 5); // the line without a division too
    EXPECT_EQ(w->lstMaster->topLevelItem(0)->text(1), QStringLiteral("7A- SMITH, JOHN"));
    w->lstMaster->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The box starts out ticked although the rows are in capitals. The first click takes the tick
    // off and the second sets it again, and it is this change that refills the list in mixed case.
    w->chkMixed->click();
    w->chkMixed->click();
    EXPECT_EQ(w->lstMaster->topLevelItem(0)->text(1), QStringLiteral("7A- Smith, John"));
    // Refilling replaces the rows, so the tick set above is lost and Proceed is disabled again.
    EXPECT_EQ(w->lstMaster->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(w->cmdProceed->isEnabled());
}

// No text has been typed, so Escape closes the window at once and no question is queued for it.
TEST_F(NewStudentWindow, EscapeClosesWithoutWriting)
{
    qormod::anons = QStringLiteral("NewStudentOnly-Manual");
    frmSR1A* w = frmSR1A::instance();
    w->show();
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("a")));
    // Escape in a field reaches the window.
    QTest::keyClick(w->txtData[0], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));
}

// A typed student is asked about however the teacher leaves without saving; "keep editing"
// (Cancel) keeps every field, EXIT closes and writes nothing. With nothing typed it closes at once.
TEST_F(NewStudentWindow, ATypedStudentAsksBeforeAnyWayOut)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    // Each way of leaving is tried on a window with a typed name, first refusing to leave and then
    // agreeing, and after that on an untouched window.
    for (const qortest::WayOut way : qortest::kWaysOut) {
        qormod::anons = QStringLiteral("NewStudentOnly-Manual");
        frmSR1A* w = frmSR1A::instance();
        w->show();
        // The typing below needs a window that is really on the screen and has the focus, so the
        // test waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::setActiveWindow(w);
        w->txtData[0]->setFocus();
        QTest::keyClicks(w->txtData[0], QStringLiteral("Lee"));
        script.expectMessageDialog(question, Button::Cancel);
        qortest::LeaveBy(w, w->cmdCancel[0], way);
        // This has to stop the test on failure, as w is used in the lines that follow.
        ASSERT_TRUE(frmSR1A::exists()) << qortest::WayOutName(way);
        EXPECT_TRUE(w->isVisible()) << qortest::WayOutName(way);
        EXPECT_EQ(w->txtData[0]->text(), QStringLiteral("Lee")) << qortest::WayOutName(way);
        script.expectMessageDialog(question, Button::Action);
        qortest::LeaveBy(w, w->cmdCancel[0], way);
        EXPECT_TRUE(script.done()) << qortest::WayOutName(way);
        // The closed window is deleted through a deferred event, which is delivered here by hand
        // because the test runs no event loop. Without it exists() would still find the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmSR1A::exists()) << qortest::WayOutName(way);
        EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));

        qormod::anons = QStringLiteral("NewStudentOnly-Manual");
        w = frmSR1A::instance();
        w->show();
        // No dialog is queued this time, since a window with nothing typed has to close without
        // asking.
        qortest::LeaveBy(w, w->cmdCancel[0], way);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmSR1A::exists()) << "nothing typed, " << qortest::WayOutName(way);
    }
}

// Prepares three classes to copy from: Other can be used, Old has the heading of an earlier
// version, and NoList is a folder without a class list. The open class stays empty, as copying
// requires.
class CopyTemplateFrame : public NewStudentWindow {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines below write into its sandbox and build
        // on the class path.
        NewStudentWindow::SetUp();
        qormod::DefClassPath = qormod::ClassPath;
        // An ordinary student stands between the two templates, so a frame that listed every row
        // would show 3 instead of 2.
        sandbox.write(QStringLiteral("Classes/Other/CList.txt"),
                      "\"Quorlane\"\r3\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"Grade5\"\r"
                      "\"S1\",\"Lee\",\"Ann\",\"Ann\",\"F\",\"5\",\"\",\"Grade5\"\r"
                      "\"Tem1\",\"\x95Template1\",\"\",\"\",\"\",\"\",\"\",\"Grade5\"\r");
        // The contents are short and different, so a copied file can be told by its text and is
        // seen to be copied unchanged.
        sandbox.write(QStringLiteral("Classes/Other/Tem0.stu"), "zero\r");
        sandbox.write(QStringLiteral("Classes/Other/Tem1.stu"), "one\r");
        sandbox.write(QStringLiteral("Classes/Old/CList.txt"), "\"Quorlane32\"\r0\r");
        QDir().mkpath(qormod::ClassPath + QStringLiteral("/NoList"));
        qormod::Tem = true;
    }
    // Opens the window and chooses to copy templates. This works only while StudentCount is 0;
    // otherwise the click brings a message and closes the window.
    frmSR1A* open()
    {
        frmSR1A* w = frmSR1A::instance();
        w->show();
        w->cmdNew[1]->click();
        return w;
    }
    static QStringList items(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Makes the row with exactly this text current, which the window takes as a choice. If no row
    // has the text, value(0) is null and no row is current, so the checks that follow fail.
    static void pick(QListWidget* l, const QString& text)
    {
        l->setCurrentItem(l->findItems(text, Qt::MatchExactly).value(0));
    }
};

TEST_F(CopyTemplateFrame, TickedTemplatesAreCopiedWithTheirLinks)
{
    frmSR1A* w = open();
    EXPECT_TRUE(w->fraCopyTemplate->isVisibleTo(w));
    EXPECT_EQ(w->fraCopyTemplate->geometry().topLeft(), QPoint(8, 47));
    EXPECT_EQ(w->cbodir->currentText(), qormod::ClassPath);
    EXPECT_EQ(items(w->lstFromClasses), (QStringList{QStringLiteral("NoList"), QStringLiteral("Old"), QStringLiteral("Other")}));
    EXPECT_EQ(items(w->lstCbasesCopyTemplate), (QStringList{QStringLiteral("Grade5"), QStringLiteral("Grade6")}));
    EXPECT_FALSE(w->cmdOKCopyTemplate->isEnabled());

    // Neither of the first two classes can be used, and each says why as it is picked. The list
    // goes on working, and Other can be picked after them.
    script.expectMsgBox(QStringLiteral("Unable to open Clist.txt file"));
    pick(w->lstFromClasses, QStringLiteral("NoList"));
    script.expectMsgBox(QStringLiteral("This class was created with an earlier version of Quorlane. It cannot be "
                                       "loaded into Quorlane4 or later."));
    pick(w->lstFromClasses, QStringLiteral("Old"));
    pick(w->lstFromClasses, QStringLiteral("Other"));
    ASSERT_EQ(w->lstfiles->topLevelItemCount(), 2);
    w->lstfiles->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // With one template ticked the button gives its name, with several it gives their number.
    EXPECT_EQ(w->cmdOKCopyTemplate->text(), QString::fromUtf8("Copy •Template1"));
    w->lstfiles->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w->cmdOKCopyTemplate->text(), QStringLiteral("Copy 2 Templates"));
    // Every ticked template has a line here, showing the comment base it is linked to.
    ASSERT_EQ(w->cboLinks->count(), 2);
    EXPECT_EQ(w->cboLinks->itemText(1), QString::fromUtf8("•Template1 linked to: Grade5"));
    EXPECT_TRUE(w->chkChangeCBase->isEnabled());
    EXPECT_FALSE(w->lstCbasesCopyTemplate->isEnabled());

    // Cancel in the warning leaves the links alone.
    script.expectMessageDialog(QStringLiteral("Warning. If you link this template"), qortest::DialogScript::Button::Cancel, true);
    w->chkChangeCBase->click();
    // The box was ticked by the click itself, so a Cancel in the warning has to take the tick off
    // again.
    EXPECT_FALSE(w->chkChangeCBase->isChecked());
    EXPECT_FALSE(w->lstCbasesCopyTemplate->isEnabled());

    script.expectMessageDialog(QStringLiteral("Warning. If you link this template"), qortest::DialogScript::Button::Action, true);
    w->chkChangeCBase->click();
    EXPECT_TRUE(w->lstCbasesCopyTemplate->isEnabled());
    // The links may be changed now, but no template is chosen in the dropdown yet, so the base
    // picked here has nothing to go to.
    script.expectMsgBox(QStringLiteral("First, select a Template in the dropdown above"));
    pick(w->lstCbasesCopyTemplate, QStringLiteral("Grade6"));
    // Grade6 is still the current row after the refused pick. Clearing the selection lets the
    // second pick select it afresh and so be noticed.
    w->lstCbasesCopyTemplate->clearSelection();
    w->cboLinks->setCurrentIndex(1);
    pick(w->lstCbasesCopyTemplate, QStringLiteral("Grade6"));
    EXPECT_EQ(w->cboLinks->itemText(1), QString::fromUtf8("•Template1 linked to: Grade6"));
    EXPECT_EQ(w->lblLinkInstr->text(), QStringLiteral("Revised Template - Comment Base links:"));

    w->cmdOKCopyTemplate->click();
    EXPECT_FALSE(w->isVisible());
    // The templates keep their IDs and their order. Only Tem1 has the new base, as the change was
    // made while its line was chosen; Tem0 stays with Grade5, and the student S1 is not copied.
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r2\r\"Tem0\",\"\x95Template\",\"\",\"\",\"\",\"\",\"\",\"Grade5\"\r"
              "\"Tem1\",\"\x95Template1\",\"\",\"\",\"\",\"\",\"\",\"Grade6\"\r");
    // The new link is written to the class list only; the template's own file is copied as it was.
    EXPECT_EQ(classFile(QStringLiteral("Tem1.stu")), "one\r");
}

TEST_F(CopyTemplateFrame, AnotherDataFolderListsItsClasses)
{
    const QStringList volumes = sandbox.setVolumes({QStringLiteral("USB")});
    // The sandbox presents a second volume with a data folder of its own, which becomes the second
    // entry of the folder dropdown. This template's name has no bullet and the row is still listed
    // as a template.
    sandbox.write(QStringLiteral("../Volumes/USB/Quorlane4/Classes/Away/CList.txt"),
                  "\"Quorlane\"\r1\r\"Tem5\",\"Away Template\",\"\",\"\",\"\",\"\",\"\",\"Grade6\"\r");
    sandbox.write(QStringLiteral("../Volumes/USB/Quorlane4/Classes/Away/Tem5.stu"), "five\r");
    frmSR1A* w = open();
    pick(w->lstFromClasses, QStringLiteral("Other"));
    // A tick is set before the folder is changed, so there is something for the change to clear.
    w->lstfiles->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w->cmdOKCopyTemplate->isEnabled());
    ASSERT_EQ(w->cbodir->count(), 2);
    w->cbodir->setCurrentIndex(1);
    // The ticks went with the other folder's list.
    EXPECT_FALSE(w->cmdOKCopyTemplate->isEnabled());
    EXPECT_EQ(w->cmdOKCopyTemplate->text(), QStringLiteral("Proceed"));
    EXPECT_EQ(w->cboLinks->count(), 0);
    EXPECT_EQ(items(w->lstFromClasses), QStringList{QStringLiteral("Away")});
    pick(w->lstFromClasses, QStringLiteral("Away"));
    w->lstfiles->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The link was not touched, so the template arrives with the base of its own class, Grade6.
    w->cmdOKCopyTemplate->click();
    EXPECT_EQ(classFile(QStringLiteral("Tem5.stu")), "five\r");
    EXPECT_EQ(classFile(QStringLiteral("CList.txt")),
              "\"Quorlane\"\r1\r\"Tem5\",\"Away Template\",\"\",\"\",\"\",\"\",\"\",\"Grade6\"\r");
    EXPECT_FALSE(w->isVisible());
}

} // namespace

#include "support/keyboardwalk.h"

// From the keyboard alone and with a screen reader: the frame of students from the school's
// master file, and the frame copying templates of another class, a class chosen.
TEST_F(NewStudentWindow, TheSchoolwideFrameIsReachedAndNamed)
{
    sandbox.copyFixture(QStringLiteral("classfolder/Master.dat"), QStringLiteral("Master.dat"));
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    qormod::anons = QStringLiteral("NewStudentOnly-Schoolwide");
    frmSR1A* w = frmSR1A::instance();
    w->show();
    ASSERT_TRUE(w->fraNewFromSchoolwide->isVisible());
    // Choosing a division ticks rows and so enables Proceed. A disabled button cannot take the
    // focus and would not be reached by the keyboard.
    w->cboSelectDiv->setCurrentIndex(1);
    qortest::ExpectFocusShown(w);
    qortest::ExpectKeyboardReachable(w);
    qortest::ExpectReadingOrder(w);
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
}

TEST_F(CopyTemplateFrame, IsReachedAndNamed)
{
    frmSR1A* w = open();
    // Until a class is picked there are no templates to list; the assertion below makes sure the
    // checks meet a filled list.
    pick(w->lstFromClasses, QStringLiteral("Other"));
    ASSERT_GT(w->lstfiles->topLevelItemCount(), 0);
    qortest::ExpectFocusShown(w);
    qortest::ExpectKeyboardReachable(w);
    qortest::ExpectReadingOrder(w);
    qortest::ExpectAccessibleNames(w);
    qortest::ExpectOwnNames(w);
}
