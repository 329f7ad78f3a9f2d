// Installing the program folder: what a reinstall keeps, moving in from the build folder under
// a kill at each step, the desktop entry, and `cmake --install` itself.
#include "app/install.h"
#include "services/smtppeer.h"
#include "support/support.h"
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLocale>
#include <QSet>
#include <QDate>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using qortest::readAll;
using qortest::writeFile;

namespace {

using Files = QMap<QString, QByteArray>;

// Every file below folder by its path from there, with its bytes.
Files FilesIn(const QString& folder)
{
    Files files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

// True when folder holds every one of files with its bytes.
bool Holds(const QString& folder, const Files& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (!QFileInfo(folder + QLatin1Char('/') + it.key()).isFile() || readAll(folder + QLatin1Char('/') + it.key()) != it.value())
            return false;
    return true;
}

// Runs program with args and env as the account uid/gid (through setpriv when that is not this
// process's own); gives the exit code, and what it said in said.
int RunAs(const QString& program, const QStringList& args, const QProcessEnvironment& env, QByteArray* said,
        uid_t uid = ::geteuid(), gid_t gid = ::getegid())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (uid == ::geteuid())
        p.start(program, args);
    else
        p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                                                       QStringLiteral("--clear-groups"), program} + args);
    EXPECT_TRUE(p.waitForFinished(qortest::kPatienceMs)) << program.toStdString();
    *said = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The paths of the files below folder, each with a leading "/", sorted.
QStringList PathsBelow(const QString& folder)
{
    QStringList paths;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        paths << QLatin1Char('/') + QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ship(QStringLiteral("Qor.ini"), "[Comment Base Print Preferences]\rDistrict=\r");
        ship(QStringLiteral("QorPrefs.txt"), "prefs 1");
        ship(QStringLiteral("Graphics/Qor3Brick02.png"), "logo 1");
        ship(QStringLiteral("Graphics/COPY.png"), "copy 1");
        ship(QStringLiteral("quorlane"), "program 1");
        ship(QStringLiteral("dictionary"), "words 1");
    }
    QString path(const QString& relative) const { return root.filePath(relative); }
    QString program() const { return path(QStringLiteral("home/Quorlane")); }
    QString old() const { return path(QStringLiteral("build/Quorlane")); }
    QString in(const QString& folder, const QString& relative) const { return folder + QLatin1Char('/') + relative; }
    // What the build ships: the resources, the program and the dictionary.
    void ship(const QString& relative, const QByteArray& bytes)
    {
        const bool resource = relative != QLatin1String("quorlane") && relative != QLatin1String("dictionary");
        writeFile(path((resource ? QStringLiteral("resources/") : QStringLiteral("build/program/")) + relative), bytes);
    }
    install::Shipped shipped() const
    {
        return install::ShippedFiles(path(QStringLiteral("resources")), path(QStringLiteral("build/program/quorlane")),
                                     path(QStringLiteral("build/program/dictionary")));
    }
    void installOnce()
    {
        const install::Report report = install::InstallProgramFolder(shipped(), program());
        ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    }

    QTemporaryDir root;
};

TEST_F(InstallTest, AReinstallKeepsWhatTheSchoolChangedAndUpdatesWhatItDidNot)
{
    installOnce();
    EXPECT_EQ(readAll(in(program(), QStringLiteral("Qor.ini"))), "[Comment Base Print Preferences]\rDistrict=\r");
    EXPECT_EQ(QFileInfo(in(program(), QStringLiteral("quorlane"))).permissions() & QFile::ExeOwner, QFile::ExeOwner);

    // The school sets its district and logo; a teacher has classes; a picture was there before any install.
    writeFile(in(program(), QStringLiteral("Qor.ini")), "[Comment Base Print Preferences]\rDistrict=tvj\r");
    writeFile(in(program(), QStringLiteral("Graphics/Qor3Brick02.png")), "school logo");
    writeFile(in(program(), QStringLiteral("Classes/Room5/Ray.stu")), "report");
    writeFile(in(program(), QStringLiteral("Graphics/tvj.pct")), "district logo");
    // A newer build ships new versions of everything.
    ship(QStringLiteral("Qor.ini"), "[Comment Base Print Preferences]\rDistrict=\rNew=1\r");
    ship(QStringLiteral("QorPrefs.txt"), "prefs 2");
    ship(QStringLiteral("Graphics/Qor3Brick02.png"), "logo 2");
    ship(QStringLiteral("Graphics/COPY.png"), "copy 2");
    ship(QStringLiteral("Graphics/tvj.pct"), "shipped tvj");
    ship(QStringLiteral("dictionary"), "words 2");
    ship(QStringLiteral("quorlane"), "program 2");

    // The running program holds the old file open; the new one takes its name in one rename.
    const int running = ::open(QFile::encodeName(in(program(), QStringLiteral("quorlane"))).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    installOnce();
    char bytes[16] = {};
    EXPECT_EQ(::pread(running, bytes, sizeof bytes, 0), 9);
    EXPECT_STREQ(bytes, "program 1");
    ::close(running);

    const Files expected = {
        {QStringLiteral("Qor.ini"), "[Comment Base Print Preferences]\rDistrict=tvj\r"},
        {QStringLiteral("Graphics/Qor3Brick02.png"), "school logo"},
        {QStringLiteral("Graphics/tvj.pct"), "district logo"},
        {QStringLiteral("Classes/Room5/Ray.stu"), "report"},
        {QStringLiteral("QorPrefs.txt"), "prefs 2"},
        {QStringLiteral("Graphics/COPY.png"), "copy 2"},
        {QStringLiteral("dictionary"), "words 2"},
        {QStringLiteral("quorlane"), "program 2"},
    };
    Files files = FilesIn(program());
    files.remove(install::kManifestName);
    EXPECT_EQ(files, expected);
    EXPECT_EQ(QFileInfo(in(program(), QStringLiteral("quorlane"))).permissions() & QFile::ExeOwner, QFile::ExeOwner);

    // Kept files stay kept at the next install; the school putting the shipped file back lets updates in again.
    writeFile(in(program(), QStringLiteral("Graphics/Qor3Brick02.png")), "logo 2");
    installOnce();
    ship(QStringLiteral("Graphics/Qor3Brick02.png"), "logo 3");
    installOnce();
    EXPECT_EQ(readAll(in(program(), QStringLiteral("Qor.ini"))), "[Comment Base Print Preferences]\rDistrict=tvj\r");
    EXPECT_EQ(readAll(in(program(), QStringLiteral("Graphics/Qor3Brick02.png"))), "logo 3");
}

// What an earlier version left in build/Quorlane, as the teacher and school left it.
class MoveInTest : public InstallTest {
protected:
    void SetUp() override
    {
        InstallTest::SetUp();
        // The build's own files, as shipped: they stay.
        for (const QString& name : {QStringLiteral("Qor.ini"), QStringLiteral("Graphics/COPY.png")})
            writeFile(in(old(), name), readAll(shipped().value(name)));
        writeFile(in(old(), QStringLiteral("quorlane")), "old program");
        for (auto it = teachers.cbegin(); it != teachers.cend(); ++it)
            writeFile(in(old(), it.key()), it.value());
        // The installed program was started once: its (empty) data folders are there.
        installOnce();
        QDir().mkpath(in(program(), QStringLiteral("Classes")));
    }
    const Files teachers = {
        {QStringLiteral("Classes/Room5/Ray.stu"), "report of Ray"},
        {QStringLiteral("Classes/Room5/Custom.txt"), "true"},
        {QStringLiteral("Comments/Grade Four/Topics.txt"), "topics"},
        {QStringLiteral("CList/Room5.txt"), "\"Quorlane\"\r1\r"},
        {QStringLiteral("Q4BAK/BU-Room5/01.4BU"), "backup"},
        {QStringLiteral("Text/letter.rtf"), "{\\rtf1}"},
        {QStringLiteral("Overview/Term 1/o.txt"), "overview"},
        {QStringLiteral("MagicSpeller user dict"), "Brindlecove\r"},
        {QStringLiteral("QorPrefs.txt"), "the school's prefs"},
        {QStringLiteral("Graphics/tvj.pct"), "district logo"},
    };
};

TEST_F(MoveInTest, MovesTheTeachersDataAllOrNothingUnderAKillAtEachStep)
{
    // The steps of a whole move, counted on a copy of the same folders.
    QStringList steps;
    {
        QTemporaryDir copy;
        ASSERT_TRUE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), root.path() + QStringLiteral("/."), copy.path()}) == 0);
        const install::Report report =
            install::MoveIn(copy.filePath(QStringLiteral("build/Quorlane")), copy.filePath(QStringLiteral("home/Quorlane")),
                            install::ShippedFiles(copy.filePath(QStringLiteral("resources")),
                                                  copy.filePath(QStringLiteral("build/program/quorlane")),
                                                  copy.filePath(QStringLiteral("build/program/dictionary"))),
                            [&steps](const QString& step) { steps << step; });
        ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    }
    ASSERT_GE(steps.size(), int(teachers.size()) * 2 + 3);

    const Files before = FilesIn(root.path());
    for (int kill = 0; kill < steps.size(); ++kill) {
        SCOPED_TRACE("killed before " + steps[kill].toStdString());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            install::MoveIn(old(), program(), shipped(), [&](const QString&) {
                if (step++ == kill)
                    ::_exit(0);
            });
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // All in the old place, or all in the new.
        EXPECT_TRUE(Holds(old(), teachers) || Holds(program(), teachers));

        // The next install finishes it, or does it whole.
        const install::Report report = install::MoveIn(old(), program(), shipped());
        ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
        EXPECT_TRUE(Holds(program(), teachers));
        const Files left = FilesIn(old());
        EXPECT_EQ(left.keys(), (QStringList{QStringLiteral("Graphics/COPY.png"), QStringLiteral("Qor.ini"), QStringLiteral("quorlane")}));
        EXPECT_FALSE(QFileInfo::exists(in(program(), QStringLiteral(".movein-work"))));
        EXPECT_FALSE(QFileInfo::exists(in(program(), QStringLiteral(".movein-ready"))));
        // The school's QorPrefs.txt took the place of the installed one, and the install keeps it.
        EXPECT_TRUE(install::InstallProgramFolder(shipped(), program()).error.isEmpty());
        EXPECT_EQ(readAll(in(program(), QStringLiteral("QorPrefs.txt"))), "the school's prefs");
        EXPECT_TRUE(install::MoveIn(old(), program(), shipped()).lines.isEmpty());

        // The same folders again for the next kill.
        ASSERT_EQ(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), old(), program()}), 0);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            writeFile(path(it.key()), it.value());
        QDir().mkpath(in(program(), QStringLiteral("Classes")));
    }
}

TEST_F(MoveInTest, ANameInBothPlacesWithOtherContentsStopsItBeforeAnythingMoves)
{
    writeFile(in(program(), QStringLiteral("Classes/Room5/Ray.stu")), "another report of Ray");
    const Files oldBefore = FilesIn(old());
    const Files programBefore = FilesIn(program());
    const install::Report report = install::MoveIn(old(), program(), shipped());
    EXPECT_TRUE(report.error.contains(in(program(), QStringLiteral("Classes/Room5/Ray.stu")))) << report.error.toStdString();
    EXPECT_EQ(FilesIn(old()), oldBefore);
    EXPECT_EQ(FilesIn(program()), programBefore);
}

TEST_F(InstallTest, TheDesktopEntryIsValidAndStartsTheInstalledProgram)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    const QString spaced = path(QStringLiteral("Ms \"O\" $HOME/Quorlane"));
    writeFile(in(spaced, QStringLiteral("Graphics/Qor3Brick02.png")), readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/Graphics/Qor3Brick02.png")));
    // An earlier install's entry, under the name it had then.
    const QString earlier = path(QStringLiteral("share/applications/quorlane.desktop"));
    writeFile(earlier, "[Desktop Entry]\nType=Application\nName=Quorlane\nExec=/old/quorlane\n");
    const install::Report report = install::InstallDesktopEntry(spaced, path(QStringLiteral("share")));
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    // The menu shows Quorlane once, and its entry names the package's, which it stands in for.
    EXPECT_FALSE(QFileInfo::exists(earlier));
    EXPECT_EQ(report.files, QStringList({path(QStringLiteral("share/applications/org.quorlane.Quorlane.desktop")),
                                         path(QStringLiteral("share/icons/hicolor/128x128/apps/quorlane.png"))}));

    const QString entry = path(QStringLiteral("share/applications/org.quorlane.Quorlane.desktop"));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {entry});
    ASSERT_TRUE(validate.waitForFinished(qortest::kPatienceMs));
    const QByteArray said = validate.readAll();
    EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said, QByteArray()) << "neither an error nor a hint";

    const QByteArray text = readAll(entry);
    EXPECT_TRUE(text.contains("\nCategories=Education;\n"));
    EXPECT_TRUE(text.contains("\nName=Quorlane\n"));
    // Quoted, with \", \$ for the shell-like quoting and each backslash doubled for the entry.
    EXPECT_TRUE(text.contains(QByteArray("\nExec=\"") + root.path().toUtf8() + "/Ms \\\\\"O\\\\\" \\\\$HOME/Quorlane/quorlane\"\n"))
        << text.toStdString();
    const QString icon = path(QStringLiteral("share/icons/hicolor/128x128/apps/quorlane.png"));
    EXPECT_TRUE(text.contains("\nIcon=" + icon.toUtf8() + "\n"));
    EXPECT_EQ(QImage(icon).size(), QSize(128, 128));
}

TEST(InstallPlaces, TheHomeFolderGetsTheUsersDataFolderAnyOtherPrefixItsShareFolder)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(install::ProgramFolderOf(home), home + QStringLiteral("/Quorlane"));
    EXPECT_EQ(install::ProgramFolderOf(QStringLiteral("/opt/")), QStringLiteral("/opt/Quorlane"));
    EXPECT_EQ(install::DesktopDataFolderOf(QStringLiteral("/opt")), QStringLiteral("/opt/share"));
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(install::DesktopDataFolderOf(home), home + QStringLiteral("/.local/share"));
    qputenv("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(install::DesktopDataFolderOf(home + QStringLiteral("/")), QStringLiteral("/srv/data"));
    if (xdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdg);
}

// `cmake --install` of this build, into a home folder of the test's own and into other prefixes.
// It runs in a build folder of the test's own (this build's install and package scripts with
// their paths moved there, beside links to what they install, and a copy of the resources a
// test may change), so an earlier version's program folder in the developer's build folder is
// never moved away, and its install_manifest.txt is left as it is.
class CmakeInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), QStringLiteral(QOR_PROGRAM_RESOURCES), resources()}), 0);
        const QByteArray binary = QByteArrayLiteral(QOR_BINARY_DIR);
        const QRegularExpression named(QRegularExpression::escape(QString::fromUtf8(binary)) + QStringLiteral("/([^\"; \\n]+)"));
        for (const QString& name : {QStringLiteral("cmake_install.cmake"), QStringLiteral("packaging/cmake_install.cmake"),
                                    QStringLiteral("CPackConfig.cmake")}) {
            QByteArray script = readAll(QStringLiteral(QOR_BINARY_DIR "/") + name);
            ASSERT_FALSE(script.isEmpty()) << name.toStdString();
            for (auto it = named.globalMatch(QString::fromUtf8(script)); it.hasNext();)
                linkFromBuild(it.next().captured(1));
            script.replace(QByteArrayLiteral(QOR_PROGRAM_RESOURCES), QFile::encodeName(resources()));
            writeFile(build(name), script.replace(binary, QFile::encodeName(build(QString()))));
        }
    }
    // Links the build's file (or every file of its folder) into the test's build folder; what
    // the test's own scripts and install make is left out.
    void linkFromBuild(const QString& name)
    {
        const QString from = QStringLiteral(QOR_BINARY_DIR "/") + name;
        if (name.endsWith(QLatin1String(".cmake")) || name.startsWith(QLatin1String("Quorlane")) || name.startsWith(QLatin1String("install_manifest"))
            || !QFileInfo::exists(from) || QFileInfo::exists(build(name)))
            return;
        if (QFileInfo(from).isDir()) {
            for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                linkFromBuild(name + QLatin1Char('/') + QDir(from).relativeFilePath(it.next()));
            return;
        }
        QDir().mkpath(QFileInfo(build(name)).absolutePath());
        // A hard link where the volume allows one: the program is large.
        if (::link(QFile::encodeName(from).constData(), QFile::encodeName(build(name)).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(from, build(name))) << name.toStdString();
        }
    }
    int install(const QString& prefix, QByteArray* output = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QOR_CMAKE), {QStringLiteral("--install"), build(QString()), QStringLiteral("--prefix"), prefix});
        EXPECT_TRUE(p.waitForFinished(qortest::kPatienceMs));
        const QByteArray said = p.readAll();
        if (output)
            *output = said;
        EXPECT_EQ(p.exitCode(), 0) << said.toStdString();
        return p.exitCode();
    }
    // The lines of the test's install_manifest.txt, sorted.
    QStringList manifest() const
    {
        QStringList lines = QString::fromUtf8(readAll(build(QStringLiteral("install_manifest.txt")))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }
    QString home(const QString& relative) const { return root.filePath(QStringLiteral("home/") + relative); }
    QString build(const QString& relative) const { return QDir::cleanPath(root.filePath(QStringLiteral("build/") + relative)); }
    QString resources() const { return root.filePath(QStringLiteral("resources")); }
    QTemporaryDir root;
};

TEST_F(CmakeInstall, InstallsTheProgramFolderAndKeepsTheSchoolsChangesAtTheNext)
{
    QDir().mkpath(home(QString()));
    // An earlier version's program folder in the build folder moves in; the developer's own
    // build folder is left as it is.
    writeFile(build(QStringLiteral("Quorlane/Classes/Room4/Ana.stu")), "report of Ana");
    const QString developers = QStringLiteral(QOR_BINARY_DIR "/install_manifest.txt");
    const QDateTime developersManifest = QFileInfo(developers).lastModified();
    ASSERT_EQ(install(home(QString())), 0);
    const QString program = home(QStringLiteral("Quorlane"));
    EXPECT_EQ(readAll(program + QStringLiteral("/Classes/Room4/Ana.stu")), "report of Ana");
    EXPECT_FALSE(QFileInfo::exists(build(QStringLiteral("Quorlane/Classes/Room4"))));
    EXPECT_TRUE(QFileInfo::exists(build(QStringLiteral("install_manifest.txt"))));
    EXPECT_EQ(QFileInfo(developers).lastModified(), developersManifest);
    EXPECT_TRUE(QFileInfo(program + QStringLiteral("/quorlane")).isExecutable());
    for (const QString& name : {QStringLiteral("Qor.ini"), QStringLiteral("QorPrefs.txt"), QStringLiteral("Graphics/Qor3Brick02.png")})
        EXPECT_EQ(readAll(program + QLatin1Char('/') + name), readAll(QStringLiteral(QOR_PROGRAM_RESOURCES "/") + name)) << name.toStdString();
    EXPECT_EQ(QFileInfo::exists(program + QStringLiteral("/dictionary")),
              QFileInfo::exists(QStringLiteral(QOR_BINARY_DIR "/program/dictionary")));
    EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral(".local/share/applications/org.quorlane.Quorlane.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral(".local/share/icons/hicolor/128x128/apps/quorlane.png"))));
    // The manifest lists what the install put there, so it can be taken away.
    const QStringList listed = manifest();
    for (const QString& name : {program + QStringLiteral("/quorlane"), program + QStringLiteral("/Qor.ini"),
                                program + QStringLiteral("/Graphics/Qor3Brick02.png"), program + QStringLiteral("/.quorlane-installed"),
                                home(QStringLiteral(".local/share/applications/org.quorlane.Quorlane.desktop"))})
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    for (const QString& name : listed)
        EXPECT_TRUE(QFileInfo(name).isFile()) << name.toStdString();

    writeFile(program + QStringLiteral("/Qor.ini"), "the school's settings");
    writeFile(program + QStringLiteral("/Graphics/Qor3Brick02.png"), "the school's picture");
    writeFile(program + QStringLiteral("/Classes/Room5/Ray.stu"), "report");
    QByteArray said;
    ASSERT_EQ(install(home(QString()), &said), 0);
    EXPECT_TRUE(said.contains("Kept " + program.toUtf8() + "/Qor.ini")) << said.toStdString();
    EXPECT_EQ(readAll(program + QStringLiteral("/Qor.ini")), "the school's settings");
    EXPECT_EQ(readAll(program + QStringLiteral("/Graphics/Qor3Brick02.png")), "the school's picture");
    EXPECT_EQ(readAll(program + QStringLiteral("/Classes/Room5/Ray.stu")), "report");

    // Another prefix gets the system layout, the entry under its own share folder, not the user's.
    const QString other = root.filePath(QStringLiteral("opt"));
    const QString homeEntry = home(QStringLiteral(".local/share/applications/org.quorlane.Quorlane.desktop"));
    const QByteArray homeEntryBefore = readAll(homeEntry);
    ASSERT_TRUE(homeEntryBefore.contains(program.toUtf8()));
    ASSERT_EQ(install(other), 0);
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/bin/quorlane")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/share/applications/org.quorlane.Quorlane.desktop")));
    EXPECT_FALSE(QFileInfo::exists(other + QStringLiteral("/Quorlane")));
    EXPECT_EQ(readAll(homeEntry), homeEntryBefore);
}

// Configured in one home, `cmake --install` with no prefix installs into the home it runs in.
TEST_F(CmakeInstall, AnInstallIntoTheConfiguredHomeTakesTheHomeItRunsIn)
{
    // The test's scripts stand configured in a home of their own, which must stay empty.
    const QString configured = root.filePath(QStringLiteral("configured"));
    QDir().mkpath(configured);
    QString script = QString::fromUtf8(readAll(build(QStringLiteral("cmake_install.cmake"))));
    const QRegularExpressionMatch set = QRegularExpression(QStringLiteral("set\\(qor_configured_home \"([^\"]+)\"\\)")).match(script);
    if (!set.hasMatch())
        GTEST_SKIP() << "this build folder's install prefix is not the home folder";
    const QString was = set.captured(1);
    script.replace(QStringLiteral("set(qor_configured_home \"%1\")").arg(was), QStringLiteral("set(qor_configured_home \"%1\")").arg(configured));
    script.replace(QStringLiteral("set(CMAKE_INSTALL_PREFIX \"%1\")").arg(was), QStringLiteral("set(CMAKE_INSTALL_PREFIX \"%1\")").arg(configured));
    writeFile(build(QStringLiteral("cmake_install.cmake")), script.toUtf8());
    QDir().mkpath(home(QString()));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home(QString()));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("DESTDIR"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QOR_CMAKE), {QStringLiteral("--install"), build(QString())});
    ASSERT_TRUE(p.waitForFinished(qortest::kPatienceMs));
    const QByteArray said = p.readAll();
    ASSERT_EQ(p.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(QFileInfo(home(QStringLiteral("Quorlane/quorlane"))).isExecutable()) << said.toStdString();
    EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral(".local/share/applications/org.quorlane.Quorlane.desktop"))));
    EXPECT_EQ(PathsBelow(configured), QStringList());
}

TEST_F(CmakeInstall, AStagedInstallByAnOrdinaryAccountWritesOnlyTheStageAndListsEveryFile)
{
    // Run by root, the install runs as nobody, who may write only the stage, an empty home and
    // the test's build folder (for its manifest): a file meant for anywhere else fails it.
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    }
    const auto own = [&](const QString& folder) {
        QDir().mkpath(folder);
        return ::chown(QFile::encodeName(folder).constData(), uid, gid) == 0;
    };
    ASSERT_TRUE(own(home(QString())) && own(build(QString())));
    const QStringList buildBefore = PathsBelow(build(QString()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home(QString()));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    QByteArray said;
    for (const QString& prefix : {QStringLiteral("/usr"), QStringLiteral("/usr/local")}) {
        SCOPED_TRACE(prefix.toStdString());
        const QString stage = root.filePath(QStringLiteral("stage") + QString(prefix).replace(QLatin1Char('/'), QLatin1Char('-')));
        ASSERT_TRUE(own(stage));
        env.insert(QStringLiteral("DESTDIR"), stage);
        ASSERT_EQ(RunAs(QStringLiteral(QOR_CMAKE), {QStringLiteral("--install"), build(QString()), QStringLiteral("--prefix"), prefix}, env, &said,
                      uid, gid),
                  0)
            << said.toStdString();
        const QStringList staged = PathsBelow(stage);
        EXPECT_EQ(staged, manifest());
        EXPECT_TRUE(staged.contains(prefix + QStringLiteral("/bin/quorlane")));
        // The school's settings in /etc are the school's own: no install puts any there.
        EXPECT_FALSE(staged.contains(QStringLiteral("/etc/quorlane/Qor.ini")));
    }
    env.remove(QStringLiteral("DESTDIR"));

    const QString usr = root.filePath(QStringLiteral("stage-usr/usr"));
    EXPECT_TRUE(QFileInfo(usr + QStringLiteral("/bin/quorlane")).isExecutable());
    for (const QString& name : {QStringLiteral("Qor.ini"), QStringLiteral("QorPrefs.txt"), QStringLiteral("Graphics/Qor3Brick02.png")})
        EXPECT_EQ(readAll(usr + QStringLiteral("/share/quorlane/") + name), readAll(resources() + QLatin1Char('/') + name)) << name.toStdString();
    EXPECT_EQ(QFileInfo::exists(usr + QStringLiteral("/share/quorlane/dictionary")),
              QFileInfo::exists(QStringLiteral(QOR_BINARY_DIR "/program/dictionary")));
    // The project's version, in the manual page, the changelog and the metainfo.
    const auto unpacked = [&](const QString& gz) {
        QByteArray text;
        EXPECT_EQ(RunAs(QStringLiteral("gzip"), {QStringLiteral("-dc"), usr + gz}, env, &text), 0);
        return text;
    };
    EXPECT_TRUE(unpacked(QStringLiteral("/share/man/man1/quorlane.1.gz")).startsWith(".TH QUORLANE 1 \"December 2026\" \"Quorlane " QOR_VERSION "\""));
    EXPECT_TRUE(unpacked(QStringLiteral("/share/doc/quorlane/changelog.gz")).startsWith("quorlane (" QOR_VERSION ") "));
    // Each version has its own entry and date, the newest first, in the changelog and the metainfo.
    const QByteArray changelog = unpacked(QStringLiteral("/share/doc/quorlane/changelog.gz"));
    const QByteArray metainfo = readAll(usr + QStringLiteral("/share/metainfo/org.quorlane.Quorlane.metainfo.xml"));
    EXPECT_TRUE(metainfo.contains("<release version=\"" QOR_VERSION "\""));
    const QRegularExpression head(QStringLiteral("^quorlane \\(([^)]+)\\) .*\n(?:.*\n)*? -- .+>  \\w+, (\\d+) (\\w+) (\\d+) "),
                                  QRegularExpression::MultilineOption);
    QStringList versions, releases;
    for (auto m = head.globalMatch(QString::fromUtf8(changelog)); m.hasNext();) {
        const QRegularExpressionMatch entry = m.next();
        versions << entry.captured(1);
        const QDate date = QLocale::c().toDate(entry.captured(2) + u' ' + entry.captured(3) + u' ' + entry.captured(4), QStringLiteral("d MMM yyyy"));
        releases << QStringLiteral("<release version=\"%1\" date=\"%2\"/>").arg(entry.captured(1), date.toString(Qt::ISODate));
    }
    ASSERT_GE(versions.size(), 2);
    EXPECT_EQ(versions.first(), QStringLiteral(QOR_VERSION));
    EXPECT_EQ(QSet<QString>(versions.begin(), versions.end()).size(), versions.size()) << "a version written twice";
    EXPECT_TRUE(QString::fromUtf8(metainfo).contains(releases.join(QStringLiteral("\n    ")))) << metainfo.toStdString();
    EXPECT_TRUE(metainfo.contains("<url type=\"homepage\">https://www.quorlane.example/</url>"));
    // Its screenshot is the one the project keeps, which the maker's site serves under that name.
    EXPECT_TRUE(metainfo.contains("<image>https://www.quorlane.example/screenshots/start-window.png</image>"));
    EXPECT_FALSE(QImage(QStringLiteral(QOR_SOURCE_DIR "/packaging/screenshots/start-window.png")).isNull());

    // The desktop finds the program on the PATH and its icon in the theme, in every size.
    const QString entry = usr + QStringLiteral("/share/applications/org.quorlane.Quorlane.desktop");
    const QByteArray text = readAll(entry);
    for (const char* line : {"\nExec=quorlane\n", "\nIcon=org.quorlane.Quorlane\n", "\nCategories=Education;\n", "\nStartupWMClass=Quorlane\n", "\nKeywords="})
        EXPECT_TRUE(text.contains(line)) << line << text.toStdString();
    EXPECT_EQ(RunAs(QStringLiteral("desktop-file-validate"), {entry}, env, &said), 0);
    EXPECT_EQ(said, QByteArray()) << "neither an error nor a hint";
    for (const int size : {48, 64, 128, 256})
        EXPECT_EQ(QImage(usr + QStringLiteral("/share/icons/hicolor/%1x%1/apps/org.quorlane.Quorlane.png").arg(size)).size(), QSize(size, size));
    EXPECT_TRUE(readAll(usr + QStringLiteral("/share/icons/hicolor/scalable/apps/org.quorlane.Quorlane.svg")).contains("<svg "));
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    ASSERT_FALSE(appstream.isEmpty()) << "appstreamcli is missing (Debian package appstream)";
    EXPECT_EQ(RunAs(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
                              usr + QStringLiteral("/share/metainfo/org.quorlane.Quorlane.metainfo.xml")},
                  env, &said),
              0)
        << said.toStdString();

    // The program in <prefix>/bin takes <prefix>/share/quorlane for its program folder (while
    // no school's Qor.ini in /etc/quorlane stands in for the folder's own), whose shipped Qor.ini
    // it never changes: the school's in /etc/quorlane, which only root makes, is made from it.
    if (!QFileInfo::exists(QStringLiteral("/etc/quorlane/Qor.ini"))) {
        const QByteArray shipped = readAll(usr + QStringLiteral("/share/quorlane/Qor.ini"));
        EXPECT_EQ(RunAs(usr + QStringLiteral("/bin/quorlane"), {QStringLiteral("--set-setting"), QStringLiteral("District=tvj"), QStringLiteral("--program-folder")},
                      env, &said, uid, gid),
                  1)
            << said.toStdString();
        EXPECT_TRUE(said.startsWith("quorlane: Cannot make /etc/quorlane/Qor.ini from " + usr.toUtf8() + "/share/quorlane/Qor.ini (run it as root). Nothing was changed."))
            << said.toStdString();
        EXPECT_EQ(readAll(usr + QStringLiteral("/share/quorlane/Qor.ini")), shipped);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane/Qor.ini")));
    }
    EXPECT_EQ(PathsBelow(home(QString())), QStringList());
    QStringList buildAfter = QStringList(buildBefore) << QStringLiteral("/install_manifest.txt");
    buildAfter.sort();
    EXPECT_EQ(PathsBelow(build(QString())), buildAfter);
}

} // namespace

namespace {

// The Debian package made from this build by cpack, in a real dpkg. It installs on this machine,
// so it runs alone, as ctest's test "package" (which sets QOR_PACKAGE_TEST), and needs root.
class DebianPackage : public CmakeInstall {
protected:
    void SetUp() override
    {
        if (qgetenv("QOR_PACKAGE_TEST") != "1")
            GTEST_SKIP() << "installs a package on this machine: it runs alone, as ctest's test \"package\"";
        if (::geteuid() != 0)
            GTEST_SKIP() << "dpkg installs a package only for root";
        QByteArray said;
        if (RunAs(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("quorlane")}, env, &said) == 0
            || QFileInfo::exists(QStringLiteral("/etc/quorlane")))
            GTEST_SKIP() << "Quorlane is installed on this machine: the test leaves it as it is";
        for (const char* name : kAccounts)
            if (::getpwnam(name))
                GTEST_SKIP() << "the account " << name << " exists: the test makes and removes its own";
        CmakeInstall::SetUp();
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    }
    void TearDown() override
    {
        QByteArray said;
        // Only a package this test installed: one skipped leaves the machine's own.
        if (installing && RunAs(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("quorlane")}, env, &said) == 0) {
            EXPECT_EQ(dpkg({QStringLiteral("--purge"), QStringLiteral("quorlane")}), 0);
        }
        for (const QString& name : made)
            EXPECT_EQ(RunAs(QStringLiteral("userdel"), {QStringLiteral("-r"), name}, env, &said), 0) << said.toStdString();
    }
    // The package of this build with the version given, made by cpack; "" when it failed.
    // Working out its dependencies takes most of the time: the upgrade's package goes without,
    // or with those given.
    QString package(const QString& version, bool dependencies, const QString& depends = QString())
    {
        const QString folder = root.filePath(QStringLiteral("deb-") + version);
        QByteArray said;
        // The test's build folder has no build system for a preinstall step to run in (a
        // Makefile build's): the build it installs from is made.
        QStringList args = {QStringLiteral("--config"), build(QStringLiteral("CPackConfig.cmake")), QStringLiteral("-B"), folder,
                            QStringLiteral("-D"), QStringLiteral("CPACK_PACKAGE_VERSION=") + version, QStringLiteral("-D"),
                            QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=gzip"), QStringLiteral("-D"),
                            QStringLiteral("CPACK_CMAKE_GENERATOR=Ninja"), QStringLiteral("-D"),
                            QStringLiteral("CPACK_DEBIAN_PACKAGE_SHLIBDEPS=") + (dependencies ? QStringLiteral("ON") : QStringLiteral("OFF"))};
        if (!depends.isEmpty())
            args << QStringLiteral("-D") << QStringLiteral("CPACK_DEBIAN_PACKAGE_DEPENDS=") + depends;
        const int code = RunAs(QFileInfo(QStringLiteral(QOR_CMAKE)).absolutePath() + QStringLiteral("/cpack"), args, env, &said);
        EXPECT_EQ(code, 0) << said.toStdString();
        const QStringList debs = QDir(folder).entryList({QStringLiteral("*.deb")});
        return code == 0 && debs.size() == 1 ? folder + QLatin1Char('/') + debs.first() : QString();
    }
    // dpkg with no input, as an unattended upgrade runs it: a question ends it.
    int dpkg(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral("dpkg"), args);
        EXPECT_TRUE(p.waitForFinished(qortest::kPatienceMs));
        const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        EXPECT_EQ(code, 0) << p.readAll().toStdString();
        return code;
    }
    // A new ordinary account with its home folder.
    const passwd* account(const char* name)
    {
        QByteArray said;
        EXPECT_EQ(RunAs(QStringLiteral("useradd"), {QStringLiteral("-m"), QString::fromLatin1(name)}, env, &said), 0) << said.toStdString();
        made << QString::fromLatin1(name);
        return ::getpwnam(name);
    }
    // Starts the installed program as user, with no screen, until it has made the user's
    // settings; true when it did.
    bool startAs(const passwd& user)
    {
        QProcessEnvironment clean;
        clean.insert(QStringLiteral("HOME"), QString::fromLocal8Bit(user.pw_dir));
        clean.insert(QStringLiteral("USER"), QString::fromLocal8Bit(user.pw_name));
        clean.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        clean.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        clean.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Its runtime folder goes with the test's folder, not into /tmp.
        const QString runtime = root.filePath(QStringLiteral("run-") + QString::fromLocal8Bit(user.pw_name));
        QDir().mkpath(runtime);
        if (::chown(QFile::encodeName(runtime).constData(), user.pw_uid, user.pw_gid) != 0
            || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0)
            return false;
        clean.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess p;
        p.setProcessEnvironment(clean);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(user.pw_uid), QStringLiteral("--regid=%1").arg(user.pw_gid),
                                            QStringLiteral("--clear-groups"), QStringLiteral("quorlane")});
        const QString settings = QString::fromLocal8Bit(user.pw_dir) + QStringLiteral("/.config/Quorlane4/Qor.ini");
        const bool started = p.waitForStarted(qortest::kPatienceMs) && qortest::WaitUntil([&] {
            return QFileInfo(settings).size() > 0 || p.state() == QProcess::NotRunning;
        }) && QFileInfo(settings).size() > 0;
        p.kill();
        p.waitForFinished(qortest::kPatienceMs);
        return started;
    }

    static constexpr const char* kAccounts[] = {"qorpkg-ana", "qorpkg-ray"};
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList made;
    bool installing = false;
};

// Every file below the folders with its bytes, and every folder.
Files Snapshot(const QStringList& folders)
{
    Files files;
    for (const QString& folder : folders) {
        files.insert(folder, {});
        for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            files.insert(path, QFileInfo(path).isFile() ? readAll(path) : QByteArray("folder"));
        }
    }
    return files;
}

TEST_F(DebianPackage, InstallsForTwoAccountsUpgradesKeepingTheSchoolsSettingsRemovesAndPurges)
{
    const QString first = package(QStringLiteral(QOR_VERSION), true);
    ASSERT_FALSE(first.isEmpty());
    QByteArray said;
    // The faces the layouts measure with come with the package; nothing else it runs is needed.
    ASSERT_EQ(RunAs(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), first, QStringLiteral("Depends"), QStringLiteral("Recommends")}, env, &said), 0);
    EXPECT_TRUE(said.contains("fonts-liberation")) << said.toStdString();
    EXPECT_TRUE(said.contains("Recommends: xdg-utils")) << said.toStdString();
    for (const char* tool : {"zip", "trash-cli"})
        EXPECT_FALSE(said.contains(tool)) << tool;
    ASSERT_EQ(RunAs(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), first, QStringLiteral("Homepage")}, env, &said), 0);
    EXPECT_EQ(said.trimmed(), QByteArray("https://www.quorlane.example/"));
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is missing (Debian package lintian)";
    EXPECT_EQ(RunAs(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), QStringLiteral("--display-info"), first}, env, &said), 0)
        << said.toStdString();
    // Built with dpkg-buildflags, the program has every hardening Debian's programs have.
    if (QOR_HARDENED) {
        for (const char* tag : {"hardening-no-bindnow", "hardening-no-fortify-functions", "hardening-no-relro"})
            EXPECT_FALSE(said.contains(tag)) << said.toStdString();
        QByteArray elf;
        ASSERT_EQ(RunAs(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), first, root.filePath(QStringLiteral("unpacked"))}, env, &elf), 0);
        const QString program = root.filePath(QStringLiteral("unpacked/usr/bin/quorlane"));
        ASSERT_EQ(RunAs(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--dyn-syms"), QStringLiteral("--program-headers"), program},
                        env, &elf),
                  0);
        for (const char* mark : {"BIND_NOW", "GNU_RELRO", "__stack_chk_fail", "_chk@"})
            EXPECT_TRUE(elf.contains(mark)) << mark;
    }
    installing = true;
    ASSERT_EQ(dpkg({QStringLiteral("-i"), first}), 0);
    // The school's settings are its own, not the package's: no upgrade asks about them.
    EXPECT_EQ(RunAs(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Conffiles}"), QStringLiteral("quorlane")}, env, &said), 0);
    EXPECT_EQ(said, QByteArray());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane")));

    // A folder for each teacher, named by the school, goes into the school's settings, not among
    // the package's files.
    ASSERT_EQ(RunAs(QStringLiteral("/usr/bin/quorlane"),
                    {QStringLiteral("--set-setting"), QStringLiteral("DataFolder=/srv/classes/%u"), QStringLiteral("--program-folder")}, env, &said),
              0)
        << said.toStdString();
    EXPECT_TRUE(said.startsWith("/etc/quorlane/DataFolder.txt line 1")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/usr/share/quorlane/DataFolder.txt")));
    ASSERT_TRUE(QFile::remove(QStringLiteral("/etc/quorlane/DataFolder.txt")));

    // The school sets its district for every teacher.
    ASSERT_EQ(RunAs(QStringLiteral("/usr/bin/quorlane"), {QStringLiteral("--set-setting"), QStringLiteral("District=tvj"), QStringLiteral("--program-folder")},
                    env, &said),
              0)
        << said.toStdString();
    EXPECT_TRUE(said.startsWith("/etc/quorlane/Qor.ini line ")) << said.toStdString();
    const QByteArray schools = readAll(QStringLiteral("/etc/quorlane/Qor.ini"));
    ASSERT_TRUE(schools.contains("\rDistrict=tvj\r"));

    // Two teachers start it: each gets the school's settings, and nothing under /usr changes.
    const Files shipped = Snapshot({QStringLiteral("/usr/share/quorlane")});
    QStringList homes;
    for (const char* name : kAccounts) {
        const passwd* user = account(name);
        ASSERT_NE(user, nullptr);
        homes << QString::fromLocal8Bit(user->pw_dir);
        ASSERT_TRUE(startAs(*user)) << name;
        EXPECT_EQ(readAll(homes.last() + QStringLiteral("/.config/Quorlane4/Qor.ini")), schools) << name;
    }
    EXPECT_EQ(Snapshot({QStringLiteral("/usr/share/quorlane")}), shipped);
    const Files teachers = Snapshot(homes);

    // The next version ships another Qor.ini: the upgrade asks nothing and keeps the school's.
    writeFile(resources() + QStringLiteral("/Qor.ini"), readAll(resources() + QStringLiteral("/Qor.ini")) + "\r");
    const QString next = package(QStringLiteral(QOR_VERSION "+1"), false);
    ASSERT_FALSE(next.isEmpty());
    ASSERT_EQ(dpkg({QStringLiteral("-i"), next}), 0);
    EXPECT_EQ(RunAs(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), QStringLiteral("quorlane")}, env, &said), 0);
    EXPECT_EQ(said, QOR_VERSION "+1");
    EXPECT_EQ(readAll(QStringLiteral("/etc/quorlane/Qor.ini")), schools);
    EXPECT_EQ(readAll(QStringLiteral("/usr/share/quorlane/Qor.ini")), readAll(resources() + QStringLiteral("/Qor.ini")));

    // Removed, the school's settings stay; purged, they go.
    ASSERT_EQ(dpkg({QStringLiteral("-r"), QStringLiteral("quorlane")}), 0);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/usr/bin/quorlane")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/usr/share/quorlane")));
    EXPECT_EQ(readAll(QStringLiteral("/etc/quorlane/Qor.ini")), schools);
    ASSERT_EQ(dpkg({QStringLiteral("--purge"), QStringLiteral("quorlane")}), 0);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane")));
    EXPECT_EQ(Snapshot(homes), teachers);
}


// Earlier packages shipped the school's settings in /etc/quorlane as configuration files.
TEST_F(DebianPackage, AnUpgradeFromConfigurationFilesKeepsTheSchoolsAndLetsTheShippedOnesGo)
{
    const QString earlier = root.filePath(QStringLiteral("earlier"));
    QByteArray architecture;
    ASSERT_EQ(RunAs(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}, env, &architecture), 0);
    writeFile(earlier + QStringLiteral("/DEBIAN/control"),
              "Package: quorlane\nVersion: 4.9.5\nArchitecture: " + architecture.trimmed() +
                  "\nMaintainer: Quorlane maintainers <maintainers@quorlane.example>\nDescription: write student report cards\n");
    writeFile(earlier + QStringLiteral("/DEBIAN/conffiles"), "/etc/quorlane/Qor.ini\n/etc/quorlane/QorPrefs.txt\n");
    for (const QString& name : {QStringLiteral("Qor.ini"), QStringLiteral("QorPrefs.txt")})
        writeFile(earlier + QStringLiteral("/etc/quorlane/") + name, readAll(resources() + QLatin1Char('/') + name));
    QByteArray said;
    ASSERT_EQ(RunAs(QStringLiteral("dpkg-deb"), {QStringLiteral("--root-owner-group"), QStringLiteral("--build"), earlier, earlier + QStringLiteral(".deb")},
                    env, &said),
              0)
        << said.toStdString();
    installing = true;
    ASSERT_EQ(dpkg({QStringLiteral("-i"), earlier + QStringLiteral(".deb")}), 0);
    // The school changed Qor.ini, not QorPrefs.txt.
    writeFile(QStringLiteral("/etc/quorlane/Qor.ini"), readAll(QStringLiteral("/etc/quorlane/Qor.ini")) + "the school's");
    const QByteArray schools = readAll(QStringLiteral("/etc/quorlane/Qor.ini"));

    const QString current = package(QStringLiteral(QOR_VERSION), false);
    ASSERT_FALSE(current.isEmpty());
    ASSERT_EQ(dpkg({QStringLiteral("-i"), current}), 0);
    EXPECT_EQ(readAll(QStringLiteral("/etc/quorlane/Qor.ini")), schools);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane/Qor.ini.dpkg-backup")));
    // Handed over to the school: dpkg no longer counts either as a file of the package.
    EXPECT_EQ(RunAs(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Conffiles}"), QStringLiteral("quorlane")}, env, &said), 0);
    EXPECT_EQ(said, QByteArray());
    // The unchanged copy went: new users get the shipped file of the version installed.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane/QorPrefs.txt")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/quorlane/QorPrefs.txt")));
    ASSERT_EQ(dpkg({QStringLiteral("--purge"), QStringLiteral("quorlane")}), 0);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/quorlane")));
}


// The Debian 12 mirror this machine's APT sources name, one-line or deb822; "" for none.
QString DebianMirror()
{
    QStringList files = {QStringLiteral("/etc/apt/sources.list")};
    for (const QFileInfo& file : QDir(QStringLiteral("/etc/apt/sources.list.d"))
                                     .entryInfoList({QStringLiteral("*.list"), QStringLiteral("*.sources")}, QDir::Files, QDir::Name))
        files << file.filePath();
    for (const QString& file : files) {
        const QString text = QFileInfo(file).isFile() ? QString::fromUtf8(readAll(file)) : QString();
        if (file.endsWith(QLatin1String(".sources"))) {
            for (const QString& stanza : text.split(QRegularExpression(QStringLiteral("\n[ \t]*\n")))) {
                QMap<QString, QStringList> fields;
                for (const QString& line : stanza.split(QLatin1Char('\n'))) {
                    const qsizetype colon = line.indexOf(QLatin1Char(':'));
                    if (colon > 0 && !line.startsWith(QLatin1Char('#')) && !line.at(0).isSpace())
                        fields[line.left(colon).toLower()] = line.mid(colon + 1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                }
                if (fields.value(QStringLiteral("types")).contains(QStringLiteral("deb")) && fields.value(QStringLiteral("suites")).contains(QStringLiteral("bookworm"))
                    && fields.value(QStringLiteral("components")).contains(QStringLiteral("main")) && !fields.value(QStringLiteral("uris")).isEmpty()
                    && fields.value(QStringLiteral("enabled")) != QStringList{QStringLiteral("no")})
                    return fields.value(QStringLiteral("uris")).first();
            }
            continue;
        }
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.value(0) != QLatin1String("deb"))
                continue;
            words.removeFirst();
            if (words.value(0).startsWith(QLatin1Char('['))) {
                while (!words.isEmpty() && !words.first().endsWith(QLatin1Char(']')))
                    words.removeFirst();
                if (!words.isEmpty())
                    words.removeFirst();
            }
            if (words.size() >= 3 && words.at(1) == QLatin1String("bookworm") && words.mid(2).contains(QStringLiteral("main")))
                return words.first();
        }
    }
    return {};
}

// Runs program with args for as long as it takes, its output to output when given, else into said; the exit code.
int RunLong(const QString& program, const QStringList& args, QByteArray* said, const QString& output = QString(),
        const QString& folder = QString(), int ms = 1800000)
{
    QProcess p;
    p.setProcessChannelMode(output.isEmpty() ? QProcess::MergedChannels : QProcess::SeparateChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    const bool ended = p.waitForFinished(ms);
    EXPECT_TRUE(ended) << program.toStdString();
    if (!ended)
        p.kill(), p.waitForFinished();
    *said = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A fresh Debian 12 made with mmdebstrap from this machine's mirror: APT and the package's
// dependencies alone. The image is kept for the next run (keyed by what it holds) in
// QOR_FRESH_MACHINE_CACHE, by default /var/cache/quorlane-tests.
class FreshMachine : public DebianPackage {
protected:
    void SetUp() override
    {
        if (qgetenv("QOR_PACKAGE_TEST") != "1")
            GTEST_SKIP() << "makes a machine of its own: it runs alone, as ctest's test \"freshmachine\"";
        if (::geteuid() != 0)
            GTEST_SKIP() << "making a machine and installing into it needs root";
        for (const char* tool : {"mmdebstrap", "unshare", "chroot", "apt-ftparchive", "bsdtar"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is missing (scripts/install-deps.sh installs it)";
        mirror = DebianMirror();
        if (mirror.isEmpty())
            GTEST_SKIP() << "no Debian 12 (bookworm) mirror in /etc/apt/sources.list*";
        QByteArray said;
        if (RunLong(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("true")}, &said) != 0)
            GTEST_SKIP() << "this machine gives no mount and process namespaces: " << said.toStdString();
        CmakeInstall::SetUp();
    }
    // Runs command in the machine as root (as the account 1000 with user), in mount and
    // process namespaces of its own with /proc, with no input; the exit code, output in said.
    int inMachine(const QStringList& command, QByteArray* said, bool user = false)
    {
        QStringList args = {QStringLiteral("--mount"), QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                            QStringLiteral("--mount-proc=") + machine() + QStringLiteral("/proc"), QStringLiteral("chroot"), machine()};
        if (user)
            args << QStringLiteral("setpriv") << QStringLiteral("--reuid=1000") << QStringLiteral("--regid=1000") << QStringLiteral("--clear-groups");
        args << QStringLiteral("/usr/bin/env") << QStringLiteral("-i") << QStringLiteral("PATH=/usr/sbin:/usr/bin:/sbin:/bin")
             << QStringLiteral("LC_ALL=C.UTF-8") << QStringLiteral("DEBIAN_FRONTEND=noninteractive") << QStringLiteral("ASAN_OPTIONS=detect_leaks=0")
             << QStringLiteral("UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1") << QStringLiteral("QT_QPA_PLATFORM=offscreen");
        if (user)
            args << QStringLiteral("HOME=/home/ana") << QStringLiteral("USER=ana") << QStringLiteral("XDG_RUNTIME_DIR=/home/ana/.run");
        return RunLong(QStringLiteral("unshare"), args + command, said);
    }
    QString machine() const { return root.filePath(QStringLiteral("machine")); }
    QString repository() const { return machine() + QStringLiteral("/srv/apt/quorlane"); }
    // The image of a fresh machine with packages; "" when it cannot be made, with why. It also
    // holds, uninstalled, the packages of the unattended upgrades in kUpgraderPackages.
    QString image(const QStringList& packages, QString* why)
    {
        const QString cache = qEnvironmentVariableIsEmpty("QOR_FRESH_MACHINE_CACHE") ? QStringLiteral("/var/cache/quorlane-tests")
                                                                                     : qEnvironmentVariable("QOR_FRESH_MACHINE_CACHE");
        const QByteArray key = QCryptographicHash::hash(("bookworm\n" + mirror + QLatin1Char('\n') + packages.join(QLatin1Char(',')) + "\nupgrader").toUtf8(),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(16);
        const QString made = cache + QStringLiteral("/bookworm-") + QString::fromLatin1(key) + QStringLiteral(".tar");
        if (QFileInfo::exists(made))
            return made;
        QDir().mkpath(cache);
        const QString part = made + QStringLiteral(".part");
        QByteArray said;
        QElapsedTimer taken;
        taken.start();
        const QString upgrader = QString::fromLatin1(kUpgraderPackages);
        const int code = RunLong(QStringLiteral("mmdebstrap"),
                                 {QStringLiteral("--variant=apt"), QStringLiteral("--format=tar"), QStringLiteral("--include=") + packages.join(QLatin1Char(',')),
                                  QStringLiteral("--customize-hook=mkdir -p \"$1") + upgrader + QStringLiteral("/partial\" && chroot \"$1\" apt-get install ")
                                      + QStringLiteral("--download-only --yes -o Dir::Cache::archives=") + upgrader + QStringLiteral(" unattended-upgrades"),
                                  QStringLiteral("bookworm"), part, QStringLiteral("deb ") + mirror + QStringLiteral(" bookworm main")},
                                 &said);
        std::printf("The fresh machine's image took %lld s to make.\n", static_cast<long long>(taken.elapsed() / 1000));
        if (code != 0) {
            QFile::remove(part);
            *why = QString::fromUtf8(said);
            return {};
        }
        // Images of other dependencies are of no further use.
        for (const QString& old : QDir(cache).entryList({QStringLiteral("bookworm-*.tar")}, QDir::Files))
            QFile::remove(cache + QLatin1Char('/') + old);
        EXPECT_TRUE(QFile::rename(part, made));
        return made;
    }
    // Puts deb into the school's package source and indexes it as the README does.
    void serve(const QString& deb)
    {
        QDir().mkpath(repository());
        ASSERT_TRUE(QFile::copy(deb, repository() + QLatin1Char('/') + QFileInfo(deb).fileName()));
        QByteArray said;
        ASSERT_EQ(RunLong(QStringLiteral("apt-ftparchive"), {QStringLiteral("packages"), QStringLiteral(".")}, &said, repository() + QStringLiteral("/Packages"),
                      repository()),
                  0)
            << said.toStdString();
        QFile::remove(repository() + QStringLiteral("/Release"));
        ASSERT_EQ(RunLong(QStringLiteral("apt-ftparchive"),
                      {QStringLiteral("-o"), QStringLiteral("APT::FTPArchive::Release::Origin=Quorlane"), QStringLiteral("-o"),
                       QStringLiteral("APT::FTPArchive::Release::Label=Quorlane"), QStringLiteral("release"), QStringLiteral(".")},
                      &said, root.filePath(QStringLiteral("Release")), repository()),
                  0)
            << said.toStdString();
        ASSERT_TRUE(QFile::rename(root.filePath(QStringLiteral("Release")), repository() + QStringLiteral("/Release")));
    }

    QString mirror;
    static constexpr const char* kUpgraderPackages = "/var/cache/quorlane-test-upgrader";
};

TEST_F(FreshMachine, InstallsFromTheSchoolsSourceBacksUpRestoresAndMailsAClassAndUpgrades)
{
    QElapsedTimer whole;
    whole.start();
    const QString first = package(QStringLiteral(QOR_VERSION), true);
    ASSERT_FALSE(first.isEmpty());
    QByteArray said;
    ASSERT_EQ(RunLong(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), first, QStringLiteral("Depends")}, &said), 0);
    const QString depends = QString::fromUtf8(said).trimmed();
    // The first of each set of alternatives, without its version.
    QStringList packages;
    for (const QString& dependency : depends.split(QLatin1Char(','), Qt::SkipEmptyParts))
        packages << dependency.section(QLatin1Char('|'), 0, 0).section(QLatin1Char('('), 0, 0).trimmed();
    packages.sort();
    std::printf("The package depends on: %s\n", qPrintable(depends));
    QString why;
    const QString made = image(packages, &why);
    if (made.isEmpty()) {
        // Only a mirror that cannot be reached skips; anything else is a fault.
        if (why.contains(QLatin1String("Failed to fetch")) || why.contains(QLatin1String("Could not resolve"))
            || why.contains(QLatin1String("Temporary failure")) || why.contains(QLatin1String("Unable to connect")))
            GTEST_SKIP() << "the mirror " << mirror.toStdString() << " cannot be reached: " << why.right(2000).toStdString();
        FAIL() << why.toStdString();
    }
    QDir().mkpath(machine());
    ASSERT_EQ(RunLong(QStringLiteral("tar"), {QStringLiteral("--numeric-owner"), QStringLiteral("-xf"), made, QStringLiteral("-C"), machine()}, &said), 0)
        << said.toStdString();

    // The machine knows the school's source alone, as the README sets it up.
    serve(first);
    QFile::remove(machine() + QStringLiteral("/etc/apt/sources.list"));
    writeFile(machine() + QStringLiteral("/etc/apt/sources.list.d/quorlane.list"), "deb [trusted=yes] file:/srv/apt/quorlane ./\n");
    ASSERT_EQ(inMachine({QStringLiteral("apt-get"), QStringLiteral("update")}, &said), 0) << said.toStdString();
    ASSERT_EQ(inMachine({QStringLiteral("apt-get"), QStringLiteral("install"), QStringLiteral("-y"), QStringLiteral("quorlane")}, &said), 0)
        << said.toStdString();
    ASSERT_EQ(inMachine({QStringLiteral("apt-cache"), QStringLiteral("policy")}, &said), 0);
    // The fields an unattended upgrade's origin pattern names.
    EXPECT_TRUE(said.contains("o=Quorlane,l=Quorlane")) << said.toStdString();

    // The school sets its district; a teacher's first start takes it.
    ASSERT_EQ(inMachine({QStringLiteral("quorlane"), QStringLiteral("--set-setting"), QStringLiteral("District=tvj"), QStringLiteral("--program-folder")}, &said), 0)
        << said.toStdString();
    EXPECT_TRUE(said.startsWith("/etc/quorlane/Qor.ini line ")) << said.toStdString();
    const QByteArray schools = readAll(machine() + QStringLiteral("/etc/quorlane/Qor.ini"));
    ASSERT_TRUE(schools.contains("\rDistrict=tvj\r"));
    QFile passwd(machine() + QStringLiteral("/etc/passwd"));
    ASSERT_TRUE(passwd.open(QIODevice::Append));
    passwd.write("ana:x:1000:1000:Ana:/home/ana:/bin/sh\n");
    passwd.close();
    const QString home = machine() + QStringLiteral("/home/ana");
    const QString data = home + QStringLiteral("/Quorlane4");
    writeFile(data + QStringLiteral("/Classes/Room 1/CList.txt"), "\"Quorlane\"\r1\r\"10234567\",\"Ray\",\"Alan\",\"Al\",\"M\",\"4\",\"\",\"\"\r");
    writeFile(data + QStringLiteral("/Classes/Room 1/10234567.stu"), QByteArray(70000, 'r') + "report of Alan");
    writeFile(data + QStringLiteral("/Classes/Room 1/Custom.txt"), "true");
    QDir().mkpath(home + QStringLiteral("/.run"));
    ::chmod(QFile::encodeName(home + QStringLiteral("/.run")).constData(), 0700);
    ASSERT_EQ(RunLong(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("1000:1000"), home}, &said), 0);
    {
        // Started until it has made the teacher's settings, with no screen.
        QProcess program;
        program.setStandardInputFile(QProcess::nullDevice());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral("unshare"),
                      {QStringLiteral("--mount"), QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                       QStringLiteral("--mount-proc=") + machine() + QStringLiteral("/proc"), QStringLiteral("chroot"), machine(), QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=1000"), QStringLiteral("--regid=1000"), QStringLiteral("--clear-groups"), QStringLiteral("/usr/bin/env"),
                       QStringLiteral("-i"), QStringLiteral("HOME=/home/ana"), QStringLiteral("USER=ana"), QStringLiteral("PATH=/usr/bin:/bin"),
                       QStringLiteral("XDG_RUNTIME_DIR=/home/ana/.run"), QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                       QStringLiteral("ASAN_OPTIONS=detect_leaks=0"), QStringLiteral("quorlane")});
        const QString settings = home + QStringLiteral("/.config/Quorlane4/Qor.ini");
        EXPECT_TRUE(program.waitForStarted(qortest::kPatienceMs) && qortest::WaitUntil([&] {
            return QFileInfo(settings).size() > 0 || program.state() == QProcess::NotRunning;
        }));
        EXPECT_EQ(readAll(settings), schools);
        // The program is the first process of its namespace: ended, it takes the namespace along.
        // (Its change of account cleared the signal unshare's end would have sent it.)
        const QString children = QStringLiteral("/proc/%1/task/%1/children").arg(program.processId());
        for (const QByteArray& child : readAll(children).split(' '))
            if (child.trimmed().toInt() > 0)
                ::kill(child.trimmed().toInt(), SIGKILL);
        program.kill();
        program.waitForFinished(qortest::kPatienceMs);
    }

    // A backup, its restore and the class's mail, with nothing but what the package brings.
    qortest::SmtpPeer peer;
    ASSERT_TRUE(peer.running()) << peer.why().toStdString();
    QDir().mkpath(machine() + QStringLiteral("/opt/quorlane-test"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QOR_FRESHMACHINE), machine() + QStringLiteral("/opt/quorlane-test/freshmachine")));
    EXPECT_EQ(inMachine({QStringLiteral("/opt/quorlane-test/freshmachine"), QStringLiteral("/home/ana/Quorlane4"), QString::number(peer.Port())}, &said, true), 0)
        << said.toStdString();
    const Files room = FilesIn(data + QStringLiteral("/Classes/Room 1"));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/Q4BAK/BU-Room 1/01.4BU")).isFile());
    EXPECT_EQ(FilesIn(data + QStringLiteral("/Classes/BAKRoom 1")), room);
    ASSERT_EQ(peer.received(), 1);
    const QJsonArray attachments = peer.message(1).value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Q4Class_Room 1.Q4"));
    writeFile(root.filePath(QStringLiteral("mailed.zip")), QByteArray::fromBase64(attachments.at(0).toObject().value(QStringLiteral("data")).toString().toLatin1()));
    QDir().mkpath(root.filePath(QStringLiteral("mailed")));
    // Read by another tool than the program's own.
    EXPECT_EQ(RunLong(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), root.filePath(QStringLiteral("mailed.zip")), QStringLiteral("-C"), root.filePath(QStringLiteral("mailed"))},
                  &said),
              0)
        << said.toStdString();
    EXPECT_EQ(FilesIn(root.filePath(QStringLiteral("mailed"))), room);

    // The next version, with another shipped Qor.ini, comes through the source unattended.
    writeFile(resources() + QStringLiteral("/Qor.ini"), readAll(resources() + QStringLiteral("/Qor.ini")) + "\r");
    const QString next = package(QStringLiteral(QOR_VERSION "+1"), false, depends);
    ASSERT_FALSE(next.isEmpty());
    serve(next);
    ASSERT_EQ(inMachine({QStringLiteral("apt-get"), QStringLiteral("update")}, &said), 0) << said.toStdString();
    // Unattended upgrades, as the README sets them up, take it (installed from the image's
    // packages, with the dependencies' part of the test done).
    ASSERT_EQ(inMachine({QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("apt-get install --yes ") + QString::fromLatin1(kUpgraderPackages) + QStringLiteral("/*.deb")}, &said), 0)
        << said.toStdString();
    writeFile(machine() + QStringLiteral("/etc/apt/apt.conf.d/51quorlane"), "Unattended-Upgrade::Origins-Pattern { \"origin=Quorlane,label=Quorlane\"; };\n");
    ASSERT_EQ(inMachine({QStringLiteral("unattended-upgrade")}, &said), 0) << said.toStdString();
    ASSERT_EQ(inMachine({QStringLiteral("dpkg-query"), QStringLiteral("-W"), QStringLiteral("-f=${Version} ${Status}"), QStringLiteral("quorlane")}, &said), 0);
    EXPECT_EQ(said, QOR_VERSION "+1 install ok installed");
    EXPECT_EQ(readAll(machine() + QStringLiteral("/etc/quorlane/Qor.ini")), schools);
    EXPECT_EQ(readAll(machine() + QStringLiteral("/usr/share/quorlane/Qor.ini")), readAll(resources() + QStringLiteral("/Qor.ini")));
    std::printf("The fresh-machine test took %lld s.\n", static_cast<long long>(whole.elapsed() / 1000));
}

} // namespace
