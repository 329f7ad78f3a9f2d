// Contacts.dat and the parts of a contact entry.
#include "platform/textstream.h"
#include "services/email/contactsfile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <gtest/gtest.h>

namespace {

class ContactsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before the path is set, as the contact list and the path are both global; the list
        // would otherwise start with the entries of another test.
        qormod::ResetState();
        qormod::QorPath = sb.programPath() + QLatin1Char('/');
    }
    void TearDown() override { qormod::ResetState(); }
    QStringList List() const
    {
        QStringList l;
        // The upper bound is the last valid index and is -1 for an empty list, so the loop then
        // does not run.
        for (int i = 0; i <= qormod::gstrContacts.ubound(); ++i)
            l << qormod::gstrContacts(i);
        return l;
    }
    qortest::Sandbox sb;
};

TEST_F(ContactsFileTest, LoadSkipsBlankLinesKeepsEntriesAsReadAndRoundTrips)
{
    // Windows ANSI: 0xE9 is é. Mixed line ends, blank and white-space lines, leading blanks.
    sb.write(QStringLiteral("Contacts.dat"),
             QByteArray("Ann  <a@b.c>\r\n\r\n  Ren\xE9  <r@x.org>\n   \r\nplain@y.org\r\r\n"));
    // This entry must disappear: loading replaces the list and does not add to it.
    qormod::gstrContacts.append(QStringLiteral("left over"));
    email::LoadContacts();
    const QStringList expected = {QStringLiteral("Ann  <a@b.c>"), QStringLiteral("  Ren\u00e9  <r@x.org>"),
                                  QStringLiteral("plain@y.org")};
    EXPECT_EQ(List(), expected);

    email::SaveContacts();
    // Saving gives each entry a CR LF, the last one too, and turns é back into the single byte E9.
    // Blank lines are gone, leading blanks are kept, and so a second load gives the same list.
    EXPECT_EQ(sb.read(QStringLiteral("Contacts.dat")),
              QByteArray("Ann  <a@b.c>\r\n  Ren\xE9  <r@x.org>\r\nplain@y.org\r\n"));
    email::LoadContacts();
    EXPECT_EQ(List(), expected);
}

TEST_F(ContactsFileTest, MissingFileGivesEmptyListAndEmptyListSavesEmptyFile)
{
    qormod::gstrContacts.append(QStringLiteral("x"));
    // A missing file is no error; it leaves the list empty, without the entry added before.
    email::LoadContacts();
    EXPECT_EQ(qormod::gstrContacts.ubound(), -1);
    email::SaveContacts();
    EXPECT_TRUE(sb.exists(QStringLiteral("Contacts.dat")));
    // The file is still written, with no bytes in it, so that entries deleted by the user do not
    // come back at the next load.
    EXPECT_EQ(sb.read(QStringLiteral("Contacts.dat")), QByteArray());
}

TEST(ContactEntry, BuildAndSplit)
{
    // Both parts are trimmed and joined by two blanks and the brackets, which stay even when a
    // part is empty.
    EXPECT_EQ(email::MakeContactEntry(QStringLiteral("  Ann  "), QStringLiteral(" a@b.c ")), QStringLiteral("Ann  <a@b.c>"));
    EXPECT_EQ(email::MakeContactEntry(QString(), QString()), QStringLiteral("  <>"));
    EXPECT_EQ(email::MakeContactEntry(QStringLiteral("Mary Ann"), QString()), QStringLiteral("Mary Ann  <>"));

    struct Case {
        const char* entry;
        const char* name;
        const char* address;  // as the contact list window shows it
        const char* recipient; // as the To list offers it
    };
    // The first "<" ends the name, and what follows it, without the closing bracket, is the
    // address: "A<B  <c@d>" gives A and "B  <c@d". An entry without brackets has neither part for
    // the window, but the To list offers it whole, so a bare address can still be used.
    const Case cases[] = {
        {"Ann  <a@b.c>", "Ann", "a@b.c", "a@b.c"},
        {"no-brackets", "", "", "no-brackets"},
        {"<x>", "", "", "x"},
        {"A<B  <c@d>", "A", "B  <c@d", "B  <c@d"},
        {"  <>", "", "", ""},
        {"Bob <", "Bob", "", ""},
    };
    for (const Case& c : cases) {
        const QString e = QString::fromUtf8(c.entry);
        EXPECT_EQ(email::ContactNamePart(e), QString::fromUtf8(c.name)) << c.entry;
        EXPECT_EQ(email::ContactAddressPart(e), QString::fromUtf8(c.address)) << c.entry;
        EXPECT_EQ(email::RecipientAddress(e), QString::fromUtf8(c.recipient)) << c.entry;
    }
}

} // namespace
