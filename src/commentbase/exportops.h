#pragma once
#include "platform/folderitem.h"
#include <QList>
#include <QString>
#include <functional>

// The file work behind the export window: the exported data tree and whole-folder copies
// that either complete or leave nothing behind.
namespace commentbase {

// Makes "Quorlane4" in destination, and "CList", "Comments" and "Overview" in it, each only
// when missing; returns the Quorlane4 folder. A folder that cannot be made is reported by
// the copy that needs it.
platform::FolderItem MakeExportTree(const platform::FolderItem& destination);

// Does a name typed for a new comment base hold only the letters A to Z and a to z, digits
// and spaces, and make one usable folder name?
bool IsTypedFolderName(const QString& name);

// Copies items (files or folders, each under its own name) into a new folder name inside
// folder, replacing an item of that name in any letter case. The copies are made in a hidden
// folder there, which takes the name only once every item is copied, so a failed copy changes
// nothing. The item replaced (shown to the teacher as what, "comment base") then goes to the
// Trash, and note gets the sentence that says so. progress is called before each item. Returns
// the message for the teacher, or an empty string on success.
QString CopyIntoNewFolder(const QList<platform::FolderItem>& items, const platform::FolderItem& folder,
                          const QString& name, const QString& root, const QString& what, QString* note = nullptr,
                          const std::function<void(const platform::FolderItem&)>& progress = {});

} // namespace commentbase
