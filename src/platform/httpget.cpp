/*
 * Downloads a URL with libcurl into a working file and renames that over the target once every
 * check has passed. Get fills a GetTransfer, Run sets the options on an easy handle, and Perform
 * drives it through a multi handle, because a multi handle's wait can be woken from another
 * thread. With Yield on, Run works on a Beside while a local event loop runs; otherwise it blocks
 * the caller. Close and Stop reach the transfer through Control, whose mutex guards the count, the
 * flag and the multi pointer.
 */
#include "platform/httpget.h"
#include "platform/curl.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QUuid>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace platform {

// Shared by a socket and the get it runs, which may be on another thread.
struct HTTPSocket::Control {
    std::mutex lock;
    // A count, so that nothing has to be reset: a get that noted 2 ends when a Close makes it 3,
    // and the next get notes 3 and runs.
    unsigned closes = 0;
    // Stays set once set, which is what ends later gets too.
    bool stopped = false;
    // The transfer under way, woken by a Close or Stop.
    CURLM* multi = nullptr;
    const CurlApi* api = nullptr;

    void End(bool stop)
    {
        const std::lock_guard<std::mutex> hold(lock);
        ++closes;
        stopped = stopped || stop;
        if (multi)
            api->multi_wakeup(multi);
    }
};

// Control is complete only in this source file, so it is made here. Copies of a socket share one
// Control, and closing either ends the other's get.
std::shared_ptr<HTTPSocket::Control> HTTPSocket::NewControl() { return std::make_shared<Control>(); }

namespace {

struct GetTransfer {
    std::FILE* file = nullptr;
    qint64 written = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    HTTPSocket::Control* control = nullptr;
    unsigned closesAtStart = 0;
    CURLcode code = CURLE_OK;
    long status = 0;
    QString curlError;

    bool Ended()
    {
        const std::lock_guard<std::mutex> hold(control->lock);
        return control->stopped || control->closes != closesAtStart;
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<GetTransfer*>(user);
    const size_t bytes = size * count;
    // The sum is tested before anything is written, so a body of exactly maxBytes passes. With a
    // limit of 1000 and 900 written, a block of 101 is refused whole. Returning 0 makes libcurl
    // fail the transfer with a write error, and tooLarge lets Get tell this from a disk error.
    if (t->written + qint64(bytes) > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->written += qint64(bytes);
    return std::fwrite(data, 1, bytes, t->file);
}

// Runs the transfer until it ends or the socket ends it; a Close or Stop wakes the wait.
CURLcode Perform(const CurlApi* api, CURL* curl, GetTransfer* t)
{
    CURLM* multi = api->multi_init();
    if (!multi)
        return CURLE_FAILED_INIT;
    api->multi_add_handle(multi, curl);
    {
        // A Close that comes before this finds no multi to wake, but it has changed the count, so
        // the loop's first test of Ended sees it.
        const std::lock_guard<std::mutex> hold(t->control->lock);
        t->control->api = api;
        t->control->multi = multi;
    }
    // This result stands when Ended leaves the loop, as no message is read then.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!t->Ended()) {
        if (api->multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            // multi_perform reports only faults of the multi handle; the transfer's own result
            // comes as a message.
            while (CURLMsg* message = api->multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    code = message->data.result;
            break;
        }
        // A wake-up sent between the test of Ended and this wait is not lost: libcurl keeps it and
        // the wait returns at once.
        api->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    {
        // Cleared under the lock before the clean-up, so End cannot wake a multi handle that has
        // been freed.
        const std::lock_guard<std::mutex> hold(t->control->lock);
        t->control->multi = nullptr;
    }
    api->multi_remove_handle(multi, curl);
    api->multi_cleanup(multi);
    return code;
}

void Run(const CurlApi* api, const QByteArray& url, int timeoutSeconds, GetTransfer* t)
{
    CURL* curl = api->easy_init();
    if (!curl) {
        t->code = CURLE_FAILED_INIT;
        return;
    }
    // Zeroed, so an empty buffer after the transfer means libcurl gave no detail and the general
    // text for the code is used.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->easy_setopt(curl, CURLOPT_URL, url.constData());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A get begun over https stays on https: a redirect to plain http would drop the check of
    // who answers.
    const bool secure = url.left(6).toLower() == "https:";
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, as they act on the whole process and
    // this may run beside other threads.
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    api->easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, t);
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl trusts its own certificate bundle and reads no variable; like the curl and
    // openssl commands, SSL_CERT_FILE names the trusted certificates in its place.
    const QByteArray authorities = qgetenv("SSL_CERT_FILE");
    if (!authorities.isEmpty())
        api->easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    t->code = Perform(api, curl, t);
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t->status);
    // A refused redirect leaves the redirect's own status: an https answer of 302 pointing to http
    // gives this code with 302 / 100 == 3.
    if (secure && t->code == CURLE_UNSUPPORTED_PROTOCOL && t->status / 100 == 3)
        t->curlError = QStringLiteral("The server sent the download on to an address that is not secure, so Quorlane "
                                      "refused it.");
    else
        t->curlError = QString::fromUtf8(errorBuffer[0] ? errorBuffer : api->easy_strerror(t->code));
    api->easy_cleanup(curl);
}

} // namespace

bool HTTPSocket::Get(const QString& url, const FolderItem& target, int timeoutSeconds)
{
    status = 0;
    error.clear();
    const CurlApi* api = Curl();
    if (!api) {
        error = QString::fromLatin1(CurlMissing());
        return false;
    }
    // In the target's own folder, so the rename need not cross file systems; the random part keeps
    // two gets for one target apart.
    const QString working = target.Parent().AbsolutePath() + QLatin1Char('/') + SavePrefix + target.Name()
                            + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    GetTransfer t;
    t.maxBytes = MaxBytes;
    t.control = control.get();
    {
        const std::lock_guard<std::mutex> hold(control->lock);
        t.closesAtStart = control->closes;
    }
    t.file = std::fopen(QFile::encodeName(working).constData(), "wb");
    if (!t.file) {
        error = QStringLiteral("The file ") + target.Name() + QStringLiteral(" cannot be written.");
        return false;
    }
    const QByteArray address = url.toUtf8();
    if (Yield) {
        // The transfer runs beside the event loop, which ends when it does.
        QEventLoop loop;
        Beside<> transfer;
        transfer.Start([api, address, timeoutSeconds, at = &t](Beside<>::Run&) { Run(api, address, timeoutSeconds, at); },
                       [&loop](Outcome<Nothing>) { loop.quit(); });
        loop.exec();
        // The transfer writes into t on this stack frame, so it must have ended before t is read
        // or goes.
        transfer.Wait();
    } else {
        Run(api, address, timeoutSeconds, &t);
    }
    // Closing writes out what is still buffered, so a full disk may show only here.
    const bool written = std::fclose(t.file) == 0;
    status = int(t.status);
    // The order matters: a stopped or oversized transfer also has a failing code, and its own
    // reason must win. An error page such as a 404 ends with CURLE_OK, hence the test of the
    // status. The rename comes last, reached only when all else holds.
    if (t.Ended())
        error = QStringLiteral("The transfer was stopped.");
    else if (t.tooLarge)
        error = QStringLiteral("The file is larger than expected.");
    else if (t.code != CURLE_OK)
        error = t.curlError;
    else if (status != 200)
        error = QStringLiteral("The server answered ") + QString::number(status) + QLatin1Char('.');
    else if (t.written == 0)
        error = QStringLiteral("The server sent nothing.");
    else if (!written || std::rename(QFile::encodeName(working).constData(),
                                     QFile::encodeName(target.AbsolutePath()).constData()) != 0)
        error = QStringLiteral("The file ") + target.Name() + QStringLiteral(" cannot be written.");
    if (!error.isEmpty()) {
        QFile::remove(working);
        return false;
    }
    return true;
}

void HTTPSocket::Close() { control->End(false); }

void HTTPSocket::Stop() { control->End(true); }

void StartGet(Beside<>& beside, std::function<void(HTTPSocket&)> job, std::function<void(const GetEnded&)> done)
{
    // The job's, and Stop's from the window's thread when the get is cancelled.
    auto socket = std::make_shared<HTTPSocket>();
    // Both functions and the cancel handler share the socket, so it lives until the last of them
    // is gone.
    beside.Start(
        [job = std::move(job), socket](Beside<>::Run& run) {
            run.WhenCancelled([socket] { socket->Stop(); });
            job(*socket);
        },
        [done = std::move(done), socket](Outcome<Nothing> ended) { done(GetEnded{*socket, ended.Thrown()}); });
}

} // namespace platform
