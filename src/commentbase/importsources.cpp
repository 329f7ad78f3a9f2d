/*
 * Turns a folder's items into list rows paired with the file each row stands for, leaving out
 * subfolders.
 */
#include "commentbase/importsources.h"
#include "platform/strings.h"
#include <algorithm>

using namespace platform;

namespace commentbase {

QList<ClassListFile> ClassListFiles(const FolderItem& folder)
{
    QList<ClassListFile> files;
    for (const FolderItem& item : folder.Children()) {
        const QString name = item.Name();
        if (item.Directory() || !name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) || SameText(name, QStringLiteral("hidden.txt")))
            continue;
        // "Room4.TXT" gives the row "Room4"; fileName keeps the spelling on disk, which the row
        // alone cannot give back.
        files.append({QString(name).remove(QStringLiteral(".txt"), Qt::CaseInsensitive), name});
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const ClassListFile& a, const ClassListFile& b) { return StrComp(a.row, b.row) < 0; });
    return files;
}

} // namespace commentbase
