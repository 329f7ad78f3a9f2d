/*
 * Exercises the spell checker where a teacher meets it: the modal window over queued texts, the
 * comment editor's spelling button and the text area that colours words while they are typed.
 * Within a text the words come up from the last to the first, and the corrected texts are handed
 * back in MagicSpeller_checkedStrings. A window test plants its driver before starting the check,
 * because the call returns once the window has closed. Queue, results, window place and dictionary
 * are global, so what one run leaves there reaches the next unless it is cleared.
 */
#include "commentbase/cb_topics_fixture.h"
#include "support/support.h"
#include "spell_fixture.h"
#include "checking_area_fixture.h"
#include "text/frmmagicspellerinterfacewnd.h"
#include "text/frmmagicspellerta.h"
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace MagicSpeller;

namespace {

using Wnd = MagicSpellerInterfaceWnd;

// Clicks row r of the suggestion list.
void ClickRow(Wnd& w, int r)
{
    // visualItemRect counts from the viewport, so the click goes there and not to the list itself.
    // Row r has to exist.
    const QRect rect = w.suggestionsLst->visualItemRect(w.suggestionsLst->item(r));
    QTest::mouseClick(w.suggestionsLst->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList Rows(const Wnd& w)
{
    QStringList out;
    for (int r = 0; r < w.suggestionsLst->count(); ++r)
        out << w.suggestionsLst->item(r)->text();
    return out;
}

} // namespace

// ---- The Spell Check window over queued texts

class SpellWindow : public SpellFixture {
protected:
    void SetUp() override
    {
        SpellFixture::SetUp();
        openWords(fixtureWords());
    }
    // Runs the window over texts, driven by drive; gives back the checked texts.
    QStringList run(const QStringList& texts, std::function<void(Wnd&)> drive)
    {
        for (const QString& t : texts)
            MagicSpeller_stringsToCheck.append(t);
        script.onModal<Wnd>(std::move(drive));
        MagicSpeller_checkSpelling();
        // Copied out before both arrays are emptied below; redim(-1) leaves them without an
        // element, so a test may call run again, as ReturnOnASuggestionReplacesWithIt does three
        // times.
        QStringList out;
        for (const QString& s : MagicSpeller_checkedStrings)
            out << s;
        MagicSpeller_stringsToCheck.redim(-1);
        MagicSpeller_checkedStrings.redim(-1);
        return out;
    }
};

TEST_F(SpellWindow, WithNothingMisspeltItOpensCompleteAndReturnCloses)
{
    const QStringList out = run({QStringLiteral("Good work.")}, [](Wnd& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Spell Check"));
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("spell check complete"));
        EXPECT_EQ(w.suggestionsLst->count(), 0);
        EXPECT_FALSE(w.addBtn->isEnabled());
        EXPECT_FALSE(w.skipBtn->isEnabled());
        EXPECT_FALSE(w.replaceBtn->isEnabled());
        EXPECT_TRUE(w.ignoreBtn->isEnabled());
        EXPECT_EQ(w.cancelBtn->text(), QStringLiteral("Done"));
        // Done is the default here and Replace is not, so Return pressed on the window closes it.
        EXPECT_TRUE(w.cancelBtn->isDefault());
        EXPECT_FALSE(w.replaceBtn->isDefault());
        EXPECT_FALSE(w.activityWheel->isVisible());
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(out, QStringList{QStringLiteral("Good work.")});
}

TEST_F(SpellWindow, NoSuggestionsEmptiesTheReplacementAndTypingEnablesReplace)
{
    const QStringList out = run({QStringLiteral("It qqqq.")}, [](Wnd& w) {
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("qqqq"));
        // The full stop does not appear in the context, yet the checked text below still has it.
        EXPECT_EQ(w.contextFld->text(), QStringLiteral("...It qqqq ..."));
        EXPECT_EQ(Rows(w), QStringList{QStringLiteral("no suggestions")});
        // Put in first, so that the empty field below is the work of the click.
        w.replacementEF->setText(QStringLiteral("x"));
        ClickRow(w, 0);
        EXPECT_TRUE(w.replacementEF->text().isEmpty());
        EXPECT_FALSE(w.replaceBtn->isEnabled());
        ClickRow(w, 0); // quick second click: nothing to replace with
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("qqqq"));
        QTest::keyClicks(w.replacementEF, QStringLiteral("quite"));
        EXPECT_TRUE(w.replaceBtn->isEnabled());
        QTest::keyClick(w.replacementEF, Qt::Key_Return);
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("spell check complete"));
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    EXPECT_EQ(out, QStringList{QStringLiteral("It quite.")});
}

// At the keyboard: Tab into the suggestions, where a screen reader speaks the first, maybe an
// arrow to another, and Return or Enter replaces the word with the one spoken.
TEST_F(SpellWindow, ReturnOnASuggestionReplacesWithIt)
{
    const struct {
        // Return and Enter are two keys to Qt, the main one and the keypad's.
        Qt::Key key;
        // How often Down is pressed first: with 0 the row must already be current from the focus
        // alone.
        int downs;
    } cases[] = {{Qt::Key_Return, 0}, {Qt::Key_Enter, 0}, {Qt::Key_Return, 1}};
    for (const auto& [key, downs] : cases) {
        QString chosen;
        const QStringList out = run({QStringLiteral("Writes wel.")}, [key, downs, &chosen](Wnd& w) {
            ASSERT_EQ(w.theWordEF->text(), QStringLiteral("wel"));
            ASSERT_GE(w.suggestionsLst->count(), 2);
            QApplication::setActiveWindow(&w);
            w.suggestionsLst->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(w.suggestionsLst, Qt::Key_Down);
            ASSERT_NE(w.suggestionsLst->currentItem(), nullptr);
            // Taken from the list, so the test holds for whatever order the suggestions come in.
            chosen = w.suggestionsLst->currentItem()->text();
            QTest::keyClick(w.suggestionsLst, key);
            EXPECT_EQ(w.theWordEF->text(), QStringLiteral("spell check complete")) << qortest::KeyName(key);
            w.cancelBtn->click();
        });
        EXPECT_EQ(out, QStringList{QStringLiteral("Writes ") + chosen + QLatin1Char('.')}) << qortest::KeyName(key);
    }
}

TEST_F(SpellWindow, TwoQuickClicksOnANewSuggestionReplaceSlowOnesOnlySelect)
{
    const QStringList out = run({QStringLiteral("teh teh")}, [](Wnd& w) {
        ASSERT_EQ(Rows(w), (QStringList{QStringLiteral("ten"), QStringLiteral("the")}));
        // The first click selects the row. Once dblClickTmr has run out, a second click on the
        // same row selects again and replaces nothing: the word and the context stay.
        ClickRow(w, 1);
        EXPECT_EQ(w.replacementEF->text(), QStringLiteral("the"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.dblClickTmr->isActive(); }, qortest::kPatienceMs));
        ClickRow(w, 1);
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("teh"));
        EXPECT_EQ(w.contextFld->text(), QStringLiteral("...teh teh..."));
        // The click on row 1 just before is still fresh, but row 0 is another suggestion, so the
        // first click here selects ten and the second replaces the word.
        ClickRow(w, 0);
        ClickRow(w, 0);
        // Both words read teh, so the text cannot tell which one is up. The start can: the second
        // word began at 4, the first begins at 0.
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("teh"));
        EXPECT_EQ(checkedStringWordStart, 0) << "the second word was replaced";
        // Replace disables itself until the field changes again.
        w.replacementEF->setText(QStringLiteral("tea"));
        // The teh at 0 is the last word still open, so nothing follows and the button stays off
        // though tea is still in the field.
        w.replaceBtn->click();
        EXPECT_FALSE(w.replaceBtn->isEnabled());
        EXPECT_EQ(w.replacementEF->text(), QStringLiteral("tea"));
        w.cancelBtn->click();
    });
    EXPECT_EQ(out, QStringList{QStringLiteral("tea ten")});
}

TEST_F(SpellWindow, TheTriangleFoldsTheLowerPartAndRestoresIt)
{
    run({QStringLiteral("teh")}, [](Wnd& w) {
        EXPECT_EQ(w.height(), 365);
        w.DisclosureTriangle1->click();
        // The fold takes 45 pixels: 365 becomes 320, the list goes from 111 to 66 and the buttons
        // from 325 to 280. Unfolding puts them back.
        EXPECT_EQ(w.height(), 320);
        EXPECT_FALSE(w.contextFld->isVisible());
        EXPECT_EQ(w.suggestionFld->y(), 66);
        EXPECT_EQ(w.suggestionsLst->y(), 66);
        EXPECT_EQ(w.replaceFld->y(), 240);
        EXPECT_EQ(w.replacementEF->y(), 238);
        for (QPushButton* b : {w.replaceBtn, w.skipBtn, w.cancelBtn, w.ignoreBtn})
            EXPECT_EQ(b->y(), 280);
        EXPECT_EQ(w.theWordEF->y(), 12);
        EXPECT_EQ(w.activityWheel->y(), 44);
        w.DisclosureTriangle1->click();
        EXPECT_EQ(w.height(), 365);
        EXPECT_TRUE(w.contextFld->isVisible());
        EXPECT_EQ(w.suggestionsLst->geometry(), QRect(109, 111, 215, 160));
        EXPECT_EQ(w.replaceBtn->geometry(), QRect(260, 325, 69, 20));
        w.cancelBtn->click();
    });
}

TEST_F(SpellWindow, RemembersWhereItWasClosed)
{
    EXPECT_EQ(windowX, QGuiApplication::primaryScreen()->geometry().width() / 2 - 183);
    run({QStringLiteral("teh")}, [](Wnd& w) {
        w.move(40, 50);
        w.cancelBtn->click();
    });
    // Closing stores the window's place in windowX and windowY, here the 40 and 50 it was moved
    // to.
    EXPECT_EQ(windowX, 40);
    EXPECT_EQ(windowY, 50);
}

TEST_F(SpellWindow, WithoutADatabaseItSaysSoAndCloses)
{
    MagicSpellerDB.reset();
    MagicSpeller_stringsToCheck.append(QStringLiteral("teh"));
    MagicSpeller_stringsToCheck.append(QStringLiteral("qqqq"));
    script.onModal<Wnd>([](Wnd& w) {
        // Nobody closes the window here: it has to go by itself, and the driver just waits for
        // that.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, qortest::kPatienceMs));
    });
    script.expectMsgBox(QStringLiteral("The spelling database could not be found."));
    MagicSpeller_checkSpelling();
    // An upper bound of 0 means one text: the one the check stood at comes back unchanged, the
    // second is not handed back, and the queue is empty all the same.
    EXPECT_EQ(MagicSpeller_checkedStrings.ubound(), 0);
    EXPECT_EQ(MagicSpeller_checkedStrings(0), QStringLiteral("teh"));
    EXPECT_EQ(MagicSpeller_stringsToCheck.ubound(), -1);
}

// ---- The comment editor's spelling button

class EditorSpelling : public TopicsFixture {
protected:
    void SetUp() override
    {
        TopicsFixture::SetUp();
        // Clears what earlier tests left in the checker's globals before a dictionary is opened;
        // TearDown does it again for the tests that follow.
        MagicSpeller::ResetState();
        write(QStringLiteral("2.txt"), lines({QStringLiteral("Teh cat sat on teh mat."), QStringLiteral("Writes wel."),
                                               QStringLiteral("Good wrk, qqqq."), QStringLiteral("We said it."),
                                               QStringLiteral("Good work.")}));
        box.write(QStringLiteral("dictionary"),
                  BuildDatabase(QString::fromUtf8(qortest::fixture(QStringLiteral("text/words.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                                QStringLiteral("utf-8")));
        MagicSpeller_initialize(box.program().Child(QStringLiteral("dictionary")));
        MagicSpeller_maxSuggestions = 7;
        qormod::Excalibur = true;
        qormod::LdCBase();
        qormod::SQ = 2;
        qormod::TotalComments = qormod::StopicCount(2);
        ed = frmCB3::instance();
        ed->show();
    }
    void TearDown() override
    {
        TopicsFixture::TearDown();
        MagicSpeller::ResetState();
    }
    frmCB3* ed = nullptr;
};

TEST_F(EditorSpelling, FindsSuggestsReplacesSkipsIgnoresAndLearns)
{
    // Guards the setup: five lines in 2.txt make five comments, and the steps below count on their
    // order.
    ASSERT_EQ(qormod::TotalComments, 5);
    script.onModal<Wnd>([this](Wnd& w) {
        EXPECT_EQ(ed->txtSpell->toPlainText(), QStringLiteral("Checking Spelling ..."));
        EXPECT_FALSE(ed->cmdSpell->isEnabled());
        // The last word of the first comment comes first.
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("teh"));
        EXPECT_EQ(Rows(w), (QStringList{QStringLiteral("ten"), QStringLiteral("the")}));
        ClickRow(w, 1);
        w.replaceBtn->click();
        // Same comment, now its first word; the suggestions take over its capital, Ten and The for
        // ten and the.
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("Teh"));
        EXPECT_EQ(Rows(w), (QStringList{QStringLiteral("Ten"), QStringLiteral("The")}));
        w.skipBtn->click();
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("wel"));
        EXPECT_EQ(Rows(w), (QStringList{QStringLiteral("we"), QStringLiteral("well"), QStringLiteral("work")}));
        // A click right after the last one would replace with it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.dblClickTmr->isActive(); }, qortest::kPatienceMs));
        ClickRow(w, 1);
        ClickRow(w, 1);
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("qqqq"));
        // Ignoring is for the word in whatever case, as ignoringWord finds QQQQ below, and is not
        // written to the user dictionary.
        w.ignoreBtn->click();
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("wrk"));
        w.addBtn->click();
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("spell check complete"));
        w.cancelBtn->click();
    });
    ed->cmdSpell->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(qormod::T(1), QStringLiteral("Teh cat sat on the mat."));
    EXPECT_EQ(qormod::T(2), QStringLiteral("Writes well."));
    EXPECT_EQ(qormod::T(3), QStringLiteral("Good wrk, qqqq."));
    EXPECT_EQ(ed->lstComments->topLevelItem(1)->text(2), QStringLiteral("Writes well."));
    EXPECT_TRUE(ed->lstComments->selectedItems().isEmpty());
    EXPECT_TRUE(ed->cmdSpell->isEnabled());
    EXPECT_TRUE(ed->txtSpell->toPlainText().isEmpty());
    EXPECT_TRUE(ed->commentschanged);
    EXPECT_EQ(box.read(UserDictName), QByteArray("wrk\n"));
    EXPECT_TRUE(ignoringWord(QStringLiteral("QQQQ")));
    EXPECT_EQ(MagicSpeller_stringsToCheck.ubound(), -1);
    EXPECT_EQ(MagicSpeller_checkedStrings.ubound(), -1);
}

TEST_F(EditorSpelling, CancelKeepsTheCorrectionsMadeAndLeavesTheRest)
{
    script.onModal<Wnd>([](Wnd& w) {
        // Leaves teh and then Teh of the first comment as they are, which brings up wel of the
        // second.
        w.skipBtn->click();
        w.skipBtn->click();
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("wel"));
        w.replacementEF->setText(QStringLiteral("well"));
        w.replaceBtn->click();
        EXPECT_EQ(w.theWordEF->text(), QStringLiteral("qqqq"));
        // Escape at qqqq: well, already put in, stays, and the third comment keeps both its wrong
        // words.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    ed->cmdSpell->click();
    EXPECT_EQ(qormod::T(1), QStringLiteral("Teh cat sat on teh mat."));
    EXPECT_EQ(qormod::T(2), QStringLiteral("Writes well."));
    EXPECT_EQ(qormod::T(3), QStringLiteral("Good wrk, qqqq."));
}

// ---- The checking text area

TEST_F(CheckingArea, TypingMarksAMisspeltWordAsTheCaretLeavesIt)
{
    // Each blank ends a word and takes the caret out of it. helo fills 0 to 3, so 1 lies in it,
    // and hello fills 5 to 9, so 6 does.
    QTest::keyClicks(ta, QStringLiteral("helo hello "));
    EXPECT_EQ(colourAt(1), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(6), QColor(0, 0, 0));
    // Colouring leaves the caret where typing put it, after 4 + 1 + 5 + 1 characters, and selects
    // nothing.
    EXPECT_EQ(ta->textCursor().position(), 11);
    EXPECT_FALSE(ta->textCursor().hasSelection());
    // Clicking into the word unmarks it.
    QTest::mouseClick(ta->viewport(), Qt::LeftButton, {}, pointAt(2));
    EXPECT_EQ(colourAt(1), QColor(0, 0, 0));
    // Ctrl-A selects everything and every mark goes.
    QTest::mouseClick(ta->viewport(), Qt::LeftButton, {}, pointAt(9));
    EXPECT_EQ(colourAt(1), QColor(255, 0, 0));
    QTest::keyClick(ta, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ta->textCursor().selectedText(), QStringLiteral("helo hello "));
    EXPECT_EQ(colourAt(1), QColor(0, 0, 0));
}

// The marks are no edits: each Undo, from the menu or by Ctrl+Z, takes back a paste, a delete,
// a cut or typing, never only a mark that the caret's next move sets again.
TEST_F(CheckingArea, EachUndoTakesBackAnEditNotAMark)
{
    QTest::keyClicks(ta, QStringLiteral("good wrk "));
    // A mark must be there before the edits, or the undo steps below could not trip over one.
    ASSERT_EQ(colourAt(5), QColor(255, 0, 0));
    QGuiApplication::clipboard()->setText(QStringLiteral("helo well"));
    ta->paste();
    QTextCursor word = ta->textCursor();
    word.setPosition(0);
    word.setPosition(4, QTextCursor::KeepAnchor);
    ta->setTextCursor(word);
    QTest::keyClick(ta, Qt::Key_Delete);
    // The positions are those of the text after the delete, so 0 to 4 is now " wrk" with its
    // blank, and " helo well" is left.
    word.setPosition(0);
    word.setPosition(4, QTextCursor::KeepAnchor);
    ta->setTextCursor(word);
    ta->cut();
    ASSERT_EQ(ta->toPlainText(), QStringLiteral(" helo well"));
    // The text after one undo, two and three: the cut, the delete and then the paste are taken
    // back.
    const QStringList before{QStringLiteral(" wrk helo well"), QStringLiteral("good wrk helo well"),
                             QStringLiteral("good wrk ")};
    for (int i = 0; i < before.size(); ++i) {
        if (i % 2 == 0)
            ta->Undo(); // as Edit > Undo does
        else
            qortest::PressControlLetter(ta, Qt::Key_Z);
        EXPECT_EQ(ta->toPlainText(), before[i]) << "undo " << i + 1;
    }
    // The typing is left. An undo step that changed no text would show here, and the bound of 20
    // ends the loop if Edited never turns false.
    for (int i = 0; i < 20 && ta->Edited(); ++i) {
        const QString text = ta->toPlainText();
        ta->Undo();
        EXPECT_NE(ta->toPlainText(), text) << "an undo that changed no text";
    }
    EXPECT_EQ(ta->toPlainText(), QString());
}

TEST_F(CheckingArea, WordsOnTwoLinesStayApart)
{
    QTest::keyClicks(ta, QStringLiteral("good"));
    QTest::keyClick(ta, Qt::Key_Return);
    QTest::keyClicks(ta, QStringLiteral("wrk,"));
    // The line break is character 4, so wrk starts at 5 and 6 lies in it. Read across the break,
    // the two would be one unknown word and good would not stay black.
    EXPECT_EQ(colourAt(6), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(1), QColor(0, 0, 0));
}

TEST_F(CheckingArea, TheContextualMenuOffersSuggestionsAndLearn)
{
    ta->setPlainText(QStringLiteral("the wrold qqqq"));
    QMenu menu;
    // wrold fills 4 to 8, so the point over 6 is in it.
    ta->Event_ConstructContextualMenu(&menu, pointAt(6).x(), pointAt(6).y());
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("world"), QStringLiteral("would"), QStringLiteral("writes"),
                                  QStringLiteral("-"), QStringLiteral("Learn")}));
    // Building the menu selects the word, and the action then puts the suggestion in place of it.
    EXPECT_EQ(ta->textCursor().selectedText(), QStringLiteral("wrold"));
    ta->Event_ContextualMenuAction(menu.actions().first());
    EXPECT_EQ(ta->toPlainText(), QStringLiteral("the world qqqq"));

    QMenu second;
    // world is as long as wrold, so qqqq still fills 10 to 13 and 12 is in it.
    ta->Event_ConstructContextualMenu(&second, pointAt(12).x(), pointAt(12).y());
    ASSERT_EQ(second.actions().size(), 3);
    EXPECT_EQ(second.actions()[0]->text(), QStringLiteral("no suggestions"));
    ta->Event_ContextualMenuAction(second.actions()[2]);
    EXPECT_EQ(box.read(UserDictName), QByteArray("qqqq\n"));
    EXPECT_FALSE(wordSpelledWrong(QStringLiteral("qqqq")));

    // An item of the window's own with a tag that is no text reaches nobody.
    bool raised = false;
    ta->MagicSpeller_ContextualMenuAction = [&](QAction*) { return raised = true; };
    QAction own(QStringLiteral("Learn"));
    // The action is called Learn but its tag is a number, so the text alone must not make the area
    // learn a word or call the window's handler.
    own.setData(42);
    EXPECT_FALSE(ta->Event_ContextualMenuAction(&own));
    EXPECT_FALSE(raised);
    EXPECT_EQ(box.read(UserDictName), QByteArray("qqqq\n"));
}

TEST_F(CheckingArea, WithTheSwitchOffNothingIsMarkedButTheMenuWorks)
{
    gDisableInlineChecking = true;
    QTest::keyClicks(ta, QStringLiteral("helo "));
    EXPECT_EQ(colourAt(1), QColor(0, 0, 0));
    QMenu menu;
    // The menu finds the misspelt word without a mark to go by, and using it leaves the switch as
    // it was set.
    ta->Event_ConstructContextualMenu(&menu, pointAt(1).x(), pointAt(1).y());
    ASSERT_FALSE(menu.actions().isEmpty());
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("help"));
    ta->Event_ContextualMenuAction(menu.actions().first());
    EXPECT_EQ(ta->toPlainText(), QStringLiteral("help "));
    EXPECT_TRUE(gDisableInlineChecking);
}

#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"

TEST_F(SpellWindow, EveryControlIsReachedAndNamed)
{
    // A misspelt word is needed: on a complete check Add, Skip and Replace are disabled and could
    // not be reached by the keyboard.
    run({QStringLiteral("It qqqq.")}, [](Wnd& w) {
        ASSERT_EQ(w.theWordEF->text(), QStringLiteral("qqqq"));
        qortest::ExpectFocusShown(&w);
        qortest::ExpectKeyboardReachable(&w);
        qortest::ExpectReadingOrder(&w);
        qortest::ExpectAccessibleNames(&w);
        qortest::ExpectOwnNames(&w);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
}
