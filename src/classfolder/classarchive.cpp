#include "classfolder/classarchive.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace platform;

QString ZipClassFolder(const FolderItem& folder, const FolderItem& archive)
{
    if (!folder.Directory() || archive.IsNull() || !archive.Parent().Directory())
        return QStringLiteral("Can't find the class folder.");
    QTemporaryDir work(archive.Parent().AbsolutePath() + QStringLiteral("/.zip-XXXXXX"));
    if (!work.isValid())
        return QStringLiteral("No working folder could be made beside ") + archive.AbsolutePath();
    const QString built = work.path() + QStringLiteral("/class.zip");
    QString failure;
    for (const FolderItem& item : folder.Children()) {
        Shell zip;
        if (zip.Execute(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-j"), QStringLiteral("-q"), built,
                                                QStringLiteral("--"), item.AbsolutePath()})
            != 0)
            failure = zip.Result().trimmed().isEmpty() ? QStringLiteral("zip could not pack ") + item.Name()
                                                       : zip.Result().trimmed();
    }
    if (!failure.isEmpty())
        return failure;
    if (!QFile::exists(built))
        return QStringLiteral("The class folder holds nothing to pack.");
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(archive.AbsolutePath()).constData()) != 0)
        return QStringLiteral("The archive could not be put in place: ") + archive.AbsolutePath();
    return QString();
}

QString ClassNameFromArchive(const QString& fileName)
{
    return ReplaceAll(Mid(fileName, 9), QStringLiteral(".Q4"), QString());
}

QString ReceiveClassArchive(const FolderItem& archive, const FolderItem& classes, const QString& name, bool replace)
{
    const QString refused = CheckArchive(archive);
    if (!refused.isEmpty())
        return refused + QStringLiteral("\n- The class folder has not been created.");
    FolderItem target = classes.Child(name);
    FolderItem aside;
    if (target.Exists()) {
        if (!replace)
            return QStringLiteral("There is already a class folder named ") + name + QStringLiteral(".");
        if (InStr(name, QStringLiteral("-O-L-D")) > 0)
            return QStringLiteral("Quorlane cannot Unzip this class folder because the class name contains the string "
                                  "-'O-L-D'\n\nPlease rename your class folder.");
        aside = target;
        if (!aside.Rename(target.Name() + QStringLiteral("-O-L-D")))
            return QStringLiteral("The class folder ") + name + QStringLiteral(" could not be set aside, so nothing "
                                                                              "was changed.");
        target = classes.Child(name);
    }
    QString failure;
    if (!target.CreateAsFolder())
        failure = QStringLiteral("Unable to create class folder.");
    else
        failure = UnzipArchive(archive, target);
    if (failure.isEmpty()) {
        FolderItem(archive).Delete();
        if (!aside.IsNull())
            qormod::DeleteFolder(aside.AbsolutePath(), classes.AbsolutePath());
        return QString();
    }
    if (target.Exists())
        qormod::DeleteFolder(target.AbsolutePath(), classes.AbsolutePath());
    if (!aside.IsNull())
        aside.Rename(name);
    return failure + QStringLiteral("\n- The class folder has not been created.");
}
