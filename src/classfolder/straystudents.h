#pragma once
// Student report files in a class folder that its class list does not list, as when the file
// of a deleted student is taken back from the Trash: found when the class is opened, to be
// listed again.
#include "classfolder/clist.h"
#include "platform/folderitem.h"
#include <QList>
#include <QString>

namespace straystudents {

struct Stray {
    QString fileName;   // as it is in the class folder, "10234568.stu"
    CListStudent entry; // the class list entry that lists the student again
    QString Shown() const { return entry.Used + QLatin1Char(' ') + entry.Surname; }
};

// The report files of classFolder that list does not name, by file name. Only a file (no link,
// no folder) whose name ends in ".stu" and does not begin with "." (hidden files, the working
// files of saves, the copies another system makes beside a file) counts. Its entry is the one
// the newest backup archive in backupFolder lists for the file, as the student was listed
// before; where no backup lists it, the ID is the file's name, the names come from the report's
// name line ("Used Surname", the first word the used name) and the comment base is the one most
// of the class uses. A file with neither, or whose entry the class list could not take, is
// left as it is.
QList<Stray> Find(const platform::FolderItem& classFolder, const ClassList& list,
                  const platform::FolderItem& backupFolder);

} // namespace straystudents
