/*
 * Turns a received archive into a class folder in stages: check the archive, check the name,
 * unpack into a work folder, move that into place, and only then delete the archive. An empty
 * string means success, any other is the message to show.
 */
#include "classfolder/classarchive.h"
#include "classfolder/classimport.h"
#include "platform/shell.h"
#include "platform/strings.h"
#include "shared/qormod.h"

using namespace platform;

QString ClassNameFromArchive(const QString& fileName)
{
    // Takes out ".Q4" wherever it stands in the rest of the name, not just at its end.
    return ReplaceAll(Mid(fileName, 9), QStringLiteral(".Q4"), QString());
}

QString ReceiveClassArchive(const FolderItem& archive, const FolderItem& classes, const QString& name, bool replace,
                            QString* note)
{
    const QString notCreated = QStringLiteral("\n- The class folder has not been created.");
    const QString refused = CheckArchive(archive);
    if (!refused.isEmpty())
        return refused + notCreated;
    if (classes.Child(name).Exists()) {
        if (!replace)
            return QStringLiteral("There is already a class folder named ") + name + QStringLiteral(".");
        // Tested only when an existing class is to be replaced; a new name containing it passes
        // here.
        if (InStr(name, QStringLiteral("-O-L-D")) > 0)
            return QStringLiteral("Quorlane cannot Unzip this class folder because the class name contains the string "
                                  "-'O-L-D'\n\nPlease rename your class folder.");
    }
    // Unpacked beside the classes, the class takes its name only when it is whole, so a
    // receive cut short leaves the class that was there as it was.
    FolderItem work = NewClassWorkFolder(classes);
    if (!work.CreateAsFolder())
        return QStringLiteral("Unable to create class folder.") + notCreated;
    QString failure = UnzipArchive(archive, work);
    // A failed unpacking is cleared away and never reaches PlaceNewClassFolder.
    if (!failure.isEmpty())
        qormod::DeleteFolder(work.AbsolutePath(), classes.AbsolutePath());
    else
        failure = PlaceNewClassFolder(work, classes, name, replace, note);
    if (!failure.isEmpty())
        return failure + notCreated;
    // Every failure has returned by now, so the archive survives for another try.
    FolderItem(archive).Delete();
    return QString();
}
