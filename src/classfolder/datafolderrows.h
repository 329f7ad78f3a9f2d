#pragma once
// The rows of the pop-up menus that choose a data folder: the program folder's own, and the
// same folder in "Quorlane4" on every mounted volume, whether or not the volume holds it.
#include <QString>
#include <QStringList>

// Folders of class folders: the program folder's "Classes", the current ClassPath when it
// is another, then each volume's unless it is the current one.
QStringList ClassFolderRows();
// Class list folders: the program folder's "CList", then each volume's.
QStringList ClassListFolderRows();
// The row to start on: the first when current is defaultPath or empty, else the first row
// naming current (with or without a separator at its end); the first when none does.
int DataFolderRow(const QStringList& rows, const QString& current, const QString& defaultPath);
