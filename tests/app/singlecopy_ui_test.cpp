// One copy of the program per user, tried with the program itself in separate processes.
#include "app/singlecopy.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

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
    QProcess* start()
    {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
        QLocalSocket socket;
        socket.connectToServer(QDir(runtime()).filePath(sockets.first()));
        if (!socket.waitForConnected(qortest::kPatienceMs))
            return false;
        socket.write("raise\n");
        socket.flush();
        return socket.waitForReadyRead(qortest::kPatienceMs) && socket.readAll().startsWith("ok");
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

// A copy that holds the lock but does not answer: the start is refused all the same.
TEST_F(SingleCopyTest, ALockHeldWithoutAnAnswerIsStillRefused)
{
    QDir().mkpath(settings());
    QLockFile held(lockFile());
    ASSERT_TRUE(held.tryLock(0));
    app::SingleCopy copy;
    EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Elsewhere);
    held.unlock();
    EXPECT_EQ(copy.Take(settings()), app::SingleCopy::Outcome::Sole);
}

} // namespace
