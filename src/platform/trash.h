#pragma once
// The desktop's Trash (the freedesktop.org one file managers show): what a teacher deletes in
// the program, and what a replace takes away, goes there to be taken back.
#include "platform/folderitem.h"
#include <QString>
#include <functional>

namespace platform {

// Moves the file or folder at path into the Trash that takes its volume, found from the path
// with its links resolved: the home Trash ($XDG_DATA_HOME/Trash, or the folder it links to) for
// the volume that holds it, else the volume's own ($topdir/.Trash/<uid> or $topdir/.Trash-<uid>).
// The Trash lists it by the name and place of originalPath (path itself when empty), so a file
// manager puts it back there. Nothing is copied: where no Trash can take it by a rename, it
// stays. Returns 0, or the error number with reason set to why, in words ("the disk is full").
int MoveToTrash(const QString& path, const QString& originalPath = QString(), QString* reason = nullptr);

// Takes back, in the Trash that takes folder's volume, each entry a move to the Trash by this
// program left when it was cut short before its file arrived; other programs' entries stay.
void SweepTrashOf(const QString& folder);

enum class Discarded { Trashed, Deleted, Kept };

// Moves item to the Trash. Where no Trash can take it, tells the teacher so, naming it as what
// ("the class Room 1"), and asks before it deletes: Delete runs remove, Cancel keeps it. first,
// when given, runs just before the entry goes (what may throw, and stop it there).
Discarded Discard(const QString& path, const QString& what, const std::function<void()>& remove,
                  const QString& originalPath = QString(), const std::function<void()>& first = {});

// The sentence a message adds once the old what ("class") has gone: to the Trash, or deleted.
QString DiscardedNote(Discarded how, const QString& what);

enum class Replaced { New, Trashed, Deleted, Cancelled, Failed };

// Puts the finished folder work in the place of target (PutFolderInPlace), and moves the folder
// target held (shown as what) to the Trash, or asks as Discard does. Cancel there puts the old
// folder back and leaves the new one under work's name. Failed changes nothing. Afterwards
// work's path holds nothing but a new folder that did not take its place, for the caller to
// remove.
Replaced ReplaceFolder(const FolderItem& work, const FolderItem& target, const QString& what);

// The sentence a message adds after ReplaceFolder: the old what went to the Trash, or was
// deleted; empty otherwise.
QString ReplacedNote(Replaced how, const QString& what);

} // namespace platform
