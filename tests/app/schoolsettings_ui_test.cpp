// The school's settings folder (/etc/quorlane, the sandbox's stand-in) at a teacher's first
// start and at every later one.
#include "settings/qorini.h"
#include "startwindow_fixture.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST_F(StartWindow, ANewTeachersFirstStartCopiesTheSchoolsSettingsFromItsSettingsFolder)
{
    // The program folder keeps its shipped Qor.ini, which would ask for the page set-up.
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    const QByteArray schools = Settings(QStringLiteral("tvj"));
    qortest::writeFile(school + QStringLiteral("/Qor.ini"), schools);
    qortest::writeFile(school + QStringLiteral("/QorPrefs.txt"), "the school's print preferences");
    QDir(settingsFolder()).removeRecursively();

    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    qortest::ShowStartWindow();
    EXPECT_EQ(qortest::readAll(settingsFile()), schools);
    EXPECT_EQ(qortest::readAll(settingsFolder() + QStringLiteral("/QorPrefs.txt")), "the school's print preferences");
    EXPECT_EQ(qormod::District, QStringLiteral("tvj"));
    EXPECT_TRUE(script.done());
}

// An administrator's editor put an empty line (a carriage return) at the top of the school's
// file: a new teacher's copy still reads every setting from its own line, asks for no page
// set-up, and takes no switch's "false" for a master password.
TEST_F(StartWindow, ANewTeachersCopyOfASchoolsFileEditedByHandKeepsEverySetting)
{
    const QString school = platform::SchoolSettingsFolder().AbsolutePath();
    const QByteArray schools = "\r" + Settings(QStringLiteral("tvj"));
    qortest::writeFile(school + QStringLiteral("/Qor.ini"), schools);
    QDir(settingsFolder()).removeRecursively();

    qortest::DialogScript script;
    script.expectMsgBox(kNoDictionary, true);
    qortest::ShowStartWindow();
    EXPECT_TRUE(script.done()) << "no question, no page set-up";
    EXPECT_EQ(qormod::District, QStringLiteral("tvj"));
    EXPECT_EQ(qormod::QorPW, QString()) << "no master password";
    EXPECT_EQ(qormod::QorProfile->FontSize, 12);
    EXPECT_EQ(qormod::QorProfile->defPort, 25);
    EXPECT_FALSE(qormod::QorProfile->SplitGradesDisplay);
}

// ---- A teacher's settings over the school's, through the program's own starts

// The file with the line of key (up to its "=") holding value instead.
QByteArray With(QByteArray file, const QByteArray& key, const QByteArray& value)
{
    QList<QByteArray> lines = file.split('\r');
    for (QByteArray& line : lines)
        if (line.startsWith(key + '='))
            line = key + '=' + value;
    return lines.join('\r');
}

class SchoolSettings : public StartWindow {
protected:
    QString schoolFile() const { return platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/Qor.ini"); }
    void SetSchools(const QByteArray& bytes) const { qortest::writeFile(schoolFile(), bytes); }
    // One run of the program for the teacher: what its start tells her (before the missing
    // dictionary), what she does, and the Quit button, which writes her settings.
    void Run(const QStringList& told, const std::function<void()>& meanwhile = {})
    {
        {
            qortest::DialogScript script;
            for (const QString& message : told)
                script.expectMsgBox(message);
            script.expectMsgBox(kNoDictionary, true);
            frmstart* start = qortest::ShowStartWindow();
            EXPECT_TRUE(script.done());
            if (meanwhile)
                meanwhile();
            start->cmdQuit->click();
        }
        StartWindow::TearDown();
        StartWindow::SetUp();
    }
    // A start that stays open for the test to look at its settings.
    void StartOnly(const QStringList& told = {})
    {
        qortest::DialogScript script;
        for (const QString& message : told)
            script.expectMsgBox(message);
        script.expectMsgBox(kNoDictionary, true);
        qortest::ShowStartWindow();
        EXPECT_TRUE(script.done());
    }
};

// What the school changes after a teacher's first start reaches her at her next start; what she
// changed herself stays hers, also where the school changes it later.
TEST_F(SchoolSettings, ASettingSheNeverChangedFollowsTheSchoolAndHerOwnStaysHers)
{
    const QByteArray before = With(Settings(QStringLiteral("westhaven")), "Server", "mail.school.example");
    const struct {
        const char* what;
        std::function<void()> hers; // what she changes in her first run
        QByteArray after;           // the school's file then
        QString district, server, name;
    } cases[] = {
        {"TheSchoolChangesItsDistrictAndServer", {},
         With(With(before, "District", "tvj"), "Server", "smtp.district.example"), "tvj", "smtp.district.example", ""},
        {"SheChangedTheServerTheSchoolChangesItToo",
         [] { qormod::QorProfile->MailServer = QStringLiteral("mail.hers.example"); },
         With(With(before, "District", "tvj"), "Server", "smtp.district.example"), "tvj", "mail.hers.example", ""},
        {"SheChangedHerNameTheSchoolSetsOneForAll",
         [] { qormod::QorProfile->MailName = QStringLiteral("Pat Ray"); }, With(before, "Name", "Ray & Bo Elementary"),
         "westhaven", "mail.school.example", "Pat Ray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(settingsFolder()).removeRecursively();
        SetSchools(before);
        Run({}, c.hers);
        SetSchools(c.after);
        for (int start = 0; start < 2; ++start) {
            StartOnly();
            EXPECT_EQ(qormod::District, c.district);
            EXPECT_EQ(qormod::QorProfile->MailServer, c.server);
            EXPECT_EQ(qormod::QorProfile->MailName, c.name);
            qormod::QoriniSaveItems();
            StartWindow::TearDown();
            StartWindow::SetUp();
        }
    }
}

// 4.9.6 read the school's file by position: a teacher upgraded from it may hold another line's
// value in a setting, which no value of that setting looks like. It is set back to the school's,
// and she is told which; a value of hers that is a setting's stays.
TEST_F(SchoolSettings, ValuesAnOlderVersionMisreadAreSetBackToTheSchoolsAndTold)
{
    SetSchools(With(With(Settings(QStringLiteral("westhaven")), "Server", "mail.school.example"), "Default Port", "587"));
    QByteArray older = Settings();
    for (const auto& [key, value] : {std::pair<QByteArray, QByteArray>{"District", "Lastname"},
                                     {"Server", "Ray & Bo Elementary"},
                                     {"Default Port", "0"},
                                     {"From", "pat@school.example"}})
        older = With(older, key, value);
    qortest::writeFile(settingsFile(), older);
    Run({QStringLiteral("Some of your settings held values that no setting takes, perhaps written by an older version "
                        "of Quorlane. Quorlane has set them back to your school's:\n"
                        "- District was \"Lastname\", now \"westhaven\"\n"
                        "- Server was \"Ray & Bo Elementary\", now \"mail.school.example\"\n"
                        "- Default Port was \"0\", now \"587\"")});
    StartOnly();
    EXPECT_EQ(qormod::District, "westhaven");
    EXPECT_EQ(qormod::QorProfile->MailServer, "mail.school.example");
    EXPECT_EQ(qormod::QorProfile->defPort, 587);
    EXPECT_EQ(qormod::QorProfile->MailFrom, "pat@school.example");
}

// A start that tells the school's mistakes in the system log, if this account can stand in for
// it: a datagram socket at /dev/log, where syslog(3) writes, when no system log holds it.
class SystemLog {
public:
    SystemLog()
    {
        const char* path = "/dev/log";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            bound = true;
        } else if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~SystemLog()
    {
        if (fd >= 0)
            ::close(fd);
        if (bound)
            ::unlink("/dev/log");
    }
    bool held() const { return bound; }
    // The program's own records: other programs on the machine log there too meanwhile.
    QString read() const
    {
        static const QRegularExpression ours(QStringLiteral("^<\\d+>\\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d quorlane(\\[\\d+\\])?: "));
        QString text;
        char buffer[2048];
        for (ssize_t n; fd >= 0 && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
            const QString record = QString::fromLocal8Bit(buffer, n);
            if (ours.match(record).hasMatch())
                text += record + u'\n';
        }
        return text;
    }

private:
    int fd = -1;
    bool bound = false;
};

// While it lives, file modes hold for this thread also for root, as they do for a teacher: the
// capabilities that pass over them leave its effective set.
class ModesHold {
public:
    ModesHold()
    {
        ::syscall(SYS_capget, &header, saved);
        __user_cap_data_struct dropped[2] = {saved[0], saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header, dropped);
    }
    ~ModesHold() { ::syscall(SYS_capset, &header, saved); }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

// The school's own mistakes, which the teacher cannot mend: she is told in one line that names
// her administrator, once for each file; the administrator finds each in the system log. Comment
// and empty lines are none; blanks after a value are not part of it.
TEST_F(SchoolSettings, TheSchoolsMistakesAreToldToTheTeacherOnceAndLogged)
{
    const QString mistakes = QStringLiteral("Your school's settings file %1 has mistakes, which Quorlane works around: "
                                            "please tell your school's administrator (quorlane --check-settings lists them).")
                                 .arg(schoolFile());
    const QString unreadable = QStringLiteral("Quorlane cannot read your school's settings file %1, so your settings do "
                                              "not follow the school's: please tell your school's administrator.")
                                   .arg(schoolFile());
    const QByteArray schools = With(Settings(QStringLiteral("westhaven")), "Server", "mail.school.example");
    const struct {
        const char* what;
        QByteArray file;
        QString told;   // what the teacher is told, in one line
        QString logged; // what the log says
        std::function<void()> check;
    } cases[] = {
        {"CommentsAndEmptyLines",
         "; the lab's settings\r\r" + schools.left(schools.indexOf("[Quorlane Settings]")) + "  # reports\r"
             + schools.mid(schools.indexOf("[Quorlane Settings]")),
         {}, {}, [] { EXPECT_EQ(qormod::District, "westhaven"); }},
        {"ABlankAfterTheDistrict", With(schools, "District", "westhaven "), mistakes,
         "line 15, \"District=westhaven \", ends in blanks or tabs, which are not part of its value",
         [] { EXPECT_EQ(qormod::District, "westhaven"); }},
        {"CutShortInTheServerLine", schools.left(schools.indexOf("\rServer=") + 1) + "Server=mail.sch", mistakes,
         "line 43, \"Server=mail.sch\", has no line end: the file was cut short there, so Quorlane leaves that line out",
         [] {
             EXPECT_EQ(qormod::QorProfile->MailServer, "");
             EXPECT_EQ(qormod::QorProfile->defPort, 25) << "every later setting at its first-run value";
         }},
        {"AnUnknownDistrict", With(schools, "District", "westhavn"), mistakes,
         "line 15, \"District=westhavn\": District= takes one of", [] { EXPECT_EQ(qormod::District, ""); }},
        {"UnreadableByTheTeachers", schools, unreadable, "Qor.ini: cannot be read: Permission denied",
         [] { EXPECT_EQ(qormod::District, "westhaven") << "her settings stay as they were"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(settingsFolder()).removeRecursively();
        SetSchools(schools);
        Run({});
        SetSchools(c.file);
        const bool locked = c.told == unreadable;
        if (locked)
            QFile::setPermissions(schoolFile(), {});
        const SystemLog log;
        {
            const ModesHold asATeacher;
            StartOnly(c.told.isEmpty() ? QStringList() : QStringList{c.told});
        }
        c.check();
        if (const QString logged = log.read(); log.held()) {
            EXPECT_TRUE(c.logged.isEmpty() ? logged.isEmpty() : logged.contains(c.logged)) << logged.toStdString();
        }
        StartWindow::TearDown();
        StartWindow::SetUp();
        {
            const ModesHold asATeacher;
            StartOnly();
        }
        EXPECT_EQ(log.read(), QString()) << "told once";
        StartWindow::TearDown();
        StartWindow::SetUp();
        QFile::setPermissions(schoolFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace
