#pragma once
#include "platform/folderitem.h"
#include <QString>

// Taking in an e-mailed comment base archive ("QorCBase" + name + ".QXQ4"), apart from the
// manager window's dialogs.
namespace commentbase {

// Does the file name end in "QXQ4" (any letter case)?
bool IsEmailedCommentBaseFile(const QString& fileName);
// The comment base name the file name gives: from its ninth character on, every ".QXQ4"
// removed ("QorCBaseMath.qxq4" gives "Math"). May be unusable: check it with IsSafeFileName.
QString EmailedCommentBaseName(const QString& fileName);

// Unpacks archive into the comment base folder name inside commentsFolder: into a working
// folder beside the comment bases first, which takes the name only when it is complete. An
// existing comment base of that name is replaced whole at that moment and kept otherwise. On
// success the archive is deleted, and the comment base replaced goes to the Trash (note gets
// the sentence that says so).
// Returns the message to show the teacher, or an empty string on success.
QString UnpackEmailedCommentBase(const platform::FolderItem& archive, const platform::FolderItem& commentsFolder,
                                 const QString& name, QString* note = nullptr);

} // namespace commentbase
