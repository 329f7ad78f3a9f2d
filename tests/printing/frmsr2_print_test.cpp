/*
 * Drives the printer settings form through the keys and clicks a user would make, then checks its
 * fields, its result and the settings it leaves behind. The fixture's open() hands the shown form
 * to a lambda, and most of the checks run there; each lambda ends by closing the form, and open()
 * then returns its result. The tests set qormod::PrintFormat or qormod::anons before opening where
 * the starting state matters. Message boxes and file dialogs are answered by script, so every
 * expectation is queued ahead of the step that raises it.
 */
#include "app/menubars.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "printing/frmsr2_print.h"
#include "printeditor_fixture.h"
#include "settings/printprefs.h"
#include "settings/settings_test.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QTest>

using namespace settingstest;

namespace {

// Both the name and the description fields raise this text, and it is matched in full, line breaks
// included.
const QString kQuoteMessage =
    QStringLiteral("Your text in this area may NOT contain quotation marks.\n\nThey will be removed when you click on OK.");

// Covers the layout, the values filled in from format 2, the focus order and leaving with Escape
// after a change.
TEST_F(PrintEditor, FormShowsTheFormatInUse)
{
    qormod::PrintFormat = 2;
    const int result = open([this](frmSR2_Print& w) {
        EXPECT_EQ(w.windowTitle(), "Quorlane - Edit Printer Settings");
        const QMenuBar* bar = w.findChild<QMenuBar*>();
        // The bar is dereferenced for the height below, so a null must stop here. The ASSERT
        // returns from the lambda alone, and the checks after open() still run.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(w.width(), 620);
        // The design's 420 pixels are for the controls; the menu bar's height comes on top and
        // varies with style and font.
        EXPECT_EQ(w.height(), 420 + bar->height());
        EXPECT_EQ(w.EditMenu()->text(), "&Edit");
        EXPECT_EQ(w.EditClear()->text(), "&Delete");
        EXPECT_TRUE(w.UntitledMenu0()->isSeparator());

        EXPECT_EQ(w.optFormat(1)->text(), "1. Standard");
        EXPECT_EQ(w.optFormat(6)->text(), "6. Last");
        EXPECT_TRUE(w.optFormat(2)->isChecked());
        EXPECT_EQ(w.wf(), 2);
        EXPECT_EQ(w.txtN->text(), "Two Lines");
        EXPECT_EQ(w.txtC->toPlainText(), "First line\nsecond line");
        EXPECT_EQ(w.txt1top->text(), "1.5");
        EXPECT_EQ(w.lbl2left->text(), "0.5");
        EXPECT_EQ(w.txtpaper->text(), "Page size: Legal");
        EXPECT_EQ(w.ChooseFont(3)->currentText(), "Palatino");
        EXPECT_EQ(w.ChooseFont(3)->count(), platform::FontNames().size());
        EXPECT_EQ(w.Choosesize(0)->currentText(), "16");
        EXPECT_EQ(w.cboBdr->currentText(), "Box");
        EXPECT_FALSE(w.cboBdr->isEnabled()) << "top margins differ";
        // The list's element type is spelled out so that pointers to different control classes all
        // convert to QWidget*.
        for (QWidget* hidden : std::initializer_list<QWidget*>{w.chkBold1, w.chkPage2A, w.optPaper1A, w.optPaper1B})
            EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), w.optFormat(2)) << "the window opens on the format chosen";
        // Tab goes the margins row by row, then to the description beside them and the fonts.
        w.txt1left->setFocus();
        QTest::keyClick(w.txt1left, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txt1right);
        w.txt2bottom->setFocus();
        QTest::keyClick(w.txt2bottom, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.txtC);
        // A click leaves the focus where the teacher types; Tab reaches the button.
        EXPECT_EQ(w.cmdSave->focusPolicy(), Qt::TabFocus);

        // With a change, Escape leaves as "Cancel  All Changes, then Exit" does, once the teacher
        // confirms it.
        w.txtN->setFocus();
        // Puts the caret after the name with nothing selected, so the X is added to the name and
        // does not replace it.
        w.txtN->end(false);
        QTest::keyClick(w.txtN, Qt::Key_X);
        const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
        // The first answer keeps the form open, so the same key can be pressed again and answered
        // the other way below.
        script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
        QTest::keyClick(w.txtN, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "Cancel keeps the window and its changes";
        script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
        QTest::keyClick(w.txtN, Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Besides the dialog's result, the opener learns of the cancel through this global.
    EXPECT_EQ(qormod::anons, "cancel");

    // A second opening builds the form afresh, fonts listed once.
    open([](frmSR2_Print& w) {
        EXPECT_EQ(w.ChooseFont(0)->count(), platform::FontNames().size());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

// With nothing changed, or a change typed and taken back, Escape leaves without a question; a
// change to another format than the one on show asks.
TEST_F(PrintEditor, EscapeAsksOnlyWhenSomethingChanged)
{
    qormod::PrintFormat = 2;
    EXPECT_EQ(open([](frmSR2_Print& w) { QTest::keyClick(w.txtN, Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(open([](frmSR2_Print& w) {
                  w.txtN->setFocus();
                  // The caret has to stand at the end: if the name were selected, X would replace
                  // it and Backspace would leave an empty name, which is a real change.
                  w.txtN->end(false);
                  QTest::keyClick(w.txtN, Qt::Key_X);
                  QTest::keyClick(w.txtN, Qt::Key_Backspace);
                  QTest::keyClick(w.txtN, Qt::Key_Escape);
              }),
              QDialog::Rejected);
    // Covers both openings above, and has to come before the third, which does raise a question.
    EXPECT_TRUE(script.messages().isEmpty());
    open([this](frmSR2_Print& w) {
        w.txtN->setFocus();
        w.txtN->end(false);
        QTest::keyClick(w.txtN, Qt::Key_X);
        // The fields now show format 3 as it was loaded, so comparing just the visible fields
        // would miss the edit made to format 2.
        QTest::mouseClick(w.optFormat(3), Qt::LeftButton);
        script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                                   qortest::DialogScript::Button::Action);
        QTest::keyClick(w.txtN, Qt::Key_Escape);
    });
}

TEST_F(PrintEditor, TypingRunsTheFieldChecks)
{
    open([this](frmSR2_Print& w) {
        w.txt1left->clear();
        // The check runs as the keys arrive: 1 and then 0 would make 10, but the field ends at 9,
        // and the second page's label follows the corrected value.
        QTest::keyClicks(w.txt1left, QStringLiteral("10"));
        EXPECT_EQ(w.txt1left->text(), "9");
        EXPECT_EQ(w.lbl2left->text(), "9");
        w.txt1top->clear();
        QTest::keyClicks(w.txt1top, QStringLiteral("2"));
        EXPECT_TRUE(w.cboBdr->isEnabled()) << "2 and 2 on both pages";
        EXPECT_TRUE(w.cboLine->isEnabled()) << "whatever the style";
        w.cboBdr->setCurrentIndex(1);
        EXPECT_TRUE(w.cboLine->isEnabled());
        // Added to the 2 already there, this makes 2.0 against the first page's 2. The borders
        // switch off although the numbers are equal, so equal value is not enough to keep them on.
        QTest::keyClicks(w.txt2top, QStringLiteral(".0"));
        EXPECT_FALSE(w.fraBorders->isEnabled());
        EXPECT_FALSE(w.cboLine->isEnabled());

        w.txtN->setFocus();
        w.txtN->selectAll();
        QTest::keyClicks(w.txtN, QStringLiteral("Mine"));
        script.expectMsgBox(kQuoteMessage);
        QTest::keyClicks(w.txtN, QStringLiteral("\""));
        EXPECT_EQ(w.txtN->text(), "Mine");
        EXPECT_EQ(w.optFormat(1)->text(), "1. Mine");
        // Mine has 4 characters and this adds 21, 25 in all; the field keeps 19.
        QTest::keyClicks(w.txtN, QStringLiteral(" is twenty chars long"));
        EXPECT_EQ(w.txtN->text().size(), 19);

        // The Edit menu's paste runs the same check, once for each quote in the name.
        w.txtN->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("\"A\" B"));
        script.expectMsgBox(kQuoteMessage).expectMsgBox(kQuoteMessage);
        w.EditPaste()->trigger();
        EXPECT_EQ(w.txtN->text(), "A B");
        EXPECT_EQ(w.optFormat(1)->text(), "1. A B");

        w.txtC->setFocus();
        w.txtC->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("say \"this\" and \"that\""));
        // Four quotes are pasted but one message is expected: unlike the name, the description
        // drops all its quotes in a single pass.
        script.expectMsgBox(kQuoteMessage);
        w.EditPaste()->trigger();
        EXPECT_EQ(w.txtC->toPlainText(), "One line.say this and that");
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
    // Edits stay in the form until they are saved, so the stored name is untouched by all the
    // typing above.
    EXPECT_EQ(qormod::FormatName(1), "Standard") << "cancelled";
}

TEST_F(PrintEditor, HomeAndEndGoToTheEndsOfTheWholeDescription)
{
    open([](frmSR2_Print& w) {
        w.txtC->setPlainText(QStringLiteral("first\nsecond\nthird"));
        w.txtC->setFocus();
        QTextCursor cursor = w.txtC->textCursor();
        // Position 9 is inside "second", which starts at 6. A Home that worked by line would stop
        // at 6, so 0 shows that it went to the start of the text.
        cursor.setPosition(9);
        w.txtC->setTextCursor(cursor);
        QTest::keyClick(w.txtC, Qt::Key_Home);
        EXPECT_EQ(w.txtC->textCursor().position(), 0);
        QTest::keyClick(w.txtC, Qt::Key_End);
        // The whole text is 5 + 1 + 6 + 1 + 5 = 18 characters, counting the two line breaks; the
        // end of the first line would be 5.
        EXPECT_EQ(w.txtC->textCursor().position(), 18);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(PrintEditor, SavingKeepsEveryFormatPickedAndTellsTheOpener)
{
    // Left over as if from an earlier cancel, so the test can tell that saving clears it.
    qormod::anons = QStringLiteral("cancel");
    const int result = open([](frmSR2_Print& w) {
        QTest::mouseClick(w.optFormat(5), Qt::LeftButton, {}, QPoint(4, 6));
        EXPECT_EQ(w.wf(), 5);
        EXPECT_TRUE(w.optFormat(5)->isChecked());
        EXPECT_FALSE(w.optFormat(1)->isChecked());
        w.txtN->setText(QStringLiteral("Fifth"));
        QTest::mouseClick(w.chkDefault, Qt::LeftButton);
        w.ChooseFont(3)->setCurrentText(QStringLiteral("Courier"));
        w.Choosesize(3)->setCurrentText(QStringLiteral("14"));
        w.cboLine->setCurrentText(QStringLiteral("3"));
        // Leaves format 5 before saving, so its edits must be kept at the switch; saving only what
        // is on show would lose them.
        QTest::mouseClick(w.optFormat(1), Qt::LeftButton, {}, QPoint(4, 6));
        EXPECT_EQ(w.txtN->text(), "Standard");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(qormod::anons.isEmpty()) << "a save is not taken for an earlier cancel";
    const QList<QByteArray> lines = CrLines(prefs());
    // Indexes count from 0. Ticking the default box while format 5 was on show stored 5 here.
    // value() gives an empty array past the end, so a short file fails the comparison without an
    // out-of-range access.
    EXPECT_EQ(lines.value(1), "5");
    EXPECT_EQ(lines.value(96), "\"Fifth\"");
    // Offsets count from the format's name at 96: font at 17, its size at 18, border line at 22.
    // Font and line are written in quotes, the size is not.
    EXPECT_EQ(lines.value(96 + 17), "\"Courier\"");
    EXPECT_EQ(lines.value(96 + 18), "14");
    EXPECT_EQ(lines.value(96 + 22), "\"3\"");
    // Reads the file back, so the name checked next comes from what was saved.
    qormod::loadprefs();
    EXPECT_EQ(qormod::FormatName(5), "Fifth");

    open([this](frmSR2_Print& w) {
        script.expectMsgBox(QStringLiteral("Unsupported page size, please select letter or legal."));
        QTest::mouseClick(w.cmdSetup, Qt::LeftButton);
        EXPECT_EQ(w.txtpaper->text(), "Page size: Letter");
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    });
}

TEST_F(PrintEditor, OtherSettingsFilesAreChosenByName)
{
    const QString other = sandbox.programPath() + QStringLiteral("/Room 7 prefs.txt");
    open([&](frmSR2_Print& w) {
        w.txtN->setText(QStringLiteral("For Room 7"));
        script.answerSaveFile(platform::FolderItem(other));
        QTest::mouseClick(w.cmdSaveAs, Qt::LeftButton);
        EXPECT_EQ(w.txtN->text(), "For Room 7");
        // Loading the usual file brings Standard back, which shows that Save As wrote the new name
        // to the other file alone.
        script.answerOpenFile(platform::FolderItem(settingsFile(QStringLiteral("QorPrefs.txt"))));
        QTest::mouseClick(w.cmdGetOtherPrefs, Qt::LeftButton);
        EXPECT_EQ(w.txtN->text(), "Standard");
        // An empty item names no file, and the form must keep what it shows.
        script.answerOpenFile(platform::FolderItem());
        QTest::mouseClick(w.cmdGetOtherPrefs, Qt::LeftButton);
        EXPECT_EQ(w.txtN->text(), "Standard");
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
    // Index 2 holds the name of format 1, the one on show when the file was written.
    EXPECT_EQ(CrLines(qortest::readAll(other)).value(2), "\"For Room 7\"");
}

TEST_F(PrintEditor, NoFormatInUseLeavesTheFormEmpty)
{
    // The form offers formats 1 to 6, so 7 matches none of them.
    qormod::PrintFormat = 7;
    // Queued before open() because the message comes up while the form is still opening, before
    // the lambda runs. Filling stops there, which leaves the font lists empty and the label with
    // its placeholder text.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: Quorlane - Edit Printer Settings: Open"));
    open([](frmSR2_Print& w) {
        EXPECT_EQ(w.optFormat(3)->text(), "3. Empty");
        EXPECT_EQ(w.ChooseFont(0)->count(), 0);
        EXPECT_EQ(w.lbl2left->text(), "Label:");
        QTest::mouseClick(w.optFormat(2), Qt::LeftButton, {}, QPoint(4, 6));
        EXPECT_TRUE(w.txtN->text().isEmpty()) << "picking a format does nothing";
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(PrintEditor, RendersWhole)
{
    qormod::PrintFormat = 3;
    open([](frmSR2_Print& w) {
        const QImage shot = w.grab().toImage();
        // The picture is written only when this variable names a folder; otherwise the test leaves
        // no file.
        const QString out = qEnvironmentVariable("QOR_SHOT_DIR");
        if (!out.isEmpty())
            shot.save(out + QStringLiteral("/frmsr2_print.png"));
        for (QWidget* control : w.findChildren<QWidget*>())
            if (control->isVisible() && control->parentWidget() != &w && control->parentWidget()->isVisible()
                && !qobject_cast<QMenuBar*>(control->parentWidget()) && control->parentWidget()->inherits("QGroupBox")) {
                // geometry() is in the parent's coordinates, so it compares directly with the
                // parent's rect(). In a frame 100 wide, a control at x 60 and 50 wide would end at
                // 110 and fail as cut off.
                EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()))
                    << control->metaObject()->className() << " " << control->objectName().toStdString() << " "
                    << control->property("text").toString().toStdString();
            }
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

} // namespace
