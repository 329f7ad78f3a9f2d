#include "app/singlecopy.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace app {

namespace {

// The running copy's socket, in the user's own runtime folder, named after the lock it holds.
QString ServerPath(const QString& lockPath)
{
    const QByteArray hash = QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quorlane-") + QString::fromLatin1(hash);
}

bool Knock(const QString& serverPath)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write("raise\n");
    socket.flush();
    // The running copy answers once its window is in front.
    return socket.waitForReadyRead(3000) && socket.readAll().startsWith("ok");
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

SingleCopy::Outcome SingleCopy::Take(const QString& settingsFolder)
{
    QDir().mkpath(settingsFolder);
    const QString lockPath = QDir(settingsFolder).filePath(LockFileName());
    const QString serverPath = ServerPath(lockPath);
    lock = std::make_unique<QLockFile>(lockPath);
    // Only a dead owner makes the lock stale, however long the running copy has held it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        const bool held = lock->error() == QLockFile::LockFailedError;
        lock.reset();
        if (held)
            return Knock(serverPath) ? Outcome::Raised : Outcome::Elsewhere;
        // A settings folder that takes no lock leaves the program as it was before locks.
        return Outcome::Sole;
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
