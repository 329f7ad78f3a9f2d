#include "classfolder/classarchive.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace platform;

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
