#pragma once
#include "platform/beside.h"
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

// Sending mail over SMTP through libcurl: STARTTLS whenever the server offers it (implicit
// TLS on port 465), certificates checked, time-outs so a dead server ends in an error.
namespace platform {

class EmailMessage {
public:
    QString FromAddress;
    QString Subject;
    QString BodyPlainText;
    QString BodyHTML;
    QList<QPair<QString, QString>> Headers;
    QStringList Recipients;
    QStringList CCRecipients;
    QStringList Attachments; // absolute paths of files, attached in this order

    void AppendHeader(const QString& name, const QString& value) { Headers.append({name, value}); }
    void AddRecipient(const QString& address) { Recipients << address; }
    void AddCCRecipient(const QString& address) { CCRecipients << address; }
};

struct SmtpServer {
    QString Address;
    int Port = 25; // 0 or less: 25
    QString Username; // empty: no sign-in
    QString Password;
    int ConnectTimeoutSeconds = 20;
    int ResponseTimeoutSeconds = 60;
};

struct SmtpResult {
    enum class Outcome { Sent, ServerError, ConnectionError };
    Outcome outcome = Outcome::Sent;
    int replyCode = 0;  // the server's reply code for a refusal
    QString replyText;  // the server's reply line for a refusal
    int errorCode = 0;  // libcurl's code for a connection failure
    QString errorText;  // and its description
};

// Sends one message and waits for the outcome. cancel, when set from another thread, ends
// the exchange (a connection error).
SmtpResult SmtpSend(const SmtpServer& server, const EmailMessage& message, const std::atomic_bool* cancel = nullptr);

// The window's SMTP socket: SendMail sends the queued messages on a worker thread and reports
// on the thread that owns the socket: ServerError for each message refused, Error when the
// connection fails (the rest of the queue is dropped), MailSent once the queue is done.
class SMTPSocket : public QObject {
    Q_OBJECT
public:
    explicit SMTPSocket(QObject* parent = nullptr);
    ~SMTPSocket() override;

    QString Address;
    int Port = 0;
    QString Username;
    QString Password;
    QList<EmailMessage> Messages;

    // Takes the queue and starts sending it; a send already under way is ended first.
    void SendMail();
    // Ends any exchange in progress.
    void Close();
    int LastErrorCode() const { return lastError; }
    QString LastErrorText() const { return lastErrorText; }
    bool Sending() const { return sending.Running(); }

signals:
    void ServerError(int code, const QString& reply);
    void MailSent();
    void Error();

private:
    // Hands back each refusal as it comes, and what ended the send: nothing, or a connection error.
    Beside<SmtpResult> sending;
    int lastError = 0;
    QString lastErrorText;
};

} // namespace platform
