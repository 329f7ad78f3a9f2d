#include "classfolder/classbackup.h"
#include "classfolder/classarchive.h"
#include "classfolder/classimport.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <algorithm>
#include <cstring>

using namespace platform;

int BackupItemNumber(const QString& name)
{
    int n = 0;
    for (const QChar c : Left(name, 2)) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString BackupArchiveName(int number)
{
    return Format(number, QStringLiteral("00")) + QStringLiteral(".4BU");
}

bool IsBackupName(const QString& name)
{
    if (name.size() != 6 || !name.at(0).isDigit() || !name.at(1).isDigit()
        || !SameText(name.mid(2), QStringLiteral(".4BU")))
        return false;
    const int n = BackupItemNumber(name);
    return n >= 1 && n <= 90;
}

BackupStep PlanClassBackup(const QStringList& itemNames)
{
    BackupStep step;
    if (itemNames.size() > 15) {
        step.startAgain = true;
        return step;
    }
    // Only backups number the next one, whatever else lies in the folder.
    int last = 0;
    int low = 0;
    bool wrapped = false;
    for (const QString& name : itemNames) {
        if (!IsBackupName(name))
            continue;
        const int n = BackupItemNumber(name);
        last = std::max(last, n);
        if (n < 15)
            low = std::max(low, n);
        if (n == 90)
            wrapped = true;
    }
    if (last == 90)
        last = low;
    step.newNumber = last + 1;
    if (last > 14)
        step.dropNumber = last - 14;
    else if (wrapped)
        step.dropNumber = last + 76;
    return step;
}

namespace {

// The archive a start again writes before it empties the folder: once it stands, it is the
// newest backup, and the folder is to hold it alone as 01.
const QString StartAgainName = QStringLiteral("new.4BU.part");

// Removed for good, as the rotation drops a backup; a link is removed, never followed.
void DeleteItem(const FolderItem& item) { RemoveTree(item); }

// Empties the folder but for fresh, which then takes the name 01. Returns "" or what failed.
QString StartAgainWith(const FolderItem& fresh, const FolderItem& backupFolder)
{
    for (const FolderItem& item : backupFolder.Children())
        if (item.Name() != fresh.Name())
            DeleteItem(item);
    FolderItem placed(fresh);
    if (!placed.Rename(BackupArchiveName(1)))
        return QStringLiteral("The new backup could not be named %1: %2.")
            .arg(BackupArchiveName(1), QString::fromLocal8Bit(std::strerror(placed.LastErrorCode())));
    return QString();
}

// A start again cut short (the program ended as it emptied the folder) is finished first.
QString FinishStartAgain(const FolderItem& backupFolder)
{
    const FolderItem fresh = backupFolder.Child(StartAgainName);
    return fresh.Exists() && !fresh.Directory() ? StartAgainWith(fresh, backupFolder) : QString();
}

} // namespace

QList<FolderItem> ClassBackups(const FolderItem& backupFolder)
{
    FinishStartAgain(backupFolder);
    QList<FolderItem> backups;
    for (const FolderItem& item : backupFolder.Children())
        if (IsBackupName(item.Name()) && !item.Directory())
            backups << item;
    return backups;
}

QString BackupClass(const FolderItem& classFolder, const FolderItem& backupFolder, QList<LeftOutItem>* leftOut,
                    const ZipProgress& progress)
{
    if (const QString failure = FinishStartAgain(backupFolder); !failure.isEmpty())
        return failure;
    QStringList names;
    for (const FolderItem& item : backupFolder.Children())
        names << item.Name();
    const BackupStep step = PlanClassBackup(names);

    if (step.startAgain) {
        // Too many items: start the folder again, but only once a good archive stands in it.
        const FolderItem fresh = backupFolder.Child(StartAgainName);
        if (const QString failure = platform::ZipFolder(classFolder, fresh, true, leftOut, progress); !failure.isEmpty())
            return failure;
        return StartAgainWith(fresh, backupFolder);
    }

    if (const QString failure = platform::ZipFolder(classFolder, backupFolder.Child(BackupArchiveName(step.newNumber)),
                                                    true, leftOut, progress);
        !failure.isEmpty())
        return failure;
    if (step.dropNumber > 0) {
        const FolderItem old = backupFolder.Child(BackupArchiveName(step.dropNumber));
        if (old.Exists())
            DeleteItem(old);
    }
    return QString();
}

QString RestoreClassBackup(const platform::FolderItem& archive, const platform::FolderItem& classes,
                           const QString& name, bool replace, const QString& shownName, QString* note)
{
    if (!platform::IsSafeFileName(name))
        return QStringLiteral("The name \"%1\" cannot be a class folder name.").arg(name);
    platform::FolderItem work = NewClassWorkFolder(classes);
    if (!work.CreateAsFolder())
        return QStringLiteral("Unable to restore backup file.");
    // Unpacked where the files stay: the new class folder takes its name in one step.
    const QString failure = platform::UnzipArchiveInto(archive, work, shownName);
    if (!failure.isEmpty()) {
        qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
        return failure;
    }
    return PlaceNewClassFolder(work, classes, name, replace, note);
}
