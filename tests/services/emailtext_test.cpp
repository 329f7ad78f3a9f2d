// The kind of an e-mailed archive, its title, subject and instruction text, the address
// fields and the port.
#include "services/email/emailtext.h"
#include "shared/qormod.h"
#include <gtest/gtest.h>

namespace {

// Titles, subjects and message text take the class and comment base names from global state, so
// these are set to known values before each test and cleared after it.
class EmailTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qormod::ResetState();
        qormod::QorClass = QStringLiteral("5B");
        qormod::CommentBase = QStringLiteral("Math");
    }
    void TearDown() override { qormod::ResetState(); }
};

TEST_F(EmailTextTest, KindTitleAndSubjectFromTheFixedNames)
{
    struct Case {
        const char* name;
        // The short word that links the functions: EmailKind derives it from the archive name, and
        // title, subject and body are chosen by it.
        const char* kind;
        const char* title;
        const char* subject;
    };
    // The fixed part has to stand at the start of the name and the extension at its end, in any
    // case of letters. "MyQ4Class_.Q4" and "Master.QXQ4.bak" therefore have no kind, which gives
    // the general title and an empty subject.
    const Case cases[] = {
        {"Q4Class_5B.Q4", "class", "Quorlane - Email Class Folder", "Quorlane 4 Class folder: 5B"},
        {"QorCList_5B.QXQ4", "clist", "Quorlane - Email Classlist File", "Quorlane4/XQ Classlist File for 5B"},
        {"QorCBaseMath.QXQ4", "cbase", "Quorlane - Email Comment Base", "Quorlane4/XQ Comment Base: Math"},
        {"QorAttend.QXQ4", "attendance", "Quorlane - Email Attendance File", "Quorlane4/XQ Attendance File"},
        {"Master.QXQ4", "master", "Quorlane - Email Schoolwide Data File", "Quorlane4/XQ Schoolwide Data File"},
        {"q4class_5b.q4", "class", "Quorlane - Email Class Folder", "Quorlane 4 Class folder: 5B"},
        // A comment base or class whose name holds another marker keeps its own kind.
        {"QorCBaseMyClassNotes.QXQ4", "cbase", "Quorlane - Email Comment Base", "Quorlane4/XQ Comment Base: Math"},
        {"Q4Class_MasterCList.Q4", "class", "Quorlane - Email Class Folder", "Quorlane 4 Class folder: 5B"},
        {"MyQ4Class_.Q4", "", "Send EMail", ""},
        {"foo.zip", "", "Send EMail", ""},
        {"Master.QXQ4.bak", "", "Send EMail", ""},
    };
    for (const Case& c : cases) {
        const QString kind = email::EmailKind(QString::fromUtf8(c.name));
        EXPECT_EQ(kind, QString::fromUtf8(c.kind)) << c.name;
        EXPECT_EQ(email::EmailTitle(kind), QString::fromUtf8(c.title)) << c.name;
        // The name in the subject comes from the open class or comment base, not from the file:
        // "QorCBaseMyClassNotes.QXQ4" still gives Math.
        EXPECT_EQ(email::EmailSubject(kind), QString::fromUtf8(c.subject)) << c.name;
    }
}

TEST_F(EmailTextTest, InstructionTextForAClassWithAndWithoutCommentBases)
{
    // The line of 68 hyphens must match exactly, since the whole text is compared.
    const QString rule(68, u'-');
    // The text opens with an empty line, which leaves room above the rule, and ends with a rule
    // without a line feed after it.
    const QStringList head = {QString(), rule, QStringLiteral("From: Jo"),
                              QStringLiteral("Attached to this message is the Quorlane4 Class folder, 5B"),
                              QStringLiteral("To place this class into your Quorlane4 Classes folder:"),
                              QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4."),
                              QStringLiteral("2. On the Student Reports screen, select Get Emailed Class"), rule};
    EXPECT_EQ(email::BuildMsgBody(QStringLiteral("class"), QStringLiteral("Jo"), {}), head.join(u'\n'));
    // With comment bases the text only grows at its end, so the last rule of the short form
    // becomes the divider between the two parts.
    QStringList full = head;
    // The bases are listed in the order given, each indented by six blanks.
    full << QStringLiteral("Also attached to this message - Quorlane4 Comment Base(s): ") << QStringLiteral("      Science")
         << QStringLiteral("      Math")
         << QStringLiteral("The associated comment base(s) must be present for the Class Folder to function correctly.")
         << QStringLiteral("To place this comment base into your Quorlane4 Comments folder:")
         << QStringLiteral("1. Save the attachment to your Desktop, and run Quorlane4.")
         << QStringLiteral("2. On the Comment Bases screen, select Get Emailed Comment Base") << rule;
    // The kind is written in capitals here to show that it is matched in any case.
    EXPECT_EQ(email::BuildMsgBody(QStringLiteral("CLASS"), QStringLiteral("Jo"),
                                  {QStringLiteral("Science"), QStringLiteral("Math")}),
              full.join(u'\n'));
    // Other kinds never list comment bases; an unknown kind gives no text.
    const QString cbase = email::BuildMsgBody(QStringLiteral("cbase"), QString(), {QStringLiteral("Science")});
    EXPECT_TRUE(cbase.startsWith(QStringLiteral("\n") + rule + QStringLiteral("\nFrom: \nAttached to this message is the "
                                                                              "Quorlane4XQ Comment Base, Math\n")));
    EXPECT_FALSE(cbase.contains(QStringLiteral("Science")));
    EXPECT_TRUE(cbase.endsWith(rule));
    // For a class list the file name is built from the open class, 5B, with .txt added.
    EXPECT_TRUE(email::BuildMsgBody(QStringLiteral("clist"), QString(), {})
                    .contains(QStringLiteral("\nFilename: 5B.txt\n")));
    EXPECT_EQ(email::BuildMsgBody(QStringLiteral("other"), QStringLiteral("Jo"), {}), QString());
}

TEST_F(EmailTextTest, AddressesPortAndTheWesthavenRule)
{
    // A comma followed by a blank must not leave an empty address or a leading blank.
    EXPECT_EQ(email::SplitAddresses(QStringLiteral("a@x.org, b@y.org")),
              (QStringList{QStringLiteral("a@x.org"), QStringLiteral("b@y.org")}));
    // CR LF, LF and CR all part two addresses, and the line end after the last one adds no empty
    // entry.
    EXPECT_EQ(email::SplitAddresses(QStringLiteral("a@x\r\nb@y\nc@z\r")),
              (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y"), QStringLiteral("c@z")}));
    EXPECT_EQ(email::SplitAddresses(QStringLiteral(" , ")), QStringList());

    // An empty field means the standard SMTP port 25, whereas a field with text but no leading
    // digits gives 0.
    EXPECT_EQ(email::PortFromField(QString()), 25);
    EXPECT_EQ(email::PortFromField(QStringLiteral("587")), 587);
    // Reading stops at the first character that is not a digit, so "465x" gives 465.
    EXPECT_EQ(email::PortFromField(QStringLiteral("465x")), 465);
    EXPECT_EQ(email::PortFromField(QStringLiteral("abc")), 0);
    // A number too large for an int stops at the highest value, 2147483647, and does not wrap
    // round to a negative port.
    EXPECT_EQ(email::PortFromField(QStringLiteral("99999999999")), 0x7fffffff);

    const email::MailHosts& h = email::MailSettings();
    // Server and domain are put in capitals, so the checks below also prove that the rule ignores
    // case.
    const QString good = QStringLiteral("t@") + h.WesthavenMailDomain.toUpper();
    const QString server = h.WesthavenMailServer.toUpper();
    // One recipient in the board's domain is enough, even beside an outside address, as long as
    // the sender is in the domain too.
    EXPECT_FALSE(email::WesthavenRuleBroken(server, QStringLiteral("x@other.org, ") + good, good));
    // The two conditions are tried one at a time: first no recipient in the domain with a good
    // sender, then a good recipient with an outside sender. Either one breaks the rule.
    EXPECT_TRUE(email::WesthavenRuleBroken(server, QStringLiteral("x@other.org"), good));
    EXPECT_TRUE(email::WesthavenRuleBroken(server, good, QStringLiteral("me@other.org")));
    // With another mail server the rule does not apply, so outside recipients and even an empty
    // sender pass.
    EXPECT_FALSE(email::WesthavenRuleBroken(QStringLiteral("smtp.other.org"), QStringLiteral("x@other.org"), QString()));
    EXPECT_EQ(email::WesthavenNotice(),
              QStringLiteral("IMPORTANT NOTICE: when emailing from within Quorlane4 at a Westhaven school, both the "
                             "Sender's Email Address and the To: email address must be valid ") +
                  h.WesthavenMailDomain + QStringLiteral(" (Westhaven School Board) addresses.\nPlease try again."));
}

} // namespace
