// The online update's parts that need no window: the versions list, version numbers, the
// updater's version file, and the downloads against a real HTTP server on this machine.
#include "platform/exceptions.h"
#include "platform/httpget.h"
#include "services/update/downloads.h"
#include "services/update/versions.h"
#include "shared/qormod.h"
#include "support.h"
#include "text/dictvolume.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// The limit, in seconds, of a get from the hosts on this machine: their answers come at once, so it
// only keeps a broken test from hanging, however busy the machine.
constexpr int kLimit = qortest::kPatienceMs / 1000;

using platform::FolderItem;

TEST(Versions, CompareAsThreeWholeNumbers)
{
    struct Case {
        const char* offered;
        const char* current;
        bool newer;
    };
    // An empty version counts as 0.0.0: it is not newer than "0.0.0", and 0.0.1 is newer than it.
    // That matters because InstalledUpdaterVersion returns an empty string when no version was
    // recorded. A space before the number is passed over, so 2 beats " 1.9.9".
    const Case cases[] = {
        {"4.10.0", "4.9.9", true},  {"3.9.9", "4.0.0", false},   {"4.2.1", "4.2.1", false},
        {"4.2", "4.2.0", false},    {"4.2.0.7", "4.2.0", false}, {"4.2.b", "4.2.0", false},
        {"", "0.0.0", false},       {"0.0.1", "", true},          {"2", " 1.9.9", true},
        // A part longer than any version has is a mangled list, never newer.
        {"1.2.99999999999", "1.2.3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(update::VersionNewer(QString::fromLatin1(c.offered), QString::fromLatin1(c.current)), c.newer)
            << c.offered << " against " << c.current;
}

// The lines end in CR LF, LF or CR, and the reader must split at each of them. The code is matched
// without regard to case, so "qor4osx" is found for QOR4OSX, and its 4.3.0 is taken although a
// later line offers 5.0.0.
TEST(Versions, TheFirstLineOfTheCodeWinsAndItsInfoKeepsItsSpaces)
{
    qortest::Sandbox sb;
    sb.write(QStringLiteral("MACversions.txt"), "WIN32OS 9.0.0 w.exe\r\n"
                                                 "qor4osx 4.3.0 update.zip Fixes printing. ** MANDATORY\n"
                                                 "QOR4OSX 5.0.0 later.zip\r"
                                                 "DICT 1.0.0\r"
                                                 "QOR4UPDATER 9.9.9 other.zip\r");
    const FolderItem list = sb.program().Child(QStringLiteral("MACversions.txt"));
    const auto line = update::FindVersionLine(list, QStringLiteral("QOR4OSX"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->version, QStringLiteral("4.3.0"));
    EXPECT_EQ(line->file, QStringLiteral("update.zip"));
    // Only the first three spaces divide a line; after the file name the rest is taken as it
    // stands, with the spaces round "**" kept, since the update window turns that mark into line
    // ends.
    EXPECT_EQ(line->info, QStringLiteral("Fixes printing. ** MANDATORY"));
    const auto dict = update::FindVersionLine(list, QStringLiteral("DICT"));
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->version, QStringLiteral("1.0.0"));
    EXPECT_TRUE(dict->info.isEmpty());
    // No line for the code offers nothing, never the last line read, nor one whose code only
    // begins with it.
    EXPECT_FALSE(update::FindVersionLine(list, QStringLiteral("QOR4UPD")));
}

TEST(Versions, TheUpdaterVersionFileReadsBackWhatWasWritten)
{
    qortest::Sandbox sb;
    EXPECT_TRUE(update::InstalledUpdaterVersion().isEmpty());
    EXPECT_FALSE(update::WriteUpdaterVersion(QStringLiteral("1.0.3"))); // no Quorlane4 folder yet
    QDir().mkpath(sb.prefsPath() + QStringLiteral("/Quorlane4"));
    EXPECT_TRUE(update::WriteUpdaterVersion(QStringLiteral("1.0.3")));
    // The bytes are compared as well as the value read back, so a change made to both writer and
    // reader, which would still agree with each other, is noticed.
    EXPECT_EQ(qortest::readAll(sb.prefsPath() + QStringLiteral("/Quorlane4/Qor4Updater.ini")), "Version: 1.0.3\r");
    EXPECT_EQ(update::InstalledUpdaterVersion(), QStringLiteral("1.0.3"));
}

// The name in the list becomes part of a local path. An empty name, one that starts with a dot and
// one with a slash or backslash are refused, as they could mean a folder, a hidden file or a place
// outside the chosen folder. Spaces and dots inside the name are allowed.
TEST(Versions, OnlyAPlainNameFromTheListBecomesALocalFile)
{
    for (const char* name : {"update.zip", "Quorlane 4.3.dmg"})
        EXPECT_TRUE(update::IsPlainFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"", "..", "../Qor.ini", "a/b.zip", "a\\b.zip", ".hidden", "/etc/passwd"})
        EXPECT_FALSE(update::IsPlainFileName(QString::fromLatin1(name))) << name;
}

// Update.ini in the program folder: what it gives replaces the setting, what it leaves out or
// leaves empty keeps it; no file changes nothing.
TEST(Versions, UpdateIniSetsTheHostAndKeyItGives)
{
    struct Case {
        const char* file; // nullptr: no file
        const char* host;
        const char* key;
    };
    // The [Update] heading may be missing, names are matched in any case, spaces round the value
    // are dropped, and a line begun by a semicolon or an unknown name such as Port is passed over.
    // A line is divided at its first equals sign only, so SigningKey=OTHERKEY= gives OTHERKEY=
    // with its last sign kept.
    const Case cases[] = {
        {nullptr, "http://default.example", "DEFAULTKEY="},
        {"[Update]\r\nHost=https://updates.school.example\r\nSigningKey=OTHERKEY=\r\n", "https://updates.school.example",
         "OTHERKEY="},
        {"host = http://10.0.0.5:8080 \n; a comment\n", "http://10.0.0.5:8080", "DEFAULTKEY="},
        {"SIGNINGKEY=K2=\nHost=\nPort=80\n", "http://default.example", "K2="},
        {"", "http://default.example", "DEFAULTKEY="},
    };
    for (const Case& c : cases) {
        // A new sandbox for each case, so that the Update.ini of one case cannot be read in the
        // next.
        qortest::Sandbox sb;
        // The settings are shared by the whole process, so they are saved here and put back at the
        // end of the round. The checks between are EXPECT, not ASSERT, because an ASSERT that
        // failed would return before they were restored.
        const update::UpdateHost before = update::UpdateSettings();
        update::UpdateSettings().Host = QStringLiteral("http://default.example");
        update::UpdateSettings().SigningKey = QStringLiteral("DEFAULTKEY=");
        if (c.file)
            sb.write(QStringLiteral("Update.ini"), c.file);
        update::ReadUpdateSettings();
        EXPECT_EQ(update::UpdateSettings().Host, QString::fromLatin1(c.host)) << (c.file ? c.file : "no file");
        EXPECT_EQ(update::UpdateSettings().SigningKey, QString::fromLatin1(c.key)) << (c.file ? c.file : "no file");
        update::UpdateSettings() = before;
    }
}

TEST(Versions, TheSchoolsUpdateIniInItsSettingsFolderStandsInForTheProgramFolders)
{
    qortest::Sandbox sb;
    const update::UpdateHost before = update::UpdateSettings();
    sb.write(QStringLiteral("Update.ini"), "Host=https://program.example\n");
    qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Update.ini"), "Host=https://school.example\n");
    update::ReadUpdateSettings();
    EXPECT_EQ(update::UpdateSettings().Host, QStringLiteral("https://school.example"));
    update::UpdateSettings() = before;
}

// The fixture's own host is plain http, which is enough for bare gets and for signed files. A test
// that needs unsigned files makes an https host as well; making it points update::UpdateSettings()
// at it, and so the fetches that take these settings go there from then on.
class Downloads : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
        ASSERT_TRUE(host.running());
    }
    void TearDown() override { qormod::ResetState(); }
    FolderItem target(const QString& name) const { return sb.program().Child(name); }
    QString url(const QString& name) const { return update::UpdateSettings().URL(update::UpdatePath + name); }

    qortest::Sandbox sb;
    qortest::UpdateHost host;
    // One socket serves a whole test: its status code and error text describe the last get and
    // must be read before the next one.
    platform::HTTPSocket socket;
};

TEST_F(Downloads, AGetKeepsTheBodyOnlyWhenTheWholeOfItCameWithSuccess)
{
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 4.3.0 update.zip\r");
    host.publish(QStringLiteral("error.txt"), "never sent");
    host.answerStatus(QStringLiteral("error.txt"), 500);
    host.publish(QStringLiteral("cut.txt"), QByteArray(100000, 'x'));
    host.truncate(QStringLiteral("cut.txt"));
    // An answer of success with no bytes in it is a failure too, like the error, the cut-off body
    // and the name that was never published.
    host.publish(QStringLiteral("empty.txt"), "");

    ASSERT_TRUE(socket.Get(url(QStringLiteral("MACversions.txt")), target(QStringLiteral("MACversions.txt")), kLimit))
        << socket.ErrorText().toStdString();
    EXPECT_EQ(socket.HTTPStatusCode(), 200);
    EXPECT_EQ(sb.read(QStringLiteral("MACversions.txt")), "QOR4OSX 4.3.0 update.zip\r");

    // Every failure leaves what was there before, and no working file.
    for (const char* name : {"error.txt", "cut.txt", "empty.txt", "missing.txt"}) {
        sb.write(QStringLiteral("keep.txt"), "old");
        EXPECT_FALSE(socket.Get(url(QString::fromLatin1(name)), target(QStringLiteral("keep.txt")), kLimit)) << name;
        EXPECT_EQ(sb.read(QStringLiteral("keep.txt")), "old") << name;
        EXPECT_FALSE(socket.ErrorText().isEmpty()) << name;
    }
    // Working files are named .qorsave-*; the leading dot hides them, and without QDir::Hidden the
    // list would be empty even if one were left.
    EXPECT_TRUE(QDir(sb.programPath()).entryList({QStringLiteral(".qorsave-*")}, QDir::Hidden | QDir::AllEntries).isEmpty());
}

TEST_F(Downloads, ASlowServerEndsAtTheTimeOutAndAClosedSocketAtOnce)
{
    // The host would answer only after ten minutes, far beyond the get's limit; a get that
    // waited for it would be given the file.
    host.publish(QStringLiteral("slow.txt"), "late");
    host.delay(QStringLiteral("slow.txt"), 600);
    EXPECT_FALSE(socket.Get(url(QStringLiteral("slow.txt")), target(QStringLiteral("slow.txt")), 1));
    EXPECT_TRUE(socket.ErrorText().contains(QStringLiteral("timed out"))) << socket.ErrorText().toStdString();
    EXPECT_FALSE(sb.exists(QStringLiteral("slow.txt")));

    // Close, from an event while the get waits, ends the transfer, long before its limit.
    socket.Yield = true;
    // Yield lets events run while Get waits; without it this timer could not fire until Get had
    // returned.
    QTimer::singleShot(200, [this] { socket.Close(); });
    EXPECT_FALSE(socket.Get(url(QStringLiteral("slow.txt")), target(QStringLiteral("slow.txt")), kLimit));
    EXPECT_EQ(socket.ErrorText(), QStringLiteral("The transfer was stopped."));
    EXPECT_FALSE(sb.exists(QStringLiteral("slow.txt")));
}

// A job beside the window: what it finds and what it throws come back on the window's thread,
// and a stop ends its transfer while the host still holds the answer, and every get after it.
TEST_F(Downloads, AJobBesideHandsItsFindingsAndItsExceptionToTheWindowsThread)
{
    host.publish(QStringLiteral("MACversions.txt"), "QOR4OSX 4.3.0 update.zip\r");
    // Made on the window's thread and captured by value, so the job does not reach into the
    // fixture from its own thread.
    const QString listURL = url(QStringLiteral("MACversions.txt"));
    const FolderItem list = target(QStringLiteral("MACversions.txt"));
    {
        platform::Beside<> beside;
        bool ended = false;
        // StartGet runs the first function away from the window's thread, handing it a socket, and
        // the second on the window's thread when the job is over.
        platform::StartGet(
            beside,
            [listURL, list](platform::HTTPSocket& socket) {
                // Throws only after a good get, so the exception that arrives also shows that the
                // transfer worked.
                if (socket.Get(listURL, list, kLimit))
                    throw platform::NilObjectException(QStringLiteral("after the get"));
            },
            [&ended](const platform::GetEnded& end) {
                ended = true;
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                EXPECT_EQ(end.socket.HTTPStatusCode(), 200);
                // An exception cannot cross threads by itself: it is carried in end and thrown
                // again by Rethrow, so reaching the line after that call means it was lost.
                try {
                    end.Rethrow();
                    ADD_FAILURE() << "the job's exception was lost";
                } catch (const platform::NilObjectException& e) {
                    EXPECT_STREQ(e.what(), "after the get");
                }
            });
        EXPECT_TRUE(qortest::WaitUntil([&ended] { return ended; }));
        EXPECT_FALSE(beside.Running());
    }

    host.hold(QStringLiteral("MACversions.txt"));
    // Shared with the job, which writes to it on its own thread. It is read here only after
    // Cancel, when Running() is false and nobody writes any more.
    auto errors = std::make_shared<QStringList>();
    platform::Beside<> beside;
    platform::StartGet(
        beside,
        [listURL, list, errors](platform::HTTPSocket& socket) {
            for (int get = 0; get < 2; ++get) {
                socket.Get(listURL, list, kLimit);
                *errors << socket.ErrorText();
            }
        },
        [](const platform::GetEnded&) { ADD_FAILURE() << "a stopped job's answer came"; });
    ASSERT_TRUE(qortest::WaitUntil([this] { return host.asked(QStringLiteral("MACversions.txt")); }));
    beside.Cancel();
    EXPECT_FALSE(beside.Running());
    EXPECT_EQ(*errors, QStringList(2, QStringLiteral("The transfer was stopped.")));
    // 1 from the first job and 1 from the held get make 2; the get started after the stop sent no
    // request, or there would be 3.
    EXPECT_EQ(host.requests(QStringLiteral("MACversions.txt")), 2);
    host.release(QStringLiteral("MACversions.txt"));
    // Gives an answer freed by release() the chance to arrive, which would call the second
    // function and fail the test.
    QCoreApplication::processEvents();
}

TEST_F(Downloads, ASignedFileIsKeptAndAnUnsignedOrAlteredOneRefused)
{
    platform::FolderItem updates = sb.program().Child(QStringLiteral("Qor4Updates"));
    updates.CreateAsFolder();
    host.publish(QStringLiteral("update.zip"), "program", true);
    EXPECT_EQ(update::FetchSigned(socket, update::UpdateSettings(), QStringLiteral("update.zip"), updates, kLimit), update::Fetched::Done);
    EXPECT_EQ(qortest::readAll(updates.Child(QStringLiteral("update.zip")).AbsolutePath()), "program");

    // Published without a signature, so the signature is what cannot be downloaded; the result is
    // NotDownloaded though the file itself is there.
    host.publish(QStringLiteral("plain.zip"), "program");
    EXPECT_EQ(update::FetchSigned(socket, update::UpdateSettings(), QStringLiteral("plain.zip"), updates, kLimit), update::Fetched::NotDownloaded);
    host.publish(QStringLiteral("forged.zip"), "program", true);
    // Replaces the bytes but not the signature made for "program", so both parts come and do not
    // fit: NotUsable.
    host.publish(QStringLiteral("forged.zip"), "something else");
    EXPECT_EQ(update::FetchSigned(socket, update::UpdateSettings(), QStringLiteral("forged.zip"), updates, kLimit), update::Fetched::NotUsable);
    // 1 is update.zip alone: neither the refused files nor a signature file remain in the folder.
    EXPECT_EQ(updates.Count(), 1);
}

TEST_F(Downloads, TheUpdaterReplacesTheOldOneOnlyWhenTheNewOneUnpackedWhole)
{
    sb.write(QStringLiteral("Qor4Updater.app/Qor4Updater"), "old updater");
    // The signature is good here; what is missing is the updater inside. A signature alone does
    // not let an archive replace the installed one.
    host.publish(QStringLiteral("Qor4Updater.zip"), qortest::ZipOf({{QStringLiteral("Readme.txt"), "no updater in here"}}),
                 true);
    QStringList told;
    EXPECT_EQ(update::FetchUpdater(socket, update::UpdateSettings(), sb.program(), told), update::Fetched::NotUsable);
    EXPECT_EQ(sb.read(QStringLiteral("Qor4Updater.app/Qor4Updater")), "old updater");
    EXPECT_FALSE(sb.exists(QStringLiteral("Readme.txt")));

    host.publish(QStringLiteral("Qor4Updater.zip"),
                 qortest::ZipOf({{QStringLiteral("Qor4Updater.app/Qor4Updater"), "#!/bin/sh\nexit 0\n"}}), true);
    EXPECT_EQ(update::FetchUpdater(socket, update::UpdateSettings(), sb.program(), told), update::Fetched::Done);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(sb.read(QStringLiteral("Qor4Updater.app/Qor4Updater")), "#!/bin/sh\nexit 0\n");
    EXPECT_TRUE(QFileInfo(update::UpdaterProgram(sb.program()).AbsolutePath()).isExecutable());
}

TEST_F(Downloads, TheDictionaryIsReplacedOnlyByAWordDatabase)
{
    qortest::UpdateHost secure(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(secure.running());
    const QByteArray old = dictvolume::write({{QStringLiteral("words"), QByteArray("old")}});
    sb.write(QStringLiteral("dictionary"), old);
    // An error page sent with the status of success, so it is the content that must give it away:
    // it is no word database.
    secure.publish(QStringLiteral("dictionary"), "<html>Not found</html>");
    EXPECT_EQ(update::FetchDictionary(socket, update::UpdateSettings(), sb.program()), update::Fetched::NotUsable);
    EXPECT_EQ(sb.read(QStringLiteral("dictionary")), old);

    const QByteArray fresh = dictvolume::write({{QStringLiteral("words"), QByteArray("new")}});
    secure.publish(QStringLiteral("dictionary"), fresh);
    EXPECT_EQ(update::FetchDictionary(socket, update::UpdateSettings(), sb.program()), update::Fetched::Done);
    EXPECT_EQ(sb.read(QStringLiteral("dictionary")), fresh);
}

// Installed for all users, the program folder cannot be written: a teacher's download lies in
// the settings folder, and is used only while it is newer than the administrator's.
TEST_F(Downloads, ATeachersDictionaryIsUsedOnlyWhileItIsNewerThanTheProgramFolders)
{
    // Plain text is enough here: DictionaryFile still names the file, so the choice does not
    // depend on its content.
    sb.write(QStringLiteral("dictionary"), "the administrator's");
    const QString teachers = sb.prefsPath() + QStringLiteral("/Quorlane4/dictionary");
    qortest::writeFile(teachers, "the teacher's");
    // A day back, so that the teacher's file, an hour after it at the latest, is not dated in the
    // future.
    const QDateTime installed = QDateTime::currentDateTime().addDays(-1);
    // An ASSERT needs a function that returns void and leaves only that function: after a failure
    // in here the test itself goes on.
    const auto touch = [](const QString& path, const QDateTime& when) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    touch(sb.programPath() + QStringLiteral("/dictionary"), installed);
    // The teacher's file was written just now and is a day newer, yet the program folder's is used
    // while that folder can be written.
    EXPECT_EQ(update::DictionaryFile(sb.program()), target(QStringLiteral("dictionary"))) << "the teacher may write here";
    const qortest::ReadOnlyFolder locked(sb.programPath());
    if (!locked.held())
        GTEST_SKIP() << "this account can write into any folder";
    const struct {
        int hours; // the teacher's download, from the administrator's install
        QString used;
    } cases[] = {
        {1, teachers},
        {-1, target(QStringLiteral("dictionary")).AbsolutePath()},
        {0, target(QStringLiteral("dictionary")).AbsolutePath()},
    };
    for (const auto& c : cases) {
        // hours times 3600 seconds: 1 makes the teacher's file newer and it is used; at 0 the
        // times are equal and the administrator's wins, as it does at -1.
        touch(teachers, installed.addSecs(c.hours * 3600));
        EXPECT_EQ(update::DictionaryFile(sb.program()).AbsolutePath(), c.used) << c.hours;
    }
}

// A download begun over https is followed only to another https address: a plain one would
// drop the check of who answers. One begun over plain http follows either, as it always did.
TEST_F(Downloads, ASecureDownloadIsNeverRedirectedToAPlainAddress)
{
    qortest::UpdateHost secure(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(secure.running());
    host.publish(QStringLiteral("file.txt"), "from the plain host");
    secure.publish(QStringLiteral("file.txt"), "from the secure host");
    const QString refused =
        QStringLiteral("The server sent the download on to an address that is not secure, so Quorlane refused it.");
    struct Case {
        qortest::UpdateHost* from;
        qortest::UpdateHost* to;
        const char* body; // nullptr: refused
    };
    const Case cases[] = {
        {&secure, &secure, "from the secure host"},
        {&secure, &host, nullptr},
        {&host, &secure, "from the secure host"},
        {&host, &host, "from the plain host"},
    };
    for (const Case& c : cases) {
        c.from->redirect(QStringLiteral("moved.txt"), c.to->url(QStringLiteral("file.txt")));
        const QString from = c.from->url(QStringLiteral("moved.txt"));
        sb.write(QStringLiteral("moved.txt"), "old");
        const bool got = socket.Get(from, target(QStringLiteral("moved.txt")), kLimit);
        EXPECT_EQ(got, c.body != nullptr) << from.toStdString() << ": " << socket.ErrorText().toStdString();
        EXPECT_EQ(sb.read(QStringLiteral("moved.txt")), c.body ? QByteArray(c.body) : QByteArray("old")) << from.toStdString();
        if (!c.body) {
            EXPECT_EQ(socket.HTTPStatusCode(), 302);
            EXPECT_EQ(socket.ErrorText(), refused);
        }
    }

    // What the teacher reads: the host did answer, so no advice to connect to the internet.
    const QByteArray old = dictvolume::write({{QStringLiteral("words"), QByteArray("old")}});
    sb.write(QStringLiteral("dictionary"), old);
    // A valid dictionary waits at the plain address, so only the redirect can be the reason for
    // refusing it.
    host.publish(QStringLiteral("dictionary"), dictvolume::write({{QStringLiteral("words"), QByteArray("new")}}));
    secure.redirect(QStringLiteral("dictionary"), host.url(QStringLiteral("dictionary")));
    // The settings name secure, the host made last, so the fetch starts at https and is sent on to
    // http.
    const update::Fetched fetched = update::FetchDictionary(socket, update::UpdateSettings(), sb.program());
    EXPECT_EQ(fetched, update::Fetched::NotDownloaded);
    EXPECT_EQ(sb.read(QStringLiteral("dictionary")), old);
    EXPECT_EQ(update::FailureMessage(fetched, socket, QStringLiteral("dictionary file"), QStringLiteral("try again")),
              QStringLiteral("Quorlane was unable to download the dictionary file.  ") + refused
                  + QStringLiteral("  Please try again later."));
}

// The secure host is believed only with a certificate that is trusted and names it.
TEST_F(Downloads, ASecureHostMustShowATrustedCertificateForItsName)
{
    qortest::UpdateHost secure(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(secure.running());
    secure.publish(QStringLiteral("file.txt"), "from the secure host");
    const QString address = secure.url(QStringLiteral("file.txt"));
    // Shows first that the get works, so that the failures below come from the certificate and not
    // from the host.
    EXPECT_TRUE(socket.Get(address, target(QStringLiteral("file.txt")), kLimit)) << socket.ErrorText().toStdString();

    // The certificate is for 127.0.0.1, not for localhost.
    QString otherName = address;
    otherName.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    EXPECT_FALSE(socket.Get(otherName, target(QStringLiteral("other.txt")), kLimit));
    // 0 because the secure connection failed before any HTTP answer came.
    EXPECT_EQ(socket.HTTPStatusCode(), 0);

    // Without the test's certificate among the trusted ones, it is a stranger's.
    const QByteArray trusted = qgetenv("SSL_CERT_FILE");
    // OpenSSL takes its trusted certificates from the file this variable names. It holds for the
    // whole process, so it is put back right after the get.
    qunsetenv("SSL_CERT_FILE");
    EXPECT_FALSE(socket.Get(address, target(QStringLiteral("other.txt")), kLimit));
    qputenv("SSL_CERT_FILE", trusted);
    EXPECT_EQ(socket.HTTPStatusCode(), 0);
    EXPECT_FALSE(sb.exists(QStringLiteral("other.txt")));
}

TEST_F(Downloads, OnlyADownloadThatGotNoAnswerAsksForTheInternet)
{
    const QString dictionary = QStringLiteral("dictionary file");
    const QString retry = QStringLiteral("try again");
    // No answer at all: a port nobody listens on.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 from the zeroed structure lets the system pick a free port, which getsockname then
    // reads. The socket never listens and is closed before the get, so the connection finds no one
    // there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(probe);
    const QString nowhere = QStringLiteral("http://127.0.0.1:%1/dictionary").arg(ntohs(address.sin_port));
    EXPECT_FALSE(socket.Get(nowhere, target(QStringLiteral("dictionary")), kLimit));
    // Fetched only says that nothing was downloaded; the socket's last get tells whether anyone
    // answered, and with it which advice is given. The retry words close the sentence here and
    // become "Please ... later" when a host did answer.
    EXPECT_EQ(update::FailureMessage(update::Fetched::NotDownloaded, socket, dictionary, retry),
              QStringLiteral("Quorlane was unable to download the dictionary file.  To correct this, connect this "
                             "computer to the internet and try again."));

    // The host answered, but not with the file.
    qortest::UpdateHost secure(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(secure.running());
    EXPECT_EQ(update::FetchDictionary(socket, update::UpdateSettings(), sb.program()), update::Fetched::NotDownloaded);
    EXPECT_EQ(update::FailureMessage(update::Fetched::NotDownloaded, socket, dictionary, QStringLiteral("run Quorlane again")),
              QStringLiteral("Quorlane was unable to download the dictionary file.  The server answered 404.  Please "
                             "run Quorlane again later."));

    // The file came but was refused.
    secure.publish(QStringLiteral("dictionary"), "<html>Not found</html>");
    EXPECT_EQ(update::FetchDictionary(socket, update::UpdateSettings(), sb.program()), update::Fetched::NotUsable);
    EXPECT_EQ(update::FailureMessage(update::Fetched::NotUsable, socket, dictionary, retry),
              QStringLiteral("Quorlane downloaded the dictionary file, but it did not pass Quorlane's check, so it was "
                             "not kept.  Please try again later."));
}

// The versions list, the dictionary and the Fenmark logo carry no signature: only an https
// host's certificate shows where they come from. A plain host is not even asked for them (it
// holds them, yet nothing arrives), and the teacher hears who can mend the host. (A signed
// file still comes from a plain host: ASignedFileIsKeptAndAnUnsignedOrAlteredOneRefused.)
TEST_F(Downloads, AFileWithoutASignatureComesOnlyFromAnHttpsHost)
{
    qortest::UpdateHost secure(qortest::UpdateHost::Scheme::Https);
    ASSERT_TRUE(secure.running());
    // url() of an empty name is the host followed by UpdatePath; cutting off that many characters
    // leaves the host as the settings hold it.
    const auto base = [](const qortest::UpdateHost& h) { return h.url(QString()).chopped(update::UpdatePath.size()); };
    const QByteArray words = dictvolume::write({{QStringLiteral("words"), QByteArray("new")}});
    const QByteArray old = dictvolume::write({{QStringLiteral("words"), QByteArray("old")}});
    const QList<QPair<QString, QByteArray>> files = {{QStringLiteral("MACversions.txt"), "QOR4OSX 9.0.0 u.zip\r"},
                                                     {QStringLiteral("FenmarkSD3a.pct"), "logo"}};
    // Both hosts hold the same files, so a difference in the result can come only from http or
    // https.
    for (qortest::UpdateHost* h : {&host, &secure}) {
        for (const auto& [name, bytes] : files)
            h->publish(name, bytes);
        h->publish(QStringLiteral("dictionary"), words);
    }
    struct Case {
        qortest::UpdateHost* from;
        update::Fetched fetched;
    };
    for (const Case& c : {Case{&host, update::Fetched::NotSecure}, Case{&secure, update::Fetched::Done}}) {
        update::UpdateSettings().Host = base(*c.from);
        const bool taken = c.fetched == update::Fetched::Done;
        const std::string from = base(*c.from).toStdString();
        for (const auto& [name, bytes] : files) {
            // Put there before each fetch: after a refusal it must still read "old", and after a
            // good fetch nothing of it may be left.
            sb.write(name, "old");
            EXPECT_EQ(update::FetchUnsigned(socket, update::UpdateSettings(), name, target(name), 5), c.fetched) << name.toStdString() << " from " << from;
            EXPECT_EQ(sb.read(name), taken ? bytes : QByteArray("old")) << name.toStdString() << " from " << from;
        }
        sb.write(QStringLiteral("dictionary"), old);
        EXPECT_EQ(update::FetchDictionary(socket, update::UpdateSettings(), sb.program()), c.fetched) << from;
        EXPECT_EQ(sb.read(QStringLiteral("dictionary")), taken ? words : old) << from;
    }

    // The loop ended with the https host in the settings, and the message quotes the host it finds
    // there, so the plain one is set again.
    update::UpdateSettings().Host = base(host);
    EXPECT_EQ(update::FailureMessage(update::Fetched::NotSecure, socket, QStringLiteral("dictionary file"),
                                     QStringLiteral("try again")),
              QStringLiteral("Quorlane did not download the dictionary file, because the update host named in Update.ini, ")
                  + base(host)
                  + QStringLiteral(", is not a secure (https) address, and nothing else shows that the dictionary file is "
                                   "genuine.  Please ask whoever looks after Quorlane at your school to name an https host "
                                   "in Update.ini."));
}

} // namespace
