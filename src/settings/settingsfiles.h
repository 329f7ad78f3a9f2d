#pragma once
#include "platform/folderitem.h"
#include <QString>

// Small pieces the settings files share.
namespace qormod {

// The folder "Quorlane4" in the user's preferences folder.
platform::FolderItem SettingsFolder();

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
