#include "commentbase/frmcb1receive.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"

namespace commentbase {

namespace {
const QString kOld = QStringLiteral("-O-L-D");
const QString kNotCreated = QStringLiteral("Unable to create Comment Base folder.");
} // namespace

bool IsEmailedCommentBaseFile(const QString& fileName)
{
    return platform::SameText(platform::Right(fileName, 4), QStringLiteral("QXQ4"));
}

QString EmailedCommentBaseName(const QString& fileName)
{
    return platform::ReplaceAll(platform::Mid(fileName, 9), QStringLiteral(".QXQ4"), QString());
}

QString UnpackEmailedCommentBase(const platform::FolderItem& archive, const platform::FolderItem& commentsFolder,
                                 const QString& name)
{
    // Never act on the comments folder itself or outside it.
    if (!platform::IsSafeFileName(name) || !commentsFolder.Directory())
        return kNotCreated;
    platform::FolderItem target = commentsFolder.Child(name);
    platform::FolderItem old;
    if (target.Exists()) {
        if (platform::InStr(target.Name(), kOld) > 0)
            return QStringLiteral("Quorlane cannot Unzip this Comment Base folder because the Comment Base name "
                                  "contains the string -'O-L-D'\n\nPlease rename your Comment Base folder.");
        old = commentsFolder.Child(name + kOld);
        // A marked folder left from an earlier run must not be mixed with this one.
        if (old.Exists())
            return QStringLiteral("Quorlane cannot replace the Comment Base ") + name
                + QStringLiteral(" because a folder named ") + old.Name()
                + QStringLiteral(" is in the way.  Please rename or remove that folder first.");
        const QString realName = target.Name();
        if (!target.Rename(realName + kOld))
            return kNotCreated;
        old = commentsFolder.Child(realName + kOld);
        target = commentsFolder.Child(realName);
    }
    // The comment base that was to be replaced gets its name back.
    auto restore = [&old] {
        if (!old.IsNull() && old.Exists())
            old.Rename(platform::ReplaceAll(old.Name(), kOld, QString()));
    };
    if (!target.CreateAsFolder()) {
        restore();
        return kNotCreated;
    }

    const QString fault = platform::UnzipArchive(archive, target);
    if (fault.isEmpty()) {
        platform::FolderItem picked = archive;
        picked.Delete();
        if (!old.IsNull() && old.Exists())
            qormod::DeleteFolder(old.AbsolutePath(), commentsFolder.AbsolutePath());
        return QString();
    }
    qormod::DeleteFolder(target.AbsolutePath(), commentsFolder.AbsolutePath());
    restore();
    return fault + QStringLiteral("\n- The Comment Base has not been created.");
}

} // namespace commentbase
