#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <atomic>
#include <memory>

namespace platform {

// The blocking HTTP get of the update windows. The body lands in the target only when the
// server answered 200 with a body of at most MaxBytes: it is written beside the target under
// a working name and renamed over it when complete, so a failed get leaves the target as it
// was. The time-out bounds the wait for the connection and then the whole transfer. With
// Yield on, the calling thread keeps handling events while the get waits, so a button can
// Close the socket, which ends the transfer. Redirects are followed, from an https address
// only to https ones. The server's certificate must be trusted and name it.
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
    std::shared_ptr<std::atomic_bool> cancel = std::make_shared<std::atomic_bool>(false);
    int status = 0;
    QString error;
};

} // namespace platform
