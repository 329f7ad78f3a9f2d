// The data folders when the program folder cannot be written: asked for at the start, kept for
// the next, asked for again when gone; and the start-up's sweep of a data folder elsewhere.
#include "app/app.h"
#include "app/datafolder.h"
#include "app/frmfenmarkpsrwarning.h"
#include "classfolder/classbackup.h"
#include "platform/textstream.h"
#include "settings/customprefs.h"
#include "studentreport/stufile.h"
#include "startwindow_fixture.h"
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QCheckBox>
#include <QTest>
#include <QTemporaryDir>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kReadOnly = QStringLiteral("Quorlane cannot save your classes and comment bases in its program folder");
const QString kGone = QStringLiteral("Quorlane cannot reach, or cannot write in, the folder that holds your classes and comment bases:");

class DataFolder : public StartWindow {
protected:
    // The program folder and its Graphics as a system-wide install leaves them; false when
    // this account writes anywhere.
    bool LockProgramFolder()
    {
        for (const QString& folder : {sb.programPath(), sb.programPath() + QStringLiteral("/Graphics")}) {
            locks.push_back(std::make_unique<qortest::ReadOnlyFolder>(folder));
            if (!locks.back()->held())
                return false;
        }
        return true;
    }
    // A later start of the program, with the same settings folder.
    frmstart* StartAgain(qortest::DialogScript& script)
    {
        StartWindow::TearDown();
        StartWindow::SetUp();
        return qortest::ShowStartWindow();
    }
    QString home(const QString& relative) const { return elsewhere.filePath(relative); }

    QTemporaryDir elsewhere;
    std::vector<std::unique_ptr<qortest::ReadOnlyFolder>> locks;
};

TEST_F(DataFolder, AProgramFolderThatCannotBeWrittenAsksForAFolderAndTheChoiceIsKept)
{
    if (!LockProgramFolder())
        GTEST_SKIP() << "this account can write into any folder, so no program folder is read-only for it";
    QDir().mkpath(home(QStringLiteral("Documents")));
    qortest::writeFile(settingsFile(), Settings());
    {
        qortest::DialogScript script;
        script.expectMessageDialog(kReadOnly, qortest::DialogScript::Button::Action, true)
            .answerSelectFolder(platform::FolderItem(home(QStringLiteral("Documents"))))
            .expectMessageDialog(QStringLiteral("Documents is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
                                 qortest::DialogScript::Button::Action)
            .expectMsgBox(kNoDictionary, true);
        frmstart* start = qortest::ShowStartWindow();
        EXPECT_TRUE(script.messages().first().contains(sb.programPath()));
        // The chooser opens where the teacher can make a folder, not in the program folder.
        EXPECT_EQ(script.folderChooserStarts(), QStringList{QDir::homePath()});
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Documents/Quorlane4/Classes")));
        for (const QString& folder : {QStringLiteral("Classes"), QStringLiteral("Comments"), QStringLiteral("CList"),
                                      QStringLiteral("text"), QStringLiteral("Overview"), QStringLiteral("Q4BAK")})
            EXPECT_TRUE(QFileInfo(home(QStringLiteral("Documents/Quorlane4/")) + folder).isDir()) << folder.toStdString();

        // Comment Bases lists the bases of the chosen folder, without a word.
        QDir().mkpath(home(QStringLiteral("Documents/Quorlane4/Comments/Grade Four")));
        start->cmdCBase->click();
        ASSERT_TRUE(frmCB1::exists());
        EXPECT_EQ(qormod::CommentsPath, home(QStringLiteral("Documents/Quorlane4/Comments")));
        ASSERT_GE(frmCB1::instance()->lstcomms->count(), 1);
        EXPECT_EQ(frmCB1::instance()->lstcomms->item(0)->text(), QStringLiteral("Grade Four"));
    }
    {
        // The next start asks nothing.
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Documents/Quorlane4/Classes")));
    }
    {
        // The stick is unplugged: the program says so, makes nothing in its place, and asks again.
        ASSERT_TRUE(QDir().rename(home(QStringLiteral("Documents")), home(QStringLiteral("Unplugged"))));
        QDir().mkpath(home(QStringLiteral("Stick")));
        qortest::DialogScript script;
        script.expectMessageDialog(kGone, qortest::DialogScript::Button::Action, true)
            .answerSelectFolder(platform::FolderItem(home(QStringLiteral("Stick"))))
            .expectMessageDialog(QStringLiteral("Stick is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
                                 qortest::DialogScript::Button::Action)
            .expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_TRUE(script.messages().first().contains(home(QStringLiteral("Documents/Quorlane4"))));
        EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("Documents"))));
        EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral("Unplugged/Quorlane4/Comments/Grade Four"))));
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Stick/Quorlane4/Classes")));
    }
    {
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_EQ(qormod::CommentsPath, home(QStringLiteral("Stick/Quorlane4/Comments")));
    }
}

// A lab: the school names every teacher's data folder in its settings folder and presets the
// page set-up in the Qor.ini new users get; each teacher's first start then asks nothing but
// makes the folder in that teacher's home.
TEST_F(DataFolder, TheFolderTheSchoolNamesIsMadeInEachTeachersHomeWithoutAQuestion)
{
    qortest::writeFile(sb.programPath() + QStringLiteral("/Qor.ini"), Settings());
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), "~/Quorlane4\n");
    LockProgramFolder();
    const auto restore = qScopeGuard([realHome = qgetenv("HOME"), realPrefs = platform::PreferencesFolder().AbsolutePath()] {
        qputenv("HOME", realHome);
        platform::SetPreferencesFolder(realPrefs);
    });
    // A teacher is a home folder and its configuration folder; the program starts as that teacher.
    const auto startAs = [&](const QString& teacher, const QString& expectedRoot, const QString& question = QString()) {
        SCOPED_TRACE(teacher.toStdString());
        qputenv("HOME", home(teacher).toUtf8());
        platform::SetPreferencesFolder(home(teacher + QStringLiteral("/.config")));
        qortest::DialogScript script;
        if (!question.isEmpty())
            script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel, true);
        else
            script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_TRUE(script.done());
        if (!question.isEmpty())
            return;
        EXPECT_EQ(qormod::ClassPath, expectedRoot + QStringLiteral("/Classes"));
        for (const char* folder : {"Classes", "Comments", "CList", "text", "Overview", "Q4BAK"})
            EXPECT_TRUE(QFileInfo(expectedRoot + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
        EXPECT_TRUE(QFileInfo::exists(home(teacher + QStringLiteral("/.config/Quorlane4/Qor.ini"))));
    };
    QDir().mkpath(home(QStringLiteral("pat")));
    QDir().mkpath(home(QStringLiteral("sam")));
    startAs(QStringLiteral("pat"), home(QStringLiteral("pat/Quorlane4")));
    startAs(QStringLiteral("sam"), home(QStringLiteral("sam/Quorlane4")));
    // It is kept as the teacher's own: a later change of the school's reaches only new teachers,
    // and a kept folder that cannot be reached is asked about, never made again elsewhere.
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), "~/Elsewhere/Quorlane4\n");
    startAs(QStringLiteral("pat"), home(QStringLiteral("pat/Quorlane4")));
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("pat/Elsewhere"))));
    QDir(home(QStringLiteral("pat/Quorlane4"))).removeRecursively();
    startAs(QStringLiteral("pat"), QString(), kGone);
    EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("pat/Quorlane4"))));
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), "~/Quorlane4\n");

    // The teacher's own choice, also written with "~/", comes before the school's.
    QDir().mkpath(home(QStringLiteral("sam/Stick/Quorlane4")));
    qortest::writeFile(home(QStringLiteral("sam/.config/Quorlane4/DataFolder.txt")), "~/Stick/Quorlane4\n");
    startAs(QStringLiteral("sam"), home(QStringLiteral("sam/Stick/Quorlane4")));
    // Named before her first start (quorlane --set-setting 'DataFolder=...'), a folder that does
    // not exist yet is made then, with the folders it lies in, without a question.
    qortest::writeFile(home(QStringLiteral("ray/.config/Quorlane4/DataFolder.txt")), "~/Mine/Quorlane4\n");
    startAs(QStringLiteral("ray"), home(QStringLiteral("ray/Mine/Quorlane4")));

    // The first line names the folder; a note after it, and CR LF line ends, are no part of it.
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), "~/Quorlane4\r\n# classes of the lab\r\n");
    QDir().mkpath(home(QStringLiteral("joe")));
    startAs(QStringLiteral("joe"), home(QStringLiteral("joe/Quorlane4")));

    // An absolute path names each teacher's folder with %u, the account's name, its folders made
    // too; one that cannot be made is asked about.
    const QString account = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), home(QStringLiteral("lab/classes/%u/Quorlane4")).toUtf8());
    QDir().mkpath(home(QStringLiteral("kim")));
    startAs(QStringLiteral("kim"), home(QStringLiteral("lab/classes/") + account + QStringLiteral("/Quorlane4")));
    // One folder for every teacher is never shared without a word: the teacher is told what to
    // tell her administrator, and chooses a folder of hers.
    for (const QString& shared : {home(QStringLiteral("lab/shared")), home(QStringLiteral("lab/shared/%u/.."))}) {
        qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), shared.toUtf8() + "\n");
        QDir().mkpath(home(QStringLiteral("ann")));
        startAs(QStringLiteral("ann"), QString(),
                QStringLiteral("Your school names one folder for the classes and comment bases of every teacher:\n\n")
                    + home(QStringLiteral("lab/shared")));
        EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("lab/shared"))));
        EXPECT_FALSE(QFileInfo::exists(home(QStringLiteral("ann/.config/Quorlane4/DataFolder.txt"))));
    }
    // Each teacher's own, never one that another account made first.
    if (::geteuid() == 0) {
        const QString taken = home(QStringLiteral("lab/taken/") + account);
        QDir().mkpath(taken);
        ASSERT_EQ(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
        qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), home(QStringLiteral("lab/taken/%u")).toUtf8());
        QDir().mkpath(home(QStringLiteral("may")));
        startAs(QStringLiteral("may"), QString(),
                QStringLiteral("The folder your school named for your classes and comment bases belongs to another "
                               "account:\n\n")
                    + taken);
        EXPECT_TRUE(QDir(taken).isEmpty());
    }
    qortest::writeFile(home(QStringLiteral("file")), "not a folder");
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), "~/../file/Quorlane4");
    QDir().mkpath(home(QStringLiteral("lee")));
    startAs(QStringLiteral("lee"), QString(),
            QStringLiteral("Quorlane cannot make, or cannot write in, the folder your school named for your classes "
                           "and comment bases:\n\n")
                + home(QStringLiteral("file/Quorlane4")));
    EXPECT_TRUE(app::QuitRequested());
}

// A folder chosen because the school's could not be reached or made serves that session alone,
// and the teacher is told to tell her administrator: the school's folder is hers again at the
// next start that reaches it.
TEST_F(DataFolder, AFolderChosenInPlaceOfTheSchoolsServesOneSessionAndTheAdministratorIsNamed)
{
    qortest::writeFile(sb.programPath() + QStringLiteral("/Qor.ini"), Settings());
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    const QString account = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    const QString share = home(QStringLiteral("share"));
    const QString mine = share + QStringLiteral("/") + account;
    qortest::writeFile(school + QStringLiteral("/DataFolder.txt"), (share + QStringLiteral("/%u")).toUtf8());
    LockProgramFolder();
    QDir().mkpath(home(QStringLiteral("Local")));
    const auto chooseLocal = [&](qortest::DialogScript& script, const QString& question) {
        script.expectMessageDialog(question, qortest::DialogScript::Button::Action, true)
            .answerSelectFolder(platform::FolderItem(home(QStringLiteral("Local"))));
        if (!QFileInfo::exists(home(QStringLiteral("Local/Quorlane4"))))
            script.expectMessageDialog(QStringLiteral("Local is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?"),
                                       qortest::DialogScript::Button::Action);
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_TRUE(script.done());
        ASSERT_FALSE(script.messages().isEmpty());
        const QString asked = script.messages().first();
        EXPECT_TRUE(asked.contains(QStringLiteral("Please tell your school's administrator."))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Quorlane will use it until you quit"))) << asked.toStdString();
        EXPECT_EQ(qormod::ClassPath, home(QStringLiteral("Local/Quorlane4/Classes")));
    };
    const auto startQuietly = [&] {
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        StartAgain(script);
        EXPECT_TRUE(script.done());
    };
    {
        SCOPED_TRACE("the first start makes the school's folder");
        startQuietly();
        EXPECT_EQ(qormod::ClassPath, mine + QStringLiteral("/Classes"));
    }
    {
        SCOPED_TRACE("the share is not mounted");
        ASSERT_TRUE(QDir().rename(share, home(QStringLiteral("unmounted"))));
        qortest::DialogScript script;
        chooseLocal(script, kGone);
        EXPECT_EQ(app::KeptDataFolder(), mine);
    }
    {
        SCOPED_TRACE("the share is back");
        ASSERT_TRUE(QDir().rename(home(QStringLiteral("unmounted")), share));
        startQuietly();
        EXPECT_EQ(qormod::ClassPath, mine + QStringLiteral("/Classes"));
    }
    {
        SCOPED_TRACE("a new teacher whose school folder cannot be made");
        ASSERT_TRUE(QFile::remove(app::KeptDataFolderFile().AbsolutePath()));
        ASSERT_TRUE(QDir(share).removeRecursively());
        qortest::writeFile(share, "a file where the folder should be");
        qortest::DialogScript script;
        chooseLocal(script, QStringLiteral("Quorlane cannot make, or cannot write in, the folder your school named"));
        EXPECT_TRUE(app::KeptDataFolder().isEmpty());
    }
    {
        SCOPED_TRACE("the administrator has made it right");
        ASSERT_TRUE(QFile::remove(share));
        startQuietly();
        EXPECT_EQ(qormod::ClassPath, mine + QStringLiteral("/Classes"));
        EXPECT_EQ(app::KeptDataFolder(), mine);
    }
}

// The update list, the district logo and the PSR notice's marker go to the settings folder
// and are read from there: the teacher sees no error for them. The administrator updates the
// program, so no updater is fetched, and a mandatory update is told as the administrator's.
TEST_F(DataFolder, TheProgramsOwnFilesGoToTheSettingsFolderWhenTheProgramFolderCannotBeWritten)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(host.running());
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 99.0.0 u.zip Fixes.**MANDATORY\rQOR4UPD 1.0.0 Qor4Updater.zip\r");
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    host.publish(QStringLiteral("FenmarkSD3a.pct"), "logo");
    if (!LockProgramFolder())
        GTEST_SKIP() << "this account can write into any folder, so no program folder is read-only for it";
    const QString kMandatory = QStringLiteral("A MANDATORY update to version 99.0.0 is available.  Quorlane is installed "
                                              "for every user of this computer, so you cannot update it yourself: your "
                                              "school's administrator updates it.  Please tell your administrator about "
                                              "it now.");
    const QString data = home(QStringLiteral("Stick/Quorlane4"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Classes")));
    QDir().mkpath(settingsFolder());
    ASSERT_TRUE(app::KeepDataFolder(data));
    const QString own = settingsFolder() + QLatin1Char('/');
    {
        qortest::DialogScript script;
        frmstart* start = Start(script, Settings(QStringLiteral("fenmark")),
                                {kMandatory, QStringLiteral("Quorlane has downloaded the new Fenmark logo file for use on "
                                                            "2009-2010 reports.")});
        EXPECT_TRUE(script.done());
        EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
        EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("MACversions.txt")));
        EXPECT_FALSE(host.asked(QStringLiteral("Qor4Updater.zip")));
        EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("Qor4Updater.app")));
        EXPECT_EQ(qortest::readAll(own + QStringLiteral("FenmarkSD3a.pct")), "logo");
        EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3a.pct"));

        // A Fenmark primary class shows the PSR notice until it is ticked away.
        for (const QString& room : {QStringLiteral("Room"), QStringLiteral("Other")}) {
            qortest::writeFile(data + QStringLiteral("/Classes/") + room + QStringLiteral("/CList.txt"), "Quorlane\r0\r");
            qormod::QorClass = room;
            qormod::CustomDefault = room == QLatin1String("Room") ? QStringLiteral("Primary") : QStringLiteral("Intermediate");
            qormod::SaveCustomPrefs();
        }
        qormod::QorClass.clear();
        start->cmdReports->click();
        ASSERT_TRUE(frmSR1::exists());
        QListWidget* classes = frmSR1::instance()->lstFolders;
        const auto enter = [classes](const QString& room) {
            const QList<QListWidgetItem*> found = classes->findItems(room, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << room.toStdString();
            QTest::mouseClick(classes->viewport(), Qt::LeftButton, {}, classes->visualItemRect(found.first()).center());
            // A class whose own backup is being made is entered once it is made.
            EXPECT_TRUE(qortest::WaitUntil([classes] { return !classes->window()->findChild<QWidget*>(QStringLiteral("BackupWait")); }));
        };
        int shown = 0;
        script.onModal<frmFenmarkPSRWarning>([&shown](frmFenmarkPSRWarning& notice) {
            ++shown;
            notice.chkHide->click();
            notice.cmdContinue->click();
        });
        enter(QStringLiteral("Room"));
        enter(QStringLiteral("Other"));
        enter(QStringLiteral("Room"));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(qormod::QorClass, QStringLiteral("Room"));
        EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("PSRwarning.txt")));
        EXPECT_TRUE(script.done());
    }
    for (const QString& name : {QStringLiteral("MACversions.txt"), QStringLiteral("Qor4Updater.app"),
                                QStringLiteral("PSRwarning.txt"), QStringLiteral("Graphics/FenmarkSD3a.pct")})
        EXPECT_FALSE(sb.exists(name)) << name.toStdString();
    {
        // The next start finds the logo there and does not ask for it; Quit removes the list
        // from there.
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true).expectMsgBox(kMandatory);
        frmstart* start = StartAgain(script);
        EXPECT_TRUE(script.done());
        EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
        EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("MACversions.txt")));
        start->cmdQuit->click();
        EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("MACversions.txt")));
    }
}

TEST_F(DataFolder, QuitInTheQuestionEndsTheProgramAndKeepsNoChoice)
{
    if (!LockProgramFolder())
        GTEST_SKIP() << "this account can write into any folder, so no program folder is read-only for it";
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    script.expectMessageDialog(kReadOnly, qortest::DialogScript::Button::Cancel, true);
    qortest::ShowStartWindow();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_TRUE(app::KeptDataFolder().isEmpty());
}

TEST_F(DataFolder, TheStartUpSweepsWorkingFoldersOutOfADataFolderElsewhere)
{
    const QString root = home(QStringLiteral("Stick/Quorlane4"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Classes")));
    QDir().mkpath(settingsFolder());
    ASSERT_TRUE(app::KeepDataFolder(root));
    // A restore and a new class cut short by a kill, beside a class that stays.
    qortest::writeFile(root + QStringLiteral("/Classes/.unzip-Room5-x1/Ray.stu"), "copy of a report");
    qortest::writeFile(root + QStringLiteral("/Classes/.newclass-Room6-x2/Bo.stu"), "half a class");
    qortest::writeFile(root + QStringLiteral("/Classes/Room5/Ray.stu"), "report");
    qortest::DialogScript script;
    Start(script);
    EXPECT_EQ(qortest::Entries(root + QStringLiteral("/Classes")), QStringList{QStringLiteral("Room5")});
    EXPECT_EQ(qortest::readAll(root + QStringLiteral("/Classes/Room5/Ray.stu")), "report");
}

// Another account of the machine, made for the test and removed after it.
class OtherAccount {
public:
    OtherAccount() : name(QStringLiteral("qorpeer%1").arg(QCoreApplication::applicationPid()))
    {
        made = QProcess::execute(QStringLiteral("useradd"),
                                 {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                                  QStringLiteral("/usr/sbin/nologin"), name}) == 0;
    }
    ~OtherAccount()
    {
        if (made)
            QProcess::execute(QStringLiteral("userdel"), {name});
    }
    bool ready() const { return made; }
    // Whether this account reads the file at path.
    bool reads(const QString& path) const
    {
        QProcess cat;
        cat.start(QStringLiteral("runuser"), {QStringLiteral("-u"), name, QStringLiteral("--"), QStringLiteral("cat"), path});
        return cat.waitForFinished(qortest::kPatienceMs) && cat.exitStatus() == QProcess::NormalExit && cat.exitCode() == 0;
    }

private:
    QString name;
    bool made = false;
};

// A teacher's reports, grades and backups are hers alone to read, also in data folders an
// earlier version made for every account to read; a school may let everyone read them.
TEST_F(DataFolder, ATeachersDataIsHersAloneUnlessTheSchoolSaysOtherwise)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the account that tries to read the data is made with useradd, which only root may run";
    OtherAccount other;
    ASSERT_TRUE(other.ready());
    // The sandbox lies open, as a home folder does by default.
    for (QString folder = sb.programPath(); folder.startsWith(QDir::tempPath() + u'/'); folder = QFileInfo(folder).path())
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString program = sb.programPath();
    // What the start finds from an earlier version.
    qortest::writeFile(program + QStringLiteral("/Classes/Room 0/10234567.stu"), "an older report");
    for (const QString& path : {program + QStringLiteral("/Classes"), program + QStringLiteral("/Classes/Room 0")})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(program + QStringLiteral("/Classes/Room 0/10234567.stu")).constData(), 0644), 0);
    ASSERT_TRUE(other.reads(program + QStringLiteral("/Classes/Room 0/10234567.stu")));
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    };
    // Writes a class's report, grades and backup as the program does.
    const auto writeClass = [&](const QString& name) {
        SCOPED_TRACE(name.toStdString());
        platform::FolderItem room(program + QStringLiteral("/Classes/") + name);
        EXPECT_TRUE(room.CreateAsFolder());
        platform::WriteFileAtomic(room.Child(QStringLiteral("10234568.stu")), stufile::write(stufile::Report()));
        qormod::ClassPath = program + QStringLiteral("/Classes");
        qormod::QorClass = name;
        EXPECT_TRUE(qormod::SaveRecordDB());
        platform::FolderItem backups(program + QStringLiteral("/Q4BAK/BU-") + name);
        EXPECT_TRUE(backups.CreateAsFolder());
        EXPECT_EQ(BackupClass(room, backups), QString());
        return QStringList{room.Child(QStringLiteral("10234568.stu")).AbsolutePath(),
                           room.Child(QStringLiteral("Grades.rec")).AbsolutePath(),
                           backups.Child(QStringLiteral("01.4BU")).AbsolutePath()};
    };
    const mode_t graphics = modeOf(program + QStringLiteral("/Graphics"));
    {
        qortest::DialogScript script;
        Start(script);
        const QStringList files = writeClass(QStringLiteral("Room 1"));
        for (const QString& file : files + QStringList{program + QStringLiteral("/Classes/Room 0/10234567.stu")}) {
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
            EXPECT_FALSE(other.reads(file)) << file.toStdString();
        }
        for (const char* folder : {"Classes", "Classes/Room 1", "Comments", "CList", "text", "Overview", "Q4BAK", "Q4BAK/BU-Room 1"})
            EXPECT_EQ(modeOf(program + u'/' + QLatin1String(folder)), 0700) << folder;
        EXPECT_EQ(modeOf(files[0]), 0600);
        EXPECT_EQ(modeOf(files[1]), 0600);
        EXPECT_EQ(modeOf(files[2]), 0600) << "the backup";
        EXPECT_EQ(modeOf(program + QStringLiteral("/Graphics")), graphics) << "the program's pictures stay as they were";
    }
    // The school lets everyone read what is made from now on: a teacher whose data folders are new.
    for (const char* folder : {"Classes", "Comments", "CList", "text", "Overview", "Q4BAK"})
        ASSERT_TRUE(QDir(program + u'/' + QLatin1String(folder)).removeRecursively());
    qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/DataReaders.txt"),
                       "everyone\n# the office reads the reports\n");
    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    StartAgain(script);
    const QStringList files = writeClass(QStringLiteral("Room 2"));
    for (const QString& file : files)
        EXPECT_TRUE(other.reads(file)) << file.toStdString();
    EXPECT_EQ(modeOf(program + QStringLiteral("/Classes/Room 2")), 0755);
    EXPECT_EQ(modeOf(files[0]), 0644);
    EXPECT_EQ(modeOf(files[2]), 0644) << "the backup";
}

} // namespace
