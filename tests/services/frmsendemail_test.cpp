// The send e-mail window, driven through its controls, sending to a real mail server on
// loopback.
#include "platform/ui.h"
#include "services/email/emailtext.h"
#include "services/email/frmcontacts.h"
#include "services/email/frmsendemail.h"
#include "sendemail_fixture.h"
#include "services/smtppeer.h"
#include "settings/profile.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// The tests open the send window on a file name, work its fields and press Send, then compare what
// the SMTP peer received with what the window showed. The port goes into the profile before Open,
// because the window takes it from there. Sending goes on after the click returns, so the tests
// wait for the window or its progress bar to disappear before they check the outcome. Message
// boxes are answered by the script, which needs them queued before they appear. Attachment turns
// one attachment of a received message back into bytes for these comparisons.
QByteArray Attachment(const QJsonObject& m, int i)
{
    // The peer reports content as base64 text inside JSON. The index must be valid, so callers
    // assert the size of the array first.
    return QByteArray::fromBase64(
        m[QStringLiteral("attachments")].toArray()[i].toObject()[QStringLiteral("data")].toString().toLatin1());
}

TEST_F(SendEmailTest, SendsAClassWithItsCommentBaseAndACommentBase)
{
    qortest::SmtpPeer peer;
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    qormod::QorProfile->defPort = peer.Port();
    // The length is passed because the data holds a zero byte, where a constructor without a
    // length would stop. 24 is the 23 bytes written out plus the literal's own terminator.
    const QByteArray classArchive("PK\x03\x04 class archive \x00\x01\x02\xff", 24);
    sb.write(QStringLiteral("Q4Class_5B.Q4"), classArchive);
    // A second 1.txt in a subfolder of Math clashes with the one already there, which brings up
    // the message about items left out.
    sb.write(QStringLiteral("Comments/Math/Old/1.txt"), "an older topic one\r");

    QString body;
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorlane - Email Class Folder"));
        EXPECT_EQ(w.txtSubject->text(), QStringLiteral("Quorlane 4 Class folder: 5B"));
        EXPECT_EQ(w.txtAttach->text(), QStringLiteral("Q4Class_5B.Q4"));
        EXPECT_EQ(w.txtPort->text(), QString::number(peer.Port()));
        EXPECT_TRUE(w.lstCbases->isVisible());
        ASSERT_EQ(w.lstCbases->topLevelItemCount(), 2) << "one row per comment base, as first written";
        EXPECT_EQ(w.lstCbases->topLevelItem(0)->text(1), QStringLiteral("Math"));
        EXPECT_EQ(qormod::anons, QString());
        EXPECT_FALSE(w.cmdSend->isEnabled());
        Tick(w, QStringLiteral("Math"));
        EXPECT_EQ(w.txtBody->toPlainText(),
                  email::BuildMsgBody(QStringLiteral("class"), QStringLiteral("Jo"), {QStringLiteral("Math")}));
        Type(w, QStringLiteral("a@x.example, b@y.example"), QStringLiteral("c@z.example"));
        EXPECT_TRUE(w.cmdSend->isEnabled());
        // The body is copied after the tick, which rewrites it, and before the click, since the
        // window is gone by the time the message is checked.
        body = w.txtBody->toPlainText();
        QTest::mouseClick(w.cmdSend, Qt::LeftButton);
        EXPECT_TRUE(w.ProgressBar1->isVisible());
        EXPECT_FALSE(w.cmdSend->isEnabled()) << "one message per press";
        // The click has only started the send; waiting here lets it run on until the window closes
        // itself.
        EXPECT_TRUE(qortest::WaitUntil([&] { return !w.isVisible(); }));
    }, [&] {
        // What a comment base's archive cannot hold is told once, and the rest is sent.
        script.expectMsgBox(QStringLiteral("These items of the Comment Base folders will not be sent, each for the "
                                           "reason given; the rest is sent:\n\nMath/Old/1.txt (a second file of this "
                                           "name; the archive holds 1.txt)"));
        script.expectMsgBox(QStringLiteral("Message Sent successfully"));
    });

    ASSERT_EQ(peer.received(), 1);
    // Messages are numbered from 1, in step with received().
    const QJsonObject m = peer.message(1);
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("jo@school.example"));
    EXPECT_EQ(m[QStringLiteral("to")].toString(), QStringLiteral("a@x.example, b@y.example"));
    EXPECT_EQ(m[QStringLiteral("cc")].toString(), QStringLiteral("c@z.example"));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Quorlane 4 Class folder: 5B"));
    EXPECT_EQ(m[QStringLiteral("mailer")].toString(), QStringLiteral("Quorlane 4"));
    // Mail lines end in CR LF while toPlainText gives bare LF, so the CRs are removed before
    // comparing.
    EXPECT_EQ(m[QStringLiteral("body")].toString().remove(u'\r'), body);
    ASSERT_EQ(m[QStringLiteral("attachments")].toArray().size(), 2);
    EXPECT_EQ(Attachment(m, 0), classArchive);
    // A zip archive keeps its file names uncompressed, so Topics.txt can be found without
    // unpacking.
    EXPECT_TRUE(Attachment(m, 1).startsWith("PK") && Attachment(m, 1).contains("Topics.txt"));
    EXPECT_FALSE(sb.exists(QStringLiteral("QorCBaseMath.QXQ4"))) << "the comment base archive made for the send is gone";
    EXPECT_TRUE(sb.exists(QStringLiteral("Q4Class_5B.Q4"))) << "the opener's archive is the opener's";
    EXPECT_EQ(qormod::QorProfile->defPort, peer.Port());
    EXPECT_TRUE(sb.exists(QStringLiteral("Contacts.dat")));

    // A comment base on its own, through the same window.
    const QByteArray cbArchive("PK\x05\x06 comment base", 17);
    // This is the same name as the temporary archive of the first send, but now the file belongs
    // to the opener and is the attachment itself.
    sb.write(QStringLiteral("QorCBaseMath.QXQ4"), cbArchive);
    Open(QStringLiteral("QorCBaseMath.QXQ4"), [&](frmsendEmail& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorlane - Email Comment Base"));
        EXPECT_FALSE(w.lstCbases->isVisible());
        // Recipients may be parted by a line break as well as by a comma; the peer must list two
        // separate recipients.
        Type(w, QStringLiteral("d@x.example\r\ne@y.example"), QString());
        QTest::mouseClick(w.cmdSend, Qt::LeftButton);
        EXPECT_TRUE(qortest::WaitUntil([&] { return !w.isVisible(); }));
    }, [&] { script.expectMsgBox(QStringLiteral("Message Sent successfully")); });
    // The peer is still the one of the first send, so its count goes on to 2.
    ASSERT_EQ(peer.received(), 2);
    const QJsonObject m2 = peer.message(2);
    EXPECT_EQ(m2[QStringLiteral("rcpt")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("d@x.example"), QStringLiteral("e@y.example")}));
    EXPECT_EQ(m2[QStringLiteral("cc")].toString(), QString());
    EXPECT_EQ(m2[QStringLiteral("subject")].toString(), QStringLiteral("Quorlane4/XQ Comment Base: Math"));
    EXPECT_TRUE(m2[QStringLiteral("body")].toString().contains(
        QStringLiteral("Attached to this message is the Quorlane4XQ Comment Base, Math")));
    ASSERT_EQ(m2[QStringLiteral("attachments")].toArray().size(), 1);
    EXPECT_EQ(Attachment(m2, 0), cbArchive);
}

TEST_F(SendEmailTest, ADeadServerGivesAMessageAndTheWindowStaysOpen)
{
    // A port nothing listens on: the peer's port once it has stopped.
    int port = 0;
    {
        qortest::SmtpPeer peer;
        if (!peer.running())
            GTEST_SKIP() << peer.why().toStdString();
        // The port is copied out because the peer stops at the end of this block, leaving a port
        // number that was just in use and no longer answers.
        port = peer.Port();
    }
    qormod::QorProfile->defPort = port;
    sb.write(QStringLiteral("QorAttend.QXQ4"), "attendance");
    Open(QStringLiteral("QorAttend.QXQ4"), [&](frmsendEmail& w) {
        Type(w, QStringLiteral("a@x.example"), QString());
        QTest::mouseClick(w.cmdSend, Qt::LeftButton);
        // A failed send leaves the window open, so the end of the attempt is seen from the
        // progress bar and not from the window.
        EXPECT_TRUE(qortest::WaitUntil([&] { return !w.ProgressBar1->isVisible(); }));
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.cmdSend->isEnabled()) << "the teacher may try again";
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    }, [&] { script.expectMsgBox(QStringLiteral("Error 7: Message not sent")); });
}

// The server refuses the message, at its recipient or after its content: the teacher is told
// so and never that it was sent, the window closes once the socket is done, the comment base
// archive packed for it is gone and the opener's archive stays.
TEST_F(SendEmailTest, ARefusedMessageIsToldAndItsArchivesAreGone)
{
    qortest::SmtpPeer peer;
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    qormod::QorProfile->defPort = peer.Port();
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    // The recipient address selects the peer's behaviour, and the reply beside it is the text the
    // message box must repeat.
    const struct {
        const char* to;
        const char* reply;
    } cases[] = {{"refuse@x.example", "550 5.1.1 Mailbox unavailable"}, {"reject@x.example", "554 5.6.0 Message refused"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // These are filled in while the window is open and checked after Open returns, when the
        // window can no longer be asked.
        bool packed = false, sendError = false;
        Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
            Tick(w, QStringLiteral("Math"));
            Type(w, QString::fromLatin1(c.to), QString());
            QTest::mouseClick(w.cmdSend, Qt::LeftButton);
            // Looked at right after the click, before waiting lets the send finish. Without this,
            // the later check that the archive is gone would also pass if it had never been made.
            packed = sb.exists(QStringLiteral("QorCBaseMath.QXQ4"));
            EXPECT_TRUE(qortest::WaitUntil([&] { return !w.isVisible(); }));
            sendError = w.SendError;
        }, [&] {
            // The server's reply stands in the middle, as in "Error: 550 5.1.1 Mailbox
            // unavailable: Message not sent".
            script.expectMsgBox(QStringLiteral("Error: ") + QString::fromLatin1(c.reply) +
                                QStringLiteral(": Message not sent"));
        });
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.messages().filter(QStringLiteral("Message Sent successfully")), QStringList());
        EXPECT_TRUE(sendError);
        EXPECT_TRUE(packed);
        EXPECT_FALSE(sb.exists(QStringLiteral("QorCBaseMath.QXQ4")));
        EXPECT_TRUE(sb.exists(QStringLiteral("Q4Class_5B.Q4")));
    }
    // A refused message does not count as received, so the count is still 0 after both cases.
    EXPECT_EQ(peer.received(), 0);
}

// A message typed into the body goes only after the question, whose Cancel keeps it; the body
// the window built itself, or a ticked comment base rebuilt, goes at once.
TEST_F(SendEmailTest, ExitAndEscapeAskBeforeDroppingATypedMessage)
{
    using Button = qortest::DialogScript::Button;
    const QString question = QStringLiteral("Are you sure you want to Exit without saving changes?");
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        w.txtBody->setFocus();
        // With the cursor at the end, the typed text is added to the message the window built and
        // does not split it.
        w.txtBody->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.txtBody, QStringLiteral("See you Monday."));
        const QString typed = w.txtBody->toPlainText();
        // Each question is queued just before the action that raises it, so the Cancel answer goes
        // to the Exit button and the second answer to Escape.
        script.expectMessageDialog(question, Button::Cancel);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtBody->toPlainText(), typed);
        script.expectMessageDialog(question, Button::Action);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(script.done());
    // Ticking Math changes the body without typing. No question is queued in this loop, and the
    // window must close at once by either way out.
    for (const bool escape : {true, false}) {
        Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
            Tick(w, QStringLiteral("Math"));
            if (escape)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.cmdExit, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_TRUE(script.done()) << escape;
    }
}

// Without a port of the teacher's own the window offers the mail port, 25.
TEST_F(SendEmailTest, AnyTypedRecipientEnablesSendAndClearingItDisablesIt)
{
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    Open(QStringLiteral("Q4Class_5B.Q4"), [](frmsendEmail& w) {
        EXPECT_FALSE(w.cmdSend->isEnabled());
        // The recipient box is an editable combo box, so the keys have to go to its inner line
        // edit.
        QLineEdit* to = w.cboEmailTo->lineEdit();
        ASSERT_NE(to, nullptr);
        // A name without "@" (a local mailbox, or one the server completes) may be sent to.
        QTest::keyClicks(to, QStringLiteral("o"));
        EXPECT_TRUE(w.cmdSend->isEnabled());
        QTest::keyClicks(to, QStringLiteral("ffice"));
        EXPECT_TRUE(w.cmdSend->isEnabled());
        // Six presses take back "o" and "ffice", leaving the field empty.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(to, Qt::Key_Backspace);
        EXPECT_EQ(to->text(), QString());
        EXPECT_FALSE(w.cmdSend->isEnabled());
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(SendEmailTest, WithoutAPortSetThePortIs25)
{
    // Zero stands for no port set, so the field shows 25 and not 0.
    qormod::QorProfile->defPort = 0;
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    Open(QStringLiteral("Q4Class_5B.Q4"), [](frmsendEmail& w) {
        EXPECT_EQ(w.txtPort->text(), QStringLiteral("25"));
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

// Destroyed while shown with the focus in the name field, the window rebuilds the message for
// the typed name as the field loses the focus, while the window is still whole: the
// sanitizers fail the test otherwise.
TEST_F(SendEmailTest, DestroyedWhileShownItLeavesTheNameFieldWhole)
{
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    QString body;
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        // A field has keyboard focus only in the active window, and the rebuild under test is
        // started by losing that focus.
        QApplication::setActiveWindow(&w);
        w.txtName->setFocus();
        w.txtName->selectAll();
        QTest::keyClicks(w.txtName, QStringLiteral("Kim"));
        ASSERT_TRUE(w.txtName->hasFocus());
        // Connected after the typing, so body is filled only by a later rebuild of the message. If
        // none came while the window was being destroyed, it would stay empty and the last check
        // would fail.
        QObject::connect(w.txtBody, &QPlainTextEdit::textChanged, [&] { body = w.txtBody->toPlainText(); });
        delete &w;
    });
    EXPECT_EQ(body, email::BuildMsgBody(QStringLiteral("class"), QStringLiteral("Kim"), {}));
}

TEST_F(SendEmailTest, AMissingCommentBaseFolderStopsTheSend)
{
    sb.write(QStringLiteral("Q4Class_5B.Q4"), "class");
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        Tick(w, QStringLiteral("Math"));
        // Math has its folder and Gone has not. One missing folder stops the whole send, and no
        // archive of Math may be left behind.
        Tick(w, QStringLiteral("Gone"));
        Type(w, QStringLiteral("a@x.example"), QString());
        QTest::mouseClick(w.cmdSend, Qt::LeftButton);
        // The missing folder is found before the click returns, so no waiting is needed.
        EXPECT_FALSE(w.ProgressBar1->isVisible()) << "nothing was sent";
        EXPECT_FALSE(sb.exists(QStringLiteral("QorCBaseMath.QXQ4")));
        QTest::keyClick(&w, Qt::Key_Escape);
    }, [&] { script.expectMsgBox(QStringLiteral("Can't find the Comment Base folder.")); });
}

TEST_F(SendEmailTest, EditContactsRefillsTheRecipientsAndClosingSavesSettingsAndContacts)
{
    sb.write(QStringLiteral("Contacts.dat"), "Zed  <z@x.example>\r\n");
    // The name is neither a class folder nor a comment base, so the title is the general one and
    // the subject and body start empty.
    Open(QStringLiteral("foo.zip"), [&](frmsendEmail& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Send EMail"));
        EXPECT_EQ(w.txtSubject->text(), QString());
        EXPECT_EQ(w.txtBody->toPlainText(), QString());
        ASSERT_EQ(w.cboEmailTo->count(), 1);
        EXPECT_EQ(w.cboEmailTo->itemText(0), QStringLiteral("z@x.example"));
        EXPECT_EQ(w.cboEmailTo->currentText(), QString());
        w.cboEmailTo->setCurrentIndex(0);
        EXPECT_TRUE(w.cmdSend->isEnabled()) << "picking a contact enables Send";
        w.cboEmailTo->setEditText(QString());
        EXPECT_FALSE(w.cmdSend->isEnabled());

        // Queued before the menu item is triggered, because trigger() comes back only after the
        // contact window has closed and the box has been refilled.
        script.onModal<frmContacts>([](frmContacts& c) {
            QTest::mouseClick(c.CmdNew, Qt::LeftButton);
            c.txtContact(0)->setText(QStringLiteral("Ann"));
            c.txtContact(1)->setText(QStringLiteral("a@x.example"));
            QTest::mouseClick(c.cmdOK(0), Qt::LeftButton);
            QTest::mouseClick(c.CmdClose, Qt::LeftButton);
        });
        w.mcontacts()->trigger();
        ASSERT_EQ(w.cboEmailTo->count(), 2);
        // Ann sorts before Zed, so the new address is in front although it was added last.
        EXPECT_EQ(w.cboEmailTo->itemText(0), QStringLiteral("a@x.example"));
        w.serverFld->setText(QStringLiteral("smtp.school.example"));
        w.close();
    });
    // Each entry is written on its own line ending in CR LF, in sorted order.
    EXPECT_EQ(sb.read(QStringLiteral("Contacts.dat")), QByteArray("Ann  <a@x.example>\r\nZed  <z@x.example>\r\n"));
    EXPECT_EQ(qormod::QorProfile->MailServer, QStringLiteral("smtp.school.example"));
    EXPECT_TRUE(qormod::QorIniFile().Exists());
}

TEST_F(SendEmailTest, ServerRowsStandBelowTheGroupTitleAndTheCCFieldShowsTwoAddresses)
{
    Open(QStringLiteral("Q4Class_5B.Q4"), [](frmsendEmail& w) {
        // The contents rectangle of a group box leaves out its title and frame, so a row that slid
        // up under the title falls outside it.
        const QRect inside = w.fraSMTP->contentsRect();
        for (QWidget* c : {static_cast<QWidget*>(w.serverFld), static_cast<QWidget*>(w.StaticText9),
                           static_cast<QWidget*>(w.lblSMTP), static_cast<QWidget*>(w.txtPort),
                           static_cast<QWidget*>(w.StaticText14)}) {
            EXPECT_TRUE(inside.contains(c->geometry())) << c->metaObject()->className() << " at " << c->y();
        }
        w.ccAddressFld->setPlainText(QStringLiteral("ann@school.example\nbob@school.example"));
        QTextCursor end(w.ccAddressFld->document());
        end.movePosition(QTextCursor::End);
        // The cursor rectangle is measured in viewport coordinates; the bottom of the second
        // address must lie within the viewport, or it could be read only by scrolling.
        EXPECT_LE(w.ccAddressFld->cursorRect(end).bottom(), w.ccAddressFld->viewport()->height());
        // Making room moved no control onto another, and all stay in the window.
        QList<QWidget*> shown;
        // Only direct children share the window's coordinates, so only their geometries can be
        // compared with each other. Separate windows, hidden controls and the menu bar are left
        // out.
        for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !c->isHidden() && !qobject_cast<QMenuBar*>(c))
                shown << c;
        EXPECT_TRUE(shown.contains(w.lstCbases)); // shown for a class
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(w.rect().contains(shown[i]->geometry())) << shown[i]->metaObject()->className();
            // Starting at i + 1 compares each pair once and no control with itself. Controls that
            // merely touch do not count as intersecting.
            for (int j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                    << shown[i]->metaObject()->className() << " " << shown[i]->y() << " on "
                    << shown[j]->metaObject()->className() << " " << shown[j]->y();
            }
        }
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

TEST_F(SendEmailTest, Screenshot)
{
    sb.write(QStringLiteral("Contacts.dat"), "Ann Lee  <ann@school.example>\r\nBob Roy  <bob@school.example>\r\n");
    // The pictures are saved only when this variable names a folder; without it the test still
    // works both windows and checks the width.
    const QByteArray out = qgetenv("QOR_SCREENSHOT_DIR");
    Open(QStringLiteral("Q4Class_5B.Q4"), [&](frmsendEmail& w) {
        Tick(w, QStringLiteral("Math"));
        const QImage shot = w.grab().toImage();
        // The grabbed image is measured in device pixels, so 514 holds for a display scale of 1.
        EXPECT_EQ(shot.width(), 514);
        if (!out.isEmpty())
            shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/frmsendEmail.png"));
        script.onModal<frmContacts>([&](frmContacts& c) {
            // The contact window opens with its first row selected, so Change can be pressed at
            // once and the picture shows the entry fields filled in.
            QTest::mouseClick(c.CmdChange, Qt::LeftButton);
            if (!out.isEmpty())
                c.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/frmContacts.png"));
            QTest::mouseClick(c.CmdClose, Qt::LeftButton);
        });
        w.mcontacts()->trigger();
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    });
}

} // namespace
