#pragma once
// Importing a class folder from another data tree: the copy behind the class folder import
// window, apart from its controls.
#include "platform/folderitem.h"
#include <QString>

// Copies every item of source into a new class folder name in classes. The copy is made in a
// working folder beside the classes and takes the name only when it is complete; with replace,
// an existing class folder of that name is replaced whole at that moment and otherwise kept.
// Returns an empty text on success, otherwise the message for the teacher (nothing changed).
// The class replaced goes to the Trash (ReplaceFolder), and note gets the sentence that says so.
QString ImportClassFolder(const platform::FolderItem& source, const platform::FolderItem& classes,
                          const QString& name, bool replace, QString* note = nullptr);

// Gives a complete new class folder work (a working folder in classes) the name name; with
// replace, an existing class folder of that name is replaced whole, otherwise one there makes
// it fail. On failure work is removed and nothing else changes. Returns "" or the message.
// The class replaced goes to the Trash, and note gets the sentence that says so (or that the
// teacher had it deleted, where no Trash could take it).
QString PlaceNewClassFolder(platform::FolderItem work, const platform::FolderItem& classes, const QString& name,
                            bool replace, QString* note = nullptr);
// A fresh, not yet existing working folder in classes for a class being built.
platform::FolderItem NewClassWorkFolder(const platform::FolderItem& classes);

// The same folder reached by two paths (letter case apart, links followed).
bool SameFolder(const QString& a, const QString& b);
