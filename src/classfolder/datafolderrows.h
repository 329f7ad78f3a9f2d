#pragma once
// The rows of the pop-up menus that choose a data folder: the program folder's own, and the
// same folder in "Quorlane4" on every mounted volume, whether or not the volume holds it.
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>

class QWidget;

// The program folder's folder (as "Classes", "Comments" or "Overview"), the current path
// when it is another, then each volume's unless it is the current one.
QStringList DataFolderRows(const QString& folder, const QString& current);
// Folders of class folders: DataFolderRows of "Classes" and ClassPath.
QStringList ClassFolderRows();
// Class list folders: the one in use (CListPath) when it lies neither in the program folder
// nor on a volume (the teacher's own data folder), then the program folder's "CList", then each
// volume's. dataRows gets the number of rows before the volumes'.
QStringList ClassListFolderRows(int* dataRows = nullptr);
// The row to start on: the first when current is defaultPath or empty, else the first row
// naming current (with or without a separator at its end); the first when none does.
int DataFolderRow(const QStringList& rows, const QString& current, const QString& defaultPath);

// "Select New Path": the Quorlane4 folder of the folder the teacher picks (the folder itself
// when it is one, its parent when it is the data folder named), made once the teacher agrees
// to the question titled questionTitle. Null when the teacher cancels; failed is set when the
// Quorlane4 folder could not be made. The chooser opens in startIn, by default the program folder.
platform::FolderItem PickDataTree(QWidget* parent, const QString& dataFolder, const QString& questionTitle,
                                  const QString& createCaption, bool& failed,
                                  const platform::FolderItem& startIn = platform::FolderItem());
