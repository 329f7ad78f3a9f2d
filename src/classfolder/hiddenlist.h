#pragma once
// The hidden-folder list Hidden.txt of the Classes, Comments and Overview folders: one folder
// name per line in double quotes, Windows ANSI, CR line ends. An empty list is one line of two
// double quotes, so the file is never empty. Names hide folders without regard to case.
#include "platform/folderitem.h"
#include <QStringList>

// The names the list file holds, in file order, double quotes removed and empty lines skipped.
// A missing file is first created holding the empty list. Throws NilObjectException when the
// file can be neither read nor created (its folder is missing).
QStringList ReadHiddenList(const platform::FolderItem& file);

// Replaces the list file with one quoted line per name, or the empty list when there is none.
void WriteHiddenList(const platform::FolderItem& file, const QStringList& names);
