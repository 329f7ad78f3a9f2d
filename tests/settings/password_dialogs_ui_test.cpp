/*
 * Drives the two modal password dialogs with simulated keys and clicks, then checks the globals
 * and files they leave behind. qormod::Pass carries the mode in, 2 for the class password and 3
 * for the master password, and the outcome back. The entry dialog turns it into 1 on a match and
 * leaves the mode standing on a mismatch; the setting dialog keeps the mode after accepting and
 * leaves 0 after Escape or Cancel. A handler has to be given to the script before ShowModal,
 * because the dialog is driven while that call runs.
 */
#include "platform/ui.h"
#include "settings/customprefs.h"
#include "settings/frmpw.h"
#include "settings/frmpword.h"
#include "settings/passwords.h"
#include "settings/qorini.h"
#include "settings_test.h"
#include <QTest>

using namespace settingstest;

// The fixture gives the tests a profile with its Qor.ini and an open class with its Custom.txt.
// Tests that need a password already set put a stored value straight into the globals.
class PasswordDialogs : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qormod::QoriniGetItems(); // first run: a profile and Qor.ini
        openClass();
        // Needs the open class. It writes Custom.txt while no class password is set, which gives
        // the cancel test a file to compare with.
        qormod::SaveCustomPrefs();
    }
    // Opens frmPW in mode, types text and ends with OK (or Return); gives qormod::Pass after.
    int enter(int mode, const QString& text, bool useReturn = false)
    {
        // Set anew on each call, since the result of an earlier entry overwrites the mode: after a
        // match Pass is 1, which is no mode of these tests.
        qormod::Pass = mode;
        // Capturing by reference is sound here because the handler runs inside ShowModal, before
        // enter returns and its arguments go away.
        script.onModal<frmPW>([&](frmPW& d) {
            QTest::keyClicks(d.textPW, text);
            if (useReturn)
                QTest::keyClick(d.textPW, Qt::Key_Return);
            else
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        platform::ShowModal(*frmPW::instance());
        return qormod::Pass;
    }
    // Opens frmPword in mode and lets drive act on it.
    void setPassword(int mode, std::function<void(frmPword&)> drive)
    {
        qormod::Pass = mode;
        script.onModal<frmPword>(drive);
        platform::ShowModal(*frmPword::instance());
    }
    // The returned function copies the text, as it runs after this call has ended and the argument
    // may be a temporary. It can be handed to the script or called at once on a dialog from inside
    // another handler.
    static std::function<void(frmPword&)> typeAndAccept(const QString& text)
    {
        return [text](frmPword& d) {
            QTest::keyClicks(d.txtNewPW1, text);
            QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        };
    }
};

TEST_F(PasswordDialogs, EntryDialogAcceptsOnlyTheExactMasterPassword)
{
    qormod::QorPW = kMasterStored;
    EXPECT_EQ(enter(3, QStringLiteral("secret1")), 1);
    // A mismatch leaves Pass at the mode, here 3, so callers must test for 1 and not for a value
    // other than 0.
    EXPECT_EQ(enter(3, QStringLiteral("Secret1")), 3);
    EXPECT_EQ(enter(3, QStringLiteral("secret1 ")), 3);
    EXPECT_EQ(enter(3, QString()), 3);
    EXPECT_EQ(enter(3, QStringLiteral("secret1"), true), 1) << "Return acts as OK";
    EXPECT_TRUE(script.messages().isEmpty()) << "the dialog reports nothing itself";
}

TEST_F(PasswordDialogs, EntryDialogChecksTheClassPassword)
{
    qormod::ClassPW = kClassStored;
    qormod::QorPW = kMasterStored;
    // "secret1" is the master password, which does not open a class: mode 2 compares with ClassPW
    // alone.
    EXPECT_EQ(enter(2, QStringLiteral("secret1")), 2);
    EXPECT_EQ(enter(2, QStringLiteral("Class7")), 1);
    qormod::ClassPW.clear();
    EXPECT_EQ(enter(2, QString()), 1) << "no password: only an empty entry matches";
}

TEST_F(PasswordDialogs, EntryDialogTitlesAndKeys)
{
    qormod::QorPW = kMasterStored;
    for (const auto& [mode, title] : {std::pair{2, QStringLiteral("Password required to Enter Class")},
                                      std::pair{3, QStringLiteral("Password required to Enter Quorlane")},
                                      std::pair{5, QStringLiteral("Enter Password")}}) {
        qormod::Pass = mode;
        QString seen;
        bool masked = false;
        script.onModal<frmPW>([&](frmPW& d) {
            seen = d.windowTitle();
            masked = d.textPW->echoMode() == QLineEdit::Password;
            QTest::keyClicks(d.textPW, QStringLiteral("secret1"));
            QTest::keyClick(d.textPW, Qt::Key_Enter); // Enter is not Return
            QTest::keyClick(d.textPW, Qt::Key_Escape);
            // Had Enter or Escape closed the dialog, it would be hidden by now. Only the click on
            // OK below ends it.
            EXPECT_TRUE(d.isVisible());
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        platform::ShowModal(*frmPW::instance());
        EXPECT_EQ(seen, title);
        EXPECT_TRUE(masked);
    }
    // Mode 5 comes last in the list, so its result is the one left here. The typed text was the
    // right master password, yet Pass did not become 1.
    EXPECT_EQ(qormod::Pass, 5) << "other modes test nothing";
}

TEST_F(PasswordDialogs, EachOpeningStartsEmpty)
{
    qormod::QorPW = kMasterStored;
    enter(3, QStringLiteral("wrong"));
    qormod::Pass = 3;
    // This opening does not go through enter, which would type into the field before its first
    // content could be read.
    script.onModal<frmPW>([](frmPW& d) { EXPECT_EQ(d.textPW->text(), ""); });
    platform::ShowModal(*frmPW::instance());
}

TEST_F(PasswordDialogs, SettingTheMasterPasswordSavesOnlyItsStoredForm)
{
    QString label;
    setPassword(3, [&](frmPword& d) {
        EXPECT_EQ(d.windowTitle(), "Master Password for Quorlane");
        label = d.lblOldPW1->text();
        typeAndAccept(QStringLiteral("Newpw9"))(d);
    });
    EXPECT_EQ(label, "Current password: (no password assigned)");
    EXPECT_EQ(qormod::Pass, 3);
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Newpw9"), qormod::QorPW));
    // Accepting updates three copies in memory, QorPW, PW and the profile's PW. They have to stay
    // equal, and the file holds the same value.
    EXPECT_EQ(qormod::PW, qormod::QorPW);
    EXPECT_EQ(qormod::QorProfile->PW, qormod::QorPW);
    const QByteArray ini = readSettings(QStringLiteral("Qor.ini"));
    // The closing "\r" ties the match to the end of the line, so a longer value that merely begins
    // like the stored one would fail.
    EXPECT_TRUE(ini.contains("PW=" + qormod::QorPW.toLatin1() + "\r"));
    EXPECT_FALSE(ini.contains("Newpw9"));

    // Opened again, the label says a password is set and shows none of it.
    setPassword(3, [&](frmPword& d) {
        label = d.lblOldPW1->text();
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(label.startsWith(QStringLiteral("Current password: ")));
    EXPECT_NE(label, "Current password: (no password assigned)");
    EXPECT_FALSE(label.contains(QStringLiteral("pbkdf2")) || label.contains(QStringLiteral("Newpw9")));
    EXPECT_EQ(enter(3, QStringLiteral("Newpw9")), 1);
}

TEST_F(PasswordDialogs, SettingTheClassPasswordSavesCustomTxt)
{
    setPassword(2, [](frmPword& d) {
        EXPECT_EQ(d.windowTitle(), "Password for Class: Room7");
        EXPECT_EQ(d.lblOldPW1->text(), "Current password: (no password assigned)");
        typeAndAccept(QStringLiteral("Class7"))(d);
    });
    EXPECT_EQ(qormod::Pass, 2);
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Class7"), qormod::ClassPW));
    const QList<QByteArray> lines = CrLines(readClassFile(QStringLiteral("Custom.txt")));
    // An assertion that stops the test, because the next line reads index 67, the 68th line, which
    // holds the quoted class password.
    ASSERT_EQ(lines.size(), 70);
    EXPECT_EQ(lines[67], "\"" + qormod::ClassPW.toLatin1() + "\"");
    EXPECT_FALSE(readClassFile(QStringLiteral("Custom.txt")).contains("Class7"));
    EXPECT_EQ(enter(2, QStringLiteral("Class7")), 1);

    // With the value in memory gone, a match after loading can come only from Custom.txt.
    qormod::ClassPW.clear();
    qormod::LoadCustomPrefs();
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("Class7"), qormod::ClassPW));
}

TEST_F(PasswordDialogs, AcceptingAnEmptyFieldRemovesThePassword)
{
    qormod::QorPW = kMasterStored;
    qormod::QorProfile->PW = kMasterStored;
    setPassword(3, [](frmPword& d) {
        // Accept has to stay enabled on an empty field, since that is how a password is removed.
        EXPECT_TRUE(d.cmdAccept->isEnabled());
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    // The stored value becomes empty text, not a hash of empty text, and empty is what the label
    // reports as no password.
    EXPECT_EQ(qormod::QorPW, "");
    EXPECT_EQ(qormod::QorProfile->PW, "");
    EXPECT_TRUE(CrLines(readSettings(QStringLiteral("Qor.ini"))).contains("PW="));
    setPassword(3, [](frmPword& d) {
        EXPECT_EQ(d.lblOldPW1->text(), "Current password: (no password assigned)");
        QTest::keyClick(d.txtNewPW1, Qt::Key_Escape);
    });

    qormod::ClassPW = kClassStored;
    setPassword(2, [](frmPword& d) { QTest::keyClick(d.txtNewPW1, Qt::Key_Return); });
    EXPECT_EQ(qormod::ClassPW, "");
    EXPECT_EQ(CrLines(readClassFile(QStringLiteral("Custom.txt")))[67], "\"\"");
}

TEST_F(PasswordDialogs, KeyFilterLetsOnlyLettersAndDigitsThrough)
{
    QString typed;
    setPassword(3, [&](frmPword& d) {
        // Of these ten characters the six letters stay, giving "abcdef". Tab and Enter add
        // nothing, and "zZ09" makes it "abcdefzZ09".
        QTest::keyClicks(d.txtNewPW1, QStringLiteral("ab c-d_e.f"));
        QTest::keyClick(d.txtNewPW1, Qt::Key_Tab);
        QTest::keyClick(d.txtNewPW1, Qt::Key_Enter);
        QTest::keyClicks(d.txtNewPW1, QStringLiteral("zZ09"));
        // The event carries its own text, which shows that an accented letter is refused as well.
        QTest::sendKeyEvent(QTest::Click, d.txtNewPW1, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
        // Left puts the cursor between 0 and 9, Backspace removes the 0 and Delete the 9, which
        // leaves "abcdefzZ". Had Home worked, Delete would have taken the "a" instead.
        QTest::keyClick(d.txtNewPW1, Qt::Key_Left);
        QTest::keyClick(d.txtNewPW1, Qt::Key_Backspace);
        QTest::keyClick(d.txtNewPW1, Qt::Key_Home);
        QTest::keyClick(d.txtNewPW1, Qt::Key_Delete);
        typed = d.txtNewPW1->text();
        // Eight characters are in the field, so two of these nine fit before the limit of ten.
        QTest::keyClicks(d.txtNewPW1, QStringLiteral("xyzxyzxyz")); // beyond ten characters
        EXPECT_EQ(d.txtNewPW1->text().size(), 10);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    // Home never reaches the field: Delete acts where Left and Backspace left the cursor.
    EXPECT_EQ(typed, "abcdefzZ");
}

TEST_F(PasswordDialogs, EscapeAndCancelChangeNothing)
{
    // The password is set in memory after SetUp wrote Qor.ini, so even a save without a new
    // password would change the file and be noticed below.
    qormod::QorPW = kMasterStored;
    qormod::QorProfile->PW = kMasterStored;
    const QByteArray ini = readSettings(QStringLiteral("Qor.ini"));
    const QByteArray custom = readClassFile(QStringLiteral("Custom.txt"));
    setPassword(3, [](frmPword& d) {
        QTest::keyClicks(d.txtNewPW1, QStringLiteral("abc"));
        QTest::keyClick(d.txtNewPW1, Qt::Key_Escape);
    });
    EXPECT_EQ(qormod::Pass, 0);
    setPassword(2, [](frmPword& d) {
        QTest::keyClicks(d.txtNewPW1, QStringLiteral("abc"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(qormod::Pass, 0);
    EXPECT_EQ(qormod::QorPW, kMasterStored);
    EXPECT_EQ(qormod::ClassPW, "");
    EXPECT_EQ(readSettings(QStringLiteral("Qor.ini")), ini);
    EXPECT_EQ(readClassFile(QStringLiteral("Custom.txt")), custom);
}

TEST_F(PasswordDialogs, BlanksOfPastedTextAreTrimmedOnlyByAcceptInMasterMode)
{
    // Pasted text bypasses the key filter.
    setPassword(3, [](frmPword& d) {
        // Accept in mode 3 trims the ends and keeps the inner blank: " ab 1 " is stored as "ab 1".
        // Return in mode 3 and Accept in mode 2 take the text as it stands.
        d.txtNewPW1->setText(QStringLiteral(" ab 1 "));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("ab 1"), qormod::QorPW));

    setPassword(3, [](frmPword& d) {
        d.txtNewPW1->setText(QStringLiteral(" ab 2 "));
        QTest::keyClick(d.txtNewPW1, Qt::Key_Return);
    });
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral(" ab 2 "), qormod::QorPW));

    setPassword(2, [](frmPword& d) {
        d.txtNewPW1->setText(QStringLiteral(" ab 3 "));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral(" ab 3 "), qormod::ClassPW));
}

TEST_F(PasswordDialogs, SaveFailureIsReportedAndTheNewValueKept)
{
    // Without its folder Qor.ini cannot be written, so accepting runs into the save error.
    QDir(settingsPath()).removeRecursively();
    qormod::Pass = 3;
    script.onModal<frmPword>(typeAndAccept(QStringLiteral("abc")));
    // Expected after the dialog's handler, in the order in which the two windows come up.
    script.expectMsgBox(QStringLiteral("Nil Object Exception: QorMod: QorIniSaveItems: Step 1\n\n"), true);
    platform::ShowModal(*frmPword::instance());
    // The new password is in force in memory although it did not reach the file.
    EXPECT_TRUE(qormod::CheckPassword(QStringLiteral("abc"), qormod::QorPW));
}
