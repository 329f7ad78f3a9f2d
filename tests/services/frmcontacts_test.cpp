// The contact list window, driven through its controls.
#include "platform/ui.h"
#include "services/email/frmcontacts.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QTest>
#include <gtest/gtest.h>

using qortest::Rows;

namespace {

// Each test fills the shared list gstrContacts, opens the contact window through Show and checks
// what the window leaves in that list and in the sandbox folder. Show queues the driving lambda on
// the dialog script before the modal call blocks, so the lambda works the controls while the
// window is up. The checks after Show therefore see the state that closing left. SetUp and
// TearDown both reset the module state, since the list and the path are globals that would
// otherwise leak from one test into the next.
class ContactsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        // The path ends in a slash and points into the sandbox, so Contacts.dat is looked for
        // there.
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        // A test that stopped early may leave the window alive; asking exists() first keeps
        // instance() from being called when there is none.
        if (frmContacts::exists())
            delete frmContacts::instance();
        // No event loop runs here, so objects given to deleteLater are destroyed by sending their
        // DeferredDelete events by hand, before the state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qormod::ResetState();
    }
    void SetContacts(const QStringList& entries)
    {
        // An upper bound of -1 is the empty list, so entries from an earlier call do not remain.
        qormod::gstrContacts.redim(-1);
        for (const QString& e : entries)
            qormod::gstrContacts.append(e);
    }
    QStringList Contacts() const
    {
        QStringList l;
        // The upper bound is inclusive: two entries give indexes 0 and 1, and an empty list with
        // bound -1 skips the loop.
        for (int i = 0; i <= qormod::gstrContacts.ubound(); ++i)
            l << qormod::gstrContacts(i);
        return l;
    }
    // Shows the window as the send window's Edit Contacts does; drive works it.
    void Show(std::function<void(frmContacts&)> drive, std::function<void()> thenExpect = {})
    {
        // The driver has to be queued before ShowModal, which returns only after the window is
        // closed; message boxes expected by thenExpect are queued behind it.
        script.onModal<frmContacts>(std::move(drive));
        if (thenExpect)
            thenExpect();
        platform::ShowModal(*frmContacts::instance());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmContacts::exists());
    }
    qortest::Sandbox sb;
    qortest::DialogScript script;
};

TEST_F(ContactsWindowTest, OpensSortedAddsChangesAndHandsBackTheList)
{
    // Unsorted and with an empty entry in the middle: three entries go in, and the two rows
    // checked next show that the blank is dropped and the rest sorted.
    SetContacts({QStringLiteral("Zed  <z@x.org>"), QString(), QStringLiteral("Ann  <a@x.org>")});
    Show([](frmContacts& w) {
        EXPECT_EQ(Rows(w.lstContacts), (QStringList{QStringLiteral("Ann  <a@x.org>"), QStringLiteral("Zed  <z@x.org>")}));
        // The window is 225 high with the entry fields hidden and 352 with them shown, so the
        // height also tells whether an entry is open.
        EXPECT_EQ(w.height(), 225);
        EXPECT_TRUE(w.CmdChange->isEnabled());
        EXPECT_EQ(w.currentEntry(), QStringLiteral("Ann  <a@x.org>"));

        // New: typed with blanks around, Return moves on, Return in the address commits.
        QTest::mouseClick(w.CmdNew, Qt::LeftButton);
        EXPECT_EQ(w.height(), 352);
        EXPECT_TRUE(w.fraContact->isVisible());
        QTest::keyClicks(w.txtContact(0), QStringLiteral("  Mia "));
        QTest::keyClick(w.txtContact(0), Qt::Key_Enter); // the keypad's Enter is not Return
        EXPECT_NE(w.focusWidget(), w.txtContact(1));
        QTest::keyClick(w.txtContact(0), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.txtContact(1));
        EXPECT_TRUE(w.fraContact->isVisible()) << "Return in the name field commits nothing";
        QTest::keyClicks(w.txtContact(1), QStringLiteral(" m@x.org "));
        QTest::keyClick(w.txtContact(1), Qt::Key_Enter);
        EXPECT_TRUE(w.fraContact->isVisible()) << "Enter commits nothing";
        QTest::keyClick(w.txtContact(1), Qt::Key_Return);
        EXPECT_FALSE(w.fraContact->isVisible());
        EXPECT_EQ(w.height(), 225);
        EXPECT_EQ(Rows(w.lstContacts), (QStringList{QStringLiteral("Ann  <a@x.org>"), QStringLiteral("Mia  <m@x.org>"),
                                                    QStringLiteral("Zed  <z@x.org>")}));

        // Change the selected contact; Cancel drops a second edit.
        w.lstContacts->setCurrentRow(2);
        QTest::mouseClick(w.CmdChange, Qt::LeftButton);
        EXPECT_EQ(w.txtContact(0)->text(), QStringLiteral("Zed"));
        EXPECT_EQ(w.txtContact(1)->text(), QStringLiteral("z@x.org"));
        EXPECT_TRUE(w.editing());
        w.txtContact(0)->setText(QStringLiteral("Bea"));
        // cmdOK(0) commits and cmdOK(1) cancels. Renaming Zed to Bea also moves the entry, from
        // the last row to between Ann and Mia.
        QTest::mouseClick(w.cmdOK(0), Qt::LeftButton);
        QTest::mouseClick(w.CmdChange, Qt::LeftButton);
        w.txtContact(0)->setText(QStringLiteral("dropped"));
        QTest::mouseClick(w.cmdOK(1), Qt::LeftButton);
        EXPECT_FALSE(w.editing());
        QTest::mouseClick(w.CmdClose, Qt::LeftButton);
    });
    // The global list is read after the window has gone, so this shows what closing handed back,
    // without the cancelled text.
    EXPECT_EQ(Contacts(), (QStringList{QStringLiteral("Ann  <a@x.org>"), QStringLiteral("Bea  <z@x.org>"),
                                       QStringLiteral("Mia  <m@x.org>")}));
    EXPECT_FALSE(sb.exists(QStringLiteral("Contacts.dat"))) << "the send window writes the file, not this one";
}

TEST_F(ContactsWindowTest, DeleteSelectsTheRowAboveAndNothingSelectedDisablesChangeAndDelete)
{
    SetContacts({QStringLiteral("A  <a>"), QStringLiteral("B  <b>"), QStringLiteral("C  <c>")});
    Show([](frmContacts& w) {
        // Row 1 of three is deleted, so the selection must move up to row 0 and not stay on C,
        // which takes over index 1.
        w.lstContacts->setCurrentRow(1);
        QTest::mouseClick(w.CmdDelete, Qt::LeftButton);
        EXPECT_EQ(Rows(w.lstContacts), (QStringList{QStringLiteral("A  <a>"), QStringLiteral("C  <c>")}));
        EXPECT_EQ(w.lstContacts->currentRow(), 0);
        QTest::mouseClick(w.CmdDelete, Qt::LeftButton); // No keeps it
        EXPECT_EQ(w.lstContacts->count(), 2);
        QTest::mouseClick(w.CmdDelete, Qt::LeftButton); // row 0: the new row 0 is selected
        EXPECT_EQ(w.currentEntry(), QStringLiteral("C  <c>"));

        // A cleared selection leaves nothing to change or delete.
        w.lstContacts->clearSelection();
        EXPECT_FALSE(w.CmdChange->isEnabled());
        EXPECT_FALSE(w.CmdDelete->isEnabled());
        w.lstContacts->setCurrentRow(0);
        EXPECT_TRUE(w.CmdDelete->isEnabled());
        QTest::mouseClick(w.CmdDelete, Qt::LeftButton); // the only row
        EXPECT_FALSE(w.CmdChange->isEnabled());
        EXPECT_FALSE(w.CmdDelete->isEnabled());
        // Escape with an entry open drops it and still stores the list.
        QTest::mouseClick(w.CmdNew, Qt::LeftButton);
        QTest::keyClicks(w.txtContact(0), QStringLiteral("typed"));
        QTest::keyClick(&w, Qt::Key_Escape);
    }, [this] {
        // The questions are queued in the order of the clicks: B is deleted, A is kept once and
        // then deleted, and C goes last.
        script.expectMessageDialog(QStringLiteral("Delete B  <b> ?"), platform::MessageDialog::Button::Action)
            .expectMessageDialog(QStringLiteral("Delete A  <a> ?"), platform::MessageDialog::Button::Cancel)
            .expectMessageDialog(QStringLiteral("Delete A  <a> ?"), platform::MessageDialog::Button::Action)
            .expectMessageDialog(QStringLiteral("Delete C  <c> ?"), platform::MessageDialog::Button::Action);
    });
    // The bound of -1 also shows that the half-typed entry was not added when Escape closed the
    // window.
    EXPECT_EQ(qormod::gstrContacts.ubound(), -1);
    EXPECT_TRUE(sb.exists(QStringLiteral("Contacts.dat")));
    EXPECT_EQ(sb.read(QStringLiteral("Contacts.dat")), QByteArray());
}

TEST_F(ContactsWindowTest, EmptyListStartsWithChangeAndDeleteDisabled)
{
    Show([](frmContacts& w) {
        EXPECT_EQ(w.lstContacts->count(), 0);
        EXPECT_FALSE(w.CmdChange->isEnabled());
        EXPECT_FALSE(w.CmdDelete->isEnabled());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorlane: Email Contacts"));
        // Adding the first contact leaves them off until it is selected.
        QTest::mouseClick(w.CmdNew, Qt::LeftButton);
        // OK with both fields blank still adds a row: an empty name, two spaces and an empty
        // address in brackets give "  <>".
        QTest::mouseClick(w.cmdOK(0), Qt::LeftButton);
        EXPECT_EQ(Rows(w.lstContacts), QStringList{QStringLiteral("  <>")});
        EXPECT_FALSE(w.CmdChange->isEnabled());
        QTest::mouseClick(w.CmdClose, Qt::LeftButton);
    });
    EXPECT_EQ(Contacts(), QStringList{QStringLiteral("  <>")});
}

} // namespace
