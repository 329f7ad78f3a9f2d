#pragma once
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

// One copy of the program per user: a lock file in the user's settings folder. The copy that
// holds it listens for later starts and comes to the front when one knocks; a lock left by a
// copy that was killed is taken over.
class SingleCopy {
public:
    SingleCopy();
    ~SingleCopy();

    enum class Outcome {
        Sole,      // this copy runs
        Raised,    // another copy runs and came to the front
        Elsewhere, // another copy runs and did not answer
    };
    // Takes the lock in settingsFolder, or knocks at the copy that holds it. Nothing is
    // written unless this copy is the sole one.
    Outcome Take(const QString& settingsFolder);

    static QString LockFileName() { return QStringLiteral("Quorlane.lock"); }

private:
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
};

} // namespace app
