#include "platform/httpget.h"
#include "platform/curl.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QUuid>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <thread>

namespace platform {

namespace {

struct GetTransfer {
    std::FILE* file = nullptr;
    qint64 written = 0;
    qint64 maxBytes = 0;
    bool tooLarge = false;
    std::shared_ptr<std::atomic_uint> closes;
    unsigned closesAtStart = 0;
    CURLcode code = CURLE_OK;
    long status = 0;
    QString curlError;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<GetTransfer*>(user);
    const size_t bytes = size * count;
    if (t->written + qint64(bytes) > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->written += qint64(bytes);
    return std::fwrite(data, 1, bytes, t->file);
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* t = static_cast<GetTransfer*>(user);
    return t->closes->load() != t->closesAtStart ? 1 : 0;
}

void Run(const CurlApi* api, const QByteArray& url, int timeoutSeconds, GetTransfer* t)
{
    CURL* curl = api->easy_init();
    if (!curl) {
        t->code = CURLE_FAILED_INIT;
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    api->easy_setopt(curl, CURLOPT_URL, url.constData());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A get begun over https stays on https: a redirect to plain http would drop the check of
    // who answers.
    const bool secure = url.left(6).toLower() == "https:";
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    api->easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, t);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, t);
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl trusts its own certificate bundle and reads no variable; like the curl and
    // openssl commands, SSL_CERT_FILE names the trusted certificates in its place.
    const QByteArray authorities = qgetenv("SSL_CERT_FILE");
    if (!authorities.isEmpty())
        api->easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    t->code = api->easy_perform(curl);
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t->status);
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
    const QString working = target.Parent().AbsolutePath() + QLatin1Char('/') + SavePrefix + target.Name()
                            + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    GetTransfer t;
    t.maxBytes = MaxBytes;
    t.closes = closes;
    t.closesAtStart = closes->load();
    t.file = std::fopen(QFile::encodeName(working).constData(), "wb");
    if (!t.file) {
        error = QStringLiteral("The file ") + target.Name() + QStringLiteral(" cannot be written.");
        return false;
    }
    const QByteArray address = url.toUtf8();
    if (Yield) {
        // The transfer runs beside the event loop, which ends when it does.
        QEventLoop loop;
        std::thread worker([&] {
            Run(api, address, timeoutSeconds, &t);
            QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    } else {
        Run(api, address, timeoutSeconds, &t);
    }
    const bool written = std::fclose(t.file) == 0;
    status = int(t.status);
    if (closes->load() != t.closesAtStart)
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

void HTTPSocket::Close()
{
    ++*closes;
}

void GetBeside::Start(HTTPSocket& onSocket, QObject* context, std::function<void()> job, std::function<void()> done)
{
    Q_ASSERT(!Running());
    socket = &onSocket;
    ended = std::make_shared<std::atomic_bool>(false);
    dropped = std::make_shared<std::atomic_bool>(false);
    // The continuation holds the flags, not this, until it knows it is not dropped: a stopped
    // or destroyed GetBeside has joined the thread and dropped it first.
    worker = std::thread([this, context, job = std::move(job), done = std::move(done), ended = ended,
                          dropped = dropped]() mutable {
        job();
        ended->store(true);
        // A context gone meanwhile takes the call with it.
        QMetaObject::invokeMethod(context, [this, done = std::move(done), dropped] {
            if (dropped->load())
                return;
            worker.join();
            done();
        }, Qt::QueuedConnection);
    });
}

void GetBeside::Stop()
{
    if (!worker.joinable())
        return;
    dropped->store(true);
    // A Close that comes before the job's get has begun would not end it: close until it ends.
    while (!ended->load()) {
        socket->Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    worker.join();
}

} // namespace platform
