/*
 * Builds the exported data tree and copies sets of files into a named folder by way of a working
 * folder. CopyIntoNewFolder fills the working folder in the destination itself, swaps it into
 * place through ReplaceFolder, and discards it after a failed copy, a failed swap or a cancelled
 * one. Its result is the message to show, empty on success.
 */
#include "commentbase/exportops.h"
#include "platform/trash.h"
#include "shared/qormod.h"

using platform::FolderItem;

namespace commentbase {

namespace {

// A working folder in folder that nothing uses yet: one a run cut short leaves there is the
// start-up sweep's to remove.
FolderItem FreeWorkingName(const FolderItem& folder)
{
    // Tries copy-1, copy-2 and so on behind the prefix; with copy-1 left over from an earlier run,
    // copy-2 is returned. Nothing is created here, the caller does that.
    for (int n = 1;; ++n) {
        const FolderItem candidate = folder.Child(platform::NewClassWorkPrefix + QStringLiteral("copy-") + QString::number(n));
        if (!candidate.Exists())
            return candidate;
    }
}

} // namespace

FolderItem MakeExportTree(const FolderItem& destination)
{
    FolderItem tree = destination.Child(QStringLiteral("Quorlane4"));
    if (!tree.Exists())
        tree.CreateAsFolder();
    qormod::MakeDataFolders(tree, {QStringLiteral("CList"), QStringLiteral("Comments"), QStringLiteral("Overview")});
    return tree;
}

// Accented letters and punctuation fall outside the code ranges: "Year 7" passes them, "Year-7"
// does not. An empty name skips the loop and is judged by IsSafeFileName alone.
bool IsTypedFolderName(const QString& name)
{
    for (const QChar c : name) {
        const ushort code = c.unicode();
        const bool allowed = code == ' ' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')
            || (code >= 'a' && code <= 'z');
        if (!allowed)
            return false;
    }
    return platform::IsSafeFileName(name);
}

QString CopyIntoNewFolder(const QList<FolderItem>& items, const FolderItem& folder, const QString& name,
                          const QString& root, const QString& what, QString* note,
                          const std::function<void(const FolderItem&)>& progress)
{
    const FolderItem target = folder.Child(name);
    const QString place = folder.AbsolutePath();
    const QString notMade = QStringLiteral("Nothing was changed in ") + place + QLatin1Char('.');

    FolderItem staging = FreeWorkingName(folder);
    if (!folder.Directory() || !staging.CreateAsFolder())
        return QStringLiteral("Quorlane could not create the folder ") + name + QStringLiteral(" in ")
            + place + QStringLiteral(".  ") + notMade;
    auto discard = [&] { qormod::DeleteFolder(staging.AbsolutePath(), root); };

    for (const FolderItem& item : items) {
        if (progress)
            progress(item);
        FolderItem source = item;
        if (!source.CopyFileTo(staging)) {
            discard();
            return QStringLiteral("Quorlane could not copy ") + item.Name() + QStringLiteral(" into ") + place
                + QStringLiteral(", so ") + name + QStringLiteral(" was not copied.  ") + notMade;
        }
    }

    // The new folder takes the name in one step; the old one then goes to the Trash.
    const bool replacing = target.Exists();
    // replacing is read before the swap because it describes the folder as it was then; it picks
    // between the two failure messages. A cancel returns just the sentence that nothing was
    // changed.
    const platform::Replaced how = platform::ReplaceFolder(staging, target, what);
    if (how == platform::Replaced::Failed || how == platform::Replaced::Cancelled) {
        discard();
        return (how == platform::Replaced::Cancelled ? QString()
                : replacing ? QStringLiteral("Quorlane could not replace ") + name + QStringLiteral(" in ") + place + QStringLiteral(".  ")
                            : QStringLiteral("Quorlane could not name the new folder ") + name + QStringLiteral(" in ") + place
                                  + QStringLiteral(".  "))
            + notMade;
    }
    // An item replaced under the same name in other letters: the new folder takes the letters asked for.
    FolderItem placed = target;
    if (placed.Name() != name)
        placed.Rename(name);
    // Reached only on success, so note stays untouched when a message is returned.
    if (note)
        *note = platform::ReplacedNote(how, what);
    return QString();
}

} // namespace commentbase
