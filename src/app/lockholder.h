#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace app {

// The one-copy lock (SingleCopy): a file whose lines name the process, the program, the host,
// the machine's id and its boot's id, then a random token, and whose time is the start's. A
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
    // Removes the lock if this holds it and it is still this one's.
    ~LockFile();

    enum class Result { Taken, Held, Failed };
    // Takes the lock; one that names a copy that no longer runs on this machine, or that cannot
    // be read, is taken over. Failed where the folder takes no such file.
    Result TryLock();
    // Removes the lock the last TryLock found held (the teacher chose), unless another took
    // its place since; whether it went.
    bool RemoveHeld();

private:
    QByteArray path;
    bool held = false;
    // What this wrote, and what the last TryLock found held.
    QByteArray text;
    std::optional<QByteArray> seen;
};

// "Quorlane seems to be running on lab-07 since 9:12." for the one-copy lock (SingleCopy) in
// settingsFolder when a copy on another machine holds it (homes on a server); empty when there
// is none, or the lock is this machine's.
QString RunningElsewhere(const QString& settingsFolder);

} // namespace app
