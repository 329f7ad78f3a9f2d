#pragma once
// The class list files of a data tree as the import window lists them.
#include "platform/folderitem.h"
#include <QList>
#include <QString>

namespace commentbase {

// A class list file as the list shows it: the name without ".txt", and the file it stands
// for, so a row always names its own file.
struct ClassListFile {
    QString row;
    QString fileName;
};
// The ".txt" files of folder but "hidden.txt" (any case), sorted by their rows.
QList<ClassListFile> ClassListFiles(const platform::FolderItem& folder);

} // namespace commentbase
