#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <atomic>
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
// only to https ones. The server's certificate must be trusted and name it. Close may be called
// from any thread: it ends the get under way, wherever it runs (see GetBeside).
class HTTPSocket {
public:
    bool Yield = false;
    qint64 MaxBytes = 300LL * 1000 * 1000;

    // True when the body is in target.
    bool Get(const QString& url, const FolderItem& target, int timeoutSeconds);
    void Close();
    // The status of the last answer; 0 when none came.
    int HTTPStatusCode() const { return status; }
    // Why the last get failed; empty after a success.
    QString ErrorText() const { return error; }

private:
    // Each Close counts; a get ends once the count moves past what it was when the get began.
    std::shared_ptr<std::atomic_uint> closes = std::make_shared<std::atomic_uint>(0);
    int status = 0;
    QString error;
};

// Runs a blocking job of gets through a socket (with Yield off) on a thread of its own, so the
// window that asked stays in use; once the job has ended, done runs on context's thread.
// Stop (and the destructor) ends the socket's transfer, waits for the thread and drops done.
class GetBeside {
public:
    GetBeside() = default;
    GetBeside(const GetBeside&) = delete;
    GetBeside& operator=(const GetBeside&) = delete;
    ~GetBeside() { Stop(); }

    // Nothing may be running.
    void Start(HTTPSocket& socket, QObject* context, std::function<void()> job, std::function<void()> done);
    void Stop();
    bool Running() const { return worker.joinable(); }

private:
    HTTPSocket* socket = nullptr;
    std::thread worker;
    std::shared_ptr<std::atomic_bool> ended;
    std::shared_ptr<std::atomic_bool> dropped;
};

} // namespace platform
