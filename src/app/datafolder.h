#pragma once
// Where the data folders lie when the program folder cannot hold them: a folder the teacher
// chose at a start, kept in the settings folder for the starts after it.
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

namespace app {

// The kept choice; empty when there is none.
QString KeptDataFolder();
// Keeps root as the choice; false when the settings folder cannot be written.
bool KeepDataFolder(const QString& root);

// Makes root's data folders and points the data paths at them (AlternatePath too); false when
// they cannot be made or root cannot be written.
bool UseDataFolder(const platform::FolderItem& root);

// The folders that hold the data folders now, besides the program folder: the start-up's sweep
// of working files goes through them too.
QStringList DataRootsElsewhere();

} // namespace app
