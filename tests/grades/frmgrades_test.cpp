/*
 * Drives the grade window as a teacher does, with keys and clicks on its fields and buttons, and
 * checks the fields, title, status line and stored grade records. Settings such as District,
 * CustomTerm and CustomDefault are put in the qormod globals before the window opens, because its
 * layout and the marks it takes follow them. Dialogs are scripted before the action that raises
 * them. There is one window at a time, reached through frmgrades::instance(); g is set anew at
 * each opening, and after a close the tests ask frmgrades::exists() instead of using g.
 */
#include "grades/frmgrades.h"
#include "grades/frmgradesold.h"
#include "grades_fixture.h"
#include "gradewindow_keys.h"
#include "platform/ui.h"
#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"
#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace grades;
using namespace gradestest;

namespace {

class WindowTest : public GradesClass {
protected:
    // Closes a window that a test left open, for instance after a failed check. The flag is set
    // before Close so that typed grades are dropped without a question or a save, and pending
    // events run while the fixture's files and settings are still in place.
    void TearDown() override
    {
        if (frmgrades::exists()) {
            frmgrades::instance()->sheet.leaveWithoutSaving = true;
            frmgrades::instance()->Close();
        }
        QApplication::processEvents();
        GradesClass::TearDown();
    }

    // The sheet beside an opener, as the report window's grades button shows it.
    frmgrades* openBeside()
    {
        // Starting well away from the left edge lets a test see that ShowBeside moves the opener.
        opener.setGeometry(300, 200, 400, 300);
        opener.show();
        frmgrades::ShowBeside(&opener);
        // Each opening may make a new window, so the pointer is fetched again every time.
        g = frmgrades::instance();
        return g;
    }
    // The sheet active with the focus in a field.
    void focus(Cell c)
    {
        // A field reports focus only in the active window, so the window is activated first and
        // the events are run before the check. The ASSERT leaves this helper alone; the calling
        // test goes on after a failure.
        QApplication::setActiveWindow(g);
        g->Field(c)->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(g->Field(c)->hasFocus());
    }
    // The key goes straight to the named field whether or not it has the focus, so tests can keep
    // sending to one field after the focus has moved.
    void key(Cell c, Qt::Key k) { QTest::keyClick(g->Field(c), k); }
    void type(Cell c, const char* text) { QTest::keyClicks(g->Field(c), QString::fromLatin1(text)); }
    QString text(Cell c) const { return g->Field(c)->text(); }
    bool focused(Cell c) const { return g->Field(c)->hasFocus(); }

    QWidget opener;
    frmgrades* g = nullptr;
};

TEST_F(WindowTest, OpensBesideItsOpenerWhichStaysUsable)
{
    openBeside();
    // The opener stood at x 300; it is moved to the left edge to make room for the sheet.
    EXPECT_EQ(opener.x(), 0);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(g->isModal());
    EXPECT_EQ(g->parentWidget(), &opener);
    // In Qt right() is the last column inside the frame, so the next free one is right() + 1.
    EXPECT_EQ(g->x(), opener.frameGeometry().right() + 1);
    // The class comes first, so the narrow window shows it.
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Grades for Class: Div 3 (AutoSave): Adams, Xena"));
    EXPECT_EQ(g->size(), QSize(513, 537));
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Adams, Xena"));
    // The list is filled with the class although it is kept hidden.
    EXPECT_EQ(g->lstStudents->count(), 3);
    EXPECT_FALSE(g->lstStudents->isVisible());
    EXPECT_EQ(text({ T1Grade, 1 }), QStringLiteral("A"));
    EXPECT_TRUE(qormod::GradesOpen);
    EXPECT_EQ(g->lblSubject(2)->text(), QStringLiteral("Science"));
    EXPECT_FALSE(g->lblSubject(6)->isVisible());
    EXPECT_FALSE(g->Field({ Final, 6 })->isVisible());
    EXPECT_FALSE(g->cmdHelp->isVisible());
    // Efforts are single letters or digits, while grades can take two characters, such as C+ or
    // NM.
    EXPECT_EQ(g->Field({ T2Effort, 14 })->maxLength(), 1);
    EXPECT_EQ(g->Field({ T2Grade, 14 })->maxLength(), 2);

    opener.move(40, 60);
    // The sheet follows only once the opener's move has been handled.
    QApplication::processEvents();
    EXPECT_EQ(g->x(), opener.frameGeometry().right() + 1) << "kept beside its opener";

    // Another window closes it before its own action: the grades are stored and saved.
    type({ T1Grade, 4 }, "b");
    frmgrades::CloseIfOpen();
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_FALSE(qormod::GradesOpen);
    // The first 162 characters are one whole record, that of Adams. The typed b is stored as B
    // beside the marks already there.
    EXPECT_EQ(grades().left(162),
              Record("10000002", { { T1Grade, 1, "A" }, { T1Grade, 4, "B" }, { T1Effort, 1, "G" }, { Final, 5, "C+" } }));
    frmgrades::CloseIfOpen(); // nothing open: builds nothing
    EXPECT_FALSE(frmgrades::exists());
}

TEST_F(WindowTest, ATemplateTakesTheLegacyWindow)
{
    qormod::Tem = true;
    // Scripted before ShowBeside, which with Tem set shows the old window modally and returns only
    // after the click on Done has closed it.
    script.onModal<frmgradesOLD>([](frmgradesOLD& d) { QTest::mouseClick(d.cmdDone, Qt::LeftButton); });
    frmgrades::ShowBeside(&opener);
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_FALSE(frmgradesOLD::exists());
    EXPECT_FALSE(qormod::GradesOpen);
}

TEST_F(WindowTest, TypingIsCheckedAndShortcutKeysGiveCodes)
{
    qormod::District = QStringLiteral("westhaven");
    openBeside();
    focus({ T1Grade, 2 });
    type({ T1Grade, 2 }, "b");
    // A small letter is raised to a capital, and the cursor stays behind it, ready for a second
    // character.
    EXPECT_EQ(text({ T1Grade, 2 }), QStringLiteral("B"));
    EXPECT_EQ(g->Field({ T1Grade, 2 })->cursorPosition(), 1);
    g->Field({ T1Grade, 3 })->clear();
    type({ T1Grade, 3 }, "w");
    EXPECT_EQ(text({ T1Grade, 3 }), QString()) << "not a Westhaven grade";
    // One key can stand for a whole code in a grade field: s gives SG, 8 gives * and = gives C+.
    // In an effort field the same s stays S, as checked further down.
    type({ T1Grade, 3 }, "s");
    EXPECT_EQ(text({ T1Grade, 3 }), QStringLiteral("SG"));
    type({ T1Grade, 4 }, "8");
    EXPECT_EQ(text({ T1Grade, 4 }), QStringLiteral("*")) << "the 8 itself is not typed";
    type({ T1Grade, 5 }, "=");
    EXPECT_EQ(text({ T1Grade, 5 }), QStringLiteral("C+"));
    // The n is first expanded to NM, which a final grade does not allow, so the message names NM
    // and the field ends up empty.
    script.expectMsgBox(QStringLiteral("You cannot give 'NM' as a Final Grade."));
    type({ Final, 1 }, "n");
    EXPECT_EQ(text({ Final, 1 }), QString());
    EXPECT_EQ(script.messages().size(), 1) << "shown once";
    type({ T1Effort, 2 }, "x");
    EXPECT_EQ(text({ T1Effort, 2 }), QString());
    type({ T1Effort, 2 }, "s");
    EXPECT_EQ(text({ T1Effort, 2 }), QStringLiteral("S"));
    // The sheet keeps its own copy of each mark, and this shows that typing reaches it as well as
    // the field.
    EXPECT_EQ(g->sheet.field({ T1Effort, 2 }), QStringLiteral("S"));
}

TEST_F(WindowTest, PellowFNeedsAnEarlierI)
{
    qormod::District = QStringLiteral("pellow");
    openBeside();
    script.expectMsgBox(QStringLiteral("You cannot give an 'F' in term 1, because you must first give an 'I'"));
    type({ T1Grade, 2 }, "f");
    EXPECT_EQ(text({ T1Grade, 2 }), QString());
    type({ T1Grade, 2 }, "i");
    type({ T2Grade, 2 }, "f");
    EXPECT_EQ(text({ T2Grade, 2 }), QStringLiteral("F"));
    // Efforts in this district can be digits, where the default marks are G, S and N.
    type({ T1Effort, 2 }, "4");
    EXPECT_EQ(text({ T1Effort, 2 }), QStringLiteral("4"));
}

TEST_F(WindowTest, ReturnMovesTheFocusAndAMoveKeepsTheKindOfField)
{
    qormod::CustomTerm = QStringLiteral("2");
    openBeside();
    focus({ T2Grade, 3 });
    // Return goes from a grade to its effort mark, and from the effort to the next subject's
    // grade, staying in the term: row 3 grade, row 3 effort, row 4 grade.
    key({ T2Grade, 3 }, Qt::Key_Return);
    EXPECT_TRUE(focused({ T2Effort, 3 }));
    key({ T2Effort, 3 }, Qt::Key_Enter);
    EXPECT_TRUE(focused({ T2Grade, 4 }));
    focus({ T1Effort, 2 });
    key({ T1Effort, 2 }, Qt::Key_Return);
    EXPECT_TRUE(focused({ T1Grade, 3 }));
    focus({ Final, 5 });
    // Five subjects are in use, so row 5 is the last. The final grades belong to term 3, whose
    // grade field in row 1 comes next.
    key({ Final, 5 }, Qt::Key_Return);
    EXPECT_TRUE(focused({ T3Grade, 1 })) << "after the last subject row, back to row 1";

    focus({ T1Effort, 4 });
    // Page Up goes forward through the class, from Adams to Brown. The focus was in a term 1
    // effort field and lands in term 2's, because CustomTerm is 2.
    key({ T1Effort, 4 }, Qt::Key_PageUp);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Brown, Bo"));
    EXPECT_TRUE(focused({ T2Effort, 4 })) << "the current term's effort field of the same row";
}

TEST_F(WindowTest, NavigationKeysAndButtons)
{
    openBeside();
    focus({ T1Grade, 1 });
    // Page Down goes back and Page Up forward, and both wrap around at the ends of the class. Home
    // and End go to the first and last student.
    key({ T1Grade, 1 }, Qt::Key_PageDown);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Zane, Yves")) << "Page Down on the first shows the last";
    key({ T1Grade, 1 }, Qt::Key_PageUp);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Adams, Xena")) << "Page Up on the last shows the first";
    key({ T1Grade, 1 }, Qt::Key_End);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Zane, Yves"));
    EXPECT_EQ(text({ T2Grade, 2 }), QStringLiteral("B"));
    key({ T1Grade, 1 }, Qt::Key_Home);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Adams, Xena"));
    // The buttons by index are first (0), previous (1), next (2) and last (3). The clicks run from
    // Adams to Brown, Zane, Brown and back to Adams.
    QTest::mouseClick(g->CMDdir(2), Qt::LeftButton);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Brown, Bo"));
    QTest::mouseClick(g->CMDdir(3), Qt::LeftButton);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Zane, Yves"));
    QTest::mouseClick(g->CMDdir(1), Qt::LeftButton);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Brown, Bo"));
    QTest::mouseClick(g->CMDdir(0), Qt::LeftButton);
    EXPECT_EQ(g->lblStudentName->text(), QStringLiteral("Adams, Xena"));
}

// The title names the student whose grades are shown, and a screen reader is told when Page
// Down or Page Up changes it.
TEST_F(WindowTest, TheTitleNamesTheStudentAndPageKeysTellTheChange)
{
    openBeside();
    focus({ T1Grade, 1 });
    // Created after the opening and the focus change, so it holds only what the page key causes.
    qortest::SpokenEvents spoken;
    key({ T1Grade, 1 }, Qt::Key_PageDown);
    EXPECT_TRUE(g->windowTitle().endsWith(QStringLiteral("(AutoSave): Zane, Yves")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(g)->text(QAccessible::Name), g->windowTitle());
    EXPECT_FALSE(spoken.Of(QAccessible::NameChanged, g).isEmpty());
    EXPECT_EQ(spoken.Notices(), QStringList{"Zane, Yves"}) << "a reader drops a change of name: the student is spoken";
    // Cleared so that the second move is judged by its own events, not by those of the first.
    spoken.Clear();
    key({ T1Grade, 1 }, Qt::Key_PageUp);
    EXPECT_TRUE(g->windowTitle().endsWith(QStringLiteral("(AutoSave): Adams, Xena")));
    EXPECT_FALSE(spoken.Of(QAccessible::NameChanged, g).isEmpty());
    EXPECT_EQ(spoken.Notices(), QStringList{"Adams, Xena"});
}

TEST_F(WindowTest, EscapeAsksBeforeLeavingWithoutSaving)
{
    openBeside();
    // A typed mark is needed for the question to appear; with nothing changed Escape leaves at
    // once.
    type({ T1Grade, 3 }, "c");
    const QString question = QStringLiteral("Do you really want to leave the Grades section without saving changes made to "
                                            "\n\nAdams, Xena's grades?");
    script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
    QTest::mouseClick(g->cmdEscape, Qt::LeftButton);
    EXPECT_TRUE(frmgrades::exists());
    ASSERT_TRUE(script.lastMessageDialog());
    EXPECT_EQ(script.lastMessageDialog()->losesWork, platform::MessageDialog::Loses::OnAction)
        << "Return answers No, which keeps the grades";
    // The global keeps the question after a Cancel and is emptied once leaving is agreed to, as
    // the check after the second Escape shows.
    EXPECT_EQ(qormod::anons, question);
    EXPECT_EQ(grades(), stored + "\r");

    // The window stayed open after Cancel, so the same g and its typed C are still there for the
    // second try, this time with the key.
    focus({ T1Grade, 3 });
    script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
    key({ T1Grade, 3 }, Qt::Key_Escape);
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_FALSE(qormod::GradesOpen);
    EXPECT_EQ(qormod::anons, QString());
    EXPECT_EQ(grades(), stored + "\r");
}

// With nothing typed, Escape and the Escape button leave at once, moving between students
// included, and write nothing.
TEST_F(WindowTest, WithNothingChangedEscapeLeavesWithoutAQuestion)
{
    // The first round leaves by the button, the second by the key, each from a newly opened window
    // and after a move to the last student.
    for (const bool button : { true, false }) {
        openBeside();
        QTest::mouseClick(g->CMDdir(3), Qt::LeftButton);
        focus({ T1Grade, 3 });
        if (button)
            QTest::mouseClick(g->cmdEscape, Qt::LeftButton);
        else
            key({ T1Grade, 3 }, Qt::Key_Escape);
        EXPECT_FALSE(frmgrades::exists()) << button;
        EXPECT_FALSE(qormod::GradesOpen) << button;
        EXPECT_TRUE(script.done()) << button;
    }
    EXPECT_EQ(grades(), stored + "\r");
}

TEST_F(WindowTest, TheLeaveQuestionNamesEveryStudentWhoseChangesWouldBeLost)
{
    openBeside();
    type({ T1Grade, 3 }, "c");
    QTest::mouseClick(g->CMDdir(3), Qt::LeftButton); // Zane has a record: nothing is written
    const QString start = QStringLiteral("Do you really want to leave the Grades section without saving changes made to \n\n");
    // The student on show is named first, then Adams, whose C was typed before the move.
    script.expectMessageDialog(start + QStringLiteral("Zane, Yves's and Adams, Xena's grades?"),
                               qortest::DialogScript::Button::Cancel);
    QTest::mouseClick(g->cmdEscape, Qt::LeftButton);

    // Brown has none: the record made for him writes Adams's changes with it, so nothing is
    // left to lose and Escape leaves without a question.
    QTest::mouseClick(g->CMDdir(1), Qt::LeftButton);
    // Leaving without saving does not take back what was already written: Adams's C is in the
    // stored record afterwards.
    QTest::mouseClick(g->cmdEscape, Qt::LeftButton);
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_EQ(grades().left(162),
              Record("10000002", { { T1Grade, 1, "A" }, { T1Grade, 3, "C" }, { T1Effort, 1, "G" }, { Final, 5, "C+" } }));
}

TEST_F(WindowTest, SaveAndExitSavesAndCloses)
{
    openBeside();
    // Save and Exit leaves this global as it was, whereas agreeing to leave through Escape empties
    // it.
    qormod::anons = QStringLiteral("something");
    type({ T2Grade, 1 }, "b");
    QTest::mouseClick(g->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_EQ(qormod::anons, QStringLiteral("something"));
    // The whole file is compared: Adams's record gains the B, Zane's is unchanged, and Brown, who
    // was never shown, gets no record.
    EXPECT_EQ(grades(), Record("10000002", { { T1Grade, 1, "A" }, { T1Effort, 1, "G" }, { T2Grade, 1, "B" }, { Final, 5, "C+" } }) +
                            Record("10000001", { { T2Grade, 2, "B" } }) + "\r");
}

TEST_F(WindowTest, AFailedSaveKeepsTheWindowOpen)
{
    openBeside();
    type({ T2Grade, 1 }, "b");
    // Removing the class folder after the window has read its grades makes the save fail.
    QDir(box.programPath() + QStringLiteral("/Classes/Div 3")).removeRecursively();
    // Two messages come in this order: the error from saving the records, then the window's own,
    // which says that it stays open.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: File Error Saving RecordDB(0)\n\n"), true)
        .expectMsgBox(QStringLiteral("The grades could not be saved, so the grade window stays open and keeps them."));
    QTest::mouseClick(g->cmdDone, Qt::LeftButton);
    EXPECT_TRUE(frmgrades::exists());
    EXPECT_TRUE(g->isVisible());
    // The typed mark is still in its field, so the teacher can try again.
    EXPECT_EQ(text({ T2Grade, 1 }), QStringLiteral("B"));
    EXPECT_TRUE(qormod::GradesOpen);
}

TEST_F(WindowTest, OpeningAndClosingOnGradesTheDistrictRefusesChangesNothing)
{
    qormod::District = QStringLiteral("tvj");
    // The fixture's own copy is replaced too, as the check at the end compares the file with it.
    // These marks are ones the district would refuse if typed.
    stored = Record("10000002", { { T1Grade, 1, "F" }, { T2Grade, 2, "NM" }, { T1Effort, 3, "2" }, { Final, 1, "W" } }) +
             Record("10000001", { { T3Grade, 4, "**" } }) + Record("SYSTEM01");
    writeGrades(stored + "\r");
    openBeside();
    EXPECT_EQ(text({ T1Grade, 1 }), QStringLiteral("F"));
    EXPECT_EQ(text({ T2Grade, 2 }), QStringLiteral("NM"));
    EXPECT_EQ(text({ T1Effort, 3 }), QStringLiteral("2"));
    EXPECT_EQ(text({ Final, 1 }), QStringLiteral("W"));
    // A mark the district does not allow is shown as stored and flagged by a tool tip; an empty
    // field has none.
    EXPECT_FALSE(g->Field({ Final, 1 })->toolTip().isEmpty()) << "flagged";
    EXPECT_TRUE(g->Field({ T1Grade, 2 })->toolTip().isEmpty());
    QTest::mouseClick(g->CMDdir(3), Qt::LeftButton);
    EXPECT_EQ(text({ T3Grade, 4 }), QStringLiteral("**"));
    QTest::mouseClick(g->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(frmgrades::exists());
    // Every record comes back byte for byte, SYSTEM01 included: showing a refused mark must not
    // clear or rewrite it.
    EXPECT_EQ(grades(), stored + "\r");
}

TEST_F(WindowTest, WesthavenCoreFrenchFollowsEachStudent)
{
    qormod::District = QStringLiteral("westhaven");
    openBeside(); // Adams is in grade 4
    EXPECT_FALSE(g->lblSubject(3)->isVisible());
    // A hidden field is disabled as well, and the subjects around it stay in use.
    EXPECT_FALSE(g->Field({ T1Grade, 3 })->isEnabled());
    EXPECT_TRUE(g->Field({ T1Grade, 2 })->isEnabled());
    QTest::mouseClick(g->CMDdir(2), Qt::LeftButton); // Brown, grade 5
    EXPECT_TRUE(g->lblSubject(3)->isVisible());
    EXPECT_TRUE(g->Field({ T1Grade, 3 })->isVisible());
    EXPECT_TRUE(g->Field({ T1Grade, 3 })->isEnabled());
    // Going back to Adams hides the row again, so it is worked out at each move and not just on
    // opening.
    QTest::mouseClick(g->CMDdir(1), Qt::LeftButton);
    EXPECT_FALSE(g->Field({ Final, 3 })->isVisible());
}

TEST_F(WindowTest, WesthavenNotesPanelInTermThree)
{
    // Spelled with a capital here and in small letters in other tests; both must select the same
    // district.
    qormod::District = QStringLiteral("Westhaven");
    qormod::CustomTerm = QStringLiteral("3");
    openBeside();
    ASSERT_TRUE(g->cmdHelp->isVisible());
    EXPECT_TRUE(g->lblGradesExplained->text().startsWith(QStringLiteral("Allowable intermediate final grades:\n\n")));
    QTest::mouseClick(g->cmdHelp, Qt::LeftButton);
    EXPECT_TRUE(g->Placard1->isVisible());
    EXPECT_EQ(g->Placard1->geometry(), QRect(2, 4, 507, 528));
    // The button's own position counts from its parent, so it is mapped to the window before the
    // check.
    EXPECT_EQ(g->cmdBack->mapTo(g, QPoint()).y(), 440);
    QTest::mouseClick(g->cmdBack, Qt::LeftButton);
    EXPECT_FALSE(g->Placard1->isVisible());
    EXPECT_EQ(text({ T1Grade, 1 }), QStringLiteral("A"));
}

TEST_F(WindowTest, PellowAndFenmarkLayouts)
{
    qormod::District = QStringLiteral("pellow");
    qormod::CustomDefault = QStringLiteral("Intermediate");
    openBeside();
    // In this layout a single tall field in row 1 takes the place of the final grades by subject,
    // so the one in row 2 is hidden.
    EXPECT_EQ(g->Field({ Final, 1 })->height(), 80);
    EXPECT_FALSE(g->Field({ Final, 2 })->isVisible());
    EXPECT_TRUE(g->lblLA->isVisible());
    EXPECT_EQ(g->lblGradeEffort(3)->text(), QStringLiteral("PR/Grade"));
    EXPECT_EQ(g->lblEffort->text(), QStringLiteral("Effort:  1. Excellent\n2. Consistent  3. Inconsistent"));
    // Closed before the settings change, so that the next opening lays out a window for the new
    // district.
    QTest::mouseClick(g->cmdDone, Qt::LeftButton);

    qormod::District = QStringLiteral("fenmark");
    qormod::CustomDefault = QStringLiteral("Custom");
    openBeside();
    // Here the term 1 grades are hidden and final grades are shown, though not in row 3.
    EXPECT_FALSE(g->Field({ T1Grade, 1 })->isVisible());
    EXPECT_TRUE(g->Field({ Final, 1 })->isVisible());
    EXPECT_FALSE(g->Field({ Final, 3 })->isVisible());
    EXPECT_EQ(g->lblGradeEffort(0)->text(), QStringLiteral("Grade     WH"));
}

TEST_F(WindowTest, TheCustomSettingsWindowShowsItModally)
{
    // With no student chosen, the window begins with the first of the class, Adams.
    qormod::Student = QString();
    // The steps are given beforehand because ShowModal does not return until the window closes,
    // which the click on Done brings about.
    script.onModal<frmgrades>([](frmgrades& d) {
        EXPECT_EQ(d.lblStudentName->text(), QStringLiteral("Adams, Xena"));
        QTest::keyClicks(d.Field({ T3Grade, 2 }), QStringLiteral("c"));
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    });
    platform::ShowModal(*frmgrades::instance());
    QApplication::processEvents();
    EXPECT_FALSE(frmgrades::exists());
    EXPECT_TRUE(grades().startsWith(
        Record("10000002", { { T1Grade, 1, "A" }, { T1Effort, 1, "G" }, { T3Grade, 2, "C" }, { Final, 5, "C+" } })));
}

} // namespace

namespace {

// Tab runs through the fields alone, for fast entry; every button has an Alt+letter or a key
// of the window's, and every field is named by its subject and column.
TEST_F(WindowTest, TabStopsOnFieldsAloneAndEveryButtonHasAKeyAndEveryFieldAName)
{
    openBeside();
    focus({ T1Grade, 1 });
    ExpectFieldsAloneAndKeyedButtons(g);
    // The accessible name joins subject, term and kind of mark, so a screen reader can tell apart
    // fields that have no visible label of their own.
    EXPECT_EQ(g->Field({ T2Effort, 1 })->accessibleName(), QStringLiteral("Mathematics, Term 2 effort"));
    EXPECT_EQ(g->CMDdir(1)->accessibleName(), QStringLiteral("Previous student"));
}

// Tab follows the rows, as Return does: a subject's grade, its effort mark, the next subject;
// in term 3 the row's final grade after its effort mark. A key a field does not take is told
// by a sound and a status a screen reader speaks, never dropped without a word.
TEST_F(WindowTest, TabFollowsTheRowsAndARefusedKeyIsTold)
{
    openBeside();
    focus({ T1Grade, 2 });
    qortest::SpokenEvents spoken;
    type({ T1Grade, 2 }, "b");
    key({ T1Grade, 2 }, Qt::Key_Tab);
    ASSERT_TRUE(focused({ T1Effort, 2 })) << "Science's effort, not Core French's grade";
    type({ T1Effort, 2 }, "g");
    EXPECT_EQ(text({ T1Effort, 2 }), QStringLiteral("G"));
    EXPECT_TRUE(g->lblStatus->text().isEmpty());
    // The effort field already holds its one character, so the S is refused and the G stays; a
    // second key does not replace the first.
    type({ T1Effort, 2 }, "s");
    EXPECT_EQ(text({ T1Effort, 2 }), QStringLiteral("G"));
    // The status names the field by subject and column, so the message makes sense when it is
    // heard and not seen.
    EXPECT_EQ(g->lblStatus->text(), QStringLiteral("Refused: Science, Term 1 effort takes one character."));
    key({ T1Effort, 2 }, Qt::Key_Tab);
    ASSERT_TRUE(focused({ T1Grade, 3 }));
    type({ T1Grade, 3 }, "x");
    EXPECT_EQ(text({ T1Grade, 3 }), QString());
    const QString notGrade = QStringLiteral("Refused: X is not a mark for Core French, Term 1 grade. The marks are A, "
                                            "B, C+, C, C-, I, F, SG, *, **, NM, TS and W.");
    EXPECT_EQ(g->lblStatus->text(), notGrade) << "shown whole";
    // A mark taken clears the status.
    type({ T1Grade, 3 }, "c");
    EXPECT_TRUE(g->lblStatus->text().isEmpty());
    focus({ T1Effort, 3 });
    type({ T1Effort, 3 }, "e");
    const QString notEffort =
        QStringLiteral("Refused: E is not a mark for Core French, Term 1 effort. The marks are G, S and N.");
    EXPECT_EQ(g->lblStatus->text(), notEffort);
    // Only the three refusals are spoken, in the order they happened; marks that were taken add
    // nothing.
    EXPECT_EQ(spoken.Notices(), QStringList({ "Refused: Science, Term 1 effort takes one character.", notGrade, notEffort }));
    EXPECT_TRUE(script.messages().isEmpty()) << "told without a message box";

    // Tab runs from the effort mark of term 3 to the final grade in the same row, then to the
    // grade of row 2. Shift+Tab takes the last step back.
    focus({ T3Effort, 1 });
    key({ T3Effort, 1 }, Qt::Key_Tab);
    EXPECT_TRUE(focused({ Final, 1 }));
    key({ Final, 1 }, Qt::Key_Tab);
    EXPECT_TRUE(focused({ T3Grade, 2 }));
    key({ T3Grade, 2 }, Qt::Key_Backtab);
    EXPECT_TRUE(focused({ Final, 1 }));
}

// Alt+S saves and leaves as Save and Exit does, from the field the teacher types in.
TEST_F(WindowTest, AltSSavesAndLeaves)
{
    openBeside();
    focus({ T2Grade, 1 });
    type({ T2Grade, 1 }, "b");
    g->activateWindow();
    // An Alt shortcut works only in the active window, so the test waits for that before sending
    // the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(g));
    QTest::keyClick(g->Field({ T2Grade, 1 }), Qt::Key_S, Qt::AltModifier);
    // The close may come after the key has been handled, so the test waits for the window to go
    // before it reads the stored grades.
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmgrades::exists(); }, qortest::kPatienceMs));
    EXPECT_EQ(grades(), Record("10000002", { { T1Grade, 1, "A" }, { T1Effort, 1, "G" }, { T2Grade, 1, "B" }, { Final, 5, "C+" } }) +
                            Record("10000001", { { T2Grade, 2, "B" } }) + "\r");
}

} // namespace
