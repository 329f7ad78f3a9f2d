#pragma once
// Class archives: a zip archive holding every item of a class folder under its own name,
// without folder paths. Class backups and the class sent by e-mail use this layout, and a
// received class is unpacked from it.
#include "platform/folderitem.h"
#include <QString>

// The class a received archive's file name names: from its ninth character on, every ".Q4"
// (in any case) removed. "Q4Class_Room12.Q4" gives "Room12".
QString ClassNameFromArchive(const QString& fileName);

// Unpacks archive into a new class folder name in classes: into a working folder beside the
// classes first, which takes the name only when it is complete. With replace, an existing
// class folder of that name is replaced whole at that moment and otherwise kept. The archive
// is checked before anything is unpacked. Returns an empty text on success, otherwise the
// message for the teacher (nothing changed). note as PlaceNewClassFolder gives it.
QString ReceiveClassArchive(const platform::FolderItem& archive, const platform::FolderItem& classes,
                            const QString& name, bool replace, QString* note = nullptr);
