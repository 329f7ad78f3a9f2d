#include "app/datafolder.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QFileInfo>
#include <QRandomGenerator>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

platform::FolderItem KeptFile() { return qormod::SettingsFolder().Child(QStringLiteral("DataFolder.txt")); }

} // namespace

bool CanWriteIn(const platform::FolderItem& folder)
{
    if (folder.IsNull() || !folder.Directory())
        return false;
    // A working name, so a probe left by a kill goes with the start-up's sweep.
    const QByteArray probe = QFile::encodeName(folder.AbsolutePath() + QLatin1Char('/') + platform::SavePrefix
                                               + QStringLiteral("probe-")
                                               + QString::number(QRandomGenerator::global()->generate64(), 36));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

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
    if (!CanWriteIn(root) || !qormod::UseDataTree(root)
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
