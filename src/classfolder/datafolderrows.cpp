#include "classfolder/datafolderrows.h"
#include "platform/folderitem.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

namespace {

QStringList VolumeRows(const QString& folder)
{
    QStringList rows;
    for (const FolderItem& volume : Volumes()) {
        QString root = volume.AbsolutePath();
        if (!root.endsWith(qormod::SEP))
            root += qormod::SEP;
        rows << root + QStringLiteral("Quorlane4") + qormod::SEP + folder;
    }
    return rows;
}

} // namespace

QStringList ClassFolderRows()
{
    const QString own = qormod::QorPath + QStringLiteral("Classes");
    QStringList rows{own};
    if (!qormod::ClassPath.isEmpty() && !SameText(qormod::ClassPath, own))
        rows << qormod::ClassPath;
    for (const QString& row : VolumeRows(QStringLiteral("Classes")))
        if (!SameText(row, qormod::ClassPath))
            rows << row;
    return rows;
}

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
