#pragma once
// Where the data folders lie when the program folder cannot hold them: a folder the teacher
// chose at a start, kept in the settings folder for the starts after it, or the folder the
// school names for every teacher.
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

namespace app {

// The kept choice; empty when there is none.
QString KeptDataFolder();
// The folder the school's DataFolder.txt names for every teacher's data ("~/Quorlane4", in the
// teacher's home); empty when it names none.
QString SchoolDataFolder();
// Keeps root as the choice; false when the settings folder cannot be written.
bool KeepDataFolder(const QString& root);

// Makes root's data folders (and root itself, with the folders it lies in, when makeRoot) and
// points the data paths at them (AlternatePath too); false when they cannot be made or root
// cannot be written.
bool UseDataFolder(const platform::FolderItem& root, bool makeRoot = false);

// The folders that hold the data folders now, besides the program folder: the start-up's sweep
// of working files goes through them too.
QStringList DataRootsElsewhere();

} // namespace app
