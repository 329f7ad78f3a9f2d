/*
 * Moves the contact list between Contacts.dat and the shared list qormod::gstrContacts, and takes
 * single entries apart. LoadContacts and SaveContacts do the file work; ParseContacts and
 * ComposeContacts convert between bytes and lines without touching files or shared state. The
 * remaining functions build an entry from a name and an address, or split one again at its first
 * "<".
 */
#include "services/email/contactsfile.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"

namespace email {

QStringList ParseContacts(const QByteArray& bytes)
{
    QStringList entries;
    platform::TextInputStream in(bytes, platform::Encoding::WindowsANSI);
    while (!in.EndOfFile()) {
        const QString line = in.ReadLine();
        if (!line.trimmed().isEmpty())
            entries << line;
    }
    return entries;
}

QByteArray ComposeContacts(const QStringList& entries)
{
    QString text;
    for (const QString& e : entries) {
        // An entry is one line: a line end inside it would split it in two on reading.
        QString line = e;
        line.replace(u'\r', u' ').replace(u'\n', u' ');
        text += line + QStringLiteral("\r\n");
    }
    return platform::Encode(text, platform::Encoding::WindowsANSI);
}

platform::FolderItem ContactsFile()
{
    return qormod::ProgramFile(platform::FolderItem(qormod::QorPath), QStringLiteral("Contacts.dat"));
}

void LoadContacts()
{
    qormod::gstrContacts.redim(-1);
    const platform::FolderItem file = ContactsFile();
    if (!file.Exists())
        return;
    const QStringList entries = ParseContacts(platform::ReadFileBytes(file, platform::SettingsFileMaxBytes));
    for (const QString& e : entries)
        qormod::gstrContacts.append(e);
}

void SaveContacts()
{
    QStringList entries;
    // ubound is -1 for an empty list, so the loop is skipped and an empty file is written.
    for (int i = 0; i <= qormod::gstrContacts.ubound(); ++i)
        entries << qormod::gstrContacts(i);
    platform::WriteFileAtomic(qormod::WritableProgramFolder().Child(QStringLiteral("Contacts.dat")), ComposeContacts(entries));
}

QString MakeContactEntry(const QString& name, const QString& address)
{
    return platform::Trim(name) + QStringLiteral("  <") + platform::Trim(address) + QStringLiteral(">");
}

QString ContactNamePart(const QString& entry)
{
    // p counts from 1: 0 means no "<" and 1 means it comes first, so p <= 1 covers both. For "Ann
    // <a@b>" p is 6, and the first 5 characters trim to "Ann".
    const int p = entry.indexOf(u'<') + 1;
    if (p <= 1)
        return QString();
    return platform::Trim(entry.left(p - 1));
}

QString ContactAddressPart(const QString& entry)
{
    const int p = entry.indexOf(u'<') + 1;
    if (p <= 1)
        return QString();
    // From after the "<" up to, not including, the last character.
    return platform::Trim(entry.mid(p, std::max<qsizetype>(0, entry.size() - 1 - p)));
}

QString RecipientAddress(const QString& entry)
{
    // Here p counts from 0, and an entry starting with "<" still gives its address, unlike in
    // ContactAddressPart. "Ann  <a@b>" has 10 characters and p is 5, so 3 characters are taken
    // from index 6: "a@b".
    const qsizetype p = entry.indexOf(u'<');
    if (p < 0)
        return entry;
    return entry.mid(p + 1, std::max<qsizetype>(0, entry.size() - 1 - (p + 1)));
}

} // namespace email
