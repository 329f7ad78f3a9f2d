/*
 * Lists the paths where a data folder may lie, finds the row of the one in use, and lets the
 * teacher pick or create a Quorlane4 tree. DataFolderRows and ClassListFolderRows both end with
 * the paths from VolumeRows. DataFolderRow answers with an index into the list it is given, so the
 * number holds only for that list and order.
 */
#include "classfolder/datafolderrows.h"
#include "platform/folderitem.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "shared/qormod.h"
#include <algorithm>

using namespace platform;

namespace {

QStringList VolumeRows(const QString& folder)
{
    QStringList rows;
    // Through Child, so a volume's Quorlane4 in another letter case is named as it is.
    for (const FolderItem& volume : Volumes())
        rows << volume.Child(QStringLiteral("Quorlane4")).Child(folder).AbsolutePath();
    return rows;
}

} // namespace

QStringList DataFolderRows(const QString& folder, const QString& current)
{
    // QorPath is joined to the folder name directly, so it has to end with a separator already.
    const QString own = qormod::QorPath + folder;
    QStringList rows{own};
    if (!current.isEmpty() && !SameText(current, own))
        rows << current;
    // The current path already has its row above, so a volume row that names it is left out.
    for (const QString& row : VolumeRows(folder))
        if (!SameText(row, current))
            rows << row;
    return rows;
}

QStringList ClassFolderRows() { return DataFolderRows(QStringLiteral("Classes"), qormod::ClassPath); }

QStringList ClassListFolderRows(int* dataRows)
{
    const QString program = qormod::QorPath + QStringLiteral("CList");
    const QStringList volumes = VolumeRows(QStringLiteral("CList"));
    const QString& current = qormod::CListPath;
    // The path in use may end with a separator while the rows do not, so both forms are compared.
    const auto names = [&current](const QString& row) {
        return SameText(row, current) || SameText(row + qormod::SEP, current);
    };
    // The teacher's own class lists, where they are kept outside the program folder (a
    // system install) and not on a volume: first, so the window opens on them.
    QStringList rows;
    // The separator at the end is dropped so that this row looks like the others; DataFolderRow
    // still finds it, as it tries each row with a separator too.
    if (!current.isEmpty() && !names(program) && std::none_of(volumes.begin(), volumes.end(), names))
        rows << (current.endsWith(qormod::SEP) ? current.chopped(qormod::SEP.size()) : current);
    rows << program;
    // Taken before the volumes are appended: 2 when the teacher's own folder leads the list,
    // otherwise 1.
    if (dataRows)
        *dataRows = static_cast<int>(rows.size());
    return rows + volumes;
}

int DataFolderRow(const QStringList& rows, const QString& current, const QString& defaultPath)
{
    if (current.isEmpty() || SameText(current, defaultPath))
        return 0;
    for (int r = 0; r < rows.size(); ++r)
        if (SameText(rows[r], current) || SameText(rows[r] + qormod::SEP, current))
            return r;
    return 0;
}

FolderItem PickDataTree(QWidget* parent, const QString& dataFolder, const QString& questionTitle,
                        const QString& createCaption, bool& failed, const FolderItem& startIn)
{
    // Cleared first, because a null result alone does not tell a cancel from a folder that could
    // not be made.
    failed = false;
    FolderItem f = SelectFolder(QStringLiteral("Select a new path for Quorlane files"),
                                startIn.IsNull() ? FolderItem(qormod::QorPath) : startIn,
                                QStringLiteral("Quorlane: Select New Path"), QStringLiteral("Select"));
    if (f.IsNull())
        return f;
    // This step has to come before the Quorlane4 test. With dataFolder "Classes", picking
    // Quorlane4/Classes moves up to Quorlane4 and returns it, while picking Work/Classes moves up
    // to Work and goes on to look for Work/Quorlane4.
    if (SameText(f.Name(), dataFolder))
        f = f.Parent();
    if (SameText(f.Name(), QStringLiteral("Quorlane4")))
        return f;
    const FolderItem tree = f.Child(QStringLiteral("Quorlane4"));
    if (tree.Exists())
        return tree;
    MessageDialog question;
    question.icon = MessageDialog::Icon::Question;
    question.title = questionTitle;
    question.message = f.Name() + QStringLiteral(" is not a Quorlane4 folder.  Do you want a Quorlane4 folder to be created here?");
    question.actionCaption = createCaption;
    question.cancelVisible = true;
    // Any answer but the action button counts as a cancel: the result is null and failed stays
    // false.
    if (question.ShowModal(parent) != MessageDialog::Button::Action)
        return FolderItem();
    FolderItem made = tree;
    if (!made.CreateAsFolder()) {
        failed = true;
        return FolderItem();
    }
    return made;
}
