#pragma once
// Class backups: archives "01.4BU" to "90.4BU" in the folder "BU-" + class inside Q4BAK,
// at most 15 kept, numbered in turn and starting again at 01 after 90.
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

// The number an item of a class backup folder carries: the decimal number its first two
// characters begin with, 0 when they begin with none.
int BackupItemNumber(const QString& name);
// "07.4BU" for 7.
QString BackupArchiveName(int number);

// What the next backup does, from the names in the class backup folder.
struct BackupStep {
    bool startAgain = false; // more than 15 items: the folder starts again with this archive
    int newNumber = 1;
    int dropNumber = 0; // the archive dropped once the new one is good; 0 for none
};
BackupStep PlanClassBackup(const QStringList& itemNames);

// Packs classFolder into the next archive of backupFolder (which must exist) and rotates.
// An old archive is dropped only once the new one is complete; a failed backup leaves the
// folder as it was. Returns an empty text on success, otherwise what went wrong.
QString BackupClass(const platform::FolderItem& classFolder, const platform::FolderItem& backupFolder);
