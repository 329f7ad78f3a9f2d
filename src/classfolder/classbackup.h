#pragma once
// Class backups: archives "01.4BU" to "90.4BU" in the folder "BU-" + class inside Q4BAK,
// at most 15 kept, numbered in turn and starting again at 01 after 90.
#include "platform/folderitem.h"
#include "platform/shell.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The number an item of a class backup folder carries: the decimal number its first two
// characters begin with, 0 when they begin with none.
int BackupItemNumber(const QString& name);
// "07.4BU" for 7.
QString BackupArchiveName(int number);
// A backup's name: "01.4BU" to "90.4BU" (in any letter case).
bool IsBackupName(const QString& name);

// What the next backup does, from the names in the class backup folder: the next number
// follows the newest backup's, whatever else the folder holds.
struct BackupStep {
    bool startAgain = false; // more than 15 items: the folder starts again with this archive
    int newNumber = 1;
    int dropNumber = 0; // the archive dropped once the new one is good; 0 for none
    int lastNumber = 0; // the newest backup; 0 for none
    // The backup a rotation cut short left beside the newest, which it was to drop; 0 for none.
    // It is dropped before the folder is counted: a kill between the two steps never makes
    // the folder start again.
    int cutNumber = 0;
};
BackupStep PlanClassBackup(const QStringList& itemNames);

// The backups in backupFolder, in the order the folder lists them; a start again the program
// was stopped in is finished first, so that its archive is one of them.
QList<platform::FolderItem> ClassBackups(const platform::FolderItem& backupFolder);

// Packs classFolder into the next archive of backupFolder (which must exist) and rotates.
// An old archive is dropped only once the new one is complete; a failed backup leaves the
// folder as it was, and a class its newest backup holds as it is now (the same bytes, whatever
// the files' times) is not packed again. A
// start again is written as "new.4BU.part" and takes the name 01 once the
// folder holds nothing else; one cut short is finished first. Touches no window and no module
// state: it may run beside the window, reporting to progress there. What the archive cannot hold (links, a second file of one name, more than
// its restore takes...) is left out and given in leftOut (see platform::ZipFolder). Returns an
// empty text on success, otherwise what went wrong.
QString BackupClass(const platform::FolderItem& classFolder, const platform::FolderItem& backupFolder,
                    QList<platform::LeftOutItem>* leftOut = nullptr, const platform::ZipProgress& progress = {});

// Restores a backup archive as the class folder name in classes: the archive is unpacked into
// a new folder first, and only a complete unpacking takes the name; with replace an existing
// class folder of that name is then replaced whole, never mixed with the backup's files.
// Messages name the archive shownName (as the teacher chose it), or its file name when that is
// empty. Returns an empty text on success, otherwise what went wrong (nothing changed). note as
// PlaceNewClassFolder gives it.
QString RestoreClassBackup(const platform::FolderItem& archive, const platform::FolderItem& classes,
                           const QString& name, bool replace, const QString& shownName = QString(),
                           QString* note = nullptr);

// Class backups made beside the window (platform::Beside): one after another, in the order
// asked, each begun once the window has done with the step that asked for it. What a backup needs
// is copied when it is asked for; its result and its progress are handed back to the window's
// thread, where done and onProgress run. Used from the window's thread alone.
class BackupsBeside {
public:
    struct Result {
        QString className;
        QString failure; // "" for a backup made (or not needed)
        QList<platform::LeftOutItem> leftOut;
    };
    struct Progress {
        QString className; // of the backup being made; "" when none is
        qulonglong done = 0;
        qulonglong total = 0;
        int percent() const { return total > 0 ? static_cast<int>(done * 100 / total) : 0; }
    };
    static BackupsBeside& instance();
    BackupsBeside(const BackupsBeside&) = delete;
    BackupsBeside& operator=(const BackupsBeside&) = delete;

    // Backs classFolder up into backupFolder (BackupClass) after the backups asked for before.
    void Start(const QString& className, const platform::FolderItem& classFolder,
               const platform::FolderItem& backupFolder, std::function<void(const Result&)> done);
    // Runs then on this thread once the backups of className (of every class for "") have
    // ended, their done run first: at once when none is to end. Meanwhile the window goes on;
    // then is dropped if context goes first.
    void WhenDone(const QString& className, const QObject* context, std::function<void()> then);
    // Whether a backup of className (of any class for "") is still to end.
    bool Pending(const QString& className) const;
    // Returns once every backup asked for has ended, their done run first: at the program's end.
    void WaitAll();
    bool Busy() const { return Pending(QString()); }
    // How far the backup being made has come, as last told to this thread.
    Progress Now() const { return progress; }

    // Runs as a backup begins, as it goes on and as it ends.
    std::function<void(const Progress&)> onProgress;
    // Runs on the backups' thread before each backup: a test holds the backups there.
    std::function<void()> beforeEach;
    // Runs on the window's thread as a step begins to wait for a backup (AfterBackups): a test
    // lets them go on there.
    std::function<void()> onWait;

private:
    BackupsBeside();
    ~BackupsBeside();
    struct State;
    void next();
    void ended(const Result& result);
    void show(const Progress& now);
    void release();
    Progress progress;
    std::unique_ptr<State> state;
};
