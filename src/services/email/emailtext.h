#pragma once
#include <QString>
#include <QStringList>

// What the send e-mail window derives from its inputs: the kind of archive, its title,
// subject and instruction text, the recipients of an address field and the port.
namespace email {

// The district mail hosts; their values are settings of this installation, not the
// teacher's (the teacher's server, port and sender are in Qor.ini).
struct MailHosts {
    QString ProviderExample = QStringLiteral("smtp.isp.example");
    QString WesthavenMailServer = QStringLiteral("mail.whsd.example");
    QString WesthavenMailDomain = QStringLiteral("whsd.example");
    QString FenmarkMailServer = QStringLiteral("smtp.fsd.example");
};
MailHosts& MailSettings();

// "clist", "class", "cbase", "attendance", "master", or "" from the archive's file name, by
// the fixed names the openers give ("QorCList_", "Q4Class_", "QorCBase" followed by a name,
// "QorAttend.QXQ4", "Master.QXQ4"); a class or comment base name never changes the kind.
QString EmailKind(const QString& archiveName);
// The window title and subject for a kind; a kind outside the five gives "Send EMail" and "".
QString EmailTitle(const QString& kind);
QString EmailSubject(const QString& kind);

// The instruction text: a line end, the ruled line, "From: " + sender, the kind's lines and
// the ruled line; for a class with comment bases ticked, their section. "" for no kind.
QString BuildMsgBody(const QString& kind, const QString& senderName, const QStringList& tickedBases);

// The addresses of a To or CC field: commas and line ends separate, blanks trimmed, empty
// fields dropped.
QStringList SplitAddresses(const QString& text);
// The port typed: 25 when empty, else the whole number it starts with (0 when none).
qint32 PortFromField(const QString& text);

// The Westhaven rule: with the board's gateway as server, both To and From must hold an
// address in the board's domain. The notice shown when they do not.
bool WesthavenRuleBroken(const QString& server, const QString& to, const QString& from);
QString WesthavenNotice();

} // namespace email
