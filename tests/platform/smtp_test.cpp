// Sending mail to a real mail server on loopback, and to one that is not there.
#include "platform/smtp.h"
#include "services/smtppeer.h"
#include "support/support.h"
#include <QJsonArray>
#include <QCoreApplication>
#include <future>
#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <thread>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// A loopback port that nothing listens on.
int ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero here, so bind lets the system pick a free one and getsockname reads it
    // back. The socket is closed without ever listening, so a connection to that port is refused
    // at once instead of hanging.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The number holds only until some other program is given the same port, so ask for it right
    // before it is used.
    return ntohs(a.sin_port);
}

// A mail server on loopback that greets, takes the envelope and the whole message, and then
// never answers again, not even the goodbye.
class SilentAfterMessage {
public:
    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns; the backlog holds it until Serve accepts.
    SilentAfterMessage()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 1);
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    // Shutting the sockets down wakes Serve from a blocking accept or recv, without which the join
    // could wait forever. The listener is closed only after the join, so its descriptor cannot be
    // reused while the thread may still need it.
    ~SilentAfterMessage()
    {
        ::shutdown(listener, SHUT_RDWR);
        if (const int c = client.load(); c >= 0)
            ::shutdown(c, SHUT_RDWR);
        worker.join();
        ::close(listener);
    }
    int port = 0;
    std::atomic_bool messageTaken{false};

private:
    // Takes one connection through three phases: command lines that are each answered, message
    // text gathered without a reply after DATA, and pure listening once the closing dot has come.
    void Serve()
    {
        const int c = ::accept(listener, nullptr, nullptr);
        // This is the way out when the destructor shuts the listener down before anyone has
        // connected.
        if (c < 0)
            return;
        client = c;
        // MSG_NOSIGNAL turns a write to a connection the client has dropped into an error result;
        // otherwise SIGPIPE would end the whole test program.
        const auto say = [c](const char* line) { ::send(c, line, std::strlen(line), MSG_NOSIGNAL); };
        say("220 silent.example ESMTP\r\n");
        QByteArray in;
        bool inData = false;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(c, buffer, sizeof buffer, 0)) > 0;) {
            in.append(buffer, n);
            // Reading on keeps the connection open, so the client meets silence and not a
            // disconnect, which it would notice straight away.
            if (messageTaken)
                continue; // heard, never answered
            if (inData) {
                // The whole text gathered so far is searched, so an end marker split over two
                // reads is still found.
                if (in.contains("\r\n.\r\n"))
                    messageTaken = true;
                continue;
            }
            // A read may bring part of a line or several lines. Given "MAIL FROM:<a>\r\nRC", one
            // reply goes out and "RC" stays in the buffer for the next read.
            for (qsizetype end; (end = in.indexOf("\r\n")) >= 0;) {
                const QByteArray command = in.left(end).toUpper();
                in.remove(0, end + 2);
                if (command.startsWith("DATA")) {
                    say("354 End data with <CR><LF>.<CR><LF>\r\n");
                    inData = true;
                    // From here on the lines are message text; without leaving the loop, each
                    // would draw a 250 of its own.
                    break;
                }
                say("250 OK\r\n");
            }
        }
        ::close(c);
    }
    int listener = -1;
    // Written by the server thread and read by the destructor. -1 means nobody has connected; 0
    // would be a valid descriptor.
    std::atomic_int client{-1};
    std::thread worker;
};

class SmtpTest : public ::testing::Test {
protected:
    QString File(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        qortest::writeFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SmtpTest, DeliversHeadersBodyAndAttachmentsByteForByte)
{
    qortest::SmtpPeer peer;
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    // 7 shares no factor with 256, so the bytes run through all 256 values before repeating, zero,
    // CR and LF among them. Any treatment of the attachment as text would show.
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary.append(static_cast<char>(i * 7 % 256));
    platform::EmailMessage m;
    // The blanks around the address must be gone from the sender the peer reports.
    m.FromAddress = QStringLiteral(" teacher@school.example ");
    // Written out as it stands, this line end would start a Bcc header. CR and LF each become a
    // space, hence the two spaces in the subject expected below.
    m.Subject = QStringLiteral("Report for R\u00e9my\r\nBcc: evil@x.example");
    // A line holding a single dot ends a message in SMTP, so it must be escaped on the way and
    // restored by the receiver. The empty first line must survive next to the blank line that
    // separates headers from body.
    m.BodyPlainText = QStringLiteral("\nLine one\n.\nLast line");
    m.AppendHeader(QStringLiteral("X-Mailer"), QStringLiteral("Quorlane 4"));
    m.AddRecipient(QStringLiteral("a@x.example"));
    m.AddRecipient(QStringLiteral("b@y.example"));
    m.AddCCRecipient(QStringLiteral("c@z.example"));
    m.Attachments << File(QStringLiteral("Q4Class_5B.Q4"), binary) << File(QStringLiteral("QorCBaseMath.QXQ4"), "PK\x03\x04tiny");

    platform::SmtpServer server;
    server.Address = QStringLiteral("127.0.0.1");
    server.Port = peer.Port();
    const platform::SmtpResult r = platform::SmtpSend(server, m);
    ASSERT_EQ(r.outcome, platform::SmtpResult::Outcome::Sent) << r.errorText.toStdString();
    ASSERT_EQ(peer.received(), 1);
    const QJsonObject got = peer.message(1);
    EXPECT_EQ(got[QStringLiteral("from")].toString(), QStringLiteral("teacher@school.example"));
    // The envelope names the Cc recipient along with the others, while the To header lists just
    // the first two.
    EXPECT_EQ(got[QStringLiteral("rcpt")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("a@x.example"), QStringLiteral("b@y.example"), QStringLiteral("c@z.example")}));
    EXPECT_EQ(got[QStringLiteral("to")].toString(), QStringLiteral("a@x.example, b@y.example"));
    EXPECT_EQ(got[QStringLiteral("cc")].toString(), QStringLiteral("c@z.example"));
    // The line end in the subject made no header of its own.
    EXPECT_EQ(got[QStringLiteral("subject")].toString(), QStringLiteral("Report for R\u00e9my  Bcc: evil@x.example"));
    EXPECT_EQ(got[QStringLiteral("mailer")].toString(), QStringLiteral("Quorlane 4"));
    // Mail travels with CRLF line ends and the body was set with bare LF, so the CRs are dropped
    // before comparing.
    EXPECT_EQ(got[QStringLiteral("body")].toString().remove(u'\r'), QStringLiteral("\nLine one\n.\nLast line"));
    const QJsonArray att = got[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 2);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("Q4Class_5B.Q4"));
    EXPECT_EQ(QByteArray::fromBase64(att[0].toObject()[QStringLiteral("data")].toString().toLatin1()), binary);
    EXPECT_EQ(att[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("QorCBaseMath.QXQ4"));
    EXPECT_EQ(QByteArray::fromBase64(att[1].toObject()[QStringLiteral("data")].toString().toLatin1()),
              QByteArray("PK\x03\x04tiny"));
}

TEST_F(SmtpTest, SocketReportsRefusalThenSentAndAClosedPortAsAnError)
{
    qortest::SmtpPeer peer;
    if (!peer.running())
        GTEST_SKIP() << peer.why().toStdString();
    platform::EmailMessage m;
    m.FromAddress = QStringLiteral("t@school.example");
    m.AddRecipient(QStringLiteral("refuse@x.example"));
    platform::SMTPSocket socket;
    socket.Address = QStringLiteral("127.0.0.1");
    socket.Port = peer.Port();
    socket.Messages << m;
    QList<QPair<int, QString>> refused;
    int sent = 0;
    int failed = 0;
    QObject::connect(&socket, &platform::SMTPSocket::ServerError,
                     [&](int code, const QString& reply) { refused.append({code, reply}); });
    QObject::connect(&socket, &platform::SMTPSocket::MailSent, [&] { ++sent; });
    QObject::connect(&socket, &platform::SMTPSocket::Error, [&] { ++failed; });
    socket.SendMail();
    // SendMail empties the queue at once, before any result is in, so the message has to be queued
    // again for the second send.
    EXPECT_TRUE(socket.Messages.isEmpty()) << "the queue goes with the send";
    // MailSent comes although the only message was refused and the peer received none: it marks
    // the end of the run, not a delivery. The refusal itself arrives through ServerError, and
    // Error stays silent.
    ASSERT_TRUE(qortest::WaitUntil([&] { return sent == 1; }));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].first, 550);
    EXPECT_TRUE(refused[0].second.contains(QStringLiteral("Mailbox unavailable"))) << refused[0].second.toStdString();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(peer.received(), 0);

    socket.Port = ClosedPort();
    socket.Messages << m;
    socket.SendMail();
    ASSERT_TRUE(qortest::WaitUntil([&] { return failed == 1; }));
    EXPECT_EQ(socket.LastErrorCode(), 7); // refused at once: could not connect, not a time-out
    EXPECT_EQ(sent, 1) << "no MailSent after a connection error";
}

// A server that never answers is given up: the send ends as timed out. Given up on, it is not
// waited for again for the goodbye, which would take the send's full minute.
TEST_F(SmtpTest, AServerThatTakesTheMessageAndNeverAnswersIsGivenUpAtTheLimit)
{
    SilentAfterMessage silent;
    platform::EmailMessage m;
    m.FromAddress = QStringLiteral("t@school.example");
    m.AddRecipient(QStringLiteral("a@x.example"));
    m.BodyPlainText = QStringLiteral("Report attached.");
    platform::SmtpServer server;
    server.Address = QStringLiteral("127.0.0.1");
    server.Port = silent.port;
    server.ResponseTimeoutSeconds = 8;
    const platform::SmtpResult r = platform::SmtpSend(server, m);
    // Shows that the time-out fell in the wait for the final reply, and not while connecting or
    // sending the envelope.
    EXPECT_TRUE(silent.messageTaken);
    EXPECT_EQ(r.outcome, platform::SmtpResult::Outcome::ConnectionError);
    EXPECT_EQ(r.errorCode, 28) << r.errorText.toStdString(); // timed out

    // Ending the send while the server keeps silent (the window closing) does not wait for
    // the goodbye either, which the send would give its full minute.
    SilentAfterMessage silentToo;
    platform::SMTPSocket socket;
    socket.Address = server.Address;
    socket.Port = silentToo.port;
    socket.Messages << m;
    socket.SendMail();
    // Close must come while the send is waiting for the reply to its message, so the test holds
    // until the server has all of it.
    ASSERT_TRUE(qortest::WaitUntil([&] { return silentToo.messageTaken.load(); }));
    // Waiting for the goodbye would hold Close for the send's minute.
    std::future<void> closed = std::async(std::launch::async, [&] { socket.Close(); });
    // Close runs on another thread so that the wait for it can be bounded; thirty seconds lies
    // well under the minute it must not take.
    EXPECT_EQ(closed.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Even a late Close is waited out, because the task uses socket by reference.
    closed.wait();
}

TEST_F(SmtpTest, ServerNamesThatAreNoHostAreRefusedBeforeConnecting)
{
    platform::EmailMessage m;
    m.AddRecipient(QStringLiteral("a@x.example"));
    for (const char* host : {"", "mail.example/evil", "a b", "user@host", "-x"}) {
        platform::SmtpServer s;
        s.Address = QString::fromUtf8(host);
        const platform::SmtpResult r = platform::SmtpSend(s, m);
        EXPECT_EQ(r.outcome, platform::SmtpResult::Outcome::ConnectionError) << host;
        // Code 3 sets a rejected name apart from 7, a refused connection, and 28, a time-out, in
        // the tests above.
        EXPECT_EQ(r.errorCode, 3) << host;
    }
}

} // namespace
