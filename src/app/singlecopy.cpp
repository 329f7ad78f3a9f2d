#include "app/singlecopy.h"
#include "app/lockholder.h"
#include "platform/messages.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace app {

namespace {

enum class Answer { NotListening, Raised, Silent };

// Asks the copy at serverPath to come to the front. A copy that listens answers once its
// window is in front.
Answer Knock(const QString& serverPath, const QDeadlineTimer& deadline)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    // Fails at once while nothing listens there.
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return Answer::NotListening;
    socket.write("raise\n");
    socket.flush();
    return socket.waitForReadyRead(int(deadline.remainingTime())) && socket.readAll().startsWith("ok") ? Answer::Raised
                                                                                                    : Answer::Silent;
}

// Whether the teacher starts Quorlane although it seems to be running elsewhere, as running says.
bool StartAnyway(const QString& running)
{
    platform::MessageDialog question;
    question.icon = platform::MessageDialog::Icon::Caution;
    question.title = QStringLiteral("Quorlane");
    question.message = running;
    question.explanation =
        QStringLiteral("If it still runs there, both copies would change the same classes, and the one that quits last "
                       "would write its settings over the other's. If Quorlane no longer runs there (that machine was "
                       "switched off or Quorlane stopped), start it here.");
    question.actionCaption = QStringLiteral("Start Anyway");
    question.cancelCaption = QStringLiteral("Quit");
    question.cancelVisible = true;
    return question.ShowModal() == platform::MessageDialog::Button::Action;
}

void ComeToFront()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) {
                window = w;
                break;
            }
    }
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace

SingleCopy::SingleCopy() = default;
SingleCopy::~SingleCopy() = default;

QString SingleCopy::ServerPath(const QString& settingsFolder)
{
    // In the user's own runtime folder, named after the lock.
    const QString lockPath = QDir(settingsFolder).filePath(LockFileName());
    const QByteArray hash = QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quorlane-") + QString::fromLatin1(hash);
}

SingleCopy::Outcome SingleCopy::Take(const QString& settingsFolder, int patienceMs)
{
    QDir().mkpath(settingsFolder);
    const QString lockPath = QDir(settingsFolder).filePath(LockFileName());
    const QString serverPath = ServerPath(settingsFolder);
    lock = std::make_unique<QLockFile>(lockPath);
    // Only a dead owner makes the lock stale, however long the running copy has held it.
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(patienceMs);
    bool asked = false;
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError) {
            // A settings folder that takes no lock leaves the program as it was before locks.
            lock.reset();
            return Outcome::Sole;
        }
        if (const QString running = RunningElsewhere(settingsFolder); !running.isEmpty()) {
            if (!asked && !StartAnyway(running)) {
                lock.reset();
                return Outcome::Declined;
            }
            // The teacher chose: the lock is taken over, or, where it cannot be removed or
            // comes back at once, this copy runs without one.
            if (asked || !QFile::remove(lockPath)) {
                lock.reset();
                return Outcome::Sole;
            }
            asked = true;
            continue;
        }
        const Answer answer = Knock(serverPath, deadline);
        if (answer != Answer::NotListening || deadline.hasExpired()) {
            lock.reset();
            return answer == Answer::Raised ? Outcome::Raised : Outcome::Elsewhere;
        }
        // The copy holding the lock is starting: it listens in a moment, or ends and leaves
        // the lock stale.
        QThread::msleep(20);
    }
    // A socket left by a killed copy is ours to replace: this copy holds the lock.
    QLocalServer::removeServer(serverPath);
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [s = server.get()] {
        while (QLocalSocket* socket = s->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (!socket->readAll().startsWith("raise"))
                    return;
                ComeToFront();
                socket->write("ok\n");
                socket->flush();
            });
        }
    });
    server->listen(serverPath);
    return Outcome::Sole;
}

} // namespace app
