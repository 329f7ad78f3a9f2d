#include "classfolder/datafolderrows.h"
#include "platform/folderitem.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

namespace {

QStringList VolumeRows(const QString& folder)
{
    QStringList rows;
    // Through Child, so a volume's Quorlane4 in another letter case is named as it is.
    for (const FolderItem& volume : Volumes())
        rows << volume.Child(QStringLiteral("Quorlane4")).Child(folder).AbsolutePath();
    return rows;
}

} // namespace

QStringList DataFolderRows(const QString& folder, const QString& current)
{
    const QString own = qormod::QorPath + folder;
    QStringList rows{own};
    if (!current.isEmpty() && !SameText(current, own))
        rows << current;
    for (const QString& row : VolumeRows(folder))
        if (!SameText(row, current))
            rows << row;
    return rows;
}

QStringList ClassFolderRows() { return DataFolderRows(QStringLiteral("Classes"), qormod::ClassPath); }

QStringList ClassListFolderRows()
{
    return QStringList{qormod::QorPath + QStringLiteral("CList")} + VolumeRows(QStringLiteral("CList"));
}

int DataFolderRow(const QStringList& rows, const QString& current, const QString& defaultPath)
{
    if (current.isEmpty() || SameText(current, defaultPath))
        return 0;
    for (int r = 0; r < rows.size(); ++r)
        if (SameText(rows[r], current) || SameText(rows[r] + qormod::SEP, current))
            return r;
    return 0;
}
