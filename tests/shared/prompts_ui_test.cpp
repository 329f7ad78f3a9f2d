/*
 * Drives the modal name and question prompts with simulated keys and clicks, and checks the text
 * each call gives back. The scripted tests reset the shared state, queue a handler for each window
 * in a DialogScript, then call NewName or ShowInputBox. A handler runs while its call is waiting,
 * so its checks come before those on the returned value. Handlers are used up in the order they
 * were queued, which must therefore match the order of the calls.
 */
#include "shared/frmnewname.h"
#include "shared/inputbox.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace qormod;

namespace {

// OK trims but Return does not: here "  Div 7  " comes back as "Div 7", while Return in the next
// test gives " Topic " with both blanks.
TEST(NewName, OkTrimsTheTypedName)
{
    ResetState();
    qortest::DialogScript script;
    script.onModal<frmNewname>([](frmNewname& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorlane - Enter New Name"));
        EXPECT_EQ(d.lblMsg->text(), QStringLiteral("Name the class"));
        EXPECT_EQ(d.edit1->selectedText(), QStringLiteral("Div 1"));
        QTest::keyClicks(d.edit1, QStringLiteral("  Div 7  "));
        EXPECT_EQ(d.edit1->text(), QStringLiteral("  Div 7  ")); // the first key replaced the default
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(NewName(QStringLiteral("Name the class"), QStringLiteral("Div 1"), 30), QStringLiteral("Div 7"));
    // The trimmed answer is also left in anons, so code that reads the global sees the same text
    // as the caller.
    EXPECT_EQ(anons, QStringLiteral("Div 7"));
}

TEST(NewName, ReturnKeepsTheBlanksAndEscapeCancels)
{
    ResetState();
    qortest::DialogScript script;
    script
        .onModal<frmNewname>([](frmNewname& d) {
            QTest::keyClicks(d.edit1, QStringLiteral(" Topic "));
            QTest::keyClick(d.edit1, Qt::Key_Return);
        })
        .onModal<frmNewname>([](frmNewname& d) {
            EXPECT_TRUE(d.edit1->text().isEmpty()); // a fresh window each time
            QTest::keyClicks(d.edit1, QStringLiteral("typed"));
            QTest::keyClick(d.edit1, Qt::Key_Escape);
        })
        .onModal<frmNewname>([](frmNewname& d) {
            QTest::keyClicks(d.edit1, QStringLiteral("   "));
            // OK trims three blanks to nothing, so the caller gets the same empty result as from a
            // cancel.
            d.cmdOK_Action();
        })
        .onModal<frmNewname>([](frmNewname& d) {
            QTest::keyClicks(d.edit1, QStringLiteral("abc"));
            QTest::mouseClick(d.cmdNo, Qt::LeftButton);
        });
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QStringLiteral(" Topic "));
    // A null QString equals an empty one, so these checks accept either from a cancelled prompt.
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QString());
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QString());
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QString());
}

// The third argument of NewName caps the typing: with 30, the last 10 of 40 letters are dropped;
// with 0 there is no cap and all 40 come back.
TEST(NewName, MaximumLengthLimitsTyping)
{
    ResetState();
    const QString longText(40, QLatin1Char('x'));
    qortest::DialogScript script;
    script
        .onModal<frmNewname>([&](frmNewname& d) {
            QTest::keyClicks(d.edit1, longText);
            EXPECT_EQ(d.edit1->text().size(), 30);
            // Character 13 is a carriage return, handed straight to the field's key handler
            // instead of through a key event; it answers the prompt as Return does.
            d.edit1_KeyDown(QString(QChar(13)));
        })
        .onModal<frmNewname>([&](frmNewname& d) {
            QTest::keyClicks(d.edit1, longText);
            d.cmdOK_Action();
        });
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 30).size(), 30);
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), longText);
}

TEST(NewName, AClickOnAButtonTakesNoFocusAndOnlyTheFieldAnswersKeys)
{
    ResetState();
    qortest::DialogScript script;
    script.onModal<frmNewname>([](frmNewname& d) {
        EXPECT_EQ(d.cmdOK->focusPolicy(), Qt::TabFocus) << "Tab reaches it, a click does not give it the focus";
        // Qt lets an autoDefault button in a dialog take Enter, which would bypass the field's own
        // key handler.
        EXPECT_FALSE(d.cmdOK->autoDefault());
        EXPECT_FALSE(d.edit1_KeyDown(QStringLiteral("a")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.geometry().size(), QSize(465, 204));
        // The field starts at 8 and is 449 wide, so it ends at 457 and leaves the same 8 free at
        // the right of the 465-wide window.
        EXPECT_EQ(d.edit1->geometry(), QRect(8, 113, 449, 24));
    });
    EXPECT_EQ(NewName(QStringLiteral("m"), QStringLiteral("keep"), 8), QString()); // left open: closed as cancel
}

// Ctrl with a letter types a control character (Ctrl+M a CR, Ctrl+[ an Escape): it neither
// answers nor cancels the prompt, and the field's own Control keys still work.
TEST(NewName, ControlLettersNeitherAnswerNorCancel)
{
    ResetState();
    // Set before the prompt opens so that Ctrl+V has a known text to paste. Ctrl+C in the loop
    // runs with nothing selected and must leave this text in place.
    QGuiApplication::clipboard()->setText(QStringLiteral("Art"));
    qortest::DialogScript script;
    script.onModal<frmNewname>([](frmNewname& d) {
        QTest::keyClicks(d.edit1, QStringLiteral("Music"));
        // As control characters these are CR, LF, Escape, Tab, code 3 and Backspace, so a handler
        // that looked only at the character would answer, cancel or edit.
        for (const Qt::Key key : {Qt::Key_M, Qt::Key_J, Qt::Key_BracketLeft, Qt::Key_I, Qt::Key_C, Qt::Key_H}) {
            qortest::PressControlLetter(d.edit1, key);
            EXPECT_TRUE(d.isVisible()) << qortest::KeyName(key);
            EXPECT_EQ(d.edit1->text(), QStringLiteral("Music")) << qortest::KeyName(key);
        }
        qortest::PressControlLetter(d.edit1, Qt::Key_V);
        EXPECT_EQ(d.edit1->text(), QStringLiteral("MusicArt"));
        QTest::keyClick(d.edit1, Qt::Key_Return);
    });
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QStringLiteral("MusicArt"));
}

// Unlike NewName, OK here does not trim: " June 5 " keeps its blanks.
TEST(InputBox, OkAndReturnGiveTheTextAsTyped)
{
    ResetState();
    qortest::DialogScript script;
    script
        .onModal<InputBox>([](InputBox& d) {
            EXPECT_EQ(d.StaticText1->text(), QStringLiteral("Date the reports go home:"));
            EXPECT_EQ(d.EditField1->selectedText(), QStringLiteral("Term 1"));
            QTest::keyClicks(d.EditField1, QStringLiteral(" June 5 "));
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        })
        .onModal<InputBox>([](InputBox& d) {
            // End drops the selection and puts the caret after the default, so "!" is added to
            // "Term 2" instead of replacing it.
            QTest::keyClick(d.EditField1, Qt::Key_End);
            QTest::keyClicks(d.EditField1, QStringLiteral("!"));
            QTest::keyClick(d.EditField1, Qt::Key_Return);
        });
    EXPECT_EQ(ShowInputBox(QStringLiteral("Date the reports go home:"), QStringLiteral("Term 1")),
              QStringLiteral(" June 5 "));
    // Read between the two calls, so it is the first answer that is checked.
    EXPECT_EQ(ReturnValue, QStringLiteral(" June 5 "));
    EXPECT_EQ(ShowInputBox(QStringLiteral("p"), QStringLiteral("Term 2")), QStringLiteral("Term 2!"));
}

TEST(InputBox, CancelAndEscapeGiveEmpty)
{
    ResetState();
    qortest::DialogScript script;
    script
        .onModal<InputBox>([](InputBox& d) {
            QTest::keyClicks(d.EditField1, QStringLiteral("x"));
            QTest::keyClick(d.EditField1, Qt::Key_Escape);
        })
        .onModal<InputBox>([](InputBox& d) { QTest::mouseClick(d.CancelButton, Qt::LeftButton); });
    // Neither the typed "x" nor the default "d" may come through a cancel.
    EXPECT_EQ(ShowInputBox(QStringLiteral("p"), QStringLiteral("d")), QString());
    EXPECT_EQ(ShowInputBox(QStringLiteral("p"), QStringLiteral("d")), QString());
}

// Only Return answers; the keypad's Enter key leaves the prompt open.
TEST(Prompts, KeypadEnterDoesNotAnswer)
{
    ResetState();
    qortest::DialogScript script;
    script
        .onModal<frmNewname>([](frmNewname& d) {
            QTest::keyClicks(d.edit1, QStringLiteral("Div 2"));
            EXPECT_FALSE(d.edit1_KeyDown(QString(QChar(3))));
            // Qt keeps the keypad's Key_Enter apart from Key_Return, so both the character and the
            // real key event are tried.
            QTest::keyClick(d.edit1, Qt::Key_Enter);
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(d.edit1, Qt::Key_Return);
        })
        .onModal<InputBox>([](InputBox& d) {
            EXPECT_FALSE(d.EditField1_KeyDown(QString(QChar(3))));
            QTest::keyClick(d.EditField1, Qt::Key_Enter);
            EXPECT_TRUE(d.isVisible());
            QTest::keyClick(d.EditField1, Qt::Key_Return);
        });
    EXPECT_EQ(NewName(QStringLiteral("m"), QString(), 0), QStringLiteral("Div 2"));
    EXPECT_EQ(ShowInputBox(QStringLiteral("p"), QStringLiteral("June 5")), QStringLiteral("June 5"));
}

// Both prompts draw their 12-point texts at the design size, so they fit their controls.
// Prompts end their lines with CR, CR LF or LF; each is a line break on screen.
TEST(Prompts, EveryLineEndBreaksThePromptsLines)
{
    ResetState();
    qortest::DialogScript script;
    // CR CR gives two breaks and so a blank line, but CR LF before "end" must count as one.
    const QString shown = QStringLiteral("Enter new name for the topic area:\n     Reading\n\nNote:\nend");
    script.onModal<frmNewname>([&](frmNewname& d) {
        EXPECT_EQ(d.lblMsg->text(), shown);
        d.cmdNo_Action();
    });
    script.onModal<InputBox>([&](InputBox& d) {
        EXPECT_EQ(d.StaticText1->text(), shown);
        d.CancelButton_Action();
    });
    const QString prompt = QStringLiteral("Enter new name for the topic area:\r     Reading\r\rNote:\r\nend");
    NewName(prompt, QString(), 0);
    ShowInputBox(prompt, QString());
    // The text checks sit inside the handlers, so this confirms that both prompts really opened
    // and ran them.
    EXPECT_TRUE(script.done());
}

TEST(Prompts, TwelvePointTextsUseTheDesignSize)
{
    ResetState();
    InputBox box;
    frmNewname* named = frmNewname::instance();
    // Comparing each font with the name field's keeps the two prompts alike: a change of size in
    // one alone fails here.
    for (const QFont& f : {box.StaticText1->font(), box.EditField1->font(), box.OKButton->font(),
                           box.CancelButton->font()})
        EXPECT_EQ(f, named->edit1->font());
    named->close();
}

} // namespace
