#pragma once
// A real mail server on loopback (Debian python3-aiosmtpd) for the mail tests: started on a
// free port, it saves each message it accepts; a test skips when it cannot start.
#include "support/support.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace qortest {

class SmtpPeer {
public:
    SmtpPeer()
    {
        // Debian's interpreter, which has the Debian package; another python3 on PATH may not.
        server.setProgram(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                             : QStringLiteral("python3"));
        server.setArguments({QStringLiteral(QOR_SOURCE_DIR "/tests/fixtures/services/smtp_peer.py"), inbox.path()});
        server.setProcessChannelMode(QProcess::SeparateChannels);
        server.start();
        if (!server.waitForStarted(kPatienceMs) || !server.waitForReadyRead(kPatienceMs)) {
            failure = QString::fromUtf8(server.readAllStandardError());
            return;
        }
        port = server.readLine().trimmed().toInt();
        if (port <= 0)
            failure = QString::fromUtf8(server.readAllStandardError());
    }
    ~SmtpPeer()
    {
        if (server.state() != QProcess::NotRunning) {
            server.closeWriteChannel();
            if (!server.waitForFinished(kPatienceMs))
                server.kill();
            server.waitForFinished(kPatienceMs);
        }
    }
    bool running() const { return port > 0; }
    QString why() const { return QStringLiteral("the loopback mail server (python3-aiosmtpd) could not start: ") + failure; }
    int Port() const { return port; }
    // The n-th message received (from 1), or an empty object.
    QJsonObject message(int n) const
    {
        QFile f(inbox.path() + QStringLiteral("/msg%1.json").arg(n));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    int received() const { return QDir(inbox.path()).entryList({QStringLiteral("msg*.json")}).size(); }

private:
    QTemporaryDir inbox;
    QProcess server;
    int port = 0;
    QString failure;
};

} // namespace qortest
