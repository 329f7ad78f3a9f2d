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
// The file that keeps it (DataFolder.txt in the settings folder).
platform::FolderItem KeptDataFolderFile();
// The first line of the school's DataFolder.txt, which names the folder for each teacher's
// data; empty when there is none.
QString SchoolDataFolderLine();
// The school's DataFolder.txt (in /etc/quorlane when that folder is there, else the program
// folder's), to be written.
platform::FolderItem SchoolDataFolderFile();
// Whether a line of the school's names a folder of each teacher's own: one in the teacher's
// home ("~/Quorlane4"), or an absolute one with %u, the account's name ("/srv/classes/%u").
// An absolute one without it would be one folder every teacher shares.
bool NamesEachTeachersFolder(const QString& line);
// The folder a line names for this teacher: "~/...", and any other path that is not absolute,
// in the home folder, %u the account's name; empty when it names none, or the account has no
// name.
QString FolderFor(const QString& line);
// Writes line as the first line of file, keeping the lines after it (a note); the line it
// replaced. Throws IOException when it cannot be written.
QString SetDataFolderLine(const platform::FolderItem& file, const QString& line);
// Who besides the teacher may read the folders the program makes and the files it writes, as
// the first line of the school's DataReaders.txt says: "group" or "everyone"; without it, or
// with anything else there, the teacher alone.
void ReadDataReaders();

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
