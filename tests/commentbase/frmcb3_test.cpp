/*
 * Drives the comment editor, frmCB3, with real key presses, clicks and direct calls to its action
 * methods. It then compares three places that must agree: the form's widgets, the shared globals
 * such as SPWhich, TotalComments and T(), and the files read back from disk. The fixture supplies
 * the open editor as ed, on a topic holding the comments A to E. Dialogs block the call that opens
 * them, so a test queues its answers in script before it triggers the action. Comment numbers in
 * the globals start at 1, while list rows start at 0.
 */
#include "app/menubars.h"
#include "support/a11ycheck.h"
#include "support/darkcheck.h"
#include "support/support.h"
#include "cb_topics_fixture.h"
#include "editor_fixture.h"
#include "commentbase/frmcb5.h"
#include "commentbase/frmcpytp.h"
#include "commentbase/frmtopicutils.h"
#include "shared/frmnewname.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <functional>

using namespace qormod;

namespace {

// Two characters, a middle dot and a space. The caret test below therefore expects position 2
// after a new line is made.
const QString Bullet = QString(QChar(0x00B7)) + QStringLiteral(" ");
const QString ExitQuestion = QStringLiteral("Are you sure you want to Exit without saving changes?");
const QString TooLong = QStringLiteral("The maximum comment length, which is 1900, has been exceeded.");

// Pins the state that the other tests start from: five comments, the first one current and loaded
// in the edit area, and no change pending.
TEST_F(EditorTest, OpensTheTopicAsANumberedList)
{
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edit/Print: Grade 4  Topic: Writing"));
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Edit Topic: Writing"));
    EXPECT_EQ(column(1), (QStringList{ "0001", "0002", "0003", "0004", "0005" }));
    EXPECT_EQ(column(2), (QStringList{ "A", "B", "C", "D", "E" }));
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 5"));
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("A"));
    EXPECT_EQ(ed->lblSpell->text(), QStringLiteral("1"));
    EXPECT_EQ(SPWhich, 1);
    EXPECT_FALSE(ed->chkPrintTopicTitle->isChecked()) << "Writing's title is not printed";
    EXPECT_FALSE(ed->cmdSpell->isVisibleTo(ed)) << "no spell checker";
    ASSERT_EQ(ed->lstSpecial->count(), 12);
    EXPECT_EQ(ed->lstSpecial->item(7)->text(), QStringLiteral("himself/herself "));
    EXPECT_EQ(ed->lstSpecial->item(11)->text(), QStringLiteral("bullet"));
    EXPECT_FALSE(ed->commentschanged);
    EXPECT_EQ(frmCB3::instance(), ed);
}

// The editor opened on a desktop whose theme is dark.
class DarkEditorTest : public EditorTest {
    // As a member it exists before the test framework calls SetUp and lasts until after TearDown,
    // so the dark theme covers the whole test.
    const qortest::DarkDesktop dark;
};

TEST_F(DarkEditorTest, EveryTextReads)
{
    qortest::ExpectReadable(ed);
    QApplication::setActiveWindow(ed);
    ed->txtSpell->setFocus();
    QCoreApplication::processEvents();
    qortest::ExpectReadable(ed); // pale yellow while it has the focus
}

TEST_F(EditorTest, TheEditAreaIsPaleYellowOnlyWhileItHasTheFocus)
{
    // The colour shown in an empty corner of the edit area.
    auto shown = [this] {
        // Grabs the viewport rather than the whole edit widget, so that no frame is in the
        // picture. The pixel 4 in from the right and bottom edges is clear of the short text at
        // the top left.
        QWidget* area = ed->txtSpell->viewport();
        return area->grab().toImage().pixelColor(area->width() - 4, area->height() - 4);
    };
    const QColor window = ed->palette().color(QPalette::Window);
    // With a white window, an edit area left in the usual white would pass the checks below
    // without having taken the window's colour.
    ASSERT_NE(window, QColor(Qt::white));
    EXPECT_EQ(shown(), window) << "opens in the window's colour";
    // Keyboard focus is given only within the active window, so activation has to come first and
    // the events have to be processed before the colour is read.
    ed->activateWindow();
    ed->txtSpell->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ed->txtSpell->hasFocus());
    EXPECT_EQ(shown(), QColor(250, 250, 200));
    ed->lstComments->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown(), window) << "back to the window's colour when the focus leaves";
}

TEST_F(EditorTest, TypingGoesIntoTheListAndTheCommentsAndReturnMovesOn)
{
    ed->txtSpell->setFocus();
    // Typed without placing the caret first: the result Axy, not xyA, shows that a loaded comment
    // opens with the caret at its end.
    QTest::keyClicks(ed->txtSpell, QStringLiteral("xy"));
    EXPECT_EQ(T(1), QStringLiteral("Axy"));
    EXPECT_EQ(column(2).first(), QStringLiteral("Axy"));
    EXPECT_TRUE(ed->commentschanged);

    QTest::keyClick(ed->txtSpell, Qt::Key_Return);
    EXPECT_EQ(SPWhich, 2);
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("B")) << "no line break enters";
    EXPECT_EQ(ed->lblSpell->text(), QStringLiteral("2"));
    // The first key goes back from comment 2 to 1. The second, from the keypad, finds no earlier
    // comment and must neither wrap round nor enter a line break.
    QTest::keyClick(ed->txtSpell, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(ed->txtSpell, Qt::Key_Enter, Qt::ShiftModifier);
    EXPECT_EQ(SPWhich, 1) << "Shift+Return stays on the first comment";
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("Axy"));
    QTest::keyClicks(ed->txtSpell, QStringLiteral("z"));
    EXPECT_EQ(T(1), QStringLiteral("Axyz")) << "typing after Return goes on at the end";
}

TEST_F(EditorTest, FunctionKeysActOnTheirKeyPress)
{
    ed->txtSpell->setFocus();
    QTest::keyClick(ed->txtSpell, Qt::Key_Return);
    QTest::keyClick(ed->txtSpell, Qt::Key_Return); // comment 3
    // keyPress sends no release, so an action that waited for the key to come up would fail here.
    // F8 inserts before the current comment: with 3 current, the new line becomes 3 and C moves to
    // 4.
    QTest::keyPress(ed->txtSpell, Qt::Key_F8);
    EXPECT_EQ(comments(), (QStringList{ "A", "B", Bullet, "C", "D", "E" }));
    EXPECT_EQ(SPWhich, 3);
    EXPECT_EQ(ed->txtSpell->toPlainText(), Bullet);
    EXPECT_EQ(ed->txtSpell->textCursor().position(), 2) << "typing goes on after the bullet";
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 6"));

    // F7 adds at the end wherever the current comment is, here going from 3 of 6 to 7 of 7.
    QTest::keyPress(ed->txtSpell, Qt::Key_F7);
    EXPECT_EQ(TotalComments, 7);
    EXPECT_EQ(SPWhich, 7);
    EXPECT_EQ(column(1).last(), QStringLiteral("0007"));

    // Deletes comment 7 of 7. The current number would then point past the end, so it must drop to
    // 6.
    QTest::keyPress(ed->txtSpell, Qt::Key_F5);
    EXPECT_EQ(comments(), (QStringList{ "A", "B", Bullet, "C", "D", "E" }));
    EXPECT_EQ(SPWhich, 6) << "deleting the last comment makes the new last one current";

    // The same keys in the list.
    ed->lstComments->setFocus();
    QTest::keyClick(ed->lstComments, Qt::Key_Up);
    EXPECT_EQ(SPWhich, 5);
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("D"));
    // Deletes D, number 5 of 6. A later comment exists this time, so the number stays 5 and now
    // stands for E.
    QTest::keyPress(ed->lstComments, Qt::Key_F5);
    EXPECT_EQ(comments(), (QStringList{ "A", "B", Bullet, "C", "E" }));
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("E"));
    // The action behind the add button with index 2 appends a bullet line as F7 does; index 0,
    // used further down, deletes the current comment.
    ed->cmdAdd_Action(2);
    EXPECT_EQ(comments().last(), Bullet);
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 6"));
}

// An arrow in the list moves the selection one row, stopping at either end, and loads the
// row it reaches; with no row selected either arrow starts at the first comment.
struct ArrowCase {
    const char* name;
    int selected; // row selected before the key; -1 none
    Qt::Key key;
    // A list row counted from 0, so the comment number expected in SPWhich is one higher.
    int reached;
};
// GoogleTest finds this overload by its argument type and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public EditorTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, LoadsTheRowReached)
{
    const ArrowCase& c = GetParam();
    ed->activateWindow();
    ed->lstComments->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ed->lstComments->hasFocus());
    // The column matters: a click in the text column loads the comment, while a click in column 0
    // changes the selection and leaves the edit area alone.
    click(1, 2); // comment B in the edit area
    ASSERT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("B"));
    if (c.selected >= 0) {
        click(c.selected, 0); // selects the row without loading it
    } else {
        click(1, 0, Qt::ControlModifier); // unselects it; the list's current row stays
        ASSERT_TRUE(ed->lstComments->selectedItems().isEmpty());
    }
    // Confirms that the set-up clicks loaded nothing, so a different text after the arrow key can
    // come only from that key.
    ASSERT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("B"));

    QTest::keyClick(ed->lstComments, c.key);
    const QList<QTreeWidgetItem*> chosen = ed->lstComments->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(ed->lstComments->indexOfTopLevelItem(chosen.first()), c.reached);
    // Relies on the fixture's comments being single letters in order: row 3 gives 'A' + 3, which
    // is D.
    EXPECT_EQ(ed->txtSpell->toPlainText(), QString(QChar('A' + c.reached)));
    EXPECT_EQ(SPWhich, c.reached + 1);
    EXPECT_EQ(ed->lblSpell->text(), QString::number(c.reached + 1));
    EXPECT_TRUE(ed->lstComments->hasFocus()) << "the focus stays in the list";
}

// Five comments make rows 0 to 4, so the cases at 0 and 4 are the two ends, where the key must
// stay put instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Editor, ArrowTest,
    ::testing::Values(ArrowCase{ "DownWithNoRow", -1, Qt::Key_Down, 0 },
                      ArrowCase{ "UpWithNoRow", -1, Qt::Key_Up, 0 },
                      ArrowCase{ "UpOnTheFirstRow", 0, Qt::Key_Up, 0 },
                      ArrowCase{ "DownOnTheLastRow", 4, Qt::Key_Down, 4 },
                      ArrowCase{ "DownOneRow", 2, Qt::Key_Down, 3 }),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, AltSSavesAndAltXSavesThenExitsWhileTheTeacherTypes)
{
    QApplication::setActiveWindow(ed);
    ed->txtSpell->setFocus();
    // The typed character has to land behind the A, because the file is later checked for a first
    // line starting with A!.
    ed->txtSpell->moveCursor(QTextCursor::End);
    QTest::keyClicks(ed->txtSpell, QStringLiteral("!"));
    ASSERT_TRUE(ed->commentschanged);
    QTest::keyClick(ed->txtSpell, Qt::Key_S, Qt::AltModifier);
    // Polls for the flag to clear, so the test does not depend on the save being finished when
    // keyClick returns.
    ASSERT_TRUE(qortest::WaitUntil([this] { return !ed->commentschanged; }));
    EXPECT_TRUE(read(QStringLiteral("2.txt")).startsWith("A!\r")) << read(QStringLiteral("2.txt")).toStdString();
    EXPECT_EQ(QApplication::focusWidget(), ed->txtSpell) << "the key leaves the focus where the teacher types";

    QTest::keyClicks(ed->txtSpell, QStringLiteral("?"));
    QTest::keyClick(ed->txtSpell, Qt::Key_X, Qt::AltModifier);
    // Asks the class whether the editor still exists and does not go through ed, which must not be
    // used once the form has closed.
    ASSERT_TRUE(qortest::WaitUntil([] { return !frmCB3::exists(); }));
    EXPECT_TRUE(read(QStringLiteral("2.txt")).startsWith("A!?\r")) << read(QStringLiteral("2.txt")).toStdString();
}

TEST_F(EditorTest, DeletingTheOnlyCommentLeavesOneNewLine)
{
    // Gives the test a topic with a single comment. It has to be set before open(3), while the
    // editor is still on another topic.
    StopicCount(3) = 1;
    // With the flag clear, cancelling closes the form without the exit question, for which no
    // answer is queued here.
    ed->commentschanged = false;
    ed->cmdCancel_Action();
    open(3);
    // Deleting the last remaining comment must not leave an empty topic: the count stays 1 and a
    // fresh bullet line takes the comment's place.
    ed->cmdAdd_Action(0);
    EXPECT_EQ(TotalComments, 1);
    EXPECT_EQ(comments(), QStringList{ Bullet });
    EXPECT_EQ(column(1), QStringList{ "0001" });
}

// A comment typed with letters the topic file cannot hold is saved with the nearest letters, and
// the save says which.
TEST_F(EditorTest, LettersTheTopicFileCannotHoldAreToldAtTheSave)
{
    ed->txtSpell->setFocus();
    ed->txtSpell->insertPlainText(QStringLiteral(" mōhio ā"));
    // insertPlainText changes the text without any key event. A click of Shift gives the editor
    // one to react to and adds no character of its own.
    QTest::keyClick(ed->txtSpell, Qt::Key_Shift);
    // The message lists ā before ō although ō comes first in the text, so the letters are not
    // reported in typing order.
    script.expectMsgBox(QStringLiteral("Quorlane's files hold only the letters of the Windows character set (Western "
                                       "European), so these were stored as the nearest letter: ā as a, ō as o. They "
                                       "show so the next time this is opened."));
    QTest::mouseClick(ed->cmdok(1), Qt::LeftButton);
    EXPECT_TRUE(script.done());
    // Eleven bytes take in the nine of the first comment, the carriage return that ends it and the
    // B of the next, which shows that the replacement letters shifted nothing.
    EXPECT_EQ(read(QStringLiteral("2.txt")).left(11), QByteArray("A mohio a\rB"));
}

TEST_F(EditorTest, SavingWritesTheFileAndTheIndexRaisingTheRevisionOncePerVisit)
{
    ed->txtSpell->setFocus();
    // The curly quotes do exist in the Windows character set and are stored as the single bytes 93
    // and 94 (hex). The two spaces at the end are there to be dropped by the save.
    ed->txtSpell->insertPlainText(QStringLiteral(" \u201Cgood\u201D  "));
    QTest::keyClick(ed->txtSpell, Qt::Key_Shift);
    // Adds a sixth comment, a bare bullet. In the file it is the byte B7 alone, its trailing space
    // cut like the others.
    QTest::keyPress(ed->txtSpell, Qt::Key_F7);
    ed->cmdok_Action(1);
    EXPECT_EQ(read(QStringLiteral("2.txt")), QByteArray("A \x93good\x94\rB\rC\rD\rE\r\xB7\r"));
    EXPECT_EQ(CBVersion, 4) << "Save Changes alone leaves the revision";
    EXPECT_EQ(StopicCount(2), 6);
    // The first 17 bytes are three lines: the format name with its line end (13), the revision (2)
    // and the number of topics (2).
    EXPECT_EQ(read(QStringLiteral("Topics.txt")).mid(0, 17), QByteArray("Quorlane 2.0\r4\r3\r"));
    // A topic's record is its name, the number of its comments file, its place in the list and its
    // comment count. Here that is file 2.txt, second place, and 5 + 1 = 6 comments.
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Writing\"\r2\r2\r6\r"));
    EXPECT_FALSE(ed->commentschanged);

    // Index 0 saves and closes, and this is what raises the revision, from 4 to 5; index 1 saves
    // and keeps the editor open.
    ed->cmdok_Action(0);
    EXPECT_FALSE(frmCB3::exists());
    EXPECT_EQ(CBVersion, 5);

    open(1);
    ed->cmdAdd_Action(2);
    ed->cmdok_Action(0);
    EXPECT_EQ(CBVersion, 5) << "a second topic saved in the same visit";
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).startsWith("Quorlane 2.0\r5\r3\r\"Reading\"\r1\r1\r4\r"));
}

// Each way out of the editor with changes pending asks first. before queues the dialogs
// that come ahead of the question.
struct WayOut {
    const char* name;
    // Takes the form as an argument because the parameter values are built before any test has an
    // editor open.
    std::function<void(frmCB3*)> leave;
    // Does nothing unless a case replaces it. The test calls it ahead of each of the two
    // questions, so it has to work twice in a row.
    std::function<void(qortest::DialogScript&)> before = [](qortest::DialogScript&) {};
};

class WayOutTest : public EditorTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, AsksBeforeUnsavedChangesAreDropped)
{
    // Kept to compare with at the end: neither the refused exit nor the confirmed one may write to
    // the comments file.
    const QByteArray before = read(QStringLiteral("2.txt"));
    ed->cmdAdd_Action(2);
    ASSERT_TRUE(ed->commentschanged);

    GetParam().before(script);
    // Answers the question with Cancel on the first attempt. The second attempt below uses the
    // same way out and confirms, which shows that a cancelled exit can be tried again.
    script.expectMessageDialog(ExitQuestion, qortest::DialogScript::Button::Cancel);
    GetParam().leave(ed);
    ASSERT_TRUE(frmCB3::exists()) << "Cancel keeps the editor open";
    EXPECT_EQ(TotalComments, 6);

    GetParam().before(script);
    script.expectMessageDialog(ExitQuestion, qortest::DialogScript::Button::Action);
    GetParam().leave(ed);
    EXPECT_FALSE(frmCB3::exists());
    EXPECT_EQ(read(QStringLiteral("2.txt")), before);
}

void cloneInUtilities(qortest::DialogScript& s)
{
    // Static, so every call makes a new name. The way-out test calls this twice, and the second
    // clone must not run into the name used by the first.
    static int n = 0;
    const QString name = QStringLiteral("Copy %1").arg(++n);
    s.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdClone_Action(); });
    // Captures the name by value, since the dialog opens after this function has returned and its
    // local variables are gone.
    s.onModal<frmNewname>([name](frmNewname& d) {
        d.edit1->setText(name);
        d.cmdOK_Action();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Editor, WayOutTest,
    ::testing::Values(
        WayOut{ "EscapeInTheEditArea", [](frmCB3* e) { QTest::keyClick(e->txtSpell, Qt::Key_Escape); } },
        WayOut{ "EscapeInTheList", [](frmCB3* e) { QTest::keyClick(e->lstComments, Qt::Key_Escape); } },
        WayOut{ "ExitWithoutSaving", [](frmCB3* e) { e->cmdCancel->click(); } },
        WayOut{ "WindowClosed", [](frmCB3* e) { e->close(); } },
        WayOut{ "CancelMultiMove",
                [](frmCB3* e) {
                    // The test leaves twice. After the first question is cancelled the mode may
                    // still be on, so the box is ticked only if it is clear.
                    if (!e->chkMove->isChecked())
                        e->chkMove->setChecked(true);
                    e->cmdMMSelect(1)->click();
                } },
        WayOut{ "CloneInTheUtilities", [](frmCB3* e) { e->cmdUtils_Action(); }, cloneInUtilities }),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, WithoutChangesEscapeClosesAtOnce)
{
    QTest::keyClick(ed->txtSpell, Qt::Key_Escape);
    EXPECT_FALSE(frmCB3::exists());
}

// Walks through delete mode: a click in column 0 ticks a row and makes it current, button 0
// deletes what is ticked, button 2 ticks every row and button 1 ends the mode.
TEST_F(EditorTest, DeleteModeRemovesTheTickedComments)
{
    ed->chkDelete->setChecked(true);
    EXPECT_EQ(ed->deletemode, 1);
    EXPECT_TRUE(ed->cmdDelete(0)->isVisibleTo(ed));
    EXPECT_FALSE(ed->chkPrintTopicTitle->isVisibleTo(ed));
    click(1, 0);
    click(3, 0);
    EXPECT_TRUE(ed->RowTicked(1));
    EXPECT_TRUE(ed->RowTicked(3));
    EXPECT_EQ(SPWhich, 4);
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("D")) << "the ticked comment is current and shown";

    // Rows 1 and 3 are not neighbours. Removing B moves D up a row, so a deletion that went by
    // stale row numbers would take E instead.
    ed->cmdDelete(0)->click();
    EXPECT_EQ(comments(), (QStringList{ "A", "C", "E" }));
    EXPECT_EQ(column(1), (QStringList{ "0001", "0002", "0003" }));
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 3"));
    EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("A"));
    EXPECT_FALSE(ed->RowTicked(0));
    EXPECT_TRUE(ed->cmdDelete(0)->isVisibleTo(ed)) << "the mode stays on";

    ed->cmdDelete_Action(2);
    EXPECT_TRUE(ed->RowTicked(0) && ed->RowTicked(1) && ed->RowTicked(2));
    // Leaving the mode has to clear the ticks as well, or they would still be set when the mode is
    // next turned on.
    ed->cmdDelete_Action(1);
    EXPECT_FALSE(ed->chkDelete->isChecked());
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Edit Topic: Writing"));
    EXPECT_FALSE(ed->RowTicked(0));
    EXPECT_FALSE(ed->cmdDelete(0)->isVisibleTo(ed));
}

// The mode has two stages. Clicks first take comments out into a store; after Continue, each click
// puts the next stored one before the clicked row, in the order they were taken.
TEST_F(EditorTest, MoveModeTakesCommentsOutAndPutsThemBackOneByOne)
{
    ed->chkMove->setChecked(true);
    EXPECT_FALSE(ed->txtSpell->isEnabled());
    EXPECT_EQ(ed->cmdok(1)->text(), QStringLiteral("&Save Current Changes First"));
    click(1, 0); // B
    EXPECT_EQ(ed->lblMMSelected->text(), QStringLiteral("1 comments selected"));
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Multi Move Mode ON\nStoring comment: B"));
    EXPECT_FALSE(ed->cmdok(1)->isEnabled());
    // Taking B has moved the rest up, leaving A, C, D, E, so D is now at row 2 and not at its
    // first row, 3.
    click(2, 0); // D
    EXPECT_EQ(comments(), (QStringList{ "A", "C", "E" }));
    EXPECT_FALSE(ed->RowTicked(2)) << "no tick stays behind a take";
    ed->cmdMMSelect(0)->click();
    EXPECT_TRUE(ed->lbltitle->text().endsWith(QStringLiteral("\nInserting: B")));
    click(0, 0); // before A
    EXPECT_EQ(comments(), (QStringList{ "B", "A", "C", "E" }));
    EXPECT_TRUE(ed->lbltitle->text().endsWith(QStringLiteral("\nInserting: D")));
    // B is back at the top, so the list is B, A, C, E and row 3 is E. Putting back the last stored
    // comment ends the mode without a further click.
    click(3, 0); // before E
    EXPECT_EQ(comments(), (QStringList{ "B", "A", "C", "D", "E" }));
    EXPECT_EQ(ed->multimove, 0);
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 5"));
    EXPECT_TRUE(ed->txtSpell->isEnabled()) << "the edit area works again after the move";
    EXPECT_EQ(ed->txtSpell->toPlainText(), T(SPWhich));
    EXPECT_FALSE(ed->chkMove->isChecked());
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Edit Topic: Writing"));
}

// Shift makes one click put back everything in store at once. With A, C, E left, row 1 is C, and B
// and D go in before it in the order taken.
TEST_F(EditorTest, AShiftClickAsFirstPutBackInsertsTheWholeBlock)
{
    ed->chkMove->setChecked(true);
    click(1, 0); // B
    click(2, 0); // D
    ed->cmdMMSelect_Action(0);
    click(1, 0, Qt::ShiftModifier); // before C
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "D", "C", "E" }));
    EXPECT_EQ(ed->multimove, 0);
}

TEST_F(EditorTest, TakingEveryCommentLeavesABulletLineToPutThemBefore)
{
    // Each take moves the rest up, so clicking row 0 five times takes A to E in order.
    ed->chkMove->setChecked(true);
    for (int i = 0; i < 5; ++i)
        click(0, 0);
    EXPECT_EQ(ed->multimove, 100);
    EXPECT_EQ(column(2), QStringList{ Bullet });
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Multi Move Mode ON - All Comments Stored - Click on Continue"));
    // Clicks the bullet line that stands in for the empty list. It must not be taken into the
    // store as a sixth comment.
    click(0, 0);
    EXPECT_EQ(TotalComments, 1) << "nothing more to take";
    ed->cmdMMSelect_Action(0);
    // After i insertions the bullet line is at row i, so each click falls on it and the comments
    // go in above it in order. It then stays behind as a sixth comment.
    for (int i = 0; i < 5; ++i)
        click(i, 0);
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E", Bullet }));
}

TEST_F(EditorTest, CommentsOverNineteenHundredCharactersAreRefusedOnEveryPath)
{
    ed->txtSpell->setFocus();
    // Two short of the limit, so y and z reach exactly 1900 and the next character is the first
    // one too many. Only lengths are compared, so the caret's place after setPlainText does not
    // matter.
    const QString almost(1898, QLatin1Char('x'));
    ed->txtSpell->setPlainText(almost);
    QTest::keyClicks(ed->txtSpell, QStringLiteral("yz"));
    EXPECT_TRUE(script.messages().isEmpty()) << "1900 is allowed";
    script.expectMsgBox(TooLong);
    QTest::keyClicks(ed->txtSpell, QStringLiteral("!"));
    EXPECT_EQ(T(1).size(), 1900);
    EXPECT_EQ(ed->txtSpell->toPlainText().size(), 1900);
    EXPECT_EQ(column(2).first().size(), 1900);

    // Pasted text.
    QTest::keyClick(ed->txtSpell, Qt::Key_Return);
    script.expectMsgBox(TooLong);
    // B and 2000 characters make 2001. Pasted text that is too long is cut to 1900 rather than
    // dropped whole.
    ed->txtSpell->insertPlainText(QString(2000, QLatin1Char('p')));
    QTest::keyClick(ed->txtSpell, Qt::Key_Control);
    EXPECT_EQ(T(2).size(), 1900);

    // A special insert.
    ed->chkSpecial->setChecked(true);
    // Comment 2 is already at the limit. Unlike a paste, a special insert that does not fit is
    // left out entirely, so the text must be the same afterwards.
    const QString full = T(2);
    script.expectMsgBox(TooLong);
    ed->lstSpecial->setCurrentRow(0);
    EXPECT_EQ(T(2), full);
}

TEST_F(EditorTest, SpecialInsertsGoToTheCaretOrTheStart)
{
    ed->txtSpell->setFocus();
    QTest::keyClicks(ed->txtSpell, QStringLiteral("bcdef"));
    // Sets the insert position by hand: after three characters, Abc is followed by the inserted
    // text and then def.
    ed->CursLoc = 3;
    ed->chkSpecial->setChecked(true);
    EXPECT_TRUE(ed->lstSpecial->isVisibleTo(ed));
    EXPECT_FALSE(ed->fraMode->isVisibleTo(ed));
    ed->lstSpecial->setCurrentRow(1);
    EXPECT_EQ(T(1), QStringLiteral("Abche/she def"));
    EXPECT_EQ(column(2).first(), T(1));
    // The bullet and the [b] entry ignore CursLoc and go to the start, each in front of what is
    // already there.
    ed->lstSpecial->setCurrentRow(11);
    EXPECT_EQ(T(1), Bullet + QStringLiteral("Abche/she def"));
    ed->lstSpecial->setCurrentRow(9);
    EXPECT_EQ(T(1), QStringLiteral("[b]") + Bullet + QStringLiteral("Abche/she def"));
    // The list must drop its current row after an insert, because choosing a row that is already
    // current sends no change signal.
    EXPECT_EQ(ed->lstSpecial->currentRow(), -1) << "the same insert can be chosen again";
}

TEST_F(EditorTest, TheSpecialInsertListStaysInTheWindowAsItResizes)
{
    for (const QSize size : {QSize(900, 700), QSize(760, 600)}) {
        ed->resize(size);
        QApplication::processEvents();
        ed->chkSpecial->setChecked(true);
        // geometry() is measured in the parent's coordinates, so it has to be compared with the
        // parent's own rectangle and not with the window's.
        QWidget* form = ed->lstSpecial->parentWidget();
        EXPECT_TRUE(form->rect().contains(ed->lstSpecial->geometry()))
            << "list at " << ed->lstSpecial->y() << " in a form " << form->height() << " high";
        EXPECT_TRUE(ed->lstSpecial->isVisible());
        // A click on its first row inserts that text.
        const QRect row = ed->lstSpecial->visualItemRect(ed->lstSpecial->item(0));
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the list widget itself.
        QTest::mouseClick(ed->lstSpecial->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_TRUE(T(1).contains(ed->lstSpecial->item(0)->text().trimmed())) << T(1).toStdString();
        ed->chkSpecial->setChecked(false);
    }
}

TEST_F(EditorTest, TheEditAreaTakesTheRoomTheWindowGains)
{
    const QRect edit = ed->txtSpell->geometry();
    const QRect frame = ed->fraSpell->geometry();
    ed->resize(ed->size() + QSize(150, 80));
    QApplication::processEvents();
    // Only the right and bottom edges may move, by the full 150 and 80. The frame and the edit
    // area both take the whole gain, so the margin between them is unchanged.
    EXPECT_EQ(ed->fraSpell->geometry(), frame.adjusted(0, 0, 150, 80));
    EXPECT_EQ(ed->txtSpell->geometry(), edit.adjusted(0, 0, 150, 80));
    qortest::SaveScreenshot(ed, QStringLiteral("frmCB3-larger"));
}

TEST_F(EditorTest, TheEditBarStaysAboveTheControlsAtAnySize)
{
    auto* bar = ed->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    // The window's Edit item must be the very same object as the one in the shared MenuBar2, not a
    // copy of it.
    EXPECT_EQ(FindMenuItem(*ed, QStringLiteral("EditCopy")), MenuBar2::instance().Find(QStringLiteral("EditCopy")));
    for (const QSize size : {QSize(900, 700), QSize(733, 560 + bar->height()), QSize(760, 600)}) {
        ed->resize(size);
        // The bar's width can follow the resize a little later, so the positions are read only
        // once it matches the new window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar->width() == size.width(); }, qortest::kPatienceMs));
        EXPECT_EQ(ed->lbltitle->y(), bar->height() + 8);
        EXPECT_EQ(ed->cmdDelete(0)->y(), bar->height() + 47);
        // Bottom and right anchors keep their design distances.
        EXPECT_EQ(ed->height() - ed->cmdCancel->geometry().bottom(), 560 - 537);
        // QRect's right() and bottom() are the last pixel inside, and the design numbers count the
        // same way. At 900 by 700 the frame's right is 900 - 16 = 884 and the Cancel button's
        // bottom is 700 - 23 = 677.
        EXPECT_EQ(ed->width() - ed->fracomments->geometry().right(), 733 - 717);
    }
}

TEST_F(EditorTest, ThePrintFlagIsKeptAtOnce)
{
    // No save follows: ticking the box must by itself reach STOPICPRINT, the shared flag for topic
    // 2.
    ed->chkPrintTopicTitle->setChecked(true);
    EXPECT_TRUE(STOPICPRINT(2));
}

TEST_F(EditorTest, UtilitiesRenameTheTopicUntilTheNextSave)
{
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) {
        EXPECT_EQ(u.lblTitle->text(), QStringLiteral("Writing"));
        u.cmdRename_Action();
    });
    // Typed in lower case on purpose: it must clash with the topic Reading, so names are compared
    // without regard to case. The refusal opens the name dialog a second time, hence the second
    // handler below.
    script.onModal<frmNewname>([](frmNewname& d) {
        d.edit1->setText(QStringLiteral("reading"));
        d.cmdOK_Action();
    });
    script.expectMsgBox(QStringLiteral("There is already a Topic named reading. Try again."));
    script.onModal<frmNewname>([](frmNewname& d) {
        EXPECT_EQ(d.edit1->text(), QStringLiteral("Reading")) << "the clashing topic's name is offered";
        d.edit1->setText(QStringLiteral("Composition"));
        d.cmdOK_Action();
    });
    ed->cmdUtils_Action();
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Edit/Print Comment Base: Grade 4  Topic: Composition"));
    EXPECT_EQ(ed->lbltitle->text(), QStringLiteral("Edit Topic: Composition"));
    // Up to this point the new name lives in memory and on the form. The index file takes it with
    // the save below.
    EXPECT_FALSE(read(QStringLiteral("Topics.txt")).contains("Composition"));
    ed->cmdok_Action(0);
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Composition\"\r2\r2\r5\r"));
}

TEST_F(EditorTest, UtilitiesDeleteTheTopicAndNoLaterSaveBringsItBack)
{
    // Deleting needs two dialogs after this one, first the warning to confirm and then the notice
    // about the Trash, and they are queued in that order.
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdDelete_Action(); });
    script.expectMessageDialog(QStringLiteral("Warning!  If there are student files that use this topic"),
                               qortest::DialogScript::Button::Action, true);
    script.expectMsgBox(QStringLiteral("The comments file of the topic Writing was moved to the Trash."));
    ed->cmdUtils_Action();
    EXPECT_FALSE(frmCB3::exists());
    EXPECT_FALSE(exists(QStringLiteral("2.txt")));
    // Work Habits moves up from third to second place but keeps file number 7, as its comments
    // file is not renamed. The deletion also raises the revision from 4 to 5.
    const QByteArray expected = index(5, { "\"Reading\"", "1", "1", "3", "\"Work Habits\"", "7", "2", "2" }, { "#TRUE#", "#TRUE#" });
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), expected);

    // A later save of another topic writes the same two topics.
    open(1);
    // This save writes the index again from the topic tables in memory, so Writing must be gone
    // from those too and not just from the file.
    ed->cmdok_Action(1);
    EXPECT_EQ(read(QStringLiteral("Topics.txt")), expected);
}

TEST_F(EditorTest, UtilitiesCloneTheTopicAsLastSaved)
{
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdClone_Action(); });
    typeName(QStringLiteral("Writing Too"));
    ed->cmdUtils_Action();
    EXPECT_FALSE(frmCB3::exists()) << "no unsaved changes: the editor closes without a question";
    // The copy goes to file 8, one above the highest number in use, 7, although it takes fourth
    // place in the list: file numbers and places are independent.
    EXPECT_EQ(read(QStringLiteral("8.txt")), read(QStringLiteral("2.txt")));
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).startsWith("Quorlane 2.0\r5\r4\r"));
    EXPECT_TRUE(read(QStringLiteral("Topics.txt")).contains("\"Writing Too\"\r8\r4\r5\r"));
    EXPECT_EQ(TopicCount, 4);
}

TEST_F(EditorTest, UtilitiesAppendTheChosenLinesOfATextFile)
{
    // Makes four rows: one, an empty line, the quoted two, and a line one character over the
    // limit. The bytes 93 and 94 must be read back as curly quotes.
    box.write(QStringLiteral("Text/more.txt"), QByteArray("one\r\r\x93two\x94\r") + QByteArray(1901, 'L') + "\r");
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdGetText_Action(); });
    script.onModal<frmCB5>([](frmCB5& d) {
        EXPECT_FALSE(d.CmdA(1)->isEnabled());
        d.CmdA_Action(0);
        ASSERT_EQ(d.lstText->topLevelItemCount(), 4);
        d.lstText->topLevelItem(2)->setCheckState(0, Qt::Checked);
        d.lstText->topLevelItem(3)->setCheckState(0, Qt::Checked);
        // Row 0 is selected but not ticked, and the result still contains it: a row counts as
        // chosen either way, and the rows are added in file order.
        d.lstText->topLevelItem(0)->setSelected(true);
        d.chkBullet->setChecked(true);
        // Its caption whole, clear of the buttons.
        EXPECT_LE(d.chkBullet->sizeHint().width(), d.chkBullet->width());
        EXPECT_TRUE(d.rect().contains(d.chkBullet->geometry()));
        for (int i = 0; i <= 4; ++i) {
            EXPECT_FALSE(d.chkBullet->geometry().intersects(d.CmdA(i)->geometry())) << i;
        }
        qortest::SaveScreenshot(&d, QStringLiteral("frmCB5"));
        d.CmdA_Action(1);
    });
    // The file dialog opens inside CmdA_Action(0), which the handler above calls later. Its answer
    // only has to be queued before cmdUtils_Action starts the chain.
    script.answerOpenFile(platform::FolderItem(box.programPath() + QStringLiteral("/Text/more.txt")));
    script.expectMsgBox(TooLong);
    ed->cmdUtils_Action();
    // Of the three chosen rows the overlong one is refused with the message and the other two are
    // still added, each with a bullet in front: 5 + 2 = 7.
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E", Bullet + "one", Bullet + QStringLiteral("\u201Ctwo\u201D") }));
    EXPECT_EQ(ed->lblcomments->text(), QStringLiteral("Total number of comments: 7"));
    EXPECT_EQ(column(1).last(), QStringLiteral("0007"));
    EXPECT_TRUE(ed->commentschanged);
}

TEST_F(EditorTest, UtilitiesAppendChosenCommentsOfAnotherCommentBase)
{
    ed->chkPrintTopicTitle->setChecked(true); // not saved yet
    script.onModal<frmTopicUtils>([](frmTopicUtils& u) { u.cmdAppendFromCBase_Action(); });
    script.onModal<frmCpyTp>([](frmCpyTp& d) {
        EXPECT_EQ(d.CopyMode, QStringLiteral("CopyIntoTopic"));
        ASSERT_EQ(d.lstFCB->count(), 2) << "the open comment base is offered too";
        d.lstFCB->setCurrentRow(1); // Other
        d.lstFTop->setCurrentRow(0); // Science
        // The same button serves two steps. The first press loads the chosen topic's comments,
        // after which it stays disabled until one is ticked; the second press appends them.
        d.cmdOK_Action(); // Continue
        ASSERT_EQ(d.lsttext->topLevelItemCount(), 2);
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.lsttext->topLevelItem(1)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(d.lblSelected->text(), QStringLiteral("1 comments selected"));
        d.cmdOK_Action(); // Append these comments
    });
    ed->cmdUtils_Action();
    EXPECT_EQ(comments(), (QStringList{ "A", "B", "C", "D", "E", "Asks good questions." }));
    // Reading another comment base must leave the shared globals describing the open one again, or
    // the next save would write under the wrong names.
    EXPECT_EQ(CommentBase, QStringLiteral("Grade 4"));
    EXPECT_EQ(Stopic(2), QStringLiteral("Writing"));
    EXPECT_TRUE(STOPICPRINT(2)) << "the unsaved print flag survives the visit to another comment base";
}

} // namespace
namespace {

// The line keys in the edit area leave the focus there, and a screen reader is not told of a
// move into the list the rows are chosen in.
TEST_F(EditorTest, TheLineKeysInTheEditAreaAreNotHeardAsAMoveIntoTheList)
{
    QApplication::setActiveWindow(ed);
    ed->txtSpell->setFocus();
    // The order keeps the count simple: 5 comments, 6 after F7, 7 after F8 and 6 again after F5.
    // Return only moves.
    for (const Qt::Key key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F5, Qt::Key_Return}) {
        // A new recorder for each key, so that an event caused by one key is not blamed on the
        // next.
        const qortest::SpokenEvents spoken;
        QTest::keyPress(ed->txtSpell, key);
        EXPECT_EQ(QApplication::focusWidget(), ed->txtSpell) << QKeySequence(key).toString().toStdString();
        EXPECT_TRUE(spoken.Of(QAccessible::Focus, ed->lstComments).isEmpty()) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_EQ(TotalComments, 6) << "F7 and F8 each added a line, F5 took one away";
    // In the list itself a move is told.
    ed->lstComments->setFocus();
    // Started after setFocus, whose own focus event would otherwise satisfy the check below even
    // if the arrow key told nothing.
    const qortest::SpokenEvents spoken;
    QTest::keyClick(ed->lstComments, Qt::Key_Up);
    EXPECT_FALSE(spoken.Of(QAccessible::Focus, ed->lstComments).isEmpty());
}

// A row's first cell is heard as a tick only while the ticks are shown.
TEST_F(EditorTest, ARowsFirstCellIsNamedATickOnlyWhileTicksShow)
{
    QApplication::setActiveWindow(ed);
    ed->lstComments->setFocus();
    EXPECT_EQ(qortest::FocusedRowName(ed->lstComments), QStringLiteral("Comment 1"));
    QTest::mouseClick(ed->chkDelete, Qt::LeftButton);
    ASSERT_TRUE(ed->chkDelete->isChecked());
    // Clicking the check box can take the focus away from the list, so it is given back before the
    // focused row's name is read.
    ed->lstComments->setFocus();
    EXPECT_EQ(qortest::FocusedRowName(ed->lstComments), QStringLiteral("Tick comment 1"));
    QTest::mouseClick(ed->chkDelete, Qt::LeftButton);
    ed->lstComments->setFocus();
    EXPECT_EQ(qortest::FocusedRowName(ed->lstComments), QStringLiteral("Comment 1"));
}

} // namespace
