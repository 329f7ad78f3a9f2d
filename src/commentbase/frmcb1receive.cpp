#include "commentbase/frmcb1receive.h"
#include "classfolder/classimport.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "platform/trash.h"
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
                                 const QString& name, QString* note)
{
    // Never act on the comments folder itself or outside it.
    if (!platform::IsSafeFileName(name) || !commentsFolder.Directory())
        return kNotCreated;
    const platform::FolderItem target = commentsFolder.Child(name);
    if (target.Exists()) {
        if (platform::InStr(target.Name(), kOld) > 0)
            return QStringLiteral("Quorlane cannot Unzip this Comment Base folder because the Comment Base name "
                                  "contains the string -'O-L-D'\n\nPlease rename your Comment Base folder.");
        const platform::FolderItem old = commentsFolder.Child(name + kOld);
        if (old.Exists())
            return QStringLiteral("Quorlane cannot replace the Comment Base ") + name
                + QStringLiteral(" because a folder named ") + old.Name()
                + QStringLiteral(" is in the way.  Please rename or remove that folder first.");
    }
    // Unpacked beside the comment bases, the base takes its name only when it is whole, the old
    // one leaving in the same step, so a receive cut short leaves the old base as it was.
    platform::FolderItem work = NewClassWorkFolder(commentsFolder);
    if (!work.CreateAsFolder())
        return kNotCreated;
    const QString fault = platform::UnzipArchive(archive, work);
    const platform::Replaced how =
        fault.isEmpty() ? platform::ReplaceFolder(work, target, QStringLiteral("comment base")) : platform::Replaced::Failed;
    // The working name now holds only a new base that was not placed.
    if (work.Exists())
        qormod::DeleteFolder(work.AbsolutePath(), commentsFolder.AbsolutePath());
    if (!fault.isEmpty())
        return fault + QStringLiteral("\n- The Comment Base has not been created.");
    if (how == platform::Replaced::Cancelled)
        return QStringLiteral("The Comment Base ") + target.Name() + QStringLiteral(" was left as it was.");
    if (how == platform::Replaced::Failed)
        return kNotCreated;
    if (note)
        *note = platform::ReplacedNote(how, QStringLiteral("comment base"));
    platform::FolderItem picked = archive;
    picked.Delete();
    return QString();
}

} // namespace commentbase
