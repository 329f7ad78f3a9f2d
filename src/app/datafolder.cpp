#include "app/datafolder.h"
#include "platform/textstream.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace app {

namespace {

const QString kFileName = QStringLiteral("DataFolder.txt");

platform::FolderItem KeptFile() { return qormod::SettingsFolder().Child(kFileName); }

// The folder the file's first line names: "~/..." and any other path that is not absolute lie
// in the home folder. Lines after it (a note of the school's) are not part of the name.
QString FolderNamedIn(const platform::FolderItem& file)
{
    const auto bytes = platform::ReadFileIfThere(file, 1 << 16);
    const QStringList lines = bytes ? QString::fromUtf8(*bytes).split(QRegularExpression(QStringLiteral("[\r\n]")),
                                                                      Qt::SkipEmptyParts)
                                    : QStringList();
    QString named = lines.isEmpty() ? QString() : lines.first().trimmed();
    if (named.isEmpty() || named.startsWith(u'/'))
        return named;
    if (named == QLatin1String("~"))
        named.clear();
    else if (named.startsWith(QLatin1String("~/")))
        named.remove(0, 2);
    return QDir::cleanPath(QDir::homePath() + u'/' + named);
}

} // namespace

QString KeptDataFolder() { return FolderNamedIn(KeptFile()); }

QString SchoolDataFolder() { return FolderNamedIn(qormod::SchoolFile(kFileName)); }

bool KeepDataFolder(const QString& root)
{
    try {
        platform::WriteFileAtomic(KeptFile(), root.toUtf8() + '\n');
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool UseDataFolder(const platform::FolderItem& root, bool makeRoot)
{
    if (makeRoot && !root.IsNull())
        QDir().mkpath(root.AbsolutePath());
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
