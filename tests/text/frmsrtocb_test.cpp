/*
 * Drives the comment base window directly and from the text editor, against a sandbox copy of the
 * comment files. Mode and text travel in through the globals qormod::anon and qormod::anons, which
 * open() sets before it asks for the window, and the answer comes back in the same two globals.
 * Mode 3 composes several picked comments and hands them back, while mode 0 writes the given text
 * into the chosen topic's files. Closed windows are deleted later through the event queue, so a
 * test that opens another one first delivers that deletion.
 */
#include "../studentreport/reportfixture.h"
#include "text/frmsr12_edtext.h"
#include "text/frmsrtocb.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

class SRtoCBTest : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;

    // The comment base and style are process-wide globals that tests change, so they get a known
    // value before each test.
    void SetUp() override
    {
        qormod::DefCommentsPath = qormod::CommentsPath;
        qormod::CommentBase = QStringLiteral("Grade 4");
        qormod::CommentStyle = QStringLiteral("Point");
        // Puts a second comment base beside "Grade 4", so that tests can switch away from the base
        // they loaded.
        f.sandbox.copyFixture(QStringLiteral("commentbase/Other"), QStringLiteral("Comments/Other"));
    }
    void TearDown() override
    {
        // Asking exists() first keeps instance() from building a window only to have it deleted. A
        // test that stopped half way leaves its window behind, and the next test would meet it.
        for (auto* w : {static_cast<QWidget*>(frmSRtoCB::exists() ? frmSRtoCB::instance() : nullptr),
                        static_cast<QWidget*>(frmSR12_EdText::exists() ? frmSR12_EdText::instance() : nullptr)})
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static frmSRtoCB* open(int mode, const QString& text = QString())
    {
        // Both globals have to be set before instance(), because the window takes its title, its
        // visible frame and its text from them.
        qormod::anon = mode;
        qormod::anons = text;
        return frmSRtoCB::instance();
    }
    // Chooses the comment base and then the topic by their names.
    static void choose(frmSRtoCB& w, const QString& base, const QString& topic)
    {
        // The base goes first because the topics offered depend on it. A name that matches nothing
        // gives a null item, which clears the choice, so a misspelt name shows up in the
        // expectations that follow.
        w.lstFCB->setCurrentItem(w.lstFCB->findItems(base, Qt::MatchExactly).value(0));
        w.lstFTop->setCurrentItem(w.lstFTop->findItems(topic, Qt::MatchExactly).value(0));
    }
    static QString composed(frmSRtoCB& w) { return w.txtAddmode3->toPlainText(); }
    // No event loop runs here, so a closed window still exists until its deferred deletion is
    // delivered by hand.
    static bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !frmSRtoCB::exists();
    }
    QByteArray baseFile(const QString& name) const { return f.sandbox.read(QStringLiteral("Comments/Grade 4/") + name); }
};

TEST_F(SRtoCBTest, GetModeComposesPicksInOrderAndReturnsThem)
{
    frmSRtoCB* w = open(3);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Add multiple comments from a comment base"));
    EXPECT_TRUE(w->fraAddGet->isHidden());
    EXPECT_FALSE(w->fraMultipleAdd->isHidden());
    EXPECT_EQ(w->cboDir->currentText(), qormod::CommentsPath);
    EXPECT_EQ(w->lstFCB->count(), 2);
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Writing"));
    ASSERT_EQ(w->lstMultiple->count(), 5);
    EXPECT_EQ(w->lstMultiple->item(0)->text(), QStringLiteral("01. A"));
    // Rows 2, 0, 1 are out of list order on purpose: "C\nA\nB" can then come only from the order
    // of picking.
    for (int row : {2, 0, 1})
        w->lstMultiple->setCurrentRow(row);
    // The row already alone in the selection adds nothing.
    w->lstMultiple->setCurrentRow(1);
    EXPECT_EQ(composed(*w), QStringLiteral("C\nA\nB"));
    w->cmdAddMode3->click();
    // An answer of 1 in anon means accepted, and only then does anons hold the composed text.
    EXPECT_EQ(qormod::anon, 1);
    EXPECT_EQ(qormod::anons, QStringLiteral("C\nA\nB"));
    EXPECT_TRUE(gone());

    qormod::CommentStyle = QStringLiteral("Para");
    w = open(3);
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Writing"));
    w->lstMultiple->setCurrentRow(0);
    w->lstMultiple->setCurrentRow(3);
    // In the "Para" style each pick is put after a blank, the first one too, hence the blank
    // before A.
    EXPECT_EQ(composed(*w), QStringLiteral(" A D"));
    w->cmdClearAddmode3->click();
    EXPECT_TRUE(w->lstMultiple->selectedItems().isEmpty());
    EXPECT_TRUE(composed(*w).isEmpty());
    // Accepting with nothing composed still answers 1, with an empty text.
    w->cmdAddMode3->click();
    EXPECT_EQ(qormod::anon, 1);
    EXPECT_EQ(qormod::anons, QString());
}

TEST_F(SRtoCBTest, ExitAndEscapeAnswerNothingTheCloseBoxLeavesTheMode)
{
    frmSRtoCB* w = open(3, QStringLiteral("kept"));
    w->cmdExit->click();
    EXPECT_EQ(qormod::anon, 0);
    // Leaving does not touch anons, so the caller has to look at anon before it uses the text.
    EXPECT_EQ(qormod::anons, QStringLiteral("kept"));
    EXPECT_TRUE(gone());

    w = open(3, QStringLiteral("kept"));
    w->show();
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Writing"));
    QTest::keyClick(w->lstMultiple, Qt::Key_Escape);
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_TRUE(gone());

    w = open(3);
    w->show();
    w->close();
    // close() writes no answer: anon keeps the 3 it was opened with, which is neither 0 for
    // leaving nor 1 for accepting.
    EXPECT_EQ(qormod::anon, 3);
    EXPECT_TRUE(gone());
}

// Comments composed, and typed to them, go only after the question, whose Cancel keeps them.
TEST_F(SRtoCBTest, ExitAndEscapeAskBeforeDroppingComposedComments)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    frmSRtoCB* w = open(3, QStringLiteral("kept"));
    w->show();
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Writing"));
    w->lstMultiple->setCurrentRow(0);
    QTest::keyClicks(w->txtAddmode3, QStringLiteral(" typed"));
    ASSERT_EQ(composed(*w), QStringLiteral("A typed"));
    // The expected dialog is queued before the click, because the click itself opens it and needs
    // its answer.
    script.expectMessageDialog(question, Button::Cancel);
    w->cmdExit->click();
    // Stops the test here if the window went away, since the lines below still use w.
    ASSERT_FALSE(gone());
    EXPECT_EQ(composed(*w), QStringLiteral("A typed"));
    EXPECT_EQ(qormod::anon, 3);
    script.expectMessageDialog(question, Button::Action);
    QTest::keyClick(w->lstMultiple, Qt::Key_Escape);
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(qormod::anons, QStringLiteral("kept"));
    EXPECT_TRUE(gone());
    EXPECT_TRUE(script.done());
}

TEST_F(SRtoCBTest, AddModeAddsToTheChosenTopicOnly)
{
    frmSRtoCB* w = open(0, QStringLiteral("Line one\r\nline two"));
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Add a comment to the comment base"));
    EXPECT_TRUE(w->fraMultipleAdd->isHidden());
    EXPECT_FALSE(w->cmdAddGet->isEnabled());
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Work Habits"));
    EXPECT_EQ(w->fraAddGet->title(), QStringLiteral("Grade 4 - Subject/Topic: Work Habits : 2 comments"));
    // The topic holds two comments, so the new one is announced as the third. The line break in
    // the text has become one blank.
    EXPECT_EQ(w->cmdAddGet->text(), QStringLiteral("ADD AS COMMENT #3: Line one line two"));
    EXPECT_TRUE(w->cmdAddGet->isEnabled());
    EXPECT_EQ(w->lstComments->item(1)->text(), QStringLiteral("02. Listens well."));
    // Another comment base disables the button until one of its topics is loaded.
    w->lstFCB->setCurrentRow(w->lstFCB->row(w->lstFCB->findItems(QStringLiteral("Other"), Qt::MatchExactly).value(0)));
    EXPECT_FALSE(w->cmdAddGet->isEnabled());
    choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Work Habits"));
    w->cmdAddGet->click();
    // A carriage return ends each comment in the file, so a line break kept inside the text would
    // have split it into two comments.
    EXPECT_EQ(baseFile(QStringLiteral("7.txt")), QByteArray("Works hard.\rListens well.\rLine one line two\r"));
    // The last number after each topic is its comment count: "Writing" keeps its 5 and "Work
    // Habits" has gone from 2 to 3.
    EXPECT_EQ(baseFile(QStringLiteral("Topics.txt")),
              QByteArray("Quorlane 2.0\r4\r3\r\"Reading\"\r1\r1\r3\r\"Writing\"\r2\r2\r5\r\"Work Habits\"\r7\r3\r3\r"
                         "#TRUE#\r#FALSE#\r#TRUE#\r"));
    EXPECT_EQ(qormod::anon, 0);
    EXPECT_EQ(qormod::anons, QString());
    EXPECT_TRUE(gone());
}

// ---- From the editor

class EditorTransferTest : public SRtoCBTest {
protected:
    frmSR12_EdText* editor(int mode, const QString& text)
    {
        // As with open(), the globals come before instance(), which builds the editor from them.
        qormod::EdTextType = mode;
        qormod::Shead = text;
        return frmSR12_EdText::instance();
    }
};

TEST_F(EditorTransferTest, GotCommentsFollowTheTextWithTheStudentFilledIn)
{
    qormod::WhichStudent = Amy;
    qormod::Sex = QStringLiteral("F");
    qormod::CommentStyle = QStringLiteral("Para");
    frmSR12_EdText* w = editor(2, QStringLiteral("Intro."));
    // The handler is registered before the click, which returns only when the modal window has
    // closed.
    script.onModal<frmSRtoCB>([](frmSRtoCB& t) {
        choose(t, QStringLiteral("Grade 4"), QStringLiteral("Reading"));
        t.lstMultiple->setCurrentRow(0);
        t.lstMultiple->setCurrentRow(1);
        // Covers the style marks in the text: [b], [BI] and [bi] are taken out in either case,
        // while [/b] is no such mark and stays as typed.
        t.txtAddmode3->setPlainText(t.txtAddmode3->toPlainText() + QStringLiteral(" [b]Bold[/b] [BI]x[bi]"));
        t.cmdAddMode3->click();
    });
    w->cmdGetFromCBase->click();
    EXPECT_EQ(w->txtLeft->toPlainText(),
              QStringLiteral("Intro. \u00B7 Amy reads well. She enjoys stories. Bold[/b] x"));
    EXPECT_EQ(w->txtLeft->textCursor().position(), w->txtLeft->toPlainText().size());

    // Leaving the window any other way changes nothing.
    script.onModal<frmSRtoCB>([](frmSRtoCB& t) {
        choose(t, QStringLiteral("Grade 4"), QStringLiteral("Reading"));
        t.lstMultiple->setCurrentRow(0);
        t.close();
    });
    w->cmdGetFromCBase->click();
    EXPECT_EQ(w->txtLeft->toPlainText(),
              QStringLiteral("Intro. \u00B7 Amy reads well. She enjoys stories. Bold[/b] x"));
}

TEST_F(EditorTransferTest, TheSelectedTextBecomesOneNewComment)
{
    frmSR12_EdText* w = editor(2, QString());
    // The two lines go into the base as one comment, and the editor's own text keeps its line
    // break.
    w->txtLeft->setPlainText(QStringLiteral("Keeps going.\nNever stops."));
    w->txtLeft->selectAll();
    script.onModal<frmSRtoCB>([](frmSRtoCB& t) {
        choose(t, QStringLiteral("Grade 4"), QStringLiteral("Work Habits"));
        t.cmdAddGet->click();
    });
    w->cmdSelectedTextAddToCBase->click();
    EXPECT_EQ(baseFile(QStringLiteral("7.txt")), QByteArray("Works hard.\rListens well.\rKeeps going. Never stops.\r"));
    // The caller's comment base is read again with the new count.
    EXPECT_EQ(qormod::StopicCount(3), 3);
    EXPECT_EQ(w->txtLeft->toPlainText(), QStringLiteral("Keeps going.\nNever stops."));

    // textCursor() returns a copy, so clearing its selection has no effect on the editor until it
    // is set back.
    QTextCursor none = w->txtLeft->textCursor();
    none.clearSelection();
    w->txtLeft->setTextCursor(none);
    script.expectMsgBox(QStringLiteral("You must first select some text to be added to the comment base."));
    w->cmdSelectedTextAddToCBase->click();
    EXPECT_TRUE(script.done());
}

} // namespace

#include "support/a11ycheck.h"
#include "support/keyboardwalk.h"

namespace {

// From the keyboard alone and with a screen reader: adding one comment (0) and getting several
// (3), a topic's comments listed.
TEST_F(SRtoCBTest, EveryControlIsReachedAndNamed)
{
    // The two modes show different frames, so each has its own controls to walk through.
    for (int mode : {0, 3}) {
        frmSRtoCB* w = open(mode, QStringLiteral("Line one"));
        w->show();
        choose(*w, QStringLiteral("Grade 4"), QStringLiteral("Writing"));
        qortest::ExpectFocusShown(w);
        qortest::ExpectKeyboardReachable(w);
        qortest::ExpectReadingOrder(w);
        qortest::ExpectAccessibleNames(w);
        qortest::ExpectOwnNames(w);
        // There is one window instance at a time, so this one has to go before the next mode can
        // build its own.
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
