// The start-up, the start window and its gate, the menu bars, the file types, the about box
// and the district PSR notice.
#include "app/app.h"
#include "app/filetypes.h"
#include "app/frmexcalibur.h"
#include "app/frmfenmarkpsrwarning.h"
#include "app/frmstart.h"
#include "overview/frmover.h"
#include "app/menubars.h"
#include "app/pictures.h"
#include "classfolder/frmsr1.h"
#include "commentbase/frmcb1.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "settings/frmpw.h"
#include "settings/frmpword.h"
#include "settings/qorini.h"
#include "settings/frmutilities.h"
#include "settings/pagesetup.h"
#include "settings/passwords.h"
#include "settings/printprefs.h"
#include "shared/qormod.h"
#include "support.h"
#include "startwindow_fixture.h"
#include "services/screen/displayoverlord.h"
#include "services/screen/frmcapturewindow.h"
#include "services/update/selfupdater.h"
#include "services/update/versions.h"
#include "text/magicspeller.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QDialog>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// The print preferences file the program folder ships, made by the settings writer.
QByteArray PrintPreferences(const QString& folder)
{
    // The globals SavePrefs works from are set by hand, because no start window has run yet. The
    // bytes are read back before ResetState clears those globals, so the start under test does not
    // inherit this profile. QorPrefs.txt itself stays in the folder.
    qormod::QorProfile = qormod::New<profile>();
    qormod::QorProfile->PrintPrefsFilename = folder + QStringLiteral("/QorPrefs.txt");
    qormod::SEP = QStringLiteral("/");
    qormod::SetBuiltinFormats();
    qormod::SavePrefs();
    const QByteArray bytes = qortest::readAll(folder + QStringLiteral("/QorPrefs.txt"));
    qormod::ResetState();
    return bytes;
}

// ---- Start-up

struct FirstRunCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // characters googletest accepts in a name.
    const char* name;
    bool noUserFolder; // the user's preferences folder itself is missing
    // Makes the settings folder before the start, so that the start meets a folder that exists but
    // holds no settings file.
    bool makeFolder;
    const char* otherFile; // a file already in Quorlane4, or nullptr
};

// Joins the start window fixture to a table of cases: googletest builds a new fixture object for
// each case, so no case sees the folders another one prepared.
class FirstRun : public StartWindow, public ::testing::WithParamInterface<FirstRunCase> {};

// In each case the settings file is absent when the window starts. The start must copy both
// preference files from the program folder byte for byte, set up its paths and texts, and leave a
// foreign file in the settings folder alone.
TEST_P(FirstRun, PreparesThePreferencesFolderFromTheProgramFolder)
{
    const FirstRunCase& c = GetParam();
    // Kept in a variable because the same bytes are both the source in the program folder and the
    // expected copy.
    const QByteArray settings = Settings();
    sb.write(QStringLiteral("Qor.ini"), settings);
    const QByteArray prefs = PrintPreferences(sb.programPath());
    ASSERT_FALSE(prefs.isEmpty());
    if (c.noUserFolder) {
        // Removes the parent of the settings folder too, so the start has to make the whole path
        // and not just its last folder.
        ASSERT_TRUE(QDir(sb.prefsPath()).removeRecursively());
    }
    if (c.makeFolder)
        QDir().mkpath(settingsFolder());
    if (c.otherFile)
        qortest::writeFile(settingsFolder() + QLatin1Char('/') + QString::fromLatin1(c.otherFile), "left alone");

    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    // A count that can never be real. It must have been replaced by the time it is compared with
    // VolumeCount below, which shows that the start set it.
    qormod::numvolumes = -1;
    frmstart* start = qortest::ShowStartWindow();

    EXPECT_EQ(qortest::readAll(settingsFile()), settings);
    EXPECT_EQ(qortest::readAll(settingsFolder() + QStringLiteral("/QorPrefs.txt")), prefs);
    EXPECT_EQ(qormod::QorPath, sb.programPath() + QLatin1Char('/'));
    EXPECT_EQ(qormod::SEP, QStringLiteral("/"));
    EXPECT_EQ(qormod::DefCommentsPath, sb.programPath() + QStringLiteral("/Comments"));
    EXPECT_EQ(qormod::DefClistPath, sb.programPath() + QStringLiteral("/CList"));
    // The text folder's path names the folder the start made.
    EXPECT_EQ(qormod::DefTextPath, sb.programPath() + QStringLiteral("/text"));
    EXPECT_TRUE(QFileInfo(qormod::DefTextPath).isDir());
    // Still empty after the start: it is filled when the comment bases are opened, as the test of
    // that button shows.
    EXPECT_TRUE(qormod::CommentsPath.isEmpty());
    EXPECT_EQ(qormod::version, app::ShortVersion());
    // The project's version, which the update check asks about.
    EXPECT_EQ(app::ShortVersion(), QStringLiteral(QOR_VERSION));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(qormod::Qordate).hasMatch())
        << qormod::Qordate.toStdString();
    EXPECT_EQ(qormod::Qleft, QString(QChar(0x201C)));
    EXPECT_EQ(qormod::BigBULLET, QString(QChar(0x2022)));
    EXPECT_EQ(qormod::PrintFormat, qormod::defprintformat);
    // 0 means that no master password has been given in this run; the gate's tests below see it
    // become 1.
    EXPECT_EQ(qormod::Passed, 0);
    EXPECT_EQ(qormod::numvolumes, platform::VolumeCount());
    EXPECT_FALSE(qormod::Excalibur);
    // The newer logo's name is in force here although no district is set; the Fenmark tests below
    // show when the older name takes its place.
    EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3a.pct"));
    // The last two, Q4BAK and Qor4Updates, are asked for along with the data folders. Each name is
    // added to the failure text, since the loop would otherwise not tell which folder is absent.
    for (const char* folder : {"Classes", "Comments", "Overview", "text", "CList", "Graphics", "Q4BAK", "Qor4Updates"})
        EXPECT_TRUE(sb.program().Child(QString::fromLatin1(folder)).Directory()) << folder;
    EXPECT_EQ(start->lblversion->text(), QStringLiteral("v") + app::ShortVersion() + QStringLiteral(" for Linux"));
    for (QPushButton* button : {start->cmdCBase, start->cmdReports, start->cmdOverviews, start->cmdUtilities,
                                start->cmdTutorials, start->cmdAbout, start->cmdUpdates, start->cmdQuit})
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    // isHidden asks for the widget's own hidden flag, so the answer does not depend on whether the
    // window around it is on the screen, as isVisible would.
    EXPECT_FALSE(start->cmdOverviews->isHidden());
    EXPECT_TRUE(start->fraAlderbrookSchool->isHidden());
    if (c.otherFile) {
        EXPECT_EQ(qortest::readAll(settingsFolder() + QLatin1Char('/') + QString::fromLatin1(c.otherFile)), "left alone");
    }
}

// The first two cases have no settings folder, the third an empty one and the fourth one with only
// Notes.txt in it. A folder that merely exists must not be taken for one that is already set up.
INSTANTIATE_TEST_SUITE_P(StartUp, FirstRun,
                         ::testing::Values(FirstRunCase{"NoFolder", false, false, nullptr},
                                           FirstRunCase{"NoUserPreferencesFolder", true, false, nullptr},
                                           FirstRunCase{"EmptyFolder", false, true, nullptr},
                                           FirstRunCase{"FolderWithoutSettings", false, true, "Notes.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the dictionary from the program folder into the spell checker: nothing is read when the
// window is built, and the flag, the checker's settings and its word list are all there once the
// window has been shown.
TEST_F(StartWindow, ADictionaryInTheProgramFolderTurnsSpellingOn)
{
    // The list holds the single word "word". So "wrod" must come out as wrong, while "Word" must
    // pass, which shows that a capital letter does not make a listed word wrong.
    sb.write(QStringLiteral("dictionary"), MagicSpeller::BuildDatabase({QStringLiteral("word")}, QStringLiteral("utf-8")));
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    frmstart* start = frmstart::instance();
    // Read once the window has painted, so it never holds up the first window.
    EXPECT_FALSE(qormod::Excalibur);
    start->show();
    // The wait lets the window's events run, and the reading starts from them; a plain check
    // straight after show would come too early.
    EXPECT_TRUE(qortest::WaitUntil([] { return qormod::Excalibur; }));
    EXPECT_EQ(qormod::Dict, sb.program().Child(QStringLiteral("dictionary")));
    EXPECT_TRUE(MagicSpeller::MagicSpellerDB);
    EXPECT_EQ(MagicSpeller::MagicSpeller_maxSuggestions, 7);
    // The two switches are opposites drawn from one preference: with AutoCorrect on there is
    // feedback and inline checking is not disabled, with it off the reverse.
    EXPECT_EQ(MagicSpeller::gAudibleFeedback, qormod::QorProfile->AutoCorrect);
    EXPECT_EQ(MagicSpeller::gDisableInlineChecking, !qormod::QorProfile->AutoCorrect);
    EXPECT_TRUE(MagicSpeller::wordSpelledWrong(QStringLiteral("wrod")));
    EXPECT_FALSE(MagicSpeller::wordSpelledWrong(QStringLiteral("Word")));
    // The checker keeps its word list outside the window and outside qormod, so it is emptied here
    // by itself; otherwise the next test would start with this dictionary.
    MagicSpeller::ResetState();
}

// Nothing the window's thread waits for after the first paint: the dictionary comes through a
// pipe whose writer holds it back until the click on Student Reports was answered (or for as
// long as a test waits, should the window wait for it), and the spell checker is set up after.
TEST_F(StartWindow, AClickRightAfterTheFirstPaintIsAnsweredWhileTheDictionaryIsRead)
{
    const QByteArray pipe = QFile::encodeName(sb.programPath() + QStringLiteral("/dictionary"));
    // Opening a pipe for writing blocks until something opens it for reading. The writer thread
    // uses that to learn that the program has begun to read the dictionary.
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // Guards the two flags below, which the writer thread and the test's own thread share. The
    // condition variable wakes the writer when answered changes.
    std::mutex lock;
    std::condition_variable changed;
    bool opened = false;
    bool answered = false;
    // From here to the join the test uses EXPECT and not ASSERT: an early return would destroy a
    // thread that is still joinable, and that ends the whole test program. The thread also refers
    // to the locals above, so it must not outlive them.
    std::thread writer([&] {
        const int fd = ::open(pipe.constData(), O_WRONLY); // waits for the read to begin
        std::unique_lock<std::mutex> hold(lock);
        opened = true;
        changed.notify_all();
        // The wait gives the lock up while it sleeps, so the test can read opened. The time limit
        // keeps a window that does wait for the dictionary from hanging the test: the words come
        // in the end, and the check after the click fails instead.
        changed.wait_for(hold, std::chrono::milliseconds(qortest::kPatienceMs), [&] { return answered; });
        const QByteArray words = MagicSpeller::BuildDatabase({QStringLiteral("word")}, QStringLiteral("utf-8"));
        // The words go out in one write, and closing the pipe afterwards gives the reader its end
        // of file.
        EXPECT_EQ(::write(fd, words.constData(), size_t(words.size())), words.size());
        ::close(fd);
    });
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    frmstart* start = frmstart::instance();
    start->show();
    // Runs the event loop while it polls, so the window paints and the read of the dictionary gets
    // started. The predicate takes the lock because the flag is set in the other thread.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::lock_guard<std::mutex> hold(lock);
            return opened;
        },
        qortest::kPatienceMs));
    // Sent when the pipe is known to be open but nothing has been written to it, so the click
    // falls in the middle of the read.
    QTest::mouseClick(start->cmdReports, Qt::LeftButton);
    EXPECT_TRUE(frmSR1::exists() && frmSR1::instance()->isVisible());
    // Spelling is still off at this point, because the writer is holding the words back. A true
    // value would mean that the click was answered only after the wait had run out.
    EXPECT_FALSE(qormod::Excalibur) << "the window waited for the dictionary";
    {
        // The block frees the lock before the notification, so the woken writer can take it at
        // once. It has to be free before the join in any case, or the writer could never finish.
        const std::lock_guard<std::mutex> hold(lock);
        answered = true;
    }
    changed.notify_all();
    writer.join();
    // Only now can the dictionary be complete; the checker is set up in later events, which this
    // wait lets run.
    EXPECT_TRUE(qortest::WaitUntil([] { return qormod::Excalibur; }));
    EXPECT_FALSE(MagicSpeller::wordSpelledWrong(QStringLiteral("word")));
    MagicSpeller::ResetState();
}

// The upper edge of the size rule: 100000 bytes are still accepted, and the test after this one
// takes a single byte more.
TEST_F(StartWindow, SettingsFileOfExactly100000BytesIsKept)
{
    // The copy in the program folder names another district. Had the start replaced the user's
    // file with it, District would read westhaven and not be empty.
    sb.write(QStringLiteral("Qor.ini"), Settings(QStringLiteral("westhaven")));
    QByteArray big = Settings();
    // Padding with the settings file's own line end adds only empty lines, so the size changes and
    // the settings do not.
    big.append(QByteArray(100000 - big.size(), '\r'));
    ASSERT_EQ(big.size(), 100000);

    qortest::DialogScript script;
    Start(script, big);
    EXPECT_EQ(qortest::readAll(settingsFile()), big);
    EXPECT_TRUE(qormod::District.isEmpty());
}

// One byte past the limit, 100001, makes the start give up the user's file and copy the program
// folder's, with a message. The print preferences beside it are not part of that and must stay as
// they were.
TEST_F(StartWindow, OversizedSettingsFileIsReplacedByTheProgramFolderCopy)
{
    const QByteArray fresh = Settings(QStringLiteral("westhaven"));
    sb.write(QStringLiteral("Qor.ini"), fresh);
    QByteArray big = Settings();
    big.append(QByteArray(100001 - big.size(), '\r'));
    // Gives the user a print preferences file before the start. Its bytes are compared again
    // afterwards, to show that only the settings file is replaced.
    qortest::writeFile(settingsFolder() + QStringLiteral("/QorPrefs.txt"), PrintPreferences(sb.programPath()));
    const QByteArray prefsBefore = qortest::readAll(settingsFolder() + QStringLiteral("/QorPrefs.txt"));

    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Quorlane has had to re-set its preferences file.  You may find that some "
                                       "default settings have changed."));
    Start(script, big);
    EXPECT_EQ(qortest::readAll(settingsFile()), fresh);
    // The fresh copy is not only written but also read in the same start, since the district it
    // names is already in force.
    EXPECT_EQ(qormod::District, QStringLiteral("westhaven"));
    EXPECT_EQ(qortest::readAll(settingsFolder() + QStringLiteral("/QorPrefs.txt")), prefsBefore);
}

// A program folder without its Graphics folder stops the start early. The checks show how early: a
// quit is requested with a failing exit code, and no preferences, version or data folders have
// been set up.
TEST_F(StartWindow, IncompleteProgramFolderEndsTheProgramWithoutTouchingThePreferences)
{
    // Made after the fixture's own sandbox, and from here on it is the program folder the start
    // finds. The assertion below confirms what false leaves out.
    qortest::Sandbox incomplete(false);
    ASSERT_FALSE(incomplete.exists(QStringLiteral("Graphics")));
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("WARNING: Quorlane is not located in a full Quorlane folder.  You may need to "
                                       "drag your Quorlane program icon into your Quorlane folder.\n\n"
                                       "Quorlane will shut down now."));
    // The window is made directly, as the start ends before it looks for a dictionary and no
    // message about one is expected.
    frmstart* start = frmstart::instance();

    EXPECT_TRUE(app::QuitRequested());
    EXPECT_NE(app::QuitCode(), 0);
    EXPECT_TRUE(QDir(incomplete.prefsPath()).isEmpty());
    EXPECT_TRUE(qormod::version.isEmpty());
    // Only the quit button stays usable, so the window can still be left while the other work is
    // out of reach.
    EXPECT_FALSE(start->cmdCBase->isEnabled());
    EXPECT_TRUE(start->cmdQuit->isEnabled());
    EXPECT_FALSE(incomplete.exists(QStringLiteral("Comments")));
}

// With the files of both attendance exports in the program folder, the eSIS one wins and the other
// stays off. The district is written with a capital letter here and in lower case in the tests
// around it, and both spellings are recognised.
TEST_F(StartWindow, DistrictSettings)
{
    sb.write(QStringLiteral("eSISATTEND.dat"), "x");
    sb.write(QStringLiteral("Attlabel.dat"), "x");
    {
        qortest::DialogScript script;
        frmstart* start = Start(script, Settings(QStringLiteral("Westhaven")));
        EXPECT_TRUE(qormod::eSISAttendance);
        EXPECT_FALSE(qormod::TurboAttendance);
        EXPECT_FALSE(start->cmdOverviews->isHidden());
    }
}

// One export file and the pair of flags it must lead to; in both rows exactly one of the flags is
// true.
struct SchoolAttendanceCase {
    const char* file;
    bool esis, turbo;
};

class SchoolAttendance : public StartWindow, public ::testing::WithParamInterface<SchoolAttendanceCase> {};

// The file lies in the school's settings folder and not in the program folder, which is the other
// place the export is recognised from.
TEST_P(SchoolAttendance, WesthavenTakesTheExportFromTheSchoolFolder)
{
    const SchoolAttendanceCase c = GetParam();
    qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + u'/' + QString::fromLatin1(c.file), "x");
    qortest::DialogScript script;
    Start(script, Settings(QStringLiteral("westhaven")));
    EXPECT_EQ(qormod::eSISAttendance, c.esis);
    EXPECT_EQ(qormod::TurboAttendance, c.turbo);
}

// No naming function is given, so googletest numbers the two cases 0 and 1 in the order listed.
INSTANTIATE_TEST_SUITE_P(Exports, SchoolAttendance,
                         ::testing::Values(SchoolAttendanceCase{"eSISATTEND.dat", true, false},
                                           SchoolAttendanceCase{"Attlabel.dat", false, true}));

TEST_F(StartWindow, FenmarkHidesOverviews)
{
    // The logo file is already in place, so this start has no reason to fetch it and no message
    // about it comes up.
    sb.write(QStringLiteral("Graphics/FenmarkSD3a.pct"), "logo");
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(QStringLiteral("fenmark")));
    EXPECT_TRUE(start->cmdOverviews->isHidden());
    EXPECT_TRUE(start->cmdCBase->isEnabled());
}

// The chooser appears for this district alone of those tried here. The saved school number is used
// directly as the row, so 3 selects the fourth school of the list.
TEST_F(StartWindow, AlderbrookSchoolChooser)
{
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(QStringLiteral("alderbrook"), 3));
    EXPECT_FALSE(start->fraAlderbrookSchool->isHidden());
    // Asserted, because the rows used below, up to 14, exist only if there are 15 schools.
    ASSERT_EQ(start->cboAlderbrook->count(), 15);
    EXPECT_EQ(start->cboAlderbrook->currentIndex(), 3);
    EXPECT_EQ(qormod::AlderbrookSchool, frmstart::AlderbrookSchools().at(3));

    // Every choice is saved at once; the first school is row 0.
    start->cboAlderbrook->setCurrentIndex(0);
    EXPECT_EQ(qormod::AlderbrookSchoolID, 0);
    EXPECT_EQ(qormod::QorProfile->AlderbrookSchoolID, 0);
    EXPECT_EQ(qormod::AlderbrookSchool, frmstart::AlderbrookSchools().at(0));
    // The line ends on both sides are part of the match: without the last one, a search for
    // School=1 would also be met by School=14.
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rSchool=0\r"));
    start->cboAlderbrook->setCurrentIndex(14);
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rSchool=14\r"));
}

// The rows run from 0 to 14, so 40 selects nothing and the school's name stays empty. The number
// in the file is left as it was and not reset to a valid one.
TEST_F(StartWindow, AlderbrookSchoolOutsideTheListSelectsNone)
{
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(QStringLiteral("alderbrook"), 40));
    EXPECT_EQ(start->cboAlderbrook->currentIndex(), -1);
    EXPECT_TRUE(qormod::AlderbrookSchool.isEmpty());
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rSchool=40\r"));
}

// The archive is a plain file in the program folder when the window starts, and it must be gone
// although no update check has replaced it.
TEST_F(StartWindow, StaleUpdaterArchiveIsDeletedAtEveryStart)
{
    sb.write(QStringLiteral("Qor4Updater.zip"), "old");
    qortest::DialogScript script;
    Start(script);
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.zip")));
}

// Working files a crash left behind in the data folders go at start-up; the data stays.
TEST_F(StartWindow, LeftoversOfInterruptedWorkGoAtStartUp)
{
    // The list and the half-written file sit in the same folder, and the list's name is part of
    // the other's. Only the file with the .qorsave- prefix may go.
    sb.write(QStringLiteral("Classes/Room12/CList.txt"), "list");
    sb.write(QStringLiteral("Classes/Room12/.qorsave-CList.txt-9fk2"), "half a list");
    // The unpacking folder has a class folder and a list inside it, so removing it has to reach
    // down through its contents.
    sb.write(QStringLiteral(".unzip-Ab12Cd/Room12/CList.txt"), "refused");
    qortest::DialogScript script;
    Start(script);
    EXPECT_TRUE(sb.exists(QStringLiteral("Classes/Room12/CList.txt")));
    EXPECT_FALSE(sb.exists(QStringLiteral("Classes/Room12/.qorsave-CList.txt-9fk2")));
    EXPECT_FALSE(sb.exists(QStringLiteral(".unzip-Ab12Cd")));
}

struct UpdaterCase {
    const char* name;
    const char* installedLine; // first line of Qor4Updater.ini, or nullptr for none
    const char* versions;      // MACversions.txt on the update host
    bool fetched;              // the installed updater is replaced by the host's
};

// Ties the update host's cases to the start window fixture; each case gets its own host and
// folders.
class UpdaterCheck : public StartWindow, public ::testing::WithParamInterface<UpdaterCase> {};

// Runs a whole start against a list of versions and looks at which updater is left. The installed
// one survives unless the list offers a higher version or no version is recorded for it.
TEST_P(UpdaterCheck, AnInstalledUpdaterIsReplacedOnlyForANewerOffer)
{
    const UpdaterCase& c = GetParam();
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    // The program's own line offers 0.0.1, lower than the version in use, so no update of the
    // program is announced and the case turns on the updater's line alone.
    host.publish(QStringLiteral("MACversions.txt"), QByteArray("QOR4OSX 0.0.1 q.zip\r") + c.versions);
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    // The installed updater and the one in the archive hold different files. Finding one and not
    // the other tells which is there, and that replacing it clears the old folder instead of
    // unpacking over it.
    sb.write(QStringLiteral("Qor4Updater.app/Contents/Info.plist"), "updater");
    if (c.installedLine)
        qortest::writeFile(settingsFolder() + QStringLiteral("/Qor4Updater.ini"), QByteArray(c.installedLine) + '\r');
    qortest::DialogScript script;
    QStringList online;
    // The one further message a replaced updater brings. For the other cases the list stays empty,
    // so they expect nothing.
    if (c.fetched)
        online << QStringLiteral("Quorlane has downloaded  a new updater file.");
    Start(script, Settings(), online);
    EXPECT_EQ(sb.exists(QStringLiteral("Qor4Updater.app/Contents/Info.plist")), !c.fetched);
    EXPECT_EQ(sb.exists(QStringLiteral("Qor4Updater.app/Qor4Updater")), c.fetched);
    EXPECT_TRUE(sb.exists(QStringLiteral("MACversions.txt")));
    if (c.fetched) { // the version the list offered is recorded
        // Takes the expected version from the first line of the case's list. In the first case
        // that is 1.10.0, although a second line offers 9.0.0, so the first updater line is the
        // one that counts.
        EXPECT_EQ(update::InstalledUpdaterVersion(),
                  update::SplitVersionLine(QString::fromLatin1(c.versions).section(QLatin1Char('\r'), 0, 0)).version);
    }
}

// In the first case 1.10.0 is newer than 1.2.9 because 10 is more than 2; compared as text it
// would come out older. The fourth shows that the keyword may be in small letters, and the last
// that a list without an updater line changes nothing.
INSTANTIATE_TEST_SUITE_P(
    StartUp, UpdaterCheck,
    ::testing::Values(UpdaterCase{"PartsCompareAsNumbers", "Version: 1.2.9", "QOR4UPD 1.10.0\rQOR4UPD 9.0.0\r", true},
                      UpdaterCase{"OlderOffer", "Version: 2.0.0", "QOR4UPD 1.9.9", false},
                      UpdaterCase{"SameOffer", "Version: 2.0.0", "QOR4UPD 2.0.0", false},
                      UpdaterCase{"NothingInstalled", nullptr, "qor4upd 0.0.1 updater\r", true},
                      UpdaterCase{"NoUpdaterLine", "version:1.0.0", "QOR4DIC 3.0.0\r", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The master-password gate

TEST_F(StartWindow, NoMasterPasswordOpensAtOnce)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // The handler closes the window at once. The click runs it modally and returns only when it
    // has closed, so without this the test would stand still.
    script.onModal<frmUtilities>([](frmUtilities& d) { d.reject(); });
    start->cmdUtilities->click();
    // Passed stays 0, as opening without a password is not the same as having given one.
    EXPECT_EQ(qormod::Passed, 0);
    EXPECT_TRUE(script.done());
}

// Takes one run through the gate: two refusals from two different buttons, then the right
// password, after which the gate stays open for both buttons.
TEST_F(StartWindow, WrongThenRightMasterPassword)
{
    qortest::DialogScript script;
    // The settings hold the hash, never the typed text. The two checks below make sure that a
    // password was loaded and that it is not the plain one.
    frmstart* start = Start(script, Settings(QString(), 0, qormod::HashPassword(QStringLiteral("Secret 1"))));
    ASSERT_FALSE(qormod::QorPW.isEmpty());
    EXPECT_NE(qormod::QorPW, QStringLiteral("Secret 1"));

    // Builds the handler for one password dialog. The text is captured by value, because the
    // handler runs later, when the click opens the dialog.
    auto typePassword = [](const QString& typed) {
        return [typed](frmPW& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Password required to Enter Quorlane"));
            QTest::keyClicks(d.textPW, typed);
            d.cmdOK->click();
        };
    };

    // A wrong entry: the message, nothing opens, the Updates caption is reset all the same.
    start->cmdUpdates->setText(QStringLiteral("An update is available"));
    // Differs from the right password only in its first letter's case, so the comparison has to be
    // exact.
    script.onModal<frmPW>(typePassword(QStringLiteral("secret 1")));
    script.expectMsgBox(QStringLiteral("Unsuccessful password entry."));
    start->cmdUtilities->click();
    EXPECT_EQ(qormod::Passed, 0);
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Check For Online Updates"));

    // Tried from another button than the first, to show that both go through the same gate and
    // that one refusal does not change the next.
    script.onModal<frmPW>(typePassword(QStringLiteral("nope")));
    script.expectMsgBox(QStringLiteral("Unsuccessful password entry."));
    start->cmdOverviews->click();
    EXPECT_EQ(qormod::Passed, 0);

    // The right one opens, and no gated button asks again in this run.
    script.onModal<frmPW>(typePassword(QStringLiteral("Secret 1")));
    script.onModal<frmUtilities>([](frmUtilities& d) { d.reject(); });
    start->cmdUtilities->click();
    // 1 records that the password was given; the gate reads this and does not ask again.
    EXPECT_EQ(qormod::Passed, 1);

    // No password dialog is scripted from here on, so these clicks have to get through without
    // one.
    start->cmdOverviews->click();
    // Checked with exists before instance is called, since instance would make the window if the
    // click had not.
    ASSERT_TRUE(frmOver::exists());
    EXPECT_FALSE(start->isVisible());
    // This button leaves the overviews and brings the start window back, which the gate's last
    // step needs.
    frmOver::instance()->cmdO(2)->click();
    EXPECT_TRUE(start->isVisible());
    qormod::Passed = 2; // back from a class with its own password
    script.onModal<frmUtilities>([](frmUtilities& d) { d.reject(); });
    start->cmdUtilities->click();
    EXPECT_TRUE(script.done());
}

// A school-wide master password: set through Utilities on one account, its PW= line put into
// the program folder's settings (with the settings command's routine); a teacher's first start
// copies them, and the gate asks the new teacher for that password.
TEST_F(StartWindow, AMasterPasswordInTheProgramFoldersSettingsHoldsForANewTeacher)
{
    qortest::DialogScript script;
    Start(script);
    // The outer handler scripts the inner dialog before it clicks the button that opens it, as
    // that click does not return until the inner dialog has closed.
    script.onModal<frmUtilities>([&script](frmUtilities& u) {
        script.onModal<frmPword>([](frmPword& d) {
            QTest::keyClicks(d.txtNewPW1, QStringLiteral("RayBo26"));
            QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        });
        QTest::mouseClick(u.cmdPW, Qt::LeftButton);
        // Ends the modal run of Utilities; without it the click on the start window's button would
        // never come back.
        QTest::mouseClick(u.cmdExit, Qt::LeftButton);
    });
    frmstart::instance()->cmdUtilities->click();
    ASSERT_TRUE(script.done());
    QString line;
    // Lines in the settings end in a carriage return only, so that is what the file is split at.
    for (const QByteArray& l : qortest::readAll(settingsFile()).split('\r'))
        if (l.startsWith("PW="))
            line = QString::fromLatin1(l);
    // The line names its hash method, so it is the stored form and not the password itself that is
    // carried to the other settings file.
    ASSERT_TRUE(line.startsWith(QStringLiteral("PW=pbkdf2-sha256$"))) << line.toStdString();
    sb.write(QStringLiteral("Qor.ini"), Settings());
    // An empty error text means that the line was written. Only the PW line is put into otherwise
    // plain settings, so whatever the gate asks for later can come from nowhere else.
    ASSERT_EQ(qormod::SetQorIniSetting(platform::FolderItem(sb.programPath() + QStringLiteral("/Qor.ini")), line, QString())
                  .error,
              QString());

    // A teacher's first start: no settings of their own yet.
    delete frmstart::instance();
    // Windows that asked to be deleted later are normally removed by the event loop. No loop runs
    // here, so their deletion is forced; otherwise they would live on into the second start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without a settings folder of their own, the next start counts as a first one and copies the
    // program folder's files.
    ASSERT_TRUE(QDir(settingsFolder()).removeRecursively());
    // The globals of both modules outlive the window. Clearing them makes the second start behave
    // like a new process, so the password cannot be left over in memory.
    qormod::ResetState();
    update::SUGlobals() = {};
    script.expectMsgBox(kNoDictionary, true);
    frmstart* start = qortest::ShowStartWindow();
    // The hash must arrive unchanged: a single different character and the right password would be
    // refused.
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains(line.toLatin1() + '\r'));
    const auto type = [](const char* typed) {
        return [typed](frmPW& d) {
            QTest::keyClicks(d.textPW, QString::fromLatin1(typed));
            d.cmdOK->click();
        };
    };
    // The same letters in lower case are refused, so the copied hash is really compared and the
    // gate is not merely open.
    script.onModal<frmPW>(type("raybo26"));
    script.expectMsgBox(QStringLiteral("Unsuccessful password entry."));
    start->cmdUtilities->click();
    EXPECT_EQ(qormod::Passed, 0);
    script.onModal<frmPW>(type("RayBo26"));
    script.onModal<frmUtilities>([](frmUtilities& d) { d.reject(); });
    start->cmdUtilities->click();
    EXPECT_EQ(qormod::Passed, 1);
    EXPECT_TRUE(script.done());
}

// With a master password set, neither the about box nor the update window asks for it. Passed is
// still 0 at the end, which shows that no gate was gone through on the way.
TEST_F(StartWindow, AboutNeedsNoPassword)
{
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(QString(), 0, qormod::HashPassword(QStringLiteral("pw"))));
    // A caption left by a failed check; the click on About must put the usual one back, as the
    // gated buttons do.
    start->cmdUpdates->setText(QStringLiteral("Unable to check for updates"));
    script.onModal<frmExcalibur>([](frmExcalibur& d) { d.CMDOK->click(); });
    start->cmdAbout->click();
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Check For Online Updates"));
    // The update window opens in its program mode, whatever mode was left before.
    qormod::anon = 2;
    // The mode is looked at inside the handler, while the window is open, because that is when it
    // matters; before the click it was 2.
    script.onModal<SelfUpdater>([](SelfUpdater& d) {
        EXPECT_EQ(qormod::anon, 0);
        d.reject();
    });
    start->cmdUpdates->click();
    EXPECT_EQ(qormod::Passed, 0);
}

// Opening the comment bases starts the topic arrays afresh at 20, fills in the comments path and
// hides the start window until the manager is left.
TEST_F(StartWindow, CommentBasesResetsTheTopicArraysAndReplacesTheStartWindow)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->show();
    // Makes the leftovers of earlier work in the same run: arrays grown to 30. Without them the
    // checks for 20 would also pass if the click reset nothing.
    qormod::TopicCountMax = 30;
    qormod::Stopic.redim(30);
    qormod::STOPICPRINT.redim(30);

    start->cmdCBase->click();
    EXPECT_EQ(qormod::TopicCountMax, 20);
    EXPECT_EQ(qormod::Stopic.ubound(), 20);
    EXPECT_EQ(qormod::StopicFile.ubound(), 20);
    EXPECT_EQ(qormod::STOPICPRINT.ubound(), 20);
    ASSERT_TRUE(frmCB1::exists());
    EXPECT_TRUE(frmCB1::instance()->isVisible());
    // The two windows take turns; the start window is hidden, not deleted, since the same pointer
    // is used again below.
    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(qormod::CommentsPath, sb.programPath() + QStringLiteral("/Comments"));

    // Leaving the manager brings the start window back.
    frmCB1::instance()->cmdExit->click();
    EXPECT_TRUE(start->isVisible());
}

// A class chosen earlier must not be carried into a new visit to the reports. The topic count,
// raised to 25 here, goes back to 20 as it does for the comment bases.
TEST_F(StartWindow, StudentReportsEmptiesTheDefaultClass)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    start->show();
    qormod::DefaultClass = QStringLiteral("Div 3");
    qormod::TopicCountMax = 25;
    start->cmdReports->click();
    EXPECT_TRUE(qormod::DefaultClass.isEmpty());
    EXPECT_EQ(qormod::TopicCountMax, 20);
    EXPECT_FALSE(start->isVisible());
}

// ---- Quitting

TEST_F(StartWindow, QuitButtonSavesTheSettingsAndRemovesTheVersionsList)
{
    // The quit button does three things the checks take in turn: it asks for a quit with exit code
    // 0, writes the settings and deletes the list of versions. The menu command in the next test
    // leaves the last one out.
    qortest::DialogScript script;
    frmstart* start = Start(script);
    sb.write(QStringLiteral("MACversions.txt"), "QOR4UPD 1.2.3");
    // Changed in memory only, so finding the name in the file afterwards proves that the quit
    // wrote the settings.
    qormod::QorProfile->MailName = QStringLiteral("Ms Teacher");
    start->cmdQuit->click();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(app::QuitCode(), 0);
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rName=Ms Teacher\r"));
    EXPECT_FALSE(sb.exists(QStringLiteral("MACversions.txt")));
}

// The menu's quit saves as the button does but does not touch the downloaded list, so the two ways
// out differ in that one file.
TEST_F(StartWindow, QuitCommandSavesButKeepsTheVersionsList)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    sb.write(QStringLiteral("MACversions.txt"), "QOR4UPD 1.2.3");
    qormod::QorProfile->MailName = QStringLiteral("Mr Teacher");
    start->FileQuit()->trigger();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rName=Mr Teacher\r"));
    EXPECT_TRUE(sb.exists(QStringLiteral("MACversions.txt")));
}

// The first start's page set-up: QUIT at a paper other than Letter or Legal leaves the
// settings without a set-up, so the next start asks again.
TEST_F(StartWindow, QuitAtAnUnsupportedPaperKeepsNoSetUpAndTheNextStartAsksAgain)
{
    // Both runs begin with this notice, so its text is kept once.
    const QString notice = QStringLiteral("Quorlane needs your Page Setup information");
    const QByteArray shipped = qortest::readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini"));
    // The double equals sign is a set-up with no value. The test rests on the shipped settings
    // having none, as that is what makes the start ask for one.
    ASSERT_TRUE(shipped.contains("\rSetup String==\r"));
    {
        // The block ends the first run's script before the second run makes its own, so each start
        // is measured against its own messages.
        qortest::DialogScript script;
        // The steps follow the dialogs in order: the notice, the page set-up answered with A4,
        // then the refusal of that paper, answered with Cancel.
        script.expectMsgBox(notice, true)
            .answerPageSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()))
            .expectMessageDialog(QStringLiteral("There is a problem with your printer settings."),
                                 platform::MessageDialog::Button::Cancel, true);
        Start(script, shipped);
        EXPECT_TRUE(script.done());
    }
    const QByteArray ini = qortest::readAll(settingsFile());
    // The answer was A4, but the paper size in the file is still Letter, and all three set-up
    // lines are still without a value.
    EXPECT_TRUE(ini.contains("\rPaper Size=Letter\r"));
    for (const char* line : {"\rCBSetup String==\r", "\rSetup String==\r", "\rOVSetup String==\r"})
        EXPECT_TRUE(ini.contains(line)) << line;

    // A new run of the program.
    TearDown();
    // Ends the first run and prepares the next within one test. Googletest calls TearDown once
    // more after the body, and that call belongs to this SetUp.
    SetUp();
    qortest::DialogScript script;
    script.expectMsgBox(notice, true)
        .answerPageSetup(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()))
        .expectMsgBox(kNoDictionary, true);
    qortest::ShowStartWindow();
    EXPECT_TRUE(script.done());
    // Letter is 8.5 by 11 inches; at 72 points to the inch that is 612 by 792, the two numbers
    // stored with the set-up.
    EXPECT_TRUE(qortest::readAll(settingsFile()).contains("\rSetup String==Quorlane page setup 1^paper 612 792^"));
}

TEST_F(StartWindow, ClosingTheStartWindowQuitsWithoutSaving)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // Read after the start and not taken from what the test passed in, so that anything the start
    // itself writes does not count as a change made by closing.
    const QByteArray before = qortest::readAll(settingsFile());
    // The change is in the profile, where the quit button would have saved it; closing the window
    // must drop it.
    qormod::QorProfile->MailName = QStringLiteral("Not saved");
    start->show();
    start->close();
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(qortest::readAll(settingsFile()), before);
}

// ---- Menu bars

struct MenuEntry {
    const char* name;
    // An empty text stands for a separator, which ExpectMenu then checks for in place of a
    // caption.
    const char* text;
    QKeySequence shortcut;
};

// The Edit menu is the same in two of the bars, so its expected items are written once. The order
// counts, as they are compared position by position.
const MenuEntry kEditMenu[] = {
    {"EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"UntitledMenu1", "", QKeySequence()},
    {"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
    {"EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
    {"EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
    {"EditClear", "&Delete", QKeySequence()},
    {"UntitledMenu0", "", QKeySequence()},
    {"EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
};

// Compares one menu with its expected name, title and items. An ASSERT that fails here returns
// from this helper only; the test that called it carries on with its next menu.
void ExpectMenu(QMenu* menu, const char* name, const char* text, const QList<MenuEntry>& items)
{
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(menu->title(), QString::fromLatin1(text));
    const QList<QAction*> actions = menu->actions();
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(actions.size(), items.size()) << name;
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(items[i].name));
        if (QString::fromLatin1(items[i].text).isEmpty())
            EXPECT_TRUE(actions[i]->isSeparator()) << items[i].name;
        else
            EXPECT_EQ(actions[i]->text(), QString::fromLatin1(items[i].text));
        // Checked for separators as well: they are listed with an empty key sequence, which equals
        // the shortcut of an action that has none.
        EXPECT_EQ(actions[i]->shortcut(), items[i].shortcut) << items[i].name;
    }
}

TEST(MenuBars, TreesOfTheThreeBars)
{
    const QList<MenuEntry> edit(std::begin(kEditMenu), std::end(kEditMenu));
    const QList<QMenu*> bar1 = MenuBar1::instance().Menus();
    // Asserted because the menus are then taken by index; the same goes for the other two bars.
    ASSERT_EQ(bar1.size(), 3);
    ExpectMenu(bar1[0], "FileMenu", "&File", {{"FileQuit", "E&xit", QKeySequence()}});
    ExpectMenu(bar1[1], "EditMenu", "&Edit", edit);
    ExpectMenu(bar1[2], "mScreen", "Screen",
               {{"FileScreenResolution", "Change Screen Resolution", QKeySequence()},
                {"FileRestoreScreen", "Restore Default Screen Resolution", QKeySequence(Qt::CTRL | Qt::Key_W)}});
    // The role tells Qt which item quits the program, so a platform with an application menu can
    // place it there.
    EXPECT_EQ(bar1[0]->actions()[0]->menuRole(), QAction::QuitRole);

    const QList<QMenu*> bar2 = MenuBar2::instance().Menus();
    ASSERT_EQ(bar2.size(), 1);
    ExpectMenu(bar2[0], "EditMenu", "&Edit", edit);

    const QList<QMenu*> help = MenuBarHelp::instance().Menus();
    ASSERT_EQ(help.size(), 1);
    ExpectMenu(help[0], "FileMenu", "&File", {{"FileQuit", "E&xit", QKeySequence()}});

    // The addresses are compared, not the contents: each bar is a single object that all windows
    // share.
    EXPECT_EQ(&MenuBar2::instance(), &MenuBar2::instance());
}

TEST(MenuBars, WindowsShareOneBarAndTheEditItemsServeTheFocusedField)
{
    QMainWindow first;
    QMainWindow second;
    MenuBar2::instance().Install(first);
    MenuBar2::instance().Install(second);
    // Both windows give the same action object, so a state or shortcut changed for one window
    // holds for the other.
    EXPECT_EQ(FindMenuItem(first, QStringLiteral("EditCopy")), FindMenuItem(second, QStringLiteral("EditCopy")));

    auto* field = new QLineEdit(QStringLiteral("report text"), &first);
    first.setCentralWidget(field);
    first.show();
    // The Edit items act on the widget with the keyboard focus, and a field gets that only in the
    // active window. The assertion below makes sure of it before any item is triggered.
    QApplication::setActiveWindow(&first);
    field->setFocus();
    // Starts with nothing selected, so the selection seen afterwards can only come from the menu
    // item.
    field->deselect();
    ASSERT_EQ(QApplication::focusWidget(), field);
    FindMenuItem(first, QStringLiteral("EditSelectAll"))->trigger();
    EXPECT_EQ(field->selectedText(), QStringLiteral("report text"));
    // Works on the selection the item before it made: with the whole text selected, clearing
    // leaves the field empty.
    FindMenuItem(first, QStringLiteral("EditClear"))->trigger();
    EXPECT_TRUE(field->text().isEmpty());

    QWidget plain;
    // Two ways of not finding an item give the same exception: a widget without any bar, and a bar
    // that has no item of that name, as this one holds only the Edit menu.
    EXPECT_THROW(FindMenuItem(plain, QStringLiteral("EditCopy")), platform::NilObjectException);
    EXPECT_THROW(FindMenuItem(first, QStringLiteral("FileQuit")), platform::NilObjectException);
}

// A dialog has no place of its own for a menu bar. Installing one grows the dialog by the bar's
// height and moves its controls down by the same amount, so that none is covered.
TEST(MenuBars, ADialogsBarTakesTheTopStripAndItsControlsMoveDown)
{
    QDialog dialog;
    // A fixed size sets the minimum and the maximum alike, so both have to grow or the dialog
    // could not take its new height.
    dialog.setFixedSize(300, 200);
    auto* field = new QLineEdit(&dialog);
    // At the very top of the dialog, where the bar would lie over it if it were not moved.
    field->setGeometry(10, 0, 100, 20);
    MenuBar2::instance().Install(dialog);
    const int height = dialog.findChild<QMenuBar*>()->height();
    // With a bar of no height the checks below would pass without anything having moved.
    ASSERT_GT(height, 0);
    EXPECT_EQ(field->geometry(), QRect(10, height, 100, 20));
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200 + height));
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 200 + height));
    EXPECT_EQ(FindMenuItem(dialog, QStringLiteral("EditCopy")), MenuBar2::instance().Find(QStringLiteral("EditCopy")));
    // The command keys answer in the dialog.
    EXPECT_TRUE(dialog.actions().contains(MenuBar2::instance().Find(QStringLiteral("EditSelectAll"))));
}

// The Exit item of this bar closes the window and asks for a quit with exit code 0. It needs no
// start window and no settings, since none has been made here.
TEST(MenuBars, ExitOfTheClassFolderBarIsThePlainQuit)
{
    QMainWindow window;
    MenuBarHelp::instance().Install(window);
    window.show();
    ASSERT_TRUE(window.isVisible());
    FindMenuItem(window, QStringLiteral("FileQuit"))->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(app::QuitRequested());
    EXPECT_EQ(app::QuitCode(), 0);
}

TEST_F(StartWindow, StartWindowMenus)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // The File menu exists but is not shown on this window, while the Edit and Screen menus can be
    // used.
    EXPECT_FALSE(start->FileMenu()->isVisible());
    EXPECT_TRUE(start->EditMenu()->isVisible());
    EXPECT_TRUE(start->mScreen()->isEnabled());
    EXPECT_TRUE(start->FileScreenResolution()->isEnabled());
    EXPECT_TRUE(start->FileRestoreScreen()->isEnabled());

    // Without display services (no X server here) the window says so and switches nothing.
    // It runs as the program runs it: Escape leaves it open, Cancel closes it.
    script.expectMsgBox(QStringLiteral("No displays found."));
    script.onModalRun<frmCaptureWindow>([](frmCaptureWindow& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quorlane - Change Screen Resolution"));
        EXPECT_EQ(d.size(), QSize(315, 217));
        // The list of monitors has one entry even when no display was found, and it cannot be
        // chosen, as the loop below shows.
        EXPECT_EQ(d.MonitorPop->count(), 1);
        // The element type is spelled out because the controls are of different classes, and the
        // compiler cannot find their common base by itself.
        for (QWidget* w : std::initializer_list<QWidget*>{d.CaptureButton, d.RefreshRatePop, d.ColorDepthPop, d.FadeCheck,
                                                          d.MonitorPop, d.ModePop})
            EXPECT_FALSE(w->isEnabled());
        EXPECT_TRUE(d.cmdCancel->isEnabled());
        EXPECT_TRUE(d.FadeCheck->isChecked());
        EXPECT_FALSE(d.FadeCheck->isVisible());
        // Escape goes once to the window and once to the button in it, as a key pressed in a child
        // can reach the window by another way. Neither may close it.
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.cmdCancel, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
        EXPECT_FALSE(d.isVisible());
    });
    start->FileScreenResolution()->trigger();
    // Cancel ends the window altogether. After a switch it is only hidden for a time, as a later
    // test shows.
    EXPECT_FALSE(frmCaptureWindow::exists());
    EXPECT_EQ(start->lblRestore->text(), QStringLiteral("(Press Ctrl+W to restore default screen resolution)"));
    // No switch has taken place, so the hint is made visible by hand; the restore command must
    // hide it even when there is nothing to restore.
    start->lblRestore->setVisible(true);
    start->FileRestoreScreen()->trigger();
    EXPECT_TRUE(start->lblRestore->isHidden());
}

// The whole round on a display of its own: choose a smaller mode, see it take hold, be refused a
// second one, and restore. The mode is read from the server each time and not from the program's
// own record.
TEST_F(StartWindow, TheScreenMenuSwitchesARealDisplayAndRestoresIt)
{
    qortest::XServer x;
    // Skipped and not failed where the server cannot run, with the reason given, as this says
    // nothing about the program.
    if (!x.running())
        GTEST_SKIP() << x.whyNot().toStdString();
    // Picks the current size out of the server's report: from "connected primary 1024x768" it
    // takes "1024x768". Without a match it gives an empty text, which equals none of the expected
    // modes.
    const auto shown = [&x] {
        return QRegularExpression(QStringLiteral("connected primary (\\d+x\\d+)")).match(x.xrandr()).captured(1);
    };
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // Noted before the switch, because the window's new height on the screen is worked out from
    // where it stood.
    const int top = start->y();
    script.onModal<frmCaptureWindow>([&](frmCaptureWindow& d) {
        EXPECT_EQ(d.MonitorPop->currentText(), QStringLiteral("Main Monitor"));
        // The display's mode is chosen at first, with its depth and rate.
        EXPECT_EQ(d.ModePop->currentText(), QStringLiteral("1024 x 768"));
        EXPECT_EQ(d.ColorDepthPop->currentText(), QStringLiteral("24 bit"));
        EXPECT_EQ(d.RefreshRatePop->currentText(), QStringLiteral("60 Hz"));
        d.ModePop->setCurrentIndex(d.ModePop->findText(QStringLiteral("800 x 600")));
        // Choosing a mode fills the lists of depths and rates again and selects the last entry of
        // each.
        EXPECT_EQ(d.ColorDepthPop->currentIndex(), d.ColorDepthPop->count() - 1);
        EXPECT_EQ(d.RefreshRatePop->currentIndex(), d.RefreshRatePop->count() - 1);
        d.CaptureButton->click();
        EXPECT_FALSE(d.isVisible());
        // Black for a moment, then back.
        EXPECT_TRUE(DisplayOverlord::Faded());
        // Waits inside the handler, while the window still exists, for the fade to end; the wait
        // also runs the timer that ends it.
        EXPECT_TRUE(QTest::qWaitFor([] { return !DisplayOverlord::Faded(); }, qortest::kPatienceMs));
    });
    start->FileScreenResolution()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("800x600"));
    EXPECT_FALSE(start->lblRestore->isHidden());
    // Half of the new width less half of the window's own, cut to a whole number: a window 700
    // wide would stand at 50.
    EXPECT_EQ(start->x(), int(800 / 2.0 - start->width() / 2.0)); // centred on the new width
    EXPECT_EQ(start->y(), std::min(top, 600 - start->frameGeometry().height())); // and whole on the screen

    // A second switch is refused; the hint stays while the first one holds.
    script.onModal<frmCaptureWindow>([](frmCaptureWindow& d) {
        // The first switch has not been undone, so this choice must be refused. The window stays
        // open after the refusal and has to be closed with Cancel.
        d.ModePop->setCurrentIndex(d.ModePop->findText(QStringLiteral("640 x 480")));
        d.CaptureButton->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdCancel->click();
    });
    script.expectMsgBox(QStringLiteral("DisplayOverlord.Capture Failed!"));
    start->FileScreenResolution()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("800x600"));
    EXPECT_FALSE(start->lblRestore->isHidden());

    start->FileRestoreScreen()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("1024x768"));
    EXPECT_TRUE(start->lblRestore->isHidden());
    // Checked apart from the mode: the record that a display is held must be cleared as well, or
    // the next switch would be refused.
    EXPECT_FALSE(DisplayOverlord::Captured());
}

// After a switch the window is centred on the new width at the height it had, unless its foot
// would then hang below the smaller screen: it rises just enough, but its top stays on the
// screen even when the window is taller than the screen.
TEST_F(StartWindow, AfterASwitchTheWindowRisesOnlyAsFarAsTheSmallerScreenNeeds)
{
    qortest::XServer x;
    if (!x.running())
        GTEST_SKIP() << x.whyNot().toStdString();
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // The frame's height counts and not only the window's, since the title bar has to fit on the
    // screen too.
    const int high = start->frameGeometry().height();
    // The table depends on this. Above 480 the window cannot fit the 640 x 480 mode, and 600 less
    // its height is below 120, so a window standing at 134 does have to rise in the 800 x 600
    // mode.
    ASSERT_GT(high, 480);
    // One switch: the mode's text in the list, the width it gives, where the window's top is
    // before it and where it must be after.
    struct Case {
        const char* mode;
        int width;
        int top;
        int expected;
    };
    // With a frame 500 high, the window may stand at 100 at most on the 600 screen: from 134 and
    // from 101 it rises to 100, while at 100 and at 5 it stays. On the 480 screen the same sum
    // gives -20, and 0 is used instead.
    const Case cases[] = {
        {"800 x 600", 800, 134, 600 - high},
        {"800 x 600", 800, 600 - high + 1, 600 - high},
        {"800 x 600", 800, 600 - high, 600 - high},
        {"800 x 600", 800, 5, 5},
        {"640 x 480", 640, 134, 0},
    };
    for (const Case& c : cases) {
        start->move(start->x(), c.top);
        // The window has to be where the case puts it; if it were moved elsewhere, the expected
        // height would be measured from the wrong place.
        ASSERT_EQ(start->y(), c.top);
        script.onModalRun<frmCaptureWindow>([&c](frmCaptureWindow& d) {
            d.ModePop->setCurrentIndex(d.ModePop->findText(QString::fromLatin1(c.mode)));
            d.CaptureButton->click();
            EXPECT_FALSE(d.isVisible()) << c.mode;
        });
        start->FileScreenResolution()->trigger();
        EXPECT_EQ(start->y(), c.expected) << c.mode << " from " << c.top;
        // The sideways place is checked only where the window is no wider than the screen.
        if (c.width >= start->frameGeometry().width()) {
            EXPECT_EQ(start->x(), int(c.width / 2.0 - start->width() / 2.0)) << c.mode;
        }
        // Needed in every round, as a further switch is refused while one still holds.
        start->FileRestoreScreen()->trigger();
        EXPECT_FALSE(DisplayOverlord::Captured());
    }
    EXPECT_TRUE(script.done());
}

// Through the window's own modal run, as the program shows it: after a switch the screen
// comes back from black, and Restore leaves it at full brightness, also when it comes before
// the fade back.
TEST_F(StartWindow, AfterASwitchTheScreenComesBackFromBlack)
{
    qortest::XServer x;
    if (!x.running())
        GTEST_SKIP() << x.whyNot().toStdString();
    const auto shown = [&x] {
        return QRegularExpression(QStringLiteral("connected primary (\\d+x\\d+)")).match(x.xrandr()).captured(1);
    };
    // Reads the brightness from the server's detailed report. If the line is not there the result
    // is 0, which never passes for full brightness.
    const auto brightness = [&x] {
        const QString verbose = x.xrandr({QStringLiteral("--verbose")});
        return QRegularExpression(QStringLiteral("Brightness: ([0-9.]+)")).match(verbose).captured(1).toDouble();
    };
    // The step both runs share: choose a mode, switch, and see the window hide itself.
    const auto select = [](frmCaptureWindow& d, const QString& mode) {
        d.ModePop->setCurrentIndex(d.ModePop->findText(mode));
        d.CaptureButton->click();
        EXPECT_FALSE(d.isVisible());
    };
    qortest::DialogScript script;
    frmstart* start = Start(script);

    script.onModalRun<frmCaptureWindow>([&](frmCaptureWindow& d) { select(d, QStringLiteral("800 x 600")); });
    start->FileScreenResolution()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("800x600"));
    // The window has left the screen but must still be there, because its timer is what brings the
    // brightness back.
    EXPECT_TRUE(frmCaptureWindow::exists()) << "hidden, not ended";
    // The fade back happens in later events, so the test polls the server while they run.
    // Comparing with exactly 1.0 works because the text "1.0" converts to that number without
    // rounding.
    EXPECT_TRUE(QTest::qWaitFor([&] { return brightness() == 1.0; }, qortest::kPatienceMs)) << brightness();
    start->FileRestoreScreen()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("1024x768"));
    EXPECT_EQ(brightness(), 1.0);

    // Here the restore comes from within the handler, before the window's modal run has ended and
    // so before its fade back has had a chance to start.
    script.onModalRun<frmCaptureWindow>([&](frmCaptureWindow& d) {
        select(d, QStringLiteral("640 x 480"));
        start->FileRestoreScreen()->trigger();
    });
    start->FileScreenResolution()->trigger();
    EXPECT_EQ(shown(), QStringLiteral("1024x768"));
    // Read at once, without waiting: the restore itself must bring the full brightness and not
    // leave that to the timer.
    EXPECT_EQ(brightness(), 1.0);
    EXPECT_FALSE(DisplayOverlord::Faded());
    // No fade is left to come: once any pending one has had its turn, the screen is as bright.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !frmCaptureWindow::exists() || !frmCaptureWindow::instance()->FadeInTimer->isActive(); },
        qortest::kPatienceMs));
    // Lets anything queued by the timer's last turn run before the brightness is read once more.
    QCoreApplication::processEvents();
    EXPECT_EQ(brightness(), 1.0);
    EXPECT_TRUE(script.done());
}

// The tutorials page and the maker's page open in the desktop's web browser. This machine
// can start none, so the teacher is told, with the address; where a browser takes the page (a
// text browser registered for http pages stands in) nothing is said.
TEST_F(StartWindow, APageNoBrowserCanShowIsToldWithItsAddress)
{
    qortest::DialogScript script;
    frmstart* start = Start(script);
    frmExcalibur* about = frmExcalibur::instance();
    // A button and the page it opens. The two buttons are in different windows but must give the
    // same message in the same way.
    struct Case {
        QPushButton* button;
        const char* path;
    };
    for (const Case& c : {Case{start->cmdTutorials, "/vt/qvt.htm"}, Case{about->cmdCRV, "/"}}) {
        const QString address = QStringLiteral("http://") + app::MakerHost() + QString::fromLatin1(c.path);
        // The address is part of the text, so the person can type it into a browser on another
        // machine.
        script.expectMsgBox(QStringLiteral("Quorlane could not start a web browser to show the page ") + address
                            + QStringLiteral(".  To see it, open that address in your web browser."));
        c.button->click();
        EXPECT_TRUE(script.done()) << c.path;

        // Noted after the failure's own message, so that the count can show whether the second
        // click adds another.
        const qsizetype told = script.messages().size();
        QTextBrowser browser;
        // Sends every http address the program opens to the text browser's setSource, which makes
        // the same click succeed.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "setSource");
        c.button->click();
        // Taken off before the browser goes out of scope at the end of the round, as the handler
        // refers to it. It also puts the next round back to having no browser.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        EXPECT_EQ(browser.source(), QUrl(address));
        EXPECT_EQ(script.messages().size(), told) << c.path;
    }
    // The about box was made by the test and not opened by a click, so the test closes it and has
    // its deletion done before the next test.
    about->CMDOK_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Application object, file types, pictures

class NumberedError : public platform::RuntimeException {
public:
    // Carries a number chosen by the test. The handler learns it through the ErrorNumber override,
    // which is why a plain exception would not do here.
    NumberedError(int n, const QString& message) : RuntimeException(message), number(n) {}
    int ErrorNumber() const override { return number; }
    int number;
};

// A number other than 0 is shown with its message. Number 0 is passed over in silence, so after
// two exceptions only one message has been counted.
TEST(App, UnhandledExceptionShowsTheNumberAndMessage)
{
    qortest::DialogScript script;
    script.expectMsgBox(QStringLiteral("Error: 5:  x went wrong"));
    app::UnhandledException(NumberedError(5, QStringLiteral("x went wrong")));
    app::UnhandledException(NumberedError(0, QStringLiteral("silent")));
    EXPECT_EQ(script.messages().size(), 1);
}

// Covers the registered names, the extensions of two types and the filter text made from them for
// a file dialog.
TEST(App, FileTypes)
{
    FileTypes::_Initialize();
    for (const char* name : {"Qor2Data", "text/plain", "quorlane", "selfupdater/downloadfile", "RTFfile"})
        EXPECT_TRUE(FileTypes::IsRegistered(QString::fromLatin1(name))) << name;
    EXPECT_EQ(FileTypes::RTFfile().MacType, QStringLiteral("RTF"));
    EXPECT_EQ(FileTypes::TextPlain().Extensions, QStringLiteral(".asc;.ascii;.text;.txt"));
    // Each extension appears in small and in capital letters, because on a file system that tells
    // them apart a single pattern would leave out half of the files.
    EXPECT_EQ(FileTypes::Filter({FileTypes::RTFfile()}), QStringLiteral("RTFfile (*.rtf *.RTF)"));
    // Several types become one entry: their names are joined by a semicolon and their patterns
    // follow each other in the same order.
    const QString both = FileTypes::Filter({FileTypes::RTFfile(), FileTypes::TextPlain()});
    EXPECT_TRUE(both.startsWith(QStringLiteral("RTFfile;text/plain (*.rtf *.RTF *.asc"))) << both.toStdString();

    EXPECT_FALSE(FileTypes::IsRegistered(QStringLiteral("Quorlane Email File")));
    // Building a filter also registers a type it has not met before. The result is not used; only
    // the registration is of interest, hence the checks before and after.
    FileTypes::Filter({{QStringLiteral("Quorlane Email File"), QStringLiteral(".QXQ4"), QString(), QString()}});
    EXPECT_TRUE(FileTypes::IsRegistered(QStringLiteral("Quorlane Email File")));
}

TEST(App, PicturesAreReadOnceAndSharedAndMayBeMissing)
{
    qortest::Sandbox sb;
    QFile::copy(QStringLiteral(QOR_PROGRAM_RESOURCES "/Graphics/Qor3Brick02.png"),
                sb.programPath() + QStringLiteral("/Graphics/Qor3Brick02.png"));
    // Makes sure that this one is not there, whatever the sandbox was filled with. If it is absent
    // already, the call does nothing.
    QFile::remove(sb.programPath() + QStringLiteral("/Graphics/Paste.png"));
    const QPixmap first = Qor3Brick02();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(328, 360));
    // Equal cache keys mean that both pixmaps share one image, so the second call did not read the
    // file again.
    EXPECT_EQ(Qor3Brick02().cacheKey(), first.cacheKey());
    // A picture that cannot be found gives a null pixmap and no exception, so a window can still
    // be built without it.
    EXPECT_TRUE(Paste().isNull());
    EXPECT_EQ(internetexplorerhand().shape(), Qt::PointingHandCursor);
}

// ---- About box

TEST(AboutBox, TextAndKeys)
{
    // The box is opened without a start window, so the version and the date it shows are put into
    // the globals by hand.
    qormod::ResetState();
    qormod::version = QStringLiteral("4.9.6");
    qormod::Qordate = QStringLiteral("2025-03-07");
    frmExcalibur* about = frmExcalibur::instance();
    about->show();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Quorlane 4"));
    const QStringList lines = about->Statictext1->text().split(QLatin1Char('\n'));
    // Asserted since the lines are then taken by index; the empty ones at 3 and 5 separate the
    // parts of the text.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("Version 4.9.6 for Linux, 2025-03-07"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Check for upgrades at ")));
    EXPECT_TRUE(lines[5].isEmpty());

    // Neither of the two keys may close the box, though a default button would answer them. Escape
    // does close it.
    QTest::keyClick(about, Qt::Key_Return);
    QTest::keyClick(about, Qt::Key_Enter);
    EXPECT_TRUE(about->isVisible());
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    // Deletes the closed box now. Otherwise instance could return it again, with the text made
    // from the old version.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new opening starts afresh, also with empty values.
    qormod::version.clear();
    frmExcalibur* again = frmExcalibur::instance();
    // An empty version leaves the two spaces around it in the text, and the rest of the line is
    // unchanged.
    EXPECT_EQ(again->Statictext1->text().split(QLatin1Char('\n'))[2], QStringLiteral("Version  for Linux, 2025-03-07"));
    again->CMDOK_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- District PSR notice

class PSRNotice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The notice needs only the program folder, so the fixture sets the path, with its slash
        // at the end as the start gives it, and makes no start window.
        qormod::ResetState();
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
    }
    // Deletes the closed notice after each test, so the next one gets a new window with its box
    // not ticked.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    qortest::Sandbox sb;
};

// Closing the notice without the tick must leave no marker, as it would keep the notice from
// coming again. Return does not close it either.
TEST_F(PSRNotice, ContinueWithoutTickWritesNothing)
{
    frmFenmarkPSRWarning* notice = frmFenmarkPSRWarning::instance();
    notice->show();
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Quorlane - Important Note"));
    EXPECT_TRUE(notice->txt1->toPlainText().endsWith(QStringLiteral("\n\nIt is recommended that these be checked now.")));
    QTest::keyClick(notice, Qt::Key_Return);
    EXPECT_TRUE(notice->isVisible());
    notice->cmdContinue->click();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(sb.exists(QStringLiteral("PSRwarning.txt")));
}

TEST_F(PSRNotice, TickedContinueAndEscapeWriteTheMarkerOnce)
{
    // Two ways out of the window, the button and Escape, have to save the tick alike.
    for (bool byEscape : {false, true}) {
        // Removes the marker of the round before, so that each way out has to write its own.
        QFile::remove(sb.programPath() + QStringLiteral("/PSRwarning.txt"));
        frmFenmarkPSRWarning* notice = frmFenmarkPSRWarning::instance();
        notice->show();
        EXPECT_FALSE(notice->chkHide->isChecked());
        notice->chkHide->click();
        if (byEscape)
            QTest::keyClick(notice, Qt::Key_Escape);
        else
            notice->cmdContinue->click();
        EXPECT_FALSE(notice->isVisible());
        EXPECT_EQ(sb.read(QStringLiteral("PSRwarning.txt")),
                  QByteArray("This is a marker file to suppress the Fenmark PSR message (version 4.9.6)\r"));
        // Without this the second round could meet the window of the first, with its box still
        // ticked, and the click would clear the tick.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An existing marker is left as it is.
    sb.write(QStringLiteral("psrwarning.TXT"), "made by hand");
    // The loop's last marker is removed, which leaves only the one with a different spelling. It
    // must be recognised in spite of its capitals, so no second file is written and its content
    // stays.
    QFile::remove(sb.programPath() + QStringLiteral("/PSRwarning.txt"));
    frmFenmarkPSRWarning* notice = frmFenmarkPSRWarning::instance();
    notice->chkHide->setChecked(true);
    notice->cmdContinue_Action();
    EXPECT_EQ(sb.read(QStringLiteral("psrwarning.TXT")), QByteArray("made by hand"));
    EXPECT_FALSE(sb.exists(QStringLiteral("PSRwarning.txt")));
}

} // namespace

// ---- The update check at start-up, against a stand-in update host

TEST_F(StartWindow, TheStartUpCheckOffersANewerVersionAndSaysWhenItIsMandatory)
{
    // The program's version is far below 99.0.0, so the check finds an update. The words after the
    // file name decide the rest: "** mandatory" brings a message on top of the changed caption.
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 99.0.0 u.zip Fixes printing. ** mandatory\r");
    // An updater is already installed and the list has no line for one, so the updater step has
    // nothing to do and adds no message.
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(),
                            {QStringLiteral("A MANDATORY update to version 99.0.0 is available.  Please download it now "
                                            "and update your Quorlane program.")});
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
    EXPECT_TRUE(start->cmdUpdates->font().bold());
}

// An administrator points the installation at another update host (and key) in Update.ini in
// the program folder; the start-up check then asks that host.
TEST_F(StartWindow, TheUpdateHostAndKeyComeFromUpdateIniInTheProgramFolder)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 99.0.0 u.zip Fixes printing.\r");
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    // The test host's address and key are in the settings at this point. They are copied before
    // the next lines replace them, as they are what goes into Update.ini.
    const QString hostURL = update::UpdateSettings().Host;
    const QString key = update::UpdateSettings().SigningKey;
    update::UpdateSettings().Host = QStringLiteral("https://127.0.0.1:9"); // the program's own: nothing answers
    update::UpdateSettings().SigningKey = update::UpdateHost().SigningKey;
    sb.write(QStringLiteral("Update.ini"), ("[Update]\r\nHost=" + hostURL + "\r\nSigningKey=" + key + "\r\n").toUtf8());
    qortest::DialogScript script;
    frmstart* start = Start(script);
    // The offer can only have come from the host in the file, because nothing answers at the one
    // that was set before the start.
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
    EXPECT_EQ(update::UpdateSettings().Host, hostURL);
    EXPECT_EQ(update::UpdateSettings().SigningKey, key);
}

TEST_F(StartWindow, WithoutTheUpdateHostTheButtonSaysSoAndTheUpdaterStepIsSkipped)
{
    // The tests' update host is a closed port; the updater is missing, yet nothing is fetched.
    qortest::DialogScript script;
    frmstart* start = Start(script);
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Unable to check for updates"));
    // An absent updater would otherwise be fetched, as the updater's cases show for one without a
    // recorded version; with no list there is nothing to go by.
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.app")));
}

// Update.ini names a plain http host: the start-up asks it for nothing that carries no
// signature, though it holds the list and the logo, and says who can mend the setting.
TEST_F(StartWindow, APlainUpdateHostIsNotAskedForTheListOrTheLogo)
{
    // Made without the Https scheme, so it serves plain http.
    qortest::UpdateHost plain;
    ASSERT_TRUE(plain.running());
    // Both files are there to be had, so their absence after the start shows that they were not
    // fetched, and not that the host lacked them.
    plain.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 99.0.0 u.zip\r");
    plain.publish(QStringLiteral("FenmarkSD3a.pct"), "logo");
    // Kept before the setting is replaced, since both Update.ini and the expected messages need
    // it.
    const QString host = update::UpdateSettings().Host;
    update::UpdateSettings().Host = QStringLiteral("https://127.0.0.1:9");
    sb.write(QStringLiteral("Update.ini"), ("[Update]\r\nHost=" + host + "\r\n").toUtf8());
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    // Builds the refusal for one kind of file. The file's description occurs twice in the sentence
    // and the host once, so the two messages differ only in that description.
    const auto refused = [&host](const QString& file) {
        return QStringLiteral("Quorlane did not download the ") + file
               + QStringLiteral(", because the update host named in Update.ini, ") + host
               + QStringLiteral(", is not a secure (https) address, and nothing else shows that the ") + file
               + QStringLiteral(" is genuine.  Please ask whoever looks after Quorlane at your school to name an https "
                                "host in Update.ini.");
    };
    qortest::DialogScript script;
    frmstart* start = Start(script, Settings(QStringLiteral("fenmark")),
                            {refused(QStringLiteral("list of updates")), refused(QStringLiteral("new Fenmark logo file"))});
    EXPECT_TRUE(script.done());
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Unable to check for updates"));
    EXPECT_FALSE(sb.exists(QStringLiteral("MACversions.txt")));
    EXPECT_FALSE(sb.exists(QStringLiteral("Graphics/FenmarkSD3a.pct")));
    // Without the newer logo the start falls back to the older one's name, so reports still have a
    // logo to ask for.
    EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3.pct"));
}

TEST_F(StartWindow, AMissingFenmarkLogoIsFetchedOrTheOlderOneUsed)
{
    {
        // The host lives only as long as this block. Nothing answers afterwards, which is what
        // makes the last start's download fail.
        qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
        host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 0.0.1 u.zip\r");
        host.publish(QStringLiteral("FenmarkSD3a.pct"), "logo");
        sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
        qortest::DialogScript script;
        Start(script, Settings(QStringLiteral("fenmark")),
              {QStringLiteral("Quorlane has downloaded the new Fenmark logo file for use on 2009-2010 reports.")});
        EXPECT_EQ(sb.read(QStringLiteral("Graphics/FenmarkSD3a.pct")), "logo");
        EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3a.pct"));
    }
    // Takes the fetched logo away again, so the later starts find it absent once more.
    sb.program().Child(QStringLiteral("Graphics")).Child(QStringLiteral("FenmarkSD3a.pct")).Delete();
    delete frmstart::instance();
    // Back at the start window in the same run: the host is not asked again.
    {
        // The expected messages include none about the logo: one attempt was made in this run, and
        // the newer name stays in force although the file is gone.
        qortest::DialogScript again;
        again.expectMsgBox(kNoDictionary, true);
        frmstart::instance();
        EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3a.pct"));
    }
    delete frmstart::instance();
    // The next run of the program tries again.
    update::SUGlobals() = {};
    // With the update globals cleared above, this counts as a new run. It tries to fetch the logo,
    // fails, says so and turns to the older one.
    qortest::DialogScript script;
    Start(script, Settings(QStringLiteral("fenmark")),
          {QStringLiteral("Quorlane was unable to download the new Fenmark logo file.  To correct this, "
                          "connect this computer to the internet and run Quorlane again.")});
    EXPECT_EQ(qormod::FenmarkLogo, QStringLiteral("FenmarkSD3.pct"));
    EXPECT_FALSE(sb.exists(QStringLiteral("Graphics/FenmarkSD3a.pct")));
}

// The update host holds its answer until the test releases it: the teacher uses the window
// meanwhile, and the check's caption and message come after the answer.
TEST_F(StartWindow, TheButtonsServeTheTeacherWhileTheUpdateHostHoldsItsAnswer)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    host.publish(versions, "QOR4OSX 99.0.0 u.zip Fixes printing. ** mandatory\r");
    // The request will arrive and stay unanswered until the release below, so everything checked
    // in between happens during the wait.
    host.hold(versions);
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    int utilitiesShown = 0;
    // The order is part of the test: the dictionary's message, then Utilities opened by the click,
    // and the update's message only after the answer.
    script.expectMsgBox(kNoDictionary, true)
        .onModal<frmUtilities>([&utilitiesShown](frmUtilities& d) {
            ++utilitiesShown;
            d.reject();
        })
        .expectMsgBox(QStringLiteral("A MANDATORY update to version 99.0.0 is available.  Please download it now and "
                                     "update your Quorlane program."));
    frmstart* start = frmstart::instance();
    start->show();
    const QList<QPushButton*> buttons = {start->cmdCBase, start->cmdReports, start->cmdOverviews, start->cmdUpdates,
                                         start->cmdTutorials, start->cmdUtilities, start->cmdAbout};
    // Both conditions are needed: the host has received the request and the window has finished
    // setting up its buttons. Either alone could come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start->cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    for (QPushButton* button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_EQ(start->lblversion->text(), QStringLiteral("v") + app::ShortVersion() + QStringLiteral(" for Linux"));
    // Still pending although the buttons work, so the check goes on beside the window and not
    // ahead of it.
    EXPECT_TRUE(start->StartUpPending());

    // A click works while the answer is held.
    QTest::mouseClick(start->cmdUtilities, Qt::LeftButton);
    EXPECT_EQ(utilitiesShown, 1);
    // The click put back the usual caption. The later check of this text shows that the answer,
    // when it comes, replaces it.
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Check For Online Updates"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_FALSE(sb.exists(versions));

    host.release(versions);
    // The start-up is over only when the answer has been dealt with, so the file, the caption and
    // the message can be checked together after this.
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->StartUpPending(); }, qortest::kPatienceMs));
    EXPECT_TRUE(sb.exists(versions));
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
    EXPECT_TRUE(start->cmdUpdates->font().bold());
    EXPECT_TRUE(script.done());
}

// The update window opened while the start-up's check waits on the host takes that check's
// answer: the host is asked for the list once, and the check still reads it after the window.
TEST_F(StartWindow, TheUpdateWindowOpenedBeforeTheStartUpsAnswerTakesThatAnswer)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    host.publish(versions, "QOR4OSX 99.0.0 u.zip Fixes printing.\r");
    host.hold(versions);
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    QString offered;
    script.expectMsgBox(kNoDictionary, true).onModalRun<SelfUpdater>([&](SelfUpdater& d) {
        // The answer comes once the window has opened.
        QTimer::singleShot(0, &d, [&host, versions] { host.release(versions); });
        // The button changes to Close when the window has its result. The wait also runs the timer
        // set just above, so the answer is let go only when the window is open.
        EXPECT_TRUE(QTest::qWaitFor([&d] { return d.StopButton->text() == QStringLiteral("Close"); }, qortest::kPatienceMs));
        // Copied while the window is open, because the label may go with the window once it is
        // closed.
        offered = d.StatusLabel->text();
        d.StopButton->click();
    });
    frmstart* start = frmstart::instance();
    start->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start->cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    // Comes back only after the update window has closed, as the click runs it modally; offered is
    // filled by then.
    QTest::mouseClick(start->cmdUpdates, Qt::LeftButton);
    EXPECT_EQ(offered, QStringLiteral("An update to version 99.0.0 is available."));
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->StartUpPending(); }, qortest::kPatienceMs));
    // One request in all: the window used the answer already on its way and did not ask the host
    // again.
    EXPECT_EQ(host.requests(versions), 1);
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages().size(), 1);
}

// The dictionary download opened from Utilities while the start-up's check waits shares its
// list; the check still reads the program's line from it, not the dictionary's.
TEST_F(StartWindow, TheDictionaryDownloadOpenedBeforeTheStartUpsAnswerLeavesTheCheckThePrograms)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    // The dictionary's line stands first and offers 99.0.0, while the program's offers only 0.0.1.
    // A check that read the wrong line would therefore announce an update. The dictionary itself
    // is not published, so its download fails.
    host.publish(versions, "DICT 99.0.0 dictionary\rQOR4OSX 0.0.1 u.zip\r");
    host.hold(versions);
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true)
        .onModalRun<frmUtilities>([](frmUtilities& d) { d.cmdDict->click(); })
        .onModalRun<SelfUpdater>([&](SelfUpdater& d) {
            // Released from the event loop of the opened window, so the download is already
            // waiting on the shared list when the answer arrives.
            QTimer::singleShot(0, &d, [&host, versions] { host.release(versions); });
            EXPECT_TRUE(QTest::qWaitFor([&d] { return d.StopButton->text() == QStringLiteral("Close"); }, qortest::kPatienceMs));
            d.StopButton->click();
        })
        .expectMsgBox(QStringLiteral("Quorlane was unable to download the dictionary file."), true);
    frmstart* start = frmstart::instance();
    start->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start->cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    // One click leads through both windows: the handler for Utilities opens the download, and each
    // closes before the call returns.
    QTest::mouseClick(start->cmdUtilities, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->StartUpPending(); }, qortest::kPatienceMs));
    EXPECT_EQ(host.requests(versions), 1);
    // The dictionary was really asked for, so the message about it comes from a failed download
    // and not from one that was never tried.
    EXPECT_EQ(host.requests(QStringLiteral("dictionary")), 1);
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Check For Online Updates"));
    EXPECT_TRUE(script.done());
}

namespace {

// The script of a teacher in Utilities when the start-up check's held answer is let go: once
// the check has it, she downloads the dictionary, which fails, and closes the download.
qortest::DialogScript& DownloadTheDictionaryOnceAnswered(qortest::DialogScript& script, qortest::UpdateHost& host,
                                                        const QString& versions, frmstart*& start)
{
    // Returns the script so that a caller can add further messages after these. The handlers hold
    // references to the host, the name and the window pointer, so all of them must outlive the
    // script's run; the pointer may still be null now and is set before the first handler runs.
    return script.expectMsgBox(kNoDictionary, true)
        .onModalRun<frmUtilities>([&](frmUtilities& d) {
            host.release(versions);
            // The request has ended, so the check has its list before the download begins. That
            // order sets this case apart from the ones where the two share a single request.
            EXPECT_TRUE(QTest::qWaitFor([&start] { return !start->OnlineGetRunning(); }, qortest::kPatienceMs));
            d.cmdDict->click();
        })
        .onModalRun<SelfUpdater>([&](SelfUpdater& d) {
            EXPECT_TRUE(QTest::qWaitFor([&d] { return d.StopButton->text() == QStringLiteral("Close"); }, qortest::kPatienceMs));
            d.StopButton->click();
        })
        .expectMsgBox(QStringLiteral("Quorlane was unable to download the dictionary file."), true);
}

// Shows the start window and, once its check has asked for versions, opens Utilities; returns
// when the start-up is done.
void OpenUtilitiesOnceAsked(frmstart& start, qortest::UpdateHost& host, const QString& versions)
{
    // The assertions end only this helper, so its callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop with it.
    start.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start.cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    QTest::mouseClick(start.cmdUtilities, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&start] { return !start.StartUpPending(); }, qortest::kPatienceMs));
}

} // namespace

// The start-up's answer comes while Utilities is open, and a dictionary download opened then
// fetches the list itself and removes it on closing: the check shows what its own get brought.
TEST_F(StartWindow, AListRemovedByAWindowOpenedAfterTheAnswerLeavesTheCheckItsAnswer)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    host.publish(versions, "DICT 99.0.0 dictionary\rQOR4OSX 99.0.0 u.zip\r");
    host.hold(versions);
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "installed");
    qortest::writeFile(settingsFile(), Settings());
    // Declared before the script, which keeps a reference to it; the window is made only
    // afterwards, so that its messages find the script ready.
    frmstart* start = nullptr;
    qortest::DialogScript script;
    DownloadTheDictionaryOnceAnswered(script, host, versions, start);
    start = frmstart::instance();
    ASSERT_NO_FATAL_FAILURE(OpenUtilitiesOnceAsked(*start, host, versions));
    // The start-up asked once and the download, opened after that answer, asked once more.
    EXPECT_EQ(host.requests(versions), 2);
    // The download has removed the file by now, so the caption has to come from the answer the
    // check kept for itself.
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("An update to version 99.0.0 is available - Click here"));
    EXPECT_TRUE(script.done());
}

// The same with a newer updater on offer: the updater step takes the list the check's get
// brought, which the dictionary download removed meanwhile, and replaces the updater.
TEST_F(StartWindow, AListRemovedByAWindowOpenedAfterTheAnswerLeavesTheUpdaterStepItsList)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    // Nothing newer for the program, but the updater goes from 1.0.0 to 9.0.0, so the list is
    // needed by the updater step and not by the caption.
    host.publish(versions, "DICT 99.0.0 dictionary\rQOR4OSX 0.0.1 u.zip\rQOR4UPD 9.0.0\r");
    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\n"}}), true);
    host.hold(versions);
    sb.write(QStringLiteral("Qor4Updater.app/Contents/Info.plist"), "updater");
    qortest::writeFile(settingsFolder() + QStringLiteral("/Qor4Updater.ini"), "Version: 1.0.0\r");
    qortest::writeFile(settingsFile(), Settings());
    frmstart* start = nullptr;
    qortest::DialogScript script;
    // Added to the shared steps: the updater's message comes after both windows have closed.
    DownloadTheDictionaryOnceAnswered(script, host, versions, start)
        .expectMsgBox(QStringLiteral("Quorlane has downloaded  a new updater file."));
    start = frmstart::instance();
    ASSERT_NO_FATAL_FAILURE(OpenUtilitiesOnceAsked(*start, host, versions));
    EXPECT_EQ(host.requests(versions), 2);
    EXPECT_TRUE(script.done());
    // The old updater's file is gone and the new one's is there, so the step was carried through
    // although the list's file had been removed.
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.app/Contents/Info.plist")));
    EXPECT_TRUE(sb.exists(QStringLiteral("Qor4Updater.app/Qor4Updater")));
    EXPECT_EQ(update::InstalledUpdaterVersion(), QStringLiteral("9.0.0"));
}

// The start-up's check got no list: the update window opened meanwhile asks once more itself.
TEST_F(StartWindow, TheUpdateWindowAsksAgainWhereTheStartUpsCheckGotNoList)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    // The host answers, but with an error, so there is no list for the window to share when the
    // answer is released.
    host.answerStatus(versions, 404);
    host.hold(versions);
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true)
        .onModalRun<SelfUpdater>([&](SelfUpdater& d) {
            QTimer::singleShot(0, &d, [&host, versions] { host.release(versions); });
            EXPECT_TRUE(QTest::qWaitFor([&d] { return d.StopButton->text() == QStringLiteral("Close"); }, qortest::kPatienceMs));
            d.StopButton->click();
        })
        .expectMsgBox(QStringLiteral("Unable to download MACversions file."));
    // No updater is installed in this test either, yet none is fetched, because the step for it
    // needs a list.
    frmstart* start = frmstart::instance();
    start->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start->cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    QTest::mouseClick(start->cmdUpdates, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->StartUpPending(); }, qortest::kPatienceMs));
    // The first request is the start-up's and the second the window's own, made when the shared
    // one brought nothing.
    EXPECT_EQ(host.requests(versions), 2);
    EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Unable to check for updates"));
    EXPECT_TRUE(script.done());
}

// The window goes while the host holds its answer: the get ends, and nothing it would have
// shown comes after.
TEST_F(StartWindow, AWindowGoneBeforeTheAnswerDropsTheCheck)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    const QString versions = QStringLiteral("MACversions.txt");
    host.publish(versions, "QOR4OSX 99.0.0 u.zip Fixes printing. ** mandatory\r");
    host.hold(versions);
    qortest::writeFile(settingsFile(), Settings());
    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    frmstart* start = frmstart::instance();
    start->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.asked(versions) && start->cmdReports->isEnabled(); },
                                qortest::kPatienceMs));
    // Deletes the window while its request is open. The answer is released only after that, so
    // nothing of the window may still be waiting to handle it.
    delete start;
    host.release(versions);
    // Gives anything still queued its turn, so that a late message or file would show up in the
    // checks below.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmstart::exists());
    EXPECT_FALSE(sb.exists(versions));
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.zip")));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages().size(), 1);
}

TEST_F(StartWindow, QuitWhileTheStartUpCheckWaitsEndsTheWaitAndTheStartUp)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 0.0.1 u.zip\rQOR4UPD 1.0.0\r");
    // The delay keeps the answer from coming before the click on the quit button, which the timer
    // below makes after 300 milliseconds.
    host.delay(QStringLiteral("MACversions.txt"), 30);
    qortest::writeFile(settingsFile(), Settings());
    // Only the dictionary's message, which comes before the check: no updater step follows
    // (the updater is missing).
    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    frmstart* start = frmstart::instance();
    // Set before the window is shown, so that it fires from the event loop while the check is
    // waiting.
    QTimer::singleShot(300, start->cmdQuit, &QPushButton::click);
    start->show();
    // Quitting has to end the start-up as well; if it went on waiting for the host, this would run
    // into its time limit.
    ASSERT_TRUE(QTest::qWaitFor([start] { return !start->StartUpPending(); }, qortest::kPatienceMs));
    EXPECT_TRUE(app::QuitRequested());
    // The check never held the buttons.
    EXPECT_TRUE(start->cmdCBase->isEnabled());
    // The quit button deletes the list, and an answer coming after it must not write the file
    // again.
    EXPECT_FALSE(sb.exists(QStringLiteral("MACversions.txt")));
    EXPECT_FALSE(sb.exists(QStringLiteral("Qor4Updater.zip")));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.messages().size(), 1);
}

TEST_F(StartWindow, WithTheCheckSwitchedOffOnlyAMissingFenmarkLogoGoesOnline)
{
    qortest::UpdateHost host(qortest::UpdateHost::Scheme::Https);
    host.publish(QStringLiteral("FenmarkSD3a.pct"), "logo");
    // An older list is lying in the folder. With the check off it must be neither used nor
    // deleted, as the last line of the test confirms.
    sb.write(QStringLiteral("MACversions.txt"), "left by an earlier check");
    // Takes the settings by value, so the change is made in its own copy. The line ends around the
    // entry keep the match to the whole line.
    const auto checkOff = [](QByteArray settings) {
        return settings.replace("\rAutoUpdateCheck=true\r", "\rAutoUpdateCheck=false\r");
    };
    {
        // Nothing to fetch: the start-up ends before the window shows.
        qortest::writeFile(settingsFile(), checkOff(Settings()));
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true);
        // The window is made but not shown, and everything is already in place: with nothing to
        // fetch, no part of the start-up is put off until later.
        frmstart* start = frmstart::instance();
        EXPECT_TRUE(start->cmdCBase->isEnabled());
        EXPECT_EQ(start->lblversion->text(), QStringLiteral("v") + app::ShortVersion() + QStringLiteral(" for Linux"));
        EXPECT_EQ(start->cmdUpdates->text(), QStringLiteral("Check For Online Updates"));
        EXPECT_TRUE(script.done());
    }
    delete frmstart::instance();
    // Clears what the first start noted about its downloads, so the second one counts as a new
    // run.
    update::SUGlobals() = {};
    {
        // The same settings with the district added. That alone makes the logo wanted, and it is
        // fetched although the update check is off.
        qortest::writeFile(settingsFile(), checkOff(Settings(QStringLiteral("fenmark"))));
        qortest::DialogScript script;
        script.expectMsgBox(kNoDictionary, true)
            .expectMsgBox(QStringLiteral("Quorlane has downloaded the new Fenmark logo file for use on 2009-2010 reports."));
        // The logo is fetched beside the window, whose buttons do not wait for it.
        EXPECT_TRUE(frmstart::instance()->cmdCBase->isEnabled());
        // Shows the window and lets the start-up finish, which brings the logo and its message.
        qortest::ShowStartWindow();
        EXPECT_EQ(sb.read(QStringLiteral("Graphics/FenmarkSD3a.pct")), "logo");
    }
    EXPECT_EQ(sb.read(QStringLiteral("MACversions.txt")), "left by an earlier check");
}
