// Installing the program folder: what a reinstall keeps, moving in from the build folder under
// a kill at each step, the desktop entry, and `cmake --install` itself.
#include "app/install.h"
#include "support/support.h"
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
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
    const install::Report report = install::InstallDesktopEntry(spaced, path(QStringLiteral("share")));
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();

    const QString entry = path(QStringLiteral("share/applications/quorlane.desktop"));
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {entry});
    ASSERT_TRUE(validate.waitForFinished(qortest::kPatienceMs));
    const QByteArray said = validate.readAll();
    EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains("error")) << said.toStdString();

    const QByteArray text = readAll(entry);
    EXPECT_TRUE(text.contains("\nCategories=Office;Education;\n"));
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

// `cmake --install` of this build, into a home folder of the test's own and into another prefix.
// It runs in a build folder of the test's own (this build's install script with its paths moved
// there, beside links to the tool, the program and the dictionary), so an earlier version's
// program folder in the developer's build folder is never moved away.
class CmakeInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        const QByteArray binary = QByteArrayLiteral(QOR_BINARY_DIR);
        QByteArray script = readAll(QStringLiteral(QOR_BINARY_DIR "/cmake_install.cmake"));
        ASSERT_TRUE(script.contains(binary + "/Quorlane\""));
        writeFile(build(QStringLiteral("cmake_install.cmake")), script.replace(binary, QFile::encodeName(build(QString()))));
        for (const QString& name : {QStringLiteral("qorinstall"), QStringLiteral("program/quorlane"), QStringLiteral("program/dictionary")}) {
            const QString from = QStringLiteral(QOR_BINARY_DIR "/") + name;
            if (!QFileInfo::exists(from))
                continue;
            QDir().mkpath(QFileInfo(build(name)).absolutePath());
            // A hard link where the volume allows one: the program is large.
            if (::link(QFile::encodeName(from).constData(), QFile::encodeName(build(name)).constData()) != 0) {
                ASSERT_TRUE(QFile::copy(from, build(name))) << name.toStdString();
            }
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
    QString home(const QString& relative) const { return root.filePath(QStringLiteral("home/") + relative); }
    QString build(const QString& relative) const { return QDir::cleanPath(root.filePath(QStringLiteral("build/") + relative)); }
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
    EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral(".local/share/applications/quorlane.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(home(QStringLiteral(".local/share/icons/hicolor/128x128/apps/quorlane.png"))));

    writeFile(program + QStringLiteral("/Qor.ini"), "the school's settings");
    writeFile(program + QStringLiteral("/Graphics/Qor3Brick02.png"), "the school's picture");
    writeFile(program + QStringLiteral("/Classes/Room5/Ray.stu"), "report");
    QByteArray said;
    ASSERT_EQ(install(home(QString()), &said), 0);
    EXPECT_TRUE(said.contains("Kept " + program.toUtf8() + "/Qor.ini")) << said.toStdString();
    EXPECT_EQ(readAll(program + QStringLiteral("/Qor.ini")), "the school's settings");
    EXPECT_EQ(readAll(program + QStringLiteral("/Graphics/Qor3Brick02.png")), "the school's picture");
    EXPECT_EQ(readAll(program + QStringLiteral("/Classes/Room5/Ray.stu")), "report");

    // Another prefix: the entry goes under its own share folder, not the user's.
    const QString other = root.filePath(QStringLiteral("opt"));
    ASSERT_EQ(install(other), 0);
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/Quorlane/quorlane")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/share/applications/quorlane.desktop")));
}

} // namespace
