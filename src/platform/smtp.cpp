/*
 * Builds a mail message from plain fields and hands it to libcurl as one blocking exchange, then
 * sorts the outcome into sent, refused by the server, or failed connection. The small helpers
 * clean addresses, headers and bodies before they reach libcurl, and two callbacks share a
 * MailTransfer on the sender's stack: one keeps the server's refusal line, the other watches the
 * cancel flag. SMTPSocket runs that exchange for each queued message in a background run, working
 * on copies of its own fields. Refusals are reported as they come and the queue goes on, while a
 * connection failure ends it.
 */
#include "platform/smtp.h"
#include "platform/curl.h"
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <curl/curl.h>
#include <sys/socket.h>

namespace platform {

namespace {

// A header value on one line: a line end in it would start a header of the sender's making.
QString OneLine(const QString& value)
{
    QString v = value;
    // Each character is replaced on its own, so "a\r\nb" becomes "a", two spaces, "b".
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    return v;
}

// A mailbox for the envelope: no line ends and no angle brackets.
QByteArray Mailbox(const QString& address)
{
    QString a = OneLine(address).trimmed();
    a.remove(u'<').remove(u'>');
    return ("<" + a + ">").toUtf8();
}

// Non-ASCII header text as an encoded word.
QByteArray HeaderText(const QString& text)
{
    const QString line = OneLine(text);
    bool ascii = true;
    // One character above 126 has the whole line encoded: "é" is the bytes C3 A9 in UTF-8 and
    // becomes "=?UTF-8?B?w6k=?=".
    for (QChar c : line)
        if (c.unicode() > 126)
            ascii = false;
    if (ascii)
        return line.toLatin1();
    return "=?UTF-8?B?" + line.toUtf8().toBase64() + "?=";
}

QByteArray CrLf(const QString& text)
{
    QString t = text;
    // Pairs are folded to "\n" first; turning lone "\r" first would make two line ends of each
    // pair. "a\r\nb\rc" goes through "a\nb\nc" to "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

// A host name or address, nothing that could change what the URL names.
bool ValidHost(const QString& host)
{
    // With no "/", "@" or ":" let through, the text cannot add a path, a sign-in or a second port
    // to the URL. An IPv6 address passes only in square brackets, where its colons are not taken
    // for a port.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression v6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\]$"));
    return name.match(host).hasMatch() || v6.match(host).hasMatch();
}

// Shared by both callbacks through a plain pointer, so it must outlive the curl handle: closing
// the handle can still bring in a reply.
struct MailTransfer {
    const std::atomic_bool* cancel = nullptr;
    QString lastReply;
};

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    // The data has no terminating zero, hence the explicit size. "550 No such user" is kept and a
    // later "221 Bye" passes by; of several refusals the last one stays.
    if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
        // The refusal, not the goodbye that may follow it.
        if (line.startsWith(u'4') || line.startsWith(u'5'))
            static_cast<MailTransfer*>(user)->lastReply = line;
    }
    return 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const std::atomic_bool* cancel = static_cast<MailTransfer*>(user)->cancel;
    // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK; without a cancel flag
    // the exchange runs to its end.
    return cancel && cancel->load() ? 1 : 0;
}

// A server given up on (no answer in time, or a send the user ended) is not waited for
// again: libcurl says goodbye when the handle goes and would wait as long once more for the
// answer. With the socket's reading side shut, that wait ends at once.
void HangUp(const CurlApi* api, CURL* curl)
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (api->easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RD);
}

SmtpResult Failure(int code, const QString& text)
{
    SmtpResult r;
    r.outcome = SmtpResult::Outcome::ConnectionError;
    r.errorCode = code;
    r.errorText = text;
    return r;
}

} // namespace

SmtpResult SmtpSend(const SmtpServer& server, const EmailMessage& message, const std::atomic_bool* cancel)
{
    const CurlApi* api = Curl();
    // The checks from here to the attachments come before the handle is made, so their early
    // returns have nothing to free and no connection is opened for a message that cannot be sent.
    if (!api)
        return Failure(CURLE_FAILED_INIT, QStringLiteral("The mail client could not start: ") + QString::fromLatin1(CurlMissing()));
    const QString host = server.Address.trimmed();
    if (!ValidHost(host))
        return Failure(CURLE_URL_MALFORMAT, QStringLiteral("The mail server name is not valid."));
    for (const QString& path : message.Attachments)
        if (!QFileInfo(path).isFile())
            return Failure(CURLE_READ_ERROR, QStringLiteral("Cannot read the attachment ") + path);
    const int port = server.Port > 0 ? server.Port : 25;
    const QByteArray url = (QString::fromLatin1(port == 465 ? "smtps://" : "smtp://") + host + QLatin1Char(':') +
                            QString::number(port))
                               .toUtf8();

    CURL* curl = api->easy_init();
    if (!curl)
        return Failure(CURLE_FAILED_INIT, QStringLiteral("The mail client could not start."));
    MailTransfer transfer{cancel, {}};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = api->mime_init(curl);

    api->easy_setopt(curl, CURLOPT_URL, url.constData());
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    api->easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    // Keeps libcurl from using signals for its time-outs: they concern the whole process, and this
    // runs on a worker thread.
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(server.ConnectTimeoutSeconds));
    api->easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(server.ResponseTimeoutSeconds));
    // Less than one byte a second for the whole response time counts as a time-out, so a transfer
    // that stalls midway ends too.
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(server.ResponseTimeoutSeconds));
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Verbose output is what makes libcurl call OnDebug, and NOPROGRESS at 0 is what makes it call
    // OnProgress; without them refusal texts and cancelling would be lost.
    api->easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    api->easy_setopt(curl, CURLOPT_DEBUGFUNCTION, OnDebug);
    api->easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const QByteArray user = server.Username.toUtf8();
    const QByteArray password = server.Password.toUtf8();
    if (!user.isEmpty()) {
        api->easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        api->easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray from = Mailbox(message.FromAddress);
    api->easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    // The envelope decides who gets the mail, so copies are listed here as well as in the Cc
    // header. slist_append copies the text, so the temporary from Mailbox may go at once.
    for (const QString& a : message.Recipients + message.CCRecipients)
        recipients = api->slist_append(recipients, Mailbox(a).constData());
    api->easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

    QList<QByteArray> lines;
    lines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8();
    lines << "From: " + from;
    QStringList to;
    for (const QString& a : message.Recipients)
        to << QString::fromUtf8(Mailbox(a));
    lines << "To: " + to.join(QStringLiteral(", ")).toUtf8();
    if (!message.CCRecipients.isEmpty()) {
        QStringList cc;
        for (const QString& a : message.CCRecipients)
            cc << QString::fromUtf8(Mailbox(a));
        lines << "Cc: " + cc.join(QStringLiteral(", ")).toUtf8();
    }
    lines << "Subject: " + HeaderText(message.Subject);
    for (const auto& h : message.Headers) {
        QString name = OneLine(h.first);
        // A colon would end the name early: "X: Foo" becomes "XFoo". A name with nothing left is
        // skipped.
        name.remove(u':').remove(u' ');
        if (!name.isEmpty())
            lines << name.toLatin1() + ": " + HeaderText(h.second);
    }
    for (const QByteArray& l : lines)
        headers = api->slist_append(headers, l.constData());
    api->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const QByteArray plain = CrLf(message.BodyPlainText);
    const QByteArray html = CrLf(message.BodyHTML);
    if (html.isEmpty()) {
        curl_mimepart* part = api->mime_addpart(mime);
        api->mime_data(part, plain.constData(), static_cast<size_t>(plain.size()));
        api->mime_type(part, "text/plain; charset=UTF-8");
        api->mime_encoder(part, "quoted-printable");
    } else {
        // The plain text goes first and the HTML last, since mail readers show the last
        // alternative they can handle.
        curl_mime* alt = api->mime_init(curl);
        curl_mimepart* p1 = api->mime_addpart(alt);
        api->mime_data(p1, plain.constData(), static_cast<size_t>(plain.size()));
        api->mime_type(p1, "text/plain; charset=UTF-8");
        api->mime_encoder(p1, "quoted-printable");
        curl_mimepart* p2 = api->mime_addpart(alt);
        api->mime_data(p2, html.constData(), static_cast<size_t>(html.size()));
        api->mime_type(p2, "text/html; charset=UTF-8");
        api->mime_encoder(p2, "quoted-printable");
        curl_mimepart* part = api->mime_addpart(mime);
        // The outer part now owns alt, so freeing mime later frees both; freeing alt as well would
        // free it twice.
        api->mime_subparts(part, alt);
        api->mime_type(part, "multipart/alternative");
    }
    for (const QString& path : message.Attachments) {
        curl_mimepart* part = api->mime_addpart(mime);
        // Only the path is handed over here; the contents are read during easy_perform, so the
        // file must stay in place until then.
        api->mime_filedata(part, QFile::encodeName(path).constData());
        api->mime_type(part, "application/octet-stream");
        api->mime_encoder(part, "base64");
    }
    api->easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    const CURLcode rc = api->easy_perform(curl);
    long reply = 0;
    // The reply code and the socket belong to the handle, so both are dealt with before
    // easy_cleanup.
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    if (rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_ABORTED_BY_CALLBACK)
        HangUp(api, curl);
    api->mime_free(mime);
    api->slist_free_all(headers);
    api->slist_free_all(recipients);
    api->easy_cleanup(curl);

    SmtpResult r;
    if (rc == CURLE_OK)
        return r;
    // A reply of 400 or more means the server refused, for example 550. A cancelled send is left
    // out, as an earlier reply did not end it.
    if (rc != CURLE_ABORTED_BY_CALLBACK && reply >= 400) {
        r.outcome = SmtpResult::Outcome::ServerError;
        r.replyCode = static_cast<int>(reply);
        r.replyText = transfer.lastReply.isEmpty() ? QString::number(reply) : transfer.lastReply;
        return r;
    }
    // The buffer stays empty when libcurl has no details to give; the general text for the code
    // serves then.
    const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(api->easy_strerror(rc));
    return Failure(static_cast<int>(rc), detail);
}

SMTPSocket::SMTPSocket(QObject* parent) : QObject(parent) {}

// The callbacks given to sending hold this object, so a send under way is cancelled before it
// goes.
SMTPSocket::~SMTPSocket() { Close(); }

void SMTPSocket::Close() { sending.Cancel(); }

void SMTPSocket::SendMail()
{
    Close();
    // The queue goes with this send: a message left from a failed send is not sent twice.
    const QList<EmailMessage> queue = Messages;
    Messages.clear();
    // The worker gets copies of the settings and the queue, so the owner may change its fields
    // while mail is going out.
    SmtpServer server;
    server.Address = Address;
    server.Port = Port;
    server.Username = Username;
    server.Password = Password;
    sending.onProgress = [this](const SmtpResult& refused) { emit ServerError(refused.replyCode, refused.replyText); };
    sending.Start(
        [queue, server](Beside<SmtpResult>::Run& run) -> std::optional<SmtpResult> {
            // Held by both the worker and the cancel hook, so the flag lives as long as either may
            // touch it.
            auto cancel = std::make_shared<std::atomic_bool>(false);
            run.WhenCancelled([cancel] { cancel->store(true); });
            for (const EmailMessage& m : queue) {
                SmtpResult r = SmtpSend(server, m, cancel.get());
                // Asked before the outcome is looked at: SmtpSend gives a cancelled exchange as a
                // connection error, which would otherwise be returned as a real failure.
                if (run.Cancelled())
                    return std::nullopt;
                // With three messages and the second refused, the third is still sent and MailSent
                // follows; a connection error on the second returns at once and the third is not
                // tried.
                if (r.outcome == SmtpResult::Outcome::ServerError)
                    run.Report(std::move(r));
                else if (r.outcome == SmtpResult::Outcome::ConnectionError)
                    return r;
            }
            return std::nullopt;
        },
        [this](Outcome<std::optional<SmtpResult>> ended) {
            std::optional<SmtpResult> failed;
            try {
                failed = ended.Get();
            } catch (const std::exception& e) {
                // An exception from the worker is shown as a connection failure with code 0, with
                // only its text to tell what happened.
                failed = SmtpResult{SmtpResult::Outcome::ConnectionError, 0, QString(), 0, QString::fromLocal8Bit(e.what())};
            }
            if (failed) {
                lastError = failed->errorCode;
                lastErrorText = failed->errorText;
                emit Error();
            } else {
                emit MailSent();
            }
        });
}

} // namespace platform
