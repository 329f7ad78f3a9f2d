#include "classfolder/classbackup.h"
#include "classfolder/classarchive.h"
#include "classfolder/classimport.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <algorithm>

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

BackupStep PlanClassBackup(const QStringList& itemNames)
{
    QStringList names = itemNames;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
    BackupStep step;
    if (names.size() > 15) {
        step.startAgain = true;
        return step;
    }
    int last = names.isEmpty() ? 0 : BackupItemNumber(names.last());
    int low = 0;
    bool wrapped = false;
    for (const QString& name : names) {
        const int n = BackupItemNumber(name);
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

void DeleteItem(const FolderItem& item, const FolderItem& backupFolder)
{
    if (item.Directory() && !item.IsSymLink())
        qormod::DeleteFolder(item.AbsolutePath(), backupFolder.AbsolutePath());
    else
        FolderItem(item).Delete();
}

} // namespace

QString BackupClass(const FolderItem& classFolder, const FolderItem& backupFolder, QList<LeftOutItem>* leftOut)
{
    QStringList names;
    for (const FolderItem& item : backupFolder.Children())
        names << item.Name();
    const BackupStep step = PlanClassBackup(names);

    if (step.startAgain) {
        // Too many items: start the folder again, but only once a good archive stands in it.
        FolderItem fresh = backupFolder.Child(QStringLiteral("new.4BU.part"));
        if (const QString failure = platform::ZipFolder(classFolder, fresh, true, leftOut); !failure.isEmpty())
            return failure;
        for (const FolderItem& item : backupFolder.Children())
            if (item.Name() != fresh.Name())
                DeleteItem(item, backupFolder);
        if (!fresh.Rename(BackupArchiveName(1)))
            return QStringLiteral("The new backup could not be named ") + BackupArchiveName(1) + QStringLiteral(".");
        return QString();
    }

    if (const QString failure =
            platform::ZipFolder(classFolder, backupFolder.Child(BackupArchiveName(step.newNumber)), true, leftOut);
        !failure.isEmpty())
        return failure;
    if (step.dropNumber > 0) {
        const FolderItem old = backupFolder.Child(BackupArchiveName(step.dropNumber));
        if (old.Exists())
            DeleteItem(old, backupFolder);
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
