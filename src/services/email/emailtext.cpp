/*
 * Derives the texts and values of the send window from plain strings. EmailKind turns an archive's
 * file name into a short kind, and that kind selects the title, the subject and the instruction
 * text in the functions after it. The subject and the instructions read the class or comment base
 * name from qormod at the moment of the call, so the same kind can give another text later. The
 * rest splits an address field, reads a port and applies the Westhaven rule, with the host names
 * taken from the one object behind MailSettings.
 */
#include "services/email/emailtext.h"
#include "platform/strings.h"
#include "shared/qormod.h"

namespace email {

MailHosts& MailSettings()
{
    // Made with its default values on the first call and kept until the program ends. Callers get
    // a reference, so a value changed through it holds for all later calls.
    static MailHosts hosts;
    return hosts;
}

QString EmailKind(const QString& archiveName)
{
    // Tests names that go on with a class or comment base name after a fixed start. The next
    // helper wants the whole name instead, so "Master.QXQ4.bak" gives no kind. Both ignore letter
    // case.
    auto starts = [&](const char* prefix) { return archiveName.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); };
    auto is = [&](const char* name) { return archiveName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (starts("QorCList_"))
        return QStringLiteral("clist");
    if (starts("Q4Class_"))
        return QStringLiteral("class");
    if (starts("QorCBase"))
        return QStringLiteral("cbase");
    if (is("QorAttend.QXQ4"))
        return QStringLiteral("attendance");
    if (is("Master.QXQ4"))
        return QStringLiteral("master");
    return QString();
}

QString EmailTitle(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("clist"))
        return QStringLiteral("Quorlane - Email Classlist File");
    if (k == QLatin1String("class"))
        return QStringLiteral("Quorlane - Email Class Folder");
    if (k == QLatin1String("cbase"))
        return QStringLiteral("Quorlane - Email Comment Base");
    if (k == QLatin1String("attendance"))
        return QStringLiteral("Quorlane - Email Attendance File");
    if (k == QLatin1String("master"))
        return QStringLiteral("Quorlane - Email Schoolwide Data File");
    // Also the answer for an empty kind; it is the same title the send window starts with.
    return QStringLiteral("Send EMail");
}

QString EmailSubject(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("clist"))
        return QStringLiteral("Quorlane4/XQ Classlist File for ") + qormod::QorClass;
    if (k == QLatin1String("class"))
        return QStringLiteral("Quorlane 4 Class folder: ") + qormod::QorClass;
    if (k == QLatin1String("cbase"))
        return QStringLiteral("Quorlane4/XQ Comment Base: ") + qormod::CommentBase;
    if (k == QLatin1String("attendance"))
        return QStringLiteral("Quorlane4/XQ Attendance File");
    if (k == QLatin1String("master"))
        return QStringLiteral("Quorlane4/XQ Schoolwide Data File");
    return QString();
}

QString BuildMsgBody(const QString& kind, const QString& senderName, const QStringList& tickedBases)
{
    const QString k = kind.toLower();
    const QString rule(68, u'-');
    QStringList lines;
    if (k == QLatin1String("clist")) {
        lines = {QStringLiteral("Attached to this message is a Quorlane4/XQ classlist file."),
                 QStringLiteral("Filename: ") + qormod::QorClass + QStringLiteral(".txt"),
                 QStringLiteral("With this classlist file, you can create a new class folder."),
                 QStringLiteral("To place this classlist file into your Quorlane4 or QuorlaneXQ folder:"),
                 QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4 or QuorlaneXQ."),
                 QStringLiteral("2. On the Student Reports screen, click on Classes Utilities, then Get Emailed Classlist.")};
    } else if (k == QLatin1String("class")) {
        lines = {QStringLiteral("Attached to this message is the Quorlane4 Class folder, ") + qormod::QorClass,
                 QStringLiteral("To place this class into your Quorlane4 Classes folder:"),
                 QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4."),
                 QStringLiteral("2. On the Student Reports screen, select Get Emailed Class")};
    } else if (k == QLatin1String("cbase")) {
        lines = {QStringLiteral("Attached to this message is the Quorlane4XQ Comment Base, ") + qormod::CommentBase,
                 QStringLiteral("To place this comment base into your Quorlane4 or QuorlaneXQ Comments folder:"),
                 QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4 or QuorlaneXQ."),
                 QStringLiteral("2. On the Comment Bases screen, select Get Emailed Comment Base")};
    } else if (k == QLatin1String("attendance")) {
        lines = {QStringLiteral("Attached to this message is the Quorlane4/XQ attendance file, QorAttend.QXQ4."),
                 QStringLiteral("To place this attendance file into your Quorlane4 or QuorlaneXQ folder:"),
                 QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4 or QuorlaneXQ."),
                 QStringLiteral("2. On the Student Reports screen, click on Classes Utilities, then Get Emailed Attendance File.")};
    } else if (k == QLatin1String("master")) {
        lines = {QStringLiteral("Attached to this message is the Quorlane4/XQ Schoolwide Data File, Master.QXQ4."),
                 QStringLiteral("To place this Schoolwide Data file into your Quorlane4 or QuorlaneXQ folder:"),
                 QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4 or QuorlaneXQ."),
                 QStringLiteral("2. On the Student Reports screen, click on Classes Utilities, then Get Emailed Schoolwide Data File.")};
    } else {
        // Without a known kind there is no text at all, not even the sender's line, so the message
        // starts out blank.
        return QString();
    }
    // The empty first item makes the joined text start with a line end, so the ruled line is the
    // second line of the message.
    QStringList text = {QString(), rule, QStringLiteral("From: ") + senderName};
    text += lines;
    text << rule;
    // Ticked names count for a class folder only; with another kind they are ignored. The section
    // ends with its own ruled line, after the one that closes the class instructions.
    if (k == QLatin1String("class") && !tickedBases.isEmpty()) {
        text << QStringLiteral("Also attached to this message - Quorlane4 Comment Base(s): ");
        for (const QString& name : tickedBases)
            text << QStringLiteral("      ") + name;
        text << QStringLiteral("The associated comment base(s) must be present for the Class Folder to function correctly.")
             << QStringLiteral("To place this comment base into your Quorlane4 Comments folder:")
             << QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4.")
             << QStringLiteral("2. On the Comment Bases screen, select Get Emailed Comment Base") << rule;
    }
    // The lines are parted by line feeds, with none after the last line.
    return text.join(u'\n');
}

QStringList SplitAddresses(const QString& text)
{
    QString t = text;
    // Commas, CR LF and LF all end up as a single CR, so one split finds every field. "a@x, b@x"
    // followed by a line end splits into "a@x", " b@x" and an empty field, and gives two
    // addresses.
    t.replace(u',', u'\r').replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    QStringList out;
    for (const QString& field : t.split(u'\r')) {
        const QString a = platform::Trim(field);
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

qint32 PortFromField(const QString& text)
{
    // Only a field with nothing in it means the default; a field of blanks goes through the loops
    // below and gives 0.
    if (text.isEmpty())
        return 25;
    qint64 n = 0;
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // The test on n ends the loop at the first value above the qint32 maximum, long before the
    // qint64 could overflow, and the return line caps the result. "587 x" gives 587, "99999999999"
    // gives 2147483647 and "x" gives 0.
    for (; i < text.size() && text[i].isDigit() && n <= 0x7fffffff; ++i)
        n = n * 10 + text[i].digitValue();
    return static_cast<qint32>(std::min<qint64>(n, 0x7fffffff));
}

bool WesthavenRuleBroken(const QString& server, const QString& to, const QString& from)
{
    const MailHosts& h = MailSettings();
    // With any other server the addresses are not looked at.
    if (server.compare(h.WesthavenMailServer, Qt::CaseInsensitive) != 0)
        return false;
    const QString at = QStringLiteral("@") + h.WesthavenMailDomain;
    return !to.contains(at, Qt::CaseInsensitive) || !from.contains(at, Qt::CaseInsensitive);
}

QString WesthavenNotice()
{
    // The domain comes from the same settings as the check, so the notice names the one that was
    // tested.
    return QStringLiteral("IMPORTANT NOTICE: when emailing from within Quorlane4 at a Westhaven school, both the Sender's "
                          "Email Address and the To: email address must be valid ") +
           MailSettings().WesthavenMailDomain + QStringLiteral(" (Westhaven School Board) addresses.") +
           QStringLiteral("\n") + QStringLiteral("Please try again.");
}

} // namespace email
