#pragma once
#include "platform/beside.h"
#include "platform/folderitem.h"
#include <QString>
#include <exception>
#include <functional>
#include <memory>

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

// How a job of gets run beside the window (StartGet) ended, seen on the window's thread.
struct GetEnded {
    HTTPSocket socket;
    std::exception_ptr thrown;
    // Throws what the job threw, as a call of the job in place would have.
    void Rethrow() const
    {
        if (thrown)
            std::rethrow_exception(thrown);
    }
};

// Runs a blocking job of gets on beside, so the window that asked stays in use. The job gets a
// socket of its own (Yield off) and must touch nothing but that socket and the values copied
// for it: what it finds it hands back through them, and whatever shows it, and whatever it
// throws, is taken up on the window's thread in done, once the job has ended. beside's Cancel
// (and its going) ends the transfer and drops done, without waiting on the network.
void StartGet(Beside<>& beside, std::function<void(HTTPSocket&)> job, std::function<void(const GetEnded&)> done);

} // namespace platform
