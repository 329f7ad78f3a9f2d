#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace app {

// The one-copy lock (SingleCopy): a file whose lines name the process, the program, the host,
// the machine's id and its boot's id, then a random token, and whose time is the start's. A
// copy that took the lock over from one that may still run (the teacher chose Start Anyway)
// adds a line "displaced " with that lock's time and " unseen", then that lock, whose copies
// may in turn have displaced others. Every copy that ends takes its own record out, wherever it
// stands; the holder also drops the unseen ones, since the teacher said they no longer ran. A
// copy that does still run shows it (Keep): its record loses its mark, or stands again where it
// was dropped. The file is the teacher's alone to read. A copy knows its record by its bytes,
// never by the file: a copy on another machine that took it over may get the same inode. It is
// written beside its place and linked there, so it appears whole or not at all, on a home on a
// server too (where no lock between processes need reach other machines). It is never synced:
// a lock that a power cut loses or leaves empty stops no one.
class LockFile {
public:
    explicit LockFile(const QString& path);
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    // Takes this copy's record out of the lock, if it took it.
    ~LockFile();

    enum class Result { Taken, Held, Failed };
    // Takes the lock; one that names a copy that no longer runs on this machine, or that cannot
    // be read, is taken over. Failed where the folder takes no such file (Error() tells why).
    Result TryLock();
    // The error number of the last TryLock that failed to write or link the lock; 0 for none.
    int Error() const { return error; }
    // Removes the lock the last TryLock found held (the teacher chose), unless another took
    // its place since; whether it went. The next TryLock records it as displaced.
    bool RemoveHeld();
    // Shows that this copy still runs: its record, marked unseen by a copy that took the lock
    // over, loses the mark; dropped, it stands in the lock again.
    void Keep();

private:
    QByteArray path;
    bool held = false;
    int error = 0;
    // This copy's own record and since when it holds the lock; what the last TryLock found held,
    // and the lock it displaced, each with its file's time.
    QByteArray mine;
    qint64 since = 0;
    std::optional<QByteArray> seen;
    qint64 seenSince = 0;
    QByteArray displaced;
    qint64 displacedSince = 0;
};

// "Quorlane seems to be running on lab-07 since 9:12." for the one-copy lock (SingleCopy) in
// settingsFolder when a copy on another machine holds it (homes on a server), the latest that
// may still run; empty when there is none, or a copy the lock names runs on this machine.
QString RunningElsewhere(const QString& settingsFolder);

} // namespace app
