/*
 * Builds a class folder under a random working name inside the Classes folder and puts it in place
 * as the last step, so a copy that breaks off leaves the class already there as it was.
 * ImportClassFolder checks the name and the destination, fills the working folder and hands it to
 * PlaceNewClassFolder, which makes the swap or removes the working folder. Both answer with a
 * text, where empty means success.
 */
#include "classfolder/classimport.h"
#include "platform/strings.h"
#include "platform/trash.h"
#include "shared/qormod.h"
#include <QFileInfo>
#include <QRandomGenerator>

using namespace platform;

bool SameFolder(const QString& a, const QString& b)
{
    if (SameText(a, b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath gives an empty text for a path that does not exist, so without the isEmpty
    // test two different missing folders would count as the same one.
    return !ca.isEmpty() && ca == cb;
}

FolderItem NewClassWorkFolder(const FolderItem& classes)
{
    FolderItem folder;
    do {
        // Only a free name is found here; the caller has to create the folder.
        folder = classes.Child(NewClassWorkPrefix + QString::number(QRandomGenerator::global()->generate(), 16));
    } while (folder.Exists());
    return folder;
}

QString PlaceNewClassFolder(FolderItem work, const FolderItem& classes, const QString& name, bool replace,
                            QString* note)
{
    const auto abandon = [&](const QString& why) {
        if (work.Exists())
            qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
        return why;
    };
    FolderItem target = classes.Child(name);
    const bool replacing = target.Exists();
    if (replacing) {
        if (!replace)
            return abandon(QStringLiteral("There is already a class folder named ") + name + QStringLiteral("."));
        if (!target.Directory())
            return abandon(QStringLiteral("A file named ") + name +
                           QStringLiteral(" lies in the Classes folder, so no class folder can take that name."));
    }
    // The old class is told by the name it had, in its own letters.
    const QString oldName = target.Name();
    const Replaced how = ReplaceFolder(work, target, QStringLiteral("class"));
    if (how == Replaced::Failed)
        return abandon(QStringLiteral("The class folder ") + name +
                       (replacing ? QStringLiteral(" could not be replaced.") : QStringLiteral(" could not be made.")));
    if (how == Replaced::Cancelled)
        return abandon(QStringLiteral("The class folder ") + name + QStringLiteral(" was left as it was."));
    // Reached only once the swap is done, so a failed or cancelled call leaves the caller's note
    // as it was.
    if (note)
        *note = ReplacedNote(how, QStringLiteral("class ") + oldName);
    // A class replaced under the same name in other letters takes the letters asked for.
    if (target.Name() != name)
        target.Rename(name);
    return QString();
}

QString ImportClassFolder(const FolderItem& source, const FolderItem& classes, const QString& name, bool replace,
                          QString* note)
{
    if (!IsSafeFileName(name))
        return QStringLiteral("The name \"%1\" cannot be a class folder name.").arg(name);
    if (!classes.Directory())
        return QStringLiteral("The Classes folder %1 cannot be found.").arg(classes.AbsolutePath());
    const QString suffix = QStringLiteral("\n- The class folder has not been imported.");
    const FolderItem target = classes.Child(name);
    // The test mirrors the two refusals in PlaceNewClassFolder, which is called with an empty work
    // only for its message. Refusing here spares a full copy that could not be placed.
    if (target.Exists() && (!replace || !target.Directory()))
        return PlaceNewClassFolder(FolderItem(), classes, name, replace) + suffix;

    FolderItem work = NewClassWorkFolder(classes);
    if (!work.CreateAsFolder())
        return QStringLiteral("The class folder ") + name + QStringLiteral(" could not be made in ") +
               classes.AbsolutePath() + QStringLiteral(".") + suffix;
    // A copy that fails partway never reaches PlaceNewClassFolder, so its partly filled working
    // folder has to be deleted here.
    if (QString failed; CopyContents(source, work, &failed) != 0) {
        qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
        return QStringLiteral("\"%1\" could not be copied.").arg(failed) + suffix;
    }
    const QString failure = PlaceNewClassFolder(work, classes, name, replace, note);
    return failure.isEmpty() ? QString() : failure + suffix;
}
