// Run by the fresh-machine test inside a machine that has only the package's dependencies: with
// the program's own code, it backs up the class "Room 1" of the data folder as picking another
// class does, restores the backup as "BAKRoom 1", and e-mails the class as its Email button
// does, to the mail server on the port given. It says what failed and exits with 1.
// Usage: freshmachine <data folder> <mail port>
#include "classfolder/classbackup.h"
#include "platform/shell.h"
#include "platform/smtp.h"
#include <QCoreApplication>
#include <cstdio>

using platform::FolderItem;

namespace {

int Failed(const QString& what)
{
    std::fprintf(stderr, "freshmachine: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3)
        return Failed(QStringLiteral("usage: freshmachine <data folder> <mail port>"));
    const FolderItem data(args[1]);
    const FolderItem classes = data.Child(QStringLiteral("Classes"));
    const FolderItem room = classes.Child(QStringLiteral("Room 1"));

    FolderItem backups = data.Child(QStringLiteral("Q4BAK"));
    FolderItem backupFolder = backups.Child(QStringLiteral("BU-Room 1"));
    if (!backups.CreateAsFolder() || !backupFolder.CreateAsFolder())
        return Failed(QStringLiteral("cannot make ") + backupFolder.AbsolutePath());
    if (const QString failure = BackupClass(room, backupFolder); !failure.isEmpty())
        return Failed(QStringLiteral("backup: ") + failure);
    if (const QString failure = RestoreClassBackup(backupFolder.Child(BackupArchiveName(1)), classes, QStringLiteral("BAKRoom 1"), false);
        !failure.isEmpty())
        return Failed(QStringLiteral("restore: ") + failure);

    const FolderItem archive = data.Child(QStringLiteral("Q4Class_Room 1.Q4"));
    if (const QString failure = platform::ZipFolder(room, archive, true); !failure.isEmpty())
        return Failed(QStringLiteral("archive to mail: ") + failure);
    platform::SmtpServer server;
    server.Address = QStringLiteral("127.0.0.1");
    server.Port = args[2].toInt();
    platform::EmailMessage message;
    message.FromAddress = QStringLiteral("ana@school.example");
    message.AddRecipient(QStringLiteral("office@school.example"));
    message.Subject = QStringLiteral("Room 1");
    message.BodyPlainText = QStringLiteral("The class Room 1.");
    message.Attachments << archive.AbsolutePath();
    const platform::SmtpResult sent = platform::SmtpSend(server, message);
    if (sent.outcome != platform::SmtpResult::Outcome::Sent)
        return Failed(QStringLiteral("mail: %1 %2 %3").arg(sent.replyText).arg(sent.errorCode).arg(sent.errorText));
    return 0;
}
