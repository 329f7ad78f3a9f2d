#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/types.h>
#include <utility>

class QSocketNotifier;
class QTimer;

namespace app {

class LockFile;

// One copy of the program per user: a lock file in the user's settings folder, naming the
// machine and the process that hold it (the file's time is the start's). The copy that holds
// it listens for later starts and comes to the front when one knocks; a lock left by a copy
// that no longer runs on this machine is taken over. A lock of another machine's (homes on a
// server) cannot be told stale from here: the teacher chooses.
class SingleCopy {
public:
    SingleCopy();
    ~SingleCopy();

    enum class Outcome {
        Sole,      // this copy runs
        Raised,    // another copy runs on this machine and came to the front
        Elsewhere, // another copy runs on this machine and did not answer
        Declined,  // a copy seems to run on another machine, and the teacher chose to quit
    };
    // Takes the lock in settingsFolder, or knocks at the copy that holds it, which may be
    // starting and listen only a moment later: it is knocked at again for up to patienceMs.
    // A lock of another machine's asks whether to start anyway, which takes it over; a lock
    // that cannot be made for a full disk asks too, after saying what that means. Nothing is
    // written unless this copy runs.
    Outcome Take(const QString& settingsFolder, int patienceMs = 20000);

    static QString LockFileName() { return QStringLiteral("Quorlane.lock"); }
    // Where the copy holding the lock in settingsFolder listens.
    static QString ServerPath(const QString& settingsFolder);
    // How often a running copy shows that it runs (LockFile::Keep).
    static constexpr int kKeepMs = 30000;

private:
    void Listen(const QByteArray& path);

    std::unique_ptr<LockFile> lock;
    // The socket later starts knock at, and its path.
    std::unique_ptr<QSocketNotifier> listener;
    QByteArray socketPath;
    std::pair<dev_t, ino_t> socketFile{}; // the socket this copy made there
    std::unique_ptr<QTimer> keep;
};

} // namespace app
