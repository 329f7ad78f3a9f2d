#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <functional>

namespace platform {

// The most a received archive may hold: far beyond any real class or comment base.
inline constexpr qulonglong ArchiveMaxEntries = 5000;
inline constexpr qulonglong ArchiveMaxBytes = 200ULL * 1000 * 1000;

// Reads a zip archive's listing and refuses it when an entry is absolute, climbs with "..",
// has no usable name, is a link or anything else but a file or folder, or comes twice, or when
// it holds more than ArchiveMaxEntries entries or states more than ArchiveMaxBytes unpacked,
// or when an entry is locked with a password or packed by a method not read.
// Names are split into folders at "/" alone. Returns an empty string when safe, else the reason.
QString CheckArchive(const FolderItem& archive);

// An item an archive was made without, and why, as the teacher reads them.
struct LeftOutItem {
    QString name; // its path from the folder packed
    QString reason;
};
// Called as the archive is written, on the thread writing it: the bytes of files packed so far
// and of all the files to pack.
using ZipProgress = std::function<void(qulonglong done, qulonglong total)>;

// One line for each item: its name (a line break in it shown as "⏎"), then the reason in brackets.
QString LeftOutLines(const QList<LeftOutItem>& items);

// Zips folder (recursively) into archive, made fresh in a working file beside it (named with
// ZipWorkPrefix): an existing archive is replaced only when the new one is complete. The
// archive is a zip archive, its files deflated (stored where deflate cannot shrink them:
// pictures and what is packed already, by name or by content), that zip's readers read: it holds the folder
// by its name, with an entry for each folder, or with flat true the folder's files without
// any folder paths. Names keep their bytes and are not marked UTF-8; files keep their modes,
// owners and times. Never packed: leftovers of interrupted work (IsLeftover), whose own names
// begin with a working prefix. Left out, and given in leftOut: links and anything else that is
// neither file nor folder, a name holding a line break, a folder that cannot be read (with all
// it holds), a file that cannot be read, with flat a second file of a name already packed
// (files nearest the top first, then by path), and what would make the archive one that
// UnzipArchive refuses (more than ArchiveMaxEntries entries or ArchiveMaxBytes bytes). A file
// that cannot be read once listed, that is no longer a file, or that changes while it is packed
// fails the archive, named in the reason. The archive's time is the moment its packing began.
// Returns the reason for failure, or "".
QString ZipFolder(const FolderItem& folder, const FolderItem& archive, bool flat = false,
                  QList<LeftOutItem>* leftOut = nullptr, const ZipProgress& progress = {});
// True when archive, made by ZipFolder(folder, archive, flat), holds folder as it is now: the
// same entries with the same bytes, whatever the files' times and the clock say. A file is read
// again, and its sum compared, unless its status is the one it had when it was last packed or
// found the same in this run of the program.
bool ZipFolderUnchanged(const FolderItem& folder, const FolderItem& archive, bool flat);
// Zips the one file into archive under its own name, made fresh as ZipFolder makes its
// archives. Returns the reason for failure, or "".
QString ZipFile(const FolderItem& file, const FolderItem& archive);
// Checks the archive, unpacks it into a new temporary folder beside destinationParent and
// moves its top-level items into destinationParent only when complete; an item already there
// makes it fail (callers move the old one aside first). Each entry must agree with the
// directory's listing (its local header, its place before the directory and apart from every
// other entry's bytes, its size and check sum): one that does not refuses the whole archive, and
// no file grows past its stated size. Every name keeps its bytes; files keep
// their permissions as far as PermittedMode allows but are always ours to read and write
// (NewFileMode when the archive states none), folders are made with NewFolderMode. An entry locked with a password or packed by a method not read refuses
// the archive, and so does anything but zeros after its end. Messages name the archive
// shownName, or its file name when that is empty. Returns the reason for failure, or an empty
// string.
QString UnzipArchive(const FolderItem& archive, const FolderItem& destinationParent, const QString& shownName = QString());
// The same checks and unpacking, but straight into folder, where the items stay: a folder the
// caller has just made empty, under a name its leftovers sweep removes, and that takes its
// final place only once complete. Nothing is moved. On failure folder may hold part of the
// archive, for the caller to remove.
QString UnzipArchiveInto(const FolderItem& archive, const FolderItem& folder, const QString& shownName = QString());

} // namespace platform
