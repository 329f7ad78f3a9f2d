#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace platform {

// The blocking HTTP get of the update windows. The body lands in the target only when the
// server answered 200 with a body of at most MaxBytes: it is written beside the target under
// a working name and renamed over it when complete, so a failed get leaves the target as it
// was. The time-out bounds the wait for the connection and then the whole transfer. With
// Yield on, the calling thread keeps handling events while the get waits, so a button can
// Close the socket, which ends the transfer. Redirects are followed, from an https address
// only to https ones. The server's certificate must be trusted and name it. Close and Stop may
// be called from any thread and end the get under way at once, wherever it runs.
class HTTPSocket {
public:
    bool Yield = false;
    qint64 MaxBytes = 300LL * 1000 * 1000;

    // True when the body is in target.
    bool Get(const QString& url, const FolderItem& target, int timeoutSeconds);
    // Ends the get under way; a later get runs.
    void Close();
    // Ends the get under way and every later one before it begins.
    void Stop();
    // The status of the last answer; 0 when none came.
    int HTTPStatusCode() const { return status; }
    // Why the last get failed; empty after a success.
    QString ErrorText() const { return error; }

    struct Control;

private:
    std::shared_ptr<Control> control = NewControl();
    static std::shared_ptr<Control> NewControl();
    int status = 0;
    QString error;
};

// Runs a blocking job of gets on a thread of its own, so the window that asked stays in use.
// The job gets a socket of its own (Yield off) and must touch nothing but that socket and the
// values copied for it: what it finds it hands back through them, and whatever shows it, and
// whatever it throws, is taken up on context's thread in done, once the job has ended.
// Stop (and the destructor) cancels the transfer and drops done, without waiting on the network.
class GetBeside {
public:
    // How the job ended, seen on context's thread.
    struct Ended {
        HTTPSocket socket;
        std::exception_ptr thrown;
        // Throws what the job threw, as a call of the job in place would have.
        void Rethrow() const
        {
            if (thrown)
                std::rethrow_exception(thrown);
        }
    };

    GetBeside() = default;
    GetBeside(const GetBeside&) = delete;
    GetBeside& operator=(const GetBeside&) = delete;
    ~GetBeside() { Stop(); }

    // Nothing may be running.
    void Start(QObject* context, std::function<void(HTTPSocket&)> job, std::function<void(const Ended&)> done);
    void Stop();
    bool Running() const { return worker.joinable(); }

private:
    struct Run;
    std::shared_ptr<Run> run;
    std::thread worker;
};

} // namespace platform
