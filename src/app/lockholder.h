#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace app {

// The one-copy lock (SingleCopy): a file whose lines name the process, the program, the host,
// the machine's id and its boot's id, then a random token, and whose time is the start's. A
// copy that took the lock over from one that may still run (the teacher chose Start Anyway)
// adds a line "displaced " with that lock's time, then that lock, whose copies may in turn have
// displaced others; at its end it puts back the lock of those of them that may still run, so a
// later start still finds them. The file is the teacher's alone to read. A
// copy knows its lock by those bytes, never by the file: a copy on another machine that took it
// over may get the same inode. It is written beside its place and linked there, so it appears
// whole or not at all, on a home on a server too (where no lock between processes need reach
// other machines). It is never synced: a lock that a power cut loses or leaves empty stops no
// one.
class LockFile {
public:
    explicit LockFile(const QString& path);
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    // Removes the lock if this holds it and it is still this one's, putting back the lock of
    // the copies it displaced that may still run.
    ~LockFile();

    enum class Result { Taken, Held, Failed };
    // Takes the lock; one that names a copy that no longer runs on this machine, or that cannot
    // be read, is taken over. Failed where the folder takes no such file.
    Result TryLock();
    // Removes the lock the last TryLock found held (the teacher chose), unless another took
    // its place since; whether it went. The next TryLock records it as displaced.
    bool RemoveHeld();

private:
    QByteArray path;
    bool held = false;
    // What this wrote, what the last TryLock found held, and the lock it displaced, each with
    // its file's time.
    QByteArray text;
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
