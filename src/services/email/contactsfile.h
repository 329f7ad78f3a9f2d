#pragma once
#include "platform/folderitem.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

// Contacts.dat in the program folder: one contact entry per line, Windows ANSI, no header.
// An entry made by the contact list window reads name + "  <" + address + ">".
namespace email {

// The entries of the file's bytes: lines that are empty or only white space are skipped,
// the others kept exactly as read.
QStringList ParseContacts(const QByteArray& bytes);
// One line per entry, CR LF line ends, Windows ANSI; an empty list gives an empty file.
QByteArray ComposeContacts(const QStringList& entries);

// The contacts file as it is read (qormod::ProgramFile); a save goes to qormod::WritableProgramFolder.
platform::FolderItem ContactsFile();
// Replaces qormod::gstrContacts by the file's entries (empty when there is no file).
// Throws when the file is there but cannot be read; the list is then left empty.
void LoadContacts();
// Writes qormod::gstrContacts to the file, replacing it atomically.
void SaveContacts();

// An entry as the contact list window builds it from its two fields.
QString MakeContactEntry(const QString& name, const QString& address);
// The two parts the contact list window shows when an entry is changed: split at the first
// "<" (none, or at the start: both empty), the address less the entry's last character.
QString ContactNamePart(const QString& entry);
QString ContactAddressPart(const QString& entry);
// The address offered as a recipient: after the first "<" less the last character, or the
// whole entry when it holds no "<".
QString RecipientAddress(const QString& entry);

} // namespace email
