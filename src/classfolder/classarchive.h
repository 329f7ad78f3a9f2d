#pragma once
// Class archives: a zip archive holding every item of a class folder under its own name,
// without folder paths. Class backups and the class sent by e-mail use this layout, and a
// received class is unpacked from it.
#include "platform/folderitem.h"
#include <QString>

// The class a received archive's file name names: from its ninth character on, every ".Q4"
// (in any case) removed. "Q4Class_Room12.Q4" gives "Room12".
QString ClassNameFromArchive(const QString& fileName);

// Unpacks archive into a new class folder name in classes. With replace, an existing class
// folder of that name is set aside as name + "-O-L-D" while the new one is unpacked, then
// deleted; a failed unpacking deletes the new folder and puts the old one back. The archive
// is checked before anything is unpacked. Returns an empty text on success, otherwise the
// message for the teacher.
QString ReceiveClassArchive(const platform::FolderItem& archive, const platform::FolderItem& classes,
                            const QString& name, bool replace);
