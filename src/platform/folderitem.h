#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace platform {

// Is name usable as one file or folder name inside a data folder?
// Not empty or blank, not "." or "..", no "/" and no control characters.
bool IsSafeFileName(const QString& name);

// A file or folder by path. Children are looked up without regard to letter case:
// Child("qor.ini") finds an existing "Qor.ini"; when none matches, the item carries
// the name as given. Folders have length 0.
class FolderItem {
public:
    FolderItem() = default;
    explicit FolderItem(const QString& absolutePath);

    bool IsNull() const { return path.isEmpty(); }
    QString AbsolutePath() const { return path; }
    QString Name() const;
    bool Exists() const;
    bool Directory() const;
    bool IsSymLink() const;
    qint64 Length() const;
    QDateTime ModificationDate() const;
    QDateTime CreationDate() const;

    FolderItem Parent() const;
    FolderItem Child(const QString& name) const;
    // The children of a folder, sorted by name ignoring case; hidden dot-files left out, and
    // names that are not UTF-8 too (no path can name them: UnreadableNames gives them).
    QList<FolderItem> Children() const;
    int Count() const { return static_cast<int>(Children().size()); }
    // Item(i) counts from 1, as the program's fields and module arrays do, so a loop runs from 1
    // to Count(); an index outside that gives a null item.
    FolderItem Item(int index) const;

    // Each returns false on failure and leaves LastErrorCode() non-zero.
    // Made with NewFolderMode.
    bool CreateAsFolder();
    // Deletes a file or an empty folder.
    bool Delete();
    // Copies a file or a folder tree into destination (a folder: keeps the name;
    // otherwise the destination path is the copy's path). An existing file is replaced. Files
    // keep their mode as far as PermittedMode allows; folders are made with NewFolderMode.
    // Folder trees are copied and moved whole, with entries whose names are not UTF-8.
    bool CopyFileTo(const FolderItem& destination);
    bool MoveFileTo(const FolderItem& destination);
    bool Rename(const QString& newName);
    int LastErrorCode() const { return lastError; }

    // Mac creator and type codes, kept in extended attributes where the file system allows.
    QString MacCreator() const;
    void SetMacCreator(const QString& code);
    QString MacType() const;
    void SetMacType(const QString& code);

    bool operator==(const FolderItem& other) const { return path == other.path; }

private:
    // Where a copy or move to destination lands; empty (with lastError set) when it cannot.
    QString transferTarget(const FolderItem& destination);
    QString path;
    int lastError = 0;
};

// Puts the creator and type codes on an open file (an empty code puts none): through the
// descriptor, a safe save needs no second lookup of its temporary file.
void SetMacCodes(int fd, const QString& creator, const QString& type);

// Whole folders are walked by their entries' own names (bytes): a name that is not UTF-8
// (written by another system, in its own character set) has no QString path, yet such an
// entry is copied, moved and removed with its folder, and archives pack and unpack it.

// Where a name must be shown to the teacher, one that is not UTF-8 is given as Windows ANSI
// shows it, the likeliest way it was written.

// The names of folder's entries as the file system holds them, hidden ones too.
QList<QByteArray> EntryNames(const FolderItem& folder);
// A name or a path of such names as the teacher reads it.
QString ShownName(const QByteArray& path);
// Every entry below a folder by its path from that folder, each folder before what it holds.
// This walk, and every other walk of a whole tree here, holds a few descriptors however deep
// the tree goes, and reaches entries whose paths are longer than a path may be.
struct TreeEntries {
    QList<QByteArray> files;
    QList<qint64> sizes; // of the files, in their order
    QList<QByteArray> folders;
    QList<QByteArray> others; // links (never entered) and whatever is neither file nor folder
    // Folders below the top that could not be opened or listed, passed over with what they hold:
    // a caller that needs the whole tree takes one as a failure.
    QList<QByteArray> unreadable;
    int error = 0; // of the folder itself, or an entry that could not be looked at; the lists then stop there
    QByteArray errorEntry; // that entry's path, empty for the folder itself
};
// With passOverLeftovers, leftovers (IsLeftover) and whatever they hold are not listed.
TreeEntries ListTree(const FolderItem& folder, bool passOverLeftovers);
// The entries of folder whose names are not UTF-8: nothing that lists by path shows them.
QStringList UnreadableNames(const FolderItem& folder);
// Removes item and, for a folder, everything in it; links are removed, never followed. Returns 0
// (also for entries another program removed first), or the error number with the path of the
// entry that stayed in stayed: for a folder that could not be read, the reason it could not.
int RemoveTree(const FolderItem& item, QString* stayed = nullptr);
// Copies every entry of folder, leftovers (IsLeftover) aside, into the folder into. Returns 0,
// or the error number with the name of the entry that could not be copied in failed.
int CopyContents(const FolderItem& folder, const FolderItem& into, QString* failed = nullptr);
// Moves every entry of folder into the folder into, or none: a name already there (in any
// letter case) stops it before anything moves, and a move that fails brings back what moved.
// Across volumes an entry is copied and the original removed once the copy is whole; a copy
// goes only once what it holds is back in folder. Returns 0, or the error number (EEXIST for a
// name already there) with that entry's name in failed.
int MoveContents(const FolderItem& folder, const FolderItem& into, QString* failed = nullptr);

// Who besides the teacher may read the folders the program makes and the files it writes: no
// one, unless the school lets the teacher's group or everyone read them.
enum class DataReaders { Teacher, Group, Everyone };
void SetDataReaders(DataReaders readers);
// The mode a new folder is made with (0700, 0750 or 0755) and a new file written (0600, 0640
// or 0644); a stricter umask takes away more.
mode_t NewFolderMode();
mode_t NewFileMode();
// mode without what would let others than DataReaders read or write (0644 is 0600 while the
// teacher alone reads).
mode_t PermittedMode(mode_t mode);
// The folder at path with PermittedMode where it is the teacher's and made as the program makes
// one: for folders made before. A link, and a folder opened to a group (set-group bit, or a
// group not the teacher's own), are left. False where it stays wider or is none.
bool TightenFolder(const QString& path);
// Whether what stands at path (followed where it is a link) is another account's.
bool BelongsToAnother(const QString& path);
// Makes the folder at path, with the folders it lies in, each as CreateAsFolder makes one;
// whether it is a folder afterwards.
bool MakeFolderPath(const QString& path);

// Whether a file can be made in folder (tried, so a folder that only looks writable, on a
// read-only volume or marked unchangeable, counts as it is).
bool CanWriteIn(const FolderItem& folder);

// Mounted, ready, real file systems: the volumes the data path list offers.
QList<FolderItem> Volumes();
int VolumeCount();
// The mount point that holds path.
FolderItem VolumeOf(const QString& path);
// Tests stand folders of their own in for the mounted volumes; an empty list brings the real ones back.
void SetVolumes(const QList<FolderItem>& volumes);

// The user's preferences folder (holds "Quorlane4"); tests point it at a sandbox.
FolderItem PreferencesFolder();
void SetPreferencesFolder(const QString& path);
// The program folder: the one that holds the program, or <prefix>/share/quorlane for a program
// in <prefix>/bin (a system install); tests point it at a sandbox.
FolderItem ProgramFolder();
void SetProgramFolder(const QString& path);
// True for a system install's <prefix>/share/quorlane, whose files belong to the package.
bool ProgramFolderIsSystems();
// The school's settings folder (/etc/quorlane), whose files stand in for the program folder's
// shipped ones; tests point it at a sandbox.
FolderItem SchoolSettingsFolder();
void SetSchoolSettingsFolder(const QString& path);
// A fresh temporary folder for scratch work.
FolderItem TemporaryFolder();

// Working names beside the data: a save writes ".qorsave-<name>-…" and renames it over the
// file; an archive is written as a ".zip-…" file and unpacked in an ".unzip-…" folder. Only
// an interrupted run leaves one behind; archives never pack them and start-up removes them.
inline const QString SavePrefix = QStringLiteral(".qorsave-");
inline const QString ZipWorkPrefix = QStringLiteral(".zip-");
inline const QString UnzipWorkPrefix = QStringLiteral(".unzip-");
// A new class folder, and a comment base or overview folder copied in, is built in a
// ".newclass-…" folder beside the others.
inline const QString NewClassWorkPrefix = QStringLiteral(".newclass-");
// Where the folder a replace takes away waits to go to the Trash: ".newclass-old-<name>".
inline const QString AsidePrefix = NewClassWorkPrefix + QStringLiteral("old-");
bool IsLeftover(const QString& name);
// Removes every leftover anywhere below folder, and what a move to the Trash cut short left in
// the Trash of its volume (SweepTrashOf in platform/trash.h). A folder set aside whose own name
// is missing is the only copy left by a replace cut short: it gets its name back and is kept;
// one whose name is taken again is the old folder of a replace, and goes to the Trash (or
// stays, where no Trash can take it).
void RemoveLeftovers(const FolderItem& folder);
// Only the giving back, for the folders set aside directly in folder: for data folders the
// start-up sweep does not reach.
void RestoreSetAside(const FolderItem& folder);
// The set-aside name of target, beside it.
FolderItem SetAsideOf(const FolderItem& target);

// Gives the finished folder work the name of target (in the same folder) so that at no moment
// is target's name empty while target existed: the two are swapped in one step, or, where the
// file system cannot, target steps aside for the moment of the rename. Afterwards what target
// held waits under SetAsideOf(target), for the caller to move to the Trash (ReplaceFolder in
// platform/trash.h does). Returns 0, or the error number with nothing changed.
int PutFolderInPlace(const FolderItem& work, const FolderItem& target);
// For tests: called before each rename PutFolderInPlace or MoveToTrash makes, with its step
// ("ready", "swap", "back", "aside", "place" or "trash"). A test ends the process there, as a
// kill would, or returns an error number for the step to fail with; 0 lets it run. An empty
// hook removes it.
void SetFolderPlaceHook(std::function<int(const char* step)> hook);
// Runs the hook for step: its error number, or 0.
int RunFolderPlaceHook(const char* step);
// Gives the owner full rights on path and every folder below it, so a tree unpacked with
// unreadable folders can still be removed.
void MakeRemovable(const QString& path);

} // namespace platform
