#include "app/singlecopy.h"
#include "app/lockholder.h"
#include "platform/fd.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {

enum class Answer { NotListening, Raised, Silent };

bool Address(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Asks the copy at serverPath to come to the front. A copy that listens answers once its
// window is in front.
Answer Knock(const QByteArray& serverPath, const QDeadlineTimer& deadline)
{
    sockaddr_un address;
    platform::Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // Fails at once while nothing listens there.
    if (!socket.valid() || !Address(serverPath, address) ||
        ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return Answer::NotListening;
    if (::send(socket.get(), "raise\n", 6, MSG_NOSIGNAL) != 6)
        return Answer::Silent;
    pollfd answer{socket.get(), POLLIN, 0};
    char ok[2];
    return ::poll(&answer, 1, int(deadline.remainingTime())) == 1 && ::read(socket.get(), ok, 2) == 2 &&
                   std::memcmp(ok, "ok", 2) == 0
               ? Answer::Raised
               : Answer::Silent;
}

// Whether the teacher starts Quorlane all the same, asked message with explanation.
bool StartAnyway(const QString& message, const QString& explanation)
{
    platform::MessageDialog question;
    question.icon = platform::MessageDialog::Icon::Caution;
    question.title = QStringLiteral("Quorlane");
    question.message = message;
    question.explanation = explanation;
    question.actionCaption = QStringLiteral("Start Anyway");
    question.cancelCaption = QStringLiteral("Quit");
    question.cancelVisible = true;
    return question.ShowModal() == platform::MessageDialog::Button::Action;
}

// Whether the teacher starts Quorlane although it seems to be running elsewhere, as running says.
bool StartAnyway(const QString& running)
{
    return StartAnyway(running, QStringLiteral(
        "If it still runs there, both copies would change the same classes, and the one that quits last would write "
        "its settings over the other's. If Quorlane no longer runs there (that machine was switched off or Quorlane "
        "stopped), start it here."));
}

// Whether the teacher starts Quorlane although its lock could not be made in settingsFolder,
// for the error number err: where the disk is full, she is told what that means first.
bool StartWithoutLock(const QString& settingsFolder, int err)
{
    const QString full = platform::DiskFullReason(err, settingsFolder);
    if (full.isEmpty())
        return true; // a folder that takes no such file: as before locks
    return StartAnyway(QStringLiteral("Quorlane cannot start safely: %1.").arg(full), QStringLiteral(
        "Quorlane could not write the small file there that keeps a second copy from starting, on this machine or "
        "another, so another copy could now start beside this one and change the same classes, and your settings "
        "cannot be saved when you quit. Free some space on that disk (or ask your administrator to), then start "
        "Quorlane again."));
}

// Whether a copy listens at path.
bool Listening(const QByteArray& path)
{
    sockaddr_un address;
    const platform::Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    return socket.valid() && Address(path, address)
        && (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN);
}

// The file at path, told by its device and number; {0, 0} where there is none.
std::pair<dev_t, ino_t> FileAt(const QByteArray& path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 ? std::pair(st.st_dev, st.st_ino) : std::pair<dev_t, ino_t>();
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

SingleCopy::~SingleCopy()
{
    if (!listener)
        return;
    const int socket = int(listener->socket());
    listener.reset();
    ::close(socket);
    // Only its own: another copy may listen there now.
    if (FileAt(socketPath) == socketFile)
        ::unlink(socketPath.constData());
}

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
    platform::MakeFolderPath(settingsFolder);
    lock = std::make_unique<LockFile>(QDir(settingsFolder).filePath(LockFileName()));
    const QByteArray serverPath = QFile::encodeName(ServerPath(settingsFolder));
    const QDeadlineTimer deadline(patienceMs);
    bool asked = false;
    for (LockFile::Result result; (result = lock->TryLock()) != LockFile::Result::Taken;) {
        if (result == LockFile::Result::Failed) {
            // A settings folder that takes no lock leaves the program as it was before locks.
            const int err = lock->Error();
            lock.reset();
            return StartWithoutLock(settingsFolder, err) ? Outcome::Sole : Outcome::Declined;
        }
        if (const QString running = RunningElsewhere(settingsFolder); !running.isEmpty()) {
            if (!asked && !StartAnyway(running)) {
                lock.reset();
                return Outcome::Declined;
            }
            // The teacher chose: the lock is taken over, or, where it cannot be removed or
            // comes back at once, this copy runs without one.
            if (asked || !lock->RemoveHeld()) {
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
    Listen(serverPath);
    // A copy the teacher took the lock over from while it still runs shows it, so that it
    // stands in the lock again once the copy that took it ends.
    keep = std::make_unique<QTimer>();
    keep->setInterval(kKeepMs);
    QObject::connect(keep.get(), &QTimer::timeout, keep.get(), [l = lock.get()] { l->Keep(); });
    keep->start();
    return Outcome::Sole;
}

void SingleCopy::Listen(const QByteArray& path)
{
    sockaddr_un address;
    platform::Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid() || !Address(path, address))
        return;
    // A socket left by a killed copy is ours to replace; one a copy listens at (this machine's
    // under a host name it had before) is that copy's, and later starts knock there.
    if (Listening(path))
        return;
    ::unlink(path.constData());
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return;
    // Only this user knocks: the runtime folder is the user's alone, a temporary folder is not.
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.get(), 16) != 0) {
        ::unlink(path.constData());
        return;
    }
    socketPath = path;
    socketFile = FileAt(path);
    listener = std::make_unique<QSocketNotifier>(socket.release(), QSocketNotifier::Read);
    QSocketNotifier* l = listener.get();
    QObject::connect(l, &QSocketNotifier::activated, l, [l] {
        for (int accepted; (accepted = ::accept4(int(l->socket()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
            auto* knock = new QSocketNotifier(accepted, QSocketNotifier::Read, l);
            QObject::connect(knock, &QSocketNotifier::activated, knock, [knock] {
                char asked[16];
                const ssize_t n = ::read(int(knock->socket()), asked, sizeof asked);
                if (n < 0 && errno == EAGAIN)
                    return;
                knock->setEnabled(false);
                if (n > 0 && QByteArray(asked, int(n)).startsWith("raise")) {
                    ComeToFront();
                    ::send(int(knock->socket()), "ok\n", 3, MSG_NOSIGNAL);
                }
                ::close(int(knock->socket()));
                knock->deleteLater();
            });
        }
    });
}

} // namespace app
