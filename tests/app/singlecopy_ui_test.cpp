// One copy of the program per user, tried with the program itself in separate processes.
#include "app/lockholder.h"
#include "app/singlecopy.h"
#include "platform/fd.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSysInfo>
#include <QThread>
#include <atomic>
#include <csignal>
#include <map>
#include <vector>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

// Every sync a start asks for, counted.
std::atomic<int> syncs{0};
extern "C" int TestFsync(int fd) __asm__("fsync");
extern "C" int TestFdatasync(int fd) __asm__("fdatasync");
int TestFsync(int fd)
{
    static const auto next = qortest::NextDefinition<int (*)(int)>("fsync");
    ++syncs;
    return next(fd);
}
int TestFdatasync(int fd)
{
    static const auto next = qortest::NextDefinition<int (*)(int)>("fdatasync");
    ++syncs;
    return next(fd);
}

namespace {

// An unbound local socket, and the address of path.
platform::Fd UnixSocket(const QString& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    EXPECT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), std::min(size_t(name.size()), sizeof address.sun_path - 1));
    return platform::Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

class SingleCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::exists(program())) << program().toStdString();
    }
    void TearDown() override
    {
        for (QProcess* p : copies) {
            p->kill();
            p->waitForFinished(qortest::kPatienceMs);
            delete p;
        }
    }

    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/program/quorlane"); }
    QString runtime() const { return home.filePath(QStringLiteral("run")); }
    QString settings() const { return home.filePath(QStringLiteral(".config/Quorlane4")); }
    QString lockFile() const { return settings() + QLatin1Char('/') + app::SingleCopy::LockFileName(); }

    // A copy of the program for the sandbox's user, with no screen.
    QProcess* start(const QMap<QString, QString>& more = {})
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = more.begin(); it != more.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program(), {});
        EXPECT_TRUE(p->waitForStarted(qortest::kPatienceMs));
        copies.append(p);
        return p;
    }
    // The process that holds the lock, or 0.
    qint64 holder() const
    {
        QLockFile lock(lockFile());
        qint64 pid = 0;
        QString host, name;
        return lock.getLockInfo(&pid, &host, &name) ? pid : 0;
    }
    // Whether the copy holding the lock also listens for later starts.
    bool listening() const { return !QDir(runtime()).entryList({QStringLiteral("quorlane-*")}, QDir::System).isEmpty(); }
    // Asks the running copy to come to the front, as a later start does, and waits for its
    // answer, which comes once its start-up has ended and its window is up.
    bool answers() const
    {
        const QStringList sockets = QDir(runtime()).entryList({QStringLiteral("quorlane-*")}, QDir::System);
        if (sockets.size() != 1)
            return false;
        sockaddr_un address;
        const platform::Fd socket = UnixSocket(QDir(runtime()).filePath(sockets.first()), address);
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::write(socket.get(), "raise\n", 6) != 6)
            return false;
        pollfd answer{socket.get(), POLLIN, 0};
        char ok[2];
        return ::poll(&answer, 1, qortest::kPatienceMs) == 1 && ::read(socket.get(), ok, 2) == 2 &&
               std::memcmp(ok, "ok", 2) == 0;
    }
    bool waitFor(const std::function<bool()>& done) const
    {
        const QDeadlineTimer deadline(qortest::kPatienceMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100); // between looking again
        }
        return true;
    }
    // Every file of the settings folder with its bytes.
    QMap<QString, QByteArray> settingsFiles() const
    {
        QMap<QString, QByteArray> files;
        for (QDirIterator it(settings(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            files.insert(f.fileName(), f.readAll());
        }
        return files;
    }

    QTemporaryDir home;
    QList<QProcess*> copies;
};

TEST_F(SingleCopyTest, ASecondStartChangesNothingAndAKilledCopysLockIsTakenOver)
{
    QProcess* first = start();
    ASSERT_TRUE(waitFor([&] { return holder() == first->processId() && listening(); }))
        << "the first copy takes the lock and listens";
    // Its files are looked at once its start-up has ended.
    ASSERT_TRUE(answers()) << "the first copy answers a later start";
    const QMap<QString, QByteArray> before = settingsFiles();
    ASSERT_TRUE(before.contains(settings() + QStringLiteral("/Qor.ini")));

    QProcess* second = start();
    ASSERT_TRUE(second->waitForFinished(qortest::kPatienceMs)) << "the second copy leaves at once";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << "the running copy came to the front";
    EXPECT_EQ(settingsFiles(), before) << "the second copy wrote nothing";
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(holder(), first->processId());

    // Killed, the first copy leaves its lock behind; the next start takes it over.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(qortest::kPatienceMs));
    ASSERT_TRUE(QFile::exists(lockFile()));
    QProcess* third = start();
    EXPECT_TRUE(waitFor([&] { return holder() == third->processId(); })) << "the stale lock does not stop it";
    EXPECT_EQ(third->state(), QProcess::Running);
}

// A copy that leaves at once (the running one came to the front) ends cleanly, however far the
// work it began beside its start has got: its logo read-ahead is still looking through the
// toolkit's image plug-ins, slowed by a plug-in folder of many entries, when it leaves.
TEST_F(SingleCopyTest, ACopyThatLeavesAtOnceEndsCleanlyEveryTime)
{
    QProcess* first = start();
    ASSERT_TRUE(waitFor([&] { return holder() == first->processId() && listening(); }));
    ASSERT_TRUE(answers());
    const QString plugins = home.filePath(QStringLiteral("plugins/imageformats"));
    ASSERT_TRUE(QDir().mkpath(plugins));
    const QString system = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats");
    const QStringList found = QDir(system).entryList({QStringLiteral("*.so")}, QDir::Files);
    ASSERT_FALSE(found.isEmpty()) << system.toStdString();
    for (int i = 0; i < 400; ++i)
        for (const QString& plugin : found)
            QFile::link(system + u'/' + plugin, plugins + u'/' + QString::number(i) + plugin);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        QProcess* later = start({{QStringLiteral("QT_PLUGIN_PATH"), home.filePath(QStringLiteral("plugins"))}});
        ASSERT_TRUE(later->waitForFinished(qortest::kPatienceMs));
        EXPECT_EQ(later->exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(later->exitCode(), 0);
    }
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(holder(), first->processId());
}

// Two copies started at the same moment: the second waits for the first to listen and brings
// it to the front; a copy that said it was "already running" would wait on its message.
TEST_F(SingleCopyTest, TwoCopiesStartedAtOnceLeaveOneInFront)
{
    QProcess* a = start();
    QProcess* b = start();
    QProcess* left = nullptr;
    for (const QDeadlineTimer deadline(qortest::kPatienceMs); !left && !deadline.hasExpired();)
        for (QProcess* p : {a, b})
            if (!left && p->waitForFinished(50)) // each in turn, until one ends
                left = p;
    ASSERT_TRUE(left) << "one copy leaves";
    QProcess* runs = left == a ? b : a;
    EXPECT_EQ(left->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(left->exitCode(), 0);
    EXPECT_EQ(runs->state(), QProcess::Running);
    EXPECT_EQ(holder(), runs->processId());
}

// A copy that holds the lock but does not answer: the start is refused all the same once the
// patience is spent.
TEST_F(SingleCopyTest, ALockHeldWithoutAnAnswerIsStillRefused)
{
    QDir().mkpath(settings());
    auto held = std::make_unique<app::LockFile>(lockFile());
    ASSERT_EQ(held->TryLock(), app::LockFile::Result::Taken);
    app::SingleCopy copy;
    EXPECT_EQ(copy.Take(settings(), 100), app::SingleCopy::Outcome::Elsewhere);
    held.reset();
    EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Sole);
}

// The holder took the lock but listens only later: the start knocks again until it does.
TEST_F(SingleCopyTest, AStartKnocksAgainUntilTheStartingHolderListens)
{
    QDir().mkpath(settings());
    app::LockFile held(lockFile());
    ASSERT_EQ(held.TryLock(), app::LockFile::Result::Taken);
    // Each try of the start reads the lock file: counted, they show it has found no listener.
    const int watch = ::inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(lockFile()).constData(), IN_OPEN), 0);
    int opened = 0;
    const auto countOpens = [&] {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len)
                ++opened;
        return opened;
    };
    std::atomic<app::SingleCopy::Outcome> outcome{app::SingleCopy::Outcome::Sole};
    std::atomic<bool> ended{false};
    std::thread second([&] {
        app::SingleCopy copy;
        outcome = copy.Take(settings(), qortest::kPatienceMs);
        ended = true;
    });
    const bool retried = qortest::WaitUntil([&] { return countOpens() >= 6 || ended; });
    // The first copy listens at last, and answers as it does.
    sockaddr_un address;
    const platform::Fd first = UnixSocket(app::SingleCopy::ServerPath(settings()), address);
    EXPECT_EQ(::bind(first.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(first.get(), 4), 0);
    QByteArray asked;
    EXPECT_TRUE(qortest::WaitUntil([&] {
        pollfd knock{first.get(), POLLIN, 0};
        if (::poll(&knock, 1, 0) == 1) {
            const platform::Fd socket(::accept4(first.get(), nullptr, nullptr, SOCK_CLOEXEC));
            char text[16];
            const ssize_t n = ::read(socket.get(), text, sizeof text); // written on connecting
            asked += QByteArray(text, int(std::max<ssize_t>(n, 0)));
            EXPECT_EQ(::write(socket.get(), "ok\n", 3), 3);
        }
        return ended.load();
    }));
    second.join();
    ::close(watch);
    EXPECT_TRUE(retried);
    EXPECT_FALSE(ended && opened < 6) << "the start gave up before the first copy listened";
    EXPECT_EQ(outcome.load(), app::SingleCopy::Outcome::Raised);
    EXPECT_TRUE(asked.startsWith("raise"));
}

// A lock file as the program writes it: process, program, host, machine id, boot id.
QByteArray LockOf(qint64 pid, const QString& host, const QByteArray& machine, const QByteArray& boot)
{
    return QByteArray::number(pid) + "\nquorlane\n" + host.toUtf8() + '\n' + machine + '\n' + boot + '\n';
}

// The number of a process that has ended.
qint64 EndedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    EXPECT_TRUE(p.waitForStarted(qortest::kPatienceMs));
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished(qortest::kPatienceMs));
    return pid;
}

// On this machine a lock of a copy that no longer runs is stale: taken over without a word.
TEST_F(SingleCopyTest, AStaleLockOfThisMachineIsTakenOverWithoutAQuestion)
{
    const qint64 gone = EndedProcess();
    const QString host = QSysInfo::machineHostName();
    const QByteArray id = QSysInfo::machineUniqueId(), boot = QSysInfo::bootUniqueId();
    const struct {
        const char* what;
        QByteArray lock;
    } cases[] = {
        {"a process that ended", LockOf(gone, host, id, boot)},
        {"a process that is not Quorlane", LockOf(1, host, id, boot)},
        {"a start before the machine was last started", LockOf(gone, host, id, "another-boot")},
        {"a file a power cut left empty", QByteArray()},
    };
    QDir().mkpath(settings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qortest::writeFile(lockFile(), c.lock);
        qortest::DialogScript script;
        app::SingleCopy copy;
        EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Sole);
        EXPECT_EQ(holder(), QCoreApplication::applicationPid());
    }
}

// A lock needs no durability (a power cut may lose it or leave it empty, and stops no one):
// taking it and leaving it sync nothing.
TEST_F(SingleCopyTest, TakingTheLockSyncsNothing)
{
    const int before = syncs;
    for (int start = 0; start < 2; ++start) {
        app::SingleCopy copy;
        EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Sole);
        EXPECT_EQ(holder(), QCoreApplication::applicationPid());
    }
    EXPECT_FALSE(QFile::exists(lockFile())) << "a copy that ends leaves no lock";
    EXPECT_EQ(syncs - before, 0);
}

// Homes on a server: a lock of another machine's copy cannot be told stale from here, so the
// teacher chooses; Quit leaves it, Start Anyway takes it over.
TEST_F(SingleCopyTest, ALockOfAnotherMachineAsksAndTheTeacherChooses)
{
    const QDateTime nineTwelve(QDate::currentDate(), QTime(9, 12));
    const struct {
        const char* what;
        QByteArray lock;
        QString host;
    } cases[] = {
        {"another name", LockOf(EndedProcess(), QStringLiteral("lab-07"), "0123456789abcdef", "b"), QStringLiteral("lab-07")},
        {"this name on another machine", LockOf(1, QSysInfo::machineHostName(), "0123456789abcdef", "b"),
         QSysInfo::machineHostName()},
    };
    QDir().mkpath(settings());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qortest::writeFile(lockFile(), c.lock);
        {
            QFile f(lockFile());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(nineTwelve, QFileDevice::FileModificationTime));
        }
        const QString question = QStringLiteral("Quorlane seems to be running on %1 since 9:12.").arg(c.host);
        {
            qortest::DialogScript script;
            script.expectMessageDialog(question, qortest::DialogScript::Button::Cancel);
            app::SingleCopy copy;
            EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Declined);
            ASSERT_TRUE(script.lastMessageDialog());
            EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Start Anyway"));
            EXPECT_EQ(script.lastMessageDialog()->cancelCaption, QStringLiteral("Quit"));
            EXPECT_EQ(qortest::readAll(lockFile()), c.lock) << "Quit changes nothing";
        }
        qortest::DialogScript script;
        script.expectMessageDialog(question, qortest::DialogScript::Button::Action);
        app::SingleCopy copy;
        EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Sole);
        EXPECT_EQ(holder(), QCoreApplication::applicationPid());
        EXPECT_TRUE(script.done());
    }
}

// A copy on a machine of its own: a process of its own with its own host name, which takes the
// lock as a start does, over another machine's copy as Start Anyway does, and quits when told, so
// that its number then names a process that has ended.
class CopyOn {
public:
    CopyOn(const QString& lockFile, const QByteArray& host)
    {
        int told[2], answer[2];
        EXPECT_EQ(::pipe2(told, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(answer, O_CLOEXEC), 0);
        pid = ::fork();
        if (pid == 0) {
            ::close(told[1]);
            ::close(answer[0]);
            char result = 'f';
            if (::unshare(CLONE_NEWUTS) == 0 && ::sethostname(host.constData(), size_t(host.size())) == 0) {
                app::LockFile lock(lockFile);
                app::LockFile::Result taken = lock.TryLock();
                if (taken == app::LockFile::Result::Held && lock.RemoveHeld())
                    taken = lock.TryLock();
                result = taken == app::LockFile::Result::Taken ? 't' : 'h';
                std::ignore = ::write(answer[1], &result, 1);
                // Told 'k', it shows that it runs, as a running copy does now and then.
                for (char asked; ::read(told[0], &asked, 1) == 1 && asked == 'k';) {
                    lock.Keep();
                    std::ignore = ::write(answer[1], &asked, 1);
                }
            } else {
                std::ignore = ::write(answer[1], &result, 1);
            }
            ::_exit(0);
        }
        ::close(told[0]);
        ::close(answer[1]);
        toChild = told[1];
        fromChild = answer[0];
        EXPECT_EQ(::read(fromChild, &result, 1), 1);
    }
    ~CopyOn()
    {
        quit();
        ::close(fromChild);
    }
    bool taken() const { return result == 't'; }
    qint64 processId() const { return pid; }
    // Shows that the copy still runs (LockFile::Keep), as it does now and then.
    void keep()
    {
        char done = 0;
        EXPECT_EQ(::write(toChild, "k", 1), 1);
        EXPECT_EQ(::read(fromChild, &done, 1), 1);
    }
    // Ends the copy as a power cut does: it leaves its record where it stands.
    void kill()
    {
        ::kill(pid_t(pid), SIGKILL);
        EXPECT_EQ(::waitpid(pid_t(pid), nullptr, 0), pid_t(pid));
        ::close(toChild);
        toChild = -1;
    }
    // Ends the copy, as a teacher's Quit does.
    void quit()
    {
        if (toChild < 0)
            return;
        // Told in a byte: the copies started later hold this pipe open too.
        EXPECT_EQ(::write(toChild, "q", 1), 1);
        ::close(toChild);
        toChild = -1;
        int status = 0;
        EXPECT_EQ(::waitpid(pid_t(pid), &status, 0), pid_t(pid));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

private:
    qint64 pid = 0;
    int toChild = -1, fromChild = -1;
    char result = 0;
};

// Homes on a server: each copy stands for another machine by a host name of its own.
class MachinesTest : public SingleCopyTest {
protected:
    void SetUp() override
    {
        SingleCopyTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can give this process a host name of its own, to stand for each machine";
        if (::unshare(CLONE_NEWUTS) != 0)
            GTEST_SKIP() << "this process may not have a host name of its own here: " << std::strerror(errno);
        ASSERT_TRUE(QDir().mkpath(settings()));
    }
    void TearDown() override
    {
        onMachine(realHost);
        SingleCopyTest::TearDown();
    }
    static bool onMachine(const QByteArray& name) { return ::sethostname(name.constData(), size_t(name.size())) == 0; }
    // A start on this machine, answering the question with answer where it asks one beginning
    // with question.
    app::SingleCopy::Outcome startHere(std::unique_ptr<app::SingleCopy>& copy, const QString& question,
                                       qortest::DialogScript::Button answer, int patienceMs = 20000)
    {
        qortest::DialogScript script;
        if (!question.isEmpty())
            script.expectMessageDialog(question, answer, true);
        copy = std::make_unique<app::SingleCopy>();
        const app::SingleCopy::Outcome outcome = copy->Take(settings(), patienceMs);
        EXPECT_TRUE(script.done());
        return outcome;
    }
    void setTime(const QDateTime& when) const
    {
        QFile f(lockFile());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QDateTime time() const { return QFileInfo(lockFile()).lastModified(); }
    // Whether the lock file was moved or removed since watching began.
    bool touched(int watch) const
    {
        bool found = false;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n; at += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(at)->len) {
                const auto* e = reinterpret_cast<inotify_event*>(at);
                found |= e->len > 0 && app::SingleCopy::LockFileName() == QString::fromUtf8(e->name) &&
                         (e->mask & (IN_MOVED_FROM | IN_DELETE));
            }
        return found;
    }

    const QByteArray realHost = QSysInfo::machineHostName().toUtf8();
    const QDateTime nineTwelve{QDate::currentDate(), QTime(9, 12)};
};

// A copy on the second machine takes the lock over (Start Anyway), and may get the file the first
// copy's lock had; the first copy, ending later, takes its own record out of the lock it no
// longer holds, without removing the lock even for an instant, so a further start on the first
// machine asks about the second alone.
TEST_F(MachinesTest, ALockTakenOverOnAnotherMachineOutlivesTheCopyThatHeldItBefore)
{
    auto first = std::make_unique<CopyOn>(lockFile(), "lab-07");
    ASSERT_TRUE(first->taken());

    ASSERT_TRUE(onMachine("lab-08"));
    std::unique_ptr<app::SingleCopy> second;
    ASSERT_EQ(startHere(second, QStringLiteral("Quorlane seems to be running on lab-07 since"),
                        qortest::DialogScript::Button::Action),
              app::SingleCopy::Outcome::Sole);
    const QByteArray taken = qortest::readAll(lockFile());
    ASSERT_TRUE(taken.contains("\nlab-08\n"));
    ASSERT_TRUE(taken.contains("\ndisplaced "));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(lockFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0600)) << "the teacher's alone";

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(settings()).constData(), IN_MOVED_FROM | IN_DELETE), 0);
    first.reset();
    EXPECT_FALSE(touched(watch)) << "the lock of another copy is never removed, even for an instant";
    ::close(watch);
    EXPECT_EQ(qortest::readAll(lockFile()), taken.left(taken.indexOf("displaced ")))
        << "the second copy's record alone stays";
    ASSERT_EQ(::stat(QFile::encodeName(lockFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0600));
    ASSERT_TRUE(onMachine("lab-07"));
    std::unique_ptr<app::SingleCopy> third;
    EXPECT_EQ(startHere(third, QStringLiteral("Quorlane seems to be running on lab-08 since"),
                        qortest::DialogScript::Button::Cancel),
              app::SingleCopy::Outcome::Declined);
}

// The copy that took the lock over quits while the one it displaced still runs and has shown it,
// before that quit or after: the lock of that one stands again, with its time, and a later start
// on any machine finds it.
TEST_F(MachinesTest, ALockTakenOverIsPutBackWhenTheCopyThatTookItQuits)
{
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown before the quit" : "shown after the quit");
        ASSERT_TRUE(onMachine(realHost));
        CopyOn first(lockFile(), "lab-07");
        ASSERT_TRUE(first.taken());
        setTime(nineTwelve);
        first.keep(); // it looks now and then: nothing changes
        const QByteArray before = qortest::readAll(lockFile());
        EXPECT_EQ(time(), nineTwelve);

        ASSERT_TRUE(onMachine("lab-08"));
        std::unique_ptr<app::SingleCopy> second;
        ASSERT_EQ(startHere(second, QStringLiteral("Quorlane seems to be running on lab-07 since 9:12."),
                            qortest::DialogScript::Button::Action),
                  app::SingleCopy::Outcome::Sole);
        EXPECT_TRUE(qortest::readAll(lockFile()).contains("\nlab-08\n"));
        if (shownFirst)
            first.keep();
        second.reset();
        if (!shownFirst) {
            EXPECT_FALSE(QFile::exists(lockFile())) << "the teacher said it no longer ran, and it had not shown it did";
            first.keep();
        }
        EXPECT_EQ(qortest::readAll(lockFile()), before) << "the first copy's lock, as it was";
        EXPECT_EQ(time(), nineTwelve);

        for (const char* machine : {"lab-08", "lab-09"}) {
            SCOPED_TRACE(machine);
            ASSERT_TRUE(onMachine(machine));
            std::unique_ptr<app::SingleCopy> later;
            EXPECT_EQ(startHere(later, QStringLiteral("Quorlane seems to be running on lab-07 since 9:12."),
                                qortest::DialogScript::Button::Cancel),
                      app::SingleCopy::Outcome::Declined);
        }
        // On its own machine the first copy is found running, and no question asked.
        ASSERT_TRUE(onMachine("lab-07"));
        std::unique_ptr<app::SingleCopy> there;
        EXPECT_EQ(startHere(there, QString(), {}, 100), app::SingleCopy::Outcome::Elsewhere);
        EXPECT_EQ(qortest::readAll(lockFile()), before);
        first.quit();
        EXPECT_FALSE(QFile::exists(lockFile())) << "the first copy's own lock goes with it";
    }
}

// Copies on machines of their own, each taking the lock over from the last (Start Anyway), then
// quitting, killed, or showing that they still run, in turn. A copy that quits takes its record
// out wherever it stands; the copy that took the lock over drops, as it quits, those the teacher
// said no longer ran unless they showed since that they do. A later start on another machine
// asks about a copy only where one may still run.
TEST_F(MachinesTest, ACopyThatEndsLeavesNoRecordOfItselfInTheLock)
{
    enum Act { Start, Quit, Kill, Show };
    const struct {
        const char* what;
        std::vector<std::pair<Act, int>> steps; // copy n starts on lab-0n
        QString asked; // at a start on lab-05 afterwards: about that machine, or nothing
    } cases[] = {
        {"the first quits, then the one that took over", {{Start, 1}, {Start, 2}, {Quit, 1}, {Quit, 2}}, {}},
        {"the first killed, the one started anyway quits", {{Start, 1}, {Kill, 1}, {Start, 2}, {Quit, 2}}, {}},
        {"three quit second, first, third", {{Start, 1}, {Start, 2}, {Start, 3}, {Quit, 2}, {Quit, 1}, {Quit, 3}}, {}},
        {"three quit third, first, second", {{Start, 1}, {Start, 2}, {Start, 3}, {Quit, 3}, {Quit, 1}, {Quit, 2}}, {}},
        {"the first quits while the third holds", {{Start, 1}, {Start, 2}, {Start, 3}, {Quit, 1}, {Quit, 3}}, {}},
        {"the first shows it runs, the one that took over quits", {{Start, 1}, {Start, 2}, {Show, 1}, {Quit, 2}},
         QStringLiteral("lab-01")},
        {"of three, the first shows it runs, the last quits",
         {{Start, 1}, {Start, 2}, {Start, 3}, {Show, 1}, {Quit, 3}}, QStringLiteral("lab-01")},
        {"the second shows it runs after the third quit", {{Start, 1}, {Start, 2}, {Start, 3}, {Quit, 3}, {Show, 2}},
         QStringLiteral("lab-02")},
        {"the one that took over still runs", {{Start, 1}, {Start, 2}, {Quit, 1}}, QStringLiteral("lab-02")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(QFile::exists(lockFile()));
        std::map<int, std::unique_ptr<CopyOn>> copies;
        for (const auto& [act, n] : c.steps) {
            switch (act) {
            case Start:
                copies[n] = std::make_unique<CopyOn>(lockFile(), "lab-0" + QByteArray::number(n));
                ASSERT_TRUE(copies[n]->taken());
                break;
            case Quit:
                copies.erase(n);
                break;
            case Kill:
                copies[n]->kill();
                copies.erase(n);
                break;
            case Show:
                copies[n]->keep();
                break;
            }
        }
        ASSERT_TRUE(onMachine("lab-05"));
        std::unique_ptr<app::SingleCopy> later;
        if (c.asked.isEmpty()) {
            EXPECT_EQ(startHere(later, QString(), {}), app::SingleCopy::Outcome::Sole) << "asked about no copy";
        } else {
            EXPECT_EQ(startHere(later, QStringLiteral("Quorlane seems to be running on %1 since").arg(c.asked),
                                qortest::DialogScript::Button::Cancel),
                      app::SingleCopy::Outcome::Declined);
        }
        later.reset();
        copies.clear();
        EXPECT_FALSE(QFile::exists(lockFile())) << "the last copy that ran leaves no lock";
        QFile::remove(lockFile());
    }
}

// A copy of this machine's that listens under a host name it had before (the name changed
// since): a start under the new name that takes the lock over (Start Anyway) leaves its socket
// as it is, and ending removes only its own, so a later start still brings the first to the front.
TEST_F(MachinesTest, ACopyRemovesOnlyItsOwnSocket)
{
    const QByteArray socket = QFile::encodeName(app::SingleCopy::ServerPath(settings()));
    const auto fileAt = [&] {
        struct stat st;
        return ::lstat(socket.constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // Knocks as a later start does, beside this thread, which answers for the first copy.
    const auto raised = [&] {
        std::atomic<int> answer{-1};
        std::thread knock([&] {
            sockaddr_un address;
            const platform::Fd s = UnixSocket(QFile::decodeName(socket), address);
            char ok[2] = {};
            pollfd in{s.get(), POLLIN, 0};
            answer = ::connect(s.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                             && ::write(s.get(), "raise\n", 6) == 6 && ::poll(&in, 1, qortest::kPatienceMs) == 1
                             && ::read(s.get(), ok, 2) == 2 && std::memcmp(ok, "ok", 2) == 0;
        });
        qortest::WaitUntil([&] { return answer >= 0; });
        knock.join();
        return answer == 1;
    };
    ASSERT_TRUE(onMachine("lab-07"));
    std::unique_ptr<app::SingleCopy> first;
    ASSERT_EQ(startHere(first, QString(), {}), app::SingleCopy::Outcome::Sole);
    const ino_t firsts = fileAt();
    ASSERT_NE(firsts, ino_t(0));

    ASSERT_TRUE(onMachine("lab-08"));
    {
        std::unique_ptr<app::SingleCopy> second;
        ASSERT_EQ(startHere(second, QStringLiteral("Quorlane seems to be running on lab-07 since"),
                            qortest::DialogScript::Button::Action),
                  app::SingleCopy::Outcome::Sole);
        EXPECT_EQ(fileAt(), firsts) << "the socket of a copy that listens is left as it is";
    }
    EXPECT_EQ(fileAt(), firsts) << "a copy that ends leaves another's socket";
    EXPECT_TRUE(raised()) << "a later start brings the first copy to the front";

    // Its socket gone meanwhile, another copy listens there: the first leaves that one's as it ends.
    ASSERT_EQ(::unlink(socket.constData()), 0);
    ASSERT_TRUE(onMachine("lab-09"));
    std::unique_ptr<app::SingleCopy> third;
    ASSERT_EQ(startHere(third, QString(), {}), app::SingleCopy::Outcome::Sole)
        << "the copy that took the lock over dropped the first's record as it quit";
    const ino_t thirds = fileAt();
    ASSERT_NE(thirds, ino_t(0));
    first.reset();
    EXPECT_EQ(fileAt(), thirds);
    EXPECT_TRUE(raised());
}

// A start that cannot make its lock because the disk is full says so, and where, and goes on only
// once the teacher has read what that means and chosen to.
TEST_F(SingleCopyTest, AFullDiskIsToldBeforeAStartWithoutALock)
{
    QDir().mkpath(settings());
    const QString question = QStringLiteral("Quorlane cannot start safely: the disk holding %1 is full.").arg(settings());
    for (const auto& [answer, outcome] : {std::pair(qortest::DialogScript::Button::Cancel, app::SingleCopy::Outcome::Declined),
                                          std::pair(qortest::DialogScript::Button::Action, app::SingleCopy::Outcome::Sole)}) {
        qortest::DialogScript script;
        script.expectMessageDialog(question, answer);
        app::SingleCopy copy;
        {
            const qortest::ProcessLimit full(RLIMIT_FSIZE, 0);
            EXPECT_EQ(copy.Take(settings()), outcome);
        }
        EXPECT_TRUE(script.done());
        ASSERT_TRUE(script.lastMessageDialog());
        EXPECT_EQ(script.lastMessageDialog()->actionCaption, QStringLiteral("Start Anyway"));
        EXPECT_EQ(script.lastMessageDialog()->cancelCaption, QStringLiteral("Quit"));
        EXPECT_FALSE(QFile::exists(lockFile()));
        EXPECT_TRUE(QDir(settings()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing left beside";
    }
}

} // namespace
