/*
 * Drives the student report's comment chooser with clicks, keys, menu items and a screen reader's
 * queries, and checks what it shows, what it tells and what reaches the report. A typical test
 * opens a student's report, opens the chooser on one topic, acts on it in a lambda while it is
 * shown, leaves by OK or Cancel, and then reads the choice stored in qormod. Ticks, the current
 * comment and the stored choice are shared state there, so it matters whether a value is read
 * before or after the window closes. A dialog blocks the call that raises it, so its answer is
 * scripted before the click or key. List rows count from 0, while comment numbers, model texts and
 * stored entries count from 1.
 */
#include "app/menubars.h"
#include "support/a11ycheck.h"
#include "support/darkcheck.h"
#include "support/support.h"
#include "classfolder/frmsr1.h"
#include "chooserfixture.h"
#include "reportfixture.h"
#include "reportwindow_fixture.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include "text/magicspeller.h"
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QHash>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace studentreport;

namespace {

// The round trip of a choice: Amy's Writing opens with comments 1 and 4 ticked, the clicks make it
// 3, 4 and 5, and OK stores them by comment number, not in the order they were clicked.
TEST_F(FrmSR3Test, OpensOnTheStoredChoiceAndOkStoresTheNewOneInOrder)
{
    open(Amy);
    // Set by hand so that the check after OK means something: a stored change has to turn the flag
    // to false, and the Cancel tests expect it to stay true.
    qormod::ExitSafe = true;
    chooseIn(WritingRow, [](frmSR3& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Student Report: Writing"));
        EXPECT_EQ(d.lblName->text(), QStringLiteral("Student: Amy Lefevre"));
        // An ASSERT in here returns from the lambda only. It keeps the row lookups below from
        // using missing items, but the checks after the chooser closes still run.
        ASSERT_EQ(d.lstComments->topLevelItemCount(), 5);
        EXPECT_TRUE(boxTicked(d, 0));
        EXPECT_TRUE(boxTicked(d, 3));
        EXPECT_EQ(d.lstComments->topLevelItem(3)->text(1), QStringLiteral("0004"));
        // The list shows the wording without the leading "~" that marks an appended comment. The
        // marker shows as blue text instead, and the tick as bold.
        EXPECT_EQ(d.lstComments->topLevelItem(3)->text(2), QStringLiteral("and with care."));
        EXPECT_EQ(d.lstComments->topLevelItem(3)->foreground(2).color(), QColor(0, 0, 200));
        EXPECT_TRUE(d.lstComments->topLevelItem(3)->font(2).bold());
        EXPECT_TRUE(d.lblcomments->text().startsWith(QStringLiteral("Checked Comments:  2/5  ")));
        EXPECT_EQ(d.cboGoto->count(), 5);
        EXPECT_EQ(d.lblSpell->text(), QStringLiteral("1"));
        clickBox(d, 4);                  // E in point form
        clickBox(d, 2, Qt::RightButton); // C appended
        EXPECT_TRUE(boxTicked(d, 2));
        // A secondary click on an unticked comment ticks it as appended, which puts the marker in
        // front of the model's text. A plain click, as on comment 5 above, leaves the text without
        // one.
        EXPECT_EQ(d.model.Text(3), QStringLiteral("~C"));
        EXPECT_EQ(d.lstComments->topLevelItem(2)->text(2), QStringLiteral("C"));
        // Two ticks were stored and two were added, so the count goes from 2/5 to 4/5. The untick
        // that follows brings it to the three comments stored below.
        EXPECT_EQ(d.lblcomments->text().left(22), QStringLiteral("Checked Comments: 4/5 "));
        clickBox(d, 0); // untick comment 1
        d.CMDok->click();
    });
    // The stored choice is read through the slot SQQ stands on, which still belongs to Writing
    // after the chooser has closed.
    const int slot = qormod::SQQ;
    ASSERT_EQ(qormod::Scomments(slot), 3);
    EXPECT_EQ(qormod::ScomNum(slot)(1), 3);
    EXPECT_EQ(qormod::ScomNum(slot)(2), 4);
    EXPECT_EQ(qormod::ScomNum(slot)(3), 5);
    // Entries are packed: entry 1 holds comment 3 and entry 2 comment 4. The stored texts keep the
    // "~", so that appended comments can be told from point form when the report is read again.
    EXPECT_EQ(qormod::SComtxt(slot)(1), QStringLiteral("~C"));
    EXPECT_EQ(qormod::SComtxt(slot)(2), QStringLiteral("~and with care."));
    EXPECT_FALSE(qormod::ExitSafe);
    EXPECT_FALSE(frmSR3::exists());
    EXPECT_FALSE(qormod::CK(3)); // closing clears the ticks
    // Saved, the report file holds the choice.
    QTest::mouseClick(w->cmdSaveOnly, Qt::LeftButton);
    // The saved record is the count followed by pairs of number and text, each ended by a carriage
    // return: 3, then 3 with "~C", 4 with "~and with care." and 5 with "E".
    EXPECT_TRUE(f.read(QStringLiteral("10234567.stu")).contains("3\r3\r~C\r4\r~and with care.\r5\rE\r"));
}

// Cancel and Escape store nothing; a changed tick or wording goes only after the question,
// whose Cancel keeps the chooser as it was.
TEST_F(FrmSR3Test, CancelAndEscapeStoreNothing)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    open(Amy);
    qormod::ExitSafe = true;
    chooseIn(WritingRow, [&](frmSR3& d) {
        // Ticks comment 2, which is not in the stored choice. That is the unsaved change the
        // question is about.
        clickBox(d, 1);
        // Queued before the click because the question is raised inside it, and the click does not
        // return until the question is answered.
        script.expectMessageDialog(question, Button::Cancel);
        d.cmdCancel->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(boxTicked(d, 1));
        // The same change is still pending after the first answer, so a second Cancel asks again.
        // This time the exit is confirmed.
        script.expectMessageDialog(question, Button::Action);
        d.cmdCancel->click();
        EXPECT_FALSE(d.isVisible());
    });
    // The second entry is still comment 4. Had the dropped tick been stored, comment 2 would stand
    // here and the count would be 3.
    EXPECT_EQ(qormod::Scomments(qormod::SQQ), 2);
    EXPECT_EQ(qormod::ScomNum(qormod::SQQ)(2), 4);
    EXPECT_TRUE(qormod::ExitSafe);
    chooseIn(WritingRow, [&](frmSR3& d) {
        clickBox(d, 1);
        // Escape is sent to the list here and to the edit box further down, since a key goes to
        // the focused control first and both have to lead to the same question.
        d.lstComments->setFocus();
        script.expectMessageDialog(question, Button::Action);
        QTest::keyClick(d.lstComments, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(qormod::Scomments(qormod::SQQ), 2);
    EXPECT_TRUE(qormod::ExitSafe);
    // The wording of a ticked comment, pasted into the edit box, is asked about too.
    QGuiApplication::clipboard()->setText(QStringLiteral(" Well done."));
    // Here no tick changes at all. The pasted wording is the only difference, so the question has
    // to come from comparing texts as well as ticks.
    chooseIn(WritingRow, [&](frmSR3& d) {
        ASSERT_TRUE(boxTicked(d, 0));
        // The window is made active first so that the edit box can really take the focus, which
        // the Edit menu's items depend on to find their target.
        QApplication::setActiveWindow(&d);
        d.txtSpell->setFocus();
        d.txtSpell->moveCursor(QTextCursor::End);
        qortest::MenuItemIn(d, QStringLiteral("EditPaste"))->trigger();
        script.expectMessageDialog(question, Button::Cancel);
        QTest::keyClick(d.txtSpell, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtSpell->toPlainText().endsWith(QStringLiteral(" Well done.")));
        script.expectMessageDialog(question, Button::Action);
        QTest::keyClick(d.txtSpell, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // Comment 1 is still stored, but without the pasted words: leaving by EXIT drops the wording
    // together with the rest of the changes.
    EXPECT_EQ(qormod::ScomNum(qormod::SQQ)(1), 1);
    EXPECT_FALSE(qormod::SComtxt(qormod::SQQ)(1).contains(QStringLiteral("Well done")));
    // With nothing changed, or a tick turned back, both close at once.
    for (const bool escape : {true, false}) {
        chooseIn(WritingRow, [escape](frmSR3& d) {
            // Two clicks on the same box bring comment 2 back to unticked. What counts is the
            // difference from the stored choice, not whether something was clicked.
            clickBox(d, 1);
            clickBox(d, 1);
            if (escape)
                QTest::keyClick(d.lstComments, Qt::Key_Escape);
            else
                d.cmdCancel->click();
            EXPECT_FALSE(d.isVisible());
        });
        // No answer is queued for these passes, so the chooser has to close without a question, by
        // Escape in the first pass and by Cancel in the second.
        EXPECT_TRUE(script.done()) << escape;
    }
    EXPECT_TRUE(qormod::ExitSafe);
}

// Wording typed into a ticked comment's edit box is asked about however the teacher leaves;
// "keep editing" (Cancel) keeps it, EXIT drops it.
TEST_F(FrmSR3Test, TypedWordingAsksBeforeAnyWayOut)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    open(Amy);
    qormod::ExitSafe = true;
    // The chooser is opened anew for each way out. Its edit has to be gone by the next pass, since
    // every pass starts from the stored wording and types the same word again.
    for (const qortest::WayOut way : qortest::kWaysOut) {
        chooseIn(WritingRow, [&](frmSR3& d) {
            ASSERT_TRUE(boxTicked(d, 0));
            // Comment 1 is ticked and is the one in the edit box when the chooser opens, so typing
            // there changes wording that OK would store.
            typeAtTheEnd(d, QStringLiteral(" Ray"));
            script.expectMessageDialog(question, Button::Cancel);
            qortest::LeaveBy(&d, d.cmdCancel, way);
            EXPECT_TRUE(d.isVisible()) << qortest::WayOutName(way);
            EXPECT_TRUE(d.txtSpell->toPlainText().endsWith(QStringLiteral(" Ray"))) << qortest::WayOutName(way);
            script.expectMessageDialog(question, Button::Action);
            qortest::LeaveBy(&d, d.cmdCancel, way);
            EXPECT_FALSE(d.isVisible()) << qortest::WayOutName(way);
        });
        EXPECT_TRUE(script.done()) << qortest::WayOutName(way);
        // Checked in each pass, so that a way out that stores the typed word is named by its own
        // failure and not found only after the loop.
        EXPECT_FALSE(qormod::SComtxt(qormod::SQQ)(1).contains(QStringLiteral("Ray"))) << qortest::WayOutName(way);
    }
    // One check after the loop is enough: nothing in the loop sets the flag back to true, so a
    // single way out that cleared it would show here.
    EXPECT_TRUE(qormod::ExitSafe);
}

// Destroyed while shown, with wording typed into a ticked comment and the close box answered
// "keep editing", the chooser's edit box loses the focus while the window is still whole: the
// sanitizers fail the test otherwise.
TEST_F(FrmSR3Test, DestroyedWhileShownItLeavesTheEditBoxWhole)
{
    using Button = qortest::DialogScript::Button;
    open(Amy);
    chooseIn(WritingRow, [&](frmSR3& d) {
        ASSERT_TRUE(boxTicked(d, 0));
        typeAtTheEnd(d, QStringLiteral(" Ray"));
        script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"), Button::Cancel);
        // Answering "keep editing" first leaves the window open with changed text and the focus in
        // the edit box, which is the state the destruction below has to cope with.
        qortest::LeaveBy(&d, d.cmdCancel, qortest::WayOut::CloseBox);
        ASSERT_TRUE(d.isVisible());
        // The focus has to be in the edit box here, or deleting the window would not make that box
        // lose it and the test would prove nothing.
        ASSERT_TRUE(d.txtSpell->hasFocus());
        // Deletes the window from inside its own modal run. The reference is dead from here on, so
        // only the static exists() may be asked afterwards.
        delete &d;
        EXPECT_FALSE(frmSR3::exists());
    });
    EXPECT_TRUE(script.done());
}

// A screen reader hears each tick cell as a check box, ticked or not, and is told when F5
// ticks one.
TEST_F(FrmSR3Test, TickCellsAreCheckBoxesAndATickIsTold)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.lstComments);
        ASSERT_TRUE(list && list->tableInterface());
        // Looks the cell up again at each use, so that state and name are read as they are at that
        // moment and not from an earlier answer.
        const auto cell = [&](int row) { return list->tableInterface()->cellAt(row, 0); };
        ASSERT_TRUE(cell(1));
        EXPECT_TRUE(cell(0)->state().checkable);
        EXPECT_TRUE(cell(0)->state().checked);
        EXPECT_TRUE(cell(1)->state().checkable);
        EXPECT_FALSE(cell(1)->state().checked);
        EXPECT_EQ(cell(1)->text(QAccessible::Name), QStringLiteral("Comment 2, not ticked"));

        d.cboGoto->setFocus();
        // Selecting the box's text first makes the typed digit replace the number shown. Otherwise
        // "2" would be added to the "1" already there.
        d.cboGoto->lineEdit()->selectAll();
        QTest::keyClicks(d.cboGoto, QStringLiteral("2"));
        QTest::keyClick(d.cboGoto, Qt::Key_Return); // goes to comment 2
        ASSERT_EQ(qormod::SPWhich, 2);
        d.txtSpell->setFocus();
        // Recording starts after the focus has moved, so that only what F5 causes is heard.
        qortest::SpokenEvents spoken;
        QTest::keyClick(d.txtSpell, Qt::Key_F5);
        ASSERT_TRUE(boxTicked(d, 1));
        EXPECT_TRUE(cell(1)->state().checked);
        EXPECT_EQ(cell(1)->text(QAccessible::Name), QStringLiteral("Comment 2, ticked"));
        // An event names the list and a child index, not the cell itself, so the index of comment
        // 2's tick cell is needed to pick out its events.
        const int child = list->indexOfChild(cell(1));
        // Other changes of state may be told for the list too. It is enough that one of them is
        // for this cell and says that the checked state changed.
        bool stateTold = false;
        for (const qortest::SpokenEvents::Event& e : spoken.Of(QAccessible::StateChanged, d.lstComments))
            stateTold = stateTold || (e.changed.checked && e.child == child);
        EXPECT_TRUE(stateTold) << "no change of state told for comment 2's tick";
        bool nameTold = false;
        for (const qortest::SpokenEvents::Event& e : spoken.Of(QAccessible::NameChanged, d.lstComments))
            nameTold = nameTold || e.child == child;
        EXPECT_TRUE(nameTold) << "no change of name told for comment 2's tick";
        EXPECT_EQ(spoken.Notices(), QStringList{"Comment 2, ticked"}) << "a reader drops a change of name: the tick is spoken";
        // The tick made by F5 is an unsaved change, so this way out has to deal with the question.
        // A bare click on Cancel would not do.
        cancelChanges(d);
    });
}

// Back in the comment list from the edit box, a screen reader hears the comment the list is
// on, with its tick, not the list alone.
TEST_F(FrmSR3Test, TheListTellsItsCommentAsItGetsTheFocus)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        d.txtSpell->setFocus();
        // The list must have lost the focus before recording starts. Otherwise Backtab would not
        // bring it back, and there would be no focus event to hear.
        ASSERT_TRUE(qortest::WaitUntil([&] { return d.txtSpell->hasFocus(); }));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.lstComments);
        // The index of row 0's tick cell, since comment 1 is the one the list stands on when the
        // chooser opens.
        const int child = list->indexOfChild(list->tableInterface()->cellAt(0, 0));
        qortest::SpokenEvents spoken;
        QTest::keyClick(d.txtSpell, Qt::Key_Backtab);
        ASSERT_TRUE(d.lstComments->hasFocus());
        // Polled because the row may be told a little after the list has the focus. An event for
        // the list with another child index does not count.
        EXPECT_TRUE(qortest::WaitUntil([&] {
            for (const qortest::SpokenEvents::Event& e : spoken.Of(QAccessible::Focus, d.lstComments))
                if (e.child == child)
                    return true;
            return false;
        })) << "the list's focus told without its comment";
        EXPECT_EQ(list->child(child)->text(QAccessible::Name), QStringLiteral("Comment 1, ticked"));
        d.cmdCancel->click();
    });
}

// After Edit > Paste in the edit box, Undo (the menu's or Ctrl+Z) takes the paste back, not
// only the spelling marks the caret's move sets.
TEST_F(FrmSR3Test, UndoTakesBackAPasteInTheEditBox)
{
    // Gives the spelling a word list for as long as the chooser is open. Its marks are changes of
    // format in the same document, so they must not use up the Undo that should take back the
    // paste.
    const qortest::SpellingWords words(f.sandbox, {QStringLiteral("amy"), QStringLiteral("writes")});
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        qortest::ExpectUndoTakesBackAPaste(d, d.txtSpell);
        d.cmdCancel->click();
        // No question is scripted: once the paste is undone the wording equals the stored one, so
        // Cancel closes at once.
        EXPECT_FALSE(d.isVisible()) << "nothing left to ask about";
    });
}

// Edit > Paste and Edit > Undo in the edit box change the wording OK stores, with no key
// released and the box still in focus.
TEST_F(FrmSR3Test, MenuPasteAndMenuUndoReachTheWordingOkStores)
{
    open(Amy);
    QGuiApplication::clipboard()->setText(QStringLiteral(" Well done."));
    QString opened;
    // One round of editing: opens the chooser on comment 1, puts the caret at the end, runs the
    // given edit, presses OK and returns the wording stored for comment 1. A second round
    // therefore starts from what the first one stored.
    auto editThenOk = [&](const std::function<void(frmSR3&)>& edit) {
        chooseIn(WritingRow, [&](frmSR3& d) {
            ASSERT_TRUE(boxTicked(d, 0));
            QApplication::setActiveWindow(&d);
            d.txtSpell->setFocus();
            d.txtSpell->moveCursor(QTextCursor::End);
            edit(d);
            // Shows that the edit was made without leaving the box. If the wording were picked up
            // only on loss of focus or release of a key, OK would store the old text.
            EXPECT_TRUE(d.txtSpell->hasFocus());
            d.CMDok->click();
        });
        EXPECT_EQ(qormod::ScomNum(qormod::SQQ)(1), 1);
        return qormod::SComtxt(qormod::SQQ)(1);
    };
    const QString pasted = editThenOk([&](frmSR3& d) {
        // Kept from before the paste, so that the stored wording can be compared with what the box
        // showed when it opened.
        opened = d.txtSpell->toPlainText();
        qortest::MenuItemIn(d, QStringLiteral("EditPaste"))->trigger();
    });
    // Only the end is compared, because stored wording can begin with characters that the edit box
    // does not show, such as the "~" of an appended comment.
    EXPECT_TRUE(pasted.endsWith(opened + QStringLiteral(" Well done."))) << pasted.toStdString();
    // Typed, then taken back from the menu: the wording is as it was before the key.
    const QString undone = editThenOk([](frmSR3& d) {
        QTest::keyClicks(d.txtSpell, QStringLiteral("x"));
        qortest::MenuItemIn(d, QStringLiteral("EditUndo"))->trigger();
    });
    // The second round opened on the pasted wording, and "x" was taken back. If the menu's Undo
    // did not reach the stored text, the "x" would be left at its end.
    EXPECT_EQ(undone, pasted);
}

// A comment reworded in place in the list keeps that wording when Clear Checks takes the edit
// box's bold away: a change of format is no change of the box's wording.
TEST_F(FrmSR3Test, AnInPlaceEditSurvivesAChangeOfTheEditBoxsBold)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        // Ticks comment 2, which also brings it into the edit box in bold. Clear Checks can then
        // change that box's format while the list holds newer wording.
        clickBox(d, 1);
        ASSERT_TRUE(boxTicked(d, 1));
        QApplication::setActiveWindow(&d);
        QTreeWidgetItem* item = d.lstComments->topLevelItem(1);
        // The sums put the point 10 pixels into column 2, the wording, at the row's middle height:
        // the centre's x is added and subtracted again, so only the column's start plus 10
        // remains.
        const QPoint cell = d.lstComments->visualItemRect(item).center() +
                            QPoint(d.lstComments->header()->sectionViewportPosition(2) + 10 -
                                       d.lstComments->visualItemRect(item).center().x(), 0);
        QTest::mouseClick(d.lstComments->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(d.lstComments->viewport(), Qt::LeftButton, {}, cell);
        // Qt places an item's in-place editor inside the view's viewport, so it can be found there
        // as soon as the double click has opened it.
        auto* editor = d.lstComments->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Reworded in place."));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate hands the text over through the event loop after Return, so the item may
        // not have it yet when keyClick comes back.
        ASSERT_TRUE(qortest::WaitUntil([&] { return item->text(2) == QStringLiteral("Reworded in place."); }));
        // Makes sure there is bold to take away. Without it Clear Checks would change no format,
        // and the test would pass for the wrong reason.
        ASSERT_EQ(d.txtSpell->currentCharFormat().fontWeight(), QFont::Bold);
        d.cmdClear->click();
        EXPECT_EQ(item->text(2), QStringLiteral("Reworded in place."));
        // Ticking the comment again fills the edit box from the kept wording. The new text has to
        // come through this too, not only through the clear.
        clickBox(d, 1);
        EXPECT_TRUE(boxTicked(d, 1));
        EXPECT_EQ(item->text(2), QStringLiteral("Reworded in place."));
        d.CMDok->click();
    });
    // Clear Checks also took the stored ticks of comments 1 and 4 away, so the comment ticked
    // again is the only one left.
    ASSERT_EQ(qormod::Scomments(qormod::SQQ), 1);
    EXPECT_EQ(qormod::ScomNum(qormod::SQQ)(1), 2);
    EXPECT_EQ(qormod::SComtxt(qormod::SQQ)(1), QStringLiteral("Reworded in place."));
}

// The edit box shows a ticked comment bold; Undo takes back what was typed, never that bold.
TEST_F(FrmSR3Test, UndoTakesBackTypingNotTheTickedCommentsBold)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        ASSERT_TRUE(boxTicked(d, 0));
        QApplication::setActiveWindow(&d);
        d.txtSpell->setFocus();
        d.txtSpell->moveCursor(QTextCursor::End);
        const QString text = d.txtSpell->toPlainText();
        QTest::keyClicks(d.txtSpell, QStringLiteral("x"));
        // The first Ctrl+Z takes back the "x". The second finds nothing typed and has to do
        // nothing: if the bold were an Undo step of its own, it would go here.
        for (int i = 0; i < 2; ++i) {
            qortest::PressControlLetter(d.txtSpell, Qt::Key_Z);
            EXPECT_EQ(d.txtSpell->toPlainText(), text) << i;
            QTextCursor first(d.txtSpell->document());
            // A text cursor reports the format of the character before it, so position 1 reads the
            // first letter of the comment.
            first.setPosition(1);
            EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold) << i;
        }
        d.cmdCancel->click();
        EXPECT_FALSE(d.isVisible()) << "the wording is as it opened";
    });
}

// Names in the comments are filled in for the student, and Reload brings back the original wording
// of unticked comments while a ticked comment keeps its edits.
TEST_F(FrmSR3Test, NamesAreFilledAndReloadRestoresUntickedWording)
{
    open(Pete);
    chooseIn(ReadingRow, [](frmSR3& d) {
        ASSERT_EQ(d.lstComments->topLevelItemCount(), 3);
        EXPECT_EQ(d.lstComments->topLevelItem(0)->text(2), QStringLiteral("\u00B7 Pete reads well."));
        EXPECT_EQ(d.lstComments->topLevelItem(1)->text(2), QStringLiteral("He enjoys stories."));
        // Rewording comment 1 through the edit box, then ticking comment 2 and rewording it.
        d.txtSpell->setFocus();
        // Ctrl+End puts the caret after the last character, so that the typed mark is added at the
        // end of the wording.
        QTest::keyClick(d.txtSpell, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d.txtSpell, QStringLiteral("!"));
        EXPECT_EQ(d.model.Text(1), QStringLiteral("\u00B7 Pete reads well.!"));
        // Return goes on to the next comment and adds no line to the wording, so the edit box now
        // holds comment 2.
        QTest::keyClick(d.txtSpell, Qt::Key_Return);
        EXPECT_EQ(d.lblSpell->text(), QStringLiteral("2"));
        QTest::keyClick(d.txtSpell, Qt::Key_F5);
        EXPECT_TRUE(boxTicked(d, 1));
        QTest::keyClick(d.txtSpell, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d.txtSpell, QStringLiteral("?"));
        EXPECT_EQ(d.lstComments->topLevelItem(1)->text(2), QStringLiteral("He enjoys stories.?"));
        // Comment 1 is unticked and loses its "!". Comment 2 was ticked before its "?" was typed,
        // so it keeps it.
        d.cmdReload->click();
        EXPECT_EQ(d.model.Text(1), QStringLiteral("\u00B7 Pete reads well."));
        EXPECT_EQ(d.model.Text(2), QStringLiteral("He enjoys stories.?"));
        EXPECT_TRUE(boxTicked(d, 1));
        d.CMDok->click();
    });
    ASSERT_EQ(qormod::Scomments(qormod::SQQ), 2); // with the stored comment 3
    // Entry 1 is comment 2, now in front of comment 3, which was already stored. Rewording comment
    // 1 did not tick it, so it is not among them.
    EXPECT_EQ(qormod::ScomNum(qormod::SQQ)(1), 2);
    EXPECT_EQ(qormod::SComtxt(qormod::SQQ)(1), QStringLiteral("He enjoys stories.?"));
}

// Return in the go-to box has two uses: with another comment's number it goes there, and with the
// number of the comment already shown it flips that comment's tick.
TEST_F(FrmSR3Test, GoToBoxGoesThenTicksAndUnticks)
{
    open(Pete);
    chooseIn(WritingRow, [](frmSR3& d) {
        d.cboGoto->setFocus();
        QTest::keyClick(d.cboGoto, Qt::Key_3);
        QTest::keyClick(d.cboGoto, Qt::Key_Return);
        // The first Return only moves: comment 3 is current and in the edit box, but its box is
        // still empty.
        EXPECT_EQ(qormod::SPWhich, 3);
        EXPECT_EQ(d.txtSpell->toPlainText(), QStringLiteral("C"));
        EXPECT_FALSE(boxTicked(d, 2));
        // The number has not changed since the last Return, so this one ticks comment 3, and the
        // next one takes the tick away again.
        QTest::keyClick(d.cboGoto, Qt::Key_Return);
        EXPECT_TRUE(boxTicked(d, 2));
        EXPECT_TRUE(d.lblcomments->text().startsWith(QStringLiteral("Checked Comments: 1/5")));
        QTest::keyClick(d.cboGoto, Qt::Key_Return);
        EXPECT_FALSE(boxTicked(d, 2));
        // "39" is out of range: the box empties on release; the arrows clamp.
        QTest::keyClick(d.cboGoto, Qt::Key_9);
        EXPECT_EQ(d.cboGoto->currentText(), QString());
        // From an empty box Down starts at comment 1. Further down, Up from a typed 5 gives 4: the
        // arrows go by the number in the box.
        QTest::keyClick(d.cboGoto, Qt::Key_Down);
        EXPECT_EQ(qormod::SPWhich, 1);
        d.cboGoto->lineEdit()->selectAll();
        QTest::keyClick(d.cboGoto, Qt::Key_5);
        QTest::keyClick(d.cboGoto, Qt::Key_Up);
        EXPECT_EQ(d.cboGoto->currentText(), QStringLiteral("4"));
        EXPECT_EQ(qormod::SPWhich, 4);
        // The tick was turned back above, so the choice is as it was stored and no question needs
        // an answer here.
        d.cmdCancel->click();
    });
}

// By keys and by ear: after OK the report window's topic list stands on the topic just edited,
// and a reader hears that row, told as words rather than "02+: Writing".
TEST_F(FrmSR3Test, AfterOkTheTopicListStandsOnTheTopicEditedAndTellsIt)
{
    open(Amy);
    QApplication::setActiveWindow(w);
    w->lstTOPICS->setFocus();
    ASSERT_TRUE(qortest::WaitUntil([&] { return w->lstTOPICS->hasFocus(); }));
    // The spoken name puts the row's short code into words. This row is the starting point for the
    // Down below, which moves to Writing.
    EXPECT_EQ(qortest::FocusedRowName(w->lstTOPICS), QStringLiteral("Reading: no comments, with opening or closing text"));
    QTest::keyClick(w->lstTOPICS, Qt::Key_Down);
    // Recording starts after the move to Writing, so the events read below come from opening and
    // closing the chooser and not from the arrow key.
    qortest::SpokenEvents spoken;
    // Has to be queued before Return is pressed: the chooser runs inside that key press, which
    // comes back only after OK has closed it.
    script.onModal<frmSR3>([](frmSR3& d) {
        clickBox(d, 2);
        d.CMDok->click();
    });
    QTest::keyClick(w->lstTOPICS, Qt::Key_Return);
    EXPECT_FALSE(frmSR3::exists());
    // Two comments were stored and one was added, so the row now reads 03. Its "+" is spoken as
    // opening or closing text.
    EXPECT_EQ(rows(w->lstTOPICS).at(WritingRow), QStringLiteral("03+: Writing"));
    EXPECT_EQ(w->lstTOPICS->currentRow(), static_cast<int>(WritingRow));
    ASSERT_TRUE(w->lstTOPICS->hasFocus());
    EXPECT_EQ(qortest::FocusedRowName(w->lstTOPICS), QStringLiteral("Writing: 3 comments, with opening or closing text"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w->lstTOPICS);
    const QList<qortest::SpokenEvents::Event> told = spoken.Of(QAccessible::Focus, w->lstTOPICS);
    ASSERT_FALSE(told.isEmpty());
    // A child index below zero would mean that the list itself was told and not one of its rows.
    // It is checked first because the index is used for a lookup just below.
    ASSERT_GE(told.last().child, 0);
    EXPECT_EQ(list->child(told.last().child)->text(QAccessible::Name),
              QStringLiteral("Writing: 3 comments, with opening or closing text"));
    // A neighbouring row is read as well, to show that a topic without comments gets words of its
    // own and not a bare zero.
    EXPECT_EQ(list->child(WorkHabitsRow)->text(QAccessible::Name), QStringLiteral("Work Habits: no comments"));
}

// The go-to box shows the number of the comment the edit window shows, however it came there:
// the list's arrows, Return in the edit window, a click.
TEST_F(FrmSR3Test, TheGoToBoxShowsTheShownCommentsNumber)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        QApplication::setActiveWindow(&d);
        d.lstComments->setFocus();
        // Two steps down from comment 1 make comment 3 current. The box has to follow although
        // nothing was typed in it.
        QTest::keyClick(d.lstComments, Qt::Key_Down);
        QTest::keyClick(d.lstComments, Qt::Key_Down);
        EXPECT_EQ(qormod::SPWhich, 3);
        EXPECT_EQ(d.cboGoto->currentText(), QStringLiteral("3"));
        d.txtSpell->setFocus();
        QTest::keyClick(d.txtSpell, Qt::Key_Return);
        EXPECT_EQ(qormod::SPWhich, 4);
        EXPECT_EQ(d.cboGoto->currentText(), QStringLiteral("4"));
        // Shift+Return is the way back, from comment 4 to 3. The box has to follow in this
        // direction too.
        QTest::keyClick(d.txtSpell, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(d.cboGoto->currentText(), QStringLiteral("3"));
        d.cmdCancel->click();
    });
}

// An Alt+letter that is no key of the window types nothing into the comment or the go-to box;
// one that is a button's still presses it.
TEST_F(FrmSR3Test, AnAltLetterThatIsNoKeyOfTheWindowTypesNothing)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        QApplication::setActiveWindow(&d);
        d.txtSpell->setFocus();
        const QString before = d.txtSpell->toPlainText();
        // Neither letter is the key of a control here. Were the Alt ignored, the edit box would
        // take them as ordinary typing.
        QTest::keyClick(d.txtSpell, Qt::Key_Z, Qt::AltModifier);
        QTest::keyClick(d.txtSpell, Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(d.txtSpell->toPlainText(), before);
        d.cboGoto->setFocus();
        QTest::keyClick(d.cboGoto, Qt::Key_Z, Qt::AltModifier);
        EXPECT_EQ(d.cboGoto->currentText(), QStringLiteral("1"));
        // Pressed last because it closes the chooser. The key is sent to the edit box, so it also
        // shows that a button's key works from there.
        QTest::keyClick(d.txtSpell, Qt::Key_C, Qt::AltModifier); // Cancel's key
    });
    EXPECT_FALSE(frmSR3::exists());
}

// Return in the go-to box flips the tick alone: an appended comment keeps its marker (and
// its colour) while unticked, and a tick from the box writes no performance code.
TEST_F(FrmSR3Test, ReturnInTheGoToBoxAndF5FlipOnlyTheTick)
{
    openFenmarkPrimary();
    // Kept for comparison after OK. Clicking comment 3's box does change these codes, as the
    // performance test further down shows, so an equal text means that Return took another way.
    const QString codes = qormod::PSRComment3;
    chooseIn(WritingRow, [](frmSR3& d) {
        // Types the number over the old one and presses Return twice, once to go and once to flip.
        // It needs the comment not to be current yet, or the first Return would flip the tick and
        // the second flip it back.
        const auto returnOn = [&d](const char* number) {
            d.cboGoto->lineEdit()->selectAll();
            QTest::keyClicks(d.cboGoto, QLatin1String(number));
            QTest::keyClick(d.cboGoto, Qt::Key_Return); // goes to the comment
            QTest::keyClick(d.cboGoto, Qt::Key_Return); // flips its tick
        };
        d.cboGoto->setFocus();
        returnOn("4"); // ticked as appended: now unticked
        EXPECT_FALSE(boxTicked(d, 3));
        EXPECT_EQ(d.model.Text(4), QStringLiteral("~and with care."));
        // The working text in qormod is checked beside the model's, so that the marker cannot get
        // lost in one of them while the other still has it.
        EXPECT_EQ(qormod::T(4), QStringLiteral("~and with care."));
        EXPECT_EQ(d.lstComments->topLevelItem(3)->foreground(2).color(), QColor(0, 0, 200));
        // Colour and weight are independent: blue stays because the comment is still an appended
        // one, while bold goes with the tick.
        EXPECT_FALSE(d.lstComments->topLevelItem(3)->font(2).bold());
        EXPECT_TRUE(d.lblcomments->text().startsWith(QStringLiteral("Checked Comments: 1/5        Point")));
        QTest::keyClick(d.cboGoto, Qt::Key_Return); // ticked again, still appended
        EXPECT_TRUE(boxTicked(d, 3));
        EXPECT_EQ(d.model.Text(4), QStringLiteral("~and with care."));
        ASSERT_EQ(qormod::SPWhich, 4);
        d.txtSpell->setFocus();
        QTest::keyClick(d.txtSpell, Qt::Key_F5); // F5 in the edit box flips it the same way
        EXPECT_FALSE(boxTicked(d, 3));
        EXPECT_EQ(qormod::T(4), QStringLiteral("~and with care."));
        QTest::keyClick(d.txtSpell, Qt::Key_F5);
        EXPECT_TRUE(boxTicked(d, 3));
        EXPECT_EQ(d.lstComments->topLevelItem(3)->foreground(2).color(), QColor(0, 0, 200));
        d.cboGoto->setFocus();
        // Comment 4 is current at this point, so the first Return goes to comment 3 and the second
        // ticks it.
        returnOn("3"); // names a performance level
        EXPECT_TRUE(boxTicked(d, 2));
        d.CMDok->click();
    });
    const int slot = qormod::SQQ;
    ASSERT_EQ(qormod::Scomments(slot), 3);
    // Comments 1, 3 and 4 are stored, so the third entry is comment 4. It still has its marker
    // after being flipped four times.
    EXPECT_EQ(qormod::SComtxt(slot)(3), QStringLiteral("~and with care."));
    EXPECT_EQ(qormod::PSRComment3, codes);
}

// View shows the topic as it would read with the ticks now set, before OK has stored them.
TEST_F(FrmSR3Test, ViewShowsUnstoredTicksAsTheTopicWillRead)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        clickBox(d, 1);
        script.onModal<frmSR3_view>([](frmSR3_view& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("View Topic Comments: Writing"));
            // The stored opening text comes first. Comments 1 and 2 are in point form and start
            // lines of their own, while comment 4 is appended and follows "B" on the same line
            // after a space.
            EXPECT_EQ(v.txtText->toPlainText(),
                      QStringLiteral("\nbegins with a line end\n\nAmy writes \u201Cclearly\u201D.\nB and with care."));
            v.cmdExit->click();
        });
        d.cmdView->click();
        // Looking at the text stored nothing: the tick on comment 2 is still an unsaved change
        // when the chooser is left.
        cancelChanges(d);
    });
}

// Under a desktop's dark theme every text of the chooser and of View stands apart from its ground.
TEST_F(FrmSR3Test, UnderADarkThemeEveryTextReads)
{
    // Set up before the windows are made, and kept until the end of the test, so that both the
    // chooser and View are built and shown under the dark theme.
    const qortest::DarkDesktop dark;
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        // With comment 2 ticked, bold and plain rows, and blue and ordinary text, are all in the
        // list when the colours are compared.
        clickBox(d, 1);
        qortest::ExpectReadable(&d);
        // Only the current tab's page is shown, so each one is brought to the front before its
        // texts are checked.
        for (int tab = 0; tab < d.TabPanel1->count(); ++tab) {
            SCOPED_TRACE(tab);
            d.TabPanel1->setCurrentIndex(tab);
            qortest::ExpectReadable(&d);
        }
        script.onModal<frmSR3_view>([](frmSR3_view& v) {
            qortest::ExpectReadable(&v);
            v.cmdExit->click();
        });
        d.cmdView->click();
        cancelChanges(d);
    });
}

// "Most Recent Term" shows the term just before the class's term, "Prior Term" the one before that.
TEST_F(FrmSR3Test, EarlierTermsShowOnTheirTabs)
{
    const QString none = QStringLiteral("              ... Previous term left blank or not available");
    // How the Term 1 record below should read: "~And more." joins the line before it after a
    // space, and "Next." starts a new one. The "[name]" stays as it is written, since earlier
    // terms are shown without filling in names.
    const QString first = QStringLiteral("Writes [name]'s notes. And more.\nNext.");
    const QString second = QStringLiteral("Writes stories.");
    f.write(QStringLiteral("Term1.txt"), "\"Term 1\"\r\"10234567\"\r1\r2\r3\r4\r5\r\"Topic>Writing\"\r\"Writes [name]'s notes.\"\r"
                                        "\"~And more.\"\r\"Next.\"\r\"EndStudent\"\r");
    const QByteArray term2 = "\"Term 2\"\r\"10234567\"\r1\r2\r3\r4\r5\r\"Topic>Writing\"\r\"Writes stories.\"\r\"EndStudent\"\r";
    // With the class in term 2, Term 1 is the most recent and nothing comes before it. In term 3
    // the tabs move on to Term 2 and Term 1. Without Term 2's file the first tab says so, and Term
    // 1 stays on the second tab and does not move up.
    const struct {
        const char* term;
        bool term2File;
        QString mostRecent, prior;
    } cases[] = {{"2", true, first, none}, {"3", true, second, first}, {"3", false, none, first}};
    open(Amy);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("term ") + c.term + (c.term2File ? "" : " without Term2.txt"));
        // The cases share one folder, so the file written by an earlier case has to be removed for
        // the last one.
        if (c.term2File)
            f.write(QStringLiteral("Term2.txt"), term2);
        else
            QFile::remove(f.file(QStringLiteral("Term2.txt")).AbsolutePath());
        // Set before the chooser opens, while the report window stays open across the cases. The
        // tabs therefore have to be filled from the term as it is at each opening.
        qormod::CustomTerm = QString::fromLatin1(c.term);
        chooseIn(WritingRow, [&c](frmSR3& d) {
            EXPECT_EQ(d.tab1text->toPlainText(), c.mostRecent);
            EXPECT_EQ(d.tab2text->toPlainText(), c.prior);
            d.cmdCancel->click();
        });
    }
}

// Ticking a comment that names a performance level changes the report's codes, but the change is
// held back until OK.
TEST_F(FrmSR3Test, PerformanceCodesReachTheReportOnlyOnOk)
{
    openFenmarkPrimary();
    const QString before = qormod::PSRComment3;
    ASSERT_EQ(before, QStringLiteral("TERM1 xxAxxxxxx TERM2 xxxxxxxxx"));
    chooseIn(WritingRow, [this](frmSR3& d) {
        EXPECT_EQ(d.cmdGrades->text(), QStringLiteral("&Performance"));
        EXPECT_TRUE(d.cmdGrades->isEnabled());
        clickBox(d, 2);
        cancelChanges(d);
    });
    // The tick had been made and then cancelled, so the codes have to be the same as before,
    // letter for letter.
    EXPECT_EQ(qormod::PSRComment3, before);
    chooseIn(WritingRow, [](frmSR3& d) {
        clickBox(d, 2);
        d.CMDok->click();
    });
    // Clicking comment 3 puts a 2 in the eighth place of TERM1. The A in the third place and the
    // whole of TERM2 stay as they were.
    EXPECT_EQ(qormod::PSRComment3, QStringLiteral("TERM1 xxAxxxx2x TERM2 xxxxxxxxx"));
}

// Moving through the list by keys changes only which comment the edit box shows. Ticks and the
// choice between point form and appended are left to the clicks.
TEST_F(FrmSR3Test, ListKeysMoveTheEditBoxAndSecondaryClicksSwitchForms)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        d.lstComments->setFocus();
        QTest::keyClick(d.lstComments, Qt::Key_Down);
        EXPECT_EQ(qormod::SPWhich, 2);
        EXPECT_EQ(d.txtSpell->toPlainText(), QStringLiteral("B"));
        QTest::keyClick(d.lstComments, Qt::Key_Down);
        QTest::keyClick(d.lstComments, Qt::Key_Down);
        EXPECT_EQ(d.txtSpell->toPlainText(), QStringLiteral("and with care."));
        QTest::keyClick(d.lstComments, Qt::Key_Space); // no tick from the list's keys
        EXPECT_TRUE(boxTicked(d, 3));
        // The weight at the caret shows that the edit box follows the tick too: comment 4 is
        // ticked in the stored choice, so its text is bold there.
        EXPECT_TRUE(d.txtSpell->currentCharFormat().fontWeight() == QFont::Bold);
        // On an appended comment a secondary click does not untick. It takes the "~" away, and the
        // blue with it, which is the opposite of what it does to an unticked comment.
        clickBox(d, 3, Qt::RightButton); // appended -> point form, still ticked
        EXPECT_TRUE(boxTicked(d, 3));
        EXPECT_EQ(d.model.Text(4), QStringLiteral("and with care."));
        EXPECT_EQ(d.lstComments->topLevelItem(3)->foreground(2).color(), QColor(0, 0, 0));
        d.cmdClear->click();
        EXPECT_FALSE(boxTicked(d, 0));
        // Both stored ticks are gone, so the count is 0/5. Nothing is stored yet, and leaving has
        // to drop a change.
        EXPECT_TRUE(d.lblcomments->text().startsWith(QStringLiteral("Checked Comments: 0/5         Point")));
        cancelChanges(d);
    });
}

// The menu bar takes a strip of its own at the top, the controls start below it, and a resize
// moves or stretches each control by the edges it is tied to.
TEST_F(FrmSR3Test, TheMenuBarSitsAboveTheControlsWhichKeepTheirEdges)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        auto* bar = d.findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const int h = bar->height();
        ASSERT_GT(h, 0);
        EXPECT_EQ(bar->geometry(), QRect(0, 0, d.width(), h));
        // The bar's height is added to the window and not taken from the controls' area, which
        // stays 560 high whatever height the style gives the bar.
        EXPECT_EQ(d.size(), QSize(733, 560 + h));
        for (QWidget* c : d.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The bar itself lies above the line, and a child that is a window of its own has
            // screen coordinates, so neither can be measured against it.
            if (c != bar && !c->isWindow()) {
                EXPECT_GE(c->y(), h) << c->metaObject()->className();
            }
        }
        // The Edit menu serves the edit box.
        QApplication::setActiveWindow(&d);
        d.txtSpell->setFocus();
        // The menu item acts on the control that has the focus, so the selection checked below
        // would mean nothing if the focus were elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), d.txtSpell);
        FindMenuItem(d, QStringLiteral("EditSelectAll"))->trigger();
        EXPECT_EQ(d.txtSpell->textCursor().selectedText(), QStringLiteral("Amy writes \u201Cclearly\u201D."));

        const QRect ok = d.CMDok->geometry(), view = d.cmdView->geometry(), edit = d.txtSpell->geometry();
        const QRect tabs = d.TabPanel1->geometry(), frame = d.fraSpell->geometry();
        d.resize(d.width() + 100, d.height() + 50);
        // The four numbers move left, top, right and bottom. OK keeps its left edge, grows 100
        // wider and moves down 50, so it is tied to the left, right and bottom edges. View keeps
        // its size and moves with the corner.
        EXPECT_EQ(d.CMDok->geometry(), ok.adjusted(0, 50, 100, 50));
        EXPECT_EQ(d.cmdView->geometry(), view.translated(100, 50));
        // The tabs are tied to the top and grow only in width, while the frame below them takes
        // the whole gain of 50 in height.
        EXPECT_EQ(d.TabPanel1->geometry(), tabs.adjusted(0, 0, 100, 0));
        EXPECT_EQ(d.fraSpell->geometry(), frame.adjusted(0, 0, 100, 50));
        // The edit box takes the room its frame gains.
        EXPECT_EQ(d.txtSpell->geometry(), edit.adjusted(0, 0, 100, 50));
        d.cmdCancel->click();
    });
}

// The chooser can be made smaller than its design size, and the controls still have to be usable
// at the smallest size it allows.
TEST_F(FrmSR3Test, ShrunkAsFarAsItGoesNoControlLiesOnAnother)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        const QSize design = d.size();
        EXPECT_LT(d.minimumWidth(), design.width());
        EXPECT_LT(d.minimumHeight(), design.height());
        // The result is compared as well, so that a run that looked at hardly any controls does
        // not pass as a good one.
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(&d, &d), 10);
        qortest::SaveScreenshot(&d, QStringLiteral("frmSR3-smallest"));
        d.resize(design + QSize(250, 150));
        QCoreApplication::processEvents();
        qortest::SaveScreenshot(&d, QStringLiteral("frmSR3-larger"));
        // The larger size was for the picture only. The window goes back to its design size before
        // the frame's own contents are checked, so that the check does not start from a stretched
        // layout.
        d.resize(design);
        QCoreApplication::processEvents();
        EXPECT_GT(qortest::ExpectUsableWhenShrunk(&d, d.fraSpell), 1);
        d.cmdCancel->click();
    });
}

// Two things a change of style could spoil: room for the whole comment number, and the wording of
// the selected row being drawn.
TEST_F(FrmSR3Test, NumbersShowWholeAndTheSelectedRowShowsItsText)
{
    open(Amy);
    chooseIn(WritingRow, [](frmSR3& d) {
        QTreeWidget* list = d.lstComments;
        // Bold, as ticked rows show it, with the cell's margins.
        QFont bold = list->font();
        bold.setBold(true);
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        // Ticking a row makes its text bold and so wider. The column has to hold four bold digits
        // with a margin on both sides, or numbers would be cut short as soon as they are ticked.
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(QStringLiteral("0000")) + 2 * margin, list->columnWidth(1));
        ASSERT_EQ(list->currentItem(), list->topLevelItem(0));
        QRect cell = list->visualRect(list->model()->index(0, 2));
        // The picture is cut to the width of the wording, so that what is counted is the part of
        // the cell where letters should be.
        cell.setWidth(list->fontMetrics().horizontalAdvance(list->topLevelItem(0)->text(2)));
        const QImage row = list->viewport()->grab(cell).toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                colours.insert(row.pixel(x, y));
        // A row without its text shows little more than the selection's ground. Drawn letters add
        // their own colour and the blends along their edges, hence more than two.
        EXPECT_GT(colours.size(), 2) << "the selected row's text is not drawn";
        d.cmdCancel->click();
    });
}

// An error in the handling of a click is reported with the stage it had reached, and the click
// paths for ticking, unticking and appending stop at different stages.
TEST_F(FrmSR3Test, AnErrorInATickNamesTheStageItReached)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        // Ticks held for comment 1 only: showing the row of any other comment fails.
        qormod::CK.redim(1);
        const QString context = QStringLiteral("Out of Bounds: Edit Student Report: Writing: lstComments-cellaction Stage ");
        // The box is raised inside the click, so it is queued first. Comment 2 lies beyond the
        // shortened array, so the click fails when its row is to be shown.
        script.expectMsgBox(context + QStringLiteral("3\n\n"), true); // after the district step of a tick
        clickBox(d, 1);
        // The same click now takes the untick path, which shows that the first one had recorded
        // its tick before it failed.
        script.expectMsgBox(context + QStringLiteral("1\n\n"), true); // after the untick is recorded
        clickBox(d, 1);
        script.expectMsgBox(context + QStringLiteral("4\n\n"), true); // a secondary click refills the edit box first
        clickBox(d, 2, Qt::RightButton);
        // Checked before leaving, so that the three boxes are known to have come from the three
        // clicks and not from closing the window.
        EXPECT_TRUE(script.done());
        cancelChanges(d);
    });
}

// Return and Shift+Return leave the caret behind the last character of the comment they bring up,
// so typing goes on at its end.
TEST_F(FrmSR3Test, ReturnLeavesTheCaretAtTheEndOfTheNextComment)
{
    open(Amy);
    chooseIn(WritingRow, [this](frmSR3& d) {
        d.txtSpell->setFocus();
        QTest::keyClick(d.txtSpell, Qt::Key_Return);
        ASSERT_EQ(qormod::SPWhich, 2);
        QTest::keyClicks(d.txtSpell, QStringLiteral("X"));
        // Had the caret been left at the start, this would read "XB".
        EXPECT_EQ(d.model.Text(2), QStringLiteral("BX"));
        QTest::keyClick(d.txtSpell, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(d.txtSpell, QStringLiteral("!"));
        // The way back is held to the same rule: the mark has to land after the full stop,
        // although the caret was in another comment in between.
        EXPECT_EQ(d.model.Text(1), QStringLiteral("Amy writes \u201Cclearly\u201D.!"));
        cancelChanges(d);
    });
}

// If the chooser fails while it opens, it stays up with OK disabled, so that a half-filled list
// cannot replace what is stored.
TEST_F(FrmSR3Test, AFailedOpeningOffersCancelOnly)
{
    open(Amy);
    qormod::SQ = 99; // no such topic
    // A valid slot beside the bad topic number, so that there is a stored choice at stake which
    // the checks below can look at.
    qormod::SQQ = 1; // Writing, two comments stored
    qormod::anons = QStringLiteral("Writing");
    script.expectMsgBox(QStringLiteral("Out of Bounds: Edit Student Report: Writing: Open\n\n"), true);
    // Opened directly and not through the topic list, because a click there would set a topic that
    // exists. The error box comes up inside this call.
    frmSR3* d = frmSR3::instance();
    EXPECT_FALSE(d->CMDok->isEnabled());
    // Calls the action itself, since a disabled button passes no click on. The two stored comments
    // have to survive even this way in.
    d->CMDok_Action();
    EXPECT_EQ(qormod::Scomments(1), 2);
    d->cmdCancel_Action();
}

} // namespace

// Without a spelling database the check ends with a message, changes no wording, and gives the
// chooser back its usual look.
TEST_F(FrmSR3Test, SpellingTheTickedCommentsWithoutADatabaseChangesNoTextAndComesBack)
{
    open(Amy);
    // The three steps are queued in the order in which they are met: the chooser, the spelling
    // window opened from it, and the message that the database is missing. All of them run inside
    // the one click on the topic at the end.
    script.onModal<frmSR3>([](frmSR3& d) {
        QStringList before;
        for (int i = 0; i < d.lstComments->topLevelItemCount(); ++i)
            before << d.lstComments->topLevelItem(i)->text(2);
        // Comes back only when the spelling window is gone, so what follows sees the chooser as it
        // is after the check.
        d.cmdSpell->click();
        QStringList after;
        for (int i = 0; i < d.lstComments->topLevelItemCount(); ++i)
            after << d.lstComments->topLevelItem(i)->text(2);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(d.cmdSpell->isEnabled());
        EXPECT_EQ(d.fraSpell->title(), QStringLiteral("Comment Edit Window: Writing"));
        EXPECT_TRUE(d.lblName->isVisibleTo(&d));
        // An upper bound of -1 means an empty array: neither the texts handed over nor the results
        // are left for a later check to pick up.
        EXPECT_EQ(MagicSpeller::MagicSpeller_stringsToCheck.ubound(), -1);
        EXPECT_EQ(MagicSpeller::MagicSpeller_checkedStrings.ubound(), -1);
        d.cmdCancel->click();
    });
    script.onModal<MagicSpellerInterfaceWnd>([](MagicSpellerInterfaceWnd& s) {
        // Nothing is pressed here. The spelling window has to go away by itself, and waiting with
        // the event loop running lets the message be met in the meantime.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.isVisible(); }, qortest::kPatienceMs));
    });
    script.expectMsgBox(QStringLiteral("The spelling database could not be found."));
    QListWidgetItem* item = w->lstTOPICS->item(WritingRow);
    QTest::mouseClick(w->lstTOPICS->viewport(), Qt::LeftButton, {}, w->lstTOPICS->visualItemRect(item).center());
    EXPECT_TRUE(script.done());
}

// A full spelling check: only the ticked comments are gone through, in number order, and each
// result goes back to the comment it came from.
TEST_F(FrmSR3Test, SpellingChecksTheTickedCommentsAndPutsTheResultsBackInOrder)
{
    // Writing with nine comments; the spelling database from the fixture word list.
    f.sandbox.write(QStringLiteral("Comments/Grade 4/Topics.txt"),
                    "Quorlane 2.0\r4\r3\r\"Reading\"\r1\r1\r3\r\"Writing\"\r2\r2\r9\r\"Work Habits\"\r7\r3\r2\r"
                    "#TRUE#\r#FALSE#\r#TRUE#\r");
    // The nine lines are Writing's comments 1 to 9. Misspelt words stand in comments 2, 3, 5 and
    // 9. Comment 3 will not be ticked, so its "teh" has to be left alone.
    f.sandbox.write(QStringLiteral("Comments/Grade 4/2.txt"),
                    "Good work.\rTeh cat sat.\rteh mat.\rHello world.\rit said helo.\rWe work well.\r"
                    "Good apple.\rPear oven.\rWe writes wel.\r");
    // The speller's state is shared by the whole process, so what an earlier test left is cleared
    // before this test's database is loaded.
    MagicSpeller::ResetState();
    const QStringList words =
        QString::fromUtf8(qortest::fixture(QStringLiteral("text/words.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.sandbox.write(QStringLiteral("dictionary"), MagicSpeller::BuildDatabase(words, QStringLiteral("utf-8")));
    MagicSpeller::MagicSpeller_initialize(f.sandbox.program().Child(QStringLiteral("dictionary")));
    // Clears the speller at the end of the test on every path, including an early return from a
    // failed ASSERT, so that the next test does not inherit this database.
    const auto resetSpeller = qScopeGuard([] { MagicSpeller::ResetState(); });
    qormod::Excalibur = true;
    open(Pete);
    chooseIn(WritingRow, [this](frmSR3& d) {
        ASSERT_EQ(d.lstComments->topLevelItemCount(), 9);
        // Leaves comments 2, 5 and 9 ticked, with 5 as an appended one. Comment 1 is touched last,
        // so the edit box stands on a comment that takes no part in the check.
        clickBox(d, 1);
        clickBox(d, 4, Qt::RightButton);
        clickBox(d, 8);
        clickBox(d, 0);
        clickBox(d, 0); // comment 1 back unticked, in the edit box
        QStringList met;
        script.onModal<MagicSpellerInterfaceWnd>([&](MagicSpellerInterfaceWnd& s) {
            // While the check runs, the edit box and its frame show a notice instead of comment 1.
            // This text must not be taken for the comment's wording, which is checked further
            // down.
            EXPECT_EQ(d.txtSpell->toPlainText(), QStringLiteral("Checking Spelling ..."));
            EXPECT_EQ(d.fraSpell->title(), QStringLiteral("Spell Check:"));
            const QHash<QString, QString> fixes = {{QStringLiteral("Teh"), QStringLiteral("The")},
                                                   {QStringLiteral("helo"), QStringLiteral("hello")},
                                                   {QStringLiteral("wel"), QStringLiteral("well")}};
            // Ends when the speller says it is complete. The limit of five words, two more than
            // expected, keeps a speller that never finishes from hanging the test.
            while (s.theWordEF->text() != QStringLiteral("spell check complete") && met.size() < 5) {
                met << s.theWordEF->text();
                // A word without an entry in the table is replaced by itself, so a word met by
                // surprise shows up in the list and its text stays unchanged.
                s.replacementEF->setText(fixes.value(s.theWordEF->text(), s.theWordEF->text()));
                s.replaceBtn->click();
            }
            s.cancelBtn->click();
        });
        d.cmdSpell->click();
        // One word each from comments 2, 5 and 9, in that order. A lower-case "teh" here would
        // mean that the unticked comment 3 had been checked.
        EXPECT_EQ(met, (QStringList{QStringLiteral("Teh"), QStringLiteral("helo"), QStringLiteral("wel")}));
        EXPECT_EQ(d.model.Text(2), QStringLiteral("The cat sat."));
        // The "~" is still in front of the corrected text, and the list shows it without the
        // marker and in blue: a correction does not turn an appended comment into point form.
        EXPECT_EQ(d.model.Text(5), QStringLiteral("~it said hello."));
        EXPECT_EQ(d.lstComments->topLevelItem(4)->text(2), QStringLiteral("it said hello."));
        EXPECT_EQ(d.lstComments->topLevelItem(4)->foreground(2).color(), QColor(0, 0, 200));
        EXPECT_EQ(d.model.Text(9), QStringLiteral("We writes well."));
        EXPECT_EQ(d.model.Text(3), QStringLiteral("teh mat.")); // not ticked, not checked
        // Comment 1 is back in the edit box in place of the notice, as it was before the check.
        EXPECT_EQ(d.txtSpell->toPlainText(), QStringLiteral("Good work."));
        EXPECT_EQ(d.fraSpell->title(), QStringLiteral("Comment Edit Window: Writing"));
        d.CMDok->click();
    });
    // The corrected texts are what OK stores. Comment 1 was ticked and unticked again before the
    // check, so it is not one of the three.
    ASSERT_EQ(qormod::Scomments(qormod::SQQ), 3);
    EXPECT_EQ(qormod::SComtxt(qormod::SQQ)(1), QStringLiteral("The cat sat."));
    EXPECT_EQ(qormod::SComtxt(qormod::SQQ)(2), QStringLiteral("~it said hello."));
    EXPECT_EQ(qormod::SComtxt(qormod::SQQ)(3), QStringLiteral("We writes well."));
}
