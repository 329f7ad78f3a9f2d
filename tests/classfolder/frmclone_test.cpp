/*
 * Drives the window that makes a new class folder and checks both its controls and the files it
 * leaves. qormod::anon, set before the window is made, picks the mode: 0 clones the open class, 1
 * takes it over without its students, 2 and 22 take the students of the class list file named in
 * qormod::anons. Tests that only look at the controls take instance() and delete it themselves;
 * tests that build a class queue their handlers and expected messages in script first and then
 * call Run(), which returns once the window is done. The intro window that sets anon has its own
 * parameterised tests, and the last tests go through the whole chain of windows from the buttons
 * of frmSR1.
 */
#include "clone_fixture.h"
#include "classfolder/frmclone.h"
#include "classfolder/frmnewclassfrommaster.h"
#include "classfolder/frmnewfolderfrommastermultidiv.h"
#include "classfolder/frmcloneintro.h"
#include "classfolder/frmnewclassoptions.h"
#include "commentbase/frmcb1bimport.h"
#include "printing/frmcustom.h"
#include "classfolder/frmsr1.h"
#include "platform/ui.h"
#include "settings/customprefs.h"
#include "shared/qormod.h"
#include "support/keyboardwalk.h"
#include "support/support.h"
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::FolderItem;

namespace {


TEST_F(FrmCloneTest, CloneModeOpensWithTheStudentsTickedAndProceedOff)
{
    // Set before instance(), since the window takes its title, its students and its visible
    // controls from the mode.
    qormod::anon = 0;
    frmClone* d = frmClone::instance();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Create New Class Folder for New Term - The Clone Option: Room12"));
    EXPECT_EQ(d->lblTitle->text(), QStringLiteral("The Clone Option: Room12"));
    EXPECT_EQ(d->txtNewClass->text(), QStringLiteral("Room12"));
    ASSERT_EQ(d->lstStudents->topLevelItemCount(), 4);
    // Column 1 shows the surname and then the full first name, so the student known as Pete is
    // listed as Peter.
    EXPECT_EQ(d->lstStudents->topLevelItem(2)->text(1), QStringLiteral("Olsen, Peter"));
    EXPECT_EQ(d->lstStudents->topLevelItem(1)->checkState(0), Qt::Unchecked); // the template
    // Four rows, less the template's, which starts unticked.
    EXPECT_EQ(d->lblchecked->text(), QStringLiteral("3 students checked"));
    EXPECT_FALSE(d->cmdOK->isEnabled());
    EXPECT_TRUE(d->lstCb->isHidden());
    EXPECT_TRUE(d->lstNewClass->isHidden());
    EXPECT_EQ(d->lstCb->count(), 2);
    tick(*d, 0, false);
    EXPECT_EQ(d->lblchecked->text(), QStringLiteral("2 students checked"));
    // The first button ticks the students again but not the template, so the count goes back to 3
    // and not to 4. The second button unticks them all.
    QTest::mouseClick(d->cmdStudents(0), Qt::LeftButton);
    EXPECT_EQ(d->lblchecked->text(), QStringLiteral("3 students checked"));
    QTest::mouseClick(d->cmdStudents(1), Qt::LeftButton);
    EXPECT_EQ(d->lblchecked->text(), QStringLiteral("0 students checked"));
    // Taken from instance() and not run modally, the window belongs to the test; left alive it
    // would fail the check in TearDown.
    delete d;
}

TEST_F(FrmCloneTest, TheInstructionsShowWholeAboveTheSteps)
{
    // The mode is read when the window is made, so each round makes a new window and deletes it.
    for (int mode : {0, 1}) {
        qormod::anon = mode;
        frmClone* d = frmClone::instance();
        EXPECT_TRUE(d->lblInstr->text().endsWith(QStringLiteral("will be the same as for the Room12 class."))) << mode;
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut its last line.
        EXPECT_GE(d->lblInstr->height(), d->lblInstr->heightForWidth(d->lblInstr->width())) << mode;
        EXPECT_LT(d->lblInstr->geometry().bottom(), d->lblInstr2->y()) << mode;
        EXPECT_GE(d->lblInstr2->height(), d->lblInstr2->heightForWidth(d->lblInstr2->width())) << mode;
        delete d;
    }
}

// The captions stand where the form puts them unless there their text would be cut: seen in
// clone mode with the comment base list and its caption shown.
TEST_F(FrmCloneTest, LabelsStandAsDesignedUnlessThatWouldCutTheirText)
{
    qormod::anon = 0;
    frmClone* d = frmClone::instance();
    // The field starts with Room12, which is taken. Without a free name the option below would be
    // refused and the comment base list would stay hidden.
    rename(*d, QStringLiteral("Room13"));
    QTest::mouseClick(d->optClone(1), Qt::LeftButton);
    EXPECT_FALSE(d->lblCB->isHidden());
    qortest::SaveScreenshot(d, QStringLiteral("frmClone"));
    struct Case {
        QLabel* label;
        QRect design;
        // True where the text does not fit the design rectangle, so the label has to leave it.
        bool departs;
    };
    // The title's 16 points bold cut the foot of the "p" of "Option" in 20 points of height.
    const Case cases[] = {
        {d->lblNewClass, QRect(69, 299, 120, 18), false},   {d->lblCB, QRect(466, 32, 200, 12), false},
        {d->lblTitle, QRect(6, 2, 421, 20), true},          {d->lblchecked, QRect(199, 255, 200, 16), false},
        {d->lblstudentlist, QRect(197, 32, 200, 12), false},
    };
    for (const Case& c : cases) {
        // The helper returns whether the label left its design rectangle, and that must agree with
        // the table in both directions.
        EXPECT_EQ(qortest::ExpectDesignUnlessCut(c.label, d, c.design), c.departs) << c.label->text().toStdString();
        // A label that must depart only grows downwards, and by no more than it needs.
        EXPECT_EQ(c.label->geometry().topLeft(), c.design.topLeft()) << c.label->text().toStdString();
        EXPECT_EQ(c.label->width(), c.design.width()) << c.label->text().toStdString();
        if (c.departs) {
            // One pixel less must cut the text, which shows that the height is the smallest that
            // works. This changes the label, so it comes after the geometry checks.
            c.label->resize(c.label->width(), c.label->height() - 1);
            EXPECT_FALSE(qortest::TextWhole(c.label)) << c.label->text().toStdString();
        }
    }
    delete d;
}

// Tab goes in reading order: from the name to the first option, and on to Proceed before
// Cancel once an option is chosen.
TEST_F(FrmCloneTest, TabGoesFromTheNameToTheFirstOptionThenProceedThenCancel)
{
    qormod::anon = 0;
    frmClone* d = frmClone::instance();
    d->show();
    // Keyboard focus moves only in an active window, so the window must be on screen and active
    // before the first Tab.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    QApplication::setActiveWindow(d);
    rename(*d, QStringLiteral("Room13"));
    d->txtNewClass->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(d->txtNewClass, Qt::Key_Tab);
    // With no option chosen yet, Tab lands on the first of them.
    ASSERT_EQ(QApplication::focusWidget(), d->optClone(0));
    QTest::keyClick(d->optClone(0), Qt::Key_Space);
    ASSERT_TRUE(d->optClone(0)->isChecked());
    ASSERT_TRUE(d->cmdOK->isEnabled());
    // Back to the name, so that the walk starts there. Proceed can be reached this time because
    // the option just chosen has enabled it.
    d->txtNewClass->setFocus(Qt::MouseFocusReason);
    const QList<QWidget*> reached = qortest::TabWalk(d).reached;
    // The second and third options do not appear between the first and Proceed: the group of
    // options is a single Tab stop, at the one that is chosen.
    EXPECT_EQ(reached.mid(0, 4), (QList<QWidget*>{d->txtNewClass, d->optClone(0), d->cmdOK, d->cmdCancel}));
    qortest::ExpectReadingOrder(d);
    delete d;
}

TEST_F(FrmCloneTest, TheNameTakesOnlyLettersDigitsAndBlanks)
{
    qormod::anon = 0;
    frmClone* d = frmClone::instance();
    d->show();
    // Tries the ends of the accepted ranges: z, Z, 0, 9, a and A stay. The slash and the colon
    // stand just before 0 and just after 9 in ASCII, so a digit range one too wide would let them
    // in.
    rename(*d, QStringLiteral("zZ09 -_./:aA"));
    EXPECT_EQ(d->txtNewClass->text(), QStringLiteral("zZ09 aA"));
    // No option is chosen yet, so Return in the name field must not close the window.
    QTest::keyClick(d->txtNewClass, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    // Thirty characters are typed and the first 26 are kept; the last four are dropped.
    rename(*d, QStringLiteral("A23456789012345678901234567890"));
    EXPECT_EQ(d->txtNewClass->text(), QStringLiteral("A2345678901234567890123456"));
    // Command keys stay with the field: select all, then typing replaces the name.
    QTest::keyClick(d->txtNewClass, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d->txtNewClass, QStringLiteral("Term2"));
    EXPECT_EQ(d->txtNewClass->text(), QStringLiteral("Term2"));
    // Emptying the name clears the option and Proceed.
    QTest::mouseClick(d->optClone(0), Qt::LeftButton);
    EXPECT_TRUE(d->cmdOK->isEnabled());
    // Cleared from code and not by keys: the window has to follow the change of text, however it
    // comes about.
    d->txtNewClass->clear();
    EXPECT_FALSE(d->cmdOK->isEnabled());
    EXPECT_FALSE(d->optClone(0)->isChecked());
    EXPECT_EQ(d->lblInstr2->text(), QStringLiteral("You must first enter a name for the new Class folder."));
    QTest::keyClick(d->txtNewClass, Qt::Key_Escape);
    // No modal loop runs here, so the deletion that Escape asks for happens only when this event
    // is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmClone::exists());
}

// The name is checked when an option is clicked, before Proceed can be used; a taken name undoes
// the choice along with the text.
TEST_F(FrmCloneTest, AnOptionWithATakenNameEmptiesIt)
{
    qormod::anon = 0;
    script.onModal<frmClone>([](frmClone& d) {
        // Differs from Room12 in case and in its outer blanks, and still counts as the same name.
        rename(d, QStringLiteral(" room12 "));
        QTest::mouseClick(d.optClone(1), Qt::LeftButton);
        EXPECT_EQ(d.txtNewClass->text(), QString());
        EXPECT_FALSE(d.optClone(1)->isChecked());
        EXPECT_TRUE(d.lstCb->isHidden());
        EXPECT_FALSE(d.cmdOK->isEnabled());
    });
    // The message quotes the name as it was typed, so its blanks show: two before the name and one
    // before the full stop.
    script.expectMsgBox(QStringLiteral("There is already a class named  room12 ."));
    frmClone::Run();
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
}

TEST_F(FrmCloneTest, OneCommentBaseForTheClassThroughTheControls)
{
    qormod::anon = 0;
    script.onModal<frmClone>([](frmClone& d) {
        rename(d, QStringLiteral("Room12 T2"));
        QTest::mouseClick(d.optClone(1), Qt::LeftButton);
        EXPECT_TRUE(d.lstCb->isVisible());
        EXPECT_EQ(d.txtNewCb2->text(), QStringLiteral("Not Chosen"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // Once the option has accepted the name the field is locked, so the name that was checked
        // is the name that gets built.
        EXPECT_FALSE(d.txtNewClass->isEnabled());
        pick(d, QStringLiteral("Grade 4"));
        // A second pick replaces the first, so the class is linked to Other.
        pick(d, QStringLiteral("Other"));
        EXPECT_EQ(d.txtNewCb2->text(), QStringLiteral("Other"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    frmClone::Run();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(classItems(), (QStringList{QStringLiteral("Room12"), QStringLiteral("Room12 T2")}));
    // Seventeen characters reach from the quoted name (13) over a carriage return, the 9 and
    // another carriage return to the opening quote of the next field.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12 T2/10234567.stu")).left(17), "\"Amy Lefevre\"\r9\r\"");
    // Cloning leaves the old class open; the modes that start from a class list file open the new
    // one instead.
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Room12"));
}

// With the third option Proceed does not finish the job: it begins the questions, one for each
// ticked student in list order, and the answer for the last student closes the window.
TEST_F(FrmCloneTest, ACommentBaseForEachStudentInTurn)
{
    qormod::anon = 0;
    script.onModal<frmClone>([this](frmClone& d) {
        rename(d, QStringLiteral("Next"));
        // Leaves Amy Lefevre and Zoe Brown ticked, so two questions follow and Pete Olsen is
        // passed over.
        tick(d, 2, false);
        QTest::mouseClick(d.optClone(2), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_EQ(d.lblInstr2->text(), QStringLiteral("Select a Comment Base to be linked with:\nAmy Lefevre"));
        EXPECT_TRUE(d.lstNewClass->isVisible());
        EXPECT_TRUE(d.optClone(0)->isHidden());
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // Built out of sight until the last student is linked.
        EXPECT_FALSE(classItems().contains(QStringLiteral("Next")));
        pick(d, QStringLiteral("Other"));
        EXPECT_EQ(d.lstNewClass->item(0)->text(), QStringLiteral("Amy Lefevre  -  Other"));
        EXPECT_EQ(d.lblInstr2->text(), QStringLiteral("Select a Comment Base to be linked with:\nZoe Brown"));
        // The same comment base may be picked again: this answer is for Zoe Brown, and being the
        // last it completes the class.
        pick(d, QStringLiteral("Other"));
        EXPECT_FALSE(d.isVisible());
    });
    frmClone::Run();
    EXPECT_EQ(classItems(), (QStringList{QStringLiteral("Next"), QStringLiteral("Room12")}));
    // Counted with its quotes, so only a whole field matches: one for each of the two students.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Next/CList.txt")).count("\"Other\""), 2);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Next/Term1.txt")));
    // No report file is made for the student left unticked.
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Classes/Next/55512345.stu")));
}

TEST_F(FrmCloneTest, CancelWhileAskingRemovesOnlyTheHalfBuiltClass)
{
    qormod::anon = 0;
    // Spoils Other and leaves Grade 4 whole, so the same question can first be refused and then
    // answered.
    QFile::remove(qormod::CommentsPath + QStringLiteral("/Other/Topics.txt"));
    script.onModal<frmClone>([this](frmClone& d) {
        rename(d, QStringLiteral("Next"));
        QTest::mouseClick(d.optClone(2), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // A comment base without its topics file is not taken.
        pick(d, QStringLiteral("Other"));
        // The refused pick adds no row and does not move on: the question is still about Amy
        // Lefevre.
        EXPECT_EQ(d.lstNewClass->count(), 0);
        EXPECT_EQ(d.lblInstr2->text(), QStringLiteral("Select a Comment Base to be linked with:\nAmy Lefevre"));
        pick(d, QStringLiteral("Grade 4"));
        EXPECT_EQ(d.lstNewClass->count(), 1);
        EXPECT_EQ(classItems().size(), 2); // the class and the hidden build
        // Cancelled with one student linked and two still to ask about, so there is a partly built
        // class to remove.
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    script.expectMsgBox(QStringLiteral("File Error ... Can't find Comment Base topics file"));
    frmClone::Run();
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12/CList.txt")),
              qortest::readAll(qormod::ClassPath + QStringLiteral("/Room12/CList.txt")));
}

TEST_F(FrmCloneTest, EscapeWhileAskingRemovesOnlyTheHalfBuiltClass)
{
    qormod::anon = 0;
    script.onModal<frmClone>([this](frmClone& d) {
        rename(d, QStringLiteral("Next"));
        QTest::mouseClick(d.optClone(2), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        pick(d, QStringLiteral("Grade 4"));
        // The hidden build is there beside Room12 before Escape, so its absence at the end means
        // it was removed.
        EXPECT_EQ(classItems().size(), 2);
        // Sent to the list and not to the window: Escape has to work from the control the user has
        // just been clicking in.
        QTest::keyClick(d.lstCb, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    frmClone::Run();
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
}

TEST_F(FrmCloneTest, EachStudentNeedsATickedStudent)
{
    qormod::anon = 0;
    script.onModal<frmClone>([](frmClone& d) {
        rename(d, QStringLiteral("Next"));
        // Unticks everyone. The option can still be chosen; it is Proceed that refuses.
        QTest::mouseClick(d.cmdStudents(1), Qt::LeftButton);
        QTest::mouseClick(d.optClone(2), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The refusal comes before a name is taken over into NuName, and the window stays open for
        // another try.
        EXPECT_TRUE(d.NuName.isEmpty());
    });
    script.expectMsgBox(
        QStringLiteral("No student is checked. Check the students for whom you wish files to be created."));
    frmClone::Run();
    EXPECT_EQ(classItems(), QStringList{QStringLiteral("Room12")});
}

// There are no options to choose in this mode, so Proceed is on from the start and the open class
// alone supplies what is copied.
TEST_F(FrmCloneTest, TemplateModeNeedsOnlyAName)
{
    qormod::anon = 1;
    script.onModal<frmClone>([](frmClone& d) {
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_TRUE(d.optClone(0)->isHidden());
        EXPECT_TRUE(d.lstStudents->isHidden());
        // The list is filled although it is hidden.
        EXPECT_EQ(d.lstStudents->topLevelItemCount(), 4);
        rename(d, QStringLiteral("Room12 Next"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    frmClone::Run();
    // Just the heading and a count of 0: the new class starts without students.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Room12 Next/CList.txt")), "\"Quorlane\"\r0\r");
    // The term file keeps its three EndStudent marks even though the class list names nobody.
    EXPECT_EQ(qortest::readAll(qormod::ClassPath + QStringLiteral("/Room12 Next/Term1.txt")).count("EndStudent"), 3);
}

TEST_F(FrmCloneTest, AClassListOfAnotherKindIsNotShown)
{
    // The heading is Quorlane3 where a list that can be loaded has Quorlane; the heading decides,
    // before the count is of interest.
    sandbox.write(QStringLiteral("Clist/old.txt"), "\"Quorlane3\"\r0\r");
    qormod::anons = qormod::CListPath + QStringLiteral("/old.txt");
    qormod::anon = 2;
    // Only a message is scripted and no window handler, since the clone window must not come up at
    // all.
    script.expectMsgBox(QStringLiteral(
        "This class was created with an earlier version of Quorlane.  It cannot be loaded into Quorlane 4."));
    frmClone::Run();
    EXPECT_TRUE(script.done());
    // Still the four of Room12: the refused file, with its count of 0, has not replaced the
    // students already loaded.
    EXPECT_EQ(qormod::StudentCount, 4);
}

TEST_F(FrmCloneTest, ADivisionOfTheSchoolwideFileBecomesTheOpenClass)
{
    // The heading, the number of students, then one record of eight quoted fields for each. The
    // last field is the student's comment base, empty until the window fills it in.
    sandbox.write(QStringLiteral("Clist/temp.txt"), "\"Quorlane\"\r2\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r"
                                                    "\"B2\",\"Bo\",\"Bea\",\"Bea\",\"F\",\"4\",\"\",\"\"\r");
    qormod::anons = qormod::CListPath + QStringLiteral("/temp.txt");
    // The window turns 22 into 2 while it runs, as the check after Run() shows, so code that runs
    // later sees an ordinary class list mode.
    qormod::anon = 22;
    qormod::CustomDivision = QStringLiteral("12");
    qormod::CustomTeacher = QStringLiteral("SMITH");
    // The suggested name depends on the date, so the expected one is worked out here by the same
    // function instead of being written out.
    const QString name = newclass::SuggestedName(QStringLiteral("12"), QStringLiteral("SMITH"), QString(),
                                                 QDate::currentDate());
    script.onModal<frmClone>([&name](frmClone& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Create a New Class Based on a Class List File"));
        EXPECT_EQ(d.txtNewClass->text(), name);
        EXPECT_TRUE(d.optClone(0)->isHidden());
        // Both students of the file are ticked; a list file has no template row to leave out.
        EXPECT_EQ(d.lblchecked->text(), QStringLiteral("2 students checked"));
        QTest::mouseClick(d.optClone(1), Qt::LeftButton);
        pick(d, QStringLiteral("Grade 4"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    frmClone::Run();
    EXPECT_EQ(qormod::anon, 2);
    // Unlike a clone of the open class, a class made from a list becomes the open class.
    EXPECT_EQ(qormod::QorClass, name);
    // The records are as in temp.txt except for the eighth field, which now names the chosen
    // comment base for both students.
    EXPECT_EQ(qortest::readAll(qormod::ClassPath + QStringLiteral("/") + name + QStringLiteral("/CList.txt")),
              "\"Quorlane\"\r2\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Grade 4\"\r"
              "\"B2\",\"Bo\",\"Bea\",\"Bea\",\"F\",\"4\",\"\",\"Grade 4\"\r");
}

// One way of leaving the intro window, with the value it must leave in qormod::anon.
struct IntroCase {
    // Used as the test's name, so it may hold only letters, digits and underscores, and no two
    // cases may share one.
    const char* name;
    std::function<void(frmCloneIntro&)> drive;
    // 0 goes on with cloning, 1 with the template, and 99 means that the user backed out.
    int answer;
};

// The intro window only sets globals, so these tests do without the class files of FrmCloneTest
// and make their own sandbox and script.
class FrmCloneIntroTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(FrmCloneIntroTest, LeavesTheChoice)
{
    qortest::Sandbox sandbox;
    qortest::DialogScript script;
    qormod::ResetState();
    qormod::QorClass = QStringLiteral("Room12");
    qormod::anon = 0;
    script.onModal<frmCloneIntro>([](frmCloneIntro& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("A New Class Folder for a New Term"));
        EXPECT_EQ(d.lblT->text(), QStringLiteral("Create a New Class Folder for a New Term: Room12"));
        // The clone option is chosen from the start, so Proceed without a choice answers 0.
        EXPECT_TRUE(d.optClone(0)->isChecked());
        GetParam().drive(d);
    });
    platform::ShowModal(*frmCloneIntro::instance());
    EXPECT_EQ(qormod::anon, GetParam().answer);
    // The window leaves its explanation in anons. In the class list modes the same global holds a
    // file path, so it has to be set again before those are used.
    EXPECT_TRUE(qormod::anons.startsWith(QStringLiteral("To start a new term Quorlane will:\r     1. Create")));
    EXPECT_FALSE(frmCloneIntro::exists());
    qormod::ResetState();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrmCloneIntroTest,
    ::testing::Values(IntroCase{"Proceed", [](frmCloneIntro& d) { QTest::mouseClick(d.cmdProceed(0), Qt::LeftButton); }, 0},
                      IntroCase{"Template",
                                [](frmCloneIntro& d) {
                                    QTest::mouseClick(d.optClone(1), Qt::LeftButton);
                                    QTest::mouseClick(d.cmdProceed(0), Qt::LeftButton);
                                },
                                1},
                      IntroCase{"Cancel",
                                [](frmCloneIntro& d) {
                                    // The template is chosen first, so 99 shows that Cancel
                                    // overrides the chosen option and does not hand on its 1.
                                    QTest::mouseClick(d.optClone(1), Qt::LeftButton);
                                    QTest::mouseClick(d.cmdProceed(1), Qt::LeftButton);
                                },
                                99},
                      IntroCase{"Escape", [](frmCloneIntro& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 99},
                      // Return on an option proceeds with it; on a button it presses that button.
                      IntroCase{"ReturnOnTheTemplateOption",
                                [](frmCloneIntro& d) {
                                    // Focus is given only within an active window, and Return acts
                                    // according to the control that has the focus.
                                    QApplication::setActiveWindow(&d);
                                    d.optClone(1)->setFocus(Qt::TabFocusReason);
                                    // Space chooses the option; Return then proceeds with it.
                                    QTest::keyClick(d.optClone(1), Qt::Key_Space);
                                    QTest::keyClick(d.optClone(1), Qt::Key_Return);
                                },
                                1},
                      IntroCase{"ReturnOnCancel",
                                [](frmCloneIntro& d) {
                                    QApplication::setActiveWindow(&d);
                                    d.cmdProceed(1)->setFocus(Qt::TabFocusReason);
                                    // If Return went on with the chosen option here, the answer
                                    // would be 0, the option set at the start.
                                    QTest::keyClick(d.cmdProceed(1), Qt::Key_Return);
                                },
                                99}),
    [](const ::testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.name); });

TEST_F(FrmCloneTest, NewTermFromTheClassFolderWindow)
{
    qormod::DefClassPath = qormod::ClassPath;
    qormod::QorProfile = qormod::New<profile>();
    // Nothing is open at the start, so it must be the click on the row that opens Room12.
    qormod::QorClass.clear();
    frmSR1* w = frmSR1::instance();
    w->show();
    const QList<QListWidgetItem*> row = w->lstFolders->findItems(QStringLiteral("Room12"), Qt::MatchExactly);
    ASSERT_EQ(row.size(), 1);
    QTest::mouseClick(w->lstFolders->viewport(), Qt::LeftButton, {}, w->lstFolders->visualItemRect(row.first()).center());
    ASSERT_EQ(qormod::QorClass, QStringLiteral("Room12"));
    // Both handlers are queued before the button is clicked, in the order the windows come up,
    // because the click returns only after the last window has closed.
    script.onModal<frmCloneIntro>([](frmCloneIntro& d) { QTest::mouseClick(d.cmdProceed(0), Qt::LeftButton); });
    script.onModal<frmClone>([](frmClone& d) {
        rename(d, QStringLiteral("Room12 T2"));
        QTest::mouseClick(d.optClone(0), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdClone, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    // Room12 and the new class: the list must have been filled again after the clone window
    // closed.
    EXPECT_EQ(w->lstFolders->count(), 2);
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Room12 T2/77700001.stu")));
    delete w;
}

} // namespace

namespace {

// New Class, option 2: a class list file of the program folder's data tree becomes a class,
// then its custom settings are asked for.
TEST_F(FrmCloneTest, NewClassFromAClassListFileThroughTheClassFolderWindow)
{
    qormod::DefClassPath = qormod::ClassPath;
    qormod::DefClistPath = qormod::CListPath;
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorClass.clear();
    sandbox.write(QStringLiteral("Clist/Grade 4 list.txt"),
                  "\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    frmSR1* w = frmSR1::instance();
    w->show();
    // From January to July the program first asks a question about the date. It is scripted only
    // in those months, so the test gives the same result all year round.
    if (QDate::currentDate().month() < 8)
        script.expectMessageDialog(QStringLiteral("It's "), platform::MessageDialog::Button::Action, true);
    // The handlers stand in the order of the windows: the options, the choice of file, the clone
    // window and the custom settings.
    script.onModal<frmNewClassOptions>([](frmNewClassOptions& d) {
        // Options count from 0, so this is the second one.
        QTest::mouseClick(d.optNewClass(1), Qt::LeftButton);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmCB1BImport>([](frmCB1BImport& d) {
        // Files are listed without their .txt ending.
        const QList<QListWidgetItem*> rows = d.lstCB->findItems(QStringLiteral("Grade 4 list"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        d.lstCB->setCurrentItem(rows.first());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmClone>([](frmClone& d) {
        EXPECT_EQ(d.lstStudents->topLevelItem(0)->text(1), QStringLiteral("Ray, Al"));
        // Typed without clearing the field first: in this mode no name is proposed.
        QTest::keyClicks(d.txtNewClass, QStringLiteral("Grade 4"));
        QTest::mouseClick(d.optClone(1), Qt::LeftButton);
        pick(d, QStringLiteral("Other"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    script.onModal<frmCustom>([](frmCustom& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Now enter the custom settings for this new class"));
        // The class is already made when its settings are asked for, so cancelling here does not
        // undo it, as the checks below show.
        d.cmdCancel->click();
    });
    QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::QorClass, QStringLiteral("Grade 4"));
    // Only the empty last field has changed; it now holds the comment base that was picked.
    EXPECT_EQ(sandbox.read(QStringLiteral("Classes/Grade 4/CList.txt")),
              "\"Quorlane\"\r1\r\"A1\",\"Ray\",\"Al\",\"Al\",\"M\",\"4\",\"\",\"Other\"\r");
    EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/Grade 4/A1.stu")));
    EXPECT_EQ(w->lstFolders->count(), 2);
    delete w;
}

// New Class, options 3 and 4: the students of the schoolwide master file become a class.
TEST_F(FrmCloneTest, NewClassFromOneOrSeveralDivisionsOfTheMasterFile)
{
    qormod::DefClassPath = qormod::ClassPath;
    qormod::QorProfile = qormod::New<profile>();
    qormod::District = QStringLiteral("hrna");
    qormod::DistrictMasterFile = QStringLiteral("Master.dat");
    // In these records the first field is the division and the seventh becomes the name of the
    // student's report file: 4B gives B1234.stu and 5C gives B1240.stu.
    sandbox.write(QStringLiteral("Master.dat"), "4B,LEE,ANNA,ANNIE,F,04,B1234,987,Mrs Lee,12\r\n"
                                                "5C,ROY,AL,AL,M,05,B1240,990,Mr Brown,14\r\n");
    struct Case {
        int option;
        const char* name; // empty: the name proposed from the division and its teacher
    };
    // The second round finds the class of the first still in the folder, so the list is compared
    // with its count at the start of the round and not with a fixed number.
    for (const Case c : {Case{2, ""}, Case{3, "Mixed 45"}}) {
        // Making a class leaves it open, so each round closes it again to start from the same
        // state.
        qormod::QorClass.clear();
        frmSR1* w = frmSR1::instance();
        w->show();
        const int before = w->lstFolders->count();
        if (QDate::currentDate().month() < 8)
            script.expectMessageDialog(QStringLiteral("It's "), platform::MessageDialog::Button::Action, true);
        script.onModal<frmNewClassOptions>([&c](frmNewClassOptions& d) {
            QTest::mouseClick(d.optNewClass(c.option), Qt::LeftButton);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        // Option 2 takes the one division selected in a list, option 3 the rows that are ticked.
        if (c.option == 2) {
            script.onModal<frmNewClassFromMaster>([](frmNewClassFromMaster& d) {
                d.lstDiv->setCurrentRow(0);
                d.cmdSave->click();
            });
        } else {
            script.onModal<frmNewFolderFromMasterMultiDiv>([](frmNewFolderFromMasterMultiDiv& d) {
                d.lstMaster->topLevelItem(0)->setCheckState(0, Qt::Checked);
                d.lstMaster->topLevelItem(1)->setCheckState(0, Qt::Checked);
                d.cmdSave->click();
            });
        }
        // Filled in by the handler while the button click below is running, so it is read only
        // after that click returns.
        QString made;
        script.onModal<frmClone>([&c, &made](frmClone& d) {
            // An empty name keeps the one proposed. Only its beginning is checked, since the
            // suggested name also depends on the date.
            if (*c.name)
                QTest::keyClicks(d.txtNewClass, QString::fromLatin1(c.name));
            else
                EXPECT_TRUE(d.txtNewClass->text().startsWith(QStringLiteral("Div4B T"))) << d.txtNewClass->text().toStdString();
            made = d.txtNewClass->text();
            QTest::mouseClick(d.optClone(1), Qt::LeftButton);
            pick(d, QStringLiteral("Other"));
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        script.onModal<frmCustom>([](frmCustom& d) { d.cmdCancel->click(); });
        QTest::mouseClick(w->cmdNewClass, Qt::LeftButton);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(w->lstFolders->count(), before + 1);
        // Division 4B is taken in both rounds, so its student has a file each time.
        EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/") + made + QStringLiteral("/B1234.stu"))) << c.option;
        // The student of 5C belongs only to the class made from both divisions.
        EXPECT_EQ(sandbox.exists(QStringLiteral("Classes/") + made + QStringLiteral("/B1240.stu")), c.option == 3);
        // Deleted within the loop, so the next round gets a new window that reads the class folder
        // afresh.
        delete w;
    }
}

} // namespace
