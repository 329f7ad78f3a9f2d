#include "app/lockholder.h"
#include "app/singlecopy.h"
#include "platform/fd.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace app {

namespace {

// What a lock file says; valid is false where it cannot be read.
struct Holder {
    bool valid = false;
    qint64 pid = 0;
    QByteArray program, host, machine, boot;
};

Holder Parse(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    Holder h;
    if (lines.size() < 3 || lines.at(2).isEmpty())
        return h;
    bool number = false;
    h.pid = lines.at(0).toLongLong(&number);
    h.program = lines.at(1);
    h.host = lines.at(2);
    h.machine = lines.value(3);
    h.boot = lines.value(4);
    h.valid = number && h.pid > 0 && h.pid <= INT_MAX;
    return h;
}

// What the lock at path says, its bytes, and its file's status (in st); false where there is none.
bool Read(const QByteArray& path, Holder& h, QByteArray& bytes, struct stat& st)
{
    h = Holder();
    bytes.clear();
    platform::Fd in(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return ::stat(path.constData(), &st) == 0;
    char text[4096];
    const ssize_t n = ::read(in.get(), text, sizeof text);
    bytes = QByteArray(text, n > 0 ? int(n) : 0);
    h = Parse(bytes);
    return ::fstat(in.get(), &st) == 0;
}

bool OtherMachine(const Holder& h)
{
    // Machines copied from one image may share a name, never an id.
    return h.host != QSysInfo::machineHostName().toUtf8() ||
           (!h.machine.isEmpty() && h.machine != QSysInfo::machineUniqueId());
}

// The file name of the program the process at proc ("/proc/<pid>") runs; empty where that
// cannot be read (another user's process).
QByteArray ProgramAt(const QByteArray& proc)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink((proc + "/exe").constData(), target, sizeof target);
    if (n <= 0)
        return QByteArray();
    QByteArray exe(target, int(n));
    // A program replaced while it runs (an update) runs on.
    if (exe.endsWith(" (deleted)"))
        exe.chop(10);
    return exe.mid(exe.lastIndexOf('/') + 1);
}

// Whether process pid of this machine runs program (a number used again runs another).
bool Runs(qint64 pid, const QByteArray& program)
{
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    if (const QByteArray running = ProgramAt(proc); !running.isEmpty())
        return running == program;
    // Its name is anyone's to read, cut to 15 bytes.
    QFile name(QFile::decodeName(proc + "/comm"));
    return !name.open(QIODevice::ReadOnly) || name.readAll().trimmed() == program.left(15);
}

// A lock of this machine's whose copy ended, or that cannot be read: a power cut may leave
// the file empty, since it is never synced.
bool Stale(const Holder& h)
{
    if (!h.valid)
        return true;
    if (OtherMachine(h))
        return false;
    const bool otherBoot = !h.machine.isEmpty() && !h.boot.isEmpty() && h.boot != QSysInfo::bootUniqueId();
    return otherBoot || !Runs(h.pid, h.program);
}

// A name beside the lock no other process, here or on another machine, uses.
QByteArray Beside(const QByteArray& path, const char* what)
{
    return path + '.' + what + '.' + QSysInfo::machineHostName().toUtf8() + '.' + QByteArray::number(::getpid());
}

// What only the copy that wrote it wrote: two starts in one second on one machine, or a copy
// on another machine with the same number, write different ones.
QByteArray Token()
{
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

// Removes the lock at path if it still says text. It is first moved aside, so what is
// compared is what goes: another copy's lock that took its place meanwhile is put back.
// Whether a lock that said text is gone from path.
bool RemoveIf(const QByteArray& path, const QByteArray& text)
{
    const QByteArray aside = Beside(path, "old");
    if (::rename(path.constData(), aside.constData()) != 0)
        return errno == ENOENT;
    Holder holder;
    QByteArray found;
    struct stat st;
    const bool same = Read(aside, holder, found, st) && found == text;
    // Best effort: the caller hears the lock was not removed either way, and one that cannot be
    // put back is lost as a power cut may lose one (over NFS a link reported failed may be made).
    if (!same)
        std::ignore = ::link(aside.constData(), path.constData());
    ::unlink(aside.constData());
    return same;
}

} // namespace

LockFile::LockFile(const QString& path) : path(QFile::encodeName(path)) { }

LockFile::~LockFile()
{
    // After a Start Anyway elsewhere the lock is that copy's.
    if (held)
        RemoveIf(path, text);
}

LockFile::Result LockFile::TryLock()
{
    if (held)
        return Result::Taken;
    text = QByteArray::number(::getpid()) + '\n' + ProgramAt("/proc/self") + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + Token() + '\n';
    const QByteArray mine = Beside(path, "new");
    platform::Fd out(::open(mine.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid() || ::write(out.get(), text.constData(), size_t(text.size())) != text.size() || out.close() != 0) {
        ::unlink(mine.constData());
        return Result::Failed;
    }
    Result result = Result::Failed;
    seen.reset();
    // A stale lock taken over may be taken by another start first: a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const int linked = ::link(mine.constData(), path.constData()) == 0 ? 0 : errno;
        Holder holder;
        QByteArray there;
        struct stat found;
        const bool present = linked != 0 && Read(path, holder, there, found);
        // Over NFS a link made may still be reported failed: what the lock says tells.
        if (linked == 0 || (present && there == text)) {
            held = true;
            result = Result::Taken;
            break;
        }
        if (linked != EEXIST)
            break;
        if (!present)
            continue; // gone meanwhile
        seen = there;
        result = Result::Held;
        if (!Stale(holder))
            break;
        if (!RemoveIf(path, there)) {
            result = Result::Failed;
            break;
        }
    }
    ::unlink(mine.constData());
    return result;
}

bool LockFile::RemoveHeld()
{
    return !held && seen && RemoveIf(path, *seen);
}

QString RunningElsewhere(const QString& settingsFolder)
{
    const QString lockPath = QDir(settingsFolder).filePath(SingleCopy::LockFileName());
    Holder holder;
    QByteArray bytes;
    struct stat st;
    if (!Read(QFile::encodeName(lockPath), holder, bytes, st) || !holder.valid || !OtherMachine(holder))
        return QString();
    const QDateTime since = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    QString when = since.time().toString(QStringLiteral("h:mm"));
    if (since.date() != QDate::currentDate())
        when += QStringLiteral(" on ") + since.date().toString(Qt::ISODate);
    return QStringLiteral("Quorlane seems to be running on %1 since %2.").arg(QString::fromUtf8(holder.host), when);
}

} // namespace app
