#include "app/datafolder.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QFileInfo>

namespace app {

namespace {

platform::FolderItem KeptFile() { return qormod::SettingsFolder().Child(QStringLiteral("DataFolder.txt")); }

} // namespace

QString KeptDataFolder()
{
    const auto bytes = platform::ReadFileIfThere(KeptFile(), 1 << 16);
    return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

bool KeepDataFolder(const QString& root)
{
    try {
        platform::WriteFileAtomic(KeptFile(), root.toUtf8() + '\n');
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool UseDataFolder(const platform::FolderItem& root)
{
    if (!platform::CanWriteIn(root) || !qormod::UseDataTree(root)
        || !qormod::MakeDataFolders(root, {QStringLiteral("Q4BAK")}))
        return false;
    qormod::AlternatePath = root.AbsolutePath() + qormod::SEP;
    qormod::AltPath = true;
    return true;
}

QStringList DataRootsElsewhere()
{
    const QString program = QFileInfo(qormod::QorPath).canonicalFilePath();
    QStringList roots;
    for (const QString* path : {&qormod::ClassPath, &qormod::CommentsPath, &qormod::CListPath, &qormod::TextPath,
                                &qormod::OverPath}) {
        if (path->isEmpty())
            continue;
        const QString root = QFileInfo(QFileInfo(*path).absolutePath()).canonicalFilePath();
        if (!root.isEmpty() && root != program && !root.startsWith(program + QLatin1Char('/')) && !roots.contains(root))
            roots << root;
    }
    return roots;
}

} // namespace app
