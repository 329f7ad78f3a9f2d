// The update window in its three modes and the start window's update check, against a
// stand-in update host on this machine.
#include "app/app.h"
#include "app/frmstart.h"
#include "services/update/selfupdater.h"
#include "services/update/versions.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support.h"
#include "text/dictvolume.h"
#include "text/magicspeller.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The window is made by Open, not by SetUp, so that a test can first publish its files and
// register the message boxes it expects. TearDown deletes the window while the host and the
// sandbox still exist, since the members are destroyed only after it.
class UpdateWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        qormod::QorProfile = qormod::New<profile>();
        // The version the lists are compared with: 4.10.0 is newer because 10 is greater than 2 as
        // a number, although as text "4.10" sorts before "4.2".
        qormod::version = QStringLiteral("4.2.0");
        QDir().mkpath(sb.prefsPath() + QStringLiteral("/Quorlane4"));
        ASSERT_TRUE(host.running());
    }
    void TearDown() override
    {
        // w is a QPointer and turns null when a test deletes the window itself, which lets the
        // test call Open again; it is also null when SetUp failed. Deleting null does nothing, so
        // none of these cases needs a check.
        delete w;
        qormod::ResetState();
        MagicSpeller::ResetState();
    }

    // Opens the window in mode and waits until its work is done (Stop reads "Close").
    SelfUpdater* Open(int mode)
    {
        // The constructor takes no mode: it travels in qormod::anon, so it is set before the
        // window is made. 0 checks for a new program, 1 fetches the dictionary and 2 the updater.
        qormod::anon = mode;
        w = new SelfUpdater;
        // Tests read the window after it has closed, for example isVisible() after a click on
        // Stop. Deleted on close, it would leave w null and that call would go through a null
        // pointer.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_EQ(w->StatusLabel->text(), QStringLiteral("Checking for updates..."));
        Settle();
        return w;
    }
    // Runs the event loop until the button changes or the patience runs out. A time-out is
    // recorded as a failure but does not end the test. Message boxes that the work shows come up
    // in here, so script must know of them before Open is called.
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return w->StopButton->text() == QStringLiteral("Close"); }, qortest::kPatienceMs));
    }

    qortest::Sandbox sb;
    qortest::UpdateHost host{qortest::UpdateHost::Scheme::Https};
    qortest::DialogScript script;
    QPointer<SelfUpdater> w;
};

TEST_F(UpdateWindow, ANewerProgramIsOfferedDownloadedAndHandedToTheUpdater)
{
    // A line holds the code, the version and the file name, then free text, and ends in a carriage
    // return. The DICT line comes first with a higher version, so an offer of 9.9.9 would mean
    // that the wrong line was read.
    host.publish(QStringLiteral("MACversions.txt"),
                 "DICT 9.9.9 dictionary\rQOR4OSX 4.10.0 update.zip Fixes printing. ** MANDATORY\r");
    host.publish(QStringLiteral("update.zip"), "the new program", true);
    Open(0);
    EXPECT_EQ(w->StatusLabel->text(), QStringLiteral("An update to version 4.10.0 is available."));
    // The "**" in the list's text becomes two line ends and the spaces beside it stay: "printing.
    // ** MANDATORY" gives "printing. ", two line ends, then " MANDATORY".
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("Fixes printing. \n\n MANDATORY\n\nWhen you click the download button, Quorlane will begin the "
                             "update process.\n\nOnce the download is complete, Quorlane will close and the Update "
                             "Installer will finish the update.."));
    EXPECT_TRUE(w->InfoField->isVisible());
    EXPECT_TRUE(w->CloseDownloadButton->isVisible());
    EXPECT_EQ(w->CloseDownloadButton->text(), QStringLiteral("Download"));
    EXPECT_FALSE(w->ChasingArrows1->isVisible());

    // The click returns only when the download is over, so the result is checked without Settle.
    w->CloseDownloadButton->click();
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("The download is complete.  Quorlane Updater will now launch to complete the update for you."));
    EXPECT_TRUE(w->cmdNext->isVisible());
    EXPECT_TRUE(w->cmdPrint1->isVisible());
    EXPECT_TRUE(w->rect().contains(w->cmdPrint1->geometry()));
    EXPECT_EQ(sb.read(QStringLiteral("Qor4Updates/update.zip")), "the new program");

    // NEXT without the updater: the message, nothing saved, NEXT stays.
    script.expectMsgBox(QStringLiteral("Cannot find the updater program."));
    w->cmdNext->click();
    const QString settings = sb.prefsPath() + QStringLiteral("/Quorlane4/Qor.ini");
    // No settings file and no quit request: the updater is looked for before anything is saved or
    // ended, so the program goes on as it was.
    EXPECT_FALSE(QFile::exists(settings));
    EXPECT_FALSE(app::QuitRequested());

    // With it: the settings are saved, the updater starts with the update, the program quits.
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"),
             "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/../handed-over\"\n");
    // The script writes its first argument into handed-over in the folder that holds
    // Qor4Updater.app, which is the program folder. It must be executable to be started as a
    // program.
    QFile::setPermissions(sb.programPath() + QStringLiteral("/Qor4Updater.app/Qor4Updater"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w->cmdNext->click();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(app::QuitCode(), 0);
    EXPECT_TRUE(QFile::exists(settings));
    // The updater is a process of its own and may still be starting when click returns, so its
    // file is waited for.
    EXPECT_TRUE(QTest::qWaitFor([this] { return sb.exists(QStringLiteral("handed-over")); }, qortest::kPatienceMs));
    EXPECT_EQ(sb.read(QStringLiteral("handed-over")).trimmed(),
              (sb.programPath() + QStringLiteral("/Qor4Updates/update.zip")).toUtf8());
    // The quit asked for ends the application's loop, as it would in the program.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // quit() does nothing before the loop runs, so the timer calls it from inside exec(), which
    // then returns at once.
    QCoreApplication::exec();
}

TEST_F(UpdateWindow, NothingNewerOrNothingToReadOffersNothing)
{
    // 4.2 equals the installed 4.2.0, as a missing part counts as 0. The stale list already in the
    // program folder names 9.0.0, so an offer would show that the old file was read instead of the
    // host's.
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 4.2 same.zip\r");
    sb.write(QStringLiteral("MACversions.txt"), "QOR4OSX 9.0.0 stale.zip\r");
    Open(0);
    EXPECT_EQ(w->StatusLabel->text(), QStringLiteral("You have the latest version already installed."));
    EXPECT_FALSE(w->CloseDownloadButton->isVisible());
    EXPECT_TRUE(sb.exists(QStringLiteral("Qor4Updates")));
    w->StopButton->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sb.exists(QStringLiteral("MACversions.txt")));
    delete w;

    // A list without the program's line, or an error page, offers nothing.
    for (const char* list : std::initializer_list<const char*>{"QOR4UPD 9.0.0 u.zip\r", nullptr}) {
        if (list)
            host.publish(QStringLiteral("MACversions.txt"), list);
        else
            host.answerStatus(QStringLiteral("MACversions.txt"), 404);
        script.expectMsgBox(QStringLiteral("Unable to download MACversions file."));
        Open(0);
        EXPECT_TRUE(w->StatusLabel->text().isEmpty());
        EXPECT_FALSE(w->CloseDownloadButton->isVisible());
        delete w;
    }
}

TEST_F(UpdateWindow, StopDuringADownloadClosesTheWindowAndLeavesNothing)
{
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 5.0.0 big.zip\r");
    host.publish(QStringLiteral("big.zip"), "late", true);
    // 30 seconds, so the answer is still due when the timer below presses Stop after 300
    // milliseconds.
    host.delay(QStringLiteral("big.zip"), 30);
    Open(0);
    // Set before the click on Download, which does not return while the transfer runs; the timer
    // fires in the events handled during that wait. Naming w as context drops the call if the
    // window is gone by then.
    QTimer::singleShot(300, w, [this] {
        EXPECT_EQ(w->StatusLabel->text(), QStringLiteral("Downloading ..."));
        EXPECT_EQ(w->StopButton->text(), QStringLiteral("Stop"));
        w->StopButton->click();
    });
    w->CloseDownloadButton->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updates/big.zip")));
}

TEST_F(UpdateWindow, TheDictionaryIsFetchedAndUsedAtOnceOrTheOldOneKept)
{
    qormod::QorProfile->AutoCorrect = true;
    const QByteArray old = dictvolume::write({{QStringLiteral("Main"), QByteArray("old")}});
    sb.write(QStringLiteral("dictionary"), old);
    host.publish(QStringLiteral("MACversions.txt"), "DICT 2.0.0 dictionary\r");
    host.answerStatus(QStringLiteral("dictionary"), 503);
    // The host answered: no advice to connect; the window says the old dictionary is kept.
    script.expectMsgBox(QStringLiteral("Quorlane was unable to download the dictionary file.  The server answered 503.  "
                                       "Please try again later."));
    Open(1);
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("\nQuorlane did not get a new dictionary file.  The dictionary file you had is kept.\n\n"
                             "Click Close to continue."));
    EXPECT_EQ(sb.read(QStringLiteral("dictionary")), old);
    EXPECT_FALSE(qormod::Excalibur);
    EXPECT_TRUE(w->StatusLabel->text().isEmpty());
    delete w;

    // Both volumes are valid and differ only in the bytes of Main, so comparing the file tells
    // which one is in place.
    const QByteArray fresh = dictvolume::write({{QStringLiteral("Main"), QByteArray("new")}});
    host.answerNormally(QStringLiteral("dictionary"));
    host.publish(QStringLiteral("dictionary"), fresh);
    Open(1);
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("\nQuorlane has downloaded the new dictionary file.\n\nClick Close to continue."));
    EXPECT_EQ(sb.read(QStringLiteral("dictionary")), fresh);
    EXPECT_TRUE(qormod::Excalibur);
    EXPECT_EQ(MagicSpeller::MagicSpeller_maxSuggestions, 7);
    EXPECT_FALSE(MagicSpeller::gDisableInlineChecking);
    EXPECT_TRUE(MagicSpeller::gAudibleFeedback);
}

TEST_F(UpdateWindow, TheUpdaterIsAlwaysFetchedAndItsVersionRecorded)
{
    QDir().mkpath(sb.prefsPath() + QStringLiteral("/Quorlane4"));
    ASSERT_TRUE(update::WriteUpdaterVersion(QStringLiteral("1.0.3")));
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    // The list names the version already recorded, so nothing is newer, yet the archive is
    // fetched: mode 2 does not depend on the comparison. The line needs no file name, since the
    // archive has a fixed one.
    host.publish(QStringLiteral("MACversions.txt"), "QOR4UPD 1.0.3\r");
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    Open(2);
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("\nQuorlane has downloaded the new Updater file.\n\nClick Close to continue."));
    EXPECT_EQ(sb.read(QStringLiteral("Qor4Updater.app/Qor4Updater")), "#!/bin/sh\n");
    EXPECT_EQ(update::InstalledUpdaterVersion(), QStringLiteral("1.0.3"));
    delete w;

    // An archive without a valid signature is never unpacked.
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\nrm -rf /\n"}}));
    // Published again without a new signature, the file is still paired with the first archive's,
    // which does not fit its bytes. Hence the text for a file that came and was refused, not the
    // one for a failed download.
    script.expectMsgBox(QStringLiteral("Quorlane downloaded the updater file, but it did not pass Quorlane's check, so "
                                       "it was not kept.  Please try again later."));
    Open(2);
    EXPECT_EQ(sb.read(QStringLiteral("Qor4Updater.app/Qor4Updater")), "#!/bin/sh\n");
}

// Installed for all users, the program is updated by the school's administrator: the window
// tells what is new and who updates, and fetches neither the update nor the updater.
TEST_F(UpdateWindow, WhereTheAdministratorUpdatesTheProgramWhatIsNewIsToldAndNothingFetched)
{
    // Both entries are newer than what is installed and both archives are signed, so only the
    // locked folder can be what keeps them from being fetched.
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 4.10.0 update.zip Fixes printing.**Soon\rQOR4UPD 9.0.0\r");
    host.publish(QStringLiteral("update.zip"), "the new program", true);
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    // Keeps the program folder read-only until the test body ends, which is before TearDown and
    // before the sandbox goes. An account such as root writes regardless of the permissions;
    // held() is then false and the test is skipped.
    const qortest::ReadOnlyFolder locked(sb.programPath());
    if (!locked.held())
        GTEST_SKIP() << "this account can write into any folder";
    const QString who = QStringLiteral("Quorlane is installed for every user of this computer, so you cannot update it "
                                       "yourself: your school's administrator updates it.");
    Open(0);
    EXPECT_EQ(w->StatusLabel->text(), QStringLiteral("An update to version 4.10.0 is available."));
    EXPECT_EQ(w->InfoField->toPlainText(), QStringLiteral("Fixes printing.\n\nSoon\n\n") + who
                                               + QStringLiteral("  Please tell your administrator that version 4.10.0 "
                                                                "is available."));
    EXPECT_TRUE(w->InfoField->isVisible());
    EXPECT_FALSE(w->CloseDownloadButton->isVisible());
    delete w;

    // The updater download says so also when the host cannot be reached.
    host.answerStatus(QStringLiteral("MACversions.txt"), 503);
    Open(2);
    EXPECT_EQ(w->InfoField->toPlainText(),
              QStringLiteral("\n") + who + QStringLiteral("  Quorlane downloads no updater.\n\nClick Close to continue."));
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(host.asked(QStringLiteral("update.zip")));
    EXPECT_FALSE(host.asked(QStringLiteral("Qor4Updater.zip")));
    // A teacher's dictionary is looked for in the settings folder when the program folder is
    // locked; neither the update nor the updater may take that way.
    for (const char* name : {"Qor4Updates", "Qor4Updater.app"})
        EXPECT_FALSE(QFileInfo::exists(sb.prefsPath() + QStringLiteral("/Quorlane4/") + QLatin1String(name))) << name;
}

// A plain http host named in Update.ini gives no versions list, so the window offers nothing in
// any of its modes, though the host holds all it would need; the message says who can mend it.
TEST_F(UpdateWindow, APlainHostIsNotAskedForTheList)
{
    // Making a host also points update::UpdateSettings() at it, so from here the window works with
    // this plain one, not with the fixture's.
    qortest::UpdateHost plain;
    ASSERT_TRUE(plain.running());
    plain.publish(QStringLiteral("MACversions.txt"), "DICT 2.0.0 dictionary\rQOR4OSX 9.0.0 u.zip\rQOR4UPD 9.0.0\r");
    plain.publish(QStringLiteral("dictionary"), dictvolume::write({{QStringLiteral("Main"), QByteArray("new")}}));
    plain.publish(QStringLiteral("u.zip"), "program", true);
    plain.publish(QStringLiteral("Qor4Updater.zip"),
                  qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    const QString refused = QStringLiteral("Quorlane did not download the list of updates, because the update host named "
                                           "in Update.ini, ")
                            + update::UpdateSettings().Host
                            + QStringLiteral(", is not a secure (https) address, and nothing else shows that the list of "
                                             "updates is genuine.  Please ask whoever looks after Quorlane at your school "
                                             "to name an https host in Update.ini.");
    for (int mode : {0, 1, 2}) {
        script.expectMsgBox(refused);
        Open(mode);
        EXPECT_TRUE(script.done()) << mode;
        EXPECT_FALSE(w->CloseDownloadButton->isVisible()) << mode;
        EXPECT_TRUE(w->StatusLabel->text().isEmpty()) << mode;
        delete w;
    }
    EXPECT_FALSE(sb.exists(QStringLiteral("MACversions.txt")));
    EXPECT_FALSE(sb.exists(QStringLiteral("dictionary")));
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.app")));
}

} // namespace
