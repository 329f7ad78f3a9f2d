#pragma once
#include "platform/folderitem.h"
#include <QString>

// Small pieces the settings files share.
namespace qormod {

// The folder "Quorlane4" in the user's preferences folder.
platform::FolderItem SettingsFolder();

// Where the program writes a file of its own that belongs in folder, a folder of the program
// folder (the user dictionary, the update list, a downloaded logo or updater, a notice's
// marker): folder itself when the teacher can write in it, else the settings folder (a program
// folder installed for all users), made when missing.
platform::FolderItem WritableFolderFor(const platform::FolderItem& folder);
// WritableFolderFor the program folder (QorPath).
platform::FolderItem WritableProgramFolder();
// The file name as the program reads it: the copy WritableFolderFor put in the settings folder
// while folder cannot be written, else folder's own.
platform::FolderItem ProgramFile(const platform::FolderItem& folder, const QString& name);

// A settings file of the school's (relative to the program folder: "Qor.ini", "Update.ini",
// "Master.dat", "Graphics/wht.pct"): the copy in the school's settings folder (/etc/quorlane)
// when there is one, else the program folder's.
platform::FolderItem SchoolFile(const QString& relative);

// The file name in the open class's folder (ClassPath, QorClass); a null item when
// no class is named or its name is not one folder name.
platform::FolderItem ClassFile(const QString& name);

// Throws NilObjectException when the folder that is to hold file does not exist,
// so a writer reports it before it creates anything.
void RequireParentFolder(const platform::FolderItem& file);

// The number at the start of text as a whole number, within the 32-bit range (0 when none).
qint32 WholeNumber(const QString& text);

// Creator code of the settings and class files the program writes.
inline const QString kCreatorCode = QStringLiteral("Qor2");

} // namespace qormod
