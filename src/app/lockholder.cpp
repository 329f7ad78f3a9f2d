#include "app/lockholder.h"
#include "app/singlecopy.h"
#include "platform/fd.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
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

// A copy's lines in a lock, what they say, and since when (seconds since the epoch) it holds it.
// unseen: the teacher took the lock over from it (Start Anyway) and it has not shown since that
// it still runs.
struct Record {
    QByteArray bytes;
    Holder holder;
    qint64 since = 0;
    bool unseen = false;
};

// The line that follows a copy's six lines where it took the lock over from another copy that
// may still run: that copy's lock follows, and this its time, then kUnseen where it is unseen.
constexpr char kDisplaced[] = "displaced ";
constexpr char kUnseen[] = " unseen";

// The copies a lock names, its holder first and then those it displaced, the latest first.
// since is the file's time, the holder's.
QList<Record> Records(const QByteArray& text, qint64 since)
{
    QList<Record> records;
    QByteArray rest = text;
    bool unseen = false;
    for (;;) {
        qsizetype end = 0;
        for (int line = 0; line < 6 && end < rest.size(); ++line) {
            const qsizetype next = rest.indexOf('\n', end);
            end = next < 0 ? rest.size() : next + 1;
        }
        const qsizetype markEnd = rest.indexOf('\n', end);
        const bool more = rest.mid(end).startsWith(kDisplaced) && markEnd > 0;
        const QByteArray bytes = more ? rest.left(end) : rest;
        records.append({bytes, Parse(bytes), since, unseen});
        if (!more)
            return records;
        QByteArray mark = rest.mid(end + qsizetype(sizeof kDisplaced) - 1, markEnd - end - qsizetype(sizeof kDisplaced) + 1);
        unseen = mark.endsWith(kUnseen);
        if (unseen)
            mark.chop(qsizetype(sizeof kUnseen) - 1);
        since = mark.toLongLong();
        rest = rest.mid(markEnd + 1);
    }
}

// The lock that names records, the first holding it.
QByteArray LockText(const QList<Record>& records)
{
    QByteArray text;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            text += kDisplaced + QByteArray::number(records.at(i).since) + (records.at(i).unseen ? kUnseen : "") + '\n';
        text += records.at(i).bytes;
        if (!text.endsWith('\n'))
            text += '\n';
    }
    return text;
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

// A copy of this machine's that ended, or lines that cannot be read: a power cut may leave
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

// The records that may still run: a copy of this machine's that ended goes, and so, once the
// copy that holds the lock has ended, do those the teacher took it over from that have not
// shown since that they run.
QList<Record> Live(QList<Record> records)
{
    const bool holderEnded = !records.isEmpty() && Stale(records.first().holder);
    records.removeIf([&](const Record& r) { return Stale(r.holder) || (holderEnded && r.unseen); });
    return records;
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

// Writes text to a new file beside path (Beside, what) with the time since (now for 0), the
// teacher's alone to read, as all she keeps; its name, or empty with errno telling why.
QByteArray WriteBeside(const QByteArray& path, const char* what, const QByteArray& text, qint64 since, qint64* made = nullptr)
{
    const QByteArray beside = Beside(path, what);
    platform::Fd out(::open(beside.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const timespec times[2] = {{since, 0}, {since, 0}};
    struct stat st;
    // A short write is followed by the one that tells why (a full disk).
    qsizetype written = 0;
    for (ssize_t n = 0; out.valid() && written < text.size() && n >= 0; written += std::max<ssize_t>(n, 0))
        n = ::write(out.get(), text.constData() + written, size_t(text.size() - written));
    if (out.valid() && written == text.size()
        && (since == 0 || ::futimens(out.get(), times) == 0) && ::fstat(out.get(), &st) == 0) {
        if (const int err = out.close(); err == 0) {
            if (made)
                *made = st.st_mtim.tv_sec;
            return beside;
        } else {
            errno = err;
        }
    }
    const int err = errno;
    ::unlink(beside.constData());
    errno = err;
    return QByteArray();
}

// Takes the lock at path away if it says text, putting the lock replacement (with its time
// since) in its place where that is not empty. What is there is compared before anything is
// moved: a lock that is not text is never touched. Whether a lock that said text is gone.
bool ReplaceIf(const QByteArray& path, const QByteArray& text, const QByteArray& replacement = QByteArray(),
               qint64 since = 0)
{
    Holder holder;
    QByteArray found;
    struct stat st;
    if (!Read(path, holder, found, st))
        return true;
    if (found != text)
        return false;
    if (!replacement.isEmpty()) {
        // Written beside and renamed over it, so the place is never empty meanwhile.
        const QByteArray back = WriteBeside(path, "back", replacement, since);
        if (!back.isEmpty() && ::rename(back.constData(), path.constData()) == 0)
            return true;
        if (!back.isEmpty())
            ::unlink(back.constData());
    }
    // Only another copy that took this lock over in the instant since it was read could have put
    // its own there: what was moved aside is looked at again, and such a one put back.
    const QByteArray aside = Beside(path, "old");
    if (::rename(path.constData(), aside.constData()) != 0)
        return errno == ENOENT;
    const bool same = Read(aside, holder, found, st) && found == text;
    if (!same)
        std::ignore = ::link(aside.constData(), path.constData());
    ::unlink(aside.constData());
    return same;
}

// Where the record of a copy that wrote mine stands in records; -1 where it stands nowhere.
qsizetype Find(const QList<Record>& records, const QByteArray& mine)
{
    const auto at = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.bytes == mine; });
    return at == records.end() ? -1 : at - records.begin();
}

// The lock at path, its time, and the records it holds; false where there is none.
bool ReadRecords(const QByteArray& path, QByteArray& bytes, QList<Record>& records)
{
    Holder holder;
    struct stat st;
    if (!Read(path, holder, bytes, st))
        return false;
    records = Records(bytes, st.st_mtim.tv_sec);
    return true;
}

// A few rounds settle a change another copy makes to the lock in the same instant.
constexpr int kRounds = 4;

} // namespace

LockFile::LockFile(const QString& path) : path(QFile::encodeName(path)) { }

LockFile::~LockFile()
{
    // Wherever this copy stands in the lock, its record goes with it. The copy holding the lock
    // also drops those the teacher took it over from that have not shown since that they still
    // run (Keep): she said they no longer did. Those that may still run stand in the lock again.
    if (!held)
        return;
    for (int round = 0; round < kRounds; ++round) {
        QByteArray bytes;
        QList<Record> records;
        if (!ReadRecords(path, bytes, records))
            return;
        const qsizetype at = Find(records, mine);
        if (at < 0)
            return;
        records.removeAt(at);
        if (at == 0)
            records.removeIf([](const Record& r) { return r.unseen; });
        records = Live(records);
        if (ReplaceIf(path, bytes, LockText(records), records.isEmpty() ? 0 : records.first().since))
            return;
    }
}

LockFile::Result LockFile::TryLock()
{
    if (held)
        return Result::Taken;
    mine = QByteArray::number(::getpid()) + '\n' + ProgramAt("/proc/self") + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n' + Token() + '\n';
    // The copies the teacher took the lock over from are unseen until they show they run.
    QList<Record> records = Live(Records(displaced, displacedSince));
    for (Record& r : records)
        r.unseen = true;
    records.prepend({mine, Holder(), 0, false});
    const QByteArray text = LockText(records);
    const QByteArray beside = WriteBeside(path, "new", text, 0, &since);
    if (beside.isEmpty()) {
        error = errno;
        return Result::Failed;
    }
    error = 0;
    Result result = Result::Failed;
    seen.reset();
    // A stale lock taken over may be taken by another start first: a few rounds settle it.
    for (int round = 0; round < kRounds; ++round) {
        const int linked = ::link(beside.constData(), path.constData()) == 0 ? 0 : errno;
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
        error = linked;
        if (linked != EEXIST)
            break;
        if (!present)
            continue; // gone meanwhile
        seen = there;
        seenSince = found.st_mtim.tv_sec;
        result = Result::Held;
        if (!Live(Records(there, seenSince)).isEmpty())
            break;
        if (!ReplaceIf(path, there)) {
            result = Result::Failed;
            break;
        }
    }
    ::unlink(beside.constData());
    return result;
}

bool LockFile::RemoveHeld()
{
    if (held || !seen || !ReplaceIf(path, *seen))
        return false;
    displaced = *seen;
    displacedSince = seenSince;
    return true;
}

void LockFile::Keep()
{
    if (!held)
        return;
    for (int round = 0; round < kRounds; ++round) {
        QByteArray bytes;
        QList<Record> records;
        if (!ReadRecords(path, bytes, records)) {
            // Dropped while this copy runs (the copy that took it over quit first): it stands again.
            const QByteArray beside = WriteBeside(path, "new", mine, since);
            const bool placed = !beside.isEmpty() && ::link(beside.constData(), path.constData()) == 0;
            const int err = errno;
            if (!beside.isEmpty())
                ::unlink(beside.constData());
            if (placed || beside.isEmpty() || err != EEXIST)
                return;
            continue;
        }
        const qsizetype at = Find(records, mine);
        if (at >= 0)
            since = records.at(at).since; // as the lock says, should it stand again
        if (at >= 0 && !records.at(at).unseen)
            return;
        if (at >= 0)
            records[at].unseen = false;
        else
            records.insert(1, {mine, Parse(mine), since, false});
        if (ReplaceIf(path, bytes, LockText(records), records.first().since))
            return;
    }
}

QString RunningElsewhere(const QString& settingsFolder)
{
    const QString lockPath = QDir(settingsFolder).filePath(SingleCopy::LockFileName());
    Holder holder;
    QByteArray bytes;
    struct stat st;
    if (!Read(QFile::encodeName(lockPath), holder, bytes, st))
        return QString();
    // A copy that runs here answers a start itself; else the latest of another machine's.
    const QList<Record> live = Live(Records(bytes, st.st_mtim.tv_sec));
    const auto here = [](const Record& r) { return !OtherMachine(r.holder); };
    if (live.isEmpty() || std::any_of(live.begin(), live.end(), here))
        return QString();
    holder = live.first().holder;
    const QDateTime since = QDateTime::fromSecsSinceEpoch(live.first().since);
    QString when = since.time().toString(QStringLiteral("h:mm"));
    if (since.date() != QDate::currentDate())
        when += QStringLiteral(" on ") + since.date().toString(Qt::ISODate);
    return QStringLiteral("Quorlane seems to be running on %1 since %2.").arg(QString::fromUtf8(holder.host), when);
}

} // namespace app
