// Setting one setting from the command line, tried with the program itself, without a display.
#include "app/lockholder.h"
#include "app/singlecopy.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SetSettingCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program takes the school's settings there, and with --program-folder changes them.
        if (QFileInfo::exists(QStringLiteral("/etc/quorlane")))
            GTEST_SKIP() << "this machine holds a school's settings in /etc/quorlane, which these tests would change";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(programFolder.isValid());
        // The program folder is the executable's: a link in a folder of the test's own.
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/program/quorlane");
        ASSERT_EQ(::link(QFile::encodeName(built).constData(), QFile::encodeName(program()).constData()), 0)
            << built.toStdString();
        shipped = read(QStringLiteral(QOR_PROGRAM_RESOURCES "/Qor.ini"));
        ASSERT_FALSE(shipped.isEmpty());
        QDir().mkpath(settings());
        write(userIni(), shipped);
        write(programFolder.filePath(QStringLiteral("Qor.ini")), shipped);
    }

    QString program() const { return programFolder.filePath(QStringLiteral("quorlane")); }
    QString settings() const { return home.filePath(QStringLiteral(".config/Quorlane4")); }
    QString userIni() const { return settings() + QStringLiteral("/Qor.ini"); }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    struct Run {
        int code = -1;
        QString out, err;
    };
    // The program run for the test's user, with no display of any kind.
    Run run(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(program(), args);
        Run r;
        if (!p.waitForFinished(qortest::kPatienceMs) || p.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "the command did not end: " << p.readAllStandardError().toStdString();
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.code = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QTemporaryDir home;
    QTemporaryDir programFolder{QCoreApplication::applicationDirPath() + QStringLiteral("/setsetting-XXXXXX")};
    QByteArray shipped;
};

TEST_F(SetSettingCommand, SetsOneLineAndSaysWhatChanged)
{
    Run r = run({QStringLiteral("--set-setting"), QStringLiteral("Name=Ray & Bo Elementary")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, userIni() + QStringLiteral(" line 41 ([MailConfig] Name=): \"\" -> \"Ray & Bo Elementary\"\n"));
    QByteArray expected = shipped;
    expected.replace("\rName=\r", "\rName=Ray & Bo Elementary\r");
    EXPECT_EQ(read(userIni()), expected);

    // The second of two keys, by its section; the program folder's copy, for new users.
    r = run({QStringLiteral("--set-setting"), QStringLiteral("Font Name=Liberation Serif"), QStringLiteral("--section"),
             QStringLiteral("PrintOut Defaults"), QStringLiteral("--program-folder")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(" line 34 ([PrintOut Defaults] Font Name=): \"Helvetica\" -> \"Liberation Serif\"")))
        << r.out.toStdString();
    expected = shipped;
    expected.replace("\r[PrintOut Defaults]\rFont Name=Helvetica\r", "\r[PrintOut Defaults]\rFont Name=Liberation Serif\r");
    EXPECT_EQ(read(programFolder.filePath(QStringLiteral("Qor.ini"))), expected);
    // The school's file is every account's to read, the teacher's her own.
    EXPECT_TRUE(QFileInfo(programFolder.filePath(QStringLiteral("Qor.ini"))).permissions() & QFile::ReadOther);
    EXPECT_FALSE(QFileInfo(userIni()).permissions() & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(SetSettingCommand, SaysItsVersionAndItsOptionsWithoutADisplay)
{
    for (const char* option : {"--version", "-v"}) {
        const Run r = run({QString::fromLatin1(option)});
        EXPECT_EQ(r.code, 0) << option << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("quorlane " QOR_VERSION "\n")) << option;
    }
    const Run r = run({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* option : {"--set-setting", "--section", "--program-folder", "--school-value", "--check-settings", "--version", "--help"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option))) << option << r.out.toStdString();
    EXPECT_EQ(read(userIni()), shipped);
}

// A teacher's file with a line an editor left in it: the command says what the start-up says of
// it, and sets the setting asked for, every other as it was read.
TEST_F(SetSettingCommand, SaysWhichLinesItLeftOutAsTheStartUpDoes)
{
    QByteArray edited = shipped;
    edited.replace("\rPW=\r", "\rfalse\rPW=\r");
    write(userIni(), edited);
    const Run r = run({QStringLiteral("--set-setting"), QStringLiteral("District=tvj")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("quorlane: Quorlane left out lines of the settings file %1 that it cannot "
                                                "place:\n- line 17, \"false\", is no setting Quorlane knows\n")
                                     .arg(userIni())))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(" line 15 ([Quorlane Settings] District=): \"\" -> \"tvj\"")))
        << r.out.toStdString();
    QByteArray expected = shipped;
    expected.replace("\rDistrict=\r", "\rDistrict=tvj\r");
    EXPECT_EQ(read(userIni()), expected);
}

TEST_F(SetSettingCommand, RefusesWithAReasonAndChangesNothing)
{
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{"--set-setting", "Font Name=Arial"}, 1, "\"Font Name\" stands 2 times in Qor.ini"},
        {{"--set-setting", "Colour=blue"}, 1, "Qor.ini has no setting \"Colour\". Nothing was changed."},
        {{"--set-setting", "District"}, 2, "give one --set-setting 'Key=value'"},
        {{"--set-setting", "District=tvj", "--colour"}, 2, "Unknown option 'colour'"},
        // Read as a command, not as a start of the window program, which would need a display.
        {{"--bogus"}, 2, "Unknown option 'bogus'"},
        {{"--section", "PrintOut Defaults"}, 2, "give one --set-setting 'Key=value'"},
        // Values the program would read as nothing.
        {{"--set-setting", "District=westhavn"}, 1, "District= takes one of westhaven, alderbrook, tvj, fenmark"},
        {{"--set-setting", "District= tvj"}, 1, "District= takes one of"},
        {{"--set-setting", "Setup String==abc"}, 1, "Setup String== takes only a page set-up as Quorlane writes it"},
        {{"--set-setting", "CBSetup String==Quorlane page setup 1^paper x 792"}, 1, "CBSetup String== takes only"},
        {{"--set-setting", "Setup String==Quorlane page setup 1^paper 595 842^orientation portrait^margins 0 0 0 0"},
         1, "Setup String== takes only a page set-up of Letter or Legal paper, upright."},
        {{"--set-setting", "Paper Size=A4"}, 1, "Paper Size= takes Letter or Legal, or nothing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Run r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(read(userIni()), shipped);
    }
}

TEST_F(SetSettingCommand, TakesAKnownDistrictInAnyCaseAPageSetUpTheProgramWroteAndNothing)
{
    const QString letter = QStringLiteral("Quorlane page setup 1^paper 612 792^orientation portrait^margins 36 36 36 36");
    const struct {
        QString setting;
        QByteArray line;
    } cases[] = {
        {QStringLiteral("district=TVJ"), "\rDistrict=TVJ\r"},
        {QStringLiteral("District="), "\rDistrict=\r"},
        {QStringLiteral("Paper Size=legal"), "\rPaper Size=legal\r"},
        {QStringLiteral("Setup String==") + letter, "\rSetup String==" + letter.toLatin1() + '\r'},
        // Overviews and comment bases print on any paper.
        {QStringLiteral("OVSetup String==Quorlane page setup 1^paper 595 842^orientation landscape^margins 0 0 0 0"),
         "\rOVSetup String==Quorlane page setup 1^paper 595 842^orientation landscape^margins 0 0 0 0\r"},
        {QStringLiteral("Setup String=="), "\rSetup String==\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        const Run r = run({QStringLiteral("--set-setting"), c.setting});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(read(userIni()).contains(c.line));
    }
}

// A Qor.ini that cannot be written (the school's, changed by a teacher) is told with the
// system's reason, as a sentence.
TEST_F(SetSettingCommand, AFolderThatCannotBeWrittenIsToldAndNothingChanges)
{
    Run r;
    {
        const qortest::ReadOnlyFolder locked(programFolder.path());
        if (!locked.held())
            GTEST_SKIP() << "this account can write into any folder";
        r = run({QStringLiteral("--set-setting"), QStringLiteral("District=tvj"), QStringLiteral("--program-folder")});
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^quorlane: Cannot change .*Qor.ini: [^\n]*[a-z]\\. Nothing was changed\\.\n$"))
                    .match(r.err)
                    .hasMatch())
        << r.err.toStdString();
    EXPECT_EQ(read(programFolder.filePath(QStringLiteral("Qor.ini"))), shipped);
}

// While a copy of the program holds the lock, it would write its settings over the change
// when it quits: the command refuses. A lock left by a copy that ended is no obstacle.
TEST_F(SetSettingCommand, RefusesWhileQuorlaneRuns)
{
    {
        app::LockFile running(settings() + QLatin1Char('/') + app::SingleCopy::LockFileName());
        ASSERT_EQ(running.TryLock(), app::LockFile::Result::Taken);
        const Run r = run({QStringLiteral("--set-setting"), QStringLiteral("District=tvj")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Quorlane is running: quit it first"))) << r.err.toStdString();
        EXPECT_EQ(read(userIni()), shipped);
    }
    {
        // Homes on a server: the lock of a copy on another machine is named with its machine.
        write(settings() + QLatin1Char('/') + app::SingleCopy::LockFileName(), "4242\nquorlane\nlab-07\nan-id\na-boot\n");
        const Run r = run({QStringLiteral("--set-setting"), QStringLiteral("District=tvj")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quorlane: Quorlane seems to be running on lab-07 since ")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("choose Start Anyway"))) << r.err.toStdString();
        EXPECT_EQ(read(userIni()), shipped);
        QFile::remove(settings() + QLatin1Char('/') + app::SingleCopy::LockFileName());
    }
    const Run r = run({QStringLiteral("--set-setting"), QStringLiteral("District=tvj")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(read(userIni()).contains("\rDistrict=tvj\r"));
}

// The folder for the data: the school's names each teacher's own with %u, never one folder for
// every teacher; a teacher's own choice may be any folder. The notes after the first line stay.
TEST_F(SetSettingCommand, SetsTheDataFolderOfEachTeacherButNeverOneForAll)
{
    const QString school = programFolder.filePath(QStringLiteral("DataFolder.txt"));
    const QByteArray notes = "~/Quorlane4\r\n# the lab's classes\r\n";
    write(school, notes);
    const struct {
        QStringList args;
        const char* says;
    } refused[] = {
        {{"--set-setting", "DataFolder=/srv/classes", "--program-folder"},
         "/srv/classes would be one folder that every teacher shares"},
        {{"--set-setting", "datafolder=/srv/classes/%u/..", "--program-folder"}, "e.g. '/srv/classes/%u'"},
        {{"--set-setting", "DataFolder=/srv/classes/%u", "--section", "PrintOut Defaults", "--program-folder"},
         "DataFolder= stands in no section"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Run r = run(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(read(school), notes);
    }
    Run r = run({QStringLiteral("--set-setting"), QStringLiteral("DataFolder=/srv/classes/%u"), QStringLiteral("--program-folder")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, school + QStringLiteral(" line 1 (DataFolder): \"~/Quorlane4\" -> \"/srv/classes/%u\"\n"));
    EXPECT_EQ(read(school), "/srv/classes/%u\r\n# the lab's classes\r\n");
    EXPECT_TRUE(QFileInfo(school).permissions() & QFile::ReadOther) << "every teacher reads it";

    r = run({QStringLiteral("--set-setting"), QStringLiteral("DataFolder=/media/stick/Quorlane4")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(read(settings() + QStringLiteral("/DataFolder.txt")), "/media/stick/Quorlane4\n");
}

// A teacher who never started has no settings folder: the command makes it, with her settings as
// her first start would make them from the school's, and sets the setting there.
TEST_F(SetSettingCommand, ATeacherWhoNeverStartedGetsHerSettingsMadeAsHerFirstStartWould)
{
    write(programFolder.filePath(QStringLiteral("QorPrefs.txt")), "the school's print preferences");
    const struct {
        QStringList args;
        QByteArray line; // in her Qor.ini, or the first line of her DataFolder.txt
    } cases[] = {
        {{"--set-setting", "District=tvj"}, "\rDistrict=tvj\r"},
        {{"--set-setting", "DataFolder=~/Mine/Quorlane4"}, "~/Mine/Quorlane4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QDir(home.filePath(QStringLiteral(".config"))).removeRecursively();
        const Run r = run(c.args);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        if (c.line.endsWith('\n')) {
            EXPECT_EQ(read(settings() + QStringLiteral("/DataFolder.txt")), c.line);
            continue;
        }
        QByteArray expected = shipped;
        expected.replace("\rDistrict=\r", c.line);
        EXPECT_EQ(read(userIni()), expected);
        EXPECT_EQ(read(settings() + QStringLiteral("/SchoolQor.ini")), shipped) << "what her settings follow";
        EXPECT_EQ(read(settings() + QStringLiteral("/QorPrefs.txt")), "the school's print preferences");
    }
}

// A teacher takes the school's value of a setting back: it follows the school's from then on.
TEST_F(SetSettingCommand, SetsOneSettingBackToTheSchoolsValue)
{
    QByteArray schools = shipped;
    schools.replace("\rServer=\r", "\rServer=mail.school.example\r");
    write(programFolder.filePath(QStringLiteral("Qor.ini")), schools);
    QByteArray hers = shipped;
    hers.replace("\rServer=\r", "\rServer=mail.hers.example\r");
    write(userIni(), hers);
    Run r = run({QStringLiteral("--school-value"), QStringLiteral("server")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, userIni() + QStringLiteral(" line 43 ([MailConfig] Server=): \"mail.hers.example\" -> "
                                                "\"mail.school.example\"\n"));
    EXPECT_EQ(read(userIni()), schools);
    // Only her own; a key that stands twice by its section.
    r = run({QStringLiteral("--school-value"), QStringLiteral("Server"), QStringLiteral("--program-folder")});
    EXPECT_EQ(r.code, 2);
    r = run({QStringLiteral("--school-value"), QStringLiteral("Font Name")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"Font Name\" stands 2 times"))) << r.err.toStdString();
    r = run({QStringLiteral("--school-value"), QStringLiteral("Font Name"), QStringLiteral("--section"),
             QStringLiteral("PrintOut Defaults")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
}

// The administrator's check of the school's file: each mistake by its line, comments and empty
// lines none; exit status 1 while it has any.
TEST_F(SetSettingCommand, ChecksTheSchoolsFileAndSaysEachMistakeByItsLine)
{
    const QString school = programFolder.filePath(QStringLiteral("Qor.ini"));
    Run r = run({QStringLiteral("--check-settings")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, school + QStringLiteral(": no mistakes.\n"));

    QByteArray edited = "; the lab's settings\r\r" + shipped;
    edited.replace("\rDistrict=\r", "\rDistrict=westhaven \r# the district's cards\rDistrct=tvj\r");
    edited.replace("\rDefault Port=25\r", "\rDefault Port=0\r");
    write(school, edited);
    r = run({QStringLiteral("--check-settings")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("The school's settings file %1, which every teacher's settings follow, "
                                                "has mistakes:\n"
                                                "- line 17, \"District=westhaven \", ends in blanks or tabs, which are "
                                                "not part of its value\n"
                                                "- line 19, \"Distrct=tvj\", is no setting Quorlane knows\n"
                                                "- line 50, \"Default Port=0\": Default Port= takes a port number from 1 "
                                                "to 65535.\n")
                                     .arg(school)))
        << r.out.toStdString();
    EXPECT_EQ(read(school), edited) << "the check changes nothing";
}

} // namespace
