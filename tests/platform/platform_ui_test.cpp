// Dialogs through the test script, the last-chance error handler, the window helpers,
// anchoring, the wait cursor and the sandbox.
#include "platform/exceptions.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "printing/pdftools.h"
#include "platform/guarded.h"
#include "platform/anchors.h"
#include "platform/keyboard.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "support.h"
#include "support/a11ycheck.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPageLayout>
#include <QDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QTest>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::MessageDialog;
using qortest::DialogScript;

namespace {

// A small name prompt: a text field and an OK button that accepts.
class NameDialog : public QDialog {
public:
    // The children are placed by hand with no layout. Both have the dialog as parent, so it
    // deletes them with itself, and the tests may use the two pointers for as long as the dialog
    // lives.
    NameDialog()
    {
        txtName = new QLineEdit(this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        // A push button in a QDialog is auto-default unless told otherwise, so Return typed in the
        // text field would press OK. With this off, a test that types into the field can't accept
        // the dialog by accident.
        cmdOK->setAutoDefault(false);
        txtName->setGeometry(10, 10, 180, 22);
        cmdOK->setGeometry(110, 40, 80, 24);
        connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    }
    QLineEdit* txtName;
    QPushButton* cmdOK;
};

// A second dialog type that a NameDialog is not. Neither class has the Q_OBJECT macro, so Qt's
// meta-object reports both as QDialog, and only the C++ runtime type tells them apart.
class OtherDialog : public QDialog {};

// Builds the question many tests share. The caption of the cancel button is not set here and keeps
// its default, which the tests of the real box expect to read "Cancel".
MessageDialog ThreeButtons(const QString& message)
{
    MessageDialog d;
    d.message = message;
    d.actionCaption = QStringLiteral("Save");
    d.cancelVisible = true;
    d.alternateCaption = QStringLiteral("Don't Save");
    d.alternateVisible = true;
    return d;
}

} // namespace

TEST(DialogScript, UnexpectedMessageFailsTheTestAndIsRecorded)
{
    // The script lives inside the block below and is gone when the macro ends, so its messages are
    // copied out to here.
    QStringList recorded;
    // The macro passes only if its block makes exactly one non-fatal failure containing the text.
    // The script stands inside the block so that whatever it reports as it is destroyed counts
    // too.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            platform::MsgBox(QStringLiteral("Class folder not found"));
            recorded = script.messages();
        },
        "unexpected message box: \"Class folder not found\"");
    EXPECT_EQ(recorded, QStringList{QStringLiteral("Class folder not found")});
}

TEST(DialogScript, UnexpectedMessageDialogIsAnsweredCancel)
{
    // Starts as a button the script should not give, so that Cancel at the end can only have come
    // from ShowModal.
    MessageDialog::Button answer = MessageDialog::Button::Action;
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            answer = ThreeButtons(QStringLiteral("Save changes?")).ShowModal();
        },
        "Save changes?");
    EXPECT_EQ(answer, MessageDialog::Button::Cancel);
}

// A program that asks again on every Cancel (a Retry) is stopped where it asks, not left looping.
TEST(DialogScript, AProgramAskingWithoutEndIsStopped)
{
    // Counts the questions that came back with an answer. The limit of 1000 in the loop ends the
    // test even if the script never stops it.
    int asked = 0;
    bool stopped = false;
    testing::TestPartResultArray failures;
    {
        // EXPECT_NONFATAL_FAILURE accepts just one failure, so a test that expects many collects
        // them itself. The script is declared after the reporter and is destroyed before it, so
        // failures from its destructor land in the same array.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        DialogScript script;
        try {
            // The increment runs only after ShowModal has returned Cancel. The call that throws is
            // therefore not counted, and asked ends at the number of answers given.
            while (asked < 1000 && ThreeButtons(QStringLiteral("Retry?")).ShowModal() == MessageDialog::Button::Cancel)
                ++asked;
        } catch (const qortest::ScriptRunaway&) {
            stopped = true;
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(asked, DialogScript::kMaxUnexpected);
    // There is one failure for each answered question and one more for the call that was stopped.
    // If the limit were 5, asked would be 5 and the array would hold 6. This is an ASSERT because
    // the next statement reads the last element.
    ASSERT_EQ(failures.size(), DialogScript::kMaxUnexpected + 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(failures.size() - 1).message()).find("keeps asking"),
              std::string::npos);
}

TEST(DialogScript, DifferentTextFailsAndNamesBothTexts)
{
    // Besides the wording, this checks that a wrong text uses up its expectation. Were "Saved."
    // still waiting when the script ends, a second failure would follow and the macro would not
    // pass.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.expectMsgBox(QStringLiteral("Saved."));
            platform::MsgBox(QStringLiteral("Not saved."));
        },
        "expected message box \"Saved.\" but message box \"Not saved.\" was shown");
}

TEST(DialogScript, ExpectationNeverMetFailsAtTheEnd)
{
    // Nothing is shown here at all. The failure comes from the end of the script's life, so the
    // block has to close before the macro counts.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.expectMsgBox(QStringLiteral("Done"));
        },
        "was never shown: \"Done\"");
}

TEST(DialogScript, MessagesMatchInOrderWholeOrByPrefix)
{
    DialogScript script;
    // The second argument true asks for a match by prefix; without it the whole text must be
    // equal. Expectations are met in the order they were added, and each call returns the script
    // so that they can be chained.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: "), true)
        .expectMsgBox(QStringLiteral("Exactly this"));
    platform::MsgBox(QStringLiteral("Nil Object Exception: frmSR1: Open"));
    platform::MsgBox(QStringLiteral("Exactly this"));
    // done() tells that no expectation is left, and the list below shows that the full text is
    // recorded even where only a prefix was asked for.
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages(),
              (QStringList{QStringLiteral("Nil Object Exception: frmSR1: Open"), QStringLiteral("Exactly this")}));
}

TEST(DialogScript, MessageDialogGetsTheScriptedButton)
{
    // These are the three buttons ThreeButtons makes visible. A button that is not visible can't
    // be a scripted answer, as the next test shows.
    const MessageDialog::Button answers[] = {MessageDialog::Button::Action, MessageDialog::Button::Cancel,
                                             MessageDialog::Button::Alternate};
    for (MessageDialog::Button answer : answers) {
        // A new script for each answer starts with an empty record, so messages() holds one entry
        // in every round.
        DialogScript script;
        script.expectMessageDialog(QStringLiteral("Save changes?"), answer);
        EXPECT_EQ(ThreeButtons(QStringLiteral("Save changes?")).ShowModal(), answer);
        EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Save changes?")});
    }
}

TEST(DialogScript, AnsweringAButtonTheDialogDoesNotOfferFails)
{
    // The dialog leaves cancelVisible at its default, so it offers its action button alone. The
    // script refuses an answer the user could not have given, which keeps a test from passing on
    // an impossible click.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.expectMessageDialog(QStringLiteral("Delete?"), MessageDialog::Button::Cancel);
            MessageDialog d;
            d.message = QStringLiteral("Delete?");
            d.ShowModal();
        },
        "answer Cancel is not a button of \"Delete?\"");
}

TEST(DialogScript, OnModalDrivesTheDialogAndReturnsItsResult)
{
    NameDialog dlg;
    DialogScript script;
    // The function runs from inside ShowModal, once the dialog is visible, and works it with real
    // key and mouse events. ShowModal returns after it, with the result the dialog ended on.
    script.onModal<NameDialog>([](NameDialog& d) {
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(d.txtName, QStringLiteral("Maple 7"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(platform::ShowModal(dlg), QDialog::Accepted);
    // The dialog is on the stack and outlives its run, so its fields can still be read after
    // ShowModal has hidden it.
    EXPECT_EQ(dlg.txtName->text(), QStringLiteral("Maple 7"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(script.done());
}

TEST(DialogScript, DialogLeftOpenEndsRejectedAndClosed)
{
    NameDialog dlg;
    dlg.setResult(QDialog::Accepted); // left over from an earlier run
    DialogScript script;
    // This function changes the dialog but neither accepts nor rejects it. ShowModal then has to
    // close the dialog itself and answer Rejected, not the Accepted that was set before the run.
    script.onModal<NameDialog>([](NameDialog& d) { d.txtName->setText(QStringLiteral("x")); });
    EXPECT_EQ(platform::ShowModal(dlg, true), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(DialogScript, DeleteOnCloseDialogIsDeletedAfterItsRun)
{
    // A QPointer turns null when its object is deleted, which is how the last line sees the
    // deletion. The dialog has to come from new, because WA_DeleteOnClose makes Qt delete it.
    QPointer<NameDialog> dlg = new NameDialog;
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    DialogScript script;
    script.onModal<NameDialog>([](NameDialog& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    // The result has to be taken before the dialog is gone, since nothing can be read from it once
    // ShowModal returns. The deletion is also finished by then and does not wait for a later turn
    // of the event loop.
    EXPECT_EQ(platform::ShowModal(*dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.isNull());
}

TEST(DialogScript, ModalOfAnotherClassFailsAndIsNotDriven)
{
    bool driven = false;
    // Starts as Accepted so that the Rejected checked below must come from ShowModal.
    int result = QDialog::Accepted;
    NameDialog dlg;
    // The dialog shown does not fit the scripted type, so the function is never called with a
    // wrongly cast object. The mismatch uses up the expectation: one left over would add a second
    // failure at the end of the script.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.onModal<OtherDialog>([&driven](OtherDialog&) { driven = true; });
            result = platform::ShowModal(dlg);
        },
        "NameDialog");
    EXPECT_FALSE(driven);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(DialogScript, FileDialogsGetTheScriptedItems)
{
    const platform::FolderItem file(QStringLiteral("/tmp/CList.txt"));
    const platform::FolderItem folder(QStringLiteral("/tmp"));
    DialogScript script;
    // The three answers form one queue across the kinds of file dialog, so the calls below must
    // come in this order: open, save, select. The item made with no path plays the user who
    // cancels, and the save call returns a null item for it.
    script.answerOpenFile(file).answerSaveFile(platform::FolderItem()).answerSelectFolder(folder);
    EXPECT_EQ(platform::GetOpenFolderItem(QStringLiteral("Text Files (*.txt)")), file);
    EXPECT_TRUE(platform::GetSaveFolderItem(QString(), QStringLiteral("Report.sov")).IsNull());
    EXPECT_EQ(platform::SelectFolder(QStringLiteral("Choose a folder")), folder);
    EXPECT_TRUE(script.done());
}

TEST(DialogScript, UnexpectedFileDialogFailsAndGivesNoItem)
{
    // Starts as a real item, so IsNull() at the end proves that the failed dialog overwrote it
    // with nothing. The block scripts a save dialog but asks for an open one, and the item meant
    // for the first must not be handed to the second.
    platform::FolderItem item(QStringLiteral("/tmp/x"));
    EXPECT_NONFATAL_FAILURE(
        {
            DialogScript script;
            script.answerSaveFile(item);
            item = platform::GetOpenFolderItem(QString(), QStringLiteral("Import a class list"));
        },
        "expected save-file dialog");
    EXPECT_TRUE(item.IsNull());
}

TEST(DialogScript, NestedScriptRestoresTheOuterOne)
{
    // A script installs itself as the dialog hook when it is built and puts back the hook it found
    // when it is destroyed. Scripts must therefore end in the reverse order of their making, as
    // nested blocks ensure.
    EXPECT_EQ(platform::CurrentDialogHook(), nullptr);
    {
        DialogScript outer;
        {
            DialogScript inner;
            EXPECT_EQ(platform::CurrentDialogHook(), &inner);
        }
        EXPECT_EQ(platform::CurrentDialogHook(), &outer);
    }
    EXPECT_EQ(platform::CurrentDialogHook(), nullptr);
}

// ---- The real dialogs, with no script installed ----

namespace {

// Finds a button by its whole text and returns nullptr if there is none. The comparison is exact,
// so a caption holding an ampersand would have to be asked for with it.
QAbstractButton* ButtonCalled(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

TEST(RealDialogs, MessageDialogShowsItsTextsAndButtonsAndReturnsTheOneClicked)
{
    // With a hook installed, ShowModal would be answered by the script and no real box would open.
    // The test stops here in that case, since the function below would never run.
    ASSERT_EQ(platform::CurrentDialogHook(), nullptr);
    // Each row is one way to answer the box and the button ShowModal should report. The key is
    // used only where click is nullptr, and it is Escape unless the row names another.
    const struct {
        const char* click; // a caption, or nullptr for the key
        MessageDialog::Button expected;
        Qt::Key key = Qt::Key_Escape;
    } cases[] = {
        {"Save", MessageDialog::Button::Action},
        {"Don't Save", MessageDialog::Button::Alternate},
        {"Cancel", MessageDialog::Button::Cancel},
        {nullptr, MessageDialog::Button::Cancel},                  // Escape answers the cancel button
        {nullptr, MessageDialog::Button::Action, Qt::Key_Return}, // Return the default one
    };
    for (const auto& c : cases) {
        MessageDialog d = ThreeButtons(QStringLiteral("Save changes to <Smith, Jo>?"));
        d.icon = MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Student Report");
        d.explanation = QStringLiteral("Your changes will be lost.");
        const char* click = c.click;
        const Qt::Key key = c.key;
        // The function is registered first and runs while ShowModal is waiting inside its own
        // event loop. The box has to be answered from within it, or ShowModal would not return.
        qortest::WhenModalShown([click, key](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Save changes to <Smith, Jo>?"));
            // The message contains angle brackets, as a name typed by a user may. Taken as rich
            // text, "<Smith, Jo>" could be read as a tag and vanish from the question.
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->informativeText(), QStringLiteral("Your changes will be lost."));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Student Report"));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->buttons().size(), 3);
            // The default button is the one Return presses and the escape button the one Escape
            // presses, so these two checks explain the last two rows of the cases.
            EXPECT_EQ(box->defaultButton(), ButtonCalled(box, QStringLiteral("Save")));
            EXPECT_EQ(box->escapeButton(), ButtonCalled(box, QStringLiteral("Cancel")));
            if (click) {
                QAbstractButton* b = ButtonCalled(box, QString::fromUtf8(click));
                ASSERT_NE(b, nullptr);
                b->click();
            } else {
                // The key goes to the box and not to a button, so the box's own choice of default
                // and escape button decides the answer.
                QTest::keyClick(box, key);
            }
        });
        EXPECT_EQ(d.ShowModal(), c.expected) << (click ? click : qortest::KeyName(key));
    }
}

TEST(RealDialogs, MessageDialogOffersOnlyTheVisibleButtons)
{
    MessageDialog d;
    d.message = QStringLiteral("Done.");
    // A caption alone does not bring up the button: alternateVisible is still false. The box must
    // show one button, with the default caption "OK", and clicking it gives Action.
    d.alternateCaption = QStringLiteral("Never shown");
    qortest::WhenModalShown([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().first()->text(), QStringLiteral("OK"));
        box->buttons().first()->click();
    });
    EXPECT_EQ(d.ShowModal(), MessageDialog::Button::Action);
}

// A drop-down box is spoken with its value by the label tied to it, shown or hidden, as the value
// changes too.
TEST(ScreenReader, ADropDownBoxIsSpokenWithItsValue)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("&Font:"), &window);
    auto* font = new QComboBox(&window);
    font->addItems({QStringLiteral("Arial"), QStringLiteral("Times")});
    // The buddy tie is what links a visible label to its box. The second box has no label to be
    // seen, so NameByHiddenLabel gives it one for the screen reader only.
    label->setBuddy(font);
    auto* size = new QComboBox(&window);
    size->addItems({QStringLiteral("10"), QStringLiteral("12")});
    platform::NameByHiddenLabel(size, QStringLiteral("Heading size"));
    platform::SpeakValues(&window);
    // The spoken text is the label without its mnemonic ampersand, followed by the current value:
    // "&Font:" and "Arial" give "Font: Arial".
    EXPECT_EQ(qortest::SpokenLabels(font), QStringLiteral("Font: Arial"));
    EXPECT_EQ(qortest::SpokenLabels(size), QStringLiteral("Heading size: 10"));
    // These changes emit the boxes' signals, which is enough for the spoken text to follow at
    // once. The blocked change further down emits none and has to be caught another way.
    font->setCurrentIndex(1);
    size->setCurrentIndex(1);
    EXPECT_EQ(qortest::SpokenLabels(font), QStringLiteral("Font: Times"));
    EXPECT_EQ(qortest::SpokenLabels(size), QStringLiteral("Heading size: 12"));
    EXPECT_EQ(label->text(), QStringLiteral("&Font:")) << "the label shows what it showed";
    // Filled with its signals blocked, the box is spoken with its value as it gets the focus.
    {
        const QSignalBlocker quiet(font);
        font->setCurrentIndex(0);
    }
    window.show();
    // A widget gets the keyboard focus only in the active window. Without this the focus would not
    // reach the box and the spoken text would stay "Font: Times".
    QApplication::setActiveWindow(&window);
    font->setFocus();
    EXPECT_EQ(qortest::SpokenLabels(font), QStringLiteral("Font: Arial"));
}

// A question that can drop the teacher's work never drops it on Return or Escape: where the
// action drops it Cancel is the default; where "No" drops it Escape and the close box answer
// neither button, and the caller leaves things as they were. A question whose action only a
// button pressed on purpose may take answers Cancel to Return too.
TEST(RealDialogs, NeitherReturnNorEscapeDropsWork)
{
    using Loses = MessageDialog::Loses;
    // The ways to leave the box. CloseBox differs from Escape in that no key is involved, and
    // ClickCancel is the deliberate choice of "No".
    enum class Way { Return, Escape, CloseBox, ClickCancel };
    const struct {
        Loses loses;
        Way way;
        MessageDialog::Button expected;
        // Last in the row, so that the cases which don't name it get false.
        bool cancelIsDefault = false;
    } cases[] = {
        {Loses::Nothing, Way::Return, MessageDialog::Button::Action},
        {Loses::Nothing, Way::Return, MessageDialog::Button::Cancel, true},
        {Loses::Nothing, Way::Escape, MessageDialog::Button::Cancel, true},
        {Loses::OnAction, Way::Return, MessageDialog::Button::Cancel},
        {Loses::OnAction, Way::Escape, MessageDialog::Button::Cancel},
        {Loses::OnCancel, Way::Return, MessageDialog::Button::Action},
        {Loses::OnCancel, Way::Escape, MessageDialog::Button::Dismissed},
        {Loses::OnCancel, Way::CloseBox, MessageDialog::Button::Dismissed},
        {Loses::OnCancel, Way::ClickCancel, MessageDialog::Button::Cancel},
        {Loses::Nothing, Way::Escape, MessageDialog::Button::Cancel},
        {Loses::Nothing, Way::CloseBox, MessageDialog::Button::Cancel},
    };
    for (const auto& c : cases) {
        MessageDialog d;
        d.message = QStringLiteral("Save changes?");
        d.actionCaption = QStringLiteral("Yes");
        d.cancelCaption = QStringLiteral("No");
        d.cancelVisible = true;
        // losesWork moves the default button or the meaning of Escape. With OnAction, Return
        // answers Cancel although "Yes" is the action; with OnCancel, Escape answers Dismissed,
        // because taking it for "No" would drop the changes.
        d.losesWork = c.loses;
        d.cancelIsDefault = c.cancelIsDefault;
        const Way way = c.way;
        qortest::WhenModalShown([way](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            switch (way) {
            case Way::Return:
                // A real key press goes to the widget with the focus, often a button. Sending it
                // there tests what the user gets; the box itself takes it if none of its children
                // has the focus.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                break;
            case Way::Escape:
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                box->close();
                break;
            case Way::ClickCancel:
                ButtonCalled(box, QStringLiteral("No"))->click();
                break;
            }
        });
        // The numbers printed on a failure are the case's loses and way as integers, then its
        // flag, since the message text is the same for all cases.
        EXPECT_EQ(d.ShowModal(), c.expected) << int(c.loses) << " " << int(way) << " " << c.cancelIsDefault;
    }
}

// A screen reader speaks a message box's title as its name and its text as its description,
// which it reads as the box opens.
TEST(RealDialogs, AScreenReaderHearsTheMessage)
{
    MessageDialog d;
    d.title = QStringLiteral("Quorlane - Delete Student");
    d.message = QStringLiteral("Delete Olsen, Pete?");
    d.explanation = QStringLiteral("It goes to the Trash.");
    d.cancelVisible = true;
    qortest::WhenModalShown([](QWidget* w) {
        // Asks Qt's accessibility layer for the same object a screen reader would be given, so the
        // test depends on what is spoken and not on how the box stores its texts.
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Quorlane - Delete Student"));
        // The description joins the message and the explanation with a line break. The second box
        // has no explanation, and its description is the message alone with no break after it.
        EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("Delete Olsen, Pete?\nIt goes to the Trash."));
        // The answer does not matter here. The box just has to end so that ShowModal returns.
        qobject_cast<QDialog*>(w)->reject();
    });
    d.ShowModal();
    qortest::WhenModalShown([](QWidget* w) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description), QStringLiteral("Saved."));
        qobject_cast<QMessageBox*>(w)->buttons().first()->click();
    });
    platform::MsgBox(QStringLiteral("Saved."));
}

TEST(RealDialogs, MsgBoxHasOneOkButton)
{
    qortest::WhenModalShown([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Saved."));
        ASSERT_EQ(box->buttons().size(), 1);
        // Asks for Qt's own standard OK button, not a custom button that merely carries the same
        // caption.
        EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
        box->buttons().first()->click();
    });
    platform::MsgBox(QStringLiteral("Saved."));
}

TEST(RealDialogs, PageSetupOpensOnTheLayoutsPaper)
{
    // With the print service's PDF printer (A4 by default) this is the case that matters; its
    // list also holds "ANSI A", of Letter's size, before Letter itself.
    for (const QPageSize::PageSizeId id : {QPageSize::Letter, QPageSize::Legal}) {
        QPageLayout layout(QPageSize(id), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        // The size in points is 612 x 792 for Letter and 612 x 1008 for Legal. Two papers can
        // share a size, so the key is compared as well: the size alone would also accept "ANSI A".
        const QSize wanted = QPageSize(id).sizePoints();
        const QString key = QPageSize(id).key();
        qortest::WhenModalShown([wanted, key](QWidget* w) {
            // The box is found by the object name it has inside Qt's page set-up dialog. The name
            // is not part of Qt's documented interface, so the lookup is checked before the result
            // is used.
            auto* papers = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
            ASSERT_NE(papers, nullptr);
            const QPageSize shown = papers->currentData().value<QPageSize>();
            EXPECT_EQ(shown.sizePoints(), wanted) << papers->currentText().toStdString();
            EXPECT_EQ(shown.key(), key) << papers->currentText().toStdString();
            qobject_cast<QDialog*>(w)->accept();
        });
        // The layout goes in as the paper to open on and comes back as the dialog left it. Since
        // nothing was changed, accepting must keep the same paper.
        ASSERT_TRUE(platform::PageSetupDialog(layout));
        EXPECT_EQ(layout.fullRect(QPageLayout::Point).size().toSize(), wanted);
    }
}

TEST(RealDialogs, ShowModalRunsTheDialogAsASheetOrModal)
{
    QWidget window;
    window.show();
    for (bool sheet : {true, false}) {
        // A fresh dialog for each mode, as the first run leaves text in its field. It dies at the
        // end of the round, before the window that is its parent, so the parent never tries to
        // delete an object on the stack.
        NameDialog dlg;
        // Calling setParent without flags would drop the dialog's window type and embed it in the
        // window as a plain child. Passing its own flags keeps it a dialog.
        dlg.setParent(&window, dlg.windowFlags());
        qortest::WhenModalShown([sheet](QWidget* w) {
            // NameDialog has no Q_OBJECT macro, so qobject_cast can't be used for it and the C++
            // cast does the work.
            auto* d = dynamic_cast<NameDialog*>(w);
            ASSERT_NE(d, nullptr);
            // A sheet blocks only the window it belongs to, and a plain modal dialog blocks the
            // whole program. Both must still accept keys and clicks themselves.
            EXPECT_EQ(d->windowModality(), sheet ? Qt::WindowModal : Qt::ApplicationModal);
            QTest::keyClicks(d->txtName, QStringLiteral("ok"));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        EXPECT_EQ(platform::ShowModal(dlg, sheet), QDialog::Accepted);
        EXPECT_EQ(dlg.txtName->text(), QStringLiteral("ok"));
    }
}

// ---- guarded ----

class Guarded : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is shared by the whole program and holds a pointer to this fixture. TearDown
        // has to remove it, or a later exception would write into a destroyed list.
        platform::SetUnhandledExceptionHandler([this](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    }
    void TearDown() override { platform::SetUnhandledExceptionHandler(nullptr); }
    QStringList reported;
};

TEST_F(Guarded, ExceptionReachesTheHandlerAndGoesNoFurther)
{
    // The wrapped function keeps its parameter. With 1 it returns normally and reports nothing;
    // with 3 it throws, and the text goes to the handler while the caller sees no exception.
    auto handler = platform::guarded([](int n) {
        if (n > 2)
            throw platform::OutOfBoundsException(QStringLiteral("index 3"));
    });
    EXPECT_NO_THROW(handler(1));
    EXPECT_NO_THROW(handler(3));
    // An int is no std::exception and has no text of its own. The handler takes a std::exception,
    // so it is called with one reading "Unknown exception".
    EXPECT_NO_THROW(platform::guarded([] { throw 42; })());
    EXPECT_EQ(reported, (QStringList{QStringLiteral("index 3"), QStringLiteral("Unknown exception")}));
}

TEST_F(Guarded, HandlerWithoutParametersTakesASignalWithArguments)
{
    QPushButton button;
    int clicks = 0;
    // The clicked signal carries a bool, which the wrapped function does not take, so the wrapper
    // has to fit both. It also has to stop the exception, since Qt does not support exceptions
    // passing through its signal code.
    QObject::connect(&button, &QPushButton::clicked, &button, platform::guarded([&clicks] {
                         ++clicks;
                         throw std::runtime_error("handler failed");
                     }));
    button.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("handler failed")});
}

// ---- window helpers ----

namespace {

// A plain single window with no open event. The using line makes forget callable from the tests.
class OneWindow : public QWidget, public platform::SingleWindow<OneWindow> {
public:
    using SingleWindow::forget;
};

// Its Open event asks for the instance, as the windows' Open events do.
class OpenedWindow : public QWidget, public platform::SingleWindow<OpenedWindow, true> {
public:
    // instance() is called while the first instance is still being set up. It must find that
    // object already registered; otherwise it would make another window, whose own open event
    // would do the same again.
    void Event_Open()
    {
        ++opens;
        openedAs = instance();
    }
    int opens = 0;
    OpenedWindow* openedAs = nullptr;
};

// A field whose handler records every key and keeps the letters x and y from the field.
struct KeyField {
    explicit KeyField(platform::ControlKeys controlKeys = platform::ControlKeys::StayWithControl)
    {
        // The function keeps a pointer to this object, so a KeyField has to stay where it was
        // built while its field receives keys.
        platform::OnKeyDown(
            &field,
            [this](const QString& key) {
                keys << key;
                // True means the key was handled and the field never sees it. All other keys are
                // recorded and then go on to the field.
                return key == QStringLiteral("x") || key == QStringLiteral("y");
            },
            controlKeys);
    }
    QLineEdit field;
    QStringList keys;
};

} // namespace

TEST(SingleWindow, OneInstanceUntilDeletedThenANewOne)
{
    EXPECT_FALSE(OneWindow::exists());
    OneWindow* first = OneWindow::instance();
    EXPECT_TRUE(OneWindow::exists());
    EXPECT_EQ(OneWindow::instance(), first);
    // Deleting the window clears the record of the instance, with no call to forget needed.
    delete first;
    EXPECT_FALSE(OneWindow::exists());
    OneWindow* second = OneWindow::instance();
    ASSERT_NE(second, nullptr);

    // A window that closes before it is deleted lets the next one be made at once.
    OneWindow::forget(second);
    EXPECT_FALSE(OneWindow::exists());
    OneWindow* third = OneWindow::instance();
    // The second window is still alive here, so its address can't have been reused. Different
    // pointers really mean a new object.
    EXPECT_NE(third, second);
    OneWindow::forget(second); // no longer the instance: nothing changes
    EXPECT_EQ(OneWindow::instance(), third);
    // Both windows are deleted by hand: they have no parent, and forgetting an instance does not
    // delete it.
    delete second;
    delete third;
}

TEST(SingleWindow, OpenOnCreateRunsTheOpenEventOnceWithTheInstanceKnown)
{
    OpenedWindow* w = OpenedWindow::instance();
    EXPECT_EQ(OpenedWindow::instance(), w);
    EXPECT_EQ(w->opens, 1);
    EXPECT_EQ(w->openedAs, w);
    delete w;
    // The counter belongs to the object, so 1 means the open event ran once for this new window
    // too.
    EXPECT_EQ(OpenedWindow::instance()->opens, 1);
    delete OpenedWindow::instance();
}

TEST(OnKeyDown, KeysArriveAsOneCharacterStringsAndTrueKeepsThem)
{
    KeyField f;
    QTest::keyClicks(&f.field, QStringLiteral("axb"));
    QTest::keyClick(&f.field, Qt::Key_Return);
    QTest::keyClick(&f.field, Qt::Key_Enter);
    QTest::keyClick(&f.field, Qt::Key_Escape);
    QTest::keyClick(&f.field, Qt::Key_Left);
    // Letters arrive as themselves and the other keys as one character each: 13 for Return, 3 for
    // Enter, 27 for Escape and 28 for the left arrow. The field ends with "ab", since the handler
    // kept the x.
    EXPECT_EQ(f.keys, (QStringList{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QString(QChar(13)),
                                   QString(QChar(3)), QString(QChar(27)), QString(QChar(28))}));
    EXPECT_EQ(f.field.text(), QStringLiteral("ab"));
}

TEST(OnKeyDown, ControlKeysStayWithTheControlUnlessTheHandlerTakesThem)
{
    // A key without modifiers goes to a bystander after it, so no Control key stays held
    // for later tests.
    const auto selectAll = [](QLineEdit& field) {
        // The event is built by hand to carry what a window system sends for Control with A: the
        // key, the modifier and the character with code 1.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
        QCoreApplication::sendEvent(&field, &press);
        QWidget bystander;
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier);
        QCoreApplication::sendEvent(&bystander, &plain);
    };
    KeyField shortcuts;
    QTest::keyClicks(&shortcuts.field, QStringLiteral("ab"));
    selectAll(shortcuts.field);
    QTest::keyClicks(&shortcuts.field, QStringLiteral("c"));
    // Control with A is missing from the recorded keys but did its work in the field. It selected
    // "ab", and the c typed next replaced it.
    EXPECT_EQ(shortcuts.keys, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(shortcuts.field.text(), QStringLiteral("c")); // select all, then typed over

    // With ToHandler the same key press is recorded, as the string ControlKey gives for it.
    KeyField everything(platform::ControlKeys::ToHandler);
    selectAll(everything.field);
    EXPECT_EQ(everything.keys, QStringList{platform::ControlKey(Qt::Key_A)});
}

// The window system types a control character for Control with a letter; as a key string it
// must never read as Return, Escape, Tab or another named key, nor as typed text.
TEST(OnKeyDown, ControlWithALetterIsNoOtherKey)
{
    // The codes that key strings use for named keys. Return is 13, Enter 3, Escape 27, and the
    // arrows run from 28 to 31.
    const QStringList named{QString(QChar(13)), QString(QChar(3)), QString(QChar(27)), QString(QChar(8)),
                            QString(QChar(9)),  QString(QChar(1)), QString(QChar(4)),  QString(QChar(11)),
                            QString(QChar(12)), QString(QChar(28)), QString(QChar(29)), QString(QChar(30)),
                            QString(QChar(31)), QString(QChar(127))};
    QStringList seen;
    // The loop covers the 32 keys from @ to underscore, whose codes with the mask 0x1f give each
    // control character from 0 to 31. M is 0x4D and gives 13, which would read as Return; [ is
    // 0x5B and gives 27, which would read as Escape.
    for (int key = Qt::Key_At; key <= Qt::Key_Underscore; ++key) {
        // The second round sends no text at all, so the result has to depend on the key and the
        // modifier and not on what was typed.
        for (const QString& typed : {QString(QChar(key & 0x1f)), QString()}) {
            const QString got = platform::KeyString(QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier, typed));
            EXPECT_EQ(got, platform::ControlKey(key)) << key;
            EXPECT_FALSE(named.contains(got)) << key;
            EXPECT_FALSE(got.at(0).isLetterOrNumber() || got.at(0).isSpace()) << key;
        }
        seen << platform::ControlKey(key);
    }
    // A set drops duplicates, so equal sizes mean that no two keys share a string. A handler can
    // then tell every combination apart.
    EXPECT_EQ(seen.size(), QSet<QString>(seen.begin(), seen.end()).size());
    // The keys themselves keep their strings with Control held.
    EXPECT_EQ(platform::KeyString(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"))),
              QString(QChar(13)));
    EXPECT_EQ(platform::KeyString(QKeyEvent(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"))),
              QStringLiteral("m"));
}

namespace {

// A field that is its own window: its key handler records every key and answers true for x.
class KeyWindow : public QLineEdit {
public:
    // OnWindowKeyDown is given just the window and the keep setting, so this method is how it
    // reaches the handler.
    bool Event_KeyDown(const QString& key)
    {
        keys << key;
        return key == QStringLiteral("x");
    }
    QStringList keys;
};

// One setting with the text that the keys a, x, b and Escape leave in the field.
struct WindowKeysCase {
    platform::WindowKeys keep;
    const char* textLeft;
};

class OnWindowKeyDown : public ::testing::TestWithParam<WindowKeysCase> {};

} // namespace

TEST_P(OnWindowKeyDown, TheHandlerSeesEveryKeyAndKeepSaysWhichStop)
{
    // The same widget handles the keys and receives them, so its text shows which ones were let
    // through after the handler had seen them.
    KeyWindow w;
    platform::OnWindowKeyDown(&w, GetParam().keep);
    QTest::keyClicks(&w, QStringLiteral("axb"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.keys, (QStringList{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QString(QChar(27))}));
    EXPECT_EQ(w.text(), QString::fromLatin1(GetParam().textLeft));
}

// All stops every key, and the field stays empty. Escape stops that key alone, so even the x that
// was answered true is typed. Answered stops only what the handler answered true, which leaves
// "ab".
INSTANTIATE_TEST_SUITE_P(Keep, OnWindowKeyDown,
                         ::testing::Values(WindowKeysCase{platform::WindowKeys::All, ""},
                                           WindowKeysCase{platform::WindowKeys::Escape, "axb"},
                                           WindowKeysCase{platform::WindowKeys::Answered, "ab"}));

TEST(OnMouse, PressesDoubleClicksAndReleasesReachTheHandlersAndTrueKeepsThem)
{
    QPushButton button(QStringLiteral("Go"));
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QList<QEvent::Type> seen;
    // Captured by reference, so one pair of handlers first lets the events pass and later keeps
    // them.
    bool keep = false;
    platform::OnMouseDown(&button, [&](QMouseEvent& m) {
        seen << m.type();
        return keep;
    });
    platform::OnMouseUp(&button, [&](QMouseEvent& m) {
        seen << m.type();
        return keep;
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    keep = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    // The count stays at 1 because the button saw neither the press nor the release, although both
    // handlers did.
    EXPECT_EQ(clicks, 1);
    const QPointF at(5, 5);
    // Sent as a single event, since QTest's double click would add presses and releases to the
    // list. It shows that the handler for presses gets the double click as well.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&button, &dbl);
    EXPECT_EQ(seen, (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                         QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}));
}

// A drop-down of four data folders that acts only on a row chosen, in a window with a field to
// leave it for; chosen holds the row shown at each call of its change handler.
struct ChoosingBox {
    // Declared first, so it is destroyed last. The box and the field are members and also children
    // of the window; they must be gone before it, or it would try to delete them itself.
    QWidget window;
    QComboBox box{&window};
    QLineEdit field{&window};
    QStringList chosen;
    ChoosingBox()
    {
        box.addItems({QStringLiteral("/home/t/Quorlane/Classes"), QStringLiteral("/media/t/USB/Quorlane4/Classes"),
                      QStringLiteral("/media/t/Disk/Quorlane4/Classes"), QStringLiteral("/Quorlane4/Classes")});
        box.setGeometry(0, 0, 300, 24);
        field.setGeometry(0, 40, 200, 20);
        platform::BrowseThenChoose(&box, [this] { chosen << box.currentText(); });
        window.show();
        // The tests send real keys and open a pop-up list, which need a window that is on the
        // screen and active. The box then takes the focus as if reached with Tab.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        box.setFocus(Qt::TabFocusReason);
    }
    QString row(int i) const { return box.itemText(i); }
    // Opens the list with Alt+Down, as a teacher at the keyboard does.
    QAbstractItemView* open()
    {
        QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
        // The list may not be visible the moment the key is handled, so the caller gets it only
        // after it has appeared.
        EXPECT_TRUE(qortest::WaitUntil([this] { return box.view()->isVisible(); }));
        return box.view();
    }
};

TEST(BrowseThenChoose, KeysAndTheWheelOnTheClosedBoxOnlyShowARowAndTheRowInUseComesBack)
{
    ChoosingBox b;
    // A shared check works the keys on the box, and the function passed tells it whether a row has
    // been chosen.
    qortest::ExpectKeysOnlyShowRows(&b.box, [&] { return !b.chosen.isEmpty(); });
    // Escape shows the row in use again, and a screen reader hears each row shown.
    b.box.setFocus(Qt::TabFocusReason);
    // Records accessibility events from here on, so it has to exist before the key that should
    // cause one.
    qortest::SpokenEvents spoken;
    QTest::keyClick(&b.box, Qt::Key_Down);
    EXPECT_EQ(b.box.currentIndex(), 1);
    EXPECT_FALSE(spoken.Of(QAccessible::ValueChanged, &b.box).isEmpty());
    QTest::keyClick(&b.box, Qt::Key_Escape);
    EXPECT_EQ(b.box.currentIndex(), 0);
    EXPECT_TRUE(b.chosen.isEmpty());
    // Return with the row in use shown chooses nothing new.
    QTest::keyClick(&b.box, Qt::Key_Return);
    EXPECT_TRUE(b.chosen.isEmpty());
}

TEST(BrowseThenChoose, ReturnOrEnterOnTheClosedBoxChoosesTheRowShown)
{
    ChoosingBox b;
    QTest::keyClick(&b.box, Qt::Key_Down);
    QTest::keyClick(&b.box, Qt::Key_Down);
    EXPECT_TRUE(b.chosen.isEmpty());
    QTest::keyClick(&b.box, Qt::Key_Return);
    // The box starts at row 0, and two presses of Down show row 2. Neither press called the
    // handler; Return calls it once for the row it ended on.
    EXPECT_EQ(b.chosen, QStringList{b.row(2)});
    // Chosen, the row stays as the focus leaves.
    QTest::keyClick(&b.box, Qt::Key_Up);
    QTest::keyClick(&b.box, Qt::Key_Enter);
    b.field.setFocus(Qt::TabFocusReason);
    // Up goes from row 2 to row 1, and Enter chooses that. Leaving the box afterwards adds nothing
    // and does not bring back row 2, because row 1 is now the one in use.
    EXPECT_EQ(b.chosen, (QStringList{b.row(2), b.row(1)}));
    EXPECT_EQ(b.box.currentIndex(), 1);
}

TEST(BrowseThenChoose, ARowChosenOnTheOpenListOnceWhereverTheKeysHadMovedTheBox)
{
    ChoosingBox b;
    // Down in the open list moves the highlight; Return chooses it.
    QAbstractItemView* list = b.open();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(b.chosen.isEmpty());
    QTest::keyClick(list, Qt::Key_Return);
    // The highlight starts on row 0, the row in use, and moves down twice without the handler
    // being called.
    EXPECT_EQ(b.chosen, QStringList{b.row(2)});
    // The row the closed box shows, chosen in the list, is chosen once.
    b.chosen.clear();
    QTest::keyClick(&b.box, Qt::Key_Down);
    list = b.open();
    QTest::keyClick(list, Qt::Key_Return);
    // The box already shows row 3 when its list opens, so choosing it there does not change the
    // current index. It must still count as a choice, because the row in use is 2.
    EXPECT_EQ(b.chosen, QStringList{b.row(3)});
    // The row in use, clicked, is no new choice; another row, clicked, is.
    b.chosen.clear();
    list = b.open();
    // Mouse events of an item view go to its viewport, and visualRect is measured in it. The
    // middle of the row is the surest point to hit.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
    EXPECT_TRUE(b.chosen.isEmpty());
    list = b.open();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(b.chosen, QStringList{b.row(0)});
    // A row the program selects is used at once, but not with the box's signals blocked.
    b.chosen.clear();
    // Row 1 is chosen although the program set it. Row 2, set with the signals blocked, leaves no
    // trace, so the list holds one entry.
    b.box.setCurrentIndex(1);
    {
        const QSignalBlocker quiet(&b.box);
        b.box.setCurrentIndex(2);
    }
    EXPECT_EQ(b.chosen, QStringList{b.row(1)});
}

// A list of three rows that browses, in a window with a field to leave it for; opened
// counts the calls of its open handler and remembers the row selected at each.
struct BrowsingList {
    QWidget window;
    QListWidget list{&window};
    QLineEdit field{&window};
    QStringList opened;
    explicit BrowsingList(platform::RowOpens opens)
    {
        list.addItems({QStringLiteral("Bo, Beatrice"), QStringLiteral("Cruz, Ana"), QStringLiteral("Dee, Sam")});
        list.setGeometry(0, 0, 200, 100);
        field.setGeometry(0, 110, 200, 20);
        platform::BrowseThenOpen(&list, opens, [this] {
            const QList<QListWidgetItem*> rows = list.selectedItems();
            // A call with nothing selected is recorded as "none" and not skipped, so an unwanted
            // opening would show up in a comparison.
            opened << (rows.isEmpty() ? QStringLiteral("none") : rows.first()->text());
        });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void click(int row) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center()); }
};

class BrowseThenOpen : public ::testing::TestWithParam<platform::RowOpens> {};

TEST_P(BrowseThenOpen, KeysMoveTheSelectionOnlyAndReturnEnterAndAClickOpen)
{
    BrowsingList b(GetParam());
    qortest::ExpectKeysOnlyBrowse(&b.list, [&] { return !b.opened.isEmpty(); });
    b.list.setCurrentRow(1); // "Cruz, Ana", set by the program
    // Under OnSelectionChange the line above has itself opened a row. The record is emptied so
    // that what follows counts from zero under both settings.
    b.opened.clear();
    QTest::keyClick(&b.list, Qt::Key_Down);
    EXPECT_TRUE(b.opened.isEmpty());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&b.list, key);
    // The keys moved the selection from row 1 to row 2 without opening it. Return and Enter then
    // open it, each once, even though it stays the same row.
    EXPECT_EQ(b.opened, (QStringList{"Dee, Sam", "Dee, Sam"}));
    // A click on the row the keys moved to opens it once.
    b.opened.clear();
    QTest::keyClick(&b.list, Qt::Key_Home);
    b.click(0);
    // Home has already selected row 0, so the click changes no selection. It must open the row all
    // the same, since moving there with the keys did not.
    EXPECT_EQ(b.opened, QStringList{"Bo, Beatrice"});
    // A click on another row opens that row once.
    b.opened.clear();
    b.click(2);
    EXPECT_EQ(b.opened, QStringList{"Dee, Sam"});
    // With no row current Return opens nothing.
    b.list.setCurrentRow(-1);
    // Clearing may open something or report "none" under one of the settings, so the record is
    // emptied after it and before the key.
    b.list.clearSelection();
    b.opened.clear();
    QTest::keyClick(&b.list, Qt::Key_Return);
    EXPECT_TRUE(b.opened.isEmpty());
}

TEST_P(BrowseThenOpen, TheFocusedRowIsTheSelectedOneAndIsSpoken)
{
    BrowsingList b(GetParam());
    {
        // Blocking the signals makes the selection without opening the row and without telling the
        // list's helpers, so the focus has to find it afterwards.
        const QSignalBlocker quiet(&b.list);
        b.list.item(1)->setSelected(true); // selected without being the current row
    }
    // The focus is put elsewhere first, so that giving it to the list is a real change and sends
    // its events.
    b.field.setFocus();
    QApplication::setActiveWindow(&b.window);
    qortest::SpokenEvents spoken;
    b.list.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(b.list.currentRow(), 1);
    EXPECT_EQ(qortest::FocusedRowName(&b.list), QStringLiteral("Cruz, Ana"));
    // The last the reader is told is the row's focus, after the list's.
    ASSERT_TRUE(qortest::WaitUntil([&] {
        const QList<qortest::SpokenEvents::Event> focus = spoken.Of(QAccessible::Focus, &b.list);
        // An event with a child index of 0 or more is about a row; a negative one is about the
        // list itself. The wait is needed because the row's event may come after setFocus has
        // returned.
        return !focus.isEmpty() && focus.last().child >= 0;
    }));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&b.list)
                  ->child(spoken.Of(QAccessible::Focus, &b.list).last().child)
                  ->text(QAccessible::Name),
              QStringLiteral("Cruz, Ana"));
    // With nothing selected the first row is the focused one, and stays unselected.
    b.field.setFocus();
    b.list.setCurrentRow(-1);
    b.list.clearSelection();
    b.opened.clear();
    b.list.setFocus(Qt::TabFocusReason);
    // Row 0 becomes the current row without being selected. Selecting it would open it under
    // OnSelectionChange merely because the user tabbed into the list.
    EXPECT_EQ(qortest::FocusedRowName(&b.list), QStringLiteral("Bo, Beatrice"));
    EXPECT_TRUE(b.list.selectedItems().isEmpty());
    EXPECT_TRUE(b.opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Opens, BrowseThenOpen,
                         ::testing::Values(platform::RowOpens::OnClick, platform::RowOpens::OnSelectionChange),
                         [](const ::testing::TestParamInfo<platform::RowOpens>& i) {
                             // Names the two runs in the test output. GoogleTest accepts only
                             // letters, digits and underscores in such a name.
                             return std::string(i.param == platform::RowOpens::OnClick ? "OnClick" : "OnSelectionChange");
                         });

// A list that opens on a change of its selection: by the program too, and not while its
// signals are blocked; a click on the row already open opens nothing, one on another row does.
TEST(BrowseThenOpenOnSelectionChange, TheProgramsChangeOpensAndAClickOnTheOpenRowDoesNot)
{
    BrowsingList b(platform::RowOpens::OnSelectionChange);
    b.list.setCurrentRow(2);
    EXPECT_EQ(b.opened, QStringList{"Dee, Sam"});
    {
        // The quiet change opens nothing, and row 0 now counts as the open one. The click on it
        // therefore opens nothing either, while the click on row 1 does.
        const QSignalBlocker quiet(&b.list);
        b.list.setCurrentRow(0);
    }
    EXPECT_EQ(b.opened, QStringList{"Dee, Sam"});
    b.opened.clear();
    b.click(0);
    EXPECT_TRUE(b.opened.isEmpty());
    b.click(1);
    EXPECT_EQ(b.opened, QStringList{"Cruz, Ana"});
}

// A list that opens on a click opens the row already selected too, and not as the program
// moves the selection.
TEST(BrowseThenOpenOnClick, AClickOpensTheSelectedRowAndTheProgramsChangeNothing)
{
    BrowsingList b(platform::RowOpens::OnClick);
    b.list.setCurrentRow(2);
    EXPECT_TRUE(b.opened.isEmpty());
    // Two clicks on the row the program had selected give two openings. Under OnSelectionChange
    // the same clicks would give none.
    b.click(2);
    b.click(2);
    EXPECT_EQ(b.opened, (QStringList{"Dee, Sam", "Dee, Sam"}));
}

TEST_F(Guarded, KeyHandlerExceptionIsReportedAndTheKeyKept)
{
    QLineEdit field;
    platform::OnKeyDown(&field, [](const QString& key) -> bool {
        if (key == QStringLiteral("q"))
            throw std::runtime_error("key handler failed");
        return false;
    });
    QTest::keyClicks(&field, QStringLiteral("pqr"));
    // The handler throws for the q and so gives no answer. The key is then treated as kept: it
    // never reaches the field, while p and r do.
    EXPECT_EQ(field.text(), QStringLiteral("pr"));
    EXPECT_EQ(reported, QStringList{QStringLiteral("key handler failed")});
}

TEST_F(Guarded, LostFocusHandlerRunsAndItsExceptionIsReported)
{
    QLineEdit field;
    int lost = 0;
    platform::OnLostFocus(&field, [&lost] {
        if (++lost == 2)
            throw std::runtime_error("focus handler failed");
    });
    // The focus events are sent by hand, so the test needs no shown window. The focus-in event
    // between the two others must not call the handler, as the count of 1 after it shows.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&field, &out);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&field, &in);
    EXPECT_EQ(lost, 1);
    QCoreApplication::sendEvent(&field, &out);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(reported, QStringList{QStringLiteral("focus handler failed")});
}

TEST(GuardedNoHandler, ReportGoesToStandardError)
{
    // This test uses no fixture and sets no handler, so the report has nowhere else to go than
    // standard error.
    testing::internal::CaptureStderr();
    platform::guarded([] { throw std::runtime_error("lost handler"); })();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lost handler"), std::string::npos);
}

TEST(GuardedNoHandler, FailingHandlerDoesNotEscape)
{
    platform::SetUnhandledExceptionHandler([](const std::exception&) { throw std::runtime_error("second"); });
    testing::internal::CaptureStderr();
    // The handler installed above throws on its own account. That second exception must not leave
    // ReportUnhandled, and the text of the first must still be found on standard error.
    EXPECT_NO_THROW(platform::ReportUnhandled(std::runtime_error("first")));
    const std::string err = testing::internal::GetCapturedStderr();
    // The handler is shared by the whole program, so it is removed before the check below for the
    // sake of the tests that follow.
    platform::SetUnhandledExceptionHandler(nullptr);
    EXPECT_NE(err.find("first"), std::string::npos);
}

// ---- Anchors, keyboard, wait cursor ----

TEST(Anchors, ControlsKeepTheirDistancesToLockedEdges)
{
    struct Case {
        int locks;
        QRect expected; // after the parent grows from 400 x 300 to 500 x 360
    };
    using A = platform::Anchors;
    const QRect design(20, 30, 100, 40);
    // The parent grows by 100 across and 60 down. Locked on both sides, a control stretches: width
    // 100 becomes 200 and height 40 becomes 100. Locked only on the far side, it moves: x goes
    // from 20 to 120 and y from 30 to 90.
    const Case cases[] = {
        {A::Left | A::Top, QRect(20, 30, 100, 40)},
        {A::Left | A::Top | A::Right, QRect(20, 30, 200, 40)},
        {A::Top | A::Right, QRect(120, 30, 100, 40)},
        {A::Left | A::Top | A::Bottom, QRect(20, 30, 100, 100)},
        {A::Left | A::Bottom, QRect(20, 90, 100, 40)},
        {A::Left | A::Top | A::Right | A::Bottom, QRect(20, 30, 200, 100)},
        {A::Right | A::Bottom, QRect(120, 90, 100, 40)},
    };
    QWidget window;
    window.resize(400, 300);
    platform::Anchors anchors(&window);
    std::vector<QWidget*> controls;
    for (const Case& c : cases) {
        auto* w = new QWidget(&window);
        // The geometry is set before add, because the distances to the edges are measured from it.
        w->setGeometry(design);
        anchors.add(w, c.locks);
        controls.push_back(w);
    }
    // Shown before it is resized, since Qt holds back the resize event of a hidden widget until it
    // is shown.
    window.show();
    window.resize(500, 360);
    QApplication::processEvents();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), cases[i].expected) << "locks " << cases[i].locks;

    // Back to the design size puts everything back.
    window.resize(400, 300);
    QApplication::processEvents();
    // An exact return shows that the places are worked out from the kept distances and that no
    // error builds up from one resize to the next.
    for (QWidget* w : controls)
        EXPECT_EQ(w->geometry(), design);
}

TEST(Anchors, TheSmallestSizeKeepsControlsApartWholeAndInside)
{
    using A = platform::Anchors;
    const auto control = [](QWidget* parent, const QRect& r) {
        auto* w = new QWidget(parent);
        w->setGeometry(r);
        return w;
    };
    struct Case {
        const char* what;
        QSize expected;
    };
    // A button at the right edge moves left until it meets one kept at the left: 10 points of room.
    QWidget sideBySide;
    sideBySide.resize(400, 300);
    A row(&sideBySide);
    row.add(control(&sideBySide, QRect(10, 10, 100, 30)), A::Left | A::Top);
    row.add(control(&sideBySide, QRect(120, 10, 100, 30)), A::Top | A::Right);
    // A control kept at the bottom rises until it meets the one at the top.
    row.add(control(&sideBySide, QRect(10, 260, 100, 30)), A::Left | A::Bottom);

    // Inside a stretching group box, two controls meet once the box has lost 40 points; the box
    // keeps half its height.
    QWidget grouped;
    grouped.resize(400, 300);
    A outer(&grouped);
    // The group box is a control of the outer set and the parent of the inner one. Its own
    // smallest width has to count in the result for the window.
    QWidget* box = control(&grouped, QRect(10, 50, 380, 200));
    outer.add(box, A::Left | A::Top | A::Right | A::Bottom);
    A inner(box);
    inner.add(control(box, QRect(10, 20, 100, 30)), A::Left | A::Top);
    inner.add(control(box, QRect(150, 20, 100, 30)), A::Top | A::Right);

    // A stretching button keeps room for its caption; a control left where it was designed
    // stays inside.
    QWidget captioned;
    captioned.resize(400, 300);
    A stretch(&captioned);
    auto* button = new QPushButton(QStringLiteral("Create New Student Files from This Template"), &captioned);
    button->setGeometry(10, 10, 380, 24);
    stretch.add(button, A::Left | A::Right);
    // This control is not added to the anchors, so it does not move. Its lower edge at 100 + 150 =
    // 250 is what limits the height.
    control(&captioned, QRect(10, 100, 50, 150));

    // Two buttons that touch by a point as designed may not slide over each other: the window
    // keeps its width. A label laid over a list may stay over it.
    QWidget touching;
    touching.resize(400, 300);
    A abut(&touching);
    abut.add(control(&touching, QRect(10, 10, 100, 30)), A::Left | A::Top);
    abut.add(control(&touching, QRect(109, 10, 100, 30)), A::Top | A::Right);
    abut.add(control(&touching, QRect(10, 100, 380, 190)), A::Left | A::Top | A::Right | A::Bottom);
    abut.add(control(&touching, QRect(20, 90, 100, 20)), A::Left | A::Top);

    // The first row loses the 10 points between 110 and 120 in width, and its height is 40 + 30 +
    // 10. The second loses 40 points of width and half of the box's 200. In the last, the overlap
    // from 109 to 110 keeps the width at 400, and the list keeps half of 190: 100 + 95 + 10 = 205.
    const Case cases[] = {
        {"side by side", QSize(390, 80)},
        {"in a group box", QSize(360, 200)},
        {"caption", QSize(20 + qMax(button->minimumSizeHint().width(), 190), 250)},
        {"touching", QSize(400, 205)},
    };
    // The two arrays run in the order of the cases, and the loop takes the same index from all
    // three.
    const A* anchors[] = {&row, &outer, &stretch, &abut};
    QWidget* windows[] = {&sideBySide, &grouped, &captioned, &touching};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(anchors[i]->MinimumSize(), cases[i].expected) << cases[i].what;
        // MinimumSize only computes the size; KeepUsable sets it as the window's minimum, so that
        // the user can't make the window smaller.
        anchors[i]->KeepUsable(windows[i]);
        EXPECT_EQ(windows[i]->minimumSize(), cases[i].expected) << cases[i].what;
    }
}

namespace {

// A button that counts how often it is asked for its smallest size.
class CountingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // The function is const in Qt, so the counter has to be mutable.
    QSize minimumSizeHint() const override
    {
        ++asked;
        return QPushButton::minimumSizeHint();
    }
    mutable int asked = 0;
};

} // namespace

TEST(Anchors, TheSmallestSizeAsksEachControlForItsOwnOnce)
{
    using A = platform::Anchors;
    QWidget window;
    window.resize(400, 300);
    A outer(&window);
    auto* wide = new CountingButton(QStringLiteral("A stretching button"), &window);
    wide->setGeometry(10, 10, 380, 24);
    outer.add(wide, A::Left | A::Right);
    auto* box = new QWidget(&window);
    box->setGeometry(10, 50, 380, 200);
    outer.add(box, A::Left | A::Top | A::Right | A::Bottom);
    A inner(box);
    auto* inside = new CountingButton(QStringLiteral("A button in the box"), box);
    inside->setGeometry(10, 20, 360, 24);
    inner.add(inside, A::Left | A::Right);
    // One call, which has to go through the outer set and into the box's own. Each button's hint
    // must be asked for once in all, however often the result is used. The width below 400 shows
    // that a real reduction was worked out.
    const QSize least = outer.MinimumSize();
    EXPECT_LT(least.width(), 400);
    EXPECT_EQ(wide->asked, 1);
    EXPECT_EQ(inside->asked, 1);
}

TEST(WindowPlacement, AFrameOutsideTheScreenMovesInByAsLittleAsItTakes)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect frame;
        QPoint expected;
    };
    // The second frame would end at 1200 and 900, so it moves to 1024 - 300 = 724 and 768 - 200 =
    // 568. The last one can't fit, and its top left corner is put at the screen's.
    const Case cases[] = {
        {QRect(100, 100, 300, 200), QPoint(100, 100)}, // inside: stays
        {QRect(900, 700, 300, 200), QPoint(724, 568)}, // bottom right corner
        {QRect(-50, -20, 300, 200), QPoint(0, 0)},
        {QRect(500, 10, 2000, 1000), QPoint(0, 0)},    // larger than the screen: its top left shows
    };
    for (const Case& c : cases) {
        // The expected frame has the size of the one passed in: a window is moved and never
        // shrunk.
        EXPECT_EQ(platform::KeptOnScreen(c.frame, screen), QRect(c.expected, c.frame.size())) << c.frame.x();
    }
}

TEST(WindowPlacement, AWindowShowsCentredFirstThenWhereItWasAndAlwaysOnTheScreen)
{
    platform::KeepWindowsOnScreen();
    QWidget window;
    window.resize(300, 200);
    window.show();
    QCoreApplication::processEvents();
    const QRect screen = window.screen()->availableGeometry();
    // Halving whole numbers can put the centre off by a point each way, so a distance of 2 is
    // allowed.
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
    EXPECT_TRUE(window.testAttribute(Qt::WA_Moved)); // the window manager is told the place

    // Hidden while a child window works, moved by the teacher, shown again: where it was.
    window.hide();
    window.move(screen.left() + 40, screen.top() + 30);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(screen.left() + 40, screen.top() + 30));

    // Left partly off the screen: it comes back inside.
    window.hide();
    // A window 300 wide and 200 high placed here would reach about 200 points past the right edge
    // and 150 past the bottom.
    window.move(screen.right() - 100, screen.bottom() - 50);
    window.show();
    QCoreApplication::processEvents();
    // The frame with its title bar has to be inside, not just the contents, so that the user can
    // still take hold of the window.
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.x() << "," << window.y();
}

TEST(Anchors, AControlPlacedByCodeKeepsItsDistancesFromThere)
{
    QWidget window;
    window.resize(400, 300);
    platform::Anchors anchors(&window);
    auto* list = new QWidget(&window);
    list->setGeometry(300, 320, 80, 60); // designed below the edge, brought up when shown
    anchors.add(list, platform::Anchors::Right | platform::Anchors::Bottom);
    // The move after add replaces the distances that were measured at the design place, where the
    // list lay below the edge of the window.
    list->move(300, 200);
    list->hide();
    window.show();
    window.resize(450, 340);
    QApplication::processEvents();
    // The window grew by 50 and 40, so the list goes from (300, 200) to (350, 240). It follows
    // although it is hidden.
    EXPECT_EQ(list->geometry(), QRect(350, 240, 80, 60));
    // Moved again while the window is larger: the distances are taken at that size.
    list->move(10, 10);
    window.resize(400, 300);
    QApplication::processEvents();
    // The window shrinks by 50 and 40 from the size at which the list was put at (10, 10), which
    // gives (-40, -30). Growing again brings it back to (10, 10).
    EXPECT_EQ(list->geometry(), QRect(-40, -30, 80, 60));
    window.resize(450, 340);
    QApplication::processEvents();
    EXPECT_EQ(list->geometry(), QRect(10, 10, 80, 60));
}

TEST(Anchors, PlacingAtADesignPlaceHoldsAtAnySize)
{
    QWidget window;
    window.resize(400, 300);
    platform::Anchors anchors(&window);
    auto* list = new QWidget(&window);
    list->setGeometry(20, 40, 300, 200);
    anchors.add(list, platform::Anchors::Left | platform::Anchors::Top | platform::Anchors::Right |
                          platform::Anchors::Bottom);
    window.show();
    window.resize(500, 380);
    QApplication::processEvents();
    // A shorter layout switched to in the larger window: placed as the design has it, grown.
    anchors.place(list, QRect(20, 90, 300, 120));
    // The rectangle is given for the design size of 400 x 300, and the window is now 100 wider and
    // 80 higher. The list therefore gets 300 + 100 and 120 + 80 at once, with no resize needed.
    EXPECT_EQ(list->geometry(), QRect(20, 90, 400, 200));
    window.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(list->geometry(), QRect(20, 90, 300, 120));
    // Placing it again is no further move.
    anchors.place(list, QRect(20, 90, 300, 120));
    EXPECT_EQ(list->geometry(), QRect(20, 90, 300, 120));
}

TEST(Anchors, DeletedControlIsSkipped)
{
    QWidget window;
    window.resize(200, 100);
    platform::Anchors anchors(&window);
    auto* gone = new QWidget(&window);
    auto* kept = new QWidget(&window);
    kept->setGeometry(10, 10, 50, 20);
    // Added first, so that the resize meets the deleted control before the one that is checked.
    anchors.add(gone, platform::Anchors::Right);
    anchors.add(kept, platform::Anchors::Left | platform::Anchors::Right);
    delete gone;
    window.show();
    window.resize(260, 100);
    QApplication::processEvents();
    // The window grew by 60 and the control is locked left and right, so its width goes from 50 to
    // 110.
    EXPECT_EQ(kept->geometry(), QRect(10, 10, 110, 20));
}

TEST(WaitCursor, ShownWhileAliveAndRestoredOnAnException)
{
    // The test can tell something only if no cursor is set when it starts.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        platform::WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The cursor object is destroyed as the exception leaves the block, and its destructor
        // puts the old cursor back. No call is needed on the way out.
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Keyboard, NoModifierHeldInATestRun)
{
    EXPECT_FALSE(platform::Keyboard::AsyncShiftKey());
    EXPECT_FALSE(platform::Keyboard::AsyncCommandKey());
    EXPECT_FALSE(platform::Keyboard::AsyncControlKey());
    EXPECT_FALSE(platform::Keyboard::AsyncOptionKey());
}

TEST(Keyboard, AReplacedQueryHoldsKeysUntilTheSystemsComesBack)
{
    // The replaced query answers for all four functions. Control counts as both the Control and
    // the Command key, and Alt as the Option key.
    platform::Keyboard::SetModifierQuery([] { return Qt::ControlModifier | Qt::AltModifier; });
    EXPECT_TRUE(platform::Keyboard::AsyncControlKey());
    EXPECT_TRUE(platform::Keyboard::AsyncCommandKey());
    EXPECT_TRUE(platform::Keyboard::AsyncOptionKey());
    EXPECT_FALSE(platform::Keyboard::AsyncShiftKey());
    // An empty function brings back the system's own query. Without this the keys would seem held
    // in the tests that follow.
    platform::Keyboard::SetModifierQuery({});
    EXPECT_FALSE(platform::Keyboard::AsyncControlKey());
}

// ---- Sandbox ----

TEST(Sandbox, ProgramAndPreferencesFoldersPointIntoItAndComeBack)
{
    const QString programBefore = platform::ProgramFolder().AbsolutePath();
    const QString prefsBefore = platform::PreferencesFolder().AbsolutePath();
    // Kept outside the block, because the folder must be looked for after the sandbox is gone.
    QString root;
    {
        qortest::Sandbox sandbox;
        root = sandbox.programPath();
        EXPECT_EQ(platform::ProgramFolder().AbsolutePath(), sandbox.programPath());
        EXPECT_EQ(platform::PreferencesFolder().AbsolutePath(), sandbox.prefsPath());
        EXPECT_TRUE(QFileInfo(sandbox.prefsPath()).isDir());
        EXPECT_TRUE(platform::ProgramFolder().Child(QStringLiteral("graphics")).Directory());

        // The folders on the path do not exist yet and are made by the write. The bytes must come
        // back unchanged, with the lone carriage return left as it is.
        sandbox.write(QStringLiteral("Classes/7A/CList.txt"), QByteArray("\"a\"\r"));
        EXPECT_TRUE(sandbox.exists(QStringLiteral("Classes/7A/CList.txt")));
        EXPECT_EQ(sandbox.read(QStringLiteral("Classes/7A/CList.txt")), QByteArray("\"a\"\r"));
    }
    // The end of the sandbox removes its folder from the disk and restores both paths, in that way
    // leaving nothing for the next test.
    EXPECT_FALSE(QFileInfo::exists(root));
    EXPECT_EQ(platform::ProgramFolder().AbsolutePath(), programBefore);
    EXPECT_EQ(platform::PreferencesFolder().AbsolutePath(), prefsBefore);
}

TEST(Sandbox, IncompleteProgramFolderHasNoGraphics)
{
    // The argument false asks for a program folder without its usual contents; the folder itself
    // is still made.
    qortest::Sandbox sandbox(false);
    EXPECT_TRUE(QFileInfo(sandbox.programPath()).isDir());
    EXPECT_FALSE(sandbox.exists(QStringLiteral("Graphics")));
}

// A printer opened on a page set-up with margins still draws from the paper's corner: the
// layouts place everything in points from it.
TEST(Printer, DrawsOnTheWholePaperWhateverTheMargins)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("corners.pdf"));
    DialogScript script;
    // The print dialog is answered with a PDF path in the temporary folder, so that the output can
    // be read back.
    script.answerPrintDialog(platform::PrintTarget{QString(), pdf});
    const QPageLayout legal(QPageSize(QPageSize::Legal), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                            QPageLayout::Point);
    const std::unique_ptr<QPrinter> printer = platform::OpenPrinter(legal, true, QStringLiteral("Corners"));
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->fullPage());
    {
        // The painter has to end before the file is read, which the closing of this block does.
        // The graphics object uses the painter, is declared after it and so is destroyed first.
        QPainter painter(printer.get());
        platform::QPainterGraphics g(painter, 612, 1008, printer.get());
        g.FillRect(0, 0, 72, 72);
        // Two squares of 72 points in opposite corners of Legal paper: 540 + 72 = 612 and 936 + 72
        // = 1008.
        g.FillRect(540, 936, 72, 72);
    }
    const QList<QRect> ink = qortest::InkBoxes(pdf);
    ASSERT_EQ(ink.size(), 1);
    // The ink must reach from corner to corner. Had the drawing started at the margins, the first
    // square would begin at 10 and the second would be cut off or moved.
    EXPECT_EQ(ink.first(), QRect(0, 0, 612, 1008));
}

namespace {

TEST(PlainWindows, AWindowBuiltStraightOnQWidgetIsAWindowToAScreenReader)
{
    QWidget window;
    // The three differ only in class and parent: a plain widget without a parent, the same class
    // inside it, and a dialog that has a parent but is a window of its own.
    QWidget part(&window);
    QDialog dialog(&window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    EXPECT_NE(QAccessible::queryAccessibleInterface(&part)->role(), QAccessible::Window) << "a part is no window";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
}

} // namespace
